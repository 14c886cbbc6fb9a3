// Where a click on the overlays turns the camera, and the turn: along the
// shorter way, about the focal point, over the time given.

#include "CoinRef.h"
#include "input/OivCameraTurn.h"

#include <OivNorvNodes/OivViewOrientation.h>
#include "support/CameraGeometry.h"
#include "support/RunTimers.h"

#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <functional>

namespace {

// The world has x north, y east and z down, so its up, zDownUp, is (0, 0, -1). The y-up cases
// below pass east as the up instead.
const SbVec3f north(1, 0, 0);
const SbVec3f east(0, 1, 0);
const SbVec3f down(0, 0, 1);

// SbRotation products apply the left factor first, so roll and pitch act on the camera's own axes
// before level places it in the world. The camera looks along its -z: a positive pitch raises the
// view, and a positive roll tips its up towards its right.
SbRotation pitchedRolled(const SbVec3f& heading, float pitchDegrees, float rollDegrees)
{
    const float rad = static_cast<float>(M_PI) / 180.0f;
    const SbRotation level = looking(heading, zDownUp);
    // Pitch about the camera's x, then roll about its view direction.
    return SbRotation(SbVec3f(0, 0, -1), rollDegrees * rad) *
           SbRotation(SbVec3f(1, 0, 0), pitchDegrees * rad) * level;
}

// Both directions are needed to pin an orientation down, since the view alone leaves the roll
// free. The tolerance is in degrees.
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
    // screenUp is the given up less its part along the view. For the view (1, 1, 1) and up (0, 0,
    // -1) that is (0, 0, -1) + (1, 1, 1)/3 = (1, 1, -2)/3, which points along (1, 1, -2).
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
    // The axis names the side the camera stands on, so the expected view is its opposite. With the
    // axis off the world up, the current orientation has no say in the result. An oblique up loses
    // its part along the axis: (1, 0, -1) seen from +x leaves (0, 0, -1).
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
    // Pitched down 30 and rolled 20 degrees, the camera's up is about (0.47, 0.34, -0.81). Without
    // its z part it points about 36 degrees from north towards east, and that stays on top from
    // below and from above alike.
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
        // Upside down and pitched: turning back over the top (160 degrees)
        // is shorter than rolling upright and pitching (180).
        {"inverted, pitched", pitchedRolled(north, 20, 180),    zDownUp, -north},
        // Pitched up 120 degrees, over the top: pitching back (120) is
        // shorter than rolling upright to the view's heading (180).
        {"over the top",      pitchedRolled(north, 120, 0),     zDownUp, north},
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
    // Heading west and pitched up 89.9 degrees, the camera has east almost on top, so it is within
    // 0.1 degree of the vertical pose. Both must level to west, with no jump in the heading at the
    // vertical.
    const SbRotation nearlyUp = pitchedRolled(-east, 89.9f, 0);
    EXPECT_LT(degreesBetween(viewOf(oivLevelView(nearlyUp, zDownUp)),
                             viewOf(oivLevelView(looking(-down, east), zDownUp))),
              0.01f);
}

// The angle of the shorter turn from one orientation to another, in degrees.
float turnDegrees(const SbRotation& from, const SbRotation& to)
{
    SbVec3f axis;
    float radians = 0;
    (from.inverse() * to).getValue(axis, radians);
    const float degrees = radians * 180.0f / static_cast<float>(M_PI);
    return std::min(degrees, 360.0f - degrees);
}

