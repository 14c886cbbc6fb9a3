// The viewer harness the viewer tests rely on.

#include "ViewerHarness.h"

#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoCube.h>

#include <gtest/gtest.h>

TEST(ViewerHarnessTest, AnIdleViewerStopsDrawingAndACameraChangeRedraws)
{
    ViewerHarness harness(new SoCube);
    ASSERT_TRUE(harness.runUntilFrames(1));
    ASSERT_NE(harness.viewer()->getCamera(), nullptr);
    ASSERT_TRUE(harness.runUntilIdle());
    harness.resetFrames();
    harness.runFor(500);
    EXPECT_LE(harness.frames(), 2);

    harness.viewer()->getCamera()->position.setValue(0, 0, 20);
    EXPECT_TRUE(harness.runUntilFrames(1));
}
