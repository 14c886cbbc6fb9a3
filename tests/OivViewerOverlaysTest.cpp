// The overlay layer in real SoQtExaminerViewers: drawn on top of the host's
// scene and out of its way, following the viewer's camera, surviving the
// viewer, and pacing the tree's frames.

#include "CoinRef.h"
#include "CoinRef.h"
#include "CompassProbe.h"
#include "OivOrnaments.h"
#include "HorizonTestSupport.h"
#include "ViewerHarness.h"
#include "WallScene.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivCompassXmas.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/Qt/SoQt.h>
#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/SoSceneManager.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoTranslation.h>
#include <Inventor/sensors/SoAlarmSensor.h>
#include <Inventor/sensors/SoTimerSensor.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGLWidget>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

using namespace horizon_test;

namespace {

// Where the overlays land in a frame of this size: the horizon's disc of
// radius 0.1 touches the lower-left corner of a view spanning -1 to 1 along
// the shorter side; the compass, with its labels, fits in the lower-right
// quarter.
PixelBox horizonBox(const QImage& frame)
{
    const int s = std::min(frame.width(), frame.height()) / 2;
    const int r = s / 10;
    return {r / 3, frame.height() - 2 * r + r / 3, 2 * r - r / 3, frame.height() - r / 3};
}

PixelBox compassBox(const QImage& frame)
{
    return {frame.width() / 2, frame.height() / 2, frame.width(), frame.height()};
}

// The glyph's centre in the frame, from the compass's origin.
QPoint compassCentre(const QImage& frame, const OivCompass* compass)
{
    const SbVec2f origin = compass->getOrigin();
    return QPoint(static_cast<int>(0.5f * frame.width() * (1 + origin[0])),
                  static_cast<int>(0.5f * frame.height() * (1 + origin[1])));
}

// The box moved from the lower-left or lower-right corner it is in to the
// given corner.
PixelBox inCorner(const QImage& frame, PixelBox box, bool fromRight, OivViewerOverlays::Corner corner)
{
    const bool right = corner == OivViewerOverlays::LOWER_RIGHT || corner == OivViewerOverlays::UPPER_RIGHT;
    const bool upper = corner == OivViewerOverlays::UPPER_LEFT || corner == OivViewerOverlays::UPPER_RIGHT;
    if (right != fromRight)
        box = {frame.width() - box.x1, box.y0, frame.width() - box.x0, box.y1};
    if (upper)
        box = {box.x0, frame.height() - box.y1, box.x1, frame.height() - box.y0};
    return box;
}

// The wall scene, held for the test's length.
struct WallScene {
    CoinRef<SoSeparator> root{newWallScene()};
    SoPerspectiveCamera* camera = static_cast<SoPerspectiveCamera*>(root->getChild(0));
    static constexpr PixelColour wall{wallGrey, wallGrey, wallGrey};
};

// Both overlays show: enough of each corner differs from the colour under it.
void expectOverlaysOver(const QImage& frame, const PixelColour& under)
{
    const PixelBox h = horizonBox(frame);
    const PixelBox c = compassBox(frame);
    const int area = (h.x1 - h.x0) * (h.y1 - h.y0);
    EXPECT_GT(pixelsOtherThan(frame, h, under), area / 2) << "horizon";
    EXPECT_GT(pixelsOtherThan(frame, c, under), area / 10) << "compass";
}

void expectNoOverlaysOver(const QImage& frame, const PixelColour& under)
{
    EXPECT_EQ(pixelsOtherThan(frame, horizonBox(frame), under), 0) << "horizon";
    EXPECT_EQ(pixelsOtherThan(frame, compassBox(frame), under), 0) << "compass";
}

// The compass turns by the inverse of the camera's orientation.
void expectCompassFollows(OivCompass* compass, const SoCamera* camera)
{
    SbRotation inverse = camera->orientation.getValue();
    inverse.invert();
    EXPECT_TRUE(placementTransformOf(compass)->rotation.getValue().equals(inverse, 1e-6f));
}

// The sky list a horizon with this up shows for a camera of this orientation.
std::vector<int32_t> expectedSky(const SbRotation& orientation, const SbVec3f& up)
{
    CoinRef<OivHorizonGiro> reference(new OivHorizonGiro);
    reference->setWorldUp(up);
    OivHorizonGiroAccess::split(reference, orientation);
    std::vector<int32_t> sky = values(skyOf(reference)->coordIndex);
    reference.reset();
    return sky;
}

const PixelColour black{0, 0, 0};

// Runs the event loop until an alarm set now for interval later has gone
// off, or for at most 5 s; true when it went off. Timer sensors run in the
// order of their trigger times, so by then every timer of that interval or
// shorter has run at least once.
bool runUntilTimersOfIntervalRan(const SbTime& interval)
{
    bool rang = false;
    SoAlarmSensor alarm([](void* rang, SoSensor*) { *static_cast<bool*>(rang) = true; }, &rang);
    alarm.setTimeFromNow(interval);
    alarm.schedule();
    return ViewerHarness::runUntil([&rang] { return rang; });
}

}  // namespace

