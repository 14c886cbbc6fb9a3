// Every setter of the library refuses a value it cannot take in one way: one
// warning of one form, naming the class and the setting, the value given,
// what the setting takes and the value kept; and the setting keeps it.

#include "support/CaughtWarnings.h"
#include "support/CoinRef.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivCompassXmas.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivSpan3.h>
#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/nodes/SoVertexProperty.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>

namespace {

// Comparisons with a NaN are false, so a check written as value < low or value > high would let it
// through. The rows that give it make sure that the setters catch it as well.
const float nan = std::numeric_limits<float>::quiet_NaN();
const float inf = std::numeric_limits<float>::infinity();
// Finite by itself, but the sum of two of them overflows to infinity. SpanBoxSumsOverflow uses
// that to get an infinite corner out of finite vectors.
const float big = std::numeric_limits<float>::max();

// What the setters act on, each holding a good value that is not its
// default before the bad one comes.
struct Settings {
    // The kept column of refusals repeats these values as the warnings write them: setScale(0.2f)
    // here is the "0.2" of the CompassScale rows. Change one and its rows must change with it.
    // Settings of a kind hold different values (step rates 5 and 8, sizes 12 and 30, two corners,
    // two up directions), so a getter or a warning that mixed them up would fail.
    Settings()
    {
        compass->setScale(0.2f);
        compass->setOrigin(SbVec2f(0.5f, -0.25f));
        tree->setStepRate(5);
        // Of unit length, because the horizon gives its direction back normalized:
        // TheEndsOfEachRangeAreTaken sets 1e-30 along z and reads 1. Another length here would not
        // read back as it was written.
        horizon->setWorldUp(SbVec3f(0, 1, 0));
        layer.setCompassCorner(OivViewerOverlays::UPPER_LEFT);
        layer.setHorizonCorner(OivViewerOverlays::UPPER_RIGHT);
        layer.setCompassSize(12);
        layer.setHorizonSize(30);
        layer.setWorldUp(SbVec3f(1, 0, 0));
        layer.setTreeStepRate(8);
        layer.setTurnDuration(0.5f);
        layer.setPixelRatio(1.25f);
        layer.setAxisLabels("A", "B", "C");
        layer.setPalette(OivViewerOverlays::COLOR_BLIND_SAFE);
    }
    // Without copies, a function in the table that took its Settings by value does not compile, so
    // the object that is set is the one that is read afterwards.
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    CoinRef<OivCompass> compass{new OivCompass};
    CoinRef<OivCompassXmas> tree{new OivCompassXmas};
    CoinRef<OivHorizonGiro> horizon{new OivHorizonGiro};
    // The constructor above makes no call on the span: the box to be kept is the one given here, a
    // corner at (1, 2, 3) and three unit edges.
    CoinRef<OivSpan3> span{
        new OivSpan3(SbVec3f(1, 2, 3), SbVec3f(1, 0, 0), SbVec3f(0, 1, 0), SbVec3f(0, 0, 1))};
    OivViewerOverlays layer;
};

// Streams write six significant digits by default, so 0.2f gives "0.2", not the longer decimal a
// float really holds. Two values that agree to six digits give the same text and count as equal in
// the comparison of before and after.
std::string text(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string text(const SbVec2f& v)
{
    return "(" + text(v[0]) + ", " + text(v[1]) + ")";
}

std::string text(const SbVec3f& v)
{
    return "(" + text(v[0]) + ", " + text(v[1]) + ", " + text(v[2]) + ")";
}

// The span box's points, as drawn.
std::string boxText(const OivSpan3* span)
{
    // The cast is unchecked: it needs the span to hold an SoVertexProperty in this field, with the
    // box's points in its vertex field.
    const auto* property = static_cast<const SoVertexProperty*>(span->vertexProperty.getValue());
    std::string points;
    // The points follow one another without a separator, their parentheses keeping them apart. The
    // result is compared with another of its kind and not with a written text, so a point moved,
    // added, dropped or reordered shows without the table having to list the corners.
    for (int i = 0; i < property->vertex.getNum(); ++i)
        points += text(property->vertex[i]);
    return points;
}

// One row of the table: a call that must be refused and the four texts its warning must hold. The
// last three are compared with the message, not with what value returns, and the two can differ: a
// corner reads back as "2" while the warning writes "2 (UPPER_LEFT)".
struct Refusal {
    const char* name;
    const char* setting;  // the warning's source: class and setting
    std::function<void(Settings&)> set;
    // Reads the setting back as text, so that numbers, vectors, enumerators, labels and a whole
    // box go through the same comparison in the test.
    std::function<std::string(const Settings&)> value;
    const char* given;  // the value given, as the warning writes it
    const char* takes;  // what the setting takes
    const char* kept;   // the value kept
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Refusal's namespace.
// Without it a row would be printed as its raw bytes, pointers included, which can change from run
// to run.
void PrintTo(const Refusal& refusal, std::ostream* out)
{
    *out << refusal.name;
}

// These texts must equal the warning's word for word, so a range or an enumerator changed in the
// library has to change here too. A square bracket includes the end and a round one leaves it out:
// 0 is a good step rate, but not a good compass scale, whose range is written "(0, 1e+06]".
const char* const corners =
    "one of 0 (LOWER_LEFT), 1 (LOWER_RIGHT), 2 (UPPER_LEFT) or 3 (UPPER_RIGHT)";
const char* const rates = "a number in [0, 1000]";
const char* const sizes = "a number in [0, 32767]";
const char* const durations = "a number in [0, 60]";
const char* const ratios = "a number in [0.25, 16]";
const char* const direction = "a finite vector other than (0, 0, 0)";

std::string compassScale(const Settings& s) { return text(s.compass->getScale()); }
std::string compassOrigin(const Settings& s) { return text(s.compass->getOrigin()); }
std::string treeRate(const Settings& s) { return text(s.tree->getStepRate()); }
std::string horizonUp(const Settings& s) { return text(s.horizon->getWorldUp()); }
std::string box(const Settings& s) { return boxText(s.span); }
// The enumerator converts to its number, so UPPER_LEFT reads as "2", without the name the warning
// adds.
std::string compassCorner(const Settings& s) { return std::to_string(s.layer.getCompassCorner()); }
std::string horizonCorner(const Settings& s) { return std::to_string(s.layer.getHorizonCorner()); }
std::string palette(const Settings& s) { return std::to_string(s.layer.getPalette()); }
std::string compassSize(const Settings& s) { return text(s.layer.getCompassSize()); }
std::string horizonSize(const Settings& s) { return text(s.layer.getHorizonSize()); }
std::string layerUp(const Settings& s) { return text(s.layer.getWorldUp()); }
std::string layerTreeRate(const Settings& s) { return text(s.layer.getTreeStepRate()); }
std::string turnDuration(const Settings& s) { return text(s.layer.getTurnDuration()); }
std::string pixelRatio(const Settings& s) { return text(s.layer.getPixelRatio()); }
std::string labels(const Settings& s)
{
    // The first operand is made a std::string so that + joins texts; two plain character pointers
    // cannot be added. The Settings give "A,B,C", and the commas show a text that moved from one
    // axis to another.
    return std::string(s.layer.getAxisLabel(0).getString()) + "," +
           s.layer.getAxisLabel(1).getString() + "," + s.layer.getAxisLabel(2).getString();
}

// n times the UTF-8 text of one character.
std::string repeated(const char* character, int n)
{
    // n counts characters, not bytes: 65 times the two-byte U+0416 is 130 bytes of UTF-8, yet the
    // warning must speak of 65 characters. With n at 0 the text is empty.
    std::string text;
    for (int i = 0; i < n; ++i)
        text += character;
    return text;
}

// The three labels go in with one call, so a row with one bad label also checks that the two good
// ones beside it are not taken: after "x", a bad y and "z", the labels must still read A,B,C. The
// pointers passed on are good until the call returns, as the strings belong to the caller.
void setLabels(Settings& s, const std::string& x, const std::string& y, const std::string& z)
{
    s.layer.setAxisLabels(x.c_str(), y.c_str(), z.c_str());
}

const char* const labelTexts =
    "UTF-8 of at most 64 characters of Latin, Greek or Cyrillic script, punctuation, currency, "
    "arrows or mathematical signs";
const char* const keptLabels = "the labels \"A\", \"B\", \"C\"";
// The rows with this text put the bad label between a good "x" and a good "z", so the warning has
// to pick out the right axis. Malformed UTF-8 gets the same words as a character that is not
// drawn: "\xE2\x86" is the first two of the three bytes of the arrow U+2192, which is taken when
// whole.
const char* const undrawnY = "a y label with a character the labels' font does not draw";

// The second and third edges are the unit y and z, so a row varies just the origin and the first
// edge. With both at (big, 0, 0), the corner origin + u has big + big = inf as its x, and the
// warning names that corner: (inf, 0, 0).
void spanUpdate(Settings& s, const SbVec3f& o, const SbVec3f& u)
{
    s.span->update(o, u, SbVec3f(0, 1, 0), SbVec3f(0, 0, 1));
}

// An int does not convert to an enumeration by itself; the cast lets a row pass a number that no
// enumerator has, such as 4, the first past UPPER_RIGHT, or -1.
OivViewerOverlays::Corner corner(int value)
{
    return static_cast<OivViewerOverlays::Corner>(value);
}

OivViewerOverlays::Palette paletteOf(int value)
{
    return static_cast<OivViewerOverlays::Palette>(value);
}

const char* const palettes = "one of 0 (DEFAULT) or 1 (COLOR_BLIND_SAFE)";

// The columns are those of Refusal, in its order. CompassScaleZero reads "0.2", calls setScale(0),
// expects "Coin warning in OivCompass::setScale(): 0 refused: it must be a number in (0, 1e+06];
// kept 0.2", and reads "0.2" again. The source is the setting the warning names, which need not be
// the method called: LayerTreeFrameRateNaN calls setTreeFrameRate and expects setTreeStepRate.
// Names become test names, so they must be unique and made of letters, digits and underscores.
const Refusal refusals[] = {
    {"CompassScaleZero", "OivCompass::setScale", [](Settings& s) { s.compass->setScale(0); },
     compassScale, "0", "a number in (0, 1e+06]", "0.2"},
    {"CompassScaleNegative", "OivCompass::setScale", [](Settings& s) { s.compass->setScale(-1); },
     compassScale, "-1", "a number in (0, 1e+06]", "0.2"},
    {"CompassScaleNaN", "OivCompass::setScale", [](Settings& s) { s.compass->setScale(nan); },
     compassScale, "nan", "a number in (0, 1e+06]", "0.2"},
    {"CompassScaleInfinite", "OivCompass::setScale", [](Settings& s) { s.compass->setScale(inf); },
     compassScale, "inf", "a number in (0, 1e+06]", "0.2"},
    {"CompassScaleTooLarge", "OivCompass::setScale",
     [](Settings& s) { s.compass->setScale(2e6f); }, compassScale, "2e+06",
     "a number in (0, 1e+06]", "0.2"},
    {"CompassOriginNaN", "OivCompass::setOrigin",
     [](Settings& s) { s.compass->setOrigin(SbVec2f(nan, 0)); }, compassOrigin, "(nan, 0)",
     "two numbers, each a number in [-1e+06, 1e+06]", "(0.5, -0.25)"},
    {"CompassOriginTooFar", "OivCompass::setOrigin",
     [](Settings& s) { s.compass->setOrigin(SbVec2f(0, -2e6f)); }, compassOrigin, "(0, -2e+06)",
     "two numbers, each a number in [-1e+06, 1e+06]", "(0.5, -0.25)"},
    {"TreeStepRateNegative", "OivCompassXmas::setStepRate",
     [](Settings& s) { s.tree->setStepRate(-1); }, treeRate, "-1", rates, "5"},
    {"TreeStepRateNaN", "OivCompassXmas::setStepRate",
     [](Settings& s) { s.tree->setStepRate(nan); }, treeRate, "nan", rates, "5"},
    {"TreeStepRateInfinite", "OivCompassXmas::setStepRate",
     [](Settings& s) { s.tree->setStepRate(inf); }, treeRate, "inf", rates, "5"},
    {"HorizonUpZero", "OivHorizonGiro::setWorldUp",
     [](Settings& s) { s.horizon->setWorldUp(SbVec3f(0, 0, 0)); }, horizonUp, "(0, 0, 0)",
     direction, "(0, 1, 0)"},
    {"HorizonUpNaN", "OivHorizonGiro::setWorldUp",
     [](Settings& s) { s.horizon->setWorldUp(SbVec3f(nan, 1, 0)); }, horizonUp, "(nan, 1, 0)",
     direction, "(0, 1, 0)"},
    {"HorizonUpInfinite", "OivHorizonGiro::setWorldUp",
     [](Settings& s) { s.horizon->setWorldUp(SbVec3f(0, 0, -inf)); }, horizonUp, "(0, 0, -inf)",
     direction, "(0, 1, 0)"},
    {"SpanBoxInfiniteOrigin", "OivSpan3::update",
     [](Settings& s) { spanUpdate(s, SbVec3f(inf, 0, 0), SbVec3f(1, 0, 0)); }, box,
     "a box with the corner (inf, 0, 0)", "a box whose corners are finite", "the box it had"},
    {"SpanBoxSumsOverflow", "OivSpan3::update",
     [](Settings& s) { spanUpdate(s, SbVec3f(big, 0, 0), SbVec3f(big, 0, 0)); }, box,
     "a box with the corner (inf, 0, 0)", "a box whose corners are finite", "the box it had"},
    {"CompassCornerPastTheFour", "OivViewerOverlays::setCompassCorner",
     [](Settings& s) { s.layer.setCompassCorner(corner(77)); }, compassCorner, "77", corners,
     "2 (UPPER_LEFT)"},
    {"PalettePastTheTwo", "OivViewerOverlays::setPalette",
     [](Settings& s) { s.layer.setPalette(paletteOf(2)); }, palette, "2", palettes,
     "1 (COLOR_BLIND_SAFE)"},
    {"PaletteNegative", "OivViewerOverlays::setPalette",
     [](Settings& s) { s.layer.setPalette(paletteOf(-1)); }, palette, "-1", palettes,
     "1 (COLOR_BLIND_SAFE)"},
    {"CompassCornerNegative", "OivViewerOverlays::setCompassCorner",
     [](Settings& s) { s.layer.setCompassCorner(corner(-1)); }, compassCorner, "-1", corners,
     "2 (UPPER_LEFT)"},
    {"HorizonCornerPastTheFour", "OivViewerOverlays::setHorizonCorner",
     [](Settings& s) { s.layer.setHorizonCorner(corner(4)); }, horizonCorner, "4", corners,
     "3 (UPPER_RIGHT)"},
    {"CompassSizeNegative", "OivViewerOverlays::setCompassSize",
     [](Settings& s) { s.layer.setCompassSize(-1); }, compassSize, "-1", sizes, "12"},
    {"CompassSizeNaN", "OivViewerOverlays::setCompassSize",
     [](Settings& s) { s.layer.setCompassSize(nan); }, compassSize, "nan", sizes, "12"},
    {"HorizonSizeInfinite", "OivViewerOverlays::setHorizonSize",
     [](Settings& s) { s.layer.setHorizonSize(inf); }, horizonSize, "inf", sizes, "30"},
    {"LayerUpZero", "OivViewerOverlays::setWorldUp",
     [](Settings& s) { s.layer.setWorldUp(SbVec3f(0, 0, 0)); }, layerUp, "(0, 0, 0)", direction,
     "(1, 0, 0)"},
    {"LayerUpNaN", "OivViewerOverlays::setWorldUp",
     [](Settings& s) { s.layer.setWorldUp(SbVec3f(0, nan, 0)); }, layerUp, "(0, nan, 0)",
     direction, "(1, 0, 0)"},
    {"LayerTreeStepRateNegative", "OivViewerOverlays::setTreeStepRate",
     [](Settings& s) { s.layer.setTreeStepRate(-2); }, layerTreeRate, "-2", rates, "8"},
    {"LayerTreeFrameRateNaN", "OivViewerOverlays::setTreeStepRate",
     [](Settings& s) { s.layer.setTreeFrameRate(nan); }, layerTreeRate, "nan", rates, "8"},
    {"TurnDurationNegative", "OivViewerOverlays::setTurnDuration",
     [](Settings& s) { s.layer.setTurnDuration(-0.1f); }, turnDuration, "-0.1", durations, "0.5"},
    {"TurnDurationInfinite", "OivViewerOverlays::setTurnDuration",
     [](Settings& s) { s.layer.setTurnDuration(inf); }, turnDuration, "inf", durations, "0.5"},
    {"PixelRatioZero", "OivViewerOverlays::setPixelRatio",
     [](Settings& s) { s.layer.setPixelRatio(0); }, pixelRatio, "0", ratios,
     "1.25"},
    {"PixelRatioNegative", "OivViewerOverlays::setPixelRatio",
     [](Settings& s) { s.layer.setPixelRatio(-1); }, pixelRatio, "-1", ratios,
     "1.25"},
    {"PixelRatioNaN", "OivViewerOverlays::setPixelRatio",
     [](Settings& s) { s.layer.setPixelRatio(nan); }, pixelRatio, "nan", ratios,
     "1.25"},
    {"LabelOf65Letters", "OivViewerOverlays::setAxisLabels",
     [](Settings& s) { setLabels(s, repeated("a", 65), "y", "z"); }, labels,
     "a x label of 65 characters", labelTexts, keptLabels},
    {"LabelOf65TwoByteLetters", "OivViewerOverlays::setAxisLabels",
     [](Settings& s) { setLabels(s, "x", repeated("\u0416", 65), "z"); }, labels,
     "a y label of 65 characters", labelTexts, keptLabels},
    {"LabelOfAMebibyte", "OivViewerOverlays::setAxisLabels",
     [](Settings& s) { setLabels(s, "x", "y", repeated("z", 1 << 20)); }, labels,
     "a z label of 1048576 characters", labelTexts, keptLabels},
    {"LabelInChinese", "OivViewerOverlays::setAxisLabels",
     [](Settings& s) { setLabels(s, "x", "\u5317", "z"); }, labels, undrawnY, labelTexts,
     keptLabels},
    {"LabelInArabic", "OivViewerOverlays::setAxisLabels",
     [](Settings& s) { setLabels(s, "x", "\u0634\u0645\u0627\u0644", "z"); }, labels, undrawnY,
     labelTexts, keptLabels},
    {"LabelWithACombiningMark", "OivViewerOverlays::setAxisLabels",
     [](Settings& s) { setLabels(s, "x", "e\u0301", "z"); }, labels, undrawnY, labelTexts,
     keptLabels},
    {"LabelWithATab", "OivViewerOverlays::setAxisLabels",
     [](Settings& s) { setLabels(s, "x", "a\tb", "z"); }, labels, undrawnY, labelTexts,
     keptLabels},
    {"LabelNotUtf8", "OivViewerOverlays::setAxisLabels",
     [](Settings& s) { setLabels(s, "x", "\xC3(", "z"); }, labels, undrawnY, labelTexts,
     keptLabels},
    {"LabelOverlongUtf8", "OivViewerOverlays::setAxisLabels",
     [](Settings& s) { setLabels(s, "x", "\xC0\xAF", "z"); }, labels, undrawnY, labelTexts,
     keptLabels},
    {"LabelCutShort", "OivViewerOverlays::setAxisLabels",
     [](Settings& s) { setLabels(s, "x", "\xE2\x86", "z"); }, labels, undrawnY, labelTexts,
     keptLabels},
    // Just beyond the ends of the ranges a host can mean.
    {"TreeStepRateJustAbove1000", "OivCompassXmas::setStepRate",
     [](Settings& s) { s.tree->setStepRate(1000.5f); }, treeRate, "1000.5", rates, "5"},
    {"TreeStepRateHuge", "OivCompassXmas::setStepRate",
     [](Settings& s) { s.tree->setStepRate(1e20f); }, treeRate, "1e+20", rates, "5"},
    {"LayerTreeStepRateAbove1000", "OivViewerOverlays::setTreeStepRate",
     [](Settings& s) { s.layer.setTreeStepRate(1001); }, layerTreeRate, "1001", rates, "8"},
    {"LayerTreeStepRateHuge", "OivViewerOverlays::setTreeStepRate",
     [](Settings& s) { s.layer.setTreeStepRate(1e20f); }, layerTreeRate, "1e+20", rates, "8"},
    {"CompassSizeAbove32767", "OivViewerOverlays::setCompassSize",
     [](Settings& s) { s.layer.setCompassSize(32768); }, compassSize, "32768", sizes, "12"},
    {"HorizonSizeAbove32767", "OivViewerOverlays::setHorizonSize",
     [](Settings& s) { s.layer.setHorizonSize(32767.5f); }, horizonSize, "32767.5", sizes, "30"},
    {"HorizonSizeNegative", "OivViewerOverlays::setHorizonSize",
     [](Settings& s) { s.layer.setHorizonSize(-0.5f); }, horizonSize, "-0.5", sizes, "30"},
    {"TurnDurationAbove60", "OivViewerOverlays::setTurnDuration",
     [](Settings& s) { s.layer.setTurnDuration(60.01f); }, turnDuration, "60.01", durations,
     "0.5"},
    {"TurnDurationHuge", "OivViewerOverlays::setTurnDuration",
     [](Settings& s) { s.layer.setTurnDuration(3e38f); }, turnDuration, "3e+38", durations,
     "0.5"},
    {"PixelRatioBelowAQuarter", "OivViewerOverlays::setPixelRatio",
     [](Settings& s) { s.layer.setPixelRatio(0.249f); }, pixelRatio, "0.249", ratios, "1.25"},
    {"PixelRatioTiny", "OivViewerOverlays::setPixelRatio",
     [](Settings& s) { s.layer.setPixelRatio(1e-6f); }, pixelRatio, "1e-06", ratios, "1.25"},
    {"PixelRatioAbove16", "OivViewerOverlays::setPixelRatio",
     [](Settings& s) { s.layer.setPixelRatio(16.01f); }, pixelRatio, "16.01", ratios, "1.25"},
    {"PixelRatioHuge", "OivViewerOverlays::setPixelRatio",
     [](Settings& s) { s.layer.setPixelRatio(1e6f); }, pixelRatio, "1e+06", ratios, "1.25"},
};

// Holds no state but the row: the test makes its own Settings, so a refusal that did change
// something cannot reach the next row.
class RefusedValuesTest : public testing::TestWithParam<Refusal> {};

}  // namespace

TEST_P(RefusedValuesTest, OneWarningOfOneFormAndTheValueKept)
{
    const Refusal& r = GetParam();
    Settings settings;
    // Read from the setting rather than taken from the row. Were a value in the Settings
    // constructor itself refused, before and after would still agree; the comparison with r.kept
    // below is what would show it.
    const std::string before = r.value(settings);
    // Made after the Settings and before the call, so that the one message expected is the
    // setter's own.
    CaughtWarnings warnings;
    r.set(settings);
    EXPECT_EQ(r.value(settings), before);
    // Must stop the test on failure, since messages[0] is read below. No message means a silent
    // refusal or a value taken; two mean that a setter and something it calls both warned, or that
    // one warned twice.
    ASSERT_EQ(warnings.messages.size(), 1u) << testing::PrintToString(warnings.messages);

    // Coin writes the source and the text after its own prefix.
    const std::regex form("Coin warning in ([A-Za-z0-9]+::[A-Za-z0-9]+)\\(\\): "
                          "(.+) refused: it must be (.+); kept (.+)");
    std::smatch parts;
    // The whole message must match, so text before the prefix or a line break at the end fails.
    // The parts point into messages[0], which therefore has to stay unchanged while they are read.
    ASSERT_TRUE(std::regex_match(warnings.messages[0], parts, form)) << warnings.messages[0];
    // Part 0 is the whole message; the groups start at 1. The "()" after the source stands outside
    // its group, so the row writes "OivCompass::setScale" without it.
    EXPECT_EQ(parts[1], r.setting);
    EXPECT_EQ(parts[2], r.given);
    EXPECT_EQ(parts[3], r.takes);
    EXPECT_EQ(parts[4], r.kept);
}

INSTANTIATE_TEST_SUITE_P(Setters, RefusedValuesTest, testing::ValuesIn(refusals),
                         [](const testing::TestParamInfo<Refusal>& info) {
                             return std::string(info.param.name);
                         });

// Labels the layer takes, each as its three texts, silently.
TEST(RefusedValuesEdgeTest, LabelsOfUpTo64DrawnCharactersAreTaken)
{
    struct Taken {
        const char* name;
        // Owns its text: repeated returns a temporary, and a plain pointer into it would dangle
        // once the table is built.
        std::string text;
    };
    // The counterpart of the rows with 65 characters in refusals. The arrows take three bytes
    // each, 192 in all, and are still taken, which shows that the limit of 64 is on characters. An
    // empty label is a good one too.
    const Taken taken[] = {
        {"64 letters", repeated("a", 64)},
        {"64 two-byte letters", repeated("\u0416", 64)},
        {"64 Greek letters", repeated("\u03A9", 64)},
        {"64 arrows", repeated("\u2192", 64)},
        {"empty", ""},
        {"Latin-1 and signs", "\u00B0C \u00B1 \u2264 \u2026 \u20AC \u00E9"},
    };
    for (const Taken& t : taken) {
        SCOPED_TRACE(t.name);
        // New for each text, so the labels start as "A", "B", "C" and a call that did nothing
        // would fail the comparison below, the empty text's included.
        Settings s;
        CaughtWarnings warnings;
        setLabels(s, t.text, t.text, t.text);
        EXPECT_TRUE(warnings.messages.empty()) << testing::PrintToString(warnings.messages);
        // The static question must give the same answer as the setter, so that a host can ask
        // before it sets.
        EXPECT_TRUE(OivViewerOverlays::isAxisLabelTaken(t.text.c_str()));
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(std::string(s.layer.getAxisLabel(axis).getString()), t.text);
    }
}

// The values at the ends of what each setting takes come through, silently.
TEST(RefusedValuesEdgeTest, TheEndsOfEachRangeAreTaken)
{
    Settings s;
    CaughtWarnings warnings;
    // The scale's range is open at 0, so it has no lowest good value to try; its upper end is
    // taken here.
    s.compass->setScale(1e6f);
    // Both ends of the origin's range in one call, one for each coordinate.
    s.compass->setOrigin(SbVec2f(-1e6f, 1e6f));
    s.tree->setStepRate(0);
    // The square of 1e-30 is too small for a float and would become 0, so a length worked out in
    // float would make this a zero vector. It is not one: it must be taken, and read back below as
    // the unit vector (0, 0, 1).
    s.horizon->setWorldUp(SbVec3f(0, 0, 1e-30f));
    s.layer.setCompassCorner(OivViewerOverlays::LOWER_LEFT);
    s.layer.setHorizonCorner(OivViewerOverlays::UPPER_RIGHT);
    s.layer.setCompassSize(0);
    s.layer.setHorizonSize(0);
    s.layer.setTreeStepRate(0);
    s.layer.setTurnDuration(0);
    s.layer.setPixelRatio(0.25f);
    EXPECT_TRUE(warnings.messages.empty()) << testing::PrintToString(warnings.messages);
    // Exact comparisons hold here and below, as the values, 0.25 and 32767 among them, have an
    // exact float form.
    EXPECT_EQ(s.compass->getScale(), 1e6f);
    EXPECT_EQ(s.compass->getOrigin(), SbVec2f(-1e6f, 1e6f));
    EXPECT_EQ(s.tree->getStepRate(), 0.0f);
    EXPECT_EQ(s.horizon->getWorldUp(), SbVec3f(0, 0, 1));
    EXPECT_EQ(s.layer.getCompassCorner(), OivViewerOverlays::LOWER_LEFT);
    EXPECT_EQ(s.layer.getCompassSize(), 0.0f);
    EXPECT_EQ(s.layer.getTreeStepRate(), 0.0f);
    EXPECT_EQ(s.layer.getTurnDuration(), 0.0f);
    EXPECT_EQ(s.layer.getPixelRatio(), 0.25f);

    // And the upper ends.
    s.tree->setStepRate(1000);
    // The last size taken; the refusals table gives 32767.5 and 32768, just past it.
    s.layer.setCompassSize(32767);
    s.layer.setHorizonSize(32767);
    s.layer.setTreeStepRate(1000);
    s.layer.setTurnDuration(60);
    s.layer.setPixelRatio(16);
    // The same catcher has been listening since before the lower ends were set, so an empty list
    // here covers both halves of the test.
    EXPECT_TRUE(warnings.messages.empty()) << testing::PrintToString(warnings.messages);
    EXPECT_EQ(s.tree->getStepRate(), 1000.0f);
    EXPECT_EQ(s.layer.getCompassSize(), 32767.0f);
    EXPECT_EQ(s.layer.getHorizonSize(), 32767.0f);
    EXPECT_EQ(s.layer.getTreeStepRate(), 1000.0f);
    EXPECT_EQ(s.layer.getTurnDuration(), 60.0f);
    EXPECT_EQ(s.layer.getPixelRatio(), 16.0f);
}
