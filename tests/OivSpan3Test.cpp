// The span box: the twelve edges update writes, and what they look like.

#include "CoinRef.h"
#include "support/CaughtWarnings.h"
#include "support/HeadlessRenderer.h"

#include <OivNorvNodes/OivSpan3.h>

#include <Inventor/SbViewVolume.h>
#include <Inventor/actions/SoGetPrimitiveCountAction.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

namespace {

constexpr std::uint32_t red = 0xff0000ff;
constexpr std::uint32_t green = 0x00ff00ff;
constexpr std::uint32_t blue = 0x0000ffff;
constexpr std::uint32_t white = 0xffffffff;

struct Line {
    SbVec3f start;
    SbVec3f end;
    std::uint32_t rgba;
};

// The twelve lines of a box, each sum taken in the order the box is defined
// by: the far corner three ways, for lines 7, 10 and 11.
std::vector<Line> expectedLines(const SbVec3f& o, const SbVec3f& u, const SbVec3f& v,
                                const SbVec3f& w)
{
    return {
        {o,           o + u,             red},
        {o,           o + v,             green},
        {o,           o + w,             blue},
        {o + u,       (o + u) + v,       white},
        {o + v,       (o + u) + v,       white},
        {o + u,       (o + u) + w,       white},
        {o + v,       (o + v) + w,       white},
        {(o + u) + v, ((o + u) + v) + w, white},
        {o + w,       (o + w) + u,       white},
        {o + w,       (o + w) + v,       white},
        {(o + w) + u, ((o + w) + u) + v, white},
        {(o + w) + v, ((o + w) + v) + u, white},
    };
}

// Exact: the node must take the same sums in the same order.
void expectSamePoint(const SbVec3f& actual, const SbVec3f& expected)
{
    EXPECT_EQ(actual[0], expected[0]);
    EXPECT_EQ(actual[1], expected[1]);
    EXPECT_EQ(actual[2], expected[2]);
}

SoVertexProperty* vertexPropertyOf(OivSpan3* span)
{
    SoNode* node = span->vertexProperty.getValue();
    if (node == nullptr || !node->isOfType(SoVertexProperty::getClassTypeId()))
        return nullptr;
    return static_cast<SoVertexProperty*>(node);
}

// Checks that span holds exactly the twelve lines of the box and nothing more.
void expectBox(OivSpan3* span, const SbVec3f& o, const SbVec3f& u, const SbVec3f& v,
               const SbVec3f& w)
{
    SoVertexProperty* property = vertexPropertyOf(span);
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->materialBinding.getValue(), SoVertexProperty::PER_FACE);
    ASSERT_EQ(property->vertex.getNum(), 24);
    ASSERT_EQ(property->orderedRGBA.getNum(), 12);
    ASSERT_EQ(span->numVertices.getNum(), 12);
    const std::vector<Line> lines = expectedLines(o, u, v, w);
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(testing::Message() << "line " << k);
        expectSamePoint(property->vertex[2 * k], lines[k].start);
        expectSamePoint(property->vertex[2 * k + 1], lines[k].end);
        EXPECT_EQ(property->orderedRGBA[k], lines[k].rgba);
        EXPECT_EQ(span->numVertices[k], 2);
    }
}

// A root, held, with a height-2 orthographic camera looking along -z and
// lines three pixels wide, so that pixels on a line are hit for sure.
CoinRef<SoSeparator> lineScene(SoOrthographicCamera*& camera)
{
    CoinRef<SoSeparator> root(new SoSeparator);
    camera = new SoOrthographicCamera;
    camera->height = 2;
    root->addChild(camera);
    auto* style = new SoDrawStyle;
    style->lineWidth = 3;
    root->addChild(style);
    return root;
}

struct BoxCase {
    const char* name;
    SbVec3f origin, u, v, w;
};

// Per component, the skewed box's values are chosen so that single-precision
// sums in another order give another far corner: x tells line 11 from 7 and
// 10, y tells line 10, z tells line 7.
const BoxCase boxCases[] = {
    {"SkewedBox",      {0.1f, 0.1f, 0.5f}, {0.2f, 0.7f, 0.25f}, {0.3f, 0.2f, 0.3f}, {0.7f, 0.3f, 0.1f}},
    // Lines 2, 5, 6 and 7 have no length but are written with their colours.
    {"ZeroEdgeVector", {-1, 2, 0.5f},      {2, 0, 0},           {0.5f, 1, 0},       {0, 0, 0}},
    {"NegativeEdges",  {2, -1, 0},         {-1, 0, 0},          {0, -2, 0},         {0.25f, 0, -0.5f}},
};

void PrintTo(const BoxCase& c, std::ostream* os)
{
    *os << c.name;
}

class OivSpan3BoxTest : public testing::TestWithParam<BoxCase> {};

}  // namespace