TEST(OivCameraTurnTest, LevelIsTheShorterTurnAndContinuousThroughTheVertical)
{
    // A camera of no roll pitched down (or up) from a level heading by 90
    // degrees and a little more or less: the shorter way to level is to
    // pitch back, to that heading, by the pitch itself; past the vertical
    // the view's own heading is the opposite one, 180 degrees away.
    struct World {
        const char* name;
        SbVec3f up, heading;
    };
    const World worlds[] = {
        {"z down", zDownUp,           north},
        {"y up",   SbVec3f(0, 1, 0),  SbVec3f(0, 0, -1)},
        {"z up",   SbVec3f(0, 0, 1),  unit(SbVec3f(1, -2, 0))},
    };
    // Degrees past the vertical; negative is short of it.
    const float pastVertical[] = {-30, -1, -0.01f, -0.001f, 0, 0.001f, 0.01f, 1, 30, 80};
    for (const World& w : worlds) {
        for (float looksUp : {-1.0f, 1.0f}) {
            float previous = -1;
            for (float past : pastVertical) {
                const float pitch = looksUp * (90 + past);
                SCOPED_TRACE(std::string(w.name) + (looksUp > 0 ? ", looking up " : ", looking down ") +
                             std::to_string(past) + " degrees past the vertical");
                const float rad = static_cast<float>(M_PI) / 180.0f;
                const SbRotation current =
                    SbRotation(SbVec3f(1, 0, 0), pitch * rad) * looking(w.heading, w.up);
                const SbRotation level = oivLevelView(current, w.up);
                expectView(level, w.heading, w.up);
                const float turn = turnDegrees(current, level);
                EXPECT_NEAR(turn, 90 + past, 0.01f);
                // Continuous: each step turns as much more as the view is
                // pitched further.
                if (previous >= 0)
                    EXPECT_LT(turn - previous, 51.0f);
                previous = turn;
            }
        }
    }
}

TEST(OivCameraTurnTest, LevelNearTheVerticalHeadsWhereTheScreensTopPoints)
{
    // Looking straight down or just off it, in any direction, with the
    // screen's top to the east: the view levels to the east, and the turn
    // is about a quarter turn.
    const float rad = static_cast<float>(M_PI) / 180.0f;
    const SbRotation down_ = looking(down, east);
    for (float tilt : {0.001f, 0.01f, 1.0f}) {
        for (float towards : {0.0f, 60.0f, 90.0f, 135.0f, 180.0f, 270.0f}) {
            SCOPED_TRACE(std::to_string(tilt) + " degrees off, towards " + std::to_string(towards));
            // Tilted about an axis of the screen's plane.
            const SbVec3f axis(std::cos(towards * rad), std::sin(towards * rad), 0);
            const SbRotation current = SbRotation(axis, tilt * rad) * down_;
            const SbRotation level = oivLevelView(current, zDownUp);
            EXPECT_LT(degreesBetween(viewOf(level), east), 2 * tilt + 0.01f);
            EXPECT_NEAR(turnDegrees(current, level), 90.0f, 2 * tilt + 0.01f);
        }
    }
}

// A camera posed for the turn tests: 10 from its focal point.
template <class Camera>
CoinRef<Camera> newCamera(const SbRotation& orientation)
{
    CoinRef<Camera> camera(new Camera);
    camera->orientation = orientation;
    camera->focalDistance = 10;
    // Stepping back 10 along the view puts the focal point at (3, -2, 1) for every orientation,
    // which the pose checks below use as a fixed value.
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
    // A quaternion and its negative are the same rotation, but blending towards the negated one
    // without checking its sign would go round by 240 degrees. Halfway would then be 120 degrees
    // from north instead of the 60 expected below.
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
    // The position has to follow an arc. Moved along the straight line between its ends, the
    // camera would be only 10 * cos 60 = 5 from the focal point halfway through this turn.
    for (double t : {0.1, 0.5, 0.9, 1.0}) {
        turn.poseAt(t, orientation, position);
        EXPECT_TRUE((position + viewOf(orientation) * 10).equals(SbVec3f(3, -2, 1), 1e-4f)) << t;
    }
    turn.poseAt(1, orientation, position);
    // Compared without a tolerance: the last pose is the target itself, not a blend that comes
    // near it.
    EXPECT_EQ(orientation, target);
    turn.stop();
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
        // The condition is also the probe: it runs before each pass over the timers, so poses
        // along the way are checked too. Once false, kept stays false.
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
    // No timers have run since start, so the camera must already be at its target when start
    // returns.
    EXPECT_FALSE(turn.isTurning());
    EXPECT_EQ(camera->orientation.getValue(), target);
    EXPECT_TRUE(focalPointOf(camera).equals(focal, 1e-4f));
}

