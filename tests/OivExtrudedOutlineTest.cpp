// The extruded outline bodies of the arrow and the Christmas tree: for each
// glyph, the vertices, face and line indices, colours, bounds and pixels its
// outline gives.

#include "CoinRef.h"
#include "support/HeadlessRenderer.h"
#include "support/OrthoView.h"

#include <OivNorvNodes/OivCompassArrow.h>
#include <OivNorvNodes/OivCompassXmas.h>

#include <Inventor/SbLinear.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/nodes/SoFaceSet.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoPolygonOffset.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using IndexTable = std::vector<std::vector<int>>;
// Channels run from 0 to 255, the scale on which rendered pixels are compared.
struct Rgb {
    int r, g, b;
};

// Expected values for one glyph. With n outline points the body has 3n vertices in layers of n,
// and the index tables number those vertices, not the outline points.
struct BodyCase {
    const char* name;
    // Returns a new node that nobody has referenced yet; the fixture's CoinRef takes hold of it.
    SoGroup* (*make)();
    std::vector<SbVec2f> outline;  // the glyph's outline, P0 first
    // Vertex j of a layer is outline[walk[j]]. The arrow's walk starts with 3, so its tip (0, 1)
    // is vertex 0 at the bottom, 7 in the middle and 14 at the top.
    std::vector<int> walk;         // outline points in the order each layer walks them
    IndexTable faces;              // the faces: bottom cap, bands, top cap
    // Indices into packed: 1 for the bottom cap and the bands below z = 0, 0 for the bands above
    // it and the top cap. The arrow has 1 + 7 ones, then 7 + 1 zeros.
    std::vector<int> faceColors;   // the colour of each face
    // The middle layer gets no outline, so there are n + 2 polylines: nine for the arrow.
    IndexTable lines;              // the polylines: two cap outlines, the edges between
    // Red is in the highest byte and alpha in the lowest, so 0x00CC00FF is the opaque green that
    // the image shows as 0, 204, 0.
    uint32_t packed[3];            // orderedRGBA
    Rgb upper, lower, edge;
};

// googletest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const BodyCase& c, std::ostream* os)
{
    *os << c.name;
}

// clang-format off
const BodyCase bodyCases[] = {
    {"Arrow", [] { return static_cast<SoGroup*>(new OivCompassArrow); },
     {{0.25f, -1}, {0.25f, 0}, {0.5f, 0}, {0, 1}, {-0.5f, 0}, {-0.25f, 0}, {-0.25f, -1}},
     {3, 2, 1, 0, 6, 5, 4},
     {{0, 1, 2, 3, 4, 5, 6},
      {0, 7, 8, 1},   {1, 8, 9, 2},   {2, 9, 10, 3},   {3, 10, 11, 4},
      {4, 11, 12, 5}, {5, 12, 13, 6}, {6, 13, 7, 0},
      {7, 14, 15, 8},   {8, 15, 16, 9},   {9, 16, 17, 10}, {10, 17, 18, 11},
      {11, 18, 19, 12}, {12, 19, 20, 13}, {13, 20, 14, 7},
      {19, 18, 17, 16, 15, 14, 20}},
     {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
     {{0, 1, 2, 3, 4, 5, 6, 0},
      {14, 15, 16, 17, 18, 19, 20, 14},
      {0, 14}, {1, 15}, {2, 16}, {3, 17}, {4, 18}, {5, 19}, {6, 20}},
     {0x00CC00FF, 0xCC0000FF, 0x000000FF},
     {0, 204, 0}, {204, 0, 0}, {0, 0, 0}},
    {"Xmas", [] { return static_cast<SoGroup*>(new OivCompassXmas); },
     {{0.25f, -1}, {0.25f, -0.5f}, {0.5f, -0.5f}, {0.25f, 0}, {0.5f, 0}, {0, 1},
      {-0.5f, 0}, {-0.25f, 0}, {-0.5f, -0.5f}, {-0.25f, -0.5f}, {-0.25f, -1}},
     {7, 6, 5, 4, 3, 2, 1, 0, 10, 9, 8},
     {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
      {0, 11, 12, 1},   {1, 12, 13, 2},   {2, 13, 14, 3},   {3, 14, 15, 4},
      {4, 15, 16, 5},   {5, 16, 17, 6},   {6, 17, 18, 7},   {7, 18, 19, 8},
      {8, 19, 20, 9},   {9, 20, 21, 10},  {10, 21, 11, 0},
      {11, 22, 23, 12}, {12, 23, 24, 13}, {13, 24, 25, 14}, {14, 25, 26, 15},
      {15, 26, 27, 16}, {16, 27, 28, 17}, {17, 28, 29, 18}, {18, 29, 30, 19},
      {19, 30, 31, 20}, {20, 31, 32, 21}, {21, 32, 22, 11},
      {26, 25, 24, 23, 22, 32, 31, 30, 29, 28, 27}},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0},
      {22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 22},
      {0, 22}, {1, 23}, {2, 24}, {3, 25}, {4, 26}, {5, 27},
      {6, 28}, {7, 29}, {8, 30}, {9, 31}, {10, 32}},
     {0x00CC00FF, 0xCC0000FF, 0xFFFF00FF},
     {0, 204, 0}, {204, 0, 0}, {255, 255, 0}},
};
// clang-format on

