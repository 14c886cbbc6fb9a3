/*
 * Turns the arguments of either program into an Options, and prints the message or the usage text
 * when the run ends there. readCommandLine is the outer step: it runs parseCommandLine and then
 * looks at the error and the help flag. parseCommandLine walks the arguments once from left to
 * right and stops at the first wrong one; the helpers above it split a value at its separator,
 * read the numbers and hold them to a range. The region is checked against the image size only
 * after the walk. The limits are constants shared by the parser, its messages and the usage text,
 * so a changed limit shows in all three.
 */
#include "CommandLine.h"

#include "ViewerKeys.h"

#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <vector>

namespace {

// In the order of the Glyph enumerators: glyphName indexes this array with the enumerator, and
// --glyph casts the index it found back to a Glyph. A new glyph needs its name at the matching
// place here and a higher bound in the loop that searches for it.
const char* const glyphNames[] = {"arrow", "star", "tree"};

// Whole numbers are read through float, which holds each of them exactly up to 16777216. The
// limits given to parseInts must stay below that, as these two do, or neighbouring numbers would
// become one.
constexpr int maxSize = 8192;
constexpr int maxFrames = 100000;
// A turn either way is every view there is.
constexpr float maxAngle = 360.0f;
// The compass's origin runs from -1 to 1 across the view; beyond 10 it is
// far out of it. A scale of 10 is ten times the whole view.
constexpr float maxOrigin = 10.0f;
constexpr float maxScale = 10.0f;

// Exactly count texts separated by sep, each of them any text without sep,
// empty too.
bool splitTexts(const std::string& text, char sep, int count, std::vector<std::string>& texts)
{
    texts.clear();
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type end = text.find(sep, start);
        // A length of npos takes the rest of the text, so the last piece needs no separator after
        // it. "N,,D" gives "N", "" and "D"; "N,E," also gives three, the last one empty.
        texts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return int(texts.size()) == count;
        start = end + 1;
    }
}

