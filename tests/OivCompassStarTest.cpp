// The star glyph: its two face sets, their vertex properties, and the
// colours a viewer shows.

#include "CoinRef.h"
#include "support/HeadlessRenderer.h"
#include "support/OrthoView.h"

#include <OivNorvNodes/OivCompassStar.h>

#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoFaceSet.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

namespace {

// The six pyramids of the large star, in the order they are stored.
struct Group {
    const char* axis;
    SbVec3f direction;
    // Distance of the tip from the centre: direction times length is the tip, such as (0, 0, 0.6)
    // for +z.
    float length;
    // Red is the top byte and alpha the lowest, so 0x00FF00FF is opaque green.
    uint32_t packed;
};
const Group groups[] = {
    {"+z", {0, 0, 1},  0.6f, 0x00FF00FF},
    {"-z", {0, 0, -1}, 0.6f, 0xFFFFFFFF},
    {"+x", {1, 0, 0},  1.2f, 0xFFFFFFFF},
    {"-x", {-1, 0, 0}, 1.2f, 0xFFFFFFFF},
    {"+y", {0, 1, 0},  1.2f, 0xFF0000FF},
    {"-y", {0, -1, 0}, 1.2f, 0xFFFFFFFF},
};

SoVertexProperty* vertexPropertyOf(SoNode* faceSet)
{
    // The casts check nothing, so the node must be a face set; an empty vertexProperty field comes
    // back as null.
    return static_cast<SoVertexProperty*>(
        static_cast<SoFaceSet*>(faceSet)->vertexProperty.getValue());
}

void expectTriangles(const SoFaceSet* faces, int count)
{
    // A wrong count leaves the helper here, before the loop could read past the end.
    ASSERT_EQ(faces->numVertices.getNum(), count);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(faces->numVertices[i], 3) << "triangle " << i;
}

class OivCompassStarTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The reference held here keeps the star alive while actions and temporary scenes take and
        // drop theirs.
        star.reset(new OivCompassStar);
    }

    CoinRef<OivCompassStar> star;
};

TEST_F(OivCompassStarTest, ALargeStarATurnAndASmallStarOnSeparateVertexProperties)
{
    ASSERT_EQ(star->getNumChildren(), 3);
    ASSERT_EQ(star->getChild(0)->getTypeId(), SoFaceSet::getClassTypeId());
    ASSERT_EQ(star->getChild(1)->getTypeId(), SoTransform::getClassTypeId());
    ASSERT_EQ(star->getChild(2)->getTypeId(), SoFaceSet::getClassTypeId());
    SoVertexProperty* a = vertexPropertyOf(star->getChild(0));
    SoVertexProperty* b = vertexPropertyOf(star->getChild(2));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);

    auto* turn = static_cast<SoTransform*>(star->getChild(1));
    // An eighth of a turn about z puts the small points on the diagonals; at scale 0.7 a tip at
    // 1.2 comes to 0.84 from the centre.
    EXPECT_EQ(turn->rotation.getValue(), SbRotation(SbVec3f(0, 0, 1), 0.785398185f));
    EXPECT_EQ(turn->scaleFactor.getValue(), SbVec3f(0.7f, 0.7f, 0.7f));
    EXPECT_TRUE(turn->translation.isDefault() && turn->center.isDefault() &&
                turn->scaleOrientation.isDefault());

    expectTriangles(static_cast<SoFaceSet*>(star->getChild(0)), 24);
    // Six pyramids of four triangles with three corners each: 6 * 4 * 3 = 72, and one colour per
    // triangle.
    ASSERT_EQ(a->vertex.getNum(), 72);
    ASSERT_EQ(a->orderedRGBA.getNum(), 24);
    EXPECT_EQ(a->materialBinding.getValue(), SoVertexProperty::PER_FACE);

    expectTriangles(static_cast<SoFaceSet*>(star->getChild(2)), 16);
    // Four pyramids here, 4 * 4 * 3 = 48: the two along z, which fill the large star's first 24
    // vertices, are left out.
    ASSERT_EQ(b->vertex.getNum(), 48);
    // With no colours of its own the small star takes the current material's.
    EXPECT_EQ(b->orderedRGBA.getNum(), 0);
    EXPECT_TRUE(b->materialBinding.isDefault());
    for (SoVertexProperty* vp : {a, b}) {
        EXPECT_EQ(vp->normal.getNum(), 0);
        EXPECT_EQ(vp->texCoord.getNum(), 0);
    }
    // The small star repeats the pyramids of the four points in the plane.
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(b->vertex[i], a->vertex[24 + i]) << "vertex " << i;
}