// The wall scene shown in a viewer with the overlays on it.
class OivViewerOverlaysTest : public testing::Test {
protected:
    WallScene scene;
    ViewerHarness harness{scene.root};
    SoQtExaminerViewer* viewer = harness.viewer();
    OivViewerOverlays overlays{viewer};
};

TEST(OivViewerOverlaysHostTest, TheOverlaysShowOverAWallRightInFrontOfTheCamera)
{
    WallScene scene;
    ViewerHarness harness(scene.root);
    SoQtExaminerViewer* viewer = harness.viewer();
    ASSERT_TRUE(harness.runUntilFrames(1));

    // Without the layer the wall covers both corners.
    expectNoOverlaysOver(grabFrame(viewer), WallScene::wall);
    {
        OivViewerOverlays overlays(viewer);
        expectOverlaysOver(grabFrame(viewer), WallScene::wall);

        struct Case {
            const char* name;
            bool compass, horizon;
        };
        const Case cases[] = {{"compass hidden", false, true}, {"horizon hidden", true, false},
                              {"both hidden", false, false}, {"both shown", true, true}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            overlays.setCompassVisible(c.compass);
            overlays.setHorizonVisible(c.horizon);
            EXPECT_EQ(overlays.isCompassVisible(), c.compass);
            EXPECT_EQ(overlays.isHorizonVisible(), c.horizon);
            // The change alone brings the frame that shows it.
            harness.resetFrames();
            ASSERT_TRUE(harness.runUntilFrames(1));
            const QImage frame = grabFrame(viewer);
            EXPECT_EQ(pixelsOtherThan(frame, compassBox(frame), WallScene::wall) > 0, c.compass);
            EXPECT_EQ(pixelsOtherThan(frame, horizonBox(frame), WallScene::wall) > 0, c.horizon);
        }
    }
    // Gone with the layer, and the viewer draws its scene alone.
    harness.resetFrames();
    ASSERT_TRUE(harness.runUntilFrames(1));
    expectNoOverlaysOver(grabFrame(viewer), WallScene::wall);
}

// In a viewer's own window, the frames after a turn of the camera (drawn
// directly, then into the overlays' textures, then put back from them) are
// one picture, and the viewer's framebuffer is back where it was after
// each: the scene around the overlays is the same too.
TEST(OivViewerOverlaysHostTest, StillFramesAfterATurnShowTheSamePicture)
{
    WallScene scene;
    ViewerHarness harness(scene.root);
    SoQtExaminerViewer* viewer = harness.viewer();
    OivViewerOverlays overlays(viewer);
    ASSERT_TRUE(harness.runUntilIdle());
    SoCamera* camera = viewer->getCamera();
    ASSERT_NE(camera, nullptr);
    camera->orientation = SbRotation(SbVec3f(0, 1, 0), 0.3f) * camera->orientation.getValue();
    const QImage turned = grabFrame(viewer);
    expectOverlaysOver(turned, WallScene::wall);
    for (int frame = 1; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_TRUE(grabFrame(viewer) == turned);
    }
}