// Numbers separated by sep, each read whole; false for anything else.
bool parseFloats(const std::string& text, char sep, std::vector<float>& values)
{
    values.clear();
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type end = text.find(sep, start);
        const std::string item = text.substr(start, end == std::string::npos ? end : end - start);
        // Needed before strtof: for an empty text it stops at once on the terminating zero, which
        // the test below would take for a number read whole. So "1,,2" and "1,2," are refused
        // rather than read with a 0.
        if (item.empty())
            return false;
        char* rest = nullptr;
        // strtof sets errno when the number is out of range but does not clear it on success, so
        // an earlier error would be mistaken for one of this number.
        errno = 0;
        const float value = std::strtof(item.c_str(), &rest);
        // strtof also reads "nan" and "inf". A NaN must stop here, because the range tests of the
        // callers, value < low or value > high, are both false for it and would let it through.
        if (*rest != '\0' || errno != 0 || !std::isfinite(value))
            return false;
        values.push_back(value);
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

// Exactly count whole numbers separated by sep, each from low to high. They are tested as numbers,
// not by their spelling, so "1e3" counts as 1000 and "2.5" is refused. The text is split before a
// number is read, so the x in "640x480" is a separator and never part of a hexadecimal number.
// values must have room for count numbers; when a later one is wrong, the earlier ones have
// already been written.
bool parseInts(const std::string& text, char sep, int count, int low, int high, int* values)
{
    std::vector<float> numbers;
    if (!parseFloats(text, sep, numbers) || int(numbers.size()) != count)
        return false;
    for (int i = 0; i < count; ++i) {
        if (numbers[i] != std::floor(numbers[i]) || numbers[i] < low || numbers[i] > high)
            return false;
        values[i] = int(numbers[i]);
    }
    return true;
}

// count numbers separated by commas, each from low to high.
bool parseFloatsIn(const std::string& text, int count, float low, float high, float* values)
{
    std::vector<float> numbers;
    if (!parseFloats(text, ',', numbers) || int(numbers.size()) != count)
        return false;
    // Each number is stored as soon as it passes, so after a false result values may hold some of
    // the new numbers. The callers give up on the whole command line then.
    for (int i = 0; i < count; ++i) {
        if (numbers[i] < low || numbers[i] > high)
            return false;
        values[i] = numbers[i];
    }
    return true;
}

// A bound as the messages give it: "10", "-360".
std::string number(float value)
{
    // A stream's default format leaves out trailing zeros: 10.0f gives "10", where std::to_string
    // would give "10.000000".
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string range(float low, float high)
{
    return number(low) + " to " + number(high);
}

// The names of the views as a list for messages: three names a, b and c give "a, b or c". The
// first name has nothing before it, the last has " or ", those between have ", ".
std::string viewNames()
{
    std::string names;
    for (int i = 0; i < namedViewCount; ++i)
        names += std::string(i == 0 ? "" : i + 1 == namedViewCount ? " or " : ", ") + namedViews[i].name;
    return names;
}

}  // namespace

const char* glyphName(Glyph glyph)
{
    return glyphNames[int(glyph)];
}

bool parseCommandLine(int argc, char** argv, Program program, Options& options,
                      std::string& error)
{
    const bool snapshot = program == Program::Snapshot;
    // The default size depends on the program, so it is set here and not in Options. It comes
    // before the loop so that --size can replace it.
    options.width = snapshot ? 640 : 800;
    options.height = snapshot ? 480 : 600;
    if (snapshot)
        options.output = "oivnorv-snapshot.png";

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A lone "-" counts as a file name, not as an option.
        if (arg.empty() || arg[0] != '-' || arg == "-") {
            if (!options.file.empty()) {
                error = "only one scene file can be given, not both '" + options.file
                      + "' and '" + arg + "'";
                return false;
            }
            options.file = arg;
            continue;
        }
        // "--name=value" is taken as "--name value".
        std::string value;
        bool inlineValue = false;
        const std::string::size_type equals = arg.find('=');
        // Only long options are split, and at their first '=': "--output=a=b.png" gives the value
        // "a=b.png", while "-o=a.png" stays whole and matches no option.
        if (arg.compare(0, 2, "--") == 0 && equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
            inlineValue = true;
        }
        // Puts the option's value in value, either the inline one or the next argument. Moving i
        // on here keeps the loop from reading that argument again as an option or a file. The next
        // argument is taken whatever it starts with, so "--origin -0.5,0.5" works with its minus
        // sign. "--name=" counts as a value that is given but empty; each option decides whether
        // it accepts that.
        auto takeValue = [&]() {
            if (inlineValue)
                return true;
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        // Writes the message and returns false, so a branch can end with "return bad(...)". It
        // quotes value, so it is for use after takeValue.
        auto bad = [&](const std::string& expected) {
            error = "option " + arg + " takes " + expected + ", not '" + value + "'";
            return false;
        };
        // For options without a value: refuses "--no-labels=1" instead of dropping the "1".
        auto flag = [&]() {
            if (inlineValue) {
                error = "option " + arg + " takes no value";
                return false;
            }
            return true;
        };

        if (arg == "--help" || arg == "-h") {
            if (!flag())
                return false;
            // The walk goes on after --help, so a wrong argument further along still ends in its
            // message and not in the usage text.
            options.help = true;
        } else if (arg == "--glyph") {
            if (!takeValue())
                return false;
            int found = -1;
            for (int g = 0; g < 3; ++g) {
                if (value == glyphNames[g])
                    found = g;
            }
            if (found < 0)
                return bad("arrow, star or tree");
            options.glyph = Glyph(found);
        } else if (arg == "--origin") {
            float xy[2];
            if (!takeValue())
                return false;
            if (!parseFloatsIn(value, 2, -maxOrigin, maxOrigin, xy))
                return bad("X,Y (two numbers, each from " + range(-maxOrigin, maxOrigin) + ")");
            options.origin.setValue(xy[0], xy[1]);
            options.originGiven = true;
        } else if (arg == "--scale") {
            if (!takeValue())
                return false;
            // The range helper includes both its ends, so 0 passes it and has to be excluded
            // separately.
            if (!parseFloatsIn(value, 1, 0.0f, maxScale, &options.scale) || options.scale <= 0.0f)
                return bad("a number above 0 and up to " + number(maxScale)
                           + " (the default is 0.1)");
            options.scaleGiven = true;
        } else if (arg == "--labels") {
            if (!takeValue())
                return false;
            // The texts go straight into options, and three must come out: ",," is accepted as
            // three empty labels, "N,E" is refused. After success the vector has three entries,
            // which sets it apart from the empty one that stands for the layer's own labels.
            if (!splitTexts(value, ',', 3, options.labels))
                return bad("X,Y,Z (three texts separated by commas)");
        } else if (arg == "--no-labels") {
            if (!flag())
                return false;
            options.showLabels = false;
        } else if (arg == "--read-timeout") {
            if (!takeValue())
                return false;
            if (!parseInts(value, ',', 1, 1, maxReadSeconds, &options.readSeconds))
                return bad("a whole number of seconds from 1 to " + std::to_string(maxReadSeconds)
                           + " (the default is " + std::to_string(defaultReadSeconds) + ")");
        } else if (arg == "--no-compass" || arg == "--no-horizon") {
            if (!flag())
                return false;
            (arg == "--no-compass" ? options.showCompass : options.showHorizon) = false;
        } else if (arg == "--size") {
            int size[2];
            if (!takeValue())
                return false;
            if (!parseInts(value, 'x', 2, 1, maxSize, size))
                return bad("WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(maxSize));
            options.width = size[0];
            options.height = size[1];
        } else if (arg == "--frames") {
            if (!takeValue())
                return false;
            // 0 is refused, so frames is 0 only when the option was not given.
            if (!parseInts(value, ',', 1, 1, maxFrames, &options.frames))
                return bad("a whole number from 1 to " + std::to_string(maxFrames));
        } else if (arg == "--view") {
            if (!takeValue())
                return false;
            const NamedView* view = findNamedView(value);
            if (view == nullptr)
                return bad(viewNames());
            // Replaces all three angles, so the order counts: "--view iso --yaw 30" changes the
            // yaw of that view, while "--yaw 30 --view iso" ends with the view's own yaw.
            options.view = view->angles;
            options.viewGiven = true;
        } else if (arg == "--yaw" || arg == "--pitch" || arg == "--roll") {
            if (!takeValue())
                return false;
            // Refers to the one angle this option sets; the other two keep the values of the view
            // given before, or of the default view.
            float& angle = arg == "--yaw"     ? options.view.yaw
                         : arg == "--pitch" ? options.view.pitch
                                            : options.view.roll;
            if (!parseFloatsIn(value, 1, -maxAngle, maxAngle, &angle))
                return bad("an angle in degrees from " + range(-maxAngle, maxAngle));
            // Set for a single angle too: it tells that a view was asked for, even when the angle
            // equals the default.
            options.viewGiven = true;
        } else if (snapshot && (arg == "--output" || arg == "-o")) {
            if (!takeValue())
                return false;
            if (value.empty())
                return bad("the path of a PNG file");
            options.output = value;
        } else if (snapshot && arg == "--region") {
            if (!takeValue())
                return false;
            // One range serves all four numbers, and its low end of 0 is right for X and Y only;
            // width and height need at least 1.
            if (!parseInts(value, ',', 4, 0, maxSize, options.region)
                || options.region[2] < 1 || options.region[3] < 1)
                return bad("X,Y,WIDTH,HEIGHT in pixels, from the top left of the image");
            options.regionGiven = true;
        } else if (isSceneOption(arg)) {
            std::string expected;
            if (!takeValue())
                return false;
            if (!parseSceneOption(arg, value, options.scene, expected))
                return bad(expected);
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Waits for the end of the walk, because --size may come after --region. In an image 640 wide,
    // a region from x 600 with width 100 would reach 700 and is refused. Each number is at most
    // maxSize, so the sums cannot overflow.
    if (options.regionGiven
        && (options.region[0] + options.region[2] > options.width
            || options.region[1] + options.region[3] > options.height)) {
        std::ostringstream text;
        text << "the region " << options.region[0] << ',' << options.region[1] << ','
             << options.region[2] << ',' << options.region[3] << " does not fit in the image of "
             << options.width << 'x' << options.height;
        error = text.str();
        return false;
    }
    return true;
}

std::string usage(Program program)
{
    const bool snapshot = program == Program::Snapshot;
    std::ostringstream text;
    if (snapshot) {
        text << "Usage: oivnorv-snapshot [OPTION]... [FILE.iv]\n"
                "Renders an Inventor file, or the built-in demo scene, with the compass\n"
                "(lower right) and the artificial horizon (lower left) to a PNG image,\n"
                "headless: no display is needed.\n\n"
                "  -o, --output PATH     the PNG to write (default oivnorv-snapshot.png)\n"
                "      --frames N        render N frames (1 to " << maxFrames << ") and write each, numbered:\n"
                "                        PATH shot.png gives shot-0001.png ... shot-000N.png\n"
                "      --size WxH        image size in pixels, each from 1 to " << maxSize << "\n"
                "                        (default 640x480)\n"
                "      --region X,Y,W,H  write only this part of the image (pixels,\n"
                "                        from its top left)\n";
    } else {
        text << "Usage: oivnorv-viewer [OPTION]... [FILE.iv]\n"
                "Shows an Inventor file, or the built-in demo scene, in an examiner viewer\n"
                "with the compass (lower right) and the artificial horizon (lower left).\n\n"
                "      --size WxH        window size in pixels, each from 1 to " << maxSize << "\n"
                "                        (default 800x600)\n"
                "      --frames N        render N frames (1 to " << maxFrames << "), then exit\n";
    }
    text << "      --view NAME       the camera's view: " << viewNames() << "\n"
            "                        (default iso; a file's own camera is kept unless a\n"
            "                        view or an angle is given)\n"
            "      --yaw DEG, --pitch DEG, --roll DEG\n"
            "                        turn the view: yaw from north (0) towards east (90),\n"
            "                        pitch up, roll to the right, in degrees ("
         << range(-maxAngle, maxAngle) << ")\n"
         << sceneOptionsUsage()
         << "      --glyph NAME      the compass glyph: arrow (default), star or tree\n"
            "      --origin X,Y      where the compass sits, each from " << range(-maxOrigin, maxOrigin) << ";\n"
            "                        -1 to 1 spans the view (Y grows downwards; by default\n"
            "                        the lower right, as near the corner as the compass\n"
            "                        and its labels fit)\n"
            "      --scale S         the compass size, above 0 and up to " << number(maxScale) << " (default 0.1)\n"
            "      --labels X,Y,Z    the texts written at the world axes (default X,Y,Z;\n"
            "                        N,E,D in the z-down world, the demo scene's)\n"
            "      --no-labels       leave the axis labels out\n"
            "      --no-compass      leave the compass out\n"
            "      --no-horizon      leave the horizon out\n"
            "      --read-timeout SECONDS\n"
            "                        how long reading and checking the file may take,\n"
            "                        from 1 to " << maxReadSeconds << " (default " << defaultReadSeconds << ")\n"
            "  -h, --help            show this help and exit\n\n";
    text << viewsUsage();
    if (!snapshot) {
        text << "\nClicks: on an axis of the compass (the arrow's tip, its green or red face;\n"
                "a point of the star; the tree's top, its green or red face) the view turns\n"
                "to look from that axis' side; on the horizon it turns level.\n";
        text << "\nKeys:\n";
        // std::left stays set on the stream, but setw holds for the next output only, so it is
        // repeated for each key to keep the descriptions in one column.
        for (const ViewerKey& key : viewerKeys)
            text << "  " << std::left << std::setw(6) << key.key << key.does << "\n";
        text << "Drag to rotate (the world's up stays up on screen), middle-drag to pan,\n"
                "wheel to zoom.\n";
    }
    return text.str();
}

const char* programName(Program program)
{
    return program == Program::Snapshot ? "oivnorv-snapshot" : "oivnorv-viewer";
}

int readCommandLine(int argc, char** argv, Program program, Options& options)
{
    // The error is looked at before the help flag, so a command line with both --help and a
    // mistake gives the message and 2. The message goes to stderr, while the usage text, being the
    // output asked for, goes to stdout.
    std::string error;
    if (!parseCommandLine(argc, argv, program, options, error)) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", programName(program), error.c_str(),
                     programName(program));
        return 2;
    }
    if (options.help) {
        std::fputs(usage(program).c_str(), stdout);
        return 0;
    }
    return -1;
}