TEST_P(OivSpan3BoxTest, UpdateWritesTheTwelveLinesOfTheBox)
{
    const BoxCase& c = GetParam();
    CoinRef<OivSpan3> span(new OivSpan3);
    span->update(c.origin, c.u, c.v, c.w);
    expectBox(span, c.origin, c.u, c.v, c.w);
    EXPECT_EQ(span->startIndex.getValue(), 0);
    span.reset();

    // The four-vector constructor gives the same node.
    CoinRef<OivSpan3> built(new OivSpan3(c.origin, c.u, c.v, c.w));
    expectBox(built, c.origin, c.u, c.v, c.w);
}

INSTANTIATE_TEST_SUITE_P(, OivSpan3BoxTest, testing::ValuesIn(boxCases),
                         [](const testing::TestParamInfo<BoxCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(OivSpan3Test, TheSkewedBoxSumsItsFarCornerThreeDifferentWays)
{
    // Guards the skewed case above: its three far corners must differ, or it
    // could not tell the sums apart.
    const BoxCase& c = boxCases[0];
    const std::vector<Line> lines = expectedLines(c.origin, c.u, c.v, c.w);
    EXPECT_NE(lines[7].end[0], lines[11].end[0]);
    EXPECT_NE(lines[10].end[1], lines[7].end[1]);
    EXPECT_NE(lines[7].end[2], lines[10].end[2]);
}

TEST(OivSpan3Test, SecondUpdateMovesEveryPointAndKeepsTheVertexProperty)
{
    CoinRef<OivSpan3> span(new OivSpan3(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0), SbVec3f(0, 1, 0),
                                         SbVec3f(0, 0, 1)));
    SoVertexProperty* first = vertexPropertyOf(span);
    ASSERT_NE(first, nullptr);
    const std::vector<SbVec3f> before(first->vertex.getValues(0), first->vertex.getValues(0) + 24);

    const SbVec3f o(5, -3, 2), u(0.5f, 0.5f, 0), v(-1, 2, 0.25f), w(0.1f, 0.2f, -3);
    span->update(o, u, v, w);
    EXPECT_EQ(vertexPropertyOf(span), first);
    expectBox(span, o, u, v, w);
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(testing::Message() << "vertex " << i);
        EXPECT_NE(first->vertex[i], before[i]);
    }
}

// A box with a NaN or infinite corner draws nothing: update refuses it with a
// warning and keeps the last box, or no geometry when there was none.
TEST(OivSpan3Test, ABoxWithANonFiniteCornerIsRefusedWithAWarning)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float huge = std::numeric_limits<float>::max();
    struct Case {
        const char* name;
        SbVec3f o, u, v, w;
    };
    const Case cases[] = {
        {"NaN origin",            {nan, 0, 0}, {1, 0, 0},    {0, 1, 0},    {0, 0, 1}},
        {"infinite first edge",   {0, 0, 0},   {inf, 0, 0},  {0, 1, 0},    {0, 0, 1}},
        {"minus infinite second", {0, 0, 0},   {1, 0, 0},    {0, -inf, 0}, {0, 0, 1}},
        {"NaN third edge",        {0, 0, 0},   {1, 0, 0},    {0, 1, 0},    {0, 0, nan}},
        {"sums that overflow",    {huge, 0, 0}, {huge, 0, 0}, {0, 1, 0},   {0, 0, 1}},
    };
    const SbVec3f o(1, 2, 3), u(1, 0, 0), v(0.5f, 1, 0), w(0, 0.5f, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoinRef<OivSpan3> fresh(new OivSpan3);
        CoinRef<OivSpan3> span(new OivSpan3(o, u, v, w));
        CaughtWarnings warnings;
        fresh->update(c.o, c.u, c.v, c.w);
        span->update(c.o, c.u, c.v, c.w);
        EXPECT_EQ(warnings.messages.size(), 2u);
        EXPECT_EQ(warnings.count("OivSpan3::update"), 2);
        EXPECT_EQ(fresh->vertexProperty.getValue(), nullptr);
        EXPECT_TRUE(fresh->numVertices.isDefault());
        expectBox(span, o, u, v, w);
    }
}

TEST(OivSpan3Test, UpdateUsesOnlyAVertexPropertyAsItsVertexProperty)
{
    struct Held {
        const char* name;
        SoNode* node;
        bool reused;
    };
    const Held cases[] = {
        {"empty field",                  nullptr,              true},
        {"the caller's vertex property", new SoVertexProperty, true},
        {"a coordinate node",            new SoCoordinate3,    false},
        {"a shape",                      new SoCube,           false},
    };
    for (const Held& held : cases) {
        SCOPED_TRACE(held.name);
        const CoinRef<SoNode> node(held.node);
        CoinRef<OivSpan3> span(new OivSpan3);
        if (held.node != nullptr)
            span->vertexProperty = held.node;
        const SbVec3f o(1, 2, 3), u(1, 0, 0), v(0.5f, 1, 0), w(0, 0.5f, 1);
        span->update(o, u, v, w);
        expectBox(span, o, u, v, w);
        if (held.node != nullptr) {
            EXPECT_EQ(span->vertexProperty.getValue() == held.node, held.reused);
            // A replaced node is let go of: only the test's reference remains.
            if (!held.reused)
                EXPECT_EQ(held.node->getRefCount(), 1);
        }
    }
}

