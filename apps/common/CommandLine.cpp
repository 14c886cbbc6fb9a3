/*
 * Turns the arguments of either program into Options, and writes the help text and the manual page
 * from the same table of options. parseCommandLine looks each argument up with findOption and
 * hands its value to the entry's setter, which stores it or says what it takes instead; that text
 * becomes the error message. usage and manualPage walk the table through optionsOf, so an entry
 * added to makeOptionTable is parsed, shown and documented at once. readCommandLine runs the
 * parse, prints errors, help or version, and tells the caller whether to exit.
 */
#include "CommandLine.h"

#include "ViewerKeys.h"

#include <OivNorvNodes/OivViewerOverlays.h>

#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <vector>

namespace {

// The position of a name is its Glyph value: setGlyph casts the index to a Glyph and glyphName
// casts it back, so the order here must follow the enumeration.
const char* const glyphNames[] = {"arrow", "star", "tree"};

// Limits each side of the image or window, and each of the region's four numbers as well.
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
    // The caller's vector is emptied first, as it may still hold the labels of an earlier option.
    texts.clear();
    std::string::size_type start = 0;
    // One more text than there are separators: "N,,D" gives "N", "" and "D", and an empty text
    // gives a single empty one.
    while (true) {
        const std::string::size_type end = text.find(sep, start);
        texts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        // The count is compared only after the last text, so on false the vector holds whatever
        // was split.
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
        // Needed because strtof reads nothing from an empty text and leaves rest at its end, which
        // would pass below as a 0. It also refuses "1,,2" and a separator at the end.
        if (item.empty())
            return false;
        char* rest = nullptr;
        // strtof sets errno on a number out of range but does not clear it on success.
        errno = 0;
        const float value = std::strtof(item.c_str(), &rest);
        // Three ways to fail: text left over, as in "12px"; a number out of a float's range, told
        // by errno; and "inf" or "nan", which strtof reads without complaint.
        if (*rest != '\0' || errno != 0 || !std::isfinite(value))
            return false;
        values.push_back(value);
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

// Exactly count whole numbers separated by sep, each from low to high. They are read as floats, so
// "1e3" is taken as 1000, while "1.5" fails the comparison with its floor. On false, values may
// already hold the first few numbers.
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
    // Reads into a vector first, so that a wrong count of numbers cannot write past the caller's
    // array.
    std::vector<float> numbers;
    if (!parseFloats(text, ',', numbers) || int(numbers.size()) != count)
        return false;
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
    // A stream rather than std::to_string, which would write 10 as "10.000000".
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string range(float low, float high)
{
    return number(low) + " to " + number(high);
}

// What the layer takes as an axis label.
std::string labelTexts()
{
    // The length comes from the overlay class, so the message follows when its limit changes.
    return "at most " + std::to_string(OivViewerOverlays::maxAxisLabelLength) +
           " characters of Latin, Greek or Cyrillic script, punctuation, currency, arrows or "
           "mathematical signs";
}

std::string viewNames()
{
    // Commas between the names and "or" before the last: three names a, b and c give "a, b or c".
    std::string names;
    for (int i = 0; i < namedViewCount; ++i)
        names += std::string(i == 0 ? "" : i + 1 == namedViewCount ? " or " : ", ") + namedViews[i].name;
    return names;
}

// Takes the value of an option; false with what the option takes instead.
using SetOption = bool (*)(const std::string& value, Options& options, std::string& expected);

bool setPalette(const std::string& value, Options& options, std::string& expected)
{
    // The setters share one contract: true when the value was stored, false with expected
    // completing the sentence "option ... takes ...". expected is read only after false, so some
    // setters fill it in beforehand.
    if (value != "default" && value != "color-blind-safe") {
        expected = "default or color-blind-safe";
        return false;
    }
    options.colorBlindSafe = value == "color-blind-safe";
    return true;
}

bool setGlyph(const std::string& value, Options& options, std::string& expected)
{
    // The bound is the number of entries in glyphNames, and the message below repeats their names;
    // a new glyph has to be added in all three places.
    for (int g = 0; g < 3; ++g) {
        if (value == glyphNames[g]) {
            options.glyph = Glyph(g);
            return true;
        }
    }
    expected = "arrow, star or tree";
    return false;
}

bool setOrigin(const std::string& value, Options& options, std::string& expected)
{
    // Parsed into a local pair, so the origin changes only when both numbers are good.
    float xy[2];
    if (!parseFloatsIn(value, 2, -maxOrigin, maxOrigin, xy)) {
        expected = "X,Y (two numbers, each from " + range(-maxOrigin, maxOrigin) + ")";
        return false;
    }
    options.origin.setValue(xy[0], xy[1]);
    // Marks the origin as given, which its value alone could not show if it equalled the default.
    options.originGiven = true;
    return true;
}

bool setScale(const std::string& value, Options& options, std::string& expected)
{
    // The range test lets 0 through, as its lower bound is inclusive; the second condition refuses
    // it.
    if (!parseFloatsIn(value, 1, 0.0f, maxScale, &options.scale) || options.scale <= 0.0f) {
        expected = "a number above 0 and up to " + number(maxScale) + " (the default is 0.1)";
        return false;
    }
    options.scaleGiven = true;
    return true;
}

bool setLabels(const std::string& value, Options& options, std::string& expected)
{
    // Set in two stages: a wrong number of texts gets the short message, a label the overlays do
    // not take gets the longer one that names their limits.
    expected = "X,Y,Z (three texts separated by commas)";
    if (!splitTexts(value, ',', 3, options.labels))
        return false;
    expected = "X,Y,Z (three texts separated by commas), each " + labelTexts();
    for (const std::string& label : options.labels) {
        if (!OivViewerOverlays::isAxisLabelTaken(label.c_str()))
            return false;
    }
    return true;
}

bool setReadTimeout(const std::string& value, Options& options, std::string& expected)
{
    expected = "a whole number of seconds from 1 to " + std::to_string(maxReadSeconds)
             + " (the default is " + std::to_string(defaultReadSeconds) + ")";
    // With a count of 1 the separator serves only to refuse lists: "5,6" splits into two numbers
    // and fails.
    return parseInts(value, ',', 1, 1, maxReadSeconds, &options.readSeconds);
}

bool setSize(const std::string& value, Options& options, std::string& expected)
{
    int size[2];
    // The separator is a small x: "640x480" splits into 640 and 480.
    if (!parseInts(value, 'x', 2, 1, maxSize, size)) {
        expected = "WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(maxSize);
        return false;
    }
    options.width = size[0];
    options.height = size[1];
    return true;
}

bool setFrames(const std::string& value, Options& options, std::string& expected)
{
    expected = "a whole number from 1 to " + std::to_string(maxFrames);
    return parseInts(value, ',', 1, 1, maxFrames, &options.frames);
}

bool setView(const std::string& value, Options& options, std::string& expected)
{
    const NamedView* view = findNamedView(value);
    if (view == nullptr) {
        expected = viewNames();
        return false;
    }
    // Replaces all the angles at once, so the order of options counts: an angle given after --view
    // changes that view, one given before it is overwritten.
    options.view = view->angles;
    options.viewGiven = true;
    return true;
}

// Shared by yaw, pitch and roll. angle refers to the field inside options.view, so the other two
// keep what the default or an earlier --view gave them.
bool setAngle(float& angle, const std::string& value, Options& options, std::string& expected)
{
    expected = "an angle in degrees from " + range(-maxAngle, maxAngle);
    options.viewGiven = true;
    return parseFloatsIn(value, 1, -maxAngle, maxAngle, &angle);
}

bool setYaw(const std::string& value, Options& options, std::string& expected)
{
    return setAngle(options.view.yaw, value, options, expected);
}

bool setPitch(const std::string& value, Options& options, std::string& expected)
{
    return setAngle(options.view.pitch, value, options, expected);
}

bool setRoll(const std::string& value, Options& options, std::string& expected)
{
    return setAngle(options.view.roll, value, options, expected);
}

bool setUp(const std::string& value, Options& options, std::string& expected)
{
    // The option's name goes along because parseSceneOption handles several options and tells them
    // apart by it.
    return parseSceneOption("--up", value, options.scene, expected);
}

bool setBackground(const std::string& value, Options& options, std::string& expected)
{
    return parseSceneOption("--background", value, options.scene, expected);
}

bool setOutput(const std::string& value, Options& options, std::string& expected)
{
    expected = "the path of a PNG file";
    options.output = value;
    // Only an empty path is refused here; whether it can be written shows when the image is saved.
    return !value.empty();
}

bool setRegion(const std::string& value, Options& options, std::string& expected)
{
    expected = "X,Y,WIDTH,HEIGHT in pixels, from the top left of the image";
    options.regionGiven = true;
    // All four numbers may be 0 as far as parseInts goes, which suits X and Y; width and height
    // need at least 1. Whether the region fits in the image is left to parseCommandLine, since
    // --size may still follow.
    return parseInts(value, ',', 4, 0, maxSize, options.region) && options.region[2] >= 1
        && options.region[3] >= 1;
}

// Flags: what each sets.
bool setHelp(const std::string&, Options& options, std::string&) { return options.help = true; }
// A flag's setter has to return true, as false would be reported as a bad value. Here the
// assignment's own value serves.
bool setVersion(const std::string&, Options& options, std::string&) { return options.version = true; }
// The assignment yields false, so it is negated to report success.
bool setNoLabels(const std::string&, Options& options, std::string&) { return !(options.showLabels = false); }
bool setNoCompass(const std::string&, Options& options, std::string&) { return !(options.showCompass = false); }
bool setNoHorizon(const std::string&, Options& options, std::string&) { return !(options.showHorizon = false); }
bool setCube(const std::string&, Options& options, std::string&) { return options.showCube = true; }
bool setKeys(const std::string&, Options& options, std::string&) { return options.keys = true; }
bool setReducedMotion(const std::string&, Options& options, std::string&) { return options.reducedMotion = true; }

// Bits of ProgramMask, which takes() tests against the program that is running.
constexpr int bothPrograms = int(ProgramMask::Viewer) | int(ProgramMask::Snapshot);
constexpr int viewerOnly = int(ProgramMask::Viewer);
constexpr int snapshotOnly = int(ProgramMask::Snapshot);

// Builds the option table, whose order is the order in the help and the manual page. --size and
// --frames stand in it twice, once for each program, because their help or default differs;
// lookups therefore have to filter by program. The limits in the help texts are put in from the
// constants the setters check against, so the two agree.
std::vector<CommandLineOption> makeOptionTable()
{
    const std::string size = std::to_string(maxSize);
    const std::string frames = std::to_string(maxFrames);
    // An entry with an empty help must stand right before the one whose help it shares, as usage
    // gathers names until it meets a help text.
    return {
        // name  alias  argument  programs  help (lines)  what it sets
        {"--output", "-o", "PATH", snapshotOnly,
         "the PNG to write (default oivnorv-snapshot.png)", setOutput},
        {"--frames", "", "N", snapshotOnly,
         "render N frames (1 to " + frames + ") and write each, numbered:\n"
         "PATH shot.png gives shot-0001.png ... shot-000N.png", setFrames},
        {"--size", "", "WxH", snapshotOnly,
         "image size in pixels, each from 1 to " + size + "\n(default 640x480)", setSize},
        {"--region", "", "X,Y,W,H", snapshotOnly,
         "write only this part of the image (pixels,\nfrom its top left)", setRegion},
        {"--size", "", "WxH", viewerOnly,
         "window size in pixels, each from 1 to " + size + "\n(default 800x600)", setSize},
        {"--frames", "", "N", viewerOnly, "render N frames (1 to " + frames + "), then exit", setFrames},
        {"--view", "", "NAME", bothPrograms,
         "the camera's view: " + viewNames() + "\n"
         "(default iso; a file's own camera is kept unless a\n"
         "view or an angle is given)", setView},
        // An empty help: the option shares the next one's line and help.
        {"--yaw", "", "DEG", bothPrograms, "", setYaw},
        {"--pitch", "", "DEG", bothPrograms, "", setPitch},
        {"--roll", "", "DEG", bothPrograms,
         "turn the view: yaw from north (0) towards east (90),\n"
         "pitch up, roll to the right, in degrees (" + range(-maxAngle, maxAngle) + ")", setRoll},
        {"--up", "", "AXIS", bothPrograms,
         "the world's up: x, y, z, -x, -y or -z (default y for a\n"
         "file, the Inventor convention; -z for the demo scene,\n"
         "whose world is z-down: x north, y east)", setUp},
        {"--background", "", "COLOR", bothPrograms,
         "#rrggbb or " + colorNames() + "\n(default dark)", setBackground},
        {"--glyph", "", "NAME", bothPrograms, "the compass glyph: arrow (default), star or tree", setGlyph},
        {"--origin", "", "X,Y", bothPrograms,
         "where the compass sits, each from " + range(-maxOrigin, maxOrigin) + ";\n"
         "-1 to 1 spans the view (Y grows downwards; by default\n"
         "the lower right, as near the corner as the compass\n"
         "and its labels fit)", setOrigin},
        {"--scale", "", "S", bothPrograms,
         "the compass size, above 0 and up to " + number(maxScale) + " (default 0.1)", setScale},
        {"--labels", "", "X,Y,Z", bothPrograms,
         "the texts written at the world axes, each of\n"
         "at most " + std::to_string(OivViewerOverlays::maxAxisLabelLength) + " characters "
         "(default X,Y,Z; N,E,D in the\nz-down world, the demo scene's)", setLabels},
        {"--no-labels", "", "", bothPrograms, "leave the axis labels out", setNoLabels},
        {"--no-compass", "", "", bothPrograms, "leave the compass out", setNoCompass},
        {"--no-horizon", "", "", bothPrograms, "leave the horizon out", setNoHorizon},
        {"--cube", "", "", bothPrograms,
         "show the navigation cube (upper right): click a face,\n"
         "edge or corner to view from there, drag it to orbit", setCube},
        {"--keys", "", "", bothPrograms,
         "steer the view from the keyboard: the arrows orbit,\n"
         "Page Up and Down roll, Home, 1, 3 and 7 (with Ctrl the\n"
         "other side) view from a side (the viewer's keys; the\n"
         "snapshot takes it and draws the view it is given)", setKeys},
        {"--reduced-motion", "", "", bothPrograms,
         "less motion: the tree's lights shine steady and turns\n"
         "jump to their view", setReducedMotion},
        {"--palette", "", "NAME", bothPrograms,
         "the overlays' colours: default, or color-blind-safe\n"
         "(colours that stay apart for every colour deficiency)", setPalette},
        {"--read-timeout", "", "SECONDS", bothPrograms,
         "how long reading and checking the file may take in all,\n"
         "from 1 to " + std::to_string(maxReadSeconds) + " (default "
         + std::to_string(defaultReadSeconds) + "); a reading that\n"
         "consumes nothing for " + std::to_string(stallReadSeconds) + " s is refused sooner", setReadTimeout},
        {"--help", "-h", "", bothPrograms, "show this help and exit", setHelp},
        {"--version", "", "", bothPrograms, "show the program's version and exit", setVersion},
    };
}

// Turns the program into its bit of the mask and tests whether the option has it.
bool takes(const CommandLineOption& option, Program program)
{
    return (option.programs & int(program == Program::Snapshot ? ProgramMask::Snapshot
                                                                : ProgramMask::Viewer)) != 0;
}

const CommandLineOption* findOption(const std::string& arg, Program program)
{
    for (const CommandLineOption& option : commandLineOptions()) {
        // The program is tested along with the name, so that of the two --size entries the running
        // program's own is found. The alias is compared only when there is one.
        if (takes(option, program) && (arg == option.name || (!option.alias.empty() && arg == option.alias)))
            return &option;
    }
    return nullptr;
}

// "-o, --output PATH", as the help and the manual page name an option.
std::string synopsis(const CommandLineOption& option)
{
    std::string text = option.alias.empty() ? option.name : option.alias + ", " + option.name;
    return option.argument.empty() ? text : text + " " + option.argument;
}

}  // namespace

const char* glyphName(Glyph glyph)
{
    return glyphNames[int(glyph)];
}

const std::vector<CommandLineOption>& commandLineOptions()
{
    // Built on the first call and kept until the program ends, so the pointers that findOption and
    // optionsOf hand out stay valid.
    static const std::vector<CommandLineOption> table = makeOptionTable();
    return table;
}

std::vector<const CommandLineOption*> optionsOf(Program program)
{
    // Pointers into the shared table, in its order, not copies.
    std::vector<const CommandLineOption*> list;
    for (const CommandLineOption& option : commandLineOptions()) {
        if (takes(option, program))
            list.push_back(&option);
    }
    return list;
}

// Takes the arguments from left to right into options, a later one overriding an earlier one. It
// stops at the first mistake with error set, and options may then be partly filled. --help and
// --version do not end the parse, so a mistake after them is still reported.
bool parseCommandLine(int argc, char** argv, Program program, Options& options,
                      std::string& error)
{
    const bool snapshot = program == Program::Snapshot;
    // The defaults that depend on the program are set before the loop, so that arguments can
    // replace them. The help texts in makeOptionTable state the same numbers and must be changed
    // with them.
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
        // The first equals sign splits, so the value may contain more of them: "--output=a=b.png"
        // gives the path "a=b.png".
        const std::string::size_type equals = arg.find('=');
        // Only long options are split; "-o=x.png" is looked up whole and refused as unknown.
        if (arg.compare(0, 2, "--") == 0 && equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
            inlineValue = true;
        }
        const CommandLineOption* option = findOption(arg, program);
        if (option == nullptr) {
            error = "unknown option '" + arg + "'";
            return false;
        }
        // inlineValue is tested rather than the value, so that "--help=" is refused as well.
        if (option->argument.empty() && inlineValue) {
            error = "option " + arg + " takes no value";
            return false;
        }
        if (!option->argument.empty() && !inlineValue) {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            // The next argument is the value whatever it looks like, which lets "--origin
            // -0.5,0.5" start with a minus. Advancing i keeps the loop from reading it again as an
            // option.
            value = argv[++i];
        }
        std::string expected;
        if (!option->set(value, options, expected)) {
            error = "option " + arg + " takes " + expected + ", not '" + value + "'";
            return false;
        }
    }
    // Checked after the loop, because --size may come after --region. In a 640x480 image the
    // region 600,400,100,50 ends at 600 + 100 = 700 and is refused. The setters keep each number
    // at or below maxSize, so the sums cannot overflow.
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

const char* programSummary(Program program)
{
    // The line breaks are laid out for the terminal: usage prints them as they are, and manualPage
    // joins the lines into a paragraph.
    return program == Program::Snapshot
        ? "Renders an Inventor file, or the built-in demo scene, with the compass\n"
          "(lower right) and the artificial horizon (lower left) to a PNG image,\n"
          "headless: no display is needed.\n"
        : "Shows an Inventor file, or the built-in demo scene, in an examiner viewer\n"
          "with the compass (lower right) and the artificial horizon (lower left).\n";
}

const char* viewerClicks()
{
    return "Clicks: on an axis of the compass (the arrow's tip, its green or red face;\n"
           "a point of the star; the tree's top, its green or red face) the view turns\n"
           "to look from that axis' side; on the horizon it turns level.\n";
}

const char* viewerDrags()
{
    return "Drag to rotate (the world's up stays up on screen), middle-drag to pan,\n"
           "wheel to zoom.\n";
}

// Writes the help in two columns: names in the first 24 characters, help text after them. The
// lists of keys, clicks and drags are added for the viewer only.
std::string usage(Program program)
{
    std::ostringstream text;
    text << "Usage: " << programName(program) << " [OPTION]... [FILE.iv]\n"
         << programSummary(program) << "\n";
    std::string names;
    for (const CommandLineOption* option : optionsOf(program)) {
        // Names pile up over entries without a help of their own, so --yaw, --pitch and --roll
        // share one line. An option without an alias is indented by 6, which puts its name under
        // those that follow "-o, ".
        names += (names.empty() ? "" : ", ") + synopsis(*option);
        if (option->help.empty())
            continue;
        // The name column is 22 wide; a longer name takes a line of its own.
        const std::string lead = std::string(option->alias.empty() ? "      " : "  ") + names;
        std::istringstream lines(option->help);
        std::string line;
        bool first = true;
        // Two spaces must remain between name and help. "--reduced-motion" with its indent is 22
        // long and just fits; "--background COLOR" is 24 and does not.
        if (lead.size() + 2 > 24) {
            // The help's first line follows on the name's line when the
            // name leaves it room, as "--background COLOR  #rrggbb ...".
            text << lead;
            // The name may overrun the column by a few characters if it stands alone:
            // "--background COLOR" at 24 is below 28 and keeps its first help line beside it,
            // while "--read-timeout SECONDS" at 28 does not. Gathered names contain ", " and get a
            // line to themselves.
            if (lead.size() < 22 + 6 && names.find(", ") == std::string::npos) {
                std::getline(lines, line);
                text << "  " << line;
            }
            text << "\n";
            // The name is out already, so the loop below must only indent what is left of the
            // help.
            first = false;
        }
        // Goes on with the line after the one taken above, if one was.
        while (std::getline(lines, line)) {
            if (first)
                text << std::left << std::setw(24) << lead << line << "\n";
            else
                text << std::string(24, ' ') << line << "\n";
            first = false;
        }
        // Starts a new group of names; without it the next option would repeat these.
        names.clear();
    }
    text << "\n" << viewsUsage();
    if (program == Program::Viewer) {
        text << "\n" << viewerClicks();
        text << "\nKeys:\n";
        // setw holds for the next item only, so it is set again for each key.
        for (const ViewerKey& key : viewerKeys)
            text << "  " << std::left << std::setw(6) << key.key << key.does << "\n";
        text << "\nWith --keys, ahead of the examiner:\n";
        for (const ViewerKey& key : steeringKeys)
            text << "  " << std::left << std::setw(14) << key.key << key.does << "\n";
        text << "\n" << viewerDrags();
    }
    return text.str();
}

namespace {

// Text with roff's special characters made plain: a backslash, a minus
// (which roff would print as a hyphen), a full stop or quote starting a line.
std::string roff(const std::string& text)
{
    std::string out;
    // The beginning of the text counts as a line start too, since callers often put it right after
    // a line break.
    bool lineStart = true;
    for (char c : text) {
        // A backslash begins an escape in roff, so it is written as \e, which prints one.
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else if (lineStart && (c == '.' || c == '\''))
            out += std::string("\\&") + c;
        else
            out += c;
        // roff takes a line starting with a full stop or a quote for a request and would not print
        // it; inside a line both are plain text.
        lineStart = c == '\n';
    }
    return out;
}

// Lines joined into one paragraph.
std::string joined(const std::string& text)
{
    std::string out = text;
    // Line breaks at the end go first, or they would become trailing spaces: "a\nb\n" gives "a b".
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    for (char& c : out) {
        if (c == '\n')
            c = ' ';
    }
    return out;
}

}  // namespace

// Writes the manual page in roff's man macros from the same texts as usage. Texts of several lines
// go through joined and then roff, so that only the start of the paragraph is left as a line start
// to protect.
std::string manualPage(Program program)
{
    const bool viewer = program == Program::Viewer;
    std::ostringstream page;
    page << ".TH " << roff(programName(program)) << " 1 \"\" \"" << OIVNORV_VERSION
         << "\" \"OivNorvNodes\"\n"
         << ".SH NAME\n"
         << roff(programName(program)) << " \\- "
         << (viewer ? "show an Inventor scene in an examiner viewer with a compass and a horizon"
                    : "render an Inventor scene with a compass and a horizon to PNG files")
         << "\n.SH SYNOPSIS\n.B " << roff(programName(program))
         << "\n[\\fIOPTION\\fR]... [\\fIFILE.iv\\fR]\n"
         << ".SH DESCRIPTION\n" << roff(joined(programSummary(program))) << "\n"
         << ".PP\n" << roff(joined(viewsUsage())) << "\n";
    if (viewer)
        page << ".PP\n" << roff(joined(viewerClicks())) << "\n";
    page << ".SH OPTIONS\n";
    for (const CommandLineOption* option : optionsOf(program)) {
        page << (option->help.empty() ? ".TQ\n" : ".TP\n");
        // The font marks are written outside the calls of roff, which would turn their backslashes
        // into printed ones.
        if (!option->alias.empty())
            page << "\\fB" << roff(option->alias) << "\\fR, ";
        page << "\\fB" << roff(option->name) << "\\fR";
        if (!option->argument.empty())
            page << " \\fI" << roff(option->argument) << "\\fR";
        page << "\n";
        if (!option->help.empty())
            page << roff(joined(option->help)) << "\n";
    }
    if (viewer) {
        page << ".SH KEYS\n";
        for (const ViewerKey& key : viewerKeys)
            page << ".TP\n.B " << roff(key.key) << "\n" << roff(key.does) << "\n";
        // Written straight to the page, so its minus signs are escaped by hand.
        page << ".PP\nWith \\fB\\-\\-keys\\fR, ahead of the examiner:\n";
        for (const ViewerKey& key : steeringKeys)
            page << ".TP\n.B " << roff(key.key) << "\n" << roff(key.does) << "\n";
        page << ".PP\n" << roff(joined(viewerDrags())) << "\n";
    }
    // Statuses 0 for help and version and 2 for a wrong command line are those readCommandLine
    // returns; they have to change together.
    page << ".SH EXIT STATUS\n"
         << ".TP\n.B 0\n"
         << (viewer ? "The viewer was closed or drew its frames"
                    : "The image or images were written")
         << ", or \\fB\\-\\-help\\fR or \\fB\\-\\-version\\fR printed.\n"
         << ".TP\n.B 1\nThe scene file cannot be read, checked or shown"
         << (viewer ? ", or there is no display." : ", or an image cannot be written.") << "\n"
         << ".TP\n.B 2\nThe command line is wrong: an unknown option or a value out of its range.\n";
    return page.str();
}

const char* programName(Program program)
{
    // Also used in the usage line, the error messages and the manual page's title.
    return program == Program::Snapshot ? "oivnorv-snapshot" : "oivnorv-viewer";
}

// Returns the status to exit with, or -1 when the program should go on with the options read.
// Errors go to stderr with status 2; help and version go to stdout with 0.
int readCommandLine(int argc, char** argv, Program program, Options& options)
{
    std::string error;
    if (!parseCommandLine(argc, argv, program, options, error)) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", programName(program), error.c_str(),
                     programName(program));
        return 2;
    }
    // Looked at before the version, so with both flags given only the help is printed.
    if (options.help) {
        std::fputs(usage(program).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", programName(program), OIVNORV_VERSION);
        return 0;
    }
    return -1;
}
