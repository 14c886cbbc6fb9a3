// The compass in a real SoQtExaminerViewer: it follows the viewer's camera,
// corrects the window's aspect under LEAVE_ALONE, and leaves an idle viewer
// idle unless its glyph is the blinking tree.

#include "CoinRef.h"
#include "support/CompassProbe.h"
#include "support/ViewerHarness.h"

#include "OivOrnaments.h"

#include <OivNorvNodes/OivCompass.h>

#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/sensors/SoFieldSensor.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// A host's scene: its camera and a cube, and beside them the compass in a
// branch of its own under an orthographic camera of height 2. The compass
// sees a window of the size in `window`.
struct CompassScene {
    CompassScene()
    {
        scene.reset(new SoSeparator);
        camera = new SoPerspectiveCamera;
        scene->addChild(camera);
        scene->addChild(new SoCube);
        auto* overlay = new SoSeparator;
        overlay->addChild(newWindowSizeNode(&window));
        auto* overlayCamera = new SoOrthographicCamera;
        overlayCamera->height = 2;
        overlay->addChild(overlayCamera);
        compass = new OivCompass;
        overlay->addChild(compass);
        scene->addChild(overlay);
    }

    SbVec2s window{400, 300};
    CoinRef<SoSeparator> scene;
    SoPerspectiveCamera* camera = nullptr;
    OivCompass* compass = nullptr;
};

bool redraw(ViewerHarness& harness)
{
    harness.resetFrames();
    harness.viewer()->scheduleRedraw();
    return harness.runUntilFrames(1);
}

SbRotation inverseOf(const SbRotation& rotation)
{
    SbRotation inverse = rotation;
    inverse.invert();
    return inverse;
}

TEST(OivCompassViewerTest, TurnsAgainstTheCameraAndCorrectsTheAspectOnlyUnderLeaveAlone)
{
    CompassScene view;
    ViewerHarness harness(view.scene);
    ASSERT_EQ(harness.viewer()->getCamera(), view.camera);
    view.compass->setViewer(harness.viewer());
    view.camera->orientation.setValue(SbVec3f(1, 2, 0.5f), 0.7f);
    ASSERT_TRUE(redraw(harness));
    SoTransform* placement = placementTransformOf(view.compass);
    SoTransform* aspect = aspectTransformOf(view.compass);
    EXPECT_EQ(placement->rotation.getValue(), inverseOf(view.camera->orientation.getValue()));
    EXPECT_TRUE(aspect->scaleFactor.isDefault());

    // A turn of the camera redraws by itself, and the glyph follows, also
    // when the camera looks away from where the glyph is in world space.
    for (float angle : {-1.1f, float(M_PI)}) {
        harness.resetFrames();
        view.camera->orientation.setValue(SbVec3f(0, 1, 0), angle);
        ASSERT_TRUE(harness.runUntilFrames(1));
        EXPECT_EQ(placement->rotation.getValue(), inverseOf(view.camera->orientation.getValue()))
            << "turned by " << angle;
    }

    view.camera->viewportMapping = SoCamera::LEAVE_ALONE;
    struct Window {
        const char* name;
        short width, height;
        SbVec3f aspect, translation;
    };
    const Window windows[] = {
        {"square", 300, 300, {1, 1, 1}, {0.9f, -0.9f, -1}},
        {"zero width", 0, 200, {1, 1, 1}, {0.9f, -0.9f, -1}},
        {"zero height", 200, 0, {1, 1, 1}, {0.9f, -0.9f, -1}},
        {"200 x 400", 200, 400, {1, 0.5f, 1}, {0.9f, -1.8f, -1}},
        {"400 x 200", 400, 200, {0.5f, 1, 1}, {1.8f, -0.9f, -1}},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        view.window.setValue(w.width, w.height);
        ASSERT_TRUE(redraw(harness));
        EXPECT_EQ(aspect->scaleFactor.getValue(), w.aspect);
        EXPECT_EQ(placement->translation.getValue(), w.translation);
        EXPECT_EQ(placement->scaleFactor.getValue(), SbVec3f(0.1f, 0.1f, 0.1f));
        EXPECT_TRUE(aspect->translation.isDefault() && aspect->rotation.isDefault());
    }

    // Other mappings keep the factors of the last LEAVE_ALONE render.
    view.camera->viewportMapping = SoCamera::ADJUST_CAMERA;
    view.window.setValue(200, 400);
    ASSERT_TRUE(redraw(harness));
    EXPECT_EQ(aspect->scaleFactor.getValue(), SbVec3f(0.5f, 1, 1));
    EXPECT_EQ(placement->translation.getValue(), SbVec3f(0.9f, -1.8f, -1));
}

