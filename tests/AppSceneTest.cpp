// The graph the programs render: the scene's camera and the scene, with the
// overlays' layer drawn over it; the views about a world's up, and the
// framing.

#include "AppScene.h"
#include "CameraGeometry.h"
#include "CoinRef.h"
#include "FramingCheck.h"
#include "HeadlessRenderer.h"
#include "SceneOptions.h"
#include "SceneText.h"
#include "ViewAngles.h"

#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// A grey wall right in front of its own camera, filling the whole view.
const char* const wallScene =
    "#Inventor V2.1 ascii\n\n"
    "Separator {\n"
    "  PerspectiveCamera { position 0 0 3 heightAngle 0.4 nearDistance 1 farDistance 5 }\n"
    "  LightModel { model BASE_COLOR }\n"
    "  BaseColor { rgb 0.3 0.3 0.3 }\n"
    "  Cube { width 4 height 4 depth 0.5 }\n"
    "}\n";

// A cube far from the origin, where the overlays are placed.
const char* const farScene =
    "#Inventor V2.1 ascii\n\n"
    "Separator { Translation { translation 100 50 -20 } Cube { } }\n";

int countCameras(SoNode* root)
{
    SoSearchAction search;
    search.setType(SoCamera::getClassTypeId());
    search.setInterest(SoSearchAction::ALL);
    search.apply(root);
    return search.getPaths().getLength();
}

TEST(AppSceneTest, TheSceneBringsTheOnlyCameraTraversalsSee)
{
    AppScene withCamera(readScene(wallScene).get());
    EXPECT_FALSE(withCamera.madeCamera());
    EXPECT_EQ(countCameras(withCamera.root()), 1);
    EXPECT_EQ(withCamera.root()->findChild(withCamera.camera()), -1) << "the scene's own camera";

    AppScene without(readScene(farScene).get());
    EXPECT_TRUE(without.madeCamera());
    EXPECT_EQ(without.root()->getChild(0), without.camera());
    EXPECT_EQ(countCameras(without.root()), 1);
}

TEST(AppSceneTest, BoundingBoxesAndPicksSeeTheSceneAlone)
{
    AppScene app(readScene(farScene).get());
    const SbViewportRegion viewport(200, 150);
    SoGetBoundingBoxAction sceneBox(viewport);
    sceneBox.apply(app.scene());
    SoGetBoundingBoxAction rootBox(viewport);
    rootBox.apply(app.root());
    EXPECT_EQ(rootBox.getBoundingBox().getMin(), sceneBox.getBoundingBox().getMin());
    EXPECT_EQ(rootBox.getBoundingBox().getMax(), sceneBox.getBoundingBox().getMax());

    // A pick where the compass is drawn goes through to nothing.
    app.viewFrom(ViewAngles{}, demoUp(), viewport);
    SoRayPickAction pick(viewport);
    pick.setPoint(SbVec2s(190, 15));
    pick.apply(app.root());
    EXPECT_EQ(pick.getPickedPoint(), nullptr);
}

// Pixels of the lower corners: the horizon's white rim and bar (no viewer,
// so no split) in the lower-left 30 pixels, and the compass's unturned
// arrow, its green face to the eye, in the lower-right quarter, where the
// layer fits it with its labels.
struct Corners {
    int white = 0;
    int green = 0;
};
Corners lookAtCorners(const Image& image)
{
    Corners corners;
    for (int y = image.height - 30; y < image.height; ++y) {
        for (int x = 0; x < 30; ++x) {
            const Image::Pixel p = image.at(x, y);
            corners.white += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
        }
    }
    for (int y = image.height / 2; y < image.height; ++y) {
        for (int x = image.width / 2; x < image.width; ++x) {
            const Image::Pixel q = image.at(x, y);
            corners.green += q.g > 150 && q.r < 80 && q.b < 80 ? 1 : 0;
        }
    }
    return corners;
}

// The snapshot tool's way: the scene, then the layer's graph, by one action.
TEST(AppSceneTest, OverlaysDrawOverGeometryRightInFrontOfTheCamera)
{
    REQUIRE_HEADLESS_GL(renderer);
    AppScene app(readScene(wallScene).get());
    OivViewerOverlays overlays(nullptr);
    CoinRef<SoSeparator> frame(new SoSeparator);
    frame->addChild(app.root());
    frame->addChild(overlays.sceneGraph());

    overlays.setCompassVisible(false);
    overlays.setHorizonVisible(false);
    const Image bare = renderer->render(frame, 200, 150);
    const Image::Pixel wall = bare.at(5, 145);
    ASSERT_NEAR(wall.r, 77, 3) << "the wall fills the view";
    EXPECT_EQ(lookAtCorners(bare).white + lookAtCorners(bare).green, 0);

    overlays.setCompassVisible(true);
    overlays.setHorizonVisible(true);
    const Corners shown = lookAtCorners(renderer->render(frame, 200, 150));
    EXPECT_GT(shown.white, 10);
    EXPECT_GT(shown.green, 10);
}

