#ifndef OIVNORV_APPS_COMMANDLINE_H
#define OIVNORV_APPS_COMMANDLINE_H

#include "SceneCheck.h"
#include "SceneOptions.h"
#include "ViewAngles.h"

#include <Inventor/SbVec2f.h>

#include <string>
#include <vector>

// The compass glyphs, in the order the viewer's key cycles through them.
enum class Glyph { Arrow, Star, Tree };

// The glyph's name on the command line ("arrow", "star", "tree").
const char* glyphName(Glyph glyph);

enum class Program { Viewer, Snapshot };

// What the command line of either program asks for. The defaults are those
// of a command line without options.
struct Options {
    std::string file;  // empty: the built-in demo scene
    Glyph glyph = Glyph::Arrow;
    // Without --origin or --scale the layer places and sizes the compass.
    bool originGiven = false;
    SbVec2f origin = SbVec2f(0.9f, 0.9f);
    bool scaleGiven = false;
    float scale = 0.1f;
    bool showCompass = true;
    // --labels: the axis labels' texts, x, y, z; empty: the layer's own.
    std::vector<std::string> labels;
    bool showLabels = true;
    bool showHorizon = true;
    bool showCube = false;
    bool keys = false;           // --keys: the layer's steering keys
    bool reducedMotion = false;  // --reduced-motion
    bool colorBlindSafe = false;  // --palette color-blind-safe
    int width = 0;
    int height = 0;
    int frames = 0;  // 0: the viewer runs until closed, the snapshot writes one image
    bool viewGiven = false;  // --view, --yaw, --pitch or --roll was given
    ViewAngles view = namedViews[0].angles;
    std::string output;       // snapshot: the PNG to write
    bool regionGiven = false;  // snapshot: write only a part of the image
    int region[4] = {0, 0, 0, 0};  // x, y from the top left, width, height
    int readSeconds = defaultReadSeconds;  // --read-timeout
    bool help = false;
    bool version = false;
    SceneOptions scene;  // --up, --background
};

// Which programs take an option.
enum class ProgramMask : int { Viewer = 1, Snapshot = 2 };

// One option of the command line, as the parser, --help, the manual pages
// and the README's list know it.
struct CommandLineOption {
    std::string name;      // "--output"
    std::string alias;     // "-o", or empty
    std::string argument;  // "PATH"; empty for a flag
    int programs;          // ProgramMask values
    // Its lines in --help, ranges included; empty when it shares the next
    // option's line and help (--yaw, --pitch with --roll).
    std::string help;
    // Takes the value (empty for a flag) into options; false with what the
    // option takes instead, for the message.
    bool (*set)(const std::string& value, Options& options, std::string& expected);
};

// Every option, in the order --help lists them; an option whose text differs
// between the programs has a row for each.
const std::vector<CommandLineOption>& commandLineOptions();
// The rows of the program's options.
std::vector<const CommandLineOption*> optionsOf(Program program);

// Fills options from the arguments; false with a message for the first
// argument that is wrong or unknown to the program.
bool parseCommandLine(int argc, char** argv, Program program, Options& options,
                      std::string& error);

// The usage text of the program.
std::string usage(Program program);

// The program's manual page, in roff (man(7)): NAME, SYNOPSIS, DESCRIPTION,
// OPTIONS, the viewer's KEYS, EXIT STATUS.
std::string manualPage(Program program);

// The program's name, as its messages start.
const char* programName(Program program);

// Parses the command line of the program. For --help it prints the usage,
// for --version the program's name and version, for a wrong argument the
// message; the result is then the exit status to
// end with (0 or 2), otherwise -1: go on.
int readCommandLine(int argc, char** argv, Program program, Options& options);

#endif