int valuesOf(const IndexTable& table)
{
    int count = 0;
    // The extra one is the -1 that ends each row. The arrow's faces give 8 + 14 * 5 + 8 = 86
    // values.
    for (const auto& row : table)
        count += static_cast<int>(row.size()) + 1;
    return count;
}

std::vector<int> flatten(const IndexTable& table)
{
    std::vector<int> values;
    for (const auto& row : table) {
        values.insert(values.end(), row.begin(), row.end());
        // The last row gets its -1 too, so a field without the final terminator does not compare
        // equal.
        values.push_back(-1);
    }
    return values;
}

std::vector<int> valuesIn(const SoMFInt32& field)
{
    // Copies the values, so the result stays valid when the field changes; an empty field gives an
    // empty vector.
    return std::vector<int>(field.getValues(0), field.getValues(0) + field.getNum());
}

// A separator over the body's four nodes, which head every glyph built on
// an extruded outline.
SoSeparator* bodyOf(SoGroup* glyph)
{
    // The separator comes back unreferenced and the caller must hold it. The four nodes are shared
    // with the glyph, not copied, and the tree's ornaments and lights stay out of the bounds and
    // pixels measured.
    auto* body = new SoSeparator;
    for (int i = 0; i < 4; ++i)
        body->addChild(glyph->getChild(i));
    return body;
}

// Builds a new glyph for each test and case. The face and line pointers are borrowed from it and
// stay valid while `glyph` holds the group.
class ExtrudedOutlineTest : public testing::TestWithParam<BodyCase> {
protected:
    void SetUp() override
    {
        glyph.reset(GetParam().make());
        faces = static_cast<SoIndexedFaceSet*>(glyph->getChild(2));
        lines = static_cast<SoIndexedLineSet*>(glyph->getChild(3));
    }

    CoinRef<SoGroup> glyph;
    SoIndexedFaceSet* faces = nullptr;
    SoIndexedLineSet* lines = nullptr;
};

