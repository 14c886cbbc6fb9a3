// The README's headless example (tests/readme/HeadlessImage.cpp), run as a
// user runs it: it writes a PPM image of a cone with the overlays, and says
// nothing on standard error, Coin's GLX warning dropped.

#include "Image.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// A binary PPM (P6, 8 bits) as an Image; an empty one when it is not one.
Image readPpm(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    file >> magic >> width >> height >> maximum;
    file.get();  // the one white-space character before the pixels
    Image image;
    if (!file || magic != "P6" || maximum != 255 || width <= 0 || height <= 0)
        return image;
    std::string rgb(std::size_t(width) * height * 3, '\0');
    if (!file.read(&rgb[0], std::streamsize(rgb.size())) || file.peek() != EOF)
        return image;
    image.width = width;
    image.height = height;
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        image.rgba.insert(image.rgba.end(), {std::uint8_t(rgb[i]), std::uint8_t(rgb[i + 1]),
                                             std::uint8_t(rgb[i + 2]), 255});
    return image;
}

int count(const Image& image, int x0, int y0, int x1, int y1, bool (*test)(const Image::Pixel&))
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += test(image.at(x, y)) ? 1 : 0;
    return n;
}

bool isSky(const Image::Pixel& p) { return p.b > p.r + 60 && p.b > p.g + 40; }
bool isGround(const Image::Pixel& p) { return p.r > p.b + 60 && p.g > p.b + 40; }
bool isGlyph(const Image::Pixel& p)
{
    return (p.r > 150 && p.g < 80 && p.b < 80) || (p.g > 150 && p.r < 80 && p.b < 80);
}
// The cone's lit grey, brighter than the dark blue-grey background.
bool isCone(const Image::Pixel& p) { return p.r > 60 && std::abs(p.r - p.g) < 20 && std::abs(p.g - p.b) < 20; }

TEST(ReadmeHeadlessExampleTest, WritesTheSceneWithBothOverlaysAndNoWarning)
{
    TemporaryDirectory directory;
    const std::string path = directory.file("overlays.ppm");
    const ProgramRun run = runProgram(OIVNORV_README_HEADLESS_PROGRAM, {path}, {"DISPLAY"}, 60);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "wrote " + path + "\n");

    const Image image = readPpm(path);
    ASSERT_EQ(image.width, 480);
    ASSERT_EQ(image.height, 320);
    const int w = image.width, h = image.height;
    // The horizon's disc in the lower-left corner, radius 30 pixels: level
    // but for the view's 0.4 rad of pitch down, so both halves show.
    EXPECT_GT(count(image, 0, h - 70, 70, h, isSky), 150);
    EXPECT_GT(count(image, 0, h - 70, 70, h, isGround), 150);
    EXPECT_EQ(count(image, 0, 0, w, h - 80, isSky), 0) << "sky outside the lower left";
    // The compass's red and green in the lower-right corner, and nowhere else.
    EXPECT_GT(count(image, w - 100, h - 100, w, h, isGlyph), 100);
    EXPECT_EQ(count(image, 0, 0, w - 100, h, isGlyph), 0) << "glyph colours outside the lower right";
    // The cone about the middle, drawn under the overlays.
    EXPECT_GT(count(image, w / 4, h / 4, w * 3 / 4, h * 3 / 4, isCone), w * h / 20);
}

}  // namespace
