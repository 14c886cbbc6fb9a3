// Clicks on the overlays in a real SoQtExaminerViewer, sent as Qt mouse
// events to its GL widget: an axis of the compass turns the view to that
// axis' side, the horizon levels it, and every other event reaches the
// viewer and the host unchanged.

#include "CoinRef.h"
#include "CameraGeometry.h"
#include "CompassOnScreen.h"
#include "CompassProbe.h"
#include "ViewerHarness.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTransform.h>

#include <QApplication>
#include <QGLWidget>
#include <QImage>
#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

// Away from the origin, so that a turn about the world's origin instead of the focal point would
// move it and be noticed.
const SbVec3f focalPoint(1, 2, 3);
const float focalDistance = 10;
const int windowSize = 400;

// Heading, then pitch up and roll, in degrees, in the z-down world.
SbRotation attitude(const SbVec3f& heading, float pitch, float roll)
{
    const float rad = static_cast<float>(M_PI) / 180.0f;
    // The left factor applies first: the roll about the camera's own view axis, then the pitch
    // about its right axis, then the heading. A roll therefore never changes where the camera
    // looks, and a positive pitch lifts the view.
    return SbRotation(SbVec3f(0, 0, -1), roll * rad) * SbRotation(SbVec3f(1, 0, 0), pitch * rad) *
           looking(heading, zDownUp);
}

// A host's scene, its camera first, with the layer on its viewer: the star
// at scale 0.3, centred halfway to the lower right, so its points are a few
// pixels thick.
template <class Camera = SoPerspectiveCamera>
struct ClickScene {
    ClickScene()
    {
        root.reset(new SoSeparator);
        // The root's reference keeps the camera alive; this pointer is only a shortcut to it.
        camera = new Camera;
        root->addChild(camera);
        root->addChild(new SoCube);
        // The viewer comes from the harness, so the harness must exist before the overlays and the
        // callback are set up on it.
        harness.reset(new ViewerHarness(root, windowSize, windowSize));
        viewer()->setAnimationEnabled(FALSE);  // no spin after a drag
        viewer()->setPopupMenuEnabled(FALSE);  // the right button reaches the host
        overlays.reset(new OivViewerOverlays(viewer()));
        overlays->compass()->setType(OivCompass::STAR);
        overlays->compass()->setOrigin(SbVec2f(0.5f, 0.5f));
        overlays->compass()->setScale(0.3f);
        // Short, but not zero: a test can still see isTurning() true right after a click and then
        // wait for the end.
        overlays->setTurnDuration(0.15f);
        viewer()->setEventCallback(countEventsCB, this);
        // Comes last because it draws a frame, and the pixel helpers read the transforms which
        // that frame leaves.
        pose(looking(SbVec3f(1, 1, 1), zDownUp));
    }
    ~ClickScene()
    {
        // The overlays were built on the harness's viewer, so they go while it still exists.
        overlays.reset();
        harness.reset();
    }

    SoQtExaminerViewer* viewer() const { return harness->viewer(); }
    QWidget* gl() const { return viewer()->getGLWidget(); }

    // Puts the camera 10 from the focal point and waits for the frame that
    // places the overlays for it.
    void pose(const SbRotation& orientation)
    {
        camera->orientation = orientation;
        camera->focalDistance = focalDistance;
        // Stepping back along the view keeps the focal point fixed for every orientation. Looking
        // along (1, 0, 0), the camera stands at (1 - 10, 2, 3) = (-9, 2, 3).
        camera->position = focalPoint - viewOf(orientation) * focalDistance;
        drawn();
    }

    void drawn()
    {
        // Clears the count first, or a frame drawn earlier would satisfy the wait. A failed ASSERT
        // leaves only this helper; the calling test records the failure and carries on.
        harness->resetFrames();
        viewer()->scheduleRedraw();
        ASSERT_TRUE(harness->runUntilFrames(1));
    }

    // The inverse of the placement in pose(): position plus view times focal distance. A turn that
    // swings the camera about the focal point leaves the result unchanged.
    SbVec3f cameraFocalPoint() const
    {
        return camera->position.getValue() +
               viewOf(camera->orientation.getValue()) * camera->focalDistance.getValue();
    }

