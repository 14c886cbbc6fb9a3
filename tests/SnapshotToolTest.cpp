// oivnorv-snapshot end to end: the program is run, its PNG files decoded.

#include "HeadlessRenderer.h"
#include "HostileFiles.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string snapshotProgram = OIVNORV_SNAPSHOT_PROGRAM;

// A small cube in the middle of the view, far from the corners.
const char* const cubeScene = "#Inventor V2.1 ascii\n\nSeparator { Cube { width 0.3 height 0.3 depth 0.3 } }\n";

Image readPng(const std::string& path)
{
    return Image::readPng(path);
}

// The horizon's translucent blue and ochre over the dark background, and the
// arrow's flat red and green: each told apart by its dominant channels.
bool isBlue(const Image::Pixel& p) { return p.b > p.r + 60 && p.b > p.g + 40; }
bool isOchre(const Image::Pixel& p) { return p.r > p.b + 60 && p.g > p.b + 40; }
bool isRed(const Image::Pixel& p) { return p.r > 150 && p.g < 80 && p.b < 80; }
bool isGreen(const Image::Pixel& p) { return p.g > 150 && p.r < 80 && p.b < 80; }

int countIn(const Image& image, int x0, int y0, int x1, int y1, bool (*test)(const Image::Pixel&))
{
    int count = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x)
            count += test(image.at(x, y)) ? 1 : 0;
    }
    return count;
}

// The image is 400x300: the overlays' unit (half the shorter side) is 150
// pixels. The horizon's disc, radius 0.1, touches the left and bottom edges:
// centre (15, 285) from the top left. The compass sits in the lower-right
// quarter, as near its corner as its labels allow.
constexpr int discX = 15, discY = 285;

enum class Half { Blue, Ochre, Neither };
void PrintTo(Half half, std::ostream* os)
{
    *os << (half == Half::Blue ? "blue" : half == Half::Ochre ? "ochre" : "neither");
}
struct CornerCase {
    const char* name;
    std::vector<std::string> view;
    Half upperLeft, upperRight, lowerLeft, lowerRight;  // the disc, 6 pixels off its centre
    int red, green;                  // whether the arrow shows red, green
};

void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.name; }

class SnapshotCornersTest : public testing::TestWithParam<CornerCase> {};

