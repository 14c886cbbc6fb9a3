// The view in words: the nearest of the cube's 26 views, named in the
// cube's face names, then the pitch and the roll in whole degrees, in the
// z-up world, the z-down world and a world whose up lies along no axis.

#include "CoinRef.h"
#include "support/CameraGeometry.h"

#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/nodes/SoPerspectiveCamera.h>

#include <gtest/gtest.h>

#include <string>

namespace {

const SbVec3f zUp(0, 0, 1);

// A camera at the focal point's side from, looking at it, pitched up and
// then rolled (its right side lowered for a positive roll), in degrees.
SbRotation attitude(const SbVec3f& from, const SbVec3f& up, float pitch = 0, float roll = 0)
{
    const float rad = static_cast<float>(M_PI) / 180.0f;
    // Straight up or down the screen's top is any level direction.
    const SbVec3f screenUp = std::fabs(unit(from).dot(unit(up))) > 0.999f ? SbVec3f(0, 1, 0) : up;
    return SbRotation(SbVec3f(0, 0, -1), roll * rad) * SbRotation(SbVec3f(1, 0, 0), pitch * rad) *
           looking(-from, screenUp);
}

std::string described(const SbVec3f& up, const SbRotation& orientation)
{
    CoinRef<SoPerspectiveCamera> camera(new SoPerspectiveCamera);
    camera->orientation = orientation;
    OivViewerOverlays layer;
    layer.setWorldUp(up);
    layer.setCamera(camera);
    return layer.describeView().getString();
}

struct Case {
    SbVec3f from;
    float pitch, roll;
    const char* words;
};

void expectWords(const SbVec3f& up, const Case* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.words);
        EXPECT_EQ(described(up, attitude(c.from, up, c.pitch, c.roll)), c.words);
    }
}

}  // namespace

TEST(OivDescribeViewTest, EachOfTheTwentySixViewsInTheZUpWorld)
{
    // Front or back, then right or left, then top or bottom.
    const Case cases[] = {
        {{ 1,  0,  0}, 0, 0, "From Right, looking level, not rolled"},
        {{-1,  0,  0}, 0, 0, "From Left, looking level, not rolled"},
        {{ 0,  1,  0}, 0, 0, "From Back, looking level, not rolled"},
        {{ 0, -1,  0}, 0, 0, "From Front, looking level, not rolled"},
        {{ 0,  0,  1}, 0, 0, "From Top, looking straight down"},
        {{ 0,  0, -1}, 0, 0, "From Bottom, looking straight up"},
        {{ 1,  1,  0}, 0, 0, "From Back Right, looking level, not rolled"},
        {{ 1, -1,  0}, 0, 0, "From Front Right, looking level, not rolled"},
        {{-1,  1,  0}, 0, 0, "From Back Left, looking level, not rolled"},
        {{-1, -1,  0}, 0, 0, "From Front Left, looking level, not rolled"},
        {{ 1,  0,  1}, 0, 0, "From Right Top, looking 45° down, not rolled"},
        {{-1,  0,  1}, 0, 0, "From Left Top, looking 45° down, not rolled"},
        {{ 0,  1,  1}, 0, 0, "From Back Top, looking 45° down, not rolled"},
        {{ 0, -1,  1}, 0, 0, "From Front Top, looking 45° down, not rolled"},
        {{ 1,  0, -1}, 0, 0, "From Right Bottom, looking 45° up, not rolled"},
        {{-1,  0, -1}, 0, 0, "From Left Bottom, looking 45° up, not rolled"},
        {{ 0,  1, -1}, 0, 0, "From Back Bottom, looking 45° up, not rolled"},
        {{ 0, -1, -1}, 0, 0, "From Front Bottom, looking 45° up, not rolled"},
        {{ 1,  1,  1}, 0, 0, "From Back Right Top, looking 35° down, not rolled"},
        {{ 1, -1,  1}, 0, 0, "From Front Right Top, looking 35° down, not rolled"},
        {{-1,  1,  1}, 0, 0, "From Back Left Top, looking 35° down, not rolled"},
        {{-1, -1,  1}, 0, 0, "From Front Left Top, looking 35° down, not rolled"},
        {{ 1,  1, -1}, 0, 0, "From Back Right Bottom, looking 35° up, not rolled"},
        {{ 1, -1, -1}, 0, 0, "From Front Right Bottom, looking 35° up, not rolled"},
        {{-1,  1, -1}, 0, 0, "From Back Left Bottom, looking 35° up, not rolled"},
        {{-1, -1, -1}, 0, 0, "From Front Left Bottom, looking 35° up, not rolled"},
    };
    expectWords(zUp, cases, sizeof cases / sizeof cases[0]);
}

