// Overlays, and copies of them, whose viewer is deleted while the scene is
// still drawn elsewhere: they stop following it and keep their last
// placement and split.

#include "support/CompassProbe.h"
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
    const auto* sky = static_cast<SoIndexedFaceSet*>(horizon->getChild(2));
    return std::vector<int32_t>(sky->coordIndex.getValues(0),
                                sky->coordIndex.getValues(0) + sky->coordIndex.getNum());
}

TEST(DeletedViewerTest, OverlaysAndTheirCopiesOutliveTheirViewer)
{
    // A host scene with both overlays in a branch beside it, and a copy of
    // the whole scene, which carries the viewer to the copied overlays.
    auto* scene = new SoSeparator;
    scene->ref();
    auto* camera = new SoPerspectiveCamera;
    camera->orientation.setValue(SbVec3f(1, 0, 0), 1.2f);
    scene->addChild(camera);
    scene->addChild(new SoCube);
    auto* overlays = new SoSeparator;
    auto* overlayCamera = new SoOrthographicCamera;
    overlayCamera->height = 2;
    overlays->addChild(overlayCamera);
    auto* compass = new OivCompass;
    overlays->addChild(compass);
    auto* horizon = new OivHorizonGiro;
    overlays->addChild(horizon);
    scene->addChild(overlays);

    auto first = std::make_unique<ViewerHarness>(scene);
    compass->setViewer(first->viewer());
    horizon->setViewer(first->viewer());
    auto* copy = static_cast<SoSeparator*>(scene->copy());
    copy->ref();
    auto* copiedOverlays = static_cast<SoSeparator*>(copy->getChild(2));
    auto* copiedCompass = static_cast<OivCompass*>(copiedOverlays->getChild(1));
    auto* copiedHorizon = static_cast<OivHorizonGiro*>(copiedOverlays->getChild(2));
    ViewerHarness copyViewer(copy);
    ASSERT_TRUE(redraw(*first));
    ASSERT_TRUE(redraw(copyViewer));
    const SbRotation turned = placementTransformOf(compass)->rotation.getValue();
    const std::vector<int32_t> split = skyIndices(horizon);
    ASSERT_FALSE(turned.equals(SbRotation::identity(), 1e-3f));
    ASSERT_EQ(placementTransformOf(copiedCompass)->rotation.getValue(), turned);

    const OivViewerRef held(first->viewer());
    first.reset();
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
    SbRotation inverse = camera->orientation.getValue();
    inverse.invert();
    EXPECT_EQ(placementTransformOf(compass)->rotation.getValue(), inverse);

    copy->unref();
    scene->unref();
}

}  // namespace
