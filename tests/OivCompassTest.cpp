// The compass overlay without a viewer: its children, setType, what a render
// writes, and what other traversals see. The viewer's camera is followed in
// OivCompassViewerTest.cpp.

#include "CoinRef.h"
#include "support/CaughtWarnings.h"
#include "support/CompassProbe.h"
#include "support/HeadlessRenderer.h"
#include "support/OrthoView.h"

#include "OivOrnaments.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivCompassArrow.h>
#include <OivNorvNodes/OivCompassStar.h>
#include <OivNorvNodes/OivCompassXmas.h>

#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/sensors/SoNodeSensor.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// A compass under an orthographic camera of height 2, seeing a window of
// the size in `window`.
class OivCompassTest : public testing::Test {
protected:
    void SetUp() override
    {
        compass = new OivCompass;
        auto* branch = new SoSeparator;
        branch->addChild(newWindowSizeNode(&window));
        branch->addChild(compass);
        scene.reset(orthoView(branch, 2));
    }

    void render(HeadlessRenderer* renderer) { renderer->render(scene, 32, 32); }

    SbVec2s window{100, 100};
    OivCompass* compass = nullptr;
    CoinRef<SoSeparator> scene;
};

TEST_F(OivCompassTest, ACallbackTwoTransformsAndTheArrowAtTheirDefaults)
{
    ASSERT_EQ(compass->getNumChildren(), 4);
    EXPECT_EQ(compass->getChild(0)->getTypeId(), SoCallback::getClassTypeId());
    ASSERT_EQ(compass->getChild(1)->getTypeId(), SoTransform::getClassTypeId());
    ASSERT_EQ(compass->getChild(2)->getTypeId(), SoTransform::getClassTypeId());
    EXPECT_EQ(compass->getChild(3)->getTypeId(), OivCompassArrow::getClassTypeId());
    EXPECT_EQ(compass->getType(), OivCompass::ARROW);
    for (SoTransform* t : {aspectTransformOf(compass), placementTransformOf(compass)})
        EXPECT_TRUE(t->translation.isDefault() && t->rotation.isDefault() &&
                    t->scaleFactor.isDefault() && t->scaleOrientation.isDefault() &&
                    t->center.isDefault());
}

// Without a viewer a render writes the placement's translation and scale
// only; the longer side of the window is shrunk to the shorter one.
TEST_F(OivCompassTest, TheWindowSizeSetsThePlacementAndNoCameraLeavesTheRest)
{
    REQUIRE_HEADLESS_GL(renderer);
    struct Window {
        const char* name;
        short width, height;
        SbVec3f translation;
    };
    const Window windows[] = {
        {"400 x 200", 400, 200, {1.8f, -0.9f, -1}},
        {"200 x 400", 200, 400, {0.9f, -1.8f, -1}},
        {"square", 300, 300, {0.9f, -0.9f, -1}},
        {"zero width", 0, 200, {0.9f, -0.9f, -1}},
        {"zero height", 200, 0, {0.9f, -0.9f, -1}},
        {"zero", 0, 0, {0.9f, -0.9f, -1}},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        window.setValue(w.width, w.height);
        render(renderer);
        SoTransform* placement = placementTransformOf(compass);
        EXPECT_EQ(placement->translation.getValue(), w.translation);
        EXPECT_EQ(placement->scaleFactor.getValue(), SbVec3f(0.1f, 0.1f, 0.1f));
        EXPECT_TRUE(placement->rotation.isDefault());
        SoTransform* aspect = aspectTransformOf(compass);
        EXPECT_TRUE(aspect->scaleFactor.isDefault() && aspect->rotation.isDefault() &&
                    aspect->translation.isDefault());
    }
}