    QPoint widgetPixel(const SbVec3f& q) const { return overlayPixel(gl(), q); }
    QPoint glyphPixel(const SbVec3f& p) const { return ::glyphPixel(overlays->compass(), gl(), p); }

    QPoint horizonPixel() const
    {
        // Relies on the horizon keeping its placement transform as child 1; the cast is not
        // checked, so a change in that node's layout must be followed here.
        const auto* place = static_cast<const SoTransform*>(overlays->horizon()->getChild(1));
        return widgetPixel(place->translation.getValue());
    }

    void send(QEvent::Type type, const QPoint& at, Qt::MouseButton button,
              Qt::MouseButtons buttons) const
    {
        // The button is the one that changed, the buttons are those still held afterwards.
        // sendEvent delivers before it returns, so a test can look at the result on the next line.
        QMouseEvent event(type, at, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(gl(), &event);
    }

    void click(const QPoint& at, Qt::MouseButton button = Qt::LeftButton) const
    {
        send(QEvent::MouseButtonPress, at, button, button);
        send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }

    void drag(QPoint from, const QPoint& by) const
    {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // Five equal moves, the last one on the end point. For by = (-60, -40) each step is (-12,
        // -8). A move changes no button, so it names none, but it reports the left one as held.
        for (int step = 1; step <= 5; ++step) {
            send(QEvent::MouseMove, from + by * step / 5, Qt::NoButton, Qt::LeftButton);
        }
        send(QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
    }

    // With no button held, the viewer and the overlays see a plain hover rather than a drag.
    void hover(const QPoint& at) const { send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }

    bool turnEnds() const
    {
        // A turn that never began also counts as ended, so check isTurning() first where it
        // matters that one started.
        return ViewerHarness::runUntil([this] { return !overlays->isTurning(); });
    }

    static SbBool countEventsCB(void* scene, QEvent* event)
    {
        auto* self = static_cast<ClickScene*>(scene);
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick)
            ++self->hostPresses;
        else if (event->type() == QEvent::MouseButtonRelease)
            ++self->hostReleases;
        else if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            ++self->hostKeys;
        return FALSE;
    }

    CoinRef<SoSeparator> root;
    Camera* camera = nullptr;
    std::unique_ptr<ViewerHarness> harness;
    std::unique_ptr<OivViewerOverlays> overlays;
    int hostPresses = 0;
    int hostReleases = 0;
    int hostKeys = 0;
};

// The view from the axis' side: along -axis, the world's up on top, or
// with the axis along the up the camera's up made perpendicular to it.
void expectAxisView(const SbRotation& before, const SbRotation& after, const SbVec3f& axis)
{
    // Takes out the part of the up direction that lies along the axis. For a horizontal axis
    // nothing is lost; for an axis along the up the rest is zero, and the camera's earlier up,
    // treated the same way, replaces it.
    SbVec3f up = zDownUp - axis * zDownUp.dot(axis);
    if (up.length() < 1e-3f)
        up = upOf(before) - axis * upOf(before).dot(axis);
    // The camera stands on the axis' side and looks back at the focal point, hence the minus. Two
    // degrees leave room for a click that is rounded to whole pixels and for a camera set in
    // steps.
    EXPECT_LT(degreesBetween(viewOf(after), -axis), 2.0f);
    EXPECT_LT(degreesBetween(upOf(after), up), 2.0f);
}

// Labels a failing case by its axis, for example "(0, -1, 0)".
std::string name(const SbVec3f& v)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", v[0], v[1], v[2]);
    return text;
}

struct Attitude {
    const char* name;
    SbRotation orientation;
};
// None of these views lies near an axis; each is roughly 40 degrees or more from the closest one.
// A camera that didn't turn would therefore fail the two-degree check.
const Attitude attitudes[] = {
    {"looking down north-east",  attitude(unit(SbVec3f(1, 0.4f, 0)), -35, 0)},
    {"looking up south-west",    attitude(unit(SbVec3f(-1, -0.6f, 0)), 25, 0)},
    {"banked, heading south-east", attitude(unit(SbVec3f(-1, 1.3f, 0)), -20, 35)},
};

// The overloads let the typed tests read the zoom of either camera: an angle for the perspective
// one, a height in world units for the orthographic one.
float heightOf(const SoPerspectiveCamera* camera)
{
    return camera->heightAngle.getValue();
}