TEST(OivSpan3Test, UpdateKeepsEntriesBeyondTheTwelveLines)
{
    CoinRef<OivSpan3> span(new OivSpan3);
    auto* property = new SoVertexProperty;
    span->vertexProperty = property;
    // Fourteen polylines: the extra two use four points behind the box's 24.
    for (int i = 0; i < 28; ++i)
        property->vertex.set1Value(i, SbVec3f(float(i), 0, 0));
    for (int k = 0; k < 14; ++k)
        property->orderedRGBA.set1Value(k, 0x12345678u + k);
    for (int k = 0; k < 14; ++k)
        span->numVertices.set1Value(k, k < 12 ? 3 : 2);

    const SbVec3f o(0, 0, 0), u(1, 0, 0), v(0, 1, 0), w(0, 0, 1);
    span->update(o, u, v, w);
    ASSERT_EQ(span->numVertices.getNum(), 14);
    ASSERT_EQ(property->vertex.getNum(), 28);
    ASSERT_EQ(property->orderedRGBA.getNum(), 14);
    const std::vector<Line> lines = expectedLines(o, u, v, w);
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(testing::Message() << "line " << k);
        EXPECT_EQ(span->numVertices[k], 2);
        expectSamePoint(property->vertex[2 * k + 1], lines[k].end);
    }
    for (int i = 24; i < 28; ++i)
        expectSamePoint(property->vertex[i], SbVec3f(float(i), 0, 0));
    EXPECT_EQ(property->orderedRGBA[12], 0x12345678u + 12);
    EXPECT_EQ(property->orderedRGBA[13], 0x12345678u + 13);

    // The line set draws the extra entries as two further lines.
    SoGetPrimitiveCountAction count;
    count.apply(span);
    EXPECT_EQ(count.getLineCount(), 14);
}

TEST(OivSpan3Test, DefaultConstructedNodeHasNoGeometryOfItsOwn)
{
    CoinRef<OivSpan3> span(new OivSpan3);
    CoinRef<SoLineSet> plain(new SoLineSet);
    EXPECT_EQ(span->vertexProperty.getValue(), nullptr);
    ASSERT_EQ(span->numVertices.getNum(), plain->numVertices.getNum());
    EXPECT_EQ(span->numVertices[0], plain->numVertices[0]);
    EXPECT_EQ(span->getTypeId(), OivSpan3::getClassTypeId());
}

TEST(OivSpan3Test, DefaultConstructedNodeDrawsTheCoordinatesOfTheScene)
{
    REQUIRE_HEADLESS_GL(renderer);

    // The same scene with a plain line set and with a never-updated span box:
    // both draw the scene's coordinates.
    auto render = [&](SoNode* lineSet) {
        SoOrthographicCamera* camera = nullptr;
        CoinRef<SoSeparator> root = lineScene(camera);
        auto* coordinates = new SoCoordinate3;
        coordinates->point.set1Value(0, SbVec3f(-0.8f, 0, 0));
        coordinates->point.set1Value(1, SbVec3f(0.8f, 0, 0));
        root->addChild(coordinates);
        root->addChild(lineSet);
        return renderer->render(root, 60, 60);
    };
    const Image expected = render(new SoLineSet);
    const Image actual = render(new OivSpan3);
    EXPECT_GT(expected.at(30, 30).r, 0);
    EXPECT_EQ(actual.countDifferences(expected, 0), 0);
}

TEST(OivSpan3Test, EdgesFromTheOriginShowRedGreenAndBlueAndTheRestWhite)
{
    REQUIRE_HEADLESS_GL(renderer);

    // Looked at along -z, W leans to the upper right, so all twelve edges are
    // apart on the screen.
    const SbVec3f o(-0.6f, -0.6f, 0), u(1.2f, 0, 0), v(0, 1.2f, 0), w(0.3f, 0.3f, -1);
    SoOrthographicCamera* camera = nullptr;
    CoinRef<SoSeparator> root = lineScene(camera);
    root->addChild(new OivSpan3(o, u, v, w));

    constexpr int size = 100;
    const Image image = renderer->render(root, size, size);
    const SbViewVolume volume = camera->getViewVolume(1.0f);
    auto pixelAt = [&](const SbVec3f& point) {
        SbVec3f screen;
        volume.projectToScreen(point, screen);
        return image.at(int(screen[0] * size), int((1 - screen[1]) * size));
    };

    const std::vector<Line> lines = expectedLines(o, u, v, w);
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(testing::Message() << "line " << k);
        const Image::Pixel p = pixelAt((lines[k].start + lines[k].end) * 0.5f);
        EXPECT_EQ(p.r, int(lines[k].rgba >> 24));
        EXPECT_EQ(p.g, int((lines[k].rgba >> 16) & 0xff));
        EXPECT_EQ(p.b, int((lines[k].rgba >> 8) & 0xff));
    }
    // Inside the front face, away from every edge: background.
    const Image::Pixel inside = pixelAt(SbVec3f(0.1f, 0.1f, 0));
    EXPECT_EQ(inside.r + inside.g + inside.b, 0);
}