TEST_P(ExtrudedOutlineTest, FourNodesShareOneVertexPropertyWithThreePackedColours)
{
    const BodyCase& c = GetParam();
    ASSERT_GE(glyph->getNumChildren(), 4);
    ASSERT_EQ(glyph->getChild(0)->getTypeId(), SoLightModel::getClassTypeId());
    // Base colour switches lighting off, which is why the image test can ask for exact colours and
    // why the body needs no normals.
    EXPECT_EQ(static_cast<SoLightModel*>(glyph->getChild(0))->model.getValue(),
              SoLightModel::BASE_COLOR);
    ASSERT_EQ(glyph->getChild(1)->getTypeId(), SoPolygonOffset::getClassTypeId());
    auto* offset = static_cast<SoPolygonOffset*>(glyph->getChild(1));
    // The default offset pushes filled faces back a little in depth, so the edge lines lying in
    // the same planes are not partly hidden by them.
    EXPECT_TRUE(offset->factor.isDefault() && offset->units.isDefault() &&
                offset->styles.isDefault() && offset->on.isDefault());
    ASSERT_EQ(faces->getTypeId(), SoIndexedFaceSet::getClassTypeId());
    ASSERT_EQ(lines->getTypeId(), SoIndexedLineSet::getClassTypeId());

    SoNode* shared = faces->vertexProperty.getValue();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(lines->vertexProperty.getValue(), shared);
    ASSERT_EQ(shared->getTypeId(), SoVertexProperty::getClassTypeId());
    // The vertex property hangs on the two shapes' fields and must not also be a child of the
    // glyph.
    for (int i = 0; i < glyph->getNumChildren(); ++i)
        EXPECT_NE(glyph->getChild(i), shared);
    auto* vp = static_cast<SoVertexProperty*>(shared);

    const int n = static_cast<int>(c.outline.size());
    ASSERT_EQ(vp->vertex.getNum(), 3 * n);
    // Layers -1, 0 and 1 lie at z = -0.25, 0 and 0.25. For the arrow, layer 1 and j = 2 give
    // vertex 2 * 7 + 2 = 16, which is outline point 1 at (0.25, 0, 0.25). All coordinates are
    // multiples of a quarter, exact in a float, so plain equality works.
    for (int layer = -1; layer <= 1; ++layer) {
        for (int j = 0; j < n; ++j) {
            const int v = (layer + 1) * n + j;
            SCOPED_TRACE("vertex " + std::to_string(v));
            const SbVec2f& p = c.outline[c.walk[j]];
            EXPECT_EQ(vp->vertex[v], SbVec3f(p[0], p[1], 0.25f * layer));
        }
    }
    ASSERT_EQ(vp->orderedRGBA.getNum(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(vp->orderedRGBA[i], c.packed[i]) << "colour " << i;
    // With this binding each face or polyline takes one materialIndex entry, which selects one of
    // the three packed colours.
    EXPECT_EQ(vp->materialBinding.getValue(), SoVertexProperty::PER_FACE_INDEXED);
    EXPECT_EQ(vp->normal.getNum(), 0);
    EXPECT_EQ(vp->texCoord.getNum(), 0);
    EXPECT_TRUE(vp->normalBinding.isDefault());
}

TEST_P(ExtrudedOutlineTest, TheFacesCloseTheBodyLayerByLayerAndTheEdgesOutlineItsEnds)
{
    const BodyCase& c = GetParam();
    EXPECT_EQ(faces->coordIndex.getNum(), valuesOf(c.faces));
    EXPECT_EQ(valuesIn(faces->coordIndex), flatten(c.faces));
    EXPECT_EQ(valuesIn(faces->materialIndex), c.faceColors);
    // Checks the table itself: one colour for each face row.
    EXPECT_EQ(static_cast<int>(c.faceColors.size()), static_cast<int>(c.faces.size()));

    EXPECT_EQ(lines->coordIndex.getNum(), valuesOf(c.lines));
    EXPECT_EQ(valuesIn(lines->coordIndex), flatten(c.lines));
    // The parentheses matter: they make one 2 per polyline, the edge colour, where braces would
    // make a vector of two numbers.
    EXPECT_EQ(valuesIn(lines->materialIndex), std::vector<int>(c.lines.size(), 2));
}

TEST_P(ExtrudedOutlineTest, BodyBoundingBoxIsTheOutlineFromMinusToPlusAQuarter)
{
    auto body = holdRef(bodyOf(glyph));
    // The constructor wants a viewport, but the body has nothing sized in pixels, so its
    // dimensions do not affect the box.
    SoGetBoundingBoxAction action(SbViewportRegion(100, 100));
    action.apply(body);
    const SbBox3f box = action.getBoundingBox();
    EXPECT_EQ(box.getMin(), SbVec3f(-0.5f, -1, -0.25f));
    EXPECT_EQ(box.getMax(), SbVec3f(0.5f, 1, 0.25f));
}

// What a viewer shows: the +z half in colour 0, the -z half in colour 1,
// edges in colour 2, nothing shaded.
TEST_P(ExtrudedOutlineTest, SeenFromEachSideInItsFlatColoursWithEdges)
{
    REQUIRE_HEADLESS_GL(renderer);
    const BodyCase& c = GetParam();
    // Dark blue differs from every body colour. Black would be mistaken for the arrow's edges. The
    // 0.5 reads back as 128.
    const SbColor background(0, 0, 0.5f);
    const Rgb back = {0, 0, 128};
    // 200 pixels span 2.4 units, 0.012 units each, which leaves 0.2 units free above and below the
    // body.
    const OrthoPixels frame = {200, 2.4f};

    struct View {
        const char* name;
        SbRotation orientation;
        // Whether the colour of that half must appear in the image or must be absent from it.
        bool upper, lower;
        float mirror;  // image x of world x, seen from -z
    };
    const View views[] = {
        {"from +z", SbRotation::identity(), true, false, 1},
        {"from -z", SbRotation(SbVec3f(0, 1, 0), float(M_PI)), false, true, -1},
        {"from below and in front", SbRotation(SbVec3f(1, 0, 0), 1.2f), true, true, 0},
    };
    // Held across all views, so releasing a view's scene does not free the body that the next one
    // shows.
    auto body = holdRef(bodyOf(glyph));
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        CoinRef<SoSeparator> scene(orthoView(body, frame.height, view.orientation));
        const Image image = renderer->render(scene, frame.size, frame.size, background);
        scene.reset();

        // Every pixel falls into one class or is background. A shaded or blended pixel lands in
        // `other`, which must stay at zero.
        int upper = 0, lower = 0, edge = 0, other = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Image::Pixel p = image.at(x, y);
                if (isColor(p, c.upper.r, c.upper.g, c.upper.b))
                    ++upper;
                else if (isColor(p, c.lower.r, c.lower.g, c.lower.b))
                    ++lower;
                else if (isColor(p, c.edge.r, c.edge.g, c.edge.b))
                    ++edge;
                else if (!isColor(p, back.r, back.g, back.b))
                    ++other;
            }
        }
        EXPECT_EQ(other, 0);
        EXPECT_EQ(upper > 0, view.upper);
        EXPECT_EQ(lower > 0, view.lower);
        EXPECT_GT(edge, 0);
        // The tilted view has mirror 0: its rows no longer match world y, so the check across the
        // trunk does not apply.
        if (view.mirror == 0)
            continue;

        // Across the trunk or shaft at y = -0.75: the face inside, an edge
        // at each side.
        const Rgb face = view.upper ? c.upper : c.lower;
        // This height cuts both the arrow's shaft, y from -1 to 0, and the tree's trunk, y from -1
        // to -0.5; both are bounded by x = -0.25 and 0.25.
        const int row = frame.row(-0.75f);
        EXPECT_TRUE(isColor(image.at(frame.column(0), row), face.r, face.g, face.b));
        for (float side : {-0.25f, 0.25f}) {
            const int column = frame.column(side * view.mirror);
            bool found = false;
            // A line may be drawn a pixel to either side of the computed column.
            for (int dx = -1; dx <= 1; ++dx)
                found = found || isColor(image.at(column + dx, row), c.edge.r, c.edge.g, c.edge.b);
            EXPECT_TRUE(found) << "edge at x = " << side;
        }
    }
}