float heightOf(const SoOrthographicCamera* camera)
{
    return camera->height.getValue();
}

// Every case for each camera type a viewer may have.
template <class Camera>
class OivOverlayClicksCameraTest : public testing::Test {};
using CameraTypes = testing::Types<SoPerspectiveCamera, SoOrthographicCamera>;
// Each TYPED_TEST below runs once per listed camera, with TypeParam standing for its class.
TYPED_TEST_SUITE(OivOverlayClicksCameraTest, CameraTypes);

TYPED_TEST(OivOverlayClicksCameraTest, AClickOnAStarPointViewsFromThatSide)
{
    ClickScene<TypeParam> scene;
    for (const Attitude& a : attitudes) {
        for (const StarTarget& target : starTargets) {
            SCOPED_TRACE(std::string(a.name) + ", point " + name(target.axis));
            scene.pose(a.orientation);
            const float height = heightOf(scene.camera);
            scene.click(scene.glyphPixel(target.point));
            ASSERT_TRUE(scene.overlays->isTurning());
            ASSERT_TRUE(scene.turnEnds());
            expectAxisView(a.orientation, scene.camera->orientation.getValue(), target.axis);
            EXPECT_TRUE(scene.cameraFocalPoint().equals(focalPoint, 1e-3f));
            EXPECT_EQ(scene.camera->focalDistance.getValue(), focalDistance);
            EXPECT_EQ(heightOf(scene.camera), height);
        }
    }
    EXPECT_EQ(scene.hostPresses, 0);  // the clicks were the overlays'
}

TEST(OivOverlayClicksViewerTest, AClickOnTheArrowTipOrTheTreeTopViewsFromPlusY)
{
    ClickScene<> scene;
    for (OivCompass::CompassType type : {OivCompass::ARROW, OivCompass::XMAS}) {
        // The new glyph is in place only after the next frame; the pose() in the loop draws it
        // before the pixel is worked out.
        scene.overlays->compass()->setType(type);
        for (const Attitude& a : attitudes) {
            SCOPED_TRACE(std::string(a.name) + (type == OivCompass::ARROW ? ", arrow" : ", tree"));
            scene.pose(a.orientation);
            // On the cap that faces the camera, in the top.
            const float cap = viewOf(a.orientation)[2] > 0 ? -0.25f : 0.25f;
            // A view with positive z sees the side that faces negative z. Pitched down by 35
            // degrees in the z-down world, the view has z of about 0.57, so the click goes to the
            // cap at -0.25.
            scene.click(scene.glyphPixel(SbVec3f(0, 0.75f, cap)));
            ASSERT_TRUE(scene.overlays->isTurning());
            ASSERT_TRUE(scene.turnEnds());
            expectAxisView(a.orientation, scene.camera->orientation.getValue(), SbVec3f(0, 1, 0));
            EXPECT_TRUE(scene.cameraFocalPoint().equals(focalPoint, 1e-3f));
        }
    }
}

TEST(OivOverlayClicksViewerTest, AClickOnTheHorizonLevelsTheView)
{
    struct Case {
        const char* name;
        SbRotation orientation;
        SbVec3f heading;
    };
    const SbVec3f north(1, 0, 0);
    const SbVec3f east(0, 1, 0);
    const SbVec3f northEast = unit(SbVec3f(1, 1, 0));
    const Case cases[] = {
        {"pitched up",          attitude(north, 35, 0),        north},
        {"pitched down",        attitude(northEast, -60, 0),   northEast},
        {"rolled",              attitude(east, 0, 50),         east},
        {"pitched and rolled",  attitude(-east, 20, -70),      -east},
        // Upside down, nose up 15: the attitude of a camera pitched up 165
        // over the top from the south-west, which the shorter turn (165
        // degrees, not 180) pitches back to the south-west.
        {"inverted",            attitude(northEast, 15, 180),  -northEast},
        {"rolled past upright", attitude(northEast, 10, 120),  northEast},
    };
    ClickScene<> scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.pose(c.orientation);
        scene.click(scene.horizonPixel());
        ASSERT_TRUE(scene.overlays->isTurning());
        ASSERT_TRUE(scene.turnEnds());
        const SbRotation after = scene.camera->orientation.getValue();
        EXPECT_LT(degreesBetween(viewOf(after), c.heading), 2.0f);
        EXPECT_LT(degreesBetween(upOf(after), zDownUp), 2.0f);
        EXPECT_TRUE(scene.cameraFocalPoint().equals(focalPoint, 1e-3f));
    }
}

