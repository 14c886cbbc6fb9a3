// oivnorv-snapshot over the scene files in tests/data, which stand for what
// users open: y-up and z-up content, a file with its own camera, textures in
// each format, a NURBS patch, a node kit, a scene with missing parts, a
// binary file.

#include "CoinRef.h"
#include "FramingCheck.h"
#include "HeadlessRenderer.h"
#include "RunProgram.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoOutput.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string snapshotProgram = OIVNORV_SNAPSHOT_PROGRAM;
const std::string dataDir = OIVNORV_TEST_DATA;

constexpr int width = 320, height = 240;

// The scene alone, without the overlays in the lower corners.
struct Shot {
    ProgramRun run;
    Image image;
};
Shot snapshot(const TemporaryDirectory& dir, const std::string& file, std::vector<std::string> args)
{
    args.insert(args.begin(), {dataDir + "/" + file, "--no-compass", "--no-horizon", "--size",
                               std::to_string(width) + "x" + std::to_string(height), "-o",
                               dir.file("shot.png")});
    Shot shot;
    shot.run = runProgram(snapshotProgram, args);
    shot.image = Image::readPng(dir.file("shot.png"));
    return shot;
}

// The tower's flat colours (BASE_COLOR, so exact but for the edges).
bool isRed(const Image::Pixel& p) { return p.r > 180 && p.g < 60 && p.b < 60; }
bool isGreen(const Image::Pixel& p) { return p.g > 180 && p.r < 60 && p.b < 60; }

struct Region {
    int count = 0;
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int centreX() const { return (left + right) / 2; }
    int centreY() const { return (top + bottom) / 2; }
};
Region regionOf(const Image& image, bool (*test)(const Image::Pixel&))
{
    Region r;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!test(image.at(x, y)))
                continue;
            ++r.count;
            r.left = std::min(r.left, x);
            r.right = std::max(r.right, x);
            r.top = std::min(r.top, y);
            r.bottom = std::max(r.bottom, y);
        }
    }
    return r;
}

// Nothing from the program or from Coin on stderr (the sanitizer build adds
// its own report there).
void expectSilent(const std::string& err)
{
    EXPECT_EQ(err.find("oivnorv-snapshot:"), std::string::npos) << err;
    EXPECT_EQ(err.find("Coin "), std::string::npos) << err;
}

// The default background, dark blue-grey.
const Image::Pixel background{28, 33, 43, 255};

void expectFramed(const Image& image)
{
    const Image::Extent e = image.extentApartFrom(background, 4);
    expectFramedWithMargin(e.left, e.top, e.right, e.bottom, width, height);
}

TEST(ProgramCorpusTest, AYUpFileStandsUprightFramedWithTheMargin)
{
    TemporaryDirectory dir;
    const Shot shot = snapshot(dir, "tower-yup.iv", {});
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.err;
    ASSERT_EQ(shot.image.width, width);
    const Region red = regionOf(shot.image, isRed);
    const Region green = regionOf(shot.image, isGreen);
    ASSERT_GT(red.count, 100);
    ASSERT_GT(green.count, 100);
    EXPECT_GT(red.bottom - red.top, 2 * (red.right - red.left)) << "the column stands";
    EXPECT_LT(green.centreY(), red.top + 3) << "the cone is on top";

    expectFramed(shot.image);
}

// A NURBS surface is framed by the surface drawn, not by its control points
// (Coin cannot tessellate it outside a render without a display): it touches
// the margin. Seen from above, as an edge seen edge-on is thinner than a
// pixel.
TEST(ProgramCorpusTest, ANurbsSurfaceIsFramedByTheSurfaceDrawn)
{
    for (const char* file : {"nurbs.iv", "nurbs-dome.iv"}) {
        SCOPED_TRACE(file);
        TemporaryDirectory dir;
        const Shot shot = snapshot(dir, file, {"--view", "front", "--pitch", "-20"});
        ASSERT_EQ(shot.run.exitCode, 0) << shot.run.err;
        expectFramed(shot.image);
    }
}

TEST(ProgramCorpusTest, AZUpFileLooksAsTheYUpOneWithItsUpGiven)
{
    TemporaryDirectory dir;
    const Shot yUp = snapshot(dir, "tower-yup.iv", {});
    const Shot zUp = snapshot(dir, "tower-zup.iv", {"--up", "z"});
    const Shot zUpTakenYUp = snapshot(dir, "tower-zup.iv", {});
    ASSERT_EQ(zUp.run.exitCode, 0) << zUp.run.err;
    ASSERT_EQ(zUpTakenYUp.run.exitCode, 0) << zUpTakenYUp.run.err;
    // Rounding of the turned geometry moves an edge pixel here and there.
    EXPECT_LT(zUp.image.countDifferences(yUp.image, 8), width * height / 100);
    // Without its up the tower lies on its side: another picture.
    EXPECT_GT(zUpTakenYUp.image.countDifferences(yUp.image, 8), width * height / 20);
}