// A render notifies the scene graph only where it changes a value: an idle
// viewer stays idle with the arrow and keeps drawing the blinking tree.
// Setters only store.
TEST_F(OivCompassTest, ARenderWritesOnlyWhatChangesAndTheSettersOnlyStore)
{
    REQUIRE_HEADLESS_GL(renderer);
    int notified = 0;
    SoNodeSensor sensor([](void* count, SoSensor*) { ++*static_cast<int*>(count); }, &notified);
    sensor.setPriority(0);
    sensor.attach(compass);

    render(renderer);
    EXPECT_GT(notified, 0);
    notified = 0;
    render(renderer);
    EXPECT_EQ(notified, 0);

    compass->setOrigin(SbVec2f(0.5f, -0.25f));
    compass->setScale(0.2f);
    compass->setViewer(nullptr);
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(placementTransformOf(compass)->translation.getValue(), SbVec3f(0.9f, -0.9f, -1));
    render(renderer);
    EXPECT_GT(notified, 0);
    EXPECT_EQ(placementTransformOf(compass)->translation.getValue(), SbVec3f(0.5f, 0.25f, -1));
    EXPECT_EQ(placementTransformOf(compass)->scaleFactor.getValue(), SbVec3f(0.2f, 0.2f, 0.2f));

    compass->setType(OivCompass::XMAS);
    render(renderer);
    for (int frame = 0; frame < 3; ++frame) {
        notified = 0;
        render(renderer);
        EXPECT_EQ(notified, 1) << "the light switch only";
    }
    sensor.detach();
}

// A NaN or infinite origin or scale would make the glyph vanish, and so
// would a scale at or below 0 or values so large that the glyph's box
// overflows: the setters refuse them with a warning, and the compass stays
// where it was.
TEST_F(OivCompassTest, OriginsAndScalesThatBreakTheGlyphAreRefusedWithAWarning)
{
    REQUIRE_HEADLESS_GL(renderer);
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        void (*set)(OivCompass*);
        const char* setter;
    };
    const Case cases[] = {
        {"NaN scale", [](OivCompass* c) { c->setScale(nan); }, "setScale"},
        {"infinite scale", [](OivCompass* c) { c->setScale(inf); }, "setScale"},
        {"minus infinite scale", [](OivCompass* c) { c->setScale(-inf); }, "setScale"},
        {"NaN x", [](OivCompass* c) { c->setOrigin(SbVec2f(nan, 0.5f)); }, "setOrigin"},
        {"infinite y", [](OivCompass* c) { c->setOrigin(SbVec2f(0.5f, inf)); }, "setOrigin"},
        {"both minus infinite", [](OivCompass* c) { c->setOrigin(SbVec2f(-inf, -inf)); },
         "setOrigin"},
        {"zero scale", [](OivCompass* c) { c->setScale(0.0f); }, "setScale"},
        {"negative scale", [](OivCompass* c) { c->setScale(-0.1f); }, "setScale"},
        {"huge scale", [](OivCompass* c) { c->setScale(1e38f); }, "setScale"},
        {"scale just past the largest", [](OivCompass* c) { c->setScale(1.5e6f); }, "setScale"},
        {"huge origin", [](OivCompass* c) { c->setOrigin(SbVec2f(1e38f, -1e38f)); }, "setOrigin"},
        {"huge y only", [](OivCompass* c) { c->setOrigin(SbVec2f(0.5f, -1e20f)); }, "setOrigin"},
    };
    compass->setOrigin(SbVec2f(0.5f, -0.25f));
    compass->setScale(0.2f);
    // The platform's own notes on the first render of a process come first.
    render(renderer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaughtWarnings warnings;
        c.set(compass);
        render(renderer);
        EXPECT_EQ(warnings.messages.size(), 1u) << testing::PrintToString(warnings.messages);
        EXPECT_EQ(warnings.count(std::string("OivCompass::") + c.setter), 1);
        EXPECT_EQ(placementTransformOf(compass)->translation.getValue(),
                  SbVec3f(0.5f, 0.25f, -1));
        EXPECT_EQ(placementTransformOf(compass)->scaleFactor.getValue(),
                  SbVec3f(0.2f, 0.2f, 0.2f));
    }
    // Good values still come through, silently.
    CaughtWarnings warnings;
    compass->setOrigin(SbVec2f(-0.5f, 0.5f));
    compass->setScale(0.3f);
    render(renderer);
    EXPECT_TRUE(warnings.messages.empty());
    EXPECT_EQ(placementTransformOf(compass)->translation.getValue(), SbVec3f(-0.5f, -0.5f, -1));
    EXPECT_EQ(placementTransformOf(compass)->scaleFactor.getValue(), SbVec3f(0.3f, 0.3f, 0.3f));
}