TEST(OivCompassViewerTest, AViewerWithoutACameraLeavesAspectAndRotationAlone)
{
    CompassScene view;
    ViewerHarness harness(view.scene);
    auto* empty = new SoQtExaminerViewer(nullptr);
    ASSERT_EQ(empty->getCamera(), nullptr);
    view.camera->viewportMapping = SoCamera::LEAVE_ALONE;
    view.compass->setViewer(empty);
    ASSERT_TRUE(redraw(harness));
    SoTransform* placement = placementTransformOf(view.compass);
    EXPECT_TRUE(aspectTransformOf(view.compass)->scaleFactor.isDefault());
    EXPECT_TRUE(placement->rotation.isDefault());
    EXPECT_EQ(placement->translation.getValue(), SbVec3f(0.9f / 0.75f, -0.9f, -1));
    EXPECT_EQ(placement->scaleFactor.getValue(), SbVec3f(0.1f, 0.1f, 0.1f));
    view.compass->setViewer(nullptr);
    delete empty;
}

// Measured in frames the viewer draws on its own: with a still glyph it
// draws the first frames and stops until something changes; the tree's
// blinking keeps it drawing.
TEST(OivCompassViewerTest, AnIdleViewerStaysIdleUnlessTheTreeBlinks)
{
    struct Kind {
        const char* name;
        OivCompass::CompassType type;
        bool blinks;
    };
    const Kind kinds[] = {{"arrow", OivCompass::ARROW, false},
                          {"star", OivCompass::STAR, false},
                          {"tree", OivCompass::XMAS, true}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        CompassScene view;
        view.compass->setType(kind.type);
        view.compass->setViewer(nullptr);
        ViewerHarness harness(view.scene);
        view.compass->setViewer(harness.viewer());
        ASSERT_TRUE(harness.runUntilFrames(1));
        if (kind.blinks) {
            // Two whole cycles drawn on the viewer's own, one step a frame.
            auto* glyph = static_cast<SoGroup*>(view.compass->getChild(3));
            auto* lights = static_cast<SoSwitch*>(glyph->getChild(oivTreeLightSwitchChild));
            std::vector<int> written;
            SoFieldSensor sensor(
                [](void* data, SoSensor* s) {
                    auto* field = static_cast<SoSFInt32*>(static_cast<SoFieldSensor*>(s)->getAttachedField());
                    static_cast<std::vector<int>*>(data)->push_back(field->getValue());
                },
                &written);
            sensor.setPriority(0);
            sensor.attach(&lights->whichChild);
            harness.resetFrames();
            EXPECT_TRUE(harness.runUntilFrames(62, 20000));
            sensor.detach();
            EXPECT_GE(written.size(), 62u);
            EXPECT_EQ(std::set<int>(written.begin(), written.end()),
                      (std::set<int>{SO_SWITCH_ALL, SO_SWITCH_NONE, 0, 1}));
            continue;
        }
        ASSERT_TRUE(harness.runUntilIdle());
        harness.resetFrames();
        harness.runFor(1000);
        EXPECT_LE(harness.frames(), 2);

        harness.resetFrames();
        view.camera->orientation.setValue(SbVec3f(1, 0, 0), 0.4f);
        EXPECT_TRUE(harness.runUntilFrames(1));
        EXPECT_EQ(placementTransformOf(view.compass)->rotation.getValue(),
                  inverseOf(view.camera->orientation.getValue()));
    }
}

}  // namespace
