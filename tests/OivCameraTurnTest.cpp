// Where a click on the overlays turns the camera, and the turn: along the
// shorter way, about the focal point, over the time given.

#include "CoinRef.h"
#include "input/OivCameraTurn.h"

#include <OivNorvNodes/OivViewOrientation.h>
#include "support/CameraGeometry.h"

#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/sensors/SoSensorManager.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace {

const SbVec3f north(1, 0, 0);
const SbVec3f east(0, 1, 0);
const SbVec3f down(0, 0, 1);

SbRotation pitchedRolled(const SbVec3f& heading, float pitchDegrees, float rollDegrees)
{
    const float rad = static_cast<float>(M_PI) / 180.0f;
    const SbRotation level = looking(heading, zDownUp);
    // Pitch about the camera's x, then roll about its view direction.
    return SbRotation(SbVec3f(0, 0, -1), rollDegrees * rad) *
           SbRotation(SbVec3f(1, 0, 0), pitchDegrees * rad) * level;
}

void expectView(const SbRotation& orientation, const SbVec3f& view, const SbVec3f& up)
{
    EXPECT_LT(degreesBetween(viewOf(orientation), view), 0.05f);
    EXPECT_LT(degreesBetween(upOf(orientation), up), 0.05f);
}

TEST(OivCameraTurnTest, LookAlongPutsTheDirectionAheadAndTheUpOnTop)
{
    struct Case {
        SbVec3f view, up, screenUp;
    };
    const Case cases[] = {
        {north, zDownUp, zDownUp},
        {down, north, north},
        {SbVec3f(1, 1, 1), zDownUp, unit(SbVec3f(1, 1, -2))},
        {-east, SbVec3f(0.3f, 0.2f, 1), unit(SbVec3f(0.3f, 0, 1))},  // up made perpendicular
    };
    for (const Case& c : cases)
        expectView(oivLookAlong(c.view, c.up), unit(c.view), c.screenUp);
}

