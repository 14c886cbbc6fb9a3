// Steering from the keyboard, handed to the layer as Coin's key events: the
// arrows orbit and stop at the poles, Page Up and Page Down roll, Home goes
// home, 1, 3 and 7 view from the front, the right and the top (with Ctrl
// the opposite sides) in each world's sense; each taken with its release,
// the host told once at the end of each turn; every other key, and every
// key while the keys are off, the host's.

#include "CoinRef.h"
#include "support/CameraGeometry.h"
#include "support/RunTimers.h"

#include <OivNorvNodes/OivViewOrientation.h>
#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/SoDB.h>
#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

const SbVec3f zUp(0, 0, 1);
const SbVec3f focus(1, 2, 3);

void countCB(void* count, OivViewerOverlays*)
{
    ++*static_cast<int*>(count);
}

// A camera 10 from a focal point, the layer following it with its keys on,
// turns without delay.
struct KeyScene {
    explicit KeyScene(const SbVec3f& up = zUp) : camera(new SoPerspectiveCamera), up(up)
    {
        layer.setWorldUp(up);
        layer.setCamera(camera);
        layer.setTurnDuration(0);
        layer.setKeyActions(true);
        layer.addViewChangedCallback(countCB, &changes);
    }

    void pose(const SbRotation& orientation)
    {
        camera->orientation = orientation;
        camera->focalDistance = 10;
        camera->position = focus - viewOf(orientation) * 10.0f;
    }
    SbRotation orientation() const { return camera->orientation.getValue(); }
    SbVec3f view() const { return viewOf(orientation()); }
    SbVec3f focalPoint() const { return camera->position.getValue() + view() * 10.0f; }
    float pitch() const
    {
        return std::asin(std::max(-1.0f, std::min(1.0f, view().dot(unit(up))))) * 180.0f /
               static_cast<float>(M_PI);
    }

    bool key(SoKeyboardEvent::Key key, bool down, bool ctrl = false)
    {
        SoKeyboardEvent event;
        event.setKey(key);
        event.setState(down ? SoButtonEvent::DOWN : SoButtonEvent::UP);
        event.setCtrlDown(ctrl ? TRUE : FALSE);
        return layer.processEvent(&event);
    }
    // Press and release: true where both were taken; EXPECTs they agree.
    bool press(SoKeyboardEvent::Key k, bool ctrl = false)
    {
        const bool pressed = key(k, true, ctrl);
        const bool released = key(k, false, ctrl);
        EXPECT_EQ(pressed, released) << "a key taken by half";
        return pressed && released;
    }

    CoinRef<SoPerspectiveCamera> camera;
    SbVec3f up;
    OivViewerOverlays layer;
    int changes = 0;
};

// The angle of the view's heading turned about up, from a to b, in
// degrees: positive counterclockwise seen from above.
float headingTurn(const SbVec3f& a, const SbVec3f& b, const SbVec3f& up)
{
    const SbVec3f ha = a - up * a.dot(up), hb = b - up * b.dot(up);
    const float sign = ha.cross(hb).dot(up) >= 0 ? 1.0f : -1.0f;
    return sign * degreesBetween(ha, hb);
}

}  // namespace

TEST(OivOverlayKeysTest, KeysAreOffAtFirstAndTheHostsWhenOff)
{
    CoinRef<SoPerspectiveCamera> camera(new SoPerspectiveCamera);
    OivViewerOverlays layer;
    layer.setCamera(camera);
    EXPECT_FALSE(layer.isKeyActions());
    SoKeyboardEvent event;
    event.setKey(SoKeyboardEvent::RIGHT_ARROW);
    event.setState(SoButtonEvent::DOWN);
    const SbRotation before = camera->orientation.getValue();
    EXPECT_FALSE(layer.processEvent(&event));
    EXPECT_EQ(camera->orientation.getValue(), before);
    layer.setKeyActions(true);
    EXPECT_TRUE(layer.isKeyActions());
    EXPECT_TRUE(layer.processEvent(&event));
}