// Each group is four triangles (T, B0, B1) ... (T, B3, B0) around a pyramid on
// one face of the cube from -0.1 to 0.1, all in the group's colour and
// facing away from the centre.
TEST_F(OivCompassStarTest, EachPyramidIsFourOutwardTrianglesInItsGroupColour)
{
    SoVertexProperty* a = vertexPropertyOf(star->getChild(0));
    ASSERT_EQ(a->vertex.getNum(), 72);
    for (int g = 0; g < 6; ++g) {
        const Group& group = groups[g];
        SCOPED_TRACE(group.axis);
        std::set<std::tuple<float, float, float>> corners;
        for (int d = 0; d < 4; ++d) {
            const int n = 4 * g + d;
            const SbVec3f t = a->vertex[3 * n];
            const SbVec3f b0 = a->vertex[3 * n + 1];
            const SbVec3f b1 = a->vertex[3 * n + 2];
            EXPECT_EQ(t, group.direction * group.length);
            // Neighbouring triangles share a base corner; for d = 3 the index wraps to 0 and
            // closes the ring.
            EXPECT_EQ(b1, a->vertex[3 * (4 * g + (d + 1) % 4) + 1]);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(std::fabs(b0[i]), 0.1f);
            // With each coordinate 0.1 in size, this puts the corner on the cube face turned
            // towards the tip.
            EXPECT_FLOAT_EQ(b0.dot(group.direction), 0.1f);
            corners.insert({b0[0], b0[1], b0[2]});
            // The winding decides the sign. With t = (0, 0, 0.6), b0 = (0.1, -0.1, 0.1) and b1 =
            // (0.1, 0.1, 0.1) the product is (0.1, 0, 0.02), which points outward; swapping b0 and
            // b1 would turn it inward.
            const SbVec3f normal = (b0 - t).cross(b1 - t);
            EXPECT_GT(normal.dot((t + b0 + b1) / 3), 0) << "triangle " << n;
            EXPECT_GT(normal.dot(group.direction), 0) << "triangle " << n;
            EXPECT_EQ(a->orderedRGBA[n], group.packed) << "triangle " << n;
        }
        // Four different corners make up the whole square; a repeated one would leave part of the
        // pyramid open.
        EXPECT_EQ(corners.size(), 4u);
    }
}

TEST_F(OivCompassStarTest, BoundingBoxReachesTheLongPointsAndHoldsTheSmallStar)
{
    SoGetBoundingBoxAction action(SbViewportRegion(100, 100));
    action.apply(star);
    const SbBox3f box = action.getBoundingBox();
    EXPECT_EQ(box.getMin(), SbVec3f(-1.2f, -1.2f, -0.6f));
    EXPECT_EQ(box.getMax(), SbVec3f(1.2f, 1.2f, 0.6f));

    // The small star's box is taken apart from the large one's, with the transform added first
    // because it acts only on what follows it.
    CoinRef<SoSeparator> small(new SoSeparator);
    small->addChild(star->getChild(1));
    small->addChild(star->getChild(2));
    SoGetBoundingBoxAction smallAction(SbViewportRegion(100, 100));
    smallAction.apply(small);
    const SbBox3f smallBox = smallAction.getBoundingBox();
    EXPECT_FALSE(smallBox.isEmpty());
    // Both boxes lie along the axes, so two opposite corners inside put the whole small box
    // inside.
    EXPECT_TRUE(box.intersect(smallBox.getMin()) && box.intersect(smallBox.getMax()));
}

enum class Hue { Red, Green, Blue, White, Grey, Neutral, Other };

// Indexed by the enum's value in PrintTo, so the names must keep the order of Hue.
const char* const hueNames[] = {"red", "green", "blue", "white", "grey", "neutral", "other"};
void PrintTo(Hue hue, std::ostream* os)
{
    *os << hueNames[static_cast<int>(hue)];
}

