// What the three glyphs share: the type system's factory builds the same
// glyph as the constructor, and the still glyphs ignore animateNodes.

#include "CoinRef.h"
#include "support/SceneText.h"

#include <OivNorvNodes/OivCompassArrow.h>
#include <OivNorvNodes/OivCompassStar.h>
#include <OivNorvNodes/OivCompassXmas.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Runs two checks over a table of glyph kinds. One builds a glyph through the row's function and
// another through the type system by name, and compares their scene texts; the other animates a
// glyph and compares its text before and after. Each row also says how many children to expect and
// whether the text should change.
struct GlyphCase {
    const char* name;
    OivBaseCompass* (*make)();
    int children;
    bool blinks;
};
// Found by googletest through argument-dependent lookup, so a failure names the glyph instead of
// dumping the struct's bytes.
void PrintTo(const GlyphCase& c, std::ostream* os)
{
    *os << c.name;
}

const GlyphCase glyphCases[] = {
    {"OivCompassArrow", [] { return static_cast<OivBaseCompass*>(new OivCompassArrow); }, 4, false},
    {"OivCompassStar", [] { return static_cast<OivBaseCompass*>(new OivCompassStar); }, 3, false},
    {"OivCompassXmas", [] { return static_cast<OivBaseCompass*>(new OivCompassXmas); }, 47, true},
};

class OivCompassGlyphTest : public testing::TestWithParam<GlyphCase> {};

// The tree's ornaments come from rand: the same seed makes the same tree.
TEST_P(OivCompassGlyphTest, TheFactoryByNameBuildsWhatTheConstructorBuilds)
{
    const GlyphCase& c = GetParam();
    const unsigned seed = 1225;
    std::srand(seed);
    CoinRef<OivBaseCompass> built(c.make());
    EXPECT_EQ(built->getNumChildren(), c.children);

    // The first build may have used up numbers from rand; without the same seed again the two
    // trees would differ.
    std::srand(seed);
    auto made = holdRef(static_cast<SoNode*>(SoType::fromName(c.name).createInstance()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getTypeId(), SoType::fromName(c.name));
    EXPECT_EQ(made->getTypeId().getParent(), OivBaseCompass::getClassTypeId());
    EXPECT_EQ(sceneText(made), sceneText(built));
}

TEST_P(OivCompassGlyphTest, OnlyTheTreeChangesWhenAnimated)
{
    const GlyphCase& c = GetParam();
    CoinRef<OivBaseCompass> glyph(c.make());
    const std::string before = sceneText(glyph);
    for (int frame = 0; frame < 3; ++frame)
        glyph->animateNodes();
    EXPECT_EQ(glyph->getNumChildren(), c.children);
    // Checks both ways: a still glyph must keep its text, and the tree must not.
    EXPECT_EQ(sceneText(glyph) != before, c.blinks);
}

INSTANTIATE_TEST_SUITE_P(Glyphs, OivCompassGlyphTest, testing::ValuesIn(glyphCases),
                         [](const testing::TestParamInfo<GlyphCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