TEST(OivCameraTurnTest, AnotherWriterOfTheCameraEndsTheTurn)
{
    auto camera = newCamera<SoPerspectiveCamera>(looking(north, zDownUp));
    OivCameraTurn turn;
    // At 30 the turn far outlasts the 5 seconds runTimersUntil allows, so if it ends below, the
    // other write ended it and not its own time.
    turn.start(camera, looking(east, zDownUp), 30.0);
    // Waits until the turn has moved the camera at least once, so that the write below lands in
    // the middle of it.
    ASSERT_TRUE(runTimersUntil([&] { return !(camera->orientation.getValue() == looking(north, zDownUp)); }));
    const SbRotation dragged = looking(-down, north);
    camera->orientation = dragged;
    ASSERT_TRUE(runTimersUntil([&] { return !turn.isTurning(); }));
    // The turn must give way without writing a last pose of its own over the dragged one.
    EXPECT_EQ(camera->orientation.getValue(), dragged);

    // A new turn starts from where the camera is.
    turn.start(camera, looking(east, zDownUp), 30.0);
    SbRotation orientation;
    SbVec3f position;
    turn.poseAt(0, orientation, position);
    EXPECT_EQ(orientation, dragged);
    // Most of the turn's time is still left here, so it is stop that ends it.
    turn.stop();
    EXPECT_FALSE(turn.isTurning());
}

bool isFinite(const SbVec3f& v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

bool isFinite(const SbRotation& r)
{
    const SbVec4f q = r.getValue();
    return std::isfinite(q[0]) && std::isfinite(q[1]) && std::isfinite(q[2]) && std::isfinite(q[3]);
}

TEST(OivCameraTurnTest, ATurnThatWouldLeaveTheFloatsIsNotMade)
{
    const float big = 3e38f;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float max = std::numeric_limits<float>::max();
    struct Case {
        const char* name;
        SbVec3f position;
        float focalDistance;
        SbRotation orientation;
        bool turns;
    };
    const SbRotation iso = looking(SbVec3f(1, 1, 1), zDownUp);
    const SbRotation pitched = pitchedRolled(north, -40, 25);
    const Case cases[] = {
        {"far out, focus as far",        SbVec3f(big, big, 0),  big,   iso,     false},
        {"at the origin, focus at max",  SbVec3f(0, 0, 0),      max,   pitched, false},
        {"far out, focus near",          SbVec3f(big, 0, -big), 10,    iso,     true},
        {"focus far, out a little",      SbVec3f(1, 2, 3),      1e38f, pitched, true},
        {"a tiny focal distance",        SbVec3f(1e-38f, 0, 0), 1e-38f, iso,    true},
        {"no focal distance",            SbVec3f(5, 5, 5),      0,     iso,     true},
        {"position infinite",            SbVec3f(inf, 0, 0),    10,    iso,     false},
        {"position NaN",                 SbVec3f(0, nan, 0),    10,    iso,     false},
        {"focal distance infinite",      SbVec3f(0, 0, 0),      inf,   iso,     false},
        {"focal distance NaN",           SbVec3f(0, 0, 0),      nan,   iso,     false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const SbRotation& target : {oivLevelView(c.orientation, zDownUp),
                                         oivAxisView(c.orientation, east, zDownUp)}) {
            CoinRef<SoPerspectiveCamera> camera(new SoPerspectiveCamera);
            camera->orientation = c.orientation;
            camera->position = c.position;
            camera->focalDistance = c.focalDistance;
            const SbVec3f before = camera->position.getValue();
            OivCameraTurn turn;
            turn.start(camera, target, 10.0);
            EXPECT_EQ(turn.isTurning(), c.turns);
            if (c.turns) {
                for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                    SbRotation orientation;
                    SbVec3f position;
                    turn.poseAt(t, orientation, position);
                    EXPECT_TRUE(isFinite(orientation) && isFinite(position)) << t;
                }
            }
            // At once: the end pose written, or nothing.
            turn.start(camera, target, 0);
            EXPECT_FALSE(turn.isTurning());
            const SbVec3f after = camera->position.getValue();
            if (c.turns) {
                EXPECT_TRUE(isFinite(after));
                EXPECT_EQ(camera->orientation.getValue(), target);
            } else {
                EXPECT_TRUE(camera->orientation.getValue() == c.orientation);
                EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0);
            }
        }
    }
}

}  // namespace
