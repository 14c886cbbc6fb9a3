// The clickable parts of the overlays: which axis a glyph shows where a ray
// meets it, the part under a pixel, and the lighter copy of the hovered part.

#include "CoinRef.h"
#include "compass/OivCompassView.h"
#include "horizon/OivHorizonView.h"
#include "hosts/OivOverlayHost.h"

#include "support/HeadlessRenderer.h"
#include "support/RealPick.h"
#include "support/HorizonTestSupport.h"
#include "support/OrthoView.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivCompassArrow.h>
#include <OivNorvNodes/OivCompassStar.h>
#include <OivNorvNodes/OivCompassXmas.h>
#include <OivNorvNodes/OivHorizonGiro.h>

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Tests overlay picking and highlighting separately, joined by OivOverlayPart, which names an
// overlay, a kind and, for a glyph, an axis. The picking tests build a small graph, send a ray or
// a pixel with a radius through it and check the part that comes back. The highlight tests do no
// picking: they build parts by hand, pass them through show to the compass and horizon views, then
// read switches, vertices or rendered pixels. The views remember the part they show from one call
// to the next, so the order of show, setType and render within a test matters.
enum Glyph { ARROW, STAR, TREE };

// The new node has no reference yet, so the caller has to take it into a CoinRef. Without one, the
// glyph would die with the graph partOnRay puts it in, and the returned overlay pointer would
// dangle.
SoNode* newGlyph(Glyph glyph)
{
    switch (glyph) {
    case ARROW: return new OivCompassArrow;
    case STAR: return new OivCompassStar;
    case TREE: return new OivCompassXmas;
    }
    return nullptr;
}

// What a ray from start along direction meets first, in a graph of the
// glyph under a transform.
OivOverlayPart partOnRay(SoNode* glyph, const SbRotation& turn, const SbVec3f& start,
                         const SbVec3f& direction)
{
    CoinRef<SoSeparator> root(new SoSeparator);
    auto* transform = new SoTransform;
    transform->rotation = turn;
    // The transform goes in before the glyph because it only affects the siblings that follow it.
    root->addChild(transform);
    root->addChild(glyph);
    SoRayPickAction pick(SbViewportRegion(100, 100));
    pick.setRay(start, direction);
    pick.apply(root);
    const SoPickedPoint* point = pick.getPickedPoint();
    // A ray that meets nothing has no picked point; it gives a default part, whose kind is
    // NOTHING.
    const OivOverlayPart part = point != nullptr ? realPartOf(*point) : OivOverlayPart();
    root.reset();
    return part;
}

const SbVec3f downward(0, 0, -1);
const SbVec3f upward(0, 0, 1);
// Stands for a miss in the table below. The axes expected of real parts are unit vectors, so zero
// cannot be mistaken for one.
const SbVec3f none(0, 0, 0);

