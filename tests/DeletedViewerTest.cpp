// Copies of the overlays follow the viewer their originals were handed, in
// whatever viewer the copy is drawn. Overlays, and copies of them, whose
// viewer is deleted while the scene is still drawn elsewhere stop following
// it and keep their last placement and split.

#include "CoinRef.h"
#include "support/CompassProbe.h"
#include "support/HorizonTestSupport.h"
#include "support/ViewerHarness.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>

#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

bool redraw(ViewerHarness& harness)
{
    harness.resetFrames();
    harness.viewer()->scheduleRedraw();
    return harness.runUntilFrames(1);
}

std::vector<int32_t> skyIndices(OivHorizonGiro* horizon)
{
    return horizon_test::values(horizon_test::skyOf(horizon)->coordIndex);
}

std::vector<int32_t> groundIndices(OivHorizonGiro* horizon)
{
    return horizon_test::values(horizon_test::groundOf(horizon)->coordIndex);
}

SbRotation inverseOf(SbRotation rotation)
{
    return rotation.invert();
}

// A host scene: its camera and a cube, and both overlays in a branch beside
// them.
struct HostScene {
    CoinRef<SoSeparator> scene{new SoSeparator};
    SoPerspectiveCamera* camera = new SoPerspectiveCamera;
    OivCompass* compass = new OivCompass;
    OivHorizonGiro* horizon = new OivHorizonGiro;

    HostScene()
    {
        camera->orientation.setValue(SbVec3f(1, 0, 0), 1.2f);
        scene->addChild(camera);
        scene->addChild(new SoCube);
        auto* overlays = new SoSeparator;
        auto* overlayCamera = new SoOrthographicCamera;
        overlayCamera->height = 2;
        overlays->addChild(overlayCamera);
        overlays->addChild(compass);
        overlays->addChild(horizon);
        scene->addChild(overlays);
    }
    HostScene(const HostScene&) = delete;
    HostScene& operator=(const HostScene&) = delete;

    void setViewer(OivFullViewer* viewer)
    {
        compass->setViewer(viewer);
        horizon->setViewer(viewer);
    }
};

// The overlays in a copy of a HostScene's scene.
OivCompass* compassIn(SoSeparator* copy)
{
    return static_cast<OivCompass*>(static_cast<SoSeparator*>(copy->getChild(2))->getChild(1));
}
OivHorizonGiro* horizonIn(SoSeparator* copy)
{
    return static_cast<OivHorizonGiro*>(static_cast<SoSeparator*>(copy->getChild(2))->getChild(2));
}

// A copy drawn in a viewer of its own, with a camera of its own, turns and
// splits for the camera of the viewer the original was handed.
TEST(OverlayCopyTest, ACopyFollowsTheViewerOfItsOriginal)
{
    HostScene host;
    ViewerHarness first(host.scene);
    host.setViewer(first.viewer());
    ASSERT_TRUE(redraw(first));
    auto copy = holdRef(static_cast<SoSeparator*>(host.scene->copy()));
    ViewerHarness copyViewer(copy);
    ASSERT_TRUE(redraw(copyViewer));
    ASSERT_NE(copyViewer.viewer()->getCamera(), first.viewer()->getCamera());
    const SbRotation own = copyViewer.viewer()->getCamera()->orientation.getValue();

    const SbRotation turned = SbRotation(SbVec3f(0, 1, 0), -0.5f) * SbRotation(SbVec3f(0, 0, 1), 0.7f);
    host.camera->orientation = turned;
    ASSERT_TRUE(redraw(copyViewer));
    EXPECT_EQ(copyViewer.viewer()->getCamera()->orientation.getValue(), own);
    EXPECT_EQ(placementTransformOf(compassIn(copy))->rotation.getValue(), inverseOf(turned));

    // The split a horizon makes for the turned camera, which differs from
    // the one for the copy's own.
    CoinRef<OivHorizonGiro> reference(new OivHorizonGiro);
    OivHorizonGiroAccess::split(reference, own);
    const std::vector<int32_t> ownSky = skyIndices(reference);
    OivHorizonGiroAccess::split(reference, turned);
    ASSERT_NE(skyIndices(reference), ownSky);
    EXPECT_EQ(skyIndices(horizonIn(copy)), skyIndices(reference));
    EXPECT_EQ(groundIndices(horizonIn(copy)), groundIndices(reference));
}

TEST(DeletedViewerTest, OverlaysAndTheirCopiesOutliveTheirViewer)
{
    // A copy of the whole scene carries the viewer to the copied overlays.
    HostScene host;
    SoSeparator* scene = host.scene;
    SoPerspectiveCamera* camera = host.camera;
    OivCompass* compass = host.compass;
    OivHorizonGiro* horizon = host.horizon;

    auto first = std::make_unique<ViewerHarness>(scene);
    compass->setViewer(first->viewer());
    horizon->setViewer(first->viewer());
    auto copy = holdRef(static_cast<SoSeparator*>(scene->copy()));
    OivCompass* copiedCompass = compassIn(copy);
    OivHorizonGiro* copiedHorizon = horizonIn(copy);
    ViewerHarness copyViewer(copy);
    ASSERT_TRUE(redraw(*first));
    ASSERT_TRUE(redraw(copyViewer));
    const SbRotation turned = placementTransformOf(compass)->rotation.getValue();
    const std::vector<int32_t> split = skyIndices(horizon);
    ASSERT_FALSE(turned.equals(SbRotation::identity(), 1e-3f));
    ASSERT_EQ(placementTransformOf(copiedCompass)->rotation.getValue(), turned);

    // Deleted inside its window, which stays open with the viewer's widgets.
    const OivViewerRef held(first->viewer());
    first->deleteViewer();
    EXPECT_EQ(held.get(), nullptr);

    // A second viewer draws the same scene and the copy after the first is
    // gone; the overlays keep what the first viewer's camera gave them.
    ViewerHarness second(scene);
    ASSERT_NE(second.viewer()->getCamera(), nullptr);
    ASSERT_TRUE(redraw(second));
    ASSERT_TRUE(redraw(copyViewer));
    camera->orientation.setValue(SbVec3f(0, 1, 0), -0.5f);
    ASSERT_TRUE(redraw(second));
    EXPECT_EQ(placementTransformOf(compass)->rotation.getValue(), turned);
    EXPECT_EQ(placementTransformOf(copiedCompass)->rotation.getValue(), turned);
    EXPECT_EQ(skyIndices(horizon), split);
    EXPECT_EQ(skyIndices(copiedHorizon), split);

    // Handed the live viewer, they follow it again.
    compass->setViewer(second.viewer());
    copiedHorizon->setViewer(second.viewer());
    ASSERT_TRUE(redraw(second));
    EXPECT_EQ(placementTransformOf(compass)->rotation.getValue(),
              inverseOf(camera->orientation.getValue()));

}

}  // namespace