// The star is lit: a face turned to the light shows its colour at nearly
// full strength, so that white stands out from the default material's grey
// 0.8. Faces turned away show only the hue.
Hue hueOf(const Image::Pixel& p)
{
    const int high = std::max({p.r, p.g, p.b});
    const int low = std::min({p.r, p.g, p.b});
    if (high - low <= 6) {
        if (low >= 245)
            return Hue::White;
        // The default 0.8 is about 204 of 255 when turned to the light, inside this range.
        if (low >= 150 && high <= 235)
            return Hue::Grey;
        // Takes in white on a steep face: the short pyramids rise 0.5 over a half width of 0.1, so
        // their faces catch only about a fifth of a light along z.
        return Hue::Neutral;
    }
    // The leading channel must be over three times each of the others: (200, 60, 60) is red, since
    // 180 < 200, but (200, 70, 60) is not, since 210 > 200.
    auto only = [high](int c, int a, int b) { return c == high && 3 * a < c && 3 * b < c; };
    if (only(p.r, p.g, p.b))
        return Hue::Red;
    if (only(p.g, p.r, p.b))
        return Hue::Green;
    if (only(p.b, p.r, p.g))
        return Hue::Blue;
    return Hue::Other;
}

// Seen along z, with a light shining from the camera: each point in its
// colour, the diagonal points in the current material's.
TEST_F(OivCompassStarTest, PointsShowTheirColoursAndTheDiagonalsTheCurrentMaterial)
{
    REQUIRE_HEADLESS_GL(renderer);
    // The view reaches 1.3 from the centre, so the long points at 1.2 fit with a small margin.
    const OrthoPixels frame = {300, 2.6f};
    struct Sample {
        const char* point;
        float x, y;
        Hue fromFront, fromBack;  // seen from +z and from -z (whose x is mirrored)
    };
    // Diagonal samples lie about 0.42 from the centre, short of the small tips at 0.84. The large
    // +x point is only about 0.08 to either side at x = 0.3, so it does not cover them.
    const float d = 0.3f;
    const Sample samples[] = {
        {"+z / -z", 0.03f, 0.03f, Hue::Green, Hue::Neutral},
        {"+y", 0.02f, 0.5f, Hue::Red, Hue::Red},
        {"-y", 0.02f, -0.5f, Hue::White, Hue::White},
        {"+x", 0.5f, 0.02f, Hue::White, Hue::White},
        {"-x", -0.5f, 0.02f, Hue::White, Hue::White},
        {"+x+y", d, d, Hue::Blue, Hue::Blue},
        {"-x+y", -d, d, Hue::Blue, Hue::Blue},
        {"-x-y", -d, -d, Hue::Blue, Hue::Blue},
        {"+x-y", d, -d, Hue::Blue, Hue::Blue},
    };
    struct Setting {
        const char* name;
        bool blueMaterial;
    };
    for (const Setting setting : {Setting{"blue material", true}, Setting{"no material", false}}) {
        for (bool back : {false, true}) {
            SCOPED_TRACE(std::string(setting.name) + (back ? ", from -z" : ", from +z"));
            const SbRotation orientation =
                back ? SbRotation(SbVec3f(0, 1, 0), float(M_PI)) : SbRotation::identity();
            auto* content = new SoSeparator;
            auto* light = new SoDirectionalLight;
            SbVec3f direction;
            // The light turns with the camera: from the back its direction becomes (0, 0, 1). A
            // fixed light would leave the faces seen from there dark.
            orientation.multVec(SbVec3f(0, 0, -1), direction);
            light->direction = direction;
            // Light and material go in before the star, since they affect only the nodes traversed
            // after them.
            content->addChild(light);
            if (setting.blueMaterial) {
                auto* material = new SoMaterial;
                material->diffuseColor.setValue(0, 0, 1);
                content->addChild(material);
            }
            content->addChild(star);
            CoinRef<SoSeparator> scene(orthoView(content, frame.height, orientation));
            const Image image = renderer->render(scene, frame.size, frame.size);
            // Drops this scene's hold on the star before the next pass puts it in a new one; the
            // fixture's reference keeps it alive.
            scene.reset();

            for (const Sample& s : samples) {
                // The half turn about y mirrors x and leaves y alone: from the back the +x point's
                // sample at 0.5 is looked up at -0.5.
                const float x = back ? -s.x : s.x;
                Hue expected = back ? s.fromBack : s.fromFront;
                // Without a material node the default grey is current, so the diagonals change
                // while the large star keeps its stored colours.
                if (expected == Hue::Blue && !setting.blueMaterial)
                    expected = Hue::Grey;
                const Image::Pixel p = image.at(frame.column(x), frame.row(s.y));
                EXPECT_EQ(hueOf(p), expected)
                    << s.point << ": " << p.r << ", " << p.g << ", " << p.b;
            }
        }
    }
}

}  // namespace