TEST(ProgramCorpusTest, AFilesOwnCameraIsKeptUnlessAViewIsAskedFor)
{
    TemporaryDirectory dir;
    // The camera sees the tower 3 units left of its centre, 30 pixels a unit.
    const Shot own = snapshot(dir, "own-camera.iv", {});
    ASSERT_EQ(own.run.exitCode, 0) << own.run.err;
    const Region red = regionOf(own.image, isRed);
    ASSERT_GT(red.count, 100);
    EXPECT_NEAR(red.centreX(), width / 2 - 90, 3);
    EXPECT_NEAR(red.right - red.left, 24, 3);

    const Shot front = snapshot(dir, "own-camera.iv", {"--view", "front"});
    const Region framed = regionOf(front.image, isRed);
    EXPECT_NEAR(framed.centreX(), width / 2, 3) << "the view asked for frames the tower";
}

TEST(ProgramCorpusTest, ANodeKitReadsAndShows)
{
    TemporaryDirectory dir;
    const Shot shot = snapshot(dir, "node-kit.iv", {});
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.err;
    expectSilent(shot.run.err);
    expectFramed(shot.image);
}

TEST(ProgramCorpusTest, PngJpegAndSgiTexturesShow)
{
    TemporaryDirectory dir;
    const Shot shot = snapshot(dir, "textures.iv", {"--view", "front", "--background", "black"});
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.err;
    expectSilent(shot.run.err);
    struct Texture {
        const char* name;
        int r, g, b;  // as the image holds it
    };
    const Texture textures[] = {
        // name          r    g    b
        {"magenta.png", 230,  30, 200},
        {"cyan.jpg",     30, 200, 230},
        {"yellow.rgb",  230, 210,  30},
    };
    // Left to right along the middle row; an untextured cube would be white.
    int found = 0;
    const int y = height / 2;
    for (int x = 0; x < width && found < 3; ++x) {
        const Image::Pixel p = shot.image.at(x, y);
        const Texture& t = textures[found];
        // JPEG blurs a channel by a few steps.
        if (std::abs(p.r - t.r) < 12 && std::abs(p.g - t.g) < 12 && std::abs(p.b - t.b) < 12) {
            int run = 0;
            while (x < width && run < 20 && std::abs(shot.image.at(x, y).r - t.r) < 12) {
                ++run;
                ++x;
            }
            EXPECT_EQ(run, 20) << t.name;
            ++found;
        }
    }
    EXPECT_EQ(found, 3) << "found the first " << found << " textures";
}

TEST(ProgramCorpusTest, MissingPartsAreNamedAndTheRestShows)
{
    TemporaryDirectory dir;
    const Shot shot = snapshot(dir, "missing.iv", {"--view", "front"});
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.err;
    const std::string file = dataDir + "/missing.iv";
    for (const std::string& message : {
             file + ":7: Could not read texture file 'no-such-texture.png'",
             file + ":9: Could not find 'no-such-part.iv' in any of the following directories",
             "\t'" + dataDir + "/'\n",
             file + ": unknown node type Frobnicator",
             "read '" + file + "' with 3 warnings\n"}) {
        EXPECT_NE(shot.run.err.find(message), std::string::npos) << message << "\n" << shot.run.err;
    }
    const Image::Pixel centre = shot.image.at(width / 2, height / 2);
    // Coin's default material, grey 0.8.
    EXPECT_GT(centre.r + centre.g + centre.b, 3 * 180) << "the cube shows, untextured";
}

TEST(ProgramCorpusTest, AnExternProtoThatCannotBeFoundNamesTheDirectoriesSearched)
{
    TemporaryDirectory dir;
    const Shot shot = snapshot(dir, "missing-proto.wrl", {});
    EXPECT_EQ(shot.run.exitCode, 1);
    const std::string file = dataDir + "/missing-proto.wrl";
    for (const std::string& message : {
             file + ":5: Could not find 'no-such-proto.wrl' in any of the following directories",
             "\t'" + dataDir + "/'\n\t'.'\n",
             "cannot read '" + file + "': Error reading EXTERNPROTO definition. (line 5)"}) {
        EXPECT_NE(shot.run.err.find(message), std::string::npos) << message << "\n" << shot.run.err;
    }
    EXPECT_EQ(dir.list(), std::vector<std::string>{}) << "no image";
}

TEST(ProgramCorpusTest, ABinaryFileShowsAsItsAsciiOriginal)
{
    TemporaryDirectory dir;
    SoInput input;
    ASSERT_TRUE(input.openFile((dataDir + "/tower-yup.iv").c_str()));
    CoinRef<SoSeparator> tower(SoDB::readAll(&input));
    ASSERT_NE(tower, nullptr);
    {
        SoOutput out;
        ASSERT_TRUE(out.openFile(dir.file("tower.iv").c_str()));
        out.setBinary(TRUE);
        SoWriteAction(&out).apply(tower);
    }
    tower.reset();

    const Shot ascii = snapshot(dir, "tower-yup.iv", {});
    const std::vector<std::string> args = {dir.file("tower.iv"), "--no-compass", "--no-horizon",
                                           "--size", "320x240", "-o", dir.file("binary.png")};
    const ProgramRun run = runProgram(snapshotProgram, args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    expectSilent(run.err);
    EXPECT_EQ(Image::readPng(dir.file("binary.png")).countDifferences(ascii.image, 0), 0);
}

}  // namespace
