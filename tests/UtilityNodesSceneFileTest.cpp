// The span box and the callback separator in scene files: written as a plain
// "LineSet" and a plain "Separator", and read back as such.

#include "CoinRef.h"
#include "support/SceneText.h"

#include <OivNorvNodes/OivSeparator.h>
#include <OivNorvNodes/OivSpan3.h>

#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// A plain substring search over the written text, so it can also match inside a longer word. The
// exact node types are settled after reading back.
bool mentions(const std::string& text, const char* word)
{
    return text.find(word) != std::string::npos;
}

}  // namespace

TEST(UtilityNodesSceneFileTest, SpanBoxReadsBackAsAPlainLineSetWithItsGeometry)
{
    // The four vectors hold distinct, partly fractional values, so a coordinate lost, swapped or
    // rounded to an integer in the text shows up when the vertices are compared.
    CoinRef<OivSpan3> span(new OivSpan3(SbVec3f(1, 2, 3), SbVec3f(1, 0.5f, 0),
                                        SbVec3f(0, 1, 0.25f), SbVec3f(-0.5f, 0, 2)));
    const std::string text = sceneText(span);
    EXPECT_TRUE(mentions(text, "LineSet {")) << text;
    EXPECT_FALSE(mentions(text, "OivSpan3")) << text;
    // Only the text takes the plain name: after writing, the live node must still report its own
    // registered type.
    EXPECT_EQ(span->getTypeId(), SoType::fromName("OivSpan3"));

    CoinRef<SoSeparator> root = readScene(text);
    ASSERT_NE(root, nullptr) << text;
    ASSERT_EQ(root->getNumChildren(), 1);
    SoNode* node = root->getChild(0);
    // Compared for equality, because isOfType would also accept a derived class. The assertion
    // also makes the cast below valid.
    ASSERT_EQ(node->getTypeId(), SoLineSet::getClassTypeId());
    auto* lineSet = static_cast<SoLineSet*>(node);
    // Coin's field comparison covers the number of values and each value in order, so a missing
    // polyline fails as well as a changed one.
    EXPECT_TRUE(lineSet->numVertices == span->numVertices);
    EXPECT_TRUE(lineSet->startIndex == span->startIndex);
    SoNode* readProperty = lineSet->vertexProperty.getValue();
    ASSERT_NE(readProperty, nullptr);
    ASSERT_EQ(readProperty->getTypeId(), SoVertexProperty::getClassTypeId());
    auto* read = static_cast<SoVertexProperty*>(readProperty);
    auto* written = static_cast<SoVertexProperty*>(span->vertexProperty.getValue());
    EXPECT_TRUE(read->vertex == written->vertex);
    EXPECT_TRUE(read->orderedRGBA == written->orderedRGBA);
    // For a line set, PER_FACE gives one colour to each polyline. The expected binding is spelled
    // out here rather than taken from the span.
    EXPECT_EQ(read->materialBinding.getValue(), SoVertexProperty::PER_FACE);
}

TEST(UtilityNodesSceneFileTest, CallbackSeparatorReadsBackAsAPlainSeparatorWithItsChildren)
{
    CoinRef<OivSeparator> separator(new OivSeparator);
    separator->addChild(new SoCube);
    // The raw pointer stays usable after addChild because the separator then holds a reference to
    // the span.
    auto* span = new OivSpan3(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0), SbVec3f(0, 1, 0),
                              SbVec3f(0, 0, 1));
    separator->addChild(span);
    const std::string text = sceneText(separator);
    EXPECT_FALSE(mentions(text, "OivSeparator")) << text;
    EXPECT_FALSE(mentions(text, "OivSpan3")) << text;
    EXPECT_EQ(separator->getTypeId(), SoType::fromName("OivSeparator"));
    EXPECT_EQ(span->getTypeId(), SoType::fromName("OivSpan3"));

    // readAll hands back a lone top-level separator itself.
    CoinRef<SoSeparator> read = readScene(text);
    ASSERT_NE(read, nullptr) << text;
    EXPECT_EQ(read->getTypeId(), SoSeparator::getClassTypeId());
    // The callback child is written as a plain Callback node without a
    // function, which does nothing when read back.
    ASSERT_EQ(read->getNumChildren(), separator->getNumChildren()) << text;
    // The equal child counts asserted above keep each index valid in both groups, so order is
    // checked as well as content.
    for (int i = 0; i < separator->getNumChildren(); ++i) {
        SCOPED_TRACE(testing::Message() << "child " << i);
        const SoType live = separator->getChild(i)->getTypeId();
        // The span is the one child expected to change type: a live OivSpan3 must come back as
        // SoLineSet, while the cube must come back as SoCube.
        const SoType expected = live == OivSpan3::getClassTypeId() ? SoLineSet::getClassTypeId() : live;
        EXPECT_EQ(read->getChild(i)->getTypeId(), expected);
    }
    // The callback comes first although the test added only the cube and the span, so those two
    // sit at indices 1 and 2.
    EXPECT_EQ(read->getChild(0)->getTypeId(), SoCallback::getClassTypeId());
}