TEST(OivCameraTurnTest, AnAxisViewLooksFromThatSideWithTheWorldUpOnTop)
{
    struct Case {
        const char* name;
        SbRotation current;
        SbVec3f axis, worldUp, view, up;
    };
    const SbRotation iso = looking(SbVec3f(1, 1, 1), zDownUp);
    const SbRotation tilted = pitchedRolled(north, -30, 20);
    const Case cases[] = {
        {"+x",               iso,    north,   zDownUp, -north,  zDownUp},
        {"-x",               iso,    -north,  zDownUp, north,   zDownUp},
        {"+y",               tilted, east,    zDownUp, -east,   zDownUp},
        {"+x, y-up world",   iso,    north,   east,    -north,  east},
        {"+z, y-up world",   iso,    down,    east,    -down,   east},
        {"oblique up",       iso,    north,   unit(SbVec3f(1, 0, -1)), -north, zDownUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectView(oivAxisView(c.current, c.axis, c.worldUp), c.view, c.up);
    }
}

TEST(OivCameraTurnTest, AnAxisAlongTheUpKeepsTheCameraUpAsFarAsItCan)
{
    // The camera's up, made perpendicular to the axis, stays on top.
    const SbRotation tilted = pitchedRolled(north, -30, 20);
    const SbVec3f up = upOf(tilted);
    const SbVec3f expected = unit(up - down * up.dot(down));
    expectView(oivAxisView(tilted, down, zDownUp), -down, expected);
    expectView(oivAxisView(tilted, -down, zDownUp), down, expected);

    // A level camera has its up along the axis: the shorter turn pitches it,
    // so what was ahead comes to the top, or the bottom.
    const SbRotation level = looking(north, zDownUp);
    expectView(oivAxisView(level, down, zDownUp), zDownUp, -north);  // from below: looks up
    expectView(oivAxisView(level, -down, zDownUp), down, north);     // from above: looks down
}

TEST(OivCameraTurnTest, LevelKeepsTheHeadingAndTakesPitchAndRollAway)
{
    struct Case {
        const char* name;
        SbRotation current;
        SbVec3f worldUp, view;
    };
    const SbVec3f northEast = unit(SbVec3f(1, 1, 0));
    const Case cases[] = {
        {"pitched up",        pitchedRolled(north, 30, 0),      zDownUp, north},
        {"pitched down",      pitchedRolled(northEast, -60, 0), zDownUp, northEast},
        {"rolled",            pitchedRolled(east, 0, 40),       zDownUp, east},
        {"pitched and rolled", pitchedRolled(-east, 25, -70),   zDownUp, -east},
        {"inverted",          pitchedRolled(north, 0, 180),     zDownUp, north},
        {"inverted, pitched", pitchedRolled(north, 20, 180),    zDownUp, north},
        {"over the top",      pitchedRolled(north, 120, 0),     zDownUp, -north},
        {"y-up world",        looking(SbVec3f(0, -1, 1), SbVec3f(0, 1, 1)), east, SbVec3f(0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectView(oivLevelView(c.current, c.worldUp), c.view, c.worldUp);
    }
}

TEST(OivCameraTurnTest, LevelFromStraightDownOrUpTakesTheShorterTurn)
{
    // Straight down with east at the top of the screen: the view turns to
    // east. Straight up with east on top: to west, a quarter turn as from a
    // view just off the vertical.
    expectView(oivLevelView(looking(down, east), zDownUp), east, zDownUp);
    expectView(oivLevelView(looking(-down, east), zDownUp), -east, zDownUp);
    const SbRotation nearlyUp = pitchedRolled(-east, 89.9f, 0);
    EXPECT_LT(degreesBetween(viewOf(oivLevelView(nearlyUp, zDownUp)),
                             viewOf(oivLevelView(looking(-down, east), zDownUp))),
              0.01f);
}

// A camera posed for the turn tests: 10 from its focal point.
template <class Camera>
CoinRef<Camera> newCamera(const SbRotation& orientation)
{
    CoinRef<Camera> camera(new Camera);
    camera->orientation = orientation;
    camera->focalDistance = 10;
    camera->position = SbVec3f(3, -2, 1) - viewOf(orientation) * 10;
    return camera;
}

SbVec3f focalPointOf(const SoCamera* camera)
{
    return camera->position.getValue() +
           viewOf(camera->orientation.getValue()) * camera->focalDistance.getValue();
}

TEST(OivCameraTurnTest, PosesGoTheShorterWayAboutTheFocalPoint)
{
    auto camera = newCamera<SoPerspectiveCamera>(looking(north, zDownUp));
    // 120 degrees about the up; given as the quaternion of the longer way.
    SbRotation target = camera->orientation.getValue() * SbRotation(zDownUp, 2.0944f);
    SbVec4f q = target.getValue();
    target.setValue(-q[0], -q[1], -q[2], -q[3]);
    OivCameraTurn turn;
    turn.start(camera, target, 10.0);

    SbRotation orientation;
    SbVec3f position;
    turn.poseAt(0, orientation, position);
    EXPECT_EQ(orientation, camera->orientation.getValue());
    EXPECT_TRUE(position.equals(camera->position.getValue(), 1e-4f));
    turn.poseAt(0.5, orientation, position);
    EXPECT_NEAR(degreesBetween(viewOf(orientation), north), 60.0f, 0.1f);
    for (double t : {0.1, 0.5, 0.9, 1.0}) {
        turn.poseAt(t, orientation, position);
        EXPECT_TRUE((position + viewOf(orientation) * 10).equals(SbVec3f(3, -2, 1), 1e-4f)) << t;
    }
    turn.poseAt(1, orientation, position);
    EXPECT_EQ(orientation, target);
    turn.stop();
}

// Runs the timer sensors until done() or a few seconds pass.
bool runTimersUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        SoDB::getSensorManager()->processTimerQueue();
        std::this_thread::yield();
    }
    return done();
}

TEST(OivCameraTurnTest, ATurnEndsOnTheTargetKeepingFocalPointFocalDistanceAndHeight)
{
    auto camera = newCamera<SoOrthographicCamera>(looking(north, zDownUp));
    camera->height = 7;
    const SbVec3f focal = focalPointOf(camera);
    const SbRotation target = looking(SbVec3f(0, -1, 1), zDownUp);
    OivCameraTurn turn;
    turn.start(camera, target, 0.1);
    EXPECT_TRUE(turn.isTurning());
    bool kept = true;
    ASSERT_TRUE(runTimersUntil([&] {
        kept = kept && focalPointOf(camera).equals(focal, 1e-4f);
        return !turn.isTurning();
    }));
    EXPECT_TRUE(kept);
    EXPECT_EQ(camera->orientation.getValue(), target);
    EXPECT_TRUE(focalPointOf(camera).equals(focal, 1e-4f));
    EXPECT_EQ(camera->focalDistance.getValue(), 10.0f);
    EXPECT_EQ(camera->height.getValue(), 7.0f);
}

TEST(OivCameraTurnTest, NoTimeJumpsAtOnce)
{
    auto camera = newCamera<SoPerspectiveCamera>(looking(north, zDownUp));
    const SbVec3f focal = focalPointOf(camera);
    const SbRotation target = looking(down, east);
    OivCameraTurn turn;
    turn.start(camera, target, 0);
    EXPECT_FALSE(turn.isTurning());
    EXPECT_EQ(camera->orientation.getValue(), target);
    EXPECT_TRUE(focalPointOf(camera).equals(focal, 1e-4f));
}

TEST(OivCameraTurnTest, AnotherWriterOfTheCameraEndsTheTurn)
{
    auto camera = newCamera<SoPerspectiveCamera>(looking(north, zDownUp));
    OivCameraTurn turn;
    turn.start(camera, looking(east, zDownUp), 30.0);
    ASSERT_TRUE(runTimersUntil([&] { return !(camera->orientation.getValue() == looking(north, zDownUp)); }));
    const SbRotation dragged = looking(-down, north);
    camera->orientation = dragged;
    ASSERT_TRUE(runTimersUntil([&] { return !turn.isTurning(); }));
    EXPECT_EQ(camera->orientation.getValue(), dragged);

    // A new turn starts from where the camera is.
    turn.start(camera, looking(east, zDownUp), 30.0);
    SbRotation orientation;
    SbVec3f position;
    turn.poseAt(0, orientation, position);
    EXPECT_EQ(orientation, dragged);
    turn.stop();
    EXPECT_FALSE(turn.isTurning());
}

}  // namespace