TEST_P(SnapshotCornersTest, HorizonAndCompassFollowTheView)
{
    const CornerCase& c = GetParam();
    TemporaryDirectory dir;
    // In the overlays' own world (x north, y east, z down), as the cases
    // name their views.
    std::vector<std::string> args = {dir.write("cube.iv", cubeScene), "--up", "-z", "--size", "400x300",
                                     "-o", dir.file("shot.png")};
    args.insert(args.end(), c.view.begin(), c.view.end());
    const ProgramRun run = runProgram(snapshotProgram, args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Image image = readPng(dir.file("shot.png"));
    ASSERT_EQ(image.width, 400);
    ASSERT_EQ(image.height, 300);

    auto half = [&](int x, int y) { return isBlue(image.at(x, y)) ? Half::Blue : isOchre(image.at(x, y)) ? Half::Ochre : Half::Neither; };
    EXPECT_EQ(half(discX - 6, discY - 6), c.upperLeft) << "upper left";
    EXPECT_EQ(half(discX + 6, discY - 6), c.upperRight) << "upper right";
    EXPECT_EQ(half(discX - 6, discY + 6), c.lowerLeft) << "lower left";
    EXPECT_EQ(half(discX + 6, discY + 6), c.lowerRight) << "lower right";

    const int reds = countIn(image, 200, 150, 399, 299, isRed);
    const int greens = countIn(image, 200, 150, 399, 299, isGreen);
    EXPECT_EQ(reds > 10, c.red != 0) << reds << " red pixels";
    EXPECT_EQ(greens > 10, c.green != 0) << greens << " green pixels";
    // Nothing of the overlays' colours in the upper corners.
    EXPECT_EQ(countIn(image, 0, 0, 40, 40, isBlue) + countIn(image, 359, 0, 399, 40, isRed), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Views, SnapshotCornersTest,
    testing::Values(
        // name            view                                upper left   upper right  lower left   lower right  red green
        CornerCase{"Level",  {"--view", "front"},                Half::Blue,  Half::Blue,  Half::Ochre, Half::Ochre, 1, 1},
        CornerCase{"Down",   {"--view", "top"},                  Half::Ochre, Half::Ochre, Half::Ochre, Half::Ochre, 1, 0},
        CornerCase{"Up",     {"--view", "bottom"},               Half::Blue,  Half::Blue,  Half::Blue,  Half::Blue,  0, 1},
        CornerCase{"Rolled", {"--view", "front", "--roll", "90"}, Half::Blue,  Half::Ochre, Half::Blue,  Half::Ochre, 1, 1}),
    [](const testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.name); });

TEST(SnapshotToolTest, FramesAreNumberedAndShowTheTreeBlinking)
{
    TemporaryDirectory dir;
    const ProgramRun run = runProgram(snapshotProgram,
        {dir.write("cube.iv", cubeScene), "--glyph", "tree", "--origin", "0,0", "--scale", "0.8",
         "--no-horizon", "--size", "120x120", "--frames", "6", "-o", dir.file("tree.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"cube.iv", "tree-0001.png", "tree-0002.png",
                                                    "tree-0003.png", "tree-0004.png",
                                                    "tree-0005.png", "tree-0006.png"}));
    std::vector<Image> frames;
    for (int frame = 1; frame <= 6; ++frame) {
        frames.push_back(readPng(dir.file("tree-000" + std::to_string(frame) + ".png")));
        ASSERT_EQ(frames.back().width, 120) << "frame " << frame;
    }
    // The lights are out in the first four frames; the first set flashes in
    // the fifth and is out again in the sixth.
    EXPECT_EQ(frames[0].countDifferences(frames[3], 0), 0);
    EXPECT_GT(frames[4].countDifferences(frames[3], 8), 20);
    EXPECT_EQ(frames[5].countDifferences(frames[3], 0), 0);
}

TEST(SnapshotToolTest, ARegionIsCutFromTheWholeImage)
{
    TemporaryDirectory dir;
    const std::string scene = dir.write("cube.iv", cubeScene);
    ASSERT_EQ(runProgram(snapshotProgram, {scene, "--size", "200x150", "-o", dir.file("all.png")}).exitCode, 0);
    const ProgramRun run = runProgram(snapshotProgram, {scene, "--size", "200x150", "--region", "150,100,40,30", "-o", dir.file("part.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Image all = readPng(dir.file("all.png"));
    const Image part = readPng(dir.file("part.png"));
    ASSERT_EQ(part.width, 40);
    ASSERT_EQ(part.height, 30);
    int differences = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const Image::Pixel a = all.at(150 + x, 100 + y);
            const Image::Pixel b = part.at(x, y);
            differences += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
        }
    }
    EXPECT_EQ(differences, 0);
}

// An empty y-up scene on black, without the horizon: all that is drawn is
// the compass and its labels.
const char* const emptyScene = "#Inventor V2.1 ascii\n\nSeparator { }\n";

struct FitCase {
    const char* glyph;
    int width, height;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.glyph << " " << c.width << "x" << c.height; }

class SnapshotCompassFitTest : public testing::TestWithParam<FitCase> {};

// The compass and its labels stay whole and 2 pixels inside the image, at
// the tool's placement, at any attitude.
TEST_P(SnapshotCompassFitTest, TheCompassStaysInsideTheImage)
{
    const FitCase& c = GetParam();
    TemporaryDirectory dir;
    const std::string scene = dir.write("empty.iv", emptyScene);
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    const std::vector<std::vector<std::string>> views = {
        {"--view", "front"},
        {"--view", "iso"},
        {"--view", "top"},
        {"--view", "front", "--roll", "90"},
        {"--view", "iso", "--roll", "135", "--pitch", "-20"},
    };
    for (const std::vector<std::string>& view : views) {
        SCOPED_TRACE(view[1] + (view.size() > 2 ? " rolled" : ""));
        std::vector<std::string> args = {scene, "--up", "y", "--glyph", c.glyph, "--no-horizon",
                                         "--background", "black", "--size", size,
                                         "-o", dir.file("shot.png")};
        args.insert(args.end(), view.begin(), view.end());
        const ProgramRun run = runProgram(snapshotProgram, args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Image image = readPng(dir.file("shot.png"));
        const Image::Extent e = image.extentApartFrom(Image::Pixel{0, 0, 0, 255}, 15);
        ASSERT_LE(e.left, e.right) << "nothing drawn";
        EXPECT_GE(e.left, 2);
        EXPECT_GE(e.top, 2);
        EXPECT_LE(e.right, c.width - 3);
        EXPECT_LE(e.bottom, c.height - 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, SnapshotCompassFitTest,
    testing::Values(FitCase{"arrow", 640, 480}, FitCase{"arrow", 300, 600}, FitCase{"arrow", 600, 200},
                    FitCase{"star", 640, 480}, FitCase{"star", 300, 600}, FitCase{"star", 600, 200},
                    FitCase{"tree", 640, 480}, FitCase{"tree", 300, 600}, FitCase{"tree", 600, 200}),
    [](const testing::TestParamInfo<FitCase>& info) {
        return std::string(info.param.glyph) + "_" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

// The arrow has no white: the white pixels are the labels'. --no-labels
// takes them away, --labels writes other texts.
TEST(SnapshotToolTest, LabelsShowUnlessTakenAwayAndTakeTheTextsGiven)
{
    TemporaryDirectory dir;
    const std::string scene = dir.write("empty.iv", emptyScene);
    auto shot = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {scene, "--up", "y", "--view", "front", "--no-horizon",
                                         "--background", "black", "--size", "300x300",
                                         "-o", dir.file("shot.png")};
        args.insert(args.end(), extra.begin(), extra.end());
        const ProgramRun run = runProgram(snapshotProgram, args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return readPng(dir.file("shot.png"));
    };
    auto isWhite = [](const Image::Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    auto whites = [&](const Image& image) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                n += isWhite(image.at(x, y)) ? 1 : 0;
        return n;
    };
    const Image labelled = shot({});
    const Image named = shot({"--labels", "East,Up,South"});
    const Image bare = shot({"--no-labels"});
    ASSERT_EQ(labelled.width, 300);
    ASSERT_EQ(named.width, 300);
    ASSERT_EQ(bare.width, 300);
    EXPECT_GT(whites(labelled), 20);
    EXPECT_EQ(whites(bare), 0);
    // Longer words than single letters.
    EXPECT_GT(whites(named), 2 * whites(labelled));
}

std::string withDirectory(std::string text, const TemporaryDirectory& dir)
{
    for (std::string::size_type at = text.find('@'); at != std::string::npos; at = text.find('@', at))
        text.replace(at, 1, dir.path());
    return text;
}

// A command line that must fail: its exit code, a part of its message, and
// the files it is given (written to the test's directory first).
struct ErrorCase {
    const char* name;
    std::vector<std::string> args;  // "@" stands for the test's directory
    int exitCode;
    const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class SnapshotErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(SnapshotErrorTest, ExitsWithItsMessageAndLeavesNoFile)
{
    const ErrorCase& c = GetParam();
    TemporaryDirectory dir;
    dir.write("garbage.iv", "this is not a scene\n");
    dir.write("broken.iv", "#Inventor V2.1 ascii\n\nSeparator { Cube { width } }\n");
    ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0755), 0);
    // An output of its own first, which a case's -o overrides.
    std::vector<std::string> args = {"-o", dir.file("out.png")};
    for (const std::string& arg : c.args)
        args.push_back(withDirectory(arg, dir));
    const std::vector<std::string> before = dir.list();

    const ProgramRun run = runProgram(snapshotProgram, args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(withDirectory(c.message, dir)), std::string::npos) << run.err;
    EXPECT_EQ(dir.list(), before) << "files were left behind";
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("sub")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotErrorTest,
    testing::Values(
        // name              arguments                                       exit message
        ErrorCase{"UnknownOption", {"--bogus"},                                2, "unknown option '--bogus'"},
        ErrorCase{"ZeroSize",      {"--size", "0x100"},                        2, "option --size takes WIDTHxHEIGHT"},
        ErrorCase{"WordSize",      {"--size", "big"},                          2, "option --size takes WIDTHxHEIGHT"},
        ErrorCase{"NoValue",       {"--glyph"},                                2, "option --glyph needs a value"},
        ErrorCase{"UnknownGlyph",  {"--glyph", "bagel"},                       2, "arrow, star or tree, not 'bagel'"},
        ErrorCase{"UnknownView",   {"--view", "sideways"},                     2, "option --view takes iso, front"},
        ErrorCase{"NoFrames",      {"--frames", "0"},                          2, "option --frames takes a whole number"},
        ErrorCase{"BadAngle",      {"--pitch", "up"},                          2, "option --pitch takes an angle"},
        ErrorCase{"HugeYaw",       {"--yaw", "1e30"},                          2, "option --yaw takes an angle in degrees from -360 to 360, not '1e30'"},
        ErrorCase{"PitchPastATurn", {"--pitch", "-361"},                       2, "option --pitch takes an angle in degrees from -360 to 360"},
        ErrorCase{"InfiniteRoll",  {"--roll", "inf"},                          2, "option --roll takes an angle in degrees from -360 to 360"},
        ErrorCase{"HugeScale",     {"--scale", "1e30"},                        2, "option --scale takes a number above 0 and up to 10"},
        ErrorCase{"ZeroScale",     {"--scale", "0"},                           2, "option --scale takes a number above 0 and up to 10"},
        ErrorCase{"FarOrigin",     {"--origin", "0.5,-11"},                    2, "option --origin takes X,Y (two numbers, each from -10 to 10"},
        ErrorCase{"NaNOrigin",     {"--origin", "nan,0"},                      2, "option --origin takes X,Y (two numbers, each from -10 to 10"},
        ErrorCase{"TwoLabels",     {"--labels", "A,B"},                        2, "option --labels takes X,Y,Z (three texts separated by commas), not 'A,B'"},
        ErrorCase{"FourLabels",    {"--labels", "A,B,C,D"},                    2, "option --labels takes X,Y,Z (three texts separated by commas)"},
        ErrorCase{"ALabelOf65",    {"--labels", "A,B," + std::string(65, 'C')}, 2, "each at most 64 characters"},
        ErrorCase{"AChineseLabel", {"--labels", "A,\u5317,C"},                 2, "each at most 64 characters"},
        ErrorCase{"LabelsOffValue", {"--no-labels=yes"},                       2, "option --no-labels takes no value"},
        ErrorCase{"HugeSize",      {"--size", "8193x10"},                      2, "option --size takes WIDTHxHEIGHT in pixels, each from 1 to 8192"},
        ErrorCase{"TooManyFrames", {"--frames", "100001"},                     2, "option --frames takes a whole number from 1 to 100000"},
        ErrorCase{"RegionOutside", {"--size", "100x100", "--region", "50,50,60,10"},
                                                                               2, "does not fit in the image of 100x100"},
        ErrorCase{"TwoFiles",      {"@/broken.iv", "@/garbage.iv"},            2, "only one scene file"},
        ErrorCase{"MissingFile",   {"@/missing.iv"},                           1, "cannot open '@/missing.iv': No such file or directory"},
        ErrorCase{"Directory",     {"@/sub"},                                  1, "cannot read '@/sub': it is a directory"},
        ErrorCase{"NotInventor",   {"@/garbage.iv"},                           1, "cannot read '@/garbage.iv': it is not an Inventor or VRML file"},
        ErrorCase{"DoesNotParse",  {"@/broken.iv"},                            1, "cannot read '@/broken.iv': Couldn't read value for field \"width\" of Cube (line 3)"},
        ErrorCase{"NoOutputDir",   {"-o", "@/none/out.png"},                   1, "cannot write '@/none/out.png': No such file or directory"},
        ErrorCase{"OutputIsADir",  {"-o", "@/sub"},                            1, "cannot write '@/sub': Is a directory"},
        ErrorCase{"OutputInProc",  {"-o", "/proc/version"},                    1, "cannot write '/proc/version': the directory '/proc' takes no new files"},
        ErrorCase{"FramesNoDir",   {"--frames", "2", "-o", "@/none/f.png"},    1, "cannot write '@/none/f-0001.png'"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

std::string contentsOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// No fault report of the sanitizer build, nor of a program ended by a signal.
void expectNoFault(const ProgramRun& run)
{
    EXPECT_FALSE(run.timedOut) << "still running after " << hostileFileSeconds << " s";
    EXPECT_EQ(run.signal, 0) << run.err;
    for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        EXPECT_EQ(run.err.find(report), std::string::npos) << run.err;
}

class SnapshotHostileFileTest : public testing::TestWithParam<HostileFile> {};

// Each file gives its picture or a message, in time; a refused file leaves
// the image already at the output path as it was.
TEST_P(SnapshotHostileFileTest, DrawsItOrSaysWhyAndLeavesTheOldImage)
{
    const HostileFile& file = GetParam();
    TemporaryDirectory dir;
    const std::string path = dir.write("hostile.iv", file.content());
    const std::string old = "the image of an earlier run";
    const std::string output = dir.write("shot.png", old);
    std::vector<std::string> args = {path, "--size", "64x48", "-o", output};
    args.insert(args.end(), file.args.begin(), file.args.end());

    const ProgramRun run = runProgram(snapshotProgram, args, {}, hostileFileSeconds);
    expectNoFault(run);
    if (file.drawn) {
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(readPng(output).width, 64);
    } else {
        EXPECT_EQ(run.exitCode, 1);
        std::string message = std::string("oivnorv-snapshot: cannot ") + file.message;
        message.replace(message.find('@'), 1, path);
        EXPECT_NE(run.err.find(message), std::string::npos) << message << "\n" << run.err;
        EXPECT_EQ(contentsOf(output), old);
        EXPECT_EQ(dir.list(), (std::vector<std::string>{"hostile.iv", "shot.png"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SnapshotHostileFileTest, testing::ValuesIn(hostileFiles()),
                         [](const testing::TestParamInfo<HostileFile>& info) {
                             return std::string(info.param.name);
                         });

// The read limit is on progress: a reader stuck at the end of the file is
// refused within 3 s, whatever --read-timeout allows.
TEST(SnapshotReadLimitTest, AReaderLoopingAtTheEndOfTheFileIsRefusedWithin3Seconds)
{
    const auto& files = hostileFiles();
    const auto file = std::find_if(files.begin(), files.end(), [](const HostileFile& f) {
        return std::string(f.name) == "BinaryCountOf2To31Minus1";
    });
    ASSERT_NE(file, files.end());
    for (const std::vector<std::string>& limit : {std::vector<std::string>{},
                                                  {"--read-timeout", "3600"}}) {
        SCOPED_TRACE(limit.empty() ? "the default limit" : "--read-timeout 3600");
        TemporaryDirectory dir;
        const std::string path = dir.write("hostile.iv", file->content());
        std::vector<std::string> args = {path, "--size", "64x48", "-o", dir.file("shot.png")};
        args.insert(args.end(), limit.begin(), limit.end());
        const ProgramRun run = runProgram(snapshotProgram, args, {}, 3.0);
        EXPECT_FALSE(run.timedOut) << "still reading after 3 s";
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(path + "': its reader kept reading at the end of the file"),
                  std::string::npos) << run.err;
    }
}

// A file that arrives through a pipe in pieces, as the pieces arrive: drawn
// while every pause is shorter than the limit, refused at a pause longer
// than it, before the rest arrives.
struct DeliveryCase {
    const char* name;
    std::vector<int> pauses;  // milliseconds before each piece after the first
    bool drawn;
};

void PrintTo(const DeliveryCase& c, std::ostream* os) { *os << c.name; }

class SnapshotDeliveryTest : public testing::TestWithParam<DeliveryCase> {};

TEST_P(SnapshotDeliveryTest, APipeIsReadAsItsPiecesArrive)
{
    const DeliveryCase& c = GetParam();
    TemporaryDirectory dir;
    const std::string pipePath = dir.file("scene.iv");
    ASSERT_EQ(mkfifo(pipePath.c_str(), 0600), 0);
    // The cube scene, cut into as many pieces as there are pauses and one.
    std::string scene = cubeScene;
    scene.insert(scene.size() - 2, std::string(200, ' '));
    std::vector<std::string> pieces;
    const size_t count = c.pauses.size() + 1;
    for (size_t i = 0; i < count; ++i)
        pieces.push_back(scene.substr(i * scene.size() / count, (i + 1) * scene.size() / count
                                                                    - i * scene.size() / count));
    struct sigaction ignore {}, kept {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &kept);
    size_t delivered = 0;  // the pieces the program took
    std::thread writer([&] {
        const int fd = open(pipePath.c_str(), O_WRONLY);
        if (fd < 0)
            return;
        for (size_t i = 0; i < count; ++i) {
            if (i > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(c.pauses[i - 1]));
            if (write(fd, pieces[i].data(), pieces[i].size()) != ssize_t(pieces[i].size()))
                break;  // the reader has gone
            ++delivered;
        }
        close(fd);
    });
    const ProgramRun run = runProgram(snapshotProgram,
                                      {pipePath, "--size", "64x48", "-o", dir.file("shot.png")},
                                      {}, 30.0);
    writer.join();
    sigaction(SIGPIPE, &kept, nullptr);
    EXPECT_FALSE(run.timedOut);
    if (c.drawn) {
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(delivered, count);
        EXPECT_EQ(readPng(dir.file("shot.png")).width, 64);
    } else {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(pipePath + "': its reading consumed no input for 2 seconds"),
                  std::string::npos) << run.err;
        // Refused in the long pause: what came after it was never taken.
        const auto longPause = std::find_if(c.pauses.begin(), c.pauses.end(),
                                            [](int pause) { return pause > 2000; });
        EXPECT_EQ(delivered, size_t(longPause - c.pauses.begin()) + 1);
        EXPECT_FALSE(std::filesystem::exists(dir.file("shot.png")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pipes, SnapshotDeliveryTest,
    testing::Values(
        // name                         pauses before the pieces after the first (ms)    drawn
        DeliveryCase{"EverySecondForSixSeconds", {1000, 1000, 1000, 1000, 1000, 1000},   true},
        DeliveryCase{"StoppingForThreeSeconds",  {1000, 1000, 3000, 1000},               false}),
    [](const testing::TestParamInfo<DeliveryCase>& info) { return std::string(info.param.name); });

// A full disk, as /dev/full gives it: the one message is ours, with the
// reason, also when libpng meets the error itself (an image larger than the
// stream's buffer) rather than the final flush (a small one).
TEST(SnapshotToolTest, AFullDiskEndsWithOurMessageOnly)
{
    for (const char* size : {"16x16", "640x480"}) {
        SCOPED_TRACE(size);
        const ProgramRun run = runProgram(snapshotProgram, {"--size", size, "-o", "/dev/full"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "oivnorv-snapshot: cannot write '/dev/full': No space left on device\n");
        struct stat status;
        ASSERT_EQ(stat("/dev/full", &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << "the device was replaced";
    }
}

}  // namespace