// Distance from p to the closed polygon's boundary, and whether p is inside.
float boundaryDistance(const std::vector<SbVec2f>& polygon, const SbVec2f& p)
{
    float best = HUGE_VALF;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const SbVec2f a = polygon[i];
        // The modulo joins the last point to the first and closes the polygon.
        const SbVec2f b = polygon[(i + 1) % polygon.size()];
        const SbVec2f ab = b - a;
        // t is the foot of the perpendicular along the edge, clamped to its ends. For the edge
        // (0.25, -1) to (0.25, 0) and p = (0.5, 0.5) it is 1.5, clamped to 1, so the distance is
        // taken to the end point. Neighbouring points must differ, or the division is by zero.
        const float t = std::clamp((p - a).dot(ab) / ab.dot(ab), 0.0f, 1.0f);
        best = std::min(best, (a + ab * t - p).length());
    }
    return best;
}

// Counts the edges crossed by a ray from p towards +x; an odd count means inside. In the arrow,
// (0, -0.5) crosses the shaft's right side at 0.25 but not the left one at -0.25, so it is inside.
bool inside(const std::vector<SbVec2f>& polygon, const SbVec2f& p)
{
    bool in = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const SbVec2f a = polygon[i];
        const SbVec2f b = polygon[j];
        // One end must be strictly above p and the other not. This counts a shared corner
        // consistently and skips horizontal edges, which would divide by zero in the next line.
        if ((a[1] > p[1]) != (b[1] > p[1]) &&
            p[0] < (b[0] - a[0]) * (p[1] - a[1]) / (b[1] - a[1]) + a[0])
            in = !in;
    }
    return in;
}