// The largest values taken, in the narrowest window, still give a finite
// box and picks that are finite where they hit.
TEST_F(OivCompassTest, TheLargestValuesTakenKeepTheBoxAndPicksFinite)
{
    REQUIRE_HEADLESS_GL(renderer);
    // The platform's own notes on the first render of a process come first.
    render(renderer);
    CaughtWarnings warnings;
    compass->setScale(1e6f);
    compass->setOrigin(SbVec2f(1e6f, -1e6f));
    window.setValue(1, 32767);
    render(renderer);
    EXPECT_TRUE(warnings.messages.empty()) << testing::PrintToString(warnings.messages);
    const SbViewportRegion viewport(32, 32);
    SoGetBoundingBoxAction bounds(viewport);
    bounds.apply(scene);
    const SbBox3f box = bounds.getBoundingBox();
    ASSERT_FALSE(box.isEmpty());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::isfinite(box.getMin()[i]) && std::isfinite(box.getMax()[i]))
            << box.getMin()[i] << " " << box.getMax()[i];
    }
    for (const SbVec2s pixel : {SbVec2s(0, 0), SbVec2s(16, 16), SbVec2s(31, 31)}) {
        SoRayPickAction pick(viewport);
        pick.setPoint(pixel);
        pick.apply(scene);
        if (const SoPickedPoint* hit = pick.getPickedPoint()) {
            const SbVec3f p = hit->getPoint();
            EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
        }
    }
}

// The compass animates the tree before drawing it: no lights in the first
// frame, light set 0 in the fifth.
TEST_F(OivCompassTest, EachRenderStepsTheTreeBeforeItIsDrawn)
{
    REQUIRE_HEADLESS_GL(renderer);
    compass->setType(OivCompass::XMAS);
    auto* tree = static_cast<SoGroup*>(compass->getChild(3));
    auto* lights = static_cast<SoSwitch*>(tree->getChild(oivTreeLightSwitchChild));
    EXPECT_EQ(lights->whichChild.getValue(), SO_SWITCH_ALL);
    for (int frame = 1; frame <= 5; ++frame) {
        render(renderer);
        EXPECT_EQ(lights->whichChild.getValue(), frame == 5 ? 0 : SO_SWITCH_NONE)
            << "frame " << frame;
    }
}

