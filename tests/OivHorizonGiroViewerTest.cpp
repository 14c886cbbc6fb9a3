// The artificial horizon in a real SoQtExaminerViewer: the split follows the
// orientation of the viewer's camera, and an idle viewer stays idle.

#include "HorizonTestSupport.h"
#include "ViewerHarness.h"

#include <OivNorvNodes/OivHorizonGiro.h>

#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace horizon_test;

namespace {

// A host's scene: its world under its own perspective camera, which the
// viewer takes as its camera, and beside it the horizon in a branch of its
// own under an orthographic camera of height 2. A probe after the horizon
// records the lists each frame drew.
struct HorizonScene {
    struct Drawn {
        std::vector<int32_t> sky, ground;
    };

    SoSeparator* scene = new SoSeparator;
    OivHorizonGiro* horizon = new OivHorizonGiro;
    std::vector<Drawn> drawn;

    HorizonScene()
    {
        auto* world = new SoSeparator;
        world->addChild(new SoPerspectiveCamera);
        world->addChild(new SoCube);
        scene->addChild(world);

        auto* overlay = new SoSeparator;
        overlay->addChild(horizon);
        auto* probe = new SoCallback;
        probe->setCallback(probeCB, this);
        overlay->addChild(probe);
        scene->addChild(overlayBranch(overlay));
    }

    SoIndexedFaceSet* sky() const { return static_cast<SoIndexedFaceSet*>(horizon->getChild(2)); }
    SoIndexedFaceSet* ground() const
    {
        return static_cast<SoIndexedFaceSet*>(horizon->getChild(3));
    }
    const SoMFVec3f& vertices() const
    {
        return static_cast<SoVertexProperty*>(sky()->vertexProperty.getValue())->vertex;
    }

    static void probeCB(void* self, SoAction* action)
    {
        if (!action->isOfType(SoGLRenderAction::getClassTypeId()))
            return;
        auto* s = static_cast<HorizonScene*>(self);
        s->drawn.push_back({values(s->sky()->coordIndex), values(s->ground()->coordIndex)});
    }
};

}  // namespace

// The scene in a viewer that the horizon follows, after its first frame.
class OivHorizonGiroViewerTest : public testing::Test {
protected:
    void SetUp() override
    {
        s.horizon->setViewer(harness.viewer());
        ASSERT_TRUE(harness.runUntilFrames(1));
    }
    void TearDown() override { s.horizon->setViewer(nullptr); }

    // Sets the camera's orientation and waits for the frame that draws it.
    void showOrientation(const SbRotation& orientation)
    {
        harness.viewer()->getCamera()->orientation = orientation;
        harness.resetFrames();
        ASSERT_TRUE(harness.runUntilFrames(1));
    }

    HorizonScene s;
    ViewerHarness harness{s.scene};
};