TEST(OivOverlayPartsTest, EachPartOfEachGlyphShowsItsAxis)
{
    // One ray and the axis it should find, in the glyph's own frame, as the glyph is not turned
    // here. Rays start 5 units out, clear of the glyph, so the first surface met is the one facing
    // the start: z = 5 going down meets the +z side, z = -5 going up the -z side.
    struct Case {
        const char* name;
        Glyph glyph;
        SbVec3f start, direction, axis;  // axis none: nothing to click
    };
    const Case cases[] = {
        {"star +x point",       STAR,  SbVec3f( 0.6f,  0, 5),  downward, SbVec3f( 1,  0,  0)},
        {"star -x point",       STAR,  SbVec3f(-0.6f,  0, 5),  downward, SbVec3f(-1,  0,  0)},
        {"star +y point",       STAR,  SbVec3f( 0,  0.6f, 5),  downward, SbVec3f( 0,  1,  0)},
        {"star -y point",       STAR,  SbVec3f( 0, -0.6f, -5), upward,   SbVec3f( 0, -1,  0)},
        {"star +z point",       STAR,  SbVec3f( 0,  0,  5),    downward, SbVec3f( 0,  0,  1)},
        {"star -z point",       STAR,  SbVec3f( 0,  0, -5),    upward,   SbVec3f( 0,  0, -1)},
        {"star diagonal point", STAR,  SbVec3f( 0.42f, 0.42f, 5), downward, none},
        {"arrow tip",           ARROW, SbVec3f( 0,  0.8f, 5),  downward, SbVec3f( 0,  1,  0)},
        {"arrow tip, below",    ARROW, SbVec3f( 0.1f, 0.6f, -5), upward, SbVec3f( 0,  1,  0)},
        {"arrow green face",    ARROW, SbVec3f( 0, -0.5f, 5),  downward, SbVec3f( 0,  0,  1)},
        {"arrow red face",      ARROW, SbVec3f( 0, -0.5f, -5), upward,   SbVec3f( 0,  0, -1)},
        {"arrow green side",    ARROW, SbVec3f( 5, -0.5f, 0.1f), SbVec3f(-1, 0, 0), SbVec3f(0, 0, 1)},
        {"arrow red side",      ARROW, SbVec3f( 5, -0.5f, -0.1f), SbVec3f(-1, 0, 0), SbVec3f(0, 0, -1)},
        {"arrow beside",        ARROW, SbVec3f( 0.4f, -0.5f, 5), downward, none},
        {"tree top",            TREE,  SbVec3f( 0,  0.7f, 5),  downward, SbVec3f( 0,  1,  0)},
        {"tree green face",     TREE,  SbVec3f( 0.1f, -0.75f, 5), downward, SbVec3f(0, 0, 1)},
        {"tree red face",       TREE,  SbVec3f( 0.1f, -0.75f, -5), upward,  SbVec3f(0, 0, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoinRef<SoNode> glyph(newGlyph(c.glyph));
        const OivOverlayPart part = partOnRay(glyph, SbRotation::identity(), c.start, c.direction);
        if (c.axis == none) {
            EXPECT_EQ(part.kind, OivOverlayPart::NOTHING);
        } else {
            EXPECT_EQ(part.kind, OivOverlayPart::AXIS);
            EXPECT_EQ(part.overlay, glyph);
            // Compared exactly, without a tolerance: the part must carry the signed unit axis
            // itself, not a normal worked out from the face that was hit.
            EXPECT_EQ(part.axis, c.axis);
        }
    }
}

TEST(OivOverlayPartsTest, TheAxisIsTheGlyphsOwnWhateverTurnsIt)
{
    // Turned a quarter about x, the arrow points its tip to +z and its green
    // face to -y.
    const SbRotation quarter(SbVec3f(1, 0, 0), 1.5707964f);
    CoinRef<SoNode> arrow(newGlyph(ARROW));
    EXPECT_EQ(partOnRay(arrow, quarter, SbVec3f(0, 0, 5), downward).axis, SbVec3f(0, 1, 0));
    // The turn takes the glyph's y to world z and its z to world -y. In the arrow's own frame this
    // ray therefore starts at (0, -0.5, 5) and runs along -z, just like the "arrow green face"
    // case, and must give the same axis.
    EXPECT_EQ(partOnRay(arrow, quarter, SbVec3f(0, -5, -0.5f), SbVec3f(0, 1, 0)).axis,
              SbVec3f(0, 0, 1));
}

TEST(OivOverlayPartsTest, TheHorizonDiscLevels)
{
    CoinRef<OivHorizonGiro> horizon(new OivHorizonGiro);
    OivHorizonGiroAccess::split(horizon, SbRotation(SbVec3f(0, 1, 0), 0.3f));
    const OivOverlayPart part = partOnRay(horizon, SbRotation::identity(), SbVec3f(0.2f, -0.3f, 5),
                                          downward);
    EXPECT_EQ(part.kind, OivOverlayPart::HORIZON);
    EXPECT_EQ(part.overlay, horizon);
}

TEST(OivOverlayPartsTest, APixelNextToAThinPointStillHitsIt)
{
    // A star of scale 0.3 seen from +z in a 200 x 200 view of height 2: the
    // +x point's middle lies at pixel (118, 100), 1.6 pixels thick on
    // either side of its axis.
    CoinRef<SoSeparator> root(new SoSeparator);
    auto* camera = new SoOrthographicCamera;
    // Height 2 over 200 pixels makes 100 pixels a unit. Pixel 118 is 18 right of the centre, so x
    // = 0.18, or 0.6 in the star's frame after the scale of 0.3: the spot the "star +x point" ray
    // hits.
    camera->height = 2;
    camera->position = SbVec3f(0, 0, 5);
    root->addChild(camera);
    auto* scale = new SoTransform;
    scale->scaleFactor = SbVec3f(0.3f, 0.3f, 0.3f);
    root->addChild(scale);
    auto* star = new OivCompassStar;
    root->addChild(star);
    const SbViewportRegion viewport(200, 200);

    const OivOverlayPart on = realPartAt(root, viewport, SbVec2s(118, 100), 4);
    EXPECT_EQ(on.axis, SbVec3f(1, 0, 0));
    // Four pixels off the axis is beyond the 1.6 the point covers, so only the pick radius of 4
    // reaches it. The same pixel with radius 0 has to miss.
    const OivOverlayPart beside = realPartAt(root, viewport, SbVec2s(118, 104), 4);
    EXPECT_EQ(beside.axis, SbVec3f(1, 0, 0));
    EXPECT_EQ(realPartAt(root, viewport, SbVec2s(118, 104), 0).kind, OivOverlayPart::NOTHING);
    // This pixel is 60 columns and 60 rows from the centre, about (-2, 2) in the star's frame, too
    // far out for the radius to help.
    EXPECT_EQ(realPartAt(root, viewport, SbVec2s(40, 160), 4).kind, OivOverlayPart::NOTHING);
}

// The highlight of a compass of origin (0, 0) and scale 0.8, and of a
// horizon, seen from +z through a camera of height 2: the layer's views of
// both, placed for a frame of 100 x 100 pixels.
class OivOverlayHighlightTest : public testing::Test {
protected:
    void SetUp() override
    {
        compass = compassView.compass();
        compass->setOrigin(SbVec2f(0, 0));
        compass->setScale(0.8f);
        compassView.labels().setVisible(false);
        // Only the compass's branch is drawn. The horizon's highlight is checked through its
        // switch, never in an image.
        root->addChild(compassView.branch());
        frame.drawn = true;
        frame.viewport = SbViewportRegion(100, 100);
        frame.window = SbVec2s(100, 100);
        compassView.place(frame);
    }

    // Shows the part lighter in whichever view it belongs to.
    bool show(const OivOverlayPart& part)
    {
        // Both views are called before the results are combined. Calling them inside the || would
        // skip the horizon whenever the compass reports a change, and moving from a star point to
        // the disc would clear the one without lighting the other.
        const bool inCompass = compassView.highlight(part);
        const bool inHorizon = horizonView.highlight(part);
        return inCompass || inHorizon;
    }

    Image render(HeadlessRenderer* renderer)
    {
        // Placed again before each image, so that a glyph type or part set since the last one goes
        // through the view's placing before it is drawn.
        compassView.place(frame);
        return renderer->render(root, 100, 100);
    }

    // Finds the first switch in the branch. There must be one: with no match the path is null and
    // is not checked. The branch keeps the node alive, the caller gets no reference.
    SoSwitch* switchOf(SoNode* branch) const
    {
        SoSearchAction search;
        search.setType(SoSwitch::getClassTypeId());
        search.apply(branch);
        return static_cast<SoSwitch*>(search.getPath()->getTail());
    }

    // The faces the compass's highlight draws.
    SoVertexProperty* partVertices() const
    {
        SoSearchAction search;
        search.setType(SoIndexedFaceSet::getClassTypeId());
        // Looks below switches that are off too, so the face set is found even while no part is
        // shown.
        search.setSearchingAll(TRUE);
        search.apply(compassView.highlightBranch());
        auto* faces = static_cast<SoIndexedFaceSet*>(search.getPath()->getTail());
        return static_cast<SoVertexProperty*>(faces->vertexProperty.getValue());
    }

    bool everyVertex(const std::function<bool(const SbVec3f&)>& test) const
    {
        SoVertexProperty* vertices = partVertices();
        for (int i = 0; i < vertices->vertex.getNum(); ++i) {
            if (!test(vertices->vertex[i]))
                return false;
        }
        // An empty highlight fails, otherwise every test on the vertices would pass with nothing
        // drawn.
        return vertices->vertex.getNum() > 0;
    }

    // Takes the glyph the compass holds at the time of the call, so it has to be called again
    // after setType.
    OivOverlayPart axisOf(const SbVec3f& axis) const
    {
        OivOverlayPart part;
        part.kind = OivOverlayPart::AXIS;
        part.overlay = compass->getGlyph();
        part.axis = axis;
        return part;
    }

    CoinRef<SoSeparator> root{new SoSeparator};
    // Declared before compassView, which is constructed from it; members are destroyed in reverse,
    // so the host also outlives the view.
    OivOverlayHost host;
    OivCompassView compassView{host};
    OivHorizonView horizonView;
    OivOverlayFrame frame;
    OivCompass* compass = nullptr;
};

TEST_F(OivOverlayHighlightTest, ShowsOnlyTheHoveredPartAndTellsWhenThatChanges)
{
    compass->setType(OivCompass::STAR);
    SoSwitch* glyphSwitch = switchOf(compassView.highlightBranch());
    SoSwitch* horizonSwitch = switchOf(horizonView.ringBranch());
    EXPECT_EQ(glyphSwitch->whichChild.getValue(), SO_SWITCH_NONE);

    EXPECT_TRUE(show(axisOf(SbVec3f(1, 0, 0))));
    // The same part again is no change, so the answer is false.
    EXPECT_FALSE(show(axisOf(SbVec3f(1, 0, 0))));
    EXPECT_NE(glyphSwitch->whichChild.getValue(), SO_SWITCH_NONE);
    EXPECT_EQ(partVertices()->vertex.getNum(), 12);  // the four sides of one pyramid
    EXPECT_TRUE(everyVertex([](const SbVec3f& p) { return p[0] > 0.09f; }));
    // Goes straight from +x to -z without clearing. Vertices left over from the +x point would
    // fail the test below, so the faces must be replaced, not added to.
    EXPECT_TRUE(show(axisOf(SbVec3f(0, 0, -1))));
    EXPECT_TRUE(everyVertex([](const SbVec3f& p) { return p[2] < -0.09f; }));

    OivOverlayPart disc;
    disc.kind = OivOverlayPart::HORIZON;
    disc.overlay = horizonView.horizon();
    // One call both turns the compass's highlight off and turns the horizon's on.
    EXPECT_TRUE(show(disc));
    EXPECT_EQ(glyphSwitch->whichChild.getValue(), SO_SWITCH_NONE);
    EXPECT_NE(horizonSwitch->whichChild.getValue(), SO_SWITCH_NONE);
    EXPECT_TRUE(show(OivOverlayPart()));
    EXPECT_EQ(horizonSwitch->whichChild.getValue(), SO_SWITCH_NONE);
    EXPECT_FALSE(show(OivOverlayPart()));
}

TEST_F(OivOverlayHighlightTest, TheArrowAndTheTreeSplitAtTheirTop)
{
    const float top = 0.5f;
    const float eps = 1e-5f;
    for (OivCompass::CompassType type : {OivCompass::ARROW, OivCompass::XMAS}) {
        SCOPED_TRACE(type);
        compass->setType(type);
        ASSERT_TRUE(show(axisOf(SbVec3f(0, 1, 0))));
        // The slack is for vertices on the cut at 0.5, which the top and the halves below it
        // share.
        EXPECT_TRUE(everyVertex([&](const SbVec3f& p) { return p[1] >= top - eps; }));
        EXPECT_TRUE(show(axisOf(SbVec3f(0, 0, 1))));
        EXPECT_TRUE(everyVertex([&](const SbVec3f& p) {
            // Zero is allowed in both halves, as they meet at z = 0.
            return p[1] <= top + eps && p[2] >= 0 && p[2] <= 0.25f;
        }));
        EXPECT_TRUE(show(axisOf(SbVec3f(0, 0, -1))));
        EXPECT_TRUE(everyVertex([&](const SbVec3f& p) {
            return p[1] <= top + eps && p[2] <= 0 && p[2] >= -0.25f;
        }));
    }
}

TEST_F(OivOverlayHighlightTest, TheHoveredPartIsDrawnLighterOverTheGlyph)
{
    REQUIRE_HEADLESS_GL(renderer);
    // The arrow from +z: its shaft's middle at pixel (50, 70), its tip's at
    // (50, 20) of a 100 x 100 image.
    const Image plain = render(renderer);
    // A glyph unit is 40 pixels here: 50 a world unit, times the scale of 0.8. Row 70 is thus y =
    // -0.5 on the shaft and row 20 is y = 0.75, above the split at 0.5. Both are plain green from
    // this side, so only the highlight can tell them apart.
    ASSERT_TRUE(isColor(plain.at(50, 70), 0, 204, 0, 2));
    show(axisOf(SbVec3f(0, 0, 1)));
    const Image shaft = render(renderer);
    const Image::Pixel lit = shaft.at(50, 70);
    // Red rises from about 0 and green goes above 204 as well: the colour moves toward white
    // instead of changing to another hue.
    EXPECT_GT(lit.r, 100);
    EXPECT_GT(lit.g, 204);
    EXPECT_TRUE(isColor(shaft.at(50, 20), 0, 204, 0, 2));  // the tip is another part
    show(axisOf(SbVec3f(0, 1, 0)));
    const Image tip = render(renderer);
    EXPECT_GT(tip.at(50, 20).r, 100);
    EXPECT_TRUE(isColor(tip.at(50, 70), 0, 204, 0, 2));
}

TEST_F(OivOverlayHighlightTest, APartOfAGlyphTheCompassNoLongerHoldsShowsNothing)
{
    REQUIRE_HEADLESS_GL(renderer);
    compass->setType(OivCompass::STAR);
    const Image star = render(renderer);
    ASSERT_TRUE(show(axisOf(SbVec3f(1, 0, 0))));
    EXPECT_GT(render(renderer).countDifferences(star, 8), 10);

    compass->setType(OivCompass::ARROW);  // the star goes
    // Drawn while the star's point is still the last part asked for. Clearing the highlight
    // afterwards must not change a single pixel, which shows that nothing of the star was drawn
    // over the arrow.
    const Image arrow = render(renderer);
    EXPECT_EQ(compassView.highlighted().kind, OivOverlayPart::NOTHING);
    show(OivOverlayPart());
    EXPECT_EQ(render(renderer).countDifferences(arrow, 0), 0);
}

}  // namespace