TEST_F(OivCompassTest, SetTypeBuildsANewGlyphEachTimeAndNoneOutsideTheKinds)
{
    struct Kind {
        OivCompass::CompassType type;
        SoType glyph;
    };
    const Kind kinds[] = {{OivCompass::STAR, OivCompassStar::getClassTypeId()},
                          {OivCompass::ARROW, OivCompassArrow::getClassTypeId()},
                          {OivCompass::XMAS, OivCompassXmas::getClassTypeId()},
                          {OivCompass::XMAS, OivCompassXmas::getClassTypeId()}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.glyph.getName().getString());
        CoinRef<SoNode> old(compass->getChild(3));
        compass->setType(kind.type);
        EXPECT_EQ(compass->getType(), kind.type);
        ASSERT_EQ(compass->getNumChildren(), 4);
        EXPECT_EQ(compass->getChild(3)->getTypeId(), kind.glyph);
        EXPECT_NE(compass->getChild(3), old);
        EXPECT_EQ(compass->findChild(old), -1);
        EXPECT_EQ(old->getRefCount(), 1);  // ours only: the compass let it go
    }

    for (int value : {-1, 3}) {
        SCOPED_TRACE("value " + std::to_string(value));
        compass->setType(static_cast<OivCompass::CompassType>(value));
        EXPECT_EQ(compass->getType(), value);
        EXPECT_EQ(compass->getNumChildren(), 3);
    }
    // With no glyph to animate a render still places the (absent) glyph.
    REQUIRE_HEADLESS_GL(renderer);
    render(renderer);
    EXPECT_EQ(placementTransformOf(compass)->scaleFactor.getValue(), SbVec3f(0.1f, 0.1f, 0.1f));
    compass->setType(OivCompass::ARROW);
    EXPECT_EQ(compass->getNumChildren(), 4);
}

// Viewers take the scene's bounding box in every frame (for their clipping
// planes), and a separator with a valid bounding box is culled when the box
// lies outside the view. The compass must not be: only its render puts the
// glyph back in view after the window has changed its shape.
TEST_F(OivCompassTest, AfterTheWindowChangesShapeTheGlyphIsPlacedAndDrawnAgain)
{
    REQUIRE_HEADLESS_GL(renderer);
    CoinRef<SoSeparator> view(orthoView(compass, 2));  // the compass sees the real window
    const SbColor background(0, 0, 0.5f);
    renderer->render(view, 400, 200, background);
    EXPECT_EQ(placementTransformOf(compass)->translation.getValue(), SbVec3f(1.8f, -0.9f, -1));

    SoGetBoundingBoxAction(SbViewportRegion(200, 200)).apply(view);
    const Image image = renderer->render(view, 200, 200, background);
    EXPECT_EQ(placementTransformOf(compass)->translation.getValue(), SbVec3f(0.9f, -0.9f, -1));
    // The arrow's shaft, seen from its +z side, a little below the centre
    // of the glyph at (0.9, -0.9).
    const OrthoPixels frame = {200, 2};
    EXPECT_TRUE(isColor(image.at(frame.column(0.9f), frame.row(-0.95f)), 0, 204, 0));
}

// Other traversals pass the callback by: before the first render they see
// the glyph through identity transforms, afterwards where the last render
// put it.
TEST_F(OivCompassTest, PickAndBoundingBoxSeeTheTransformsOfTheLastRender)
{
    const SbViewportRegion viewport(100, 100);
    SoGetBoundingBoxAction box(viewport);
    box.apply(compass);
    EXPECT_EQ(box.getBoundingBox().getMin(), SbVec3f(-0.5f, -1, -0.25f));
    EXPECT_EQ(box.getBoundingBox().getMax(), SbVec3f(0.5f, 1, 0.25f));

    SoRayPickAction pick(viewport);
    pick.setRay(SbVec3f(0, -0.5f, 5), SbVec3f(0, 0, -1));
    pick.apply(compass);
    const SoPickedPoint* hit = pick.getPickedPoint();
    ASSERT_NE(hit, nullptr);
    EXPECT_FLOAT_EQ(hit->getPoint()[2], 0.25f);
    EXPECT_TRUE(placementTransformOf(compass)->translation.isDefault());

    REQUIRE_HEADLESS_GL(renderer);
    render(renderer);
    SoGetBoundingBoxAction after(viewport);
    after.apply(compass);
    const SbVec3f centre = after.getBoundingBox().getCenter();
    EXPECT_FLOAT_EQ(centre[0], 0.9f);
    EXPECT_FLOAT_EQ(centre[1], -0.9f);
    EXPECT_FLOAT_EQ(centre[2], -1);
    pick.apply(compass);
    EXPECT_EQ(pick.getPickedPoint(), nullptr);
}

}  // namespace
