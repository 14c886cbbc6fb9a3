// The programs' command line against what --help, the manual pages and the
// README say of it: the options and the viewer's keys each from one table,
// and one range per option.

#include "CommandLine.h"
#include "RunProgram.h"
#include "OverlayOptions.h"
#include "ViewerKeys.h"

#include <OivNorvNodes/OivViewerOverlays.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The README with its lines joined and its minus signs as the programs
// write them.
std::string readme()
{
    std::ifstream file(OIVNORV_README);
    std::ostringstream text;
    text << file.rdbuf();
    std::string joined = text.str();
    for (std::string::size_type at; (at = joined.find("\u2212")) != std::string::npos;)
        joined.replace(at, std::string("\u2212").size(), "-");
    for (char& c : joined) {
        if (c == '\n')
            c = ' ';
    }
    return joined;
}

// The part of text from the first start to the next end after it.
std::string entry(const std::string& text, const std::string& start, const std::string& end)
{
    const std::string::size_type from = text.find(start);
    if (from == std::string::npos)
        return std::string();
    return text.substr(from, text.find(end, from + start.size()) - from);
}

// Every key of a table in the viewer's --help (the key padded to a column
// of width) and in the README's table under header, which has no other row.
template <std::size_t count>
void expectKeysListed(const ViewerKey (&keys)[count], const char* header, std::size_t width)
{
    const std::string help = usage(Program::Viewer);
    const std::string table = entry(readme(), header, "  ");
    int rows = 0;
    for (const ViewerKey& key : keys) {
        SCOPED_TRACE(key.key);
        std::string padded = std::string("  ") + key.key;
        padded.resize(width, ' ');
        EXPECT_NE(help.find(padded + key.does + "\n"), std::string::npos) << help;
        EXPECT_NE(table.find(std::string("| `") + key.key + "` | " + key.does + " |"),
                  std::string::npos) << table;
        ++rows;
    }
    // A header, its rule and the keys.
    int bars = 0;
    for (char c : table)
        bars += c == '|' ? 1 : 0;
    EXPECT_EQ(bars, 3 * (rows + 2)) << table;
}

TEST(ViewerKeysTest, TheReadmeAndHelpListTheKeysOfTheTable)
{
    expectKeysListed(viewerKeys, "| Key | What it does |", 8);
}

TEST(ViewerKeysTest, TheReadmeAndHelpListTheSteeringKeys)
{
    expectKeysListed(steeringKeys, "| Key (with --keys) | What it does |", 16);
    // The snapshot has no keys to list, but takes --keys alike.
    EXPECT_EQ(usage(Program::Snapshot).find("Page Down"), std::string::npos);
}

// The program's parser over the arguments (the program's name put first):
// whether it took them, into options, or refused them with error.
bool parse(Program program, std::vector<std::string> args, Options& options, std::string& error)
{
    args.insert(args.begin(), "program");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return parseCommandLine(int(argv.size()), argv.data(), program, options, error);
}

// The message of the program's parser for the arguments, which it must
// refuse; empty when it takes them.
std::string refusal(Program program, std::vector<std::string> args)
{
    Options options;
    std::string error;
    return parse(program, std::move(args), options, error) ? std::string() : error;
}

// --keys and --reduced-motion in either program reach the layer; without
// them it keeps its defaults.
TEST(CommandLineOptionsTest, KeysAndReducedMotionReachTheLayer)
{
    for (const Program program : {Program::Viewer, Program::Snapshot}) {
        for (const bool given : {false, true}) {
            SCOPED_TRACE(given);
            std::vector<std::string> args;
            if (given)
                args = {"--keys", "--reduced-motion"};
            Options options;
            std::string error;
            ASSERT_TRUE(parse(program, args, options, error)) << error;
            OivViewerOverlays overlays;
            applyOverlayOptions(overlays, options);
            EXPECT_EQ(overlays.isKeyActions(), given);
            EXPECT_EQ(overlays.isReducedMotion(), given);
            EXPECT_EQ(overlays.getTurnDuration() == 0.0f, given);
        }
    }
}

// --palette in either program reaches the layer; a name it does not know
// is refused with the names it takes.
TEST(CommandLineOptionsTest, ThePaletteReachesTheLayer)
{
    const struct {
        std::vector<std::string> args;
        OivViewerOverlays::Palette palette;
    } cases[] = {
        {{}, OivViewerOverlays::DEFAULT},
        {{"--palette", "default"}, OivViewerOverlays::DEFAULT},
        {{"--palette", "color-blind-safe"}, OivViewerOverlays::COLOR_BLIND_SAFE},
    };
    for (const Program program : {Program::Viewer, Program::Snapshot}) {
        for (const auto& c : cases) {
            Options options;
            std::string error;
            ASSERT_TRUE(parse(program, c.args, options, error)) << error;
            OivViewerOverlays overlays;
            applyOverlayOptions(overlays, options);
            EXPECT_EQ(overlays.getPalette(), c.palette);
        }
        const std::string error = refusal(program, {"--palette", "safe"});
        EXPECT_NE(error.find("default or color-blind-safe"), std::string::npos) << error;
    }
}