// Where a view looks and which way is up on screen, in world axes.
struct ViewCase {
    const char* name;
    const char* up;
    ViewAngles angles;
    SbVec3f look;
    SbVec3f screenUp;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class ViewAboutTheUpTest : public testing::TestWithParam<ViewCase> {};

TEST_P(ViewAboutTheUpTest, LooksAndStandsAsNamed)
{
    const ViewCase& c = GetParam();
    const UpAxis* up = nullptr;
    for (int i = 0; i < upAxisCount; ++i) {
        if (std::string(upAxes[i].name) == c.up)
            up = &upAxes[i];
    }
    ASSERT_NE(up, nullptr);
    const SbRotation orientation = cameraOrientation(c.angles, *up);
    const SbVec3f look = viewOf(orientation);
    const SbVec3f screenUp = upOf(orientation);
    EXPECT_TRUE(look.equals(c.look, 1e-5f)) << look[0] << " " << look[1] << " " << look[2];
    EXPECT_TRUE(screenUp.equals(c.screenUp, 1e-5f))
        << screenUp[0] << " " << screenUp[1] << " " << screenUp[2];
    // Levelling leaves a level view as it is.
    EXPECT_TRUE(sameOrientation(levelled(orientation, up->up), orientation, 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(
    Views, ViewAboutTheUpTest,
    testing::Values(
        // name             up    yaw pitch roll   looks along    screen up
        ViewCase{"YUpFront",  "y",  {0,   0, 0},  {0, 0, -1},   {0, 1, 0}},
        ViewCase{"YUpLeft",   "y",  {90,  0, 0},  {1, 0, 0},    {0, 1, 0}},
        ViewCase{"YUpTop",    "y",  {0, -90, 0},  {0, -1, 0},   {0, 0, -1}},
        ViewCase{"YUpPitched","y",  {0,  90, 0},  {0, 1, 0},    {0, 0, 1}},
        ViewCase{"ZUpFront",  "z",  {0,   0, 0},  {0, 1, 0},    {0, 0, 1}},
        ViewCase{"ZUpTop",    "z",  {0, -90, 0},  {0, 0, -1},   {0, 1, 0}},
        ViewCase{"ZDownFront","-z", {0,   0, 0},  {1, 0, 0},    {0, 0, -1}},
        ViewCase{"ZDownTop",  "-z", {0, -90, 0},  {0, 0, 1},    {1, 0, 0}},
        ViewCase{"ZDownEast", "-z", {90,  0, 0},  {0, 1, 0},    {0, 0, -1}},
        ViewCase{"XUpFront",  "x",  {0,   0, 0},  {0, 0, 1},    {1, 0, 0}},
        ViewCase{"MinusXUp",  "-x", {0,   0, 0},  {0, 0, -1},   {-1, 0, 0}},
        ViewCase{"MinusYUp",  "-y", {0,   0, 0},  {0, 0, 1},    {0, -1, 0}}),
    [](const testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

TEST(LevelledTest, TakesTheRollOutAndKeepsTheViewDirection)
{
    const SbVec3f up(0, 1, 0);
    const SbRotation rolled = cameraOrientation(ViewAngles{30, -20, 40}, fileUp());
    const SbRotation level = levelled(rolled, up);
    const SbVec3f lookRolled = viewOf(rolled);
    const SbVec3f lookLevel = viewOf(level);
    const SbVec3f right = rightOf(level);
    const SbVec3f screenUp = upOf(level);
    EXPECT_TRUE(lookLevel.equals(lookRolled, 1e-5f));
    EXPECT_NEAR(right.dot(up), 0.0f, 1e-5f) << "the right side is level";
    EXPECT_GT(screenUp.dot(up), 0.0f) << "the up shows up, not down";
    EXPECT_TRUE(sameOrientation(level, cameraOrientation(ViewAngles{30, -20, 0}, fileUp()), 1e-5f));
    // Looking straight down there is no level roll: nothing changes.
    const SbRotation down = cameraOrientation(ViewAngles{0, -90, 25}, fileUp());
    EXPECT_TRUE(sameOrientation(levelled(down, up), down, 1e-6f));
}

struct FrameCase {
    const char* name;
    const char* camera;
    int width, height;
    ViewAngles view;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class FrameSceneTest : public testing::TestWithParam<FrameCase> {};

// A long box seen from an angle fills the view but for the margin, 5 % of
// the shorter side, on two opposite edges and at least that on the others.
TEST_P(FrameSceneTest, TheSceneTouchesTheMarginAndStaysInsideIt)
{
    REQUIRE_HEADLESS_GL(renderer);
    const FrameCase& c = GetParam();
    const std::string text = std::string("#Inventor V2.1 ascii\n\nSeparator { ") + c.camera
                           + " { } LightModel { model BASE_COLOR } BaseColor { rgb 1 1 1 }"
                             " Translation { translation 40 -3 7 } Cube { width 6 height 1 depth 2 } }\n";
    AppScene app(readScene(text.c_str()).get());
    const SbViewportRegion viewport(short(c.width), short(c.height));
    app.viewFrom(c.view, fileUp(), viewport);
    const Image image = renderer->render(app.root(), c.width, c.height);
    const Image::Extent e = image.extentApartFrom(Image::Pixel{0, 0, 0, 255}, 15);
    expectFramedWithMargin(e.left, e.top, e.right, e.bottom, c.width, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, FrameSceneTest,
    testing::Values(
        // name               camera                 width height  view
        FrameCase{"PerspectiveWide", "PerspectiveCamera",  320, 200, {35, -25, 0}},
        FrameCase{"PerspectiveTall", "PerspectiveCamera",  150, 300, {80, -10, 0}},
        FrameCase{"OrthographicWide","OrthographicCamera", 320, 200, {35, -25, 0}},
        FrameCase{"OrthographicTall","OrthographicCamera", 150, 300, {10, -60, 0}}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

}  // namespace