// The glyph sets no shape hints, so each cap is drawn as if it were convex:
// a fan of triangles from its first vertex. That fan must cover the outline
// and nothing outside it.
TEST_P(ExtrudedOutlineTest, EachCapAsATriangleFanCoversExactlyTheOutline)
{
    REQUIRE_HEADLESS_GL(renderer);
    const BodyCase& c = GetParam();
    const OrthoPixels frame = {200, 2.4f};
    // One and a half pixels, 0.018 units. Closer to the boundary, rasterization may decide either
    // way, so those pixels are not judged.
    const float margin = 1.5f * frame.height / frame.size;
    auto* vp = static_cast<SoVertexProperty*>(faces->vertexProperty.getValue());
    const std::vector<int> index = valuesIn(faces->coordIndex);
    const auto capEnd = std::find(index.begin(), index.end(), -1);
    // Starts before the final -1, searches backwards for the previous one, and base() then points
    // just after it, at the top cap's first vertex. In the arrow's 86 values that -1 is at 77 and
    // the cap fills 78 to 84.
    const auto lastCap = std::find(index.rbegin() + 1, index.rend(), -1).base();

    struct Cap {
        const char* name;
        std::vector<int> vertices;
    };
    const Cap caps[] = {{"bottom cap", {index.begin(), capEnd}},
                        {"top cap", {lastCap, index.end() - 1}}};
    for (const Cap& cap : caps) {
        SCOPED_TRACE(cap.name);
        ASSERT_EQ(cap.vertices.size(), c.outline.size());
        auto* fan = new SoVertexProperty;
        auto* triangles = new SoFaceSet;
        triangles->vertexProperty = fan;
        // A new face set holds one default entry; clearing it lets the appends below start at
        // index 0.
        triangles->numVertices.setNum(0);
        // A cap of n vertices gives n - 2 triangles. The first vertex matters because the outlines
        // have notches: a fan from the arrow's (0.25, -1) would include the triangle to (0.25, 0)
        // and (0.5, 0), which lies outside the shaft.
        for (size_t i = 1; i + 1 < cap.vertices.size(); ++i) {
            for (int v : {cap.vertices[0], cap.vertices[i], cap.vertices[i + 1]}) {
                // Only x and y are kept, so both caps lie in one plane and are judged from the
                // same view.
                const SbVec3f p = vp->vertex[v];
                fan->vertex.set1Value(fan->vertex.getNum(), p[0], p[1], 0);
            }
            triangles->numVertices.set1Value(triangles->numVertices.getNum(), 3);
        }
        SoSeparator* content = newFlatColored(SbColor(1, 1, 1));
        content->addChild(triangles);
        CoinRef<SoSeparator> scene(orthoView(content, frame.height));
        const Image image = renderer->render(scene, frame.size, frame.size);
        scene.reset();

        int wrong = 0;
        for (int y = 0; y < frame.size; ++y) {
            for (int x = 0; x < frame.size; ++x) {
                const SbVec2f p(frame.x(x), frame.y(y));
                if (boundaryDistance(c.outline, p) < margin)
                    continue;
                const bool covered = image.at(x, y).r > 128;
                // Counts errors both ways: gaps inside the outline and spill outside it.
                if (covered != inside(c.outline, p))
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Glyphs, ExtrudedOutlineTest, testing::ValuesIn(bodyCases),
                         [](const testing::TestParamInfo<BodyCase>& info) {
                             // The name becomes the test's suffix, so it must be unique among the
                             // cases and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