TEST(OivOverlayKeysTest, TheArrowsOrbitFifteenDegreesAboutTheFocalPoint)
{
    struct Case {
        SoKeyboardEvent::Key key;
        float heading, pitch;  // degrees the view turns: counterclockwise from above, up
    };
    // As a drag that way: Right turns the scene to the right, the camera
    // going round it to its left, its heading clockwise seen from above.
    const Case cases[] = {
        {SoKeyboardEvent::RIGHT_ARROW, -15, 0},
        {SoKeyboardEvent::LEFT_ARROW, 15, 0},
        {SoKeyboardEvent::UP_ARROW, 0, 15},
        {SoKeyboardEvent::DOWN_ARROW, 0, -15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        KeyScene scene;
        scene.pose(looking(SbVec3f(1, 1, -0.5f), zUp));
        const SbVec3f before = scene.view();
        const float pitch = scene.pitch();
        ASSERT_TRUE(scene.press(c.key));
        EXPECT_NEAR(headingTurn(before, scene.view(), zUp), c.heading, 0.05f);
        EXPECT_NEAR(scene.pitch() - pitch, c.pitch, 0.05f);
        EXPECT_TRUE(scene.focalPoint().equals(focus, 1e-4f));
        // Level stays level: no roll creeps in.
        EXPECT_NEAR(rightOf(scene.orientation()).dot(zUp), 0.0f, 1e-4f);
        EXPECT_EQ(scene.changes, 1);
    }
}

TEST(OivOverlayKeysTest, UpAndDownStopShortOfThePolesKeepingTheHeading)
{
    for (const float sign : {1.0f, -1.0f}) {
        SCOPED_TRACE(sign);
        KeyScene scene;
        // 80 degrees up or down, looking north-east.
        const float rad = static_cast<float>(M_PI) / 180.0f;
        scene.pose(looking(SbVec3f(std::cos(80 * rad), 0, sign * std::sin(80 * rad)), zUp));
        const SoKeyboardEvent::Key toward =
            sign > 0 ? SoKeyboardEvent::UP_ARROW : SoKeyboardEvent::DOWN_ARROW;
        for (int press = 0; press < 3; ++press) {
            ASSERT_TRUE(scene.press(toward));
            EXPECT_GT(std::fabs(scene.pitch()), 89.9f);
            EXPECT_LT(std::fabs(scene.pitch()), 90.0f);
            // Still looking north (+x) a little: not over the pole.
            EXPECT_GT(scene.view()[0], 0.0f);
        }
        // And back the other way, 15 degrees from the pole.
        ASSERT_TRUE(scene.press(sign > 0 ? SoKeyboardEvent::DOWN_ARROW : SoKeyboardEvent::UP_ARROW));
        EXPECT_NEAR(std::fabs(scene.pitch()), 75.0f, 0.1f);
        EXPECT_GT(scene.view()[0], 0.0f);
    }
}

TEST(OivOverlayKeysTest, PageUpAndPageDownRollAQuarterTurn)
{
    KeyScene scene;
    const SbRotation level = looking(SbVec3f(0, 1, 0), zUp);
    scene.pose(level);
    // Counterclockwise: the picture's top goes to the left, the camera's
    // top to its old right.
    ASSERT_TRUE(scene.press(SoKeyboardEvent::PAGE_UP));
    EXPECT_LT(degreesBetween(upOf(scene.orientation()), rightOf(level)), 0.01f);
    EXPECT_EQ(std::string(scene.layer.describeView().getString()),
              "From Front, looking level, rolled 90° right");
    ASSERT_TRUE(scene.press(SoKeyboardEvent::PAGE_DOWN));
    ASSERT_TRUE(scene.press(SoKeyboardEvent::PAGE_DOWN));
    EXPECT_LT(degreesBetween(upOf(scene.orientation()), -rightOf(level)), 0.01f);
    EXPECT_LT(degreesBetween(scene.view(), SbVec3f(0, 1, 0)), 0.01f);
    EXPECT_TRUE(scene.focalPoint().equals(focus, 1e-4f));
    EXPECT_EQ(scene.changes, 3);
}

TEST(OivOverlayKeysTest, HomeGoesToTheHomeView)
{
    KeyScene scene;
    scene.pose(looking(SbVec3f(1, 0, 0), zUp));
    // No home yet (no frame drawn, none set): nothing to do, the host's.
    EXPECT_FALSE(scene.press(SoKeyboardEvent::HOME));
    const SbRotation home = looking(SbVec3f(-1, 2, -3), SbVec3f(0, 1, 0));
    scene.layer.setHomeView(home);
    ASSERT_TRUE(scene.press(SoKeyboardEvent::HOME));
    EXPECT_LT(degreesBetween(scene.view(), viewOf(home)), 0.01f);
    EXPECT_LT(degreesBetween(upOf(scene.orientation()), upOf(home)), 0.01f);
    EXPECT_TRUE(scene.focalPoint().equals(focus, 1e-4f));
    EXPECT_EQ(scene.changes, 1);
}

TEST(OivOverlayKeysTest, DigitsViewFromTheFacesInEachWorldsSense)
{
    struct Case {
        SoKeyboardEvent::Key key;
        bool ctrl;
        SbVec3f zUpFrom, zDownFrom;  // the side viewed from
        const char* zUpWords;
    };
    const Case cases[] = {
        {SoKeyboardEvent::NUMBER_1, false, { 0, -1,  0}, {-1,  0,  0}, "From Front"},
        {SoKeyboardEvent::PAD_1,    false, { 0, -1,  0}, {-1,  0,  0}, "From Front"},
        {SoKeyboardEvent::NUMBER_3, false, { 1,  0,  0}, { 0,  1,  0}, "From Right"},
        {SoKeyboardEvent::PAD_3,    false, { 1,  0,  0}, { 0,  1,  0}, "From Right"},
        {SoKeyboardEvent::NUMBER_7, false, { 0,  0,  1}, { 0,  0, -1}, "From Top"},
        {SoKeyboardEvent::PAD_7,    false, { 0,  0,  1}, { 0,  0, -1}, "From Top"},
        {SoKeyboardEvent::NUMBER_1, true,  { 0,  1,  0}, { 1,  0,  0}, "From Back"},
        {SoKeyboardEvent::NUMBER_3, true,  {-1,  0,  0}, { 0, -1,  0}, "From Left"},
        {SoKeyboardEvent::PAD_7,    true,  { 0,  0, -1}, { 0,  0,  1}, "From Bottom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zUpWords);
        for (const bool zDown : {false, true}) {
            SCOPED_TRACE(zDown ? "z-down world" : "z-up world");
            const SbVec3f up = zDown ? zDownUp : zUp;
            KeyScene scene(up);
            scene.pose(looking(SbVec3f(1, 2, -1), up));
            ASSERT_TRUE(scene.press(c.key, c.ctrl));
            const SbVec3f from = zDown ? c.zDownFrom : c.zUpFrom;
            EXPECT_LT(degreesBetween(scene.view(), -from), 0.01f);
            EXPECT_TRUE(scene.focalPoint().equals(focus, 1e-4f));
            // A second press stays: the key names a side, it does not flip.
            ASSERT_TRUE(scene.press(c.key, c.ctrl));
            EXPECT_LT(degreesBetween(scene.view(), -from), 0.01f);
            if (!zDown)
                EXPECT_EQ(std::string(scene.layer.describeView().getString()).rfind(c.zUpWords, 0), 0u)
                    << scene.layer.describeView().getString();
            EXPECT_EQ(scene.changes, 2);
        }
    }
}

TEST(OivOverlayKeysTest, OtherKeysAndStrayReleasesAreTheHosts)
{
    KeyScene scene;
    scene.pose(looking(SbVec3f(1, 1, 0), zUp));
    const SbRotation before = scene.orientation();
    for (const SoKeyboardEvent::Key key :
         {SoKeyboardEvent::A, SoKeyboardEvent::NUMBER_2, SoKeyboardEvent::PAD_5, SoKeyboardEvent::END,
          SoKeyboardEvent::ESCAPE, SoKeyboardEvent::LEFT_CONTROL, SoKeyboardEvent::ANY}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(scene.key(key, true));
        EXPECT_FALSE(scene.key(key, false));
    }
    // A release whose press the layer never saw.
    EXPECT_FALSE(scene.key(SoKeyboardEvent::LEFT_ARROW, false));
    EXPECT_EQ(scene.orientation(), before);
    EXPECT_EQ(scene.changes, 0);

    // A press taken has its release taken, even with the keys turned off
    // between; the next press is the host's.
    EXPECT_TRUE(scene.key(SoKeyboardEvent::LEFT_ARROW, true));
    scene.layer.setKeyActions(false);
    EXPECT_TRUE(scene.key(SoKeyboardEvent::LEFT_ARROW, false));
    EXPECT_FALSE(scene.key(SoKeyboardEvent::LEFT_ARROW, true));
    EXPECT_FALSE(scene.key(SoKeyboardEvent::LEFT_ARROW, false));

    // Without a camera there is nothing to steer.
    KeyScene none;
    none.layer.setCamera(nullptr);
    EXPECT_FALSE(none.press(SoKeyboardEvent::RIGHT_ARROW));
}

TEST(OivOverlayKeysTest, KeysTurnOverTheTurnsTimeAndPressesAddUp)
{
    KeyScene scene;
    scene.layer.setTurnDuration(0.2f);
    scene.pose(looking(SbVec3f(0, 1, 0), zUp));
    const SbVec3f before = scene.view();
    ASSERT_TRUE(scene.press(SoKeyboardEvent::LEFT_ARROW));
    EXPECT_TRUE(scene.layer.isTurning());
    ASSERT_TRUE(scene.press(SoKeyboardEvent::LEFT_ARROW));
    EXPECT_EQ(scene.changes, 0) << "told only at the end";
    ASSERT_TRUE(runTimersUntil([&] { return !scene.layer.isTurning(); }));
    EXPECT_NEAR(headingTurn(before, scene.view(), zUp), 30.0f, 0.05f);
    EXPECT_TRUE(scene.focalPoint().equals(focus, 1e-4f));
    EXPECT_EQ(scene.changes, 1);
}