TEST(OivOverlayClicksViewerTest, ADragFromAStarPointTurnsTheViewAsTheViewerDoes)
{
    ClickScene<> scene;
    const SbRotation before = scene.camera->orientation.getValue();
    // Starts on a part that a plain click would act on, so only the movement makes this a drag.
    scene.drag(scene.glyphPixel(starTargets[0].point), QPoint(-60, -40));
    EXPECT_FALSE(scene.overlays->isTurning());
    const SbRotation after = scene.camera->orientation.getValue();
    // The viewer must really have rotated the camera; a swallowed drag would leave the angle at
    // zero.
    EXPECT_GT(degreesBetween(viewOf(after), viewOf(before)), 5.0f);
    EXPECT_GT(degreesBetween(viewOf(after), -starTargets[0].axis), 5.0f);  // not snapped
    // The host saw the press, given back when the drag began, and the release.
    EXPECT_EQ(scene.hostPresses, 1);
    EXPECT_EQ(scene.hostReleases, 1);
}

TEST(OivOverlayClicksViewerTest, OtherClicksReachTheViewerAndTheHostAndTurnNothing)
{
    ClickScene<> scene;
    const SbRotation before = scene.camera->orientation.getValue();
    const QPoint point = scene.glyphPixel(starTargets[2].point);
    struct Case {
        const char* name;
        // The lambdas refer to the scene and the point by reference, so they may run only inside
        // this test.
        std::function<void()> send;
        int presses;
    };
    const Case cases[] = {
        {"on the scene",     [&] { scene.click(QPoint(100, 120)); }, 1},
        {"right button",     [&] { scene.click(point, Qt::RightButton); }, 1},
        {"middle button",    [&] { scene.click(point, Qt::MiddleButton); }, 1},
        {"clicks turned off", [&] {
             // Clicks are switched back on within the case itself, so the order of the cases
             // doesn't matter.
             scene.overlays->setClickActions(false);
             scene.click(point);
             scene.overlays->setClickActions(true);
         }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts from zero, and the releases are compared with the presses: the host
        // must never get one without the other.
        scene.hostPresses = scene.hostReleases = 0;
        c.send();
        EXPECT_FALSE(scene.overlays->isTurning());
        // One more frame gives a turn that was started by mistake the chance to move the camera
        // before the orientation is compared, exactly, with the first one.
        scene.drawn();
        EXPECT_EQ(scene.camera->orientation.getValue(), before);
        EXPECT_EQ(scene.hostPresses, c.presses);
        EXPECT_EQ(scene.hostReleases, c.presses);
    }
    EXPECT_TRUE(scene.overlays->isClickActions());
}

TEST(OivOverlayClicksViewerTest, ADoubleClickOnAPartReachesTheViewer)
{
    ClickScene<> scene;
    const QPoint point = scene.glyphPixel(starTargets[2].point);
    // The first click belongs to the overlays and starts the turn, so the host's counters stay at
    // zero. The single press and release checked below come from the double click alone.
    scene.click(point);
    scene.send(QEvent::MouseButtonDblClick, point, Qt::LeftButton, Qt::LeftButton);
    scene.send(QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(scene.hostPresses, 1);
    EXPECT_EQ(scene.hostReleases, 1);
    ASSERT_TRUE(scene.turnEnds());
    // The earlier orientation only matters for an axis along the world's up. This axis is
    // horizontal, so a default rotation does.
    expectAxisView(SbRotation(), scene.camera->orientation.getValue(), starTargets[2].axis);
}

TEST(OivOverlayClicksViewerTest, ClicksTurnTheViewInPickingModeToo)
{
    ClickScene<> scene;
    // Out of viewing mode the viewer hands events to the scene instead of moving the camera; the
    // overlays must still take theirs first.
    scene.viewer()->setViewing(FALSE);
    scene.click(scene.glyphPixel(starTargets[3].point));
    ASSERT_TRUE(scene.turnEnds());
    expectAxisView(SbRotation(), scene.camera->orientation.getValue(), starTargets[3].axis);
    EXPECT_EQ(scene.hostPresses, 0);
    scene.click(QPoint(100, 120));  // a pick on the scene: the host's
    // The count goes from 0 to 1 here, which shows that the callback was working when the click on
    // the star didn't reach it.
    EXPECT_EQ(scene.hostPresses, 1);
    EXPECT_FALSE(scene.overlays->isTurning());
}

TEST(OivOverlayClicksViewerTest, ANewClickOrADragTakesOverATurn)
{
    ClickScene<> scene;
    // Long enough for the second click to arrive while the first turn is still running.
    scene.overlays->setTurnDuration(2.0f);
    scene.pose(attitude(SbVec3f(1, 0, 0), -30, 10));
    // Towards the view from below, then the horizon: the last click wins.
    scene.click(scene.glyphPixel(starTargets[4].point));
    // Lets the first turn move the camera, so the second click has to start from a view in
    // between.
    ASSERT_TRUE(scene.harness->runUntilFrames(3));
    scene.click(scene.horizonPixel());
    ASSERT_TRUE(scene.turnEnds());
    // This tells the two targets apart: the view from below has its up direction horizontal, 90
    // degrees from the world's up, while the levelled view has none of that error.
    EXPECT_LT(degreesBetween(upOf(scene.camera->orientation.getValue()), zDownUp), 2.0f);

    // A drag on the scene during a turn ends it there.
    scene.drawn();
    // The frame drawn just before has placed the compass for the levelled camera, so the pixel is
    // up to date.
    scene.click(scene.glyphPixel(starTargets[0].point));
    ASSERT_TRUE(scene.overlays->isTurning());
    // The press falls on the scene, not on a part, so it starts no turn of its own that could hide
    // whether the old one stopped.
    scene.drag(QPoint(100, 120), QPoint(40, 30));
    EXPECT_FALSE(scene.overlays->isTurning());
}

TEST(OivOverlayClicksViewerTest, NoTimeJumpsToTheView)
{
    ClickScene<> scene;
    scene.overlays->setTurnDuration(0);
    EXPECT_EQ(scene.overlays->getTurnDuration(), 0.0f);
    const SbRotation before = scene.camera->orientation.getValue();
    scene.click(scene.glyphPixel(starTargets[1].point));
    // With no duration the camera is already in place when the click returns, so the test checks
    // the view without waiting.
    EXPECT_FALSE(scene.overlays->isTurning());
    expectAxisView(before, scene.camera->orientation.getValue(), starTargets[1].axis);
    scene.overlays->setTurnDuration(-1);  // refused
    // The negative value leaves the previous setting, 0, as it was.
    EXPECT_EQ(scene.overlays->getTurnDuration(), 0.0f);
}

TEST(OivOverlayClicksViewerTest, APartUnderThePointerShowsAHandAndLightsUpOnce)
{
    ClickScene<> scene;
    // Taken before the pointer touches a part, as the reference for both the lit frame and the
    // restored one.
    const QImage plain = scene.harness->grabFrame();
    const QPoint point = scene.glyphPixel(starTargets[2].point);

    scene.harness->resetFrames();
    scene.hover(point);
    EXPECT_EQ(scene.gl()->cursor().shape(), Qt::PointingHandCursor);
    // The highlight has to ask for its own frame, since the test schedules none.
    ASSERT_TRUE(scene.harness->runUntilFrames(1));
    const QImage lit = scene.harness->grabFrame();
    const QRgb pixel = lit.pixel(point);
    EXPECT_NE(pixel, plain.pixel(point));
    // More than a stray pixel must change: the part as a whole lights up.
    EXPECT_GT(changedPixels(lit, plain, wholeFrame(lit)), 20);
    // Another move over the same part changes nothing: no frame at all
    // once the viewer has nothing more to do.
    ASSERT_TRUE(scene.harness->runUntilIdle());
    // Counting restarts only when the viewer is idle, so that frames left over from the first
    // hover don't count against the second.
    scene.harness->resetFrames();
    scene.hover(point + QPoint(1, 0));
    ASSERT_TRUE(scene.harness->runUntilIdle());
    EXPECT_EQ(scene.harness->frames(), 0);

    scene.hover(QPoint(100, 120));
    EXPECT_NE(scene.gl()->cursor().shape(), Qt::PointingHandCursor);
    ASSERT_TRUE(scene.harness->runUntilFrames(1));
    // Leaving the part must restore the picture exactly, without a single differing pixel.
    EXPECT_EQ(changedPixels(scene.harness->grabFrame(), plain, wholeFrame(plain)), 0);

    scene.hover(scene.horizonPixel());
    EXPECT_EQ(scene.gl()->cursor().shape(), Qt::PointingHandCursor);
    // The pointer is still over the horizon, so the hand has to go at once, without waiting for
    // another mouse move.
    scene.overlays->setClickActions(false);
    EXPECT_NE(scene.gl()->cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace

namespace {

// Where the layer finds a part of the cube, as a point of the GL widget:
// the middle of the pixels partAt gives it at (Coin's pixels from the lower
// left, the widget's from the top).
template <class Scene>
QPoint cubePoint(const Scene& scene, OivViewerOverlays::Part::Kind kind, const SbVec3f& direction)
{
    const SbVec2s size = scene.viewer()->getViewportRegion().getWindowSize();
    long sx = 0, sy = 0, n = 0;
    for (short y = 0; y < size[1]; ++y)
        for (short x = 0; x < size[0]; ++x) {
            const OivViewerOverlays::Part part = scene.overlays->partAt(SbVec2s(x, y));
            if (part.kind == kind && (kind != OivViewerOverlays::Part::CUBE ||
                                      part.direction.equals(direction, 1e-4f))) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    if (n == 0)
        return QPoint(-1, -1);
    const double ratio = scene.gl()->devicePixelRatioF();
    return QPoint(static_cast<int>(std::lround(sx / n / ratio)),
                  static_cast<int>(std::lround((size[1] - 1 - sy / n) / ratio)));
}

void countChangeCB(void* count, OivViewerOverlays*)
{
    ++*static_cast<int*>(count);
}

}  // namespace

// In an SoQt viewer the cube's parts turn the view from a click, its drag
// orbits without the viewer seeing any of it, and the pointer is a hand
// over it.
TEST(OivOverlayClicksViewerTest, TheCubeInAViewerTurnsOrbitsAndShowsAHand)
{
    ClickScene<> scene;
    int changes = 0;
    scene.overlays->addViewChangedCallback(countChangeCB, &changes);
    scene.overlays->setViewCubeVisible(true);
    scene.drawn();

    // A corner toward the eye, beside the one the camera looks from: the
    // view from it, the focal point kept.
    const SbVec3f towardEye = -viewOf(scene.camera->orientation.getValue());
    auto sign = [](float v) { return v > 0 ? 1.0f : -1.0f; };
    SbVec3f corner(sign(towardEye[0]), sign(towardEye[1]), -sign(towardEye[2]));
    corner.normalize();
    const QPoint at = cubePoint(scene, OivViewerOverlays::Part::CUBE, corner);
    ASSERT_GE(at.x(), 0);
    scene.hover(at);
    EXPECT_EQ(scene.gl()->cursor().shape(), Qt::PointingHandCursor);
    scene.click(at);
    ASSERT_TRUE(scene.turnEnds());
    EXPECT_LT(degreesBetween(viewOf(scene.camera->orientation.getValue()), -corner), 1.0f);
    EXPECT_TRUE(scene.cameraFocalPoint().equals(focalPoint, 1e-3f));
    EXPECT_EQ(scene.hostPresses, 0);
    EXPECT_EQ(changes, 1);

    // A drag across the front face's width: a quarter turn about the up,
    // every event the layer's.
    scene.drawn();
    const SbVec3f before = viewOf(scene.camera->orientation.getValue());
    const QPoint face =
        cubePoint(scene, OivViewerOverlays::Part::CUBE, SbVec3f(sign(corner[0]), 0, 0));
    ASSERT_GE(face.x(), 0);
    scene.drag(face, QPoint(80, 0));
    EXPECT_EQ(scene.hostPresses, 0);
    EXPECT_EQ(scene.hostReleases, 0);
    EXPECT_EQ(changes, 2);
    const SbVec3f after = viewOf(scene.camera->orientation.getValue());
    // Turned about the world's up: the same angle to it, a quarter turn
    // round it.
    EXPECT_NEAR(after.dot(zDownUp), before.dot(zDownUp), 1e-3f);
    SbVec3f a = before - zDownUp * before.dot(zDownUp), b = after - zDownUp * after.dot(zDownUp);
    EXPECT_LT(std::fabs(degreesBetween(a, b) - 90.0f), 2.0f);
    EXPECT_TRUE(scene.cameraFocalPoint().equals(focalPoint, 1e-3f));
}

namespace {

// A key pressed and let go on the GL widget, as Qt sends it.
void typeKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &release);
}

}  // namespace

// The layer's keys turn the view in the viewer and never reach it (the
// examiner would take Home and the arrows itself); other keys, and all of
// them with the keys off, do.
TEST(OivOverlayClicksViewerTest, KeysTheLayerTakesNeverReachTheViewer)
{
    ClickScene<> scene;
    int changes = 0;
    scene.overlays->addViewChangedCallback(countChangeCB, &changes);
    scene.overlays->setKeyActions(true);
    scene.drawn();

    const SbVec3f before = viewOf(scene.camera->orientation.getValue());
    typeKey(scene.gl(), Qt::Key_Right);
    ASSERT_TRUE(scene.turnEnds());
    EXPECT_EQ(scene.hostKeys, 0);
    EXPECT_EQ(changes, 1);
    const SbVec3f after = viewOf(scene.camera->orientation.getValue());
    EXPECT_NEAR(after.dot(zDownUp), before.dot(zDownUp), 1e-3f);
    SbVec3f a = before - zDownUp * before.dot(zDownUp), b = after - zDownUp * after.dot(zDownUp);
    EXPECT_NEAR(degreesBetween(a, b), 15.0f, 0.1f);
    EXPECT_TRUE(scene.cameraFocalPoint().equals(focalPoint, 1e-3f));

    // Ctrl+7 on the keypad: from below (+z in the z-down world).
    typeKey(scene.gl(), Qt::Key_7, Qt::ControlModifier | Qt::KeypadModifier);
    ASSERT_TRUE(scene.turnEnds());
    EXPECT_LT(degreesBetween(viewOf(scene.camera->orientation.getValue()), SbVec3f(0, 0, -1)), 0.5f);
    typeKey(scene.gl(), Qt::Key_Home);
    ASSERT_TRUE(scene.turnEnds());
    EXPECT_EQ(scene.hostKeys, 0);
    EXPECT_EQ(changes, 3);

    typeKey(scene.gl(), Qt::Key_A);
    typeKey(scene.gl(), Qt::Key_2);
    EXPECT_EQ(scene.hostKeys, 4);
    scene.overlays->setKeyActions(false);
    const SbRotation now = scene.camera->orientation.getValue();
    typeKey(scene.gl(), Qt::Key_1);
    EXPECT_EQ(scene.hostKeys, 6);
    EXPECT_EQ(scene.camera->orientation.getValue(), now);
    EXPECT_EQ(changes, 3);
}

// The GL widget's accessible description, as a screen reader reads it
// through the widget's accessible interface, is the view in words after the
// first frame and after each turn.
TEST(OivOverlayClicksViewerTest, TheGLWidgetDescribesTheViewAfterAFrameAndATurn)
{
    {
        ClickScene<> scene;  // looking along (1, 1, 1) in the z-down world
        EXPECT_EQ(scene.gl()->accessibleDescription().toStdString(),
                  "From S W Top, looking 35° down, not rolled");
        EXPECT_EQ(scene.gl()->accessibleDescription().toStdString(),
                  std::string(scene.overlays->describeView().getString()));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(scene.gl());
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(),
                  "From S W Top, looking 35° down, not rolled");

        scene.overlays->setKeyActions(true);
        typeKey(scene.gl(), Qt::Key_1);  // the front: from the south, looking north
        ASSERT_TRUE(scene.turnEnds());
        scene.drawn();
        EXPECT_EQ(scene.gl()->accessibleDescription().toStdString(),
                  "From S, looking level, not rolled");
        typeKey(scene.gl(), Qt::Key_PageDown);
        ASSERT_TRUE(scene.turnEnds());
        scene.drawn();
        EXPECT_EQ(scene.gl()->accessibleDescription().toStdString(),
                  "From S, looking level, rolled 90° left");
        EXPECT_EQ(accessible->text(QAccessible::Description),
                  scene.gl()->accessibleDescription());
    }
}