TEST(OivViewerOverlaysHostTest, TheOverlaysStayWhenTheSceneIsPannedOutOfView)
{
    // A root without a camera of its own: the viewer adds one.
    CoinRef<SoSeparator> root(new SoSeparator);
    root->addChild(new SoCube);
    ViewerHarness harness(root);
    SoQtExaminerViewer* viewer = harness.viewer();
    OivViewerOverlays overlays(viewer);
    ASSERT_TRUE(harness.runUntilFrames(1));
    viewer->viewAll();
    SoCamera* camera = viewer->getCamera();
    camera->position = camera->position.getValue() + SbVec3f(1000, 0, 0);

    // The harness's frame counter is culled with the scene: the frame is
    // drawn here.
    const QImage frame = grabFrame(viewer);
    EXPECT_EQ(pixelsOtherThan(frame, {0, 0, frame.width(), frame.height() / 2}, black), 0)
        << "the cube is out of view";
    expectOverlaysOver(frame, black);
}

TEST(OivViewerOverlaysHostTest, ViewAllBoundingBoxPicksCameraAndSceneGraphStayTheHosts)
{
    WallScene scene;
    ViewerHarness harness(scene.root);
    SoQtExaminerViewer* viewer = harness.viewer();
    ASSERT_TRUE(harness.runUntilFrames(1));
    SoNode* hostRoot = viewer->getSceneGraph();
    SoNode* rendered = viewer->getSceneManager()->getSceneGraph();
    const SbViewportRegion viewport = viewer->getViewportRegion();

    SoGetBoundingBoxAction boxAction(viewport);
    boxAction.apply(rendered);
    const SbBox3f hostBox = boxAction.getBoundingBox();
    viewer->viewAll();
    const SbVec3f hostViewAll = viewer->getCamera()->position.getValue();
    SoSearchAction cameras;
    cameras.setType(SoCamera::getClassTypeId());
    cameras.setInterest(SoSearchAction::ALL);
    cameras.apply(rendered);
    const int hostCameras = cameras.getPaths().getLength();

    OivViewerOverlays overlays(viewer);
    ASSERT_TRUE(harness.runUntilFrames(2));

    EXPECT_EQ(viewer->getSceneGraph(), hostRoot);
    EXPECT_EQ(viewer->getCamera(), scene.camera);
    boxAction.apply(rendered);
    EXPECT_EQ(boxAction.getBoundingBox().getMin(), hostBox.getMin());
    EXPECT_EQ(boxAction.getBoundingBox().getMax(), hostBox.getMax());
    scene.camera->position = SbVec3f(3, 2, 9);
    viewer->viewAll();
    EXPECT_EQ(viewer->getCamera()->position.getValue(), hostViewAll);
    cameras.apply(rendered);
    EXPECT_EQ(cameras.getPaths().getLength(), hostCameras);
    for (int i = 0; i < cameras.getPaths().getLength(); ++i)
        EXPECT_FALSE(cameras.getPaths()[i]->getTail()->isOfType(SoOrthographicCamera::getClassTypeId()));

    // A pick where the compass is drawn finds the wall behind it.
    scene.camera->position = SbVec3f(0, 0, 5);
    const QImage frame = grabFrame(viewer);
    const QPoint c = compassCentre(frame, overlays.compass());
    SoRayPickAction pick(viewer->getViewportRegion());
    pick.setPoint(SbVec2s(static_cast<short>(c.x()), static_cast<short>(frame.height() - 1 - c.y())));
    pick.apply(rendered);
    ASSERT_NE(pick.getPickedPoint(), nullptr);
    EXPECT_TRUE(pick.getPickedPoint()->getPath()->getTail()->isOfType(SoCube::getClassTypeId()));
    EXPECT_FALSE(pick.getPickedPoint()->getPath()->containsNode(overlays.compass()));

    // A new scene graph keeps the overlays.
    WallScene other;
    viewer->setSceneGraph(other.root);
    expectOverlaysOver(grabFrame(viewer), WallScene::wall);
    EXPECT_EQ(viewer->getSceneGraph(), other.root);
}

