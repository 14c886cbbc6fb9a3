// The viewer harness the viewer tests rely on.

#include "ViewerHarness.h"

#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoCube.h>

#include <QElapsedTimer>

#include <gtest/gtest.h>

TEST(ViewerHarnessTest, AnIdleViewerStopsDrawingAndACameraChangeRedraws)
{
    ViewerHarness harness(new SoCube);
    ASSERT_TRUE(harness.runUntilFrames(1));
    ASSERT_NE(harness.viewer()->getCamera(), nullptr);
    ASSERT_TRUE(harness.runUntilIdle());
    // Drops the frames drawn during start-up, so the limit below applies only to the 500 ms that
    // follow. Up to two late frames are tolerated there, while continuous drawing would exceed
    // that.
    harness.resetFrames();
    harness.runFor(500);
    EXPECT_LE(harness.frames(), 2);

    harness.viewer()->getCamera()->position.setValue(0, 0, 20);
    EXPECT_TRUE(harness.runUntilFrames(1));
}

// The viewer is idle only once the frames asked for are drawn.
TEST(ViewerHarnessTest, AViewerIsIdleOnlyOnceTheFramesAskedForAreDrawn)
{
    ViewerHarness harness(new SoCube);
    ASSERT_TRUE(harness.runUntilFrames(1));
    ASSERT_TRUE(harness.runUntilIdle());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        harness.resetFrames();
        harness.viewer()->scheduleRedraw();
        EXPECT_TRUE(harness.runUntilIdle());
        // Exactly one frame per request: 0 would mean the wait ended with the redraw still
        // pending, 2 that one request drew twice. Resetting in each round keeps the counts
        // separate.
        EXPECT_EQ(harness.frames(), 1);
    }
    // A camera change asks for its frame too.
    harness.resetFrames();
    harness.viewer()->getCamera()->position.setValue(0, 0, 15);
    EXPECT_TRUE(harness.runUntilIdle());
    EXPECT_EQ(harness.frames(), 1);
}

TEST(ViewerHarnessTest, AConditionThatNeverHoldsFailsAtItsDeadline)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(ViewerHarness::runUntil([] { return false; }, 100));
    // QElapsedTimer counts milliseconds, so the wait must not give up before its 100 ms have
    // passed.
    EXPECT_GE(clock.elapsed(), 100);
    // With a timeout of 0 the condition must still be tested once before the deadline counts.
    EXPECT_TRUE(ViewerHarness::runUntil([] { return true; }, 0));
}