std::string fileText(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every option of the table is named in --help of the programs that take
// it, in their manual pages (made by the build), and in the README's list of
// options; a program refuses the options of the other.
TEST(CommandLineOptionsTest, HelpManualPagesAndReadmeNameEveryOptionOfTheTable)
{
    const std::string text = readme();
    const std::string list = entry(text, "Options both programs take:", "A number out of its range");
    ASSERT_FALSE(list.empty());
    for (Program program : {Program::Viewer, Program::Snapshot}) {
        const std::string help = usage(program);
        const std::string page = manualPage(program);
        EXPECT_EQ(fileText(std::string(OIVNORV_MANUAL_PAGES) + "/" + programName(program) + ".1"), page)
            << "the installed page is the table's";
        for (const char* section : {".SH NAME\n", ".SH SYNOPSIS\n", ".SH DESCRIPTION\n", ".SH OPTIONS\n",
                                    ".SH EXIT STATUS\n"})
            EXPECT_NE(page.find(section), std::string::npos) << section;
        EXPECT_EQ(page.find(".SH KEYS\n") != std::string::npos, program == Program::Viewer);
        for (const CommandLineOption* option : optionsOf(program)) {
            SCOPED_TRACE(std::string(programName(program)) + " " + option->name);
            const std::string named = option->argument.empty() ? option->name + " " : option->name + " " + option->argument;
            EXPECT_NE(help.find(named), std::string::npos) << help;
            std::string roffName;
            for (char c : option->name)
                roffName += c == '-' ? std::string("\\-") : std::string(1, c);
            EXPECT_NE(page.find("\\fB" + roffName + "\\fR"), std::string::npos) << page;
            EXPECT_TRUE(list.find("`" + option->name) != std::string::npos
                        || (!option->alias.empty() && list.find("`" + option->alias + " ") != std::string::npos))
                << list;
        }
    }
    const Program programs[] = {Program::Viewer, Program::Snapshot};
    for (const CommandLineOption& option : commandLineOptions()) {
        for (Program program : programs) {
            const bool takes = (option.programs & int(program == Program::Viewer ? ProgramMask::Viewer
                                                                                 : ProgramMask::Snapshot)) != 0;
            if (takes)
                continue;
            bool elsewhere = false;  // a row of its own for this program
            for (const CommandLineOption* other : optionsOf(program))
                elsewhere = elsewhere || other->name == option.name;
            if (elsewhere)
                continue;
            SCOPED_TRACE(std::string(programName(program)) + " " + option.name);
            EXPECT_EQ(refusal(program, {option.name, "1"}), "unknown option '" + option.name + "'");
        }
    }
}

// --version prints the program's name and the project's version, and ends it
// with 0 before anything is read or drawn.
TEST(CommandLineOptionsTest, VersionNamesTheProgramAndTheProjectVersion)
{
    const ProgramRun run = runProgram(OIVNORV_SNAPSHOT_PROGRAM, {"--version", "no-such-file.iv"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, std::string("oivnorv-snapshot ") + OIVNORV_VERSION + "\n");
    EXPECT_EQ(run.err, "");
    const ProgramRun wrong = runProgram(OIVNORV_SNAPSHOT_PROGRAM, {"--version=1"});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_NE(wrong.err.find("option --version takes no value"), std::string::npos) << wrong.err;
}

// An option with a range: the values just outside it, and the range as
// --help, the README and the parser's message each give it.
struct RangeCase {
    const char* option;
    const char* readmeName;  // where the README names it
    std::vector<const char*> outside;
    const char* range;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.option; }

class OptionRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(OptionRangeTest, HelpReadmeAndParserGiveOneRange)
{
    const RangeCase& c = GetParam();
    for (Program program : {Program::Viewer, Program::Snapshot}) {
        const std::string help = usage(program);
        EXPECT_NE(entry(help, std::string(c.option) + " ", "\n  -").find(c.range), std::string::npos)
            << help;
        for (const char* value : c.outside) {
            SCOPED_TRACE(value);
            const std::string error = refusal(program, {c.option, value});
            EXPECT_NE(error.find(c.range), std::string::npos) << error;
        }
    }
    // In the README's list of the options, not a mention elsewhere.
    const std::string options = entry(readme(), "Options both programs take:", "A number out of its range");
    ASSERT_FALSE(options.empty());
    EXPECT_NE(entry(options, std::string("`") + c.readmeName, "`--").find(c.range),
              std::string::npos) << options;
}

INSTANTIATE_TEST_SUITE_P(
    Options, OptionRangeTest,
    testing::Values(
        // option          README's name     just outside             range
        RangeCase{"--size",         "--size",         {"0x10", "10x8193"},  "from 1 to 8192"},
        RangeCase{"--frames",       "--frames",       {"0", "100001"},      "1 to 100000"},
        RangeCase{"--yaw",          "--roll",         {"-361", "360.5"},    "-360 to 360"},
        RangeCase{"--pitch",        "--roll",         {"-361", "361"},      "-360 to 360"},
        RangeCase{"--roll",         "--roll",         {"-360.5", "361"},    "-360 to 360"},
        RangeCase{"--origin",       "--origin",       {"0,-10.5", "11,0"},  "from -10 to 10"},
        RangeCase{"--scale",        "--scale",        {"0", "-1", "10.5"},  "above 0 and up to 10"},
        RangeCase{"--read-timeout", "--read-timeout", {"0", "3601"},        "1 to 3600"},
        RangeCase{"--labels",       "--labels",
                  {"X,Y,aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                   "X,\u5317,Z"},
                  "at most 64 characters"}),
    [](const testing::TestParamInfo<RangeCase>& info) {
        std::string name;
        for (const char* c = info.param.option + 2; *c != '\0'; ++c)
            name += *c == '-' ? '_' : *c;
        return name;
    });

}  // namespace