TEST_F(OivHorizonGiroViewerTest, TheSplitFollowsTheCameraOrientation)
{
    const std::vector<int32_t> allRim = list({range(0, 19), {-1}});
    const std::vector<int32_t> empty = {-1};
    struct Case {
        const char* name;
        SbRotation orientation;
        std::vector<int32_t> sky, ground;
        std::function<void(const SoMFVec3f&)> checkCrossings;
    };
    const SbRotation level = levelUpMinusZ();
    const Case cases[] = {
        {"sky 0-4 and 15-19", rolled(level, radians(99)),
         list({range(0, 4), {20, 21}, range(15, 19), {-1}}),
         list({{20}, range(5, 14), {21, -1}})},
        {"sky 0-9", rolled(level, radians(9)),
         list({range(0, 9), {20, 21, -1}}),
         list({{20}, range(10, 19), {21, -1}})},
        {"sky 3-12", rolled(level, radians(-45)),
         list({{20}, range(3, 12), {21, -1}}),
         list({range(0, 2), {20, 21}, range(13, 19), {-1}})},
        {"looking along -z: all sky", looking(SbVec3f(0, 0, -1), SbVec3f(0, 1, 0)),
         allRim, empty},
        {"looking along +z: all ground", looking(SbVec3f(0, 0, 1), SbVec3f(0, 1, 0)),
         empty, allRim},
        {"level with up along -z: chord on the bar, sky above", level,
         list({range(0, 10), {20, 21, -1}}),
         list({{20}, range(11, 19), {21, -1}}),
         [](const SoMFVec3f& v) {
             EXPECT_TRUE(v[20].equals(SbVec3f(-1, 0, 0), 1e-5f));
             EXPECT_TRUE(v[21].equals(SbVec3f(1, 0, 0), 1e-5f));
         }},
        {"pitched to tan 2.6 towards -z: no chord", pitched(level, std::atan(2.6f)),
         allRim, empty},
        {"pitched to tan 2.6 towards +z: no chord", pitched(level, -std::atan(2.6f)),
         empty, allRim},
        // The chord runs parallel to the bar, 0.4 tan(alpha) = 0.96 below it.
        {"pitched to tan 2.4: a sliver of ground", pitched(level, std::atan(2.4f)),
         list({range(0, 14), {20, 21}, range(16, 19), {-1}}),
         {20, 15, 21, -1},
         [](const SoMFVec3f& v) {
             EXPECT_NEAR(v[20][1], -0.96f, 1e-5f);
             EXPECT_NEAR(v[21][1], -0.96f, 1e-5f);
         }},
        // Level and upright, looking along -x: vertex 0 lies exactly on the
        // plane, and the first crossing falls on it.
        {"rim vertex on the plane counts as sky",
         looking(SbVec3f(-1, 0, 0), SbVec3f(0, 0, 1)),
         list({{0, 20, 21}, range(11, 19), {-1}}),
         list({{20}, range(1, 10), {21, -1}}),
         [](const SoMFVec3f& v) { EXPECT_EQ(v[20], SbVec3f(1, 0, 0)); }},
    };

    ASSERT_TRUE(harness.viewer()->getCamera()->isOfType(SoPerspectiveCamera::getClassTypeId()));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.drawn.clear();
        showOrientation(c.orientation);
        ASSERT_FALSE(s.drawn.empty());
        EXPECT_EQ(s.drawn.front().sky, c.sky);
        EXPECT_EQ(s.drawn.front().ground, c.ground);
        EXPECT_EQ(values(s.sky()->coordIndex), c.sky);
        EXPECT_EQ(values(s.ground()->coordIndex), c.ground);
        if (c.checkCrossings)
            c.checkCrossings(s.vertices());
    }

    // The on-plane case holds only if the plane really passes through
    // vertex 0 with the orientation as the camera keeps it.
    const SbVec3f normal = horizonNormal(looking(SbVec3f(-1, 0, 0), SbVec3f(0, 0, 1)));
    EXPECT_EQ((s.vertices()[0] + discFromEye).dot(normal), 0.0f);
}

TEST_F(OivHorizonGiroViewerTest, AnIdleViewerStaysIdleAndTheNextFrameShowsACameraChange)
{
    SoCamera* camera = harness.viewer()->getCamera();
    camera->orientation = levelUpMinusZ();
    ASSERT_TRUE(harness.runUntilIdle());

    // The horizon writes nothing that is already there, so nothing asks for
    // another frame.
    harness.resetFrames();
    harness.runFor(1000);
    EXPECT_LE(harness.frames(), 2);

    // The frame that follows a change draws the new split.
    s.drawn.clear();
    showOrientation(looking(SbVec3f(0, 0, 1), SbVec3f(0, 1, 0)));
    ASSERT_FALSE(s.drawn.empty());
    EXPECT_EQ(s.drawn.front().sky, std::vector<int32_t>{-1});
    EXPECT_EQ(s.drawn.front().ground, list({range(0, 19), {-1}}));

    // And then the viewer is idle again.
    ASSERT_TRUE(harness.runUntilIdle());
    harness.resetFrames();
    harness.runFor(1000);
    EXPECT_LE(harness.frames(), 2);
}

TEST_F(OivHorizonGiroViewerTest, WithoutACameraOrAViewerTheLastSplitStays)
{
    showOrientation(rolled(levelUpMinusZ(), radians(-45)));
    const std::vector<int32_t> sky = values(s.sky()->coordIndex);
    const std::vector<int32_t> ground = values(s.ground()->coordIndex);
    const SbVec3f first = s.vertices()[firstCrossing];
    const SbVec3f second = s.vertices()[secondCrossing];
    ASSERT_NE(sky, ground);

    // A viewer that has no scene has no camera.
    QWidget window;
    SoQtExaminerViewer cameraless(&window);
    ASSERT_EQ(cameraless.getCamera(), nullptr);

    struct Case {
        const char* name;
        OivFullViewer* viewer;
    };
    const Case cases[] = {
        {"viewer without a camera", &cameraless},
        {"no viewer", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.horizon->setViewer(c.viewer);
        s.drawn.clear();
        // A change of the drawing viewer's camera makes it draw again.
        showOrientation(looking(SbVec3f(0, 0, 1), SbVec3f(0, 1, 0)));
        ASSERT_FALSE(s.drawn.empty());
        EXPECT_EQ(s.drawn.front().sky, sky);
        EXPECT_EQ(s.drawn.front().ground, ground);
        EXPECT_EQ(s.vertices()[firstCrossing], first);
        EXPECT_EQ(s.vertices()[secondCrossing], second);
    }
}