TEST_F(OivViewerOverlaysTest, ADragOverTheOverlaysStillTurnsTheView)
{
    ASSERT_TRUE(harness.runUntilFrames(1));
    const SbRotation before = scene.camera->orientation.getValue();

    QWidget* gl = viewer->getGLWidget();
    const QImage frame = grabFrame(viewer);
    QPoint at = compassCentre(frame, overlays.compass());
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(gl, &press);
    for (int step = 1; step <= 5; ++step) {
        at -= QPoint(8, 6);
        QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(gl, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(gl, &release);

    EXPECT_FALSE(scene.camera->orientation.getValue().equals(before, 1e-4f));
}

TEST_F(OivViewerOverlaysTest, TheOverlaysFollowANewCameraAndAToggledOne)
{
    ASSERT_TRUE(harness.runUntilFrames(1));

    const SbRotation turns[] = {SbRotation(SbVec3f(0, 1, 0), 0.7f),
                                SbRotation(SbVec3f(1, 0, 0), -0.4f),
                                SbRotation(SbVec3f(1, 1, 0), 2.0f)};
    struct Case {
        const char* name;
        void (*change)(SoQtExaminerViewer*, SoSeparator*);
    };
    const Case cases[] = {
        {"the host's camera", [](SoQtExaminerViewer*, SoSeparator*) {}},
        {"a new camera given to the viewer",
         [](SoQtExaminerViewer* v, SoSeparator* root) {
             auto* camera = new SoOrthographicCamera;
             root->replaceChild(0, camera);
             v->setCamera(camera);
         }},
        {"the camera type toggled", [](SoQtExaminerViewer* v, SoSeparator*) { v->toggleCameraType(); }},
    };
    int turn = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(viewer, scene.root);
        SoCamera* camera = viewer->getCamera();
        ASSERT_NE(camera, nullptr);
        camera->orientation = turns[turn++];
        harness.resetFrames();
        ASSERT_TRUE(harness.runUntilFrames(1));
        expectCompassFollows(overlays.compass(), camera);
        EXPECT_EQ(values(skyOf(overlays.horizon())->coordIndex),
                  expectedSky(camera->orientation.getValue(), SbVec3f(0, 0, -1)));
    }
}

TEST_F(OivViewerOverlaysTest, EachOverlayKeepsItsCornerInEveryWindowShape)
{
    ASSERT_TRUE(harness.runUntilFrames(1));
    struct Case {
        const char* name;
        short width, height;
    };
    const Case cases[] = {{"wide", 640, 240}, {"tall", 260, 520}, {"square", 400, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewer->setSize(SbVec2s(c.width, c.height));
        harness.resetFrames();
        ASSERT_TRUE(harness.runUntilFrames(1));
        const QImage frame = grabFrame(viewer);
        expectOverlaysOver(frame, WallScene::wall);
        // The middle of the view is the host's.
        const PixelBox middle = {frame.width() / 4, frame.height() / 4, frame.width() * 3 / 4,
                            frame.height() * 3 / 4};
        EXPECT_EQ(pixelsOtherThan(frame, middle, WallScene::wall), 0);
    }
}

TEST_F(OivViewerOverlaysTest, EachOverlayGoesToTheCornerItIsGiven)
{
    using C = OivViewerOverlays;
    EXPECT_EQ(overlays.getCompassCorner(), C::LOWER_RIGHT);
    EXPECT_EQ(overlays.getHorizonCorner(), C::LOWER_LEFT);
    struct Case {
        const char* name;
        C::Corner compass, horizon;
        short width, height;
    };
    const Case cases[] = {
        {"swapped, wide", C::LOWER_LEFT, C::LOWER_RIGHT, 600, 300},
        {"upper, tall", C::UPPER_LEFT, C::UPPER_RIGHT, 300, 560},
        {"upper right and lower left, square", C::UPPER_RIGHT, C::LOWER_LEFT, 420, 420},
        {"lower right and upper left, wide", C::LOWER_RIGHT, C::UPPER_LEFT, 640, 360},
    };
    const C::Corner all[] = {C::LOWER_LEFT, C::LOWER_RIGHT, C::UPPER_LEFT, C::UPPER_RIGHT};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        overlays.setCompassCorner(c.compass);
        overlays.setHorizonCorner(c.horizon);
        EXPECT_EQ(overlays.getCompassCorner(), c.compass);
        EXPECT_EQ(overlays.getHorizonCorner(), c.horizon);
        viewer->setSize(SbVec2s(c.width, c.height));
        harness.resetFrames();
        ASSERT_TRUE(harness.runUntilFrames(1));
        const QImage frame = grabFrame(viewer);
        const PixelBox h = horizonBox(frame);
        const int area = (h.x1 - h.x0) * (h.y1 - h.y0);
        // Each corner shows the overlay given it and nothing else; a corner's
        // box for one overlay overlaps the other's place in it.
        for (C::Corner corner : all) {
            const int horizon = pixelsOtherThan(frame, inCorner(frame, h, false, corner), WallScene::wall);
            const int compass =
                pixelsOtherThan(frame, inCorner(frame, compassBox(frame), true, corner), WallScene::wall);
            if (corner != c.compass)
                EXPECT_EQ(horizon > area / 2, corner == c.horizon) << "corner " << corner;
            if (corner != c.horizon)
                EXPECT_EQ(compass > area / 10, corner == c.compass) << "corner " << corner;
        }
    }
}

// Sizes in pixels stay in any window; they count the screen's device pixels
// per widget pixel, 1 under Xvfb.
TEST_F(OivViewerOverlaysTest, SizesInPixelsStayTheSameInEveryWindow)
{
    const float ratio = static_cast<float>(viewer->getGLWidget()->devicePixelRatioF());
    struct Size {
        short width, height;
    };
    const Size windows[] = {{420, 300}, {700, 520}, {360, 600}};
    // The horizon's disc and the compass's glyph as the frame shows them.
    // The compass's box is kept as its distances from the frame's right and
    // bottom sides.
    auto measure = [&](const Size& window, PixelBox& horizon, PixelBox& compass) {
        viewer->setSize(SbVec2s(window.width, window.height));
        harness.resetFrames();
        ASSERT_TRUE(harness.runUntilFrames(1));
        const QImage frame = grabFrame(viewer);
        const int w = frame.width(), h = frame.height();
        horizon = extentOf(frame, {0, h / 2, w / 3, h}, WallScene::wall);
        compass = extentOf(frame, {w * 2 / 3, h / 2, w, h}, WallScene::wall);
        // The horizon keeps to its corner, the compass a little off it.
        EXPECT_LE(horizon.x0, 1);
        EXPECT_GE(horizon.y1, h - 1);
        EXPECT_LT(compass.x1, w - 1);
        EXPECT_LT(compass.y1, h - 1);
        compass = {w - compass.x1, h - compass.y1, w - compass.x0, h - compass.y0};
    };

    overlays.setHorizonSize(30);
    overlays.setCompassSize(20);
    EXPECT_EQ(overlays.getHorizonSize(), 30.0f);
    EXPECT_EQ(overlays.getCompassSize(), 20.0f);
    PixelBox firstCompass{};
    for (const Size& window : windows) {
        SCOPED_TRACE(testing::Message() << window.width << " x " << window.height);
        PixelBox horizon{}, compass{};
        measure(window, horizon, compass);
        EXPECT_NEAR(horizon.x1 - horizon.x0, 60 * ratio, 3 * ratio);
        EXPECT_NEAR(horizon.y1 - horizon.y0, 60 * ratio, 3 * ratio);
        if (&window == &windows[0])
            firstCompass = compass;
        // The compass the same, at the same distance from its corner.
        EXPECT_NEAR(compass.x0, firstCompass.x0, 2 * ratio);
        EXPECT_NEAR(compass.y0, firstCompass.y0, 2 * ratio);
        EXPECT_NEAR(compass.x1, firstCompass.x1, 2 * ratio);
        EXPECT_NEAR(compass.y1, firstCompass.y1, 2 * ratio);
    }

    // Back at 0 the horizon's size follows the window again.
    overlays.setHorizonSize(0);
    PixelBox small{}, large{}, unused{};
    measure(windows[0], small, unused);
    measure(windows[1], large, unused);
    EXPECT_GT(large.x1 - large.x0, (small.x1 - small.x0) * 3 / 2);

    // A size that is no size changes nothing.
    for (float refused : {-1.0f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()}) {
        overlays.setHorizonSize(refused);
        overlays.setCompassSize(refused);
    }
    EXPECT_EQ(overlays.getHorizonSize(), 0.0f);
    EXPECT_EQ(overlays.getCompassSize(), 20.0f);
}

TEST(OivViewerOverlaysHostTest, TwoViewersOfOneSceneEachShowTheirOwnCamera)
{
    // One world under two roots, each with its own camera.
    WallScene world;
    auto* rootA = new SoSeparator;
    auto* rootB = new SoSeparator;
    auto* cameraA = new SoPerspectiveCamera;
    auto* cameraB = new SoPerspectiveCamera;
    rootA->addChild(cameraA);
    rootA->addChild(world.root);
    rootB->addChild(cameraB);
    rootB->addChild(world.root);
    ViewerHarness a(rootA);
    ViewerHarness b(rootB);
    OivViewerOverlays overlaysA(a.viewer());
    OivViewerOverlays overlaysB(b.viewer());
    cameraA->orientation = rolled(levelUpMinusZ(), radians(20));
    cameraB->orientation = pitched(levelUpMinusZ(), radians(-35));
    ASSERT_TRUE(a.runUntilFrames(1));
    ASSERT_TRUE(b.runUntilFrames(1));
    a.resetFrames();
    b.resetFrames();
    a.viewer()->scheduleRedraw();
    b.viewer()->scheduleRedraw();
    ASSERT_TRUE(a.runUntilFrames(1));
    ASSERT_TRUE(b.runUntilFrames(1));

    ASSERT_EQ(a.viewer()->getCamera(), cameraA);
    ASSERT_EQ(b.viewer()->getCamera(), cameraB);
    expectCompassFollows(overlaysA.compass(), cameraA);
    expectCompassFollows(overlaysB.compass(), cameraB);
    const std::vector<int32_t> skyA = expectedSky(cameraA->orientation.getValue(), SbVec3f(0, 0, -1));
    const std::vector<int32_t> skyB = expectedSky(cameraB->orientation.getValue(), SbVec3f(0, 0, -1));
    ASSERT_NE(skyA, skyB);
    EXPECT_EQ(values(skyOf(overlaysA.horizon())->coordIndex), skyA);
    EXPECT_EQ(values(skyOf(overlaysB.horizon())->coordIndex), skyB);
}

TEST_F(OivViewerOverlaysTest, TheWorldUpReachesTheHorizon)
{
    EXPECT_EQ(overlays.getWorldUp(), SbVec3f(0, 0, -1));
    // A y-up world seen level along -z: the upper half is sky.
    scene.camera->orientation = SbRotation::identity();
    overlays.setWorldUp(SbVec3f(0, 2, 0));
    EXPECT_EQ(overlays.getWorldUp(), SbVec3f(0, 1, 0));
    EXPECT_EQ(overlays.horizon()->getWorldUp(), SbVec3f(0, 1, 0));
    harness.resetFrames();
    ASSERT_TRUE(harness.runUntilFrames(1));
    EXPECT_EQ(values(skyOf(overlays.horizon())->coordIndex), list({range(0, 10), {20, 21, -1}}));
}

TEST(OivViewerOverlaysHostTest, TheViewerMayGoFirst)
{
    // A viewer deleted inside a window that stays open leaves its widgets
    // behind until the window goes.
    for (const bool windowGoesToo : {true, false}) {
        SCOPED_TRACE(windowGoesToo ? "with its window" : "its window left open");
        WallScene scene;
        auto* window = new QWidget;
        auto* viewer = new SoQtExaminerViewer(window);
        viewer->setSceneGraph(scene.root);
        viewer->show();
        SoQt::show(window);
        QPointer<QWidget> glWidget = viewer->getGLWidget();
        {
            OivViewerOverlays overlays(viewer);
            overlays.compass()->setType(OivCompass::XMAS);
            grabFrame(viewer);
            ASSERT_EQ(overlays.getViewer(), viewer);

            delete viewer;
            if (windowGoesToo) {
                delete window;
                window = nullptr;
            }
            EXPECT_EQ(overlays.getViewer(), nullptr);
            // The tree's next change (at most 10 steps away) finds no viewer
            // to draw, changes to the overlays reach for none, and the
            // widget left behind may still get the pointer.
            EXPECT_TRUE(runUntilTimersOfIntervalRan(SbTime(11.0 / overlays.getTreeStepRate())));
            overlays.setCompassVisible(false);
            overlays.compass()->setType(OivCompass::STAR);
            EXPECT_EQ(glWidget.isNull(), windowGoesToo);
            if (!glWidget.isNull()) {
                const QPointF centre(glWidget->width() / 2.0, glWidget->height() / 2.0);
                QMouseEvent move(QEvent::MouseMove, centre, Qt::NoButton, Qt::NoButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(glWidget, &move);
                QMouseEvent press(QEvent::MouseButtonPress, centre, Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(glWidget, &press);
            }
        }
        delete window;
    }
}

// The tree's lights as each frame leaves them: a callback drawn after the
// overlays, in the frame's own traversal of the layer's graph, reads the
// light switch. Room for every frame of a run is kept from the start.
class LightsAtEachFrame {
public:
    explicit LightsAtEachFrame(OivViewerOverlays& overlays) : overlays_(overlays)
    {
        seen_.reserve(4096);
        auto* root = static_cast<SoGroup*>(overlays.sceneGraph());
        reader_ = new SoCallback;
        reader_->setCallback(readCB, this);
        root->addChild(reader_);
    }
    ~LightsAtEachFrame()
    {
        auto* root = static_cast<SoGroup*>(overlays_.sceneGraph());
        root->removeChild(reader_);
    }

    void clear() { seen_.clear(); }
    int frames() const { return static_cast<int>(seen_.size()); }
    // Flashes begun in the frames seen: frames whose lights are on after a
    // frame with them out.
    int flashes() const
    {
        int count = 0;
        for (size_t i = 1; i < seen_.size(); ++i)
            count += seen_[i] != SO_SWITCH_NONE && seen_[i - 1] == SO_SWITCH_NONE ? 1 : 0;
        return count;
    }
    bool showsOnly(int32_t lights) const
    {
        return std::all_of(seen_.begin(), seen_.end(), [lights](int32_t seen) { return seen == lights; });
    }
    bool showed(int32_t lights) const
    {
        return std::find(seen_.begin(), seen_.end(), lights) != seen_.end();
    }

private:
    static void readCB(void* self, SoAction* action)
    {
        auto* reader = static_cast<LightsAtEachFrame*>(self);
        OivBaseCompass* glyph = reader->overlays_.compass()->getGlyph();
        if (!action->isOfType(SoGLRenderAction::getClassTypeId()) || glyph == nullptr
            || !glyph->isOfType(OivCompassXmas::getClassTypeId()))
            return;
        auto* lights = static_cast<SoSwitch*>(glyph->getChild(oivTreeLightSwitchChild));
        reader->seen_.push_back(lights->whichChild.getValue());
    }

    OivViewerOverlays& overlays_;
    SoCallback* reader_ = nullptr;
    std::vector<int32_t> seen_;
};

TEST_F(OivViewerOverlaysTest, AnIdleViewerDrawsTheTreeOnlyWhenItsLightsChange)
{
    LightsAtEachFrame lights(overlays);
    EXPECT_EQ(overlays.getTreeStepRate(), 20.0f);
    struct Case {
        const char* name;
        OivCompass::CompassType type;
        float rate;
        int least, most;  // frames in two seconds
    };
    // The lights change 6 times in the 31 steps of their cycle.
    const Case cases[] = {
        {"arrow", OivCompass::ARROW, 20, 0, 2},
        {"tree", OivCompass::XMAS, 20, 4, 12},
        {"star", OivCompass::STAR, 20, 0, 2},
        {"tree at 5 steps a second", OivCompass::XMAS, 5, 1, 4},
        {"tree stepped by the host's frames", OivCompass::XMAS, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        overlays.setTreeStepRate(c.rate);
        overlays.compass()->setType(c.type);
        // Lets the change take effect: an idle glyph's last frames pass,
        // a blinking tree's first frame comes.
        if (c.least == 0) {
            ASSERT_TRUE(harness.runUntilIdle());
        } else {
            harness.resetFrames();
            ASSERT_TRUE(harness.runUntilFrames(1));
        }
        harness.resetFrames();
        lights.clear();
        harness.runFor(2000);
        EXPECT_GE(harness.frames(), c.least);
        EXPECT_LE(harness.frames(), c.most);
        if (c.type == OivCompass::XMAS && c.rate == 20) {
            // Its few frames are the ones that show the lights change.
            EXPECT_GE(lights.flashes(), 2);
            EXPECT_TRUE(lights.showed(0) || lights.showed(1) || lights.showed(SO_SWITCH_ALL));
        }
    }
    // A hidden tree needs no frames.
    overlays.setTreeStepRate(20);
    overlays.compass()->setType(OivCompass::XMAS);
    overlays.setCompassVisible(false);
    ASSERT_TRUE(harness.runUntilIdle());
    harness.resetFrames();
    harness.runFor(2000);
    EXPECT_LE(harness.frames(), 2);
}

// For those who need less motion the tree's lights shine steady, all of
// them: an idle viewer draws no frame for them over a second, and frames
// drawn a while apart are the same picture. Off again, they blink.
TEST_F(OivViewerOverlaysTest, ReducedMotionHoldsTheTreesLightsSteady)
{
    LightsAtEachFrame lights(overlays);
    overlays.compass()->setType(OivCompass::XMAS);
    ASSERT_TRUE(harness.runUntilFrames(1));
    EXPECT_FALSE(overlays.isReducedMotion());
    overlays.setReducedMotion(true);
    EXPECT_TRUE(overlays.isReducedMotion());
    ASSERT_TRUE(harness.runUntilIdle());
    harness.resetFrames();
    harness.runFor(1000);
    EXPECT_EQ(harness.frames(), 0);
    lights.clear();
    const QImage first = grabFrame(viewer);
    harness.runFor(400);  // past the next blink of the cycle
    const QImage later = grabFrame(viewer);
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first == later);
    ASSERT_GE(lights.frames(), 2);
    EXPECT_TRUE(lights.showsOnly(SO_SWITCH_ALL));

    overlays.setReducedMotion(false);
    harness.resetFrames();
    lights.clear();
    harness.runFor(2000);
    EXPECT_GE(harness.frames(), 4);
    EXPECT_GE(lights.flashes(), 2);
}

// A host that draws 60 frames a second does not speed the blink up: the
// lights flash at the clock's rhythm, 3 flashes in the 1.55 seconds of a
// cycle, each lasting a step (several frames), not one frame in 31.
TEST_F(OivViewerOverlaysTest, TheBlinkKeepsTheClocksRhythmWhileTheHostDraws)
{
    overlays.compass()->setType(OivCompass::XMAS);
    LightsAtEachFrame lights(overlays);
    QTimer host;
    QObject::connect(&host, &QTimer::timeout, [&] { harness.viewer()->scheduleRedraw(); });
    host.start(16);
    ASSERT_TRUE(harness.runUntilFrames(3));
    lights.clear();
    QElapsedTimer clock;
    clock.start();
    harness.runFor(3000);
    const double seconds = clock.elapsed() / 1000.0;
    host.stop();
    // The run only means something where the host's frames came often.
    ASSERT_GT(lights.frames(), 60 * seconds / 2) << "the host drew too few frames";
    const double expected = seconds / 1.55 * 3;
    EXPECT_GE(lights.flashes(), expected - 2.5);
    EXPECT_LE(lights.flashes(), expected + 2.5);
}

TEST_F(OivViewerOverlaysTest, TheTreeDoesNotSlowFramesTheHostDrives)
{
    overlays.compass()->setType(OivCompass::XMAS);
    // The host turns the camera a hundred times a second.
    SoTimerSensor turner(
        [](void* camera, SoSensor*) {
            auto* c = static_cast<SoCamera*>(camera);
            c->orientation = SbRotation(SbVec3f(0, 1, 0), 0.001f) * c->orientation.getValue();
        },
        scene.camera);
    turner.setInterval(SbTime(0.01));
    turner.schedule();
    // The host's frames have begun.
    ASSERT_TRUE(harness.runUntilFrames(3));
    harness.resetFrames();
    harness.runFor(1000);
    turner.unschedule();
    EXPECT_GT(harness.frames(), 40);
}

TEST_F(OivViewerOverlaysTest, ARefusedUpOrFrameRateChangesNothing)
{
    overlays.setWorldUp(SbVec3f(1, 0, 0));
    overlays.setTreeFrameRate(12);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const SbVec3f& up : {SbVec3f(0, 0, 0), SbVec3f(nan, 0, 1), SbVec3f(0, inf, 0)})
        overlays.setWorldUp(up);
    for (float rate : {-3.0f, -0.001f, nan, inf})
        overlays.setTreeFrameRate(rate);
    EXPECT_EQ(overlays.getWorldUp(), SbVec3f(1, 0, 0));
    EXPECT_EQ(overlays.getTreeFrameRate(), 12.0f);
}