TEST(OivDescribeViewTest, PitchAndRollEachWayInWholeDegrees)
{
    const Case cases[] = {
        {{0, -1, 0},  10,   20, "From Front, looking 10° up, rolled 20° right"},
        {{0, -1, 0}, -10,  -20, "From Front, looking 10° down, rolled 20° left"},
        {{0, -1, 0},  0.4f, -0.4f, "From Front, looking level, not rolled"},
        {{0, -1, 0},  0.6f,  0.6f, "From Front, looking 1° up, rolled 1° right"},
        {{0, -1, 0},   0,  180, "From Front, looking level, upside down"},
        {{0, -1, 0},   0,  -90, "From Front, looking level, rolled 90° left"},
        // Looking 30 degrees up from the front right, the camera is below.
        {unit(SbVec3f(1, -1, 0)), 30, 0, "From Front Right Bottom, looking 30° up, not rolled"},
        // Pitched 10 further down from the edge's 45: still nearer the edge.
        {{1, 0, 1}, -10, 0, "From Right Top, looking 55° down, not rolled"},
        {{1, 0, 0}, -89.4f, 0, "From Top, looking 89° down, not rolled"},
        {{1, 0, 0}, -89.6f, 0, "From Top, looking straight down"},
    };
    expectWords(zUp, cases, sizeof cases / sizeof cases[0]);
}

TEST(OivDescribeViewTest, TheZDownWorldSpeaksOfItsCompassPoints)
{
    // x north, y east: the north or south side first, then east or west,
    // then the top (-z) or bottom.
    const SbVec3f zDown(0, 0, -1);
    const Case cases[] = {
        {{-1,  0,  0},  0,  0, "From S, looking level, not rolled"},
        {{ 1,  0,  0},  0,  0, "From N, looking level, not rolled"},
        {{ 0,  1,  0},  0,  0, "From E, looking level, not rolled"},
        {{ 0, -1,  0}, 10, 20, "From W, looking 10° up, rolled 20° right"},
        {{-1,  1,  0},  0,  0, "From S E, looking level, not rolled"},
        {{ 1,  1, -1},  0,  0, "From N E Top, looking 35° down, not rolled"},
        {{-1, -1,  1},  0,  0, "From S W Bottom, looking 35° up, not rolled"},
        {{ 0,  0, -1},  0,  0, "From Top, looking straight down"},
    };
    expectWords(zDown, cases, sizeof cases / sizeof cases[0]);
}

TEST(OivDescribeViewTest, NamesTheHostSetAndAnUpAlongNoAxis)
{
    // An up along no axis: the axes' names, in x, y, z order; level and
    // roll against that up.
    const SbVec3f tilted = unit(SbVec3f(0, 1, 1));
    const Case cases[] = {
        {{1, 0, 0}, 0, 0, "From +X, looking level, not rolled"},
        {{1, 1, 1}, 0, 0, "From +X +Y +Z, looking 55° down, not rolled"},
    };
    expectWords(tilted, cases, sizeof cases / sizeof cases[0]);

    CoinRef<SoPerspectiveCamera> camera(new SoPerspectiveCamera);
    camera->orientation = attitude(SbVec3f(1, -1, 1), zUp);
    OivViewerOverlays layer;
    EXPECT_EQ(std::string(layer.describeView().getString()), "") << "no camera, no words";
    layer.setWorldUp(zUp);
    layer.setCamera(camera);
    layer.setViewCubeLabels("East", "West", "North", "South", "Up", "Down");
    EXPECT_EQ(std::string(layer.describeView().getString()),
              "From South East Up, looking 35° down, not rolled");
}
