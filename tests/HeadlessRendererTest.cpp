// The headless rendering fixture the render tests rely on.

#include "support/HeadlessRenderer.h"

#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

#include <gtest/gtest.h>

TEST(HeadlessRendererTest, RendersAPlainShapeIntoReadablePixels)
{
    REQUIRE_HEADLESS_GL(renderer);

    // An unlit red square covering the right half of a height-2 view.
    auto* root = new SoSeparator;
    root->ref();
    auto* camera = new SoOrthographicCamera;
    camera->height = 2;
    root->addChild(camera);
    auto* lightModel = new SoLightModel;
    lightModel->model = SoLightModel::BASE_COLOR;
    root->addChild(lightModel);
    auto* color = new SoBaseColor;
    color->rgb.setValue(1, 0, 0);
    root->addChild(color);
    auto* shift = new SoTranslation;
    shift->translation.setValue(1, 0, 0);
    root->addChild(shift);
    auto* cube = new SoCube;
    cube->width = 2;
    cube->height = 2;
    root->addChild(cube);

    const Image image = renderer->render(root, 80, 60, SbColor(0, 0, 1));
    ASSERT_EQ(image.width, 80);
    ASSERT_EQ(image.height, 60);
    const Image::Pixel right = image.at(60, 30);
    EXPECT_EQ(right.r, 255);
    EXPECT_EQ(right.g, 0);
    EXPECT_EQ(right.b, 0);
    const Image::Pixel left = image.at(10, 30);
    EXPECT_EQ(left.r, 0);
    EXPECT_EQ(left.b, 255);

    // A second size reuses the context and still renders the same picture.
    const Image square = renderer->render(root, 40, 40, SbColor(0, 0, 1));
    EXPECT_EQ(square.at(35, 20).r, 255);
    EXPECT_EQ(square.at(5, 20).b, 255);
    EXPECT_EQ(image.countDifferences(image, 0), 0);
    EXPECT_EQ(image.countDifferences(square, 0), 80 * 60);
    root->unref();
}
