// The graph the programs render: the scene's camera, the scene, and the
// overlay branch beside it.

#include "AppScene.h"
#include "HeadlessRenderer.h"
#include "ViewAngles.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

SoSeparator* readScene(const char* text)
{
    SoInput input;
    input.setBuffer(text, std::strlen(text));
    SoSeparator* scene = SoDB::readAll(&input);
    return scene;
}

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
    AppScene withCamera(readScene(wallScene));
    EXPECT_FALSE(withCamera.madeCamera());
    EXPECT_EQ(countCameras(withCamera.root()), 1);
    EXPECT_EQ(withCamera.root()->findChild(withCamera.camera()), -1) << "the scene's own camera";

    AppScene without(readScene(farScene));
    EXPECT_TRUE(without.madeCamera());
    EXPECT_EQ(without.root()->getChild(0), without.camera());
    EXPECT_EQ(countCameras(without.root()), 1);
}

TEST(AppSceneTest, BoundingBoxesAndPicksSeeTheSceneAlone)
{
    AppScene app(readScene(farScene));
    const SbViewportRegion viewport(200, 150);
    SoGetBoundingBoxAction sceneBox(viewport);
    sceneBox.apply(app.scene());
    SoGetBoundingBoxAction rootBox(viewport);
    rootBox.apply(app.root());
    EXPECT_EQ(rootBox.getBoundingBox().getMin(), sceneBox.getBoundingBox().getMin());
    EXPECT_EQ(rootBox.getBoundingBox().getMax(), sceneBox.getBoundingBox().getMax());

    // A pick where the compass is drawn goes through to nothing.
    app.viewFrom(ViewAngles{}, viewport);
    SoRayPickAction pick(viewport);
    pick.setPoint(SbVec2s(190, 15));
    pick.apply(app.root());
    EXPECT_EQ(pick.getPickedPoint(), nullptr);
}

// Pixels of the lower corners: the horizon's white rim and bar (no viewer,
// so no split) and the compass's unturned arrow, its green face to the eye.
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
            const Image::Pixel q = image.at(image.width - 1 - x, y);
            corners.green += q.g > 150 && q.r < 80 && q.b < 80 ? 1 : 0;
        }
    }
    return corners;
}

TEST(AppSceneTest, OverlaysDrawOverGeometryRightInFrontOfTheCamera)
{
    REQUIRE_HEADLESS_GL(renderer);
    AppScene app(readScene(wallScene));

    app.overlays().setCompassVisible(false);
    app.overlays().setHorizonVisible(false);
    const Image bare = renderer->render(app.root(), 200, 150);
    const Image::Pixel wall = bare.at(5, 145);
    ASSERT_NEAR(wall.r, 77, 3) << "the wall fills the view";
    EXPECT_EQ(lookAtCorners(bare).white + lookAtCorners(bare).green, 0);

    app.overlays().setCompassVisible(true);
    app.overlays().setHorizonVisible(true);
    const Corners shown = lookAtCorners(renderer->render(app.root(), 200, 150));
    EXPECT_GT(shown.white, 10);
    EXPECT_GT(shown.green, 10);
}

}  // namespace
