// The headless rendering fixture the render tests rely on.

#include "CoinRef.h"
#include "support/HeadlessRenderer.h"
#include "support/OrthoView.h"

#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

#include <gtest/gtest.h>

#include <utility>

TEST(HeadlessRendererTest, RendersAPlainShapeIntoReadablePixels)
{
    REQUIRE_HEADLESS_GL(renderer);

    // An unlit red square covering the right half of a height-2 view.
    SoBaseColor* color = nullptr;
    SoSeparator* content = newFlatColored(SbColor(1, 0, 0), &color);
    auto* shift = new SoTranslation;
    shift->translation.setValue(1, 0, 0);
    content->addChild(shift);
    auto* cube = new SoCube;
    cube->width = 2;
    cube->height = 2;
    content->addChild(cube);
    CoinRef<SoSeparator> root(orthoView(content, 2));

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
    EXPECT_EQ(image.countDifferences(square, 0), 80 * 60);

    // Back at the first size the same scene gives the same pixels; a green
    // square changes the right half, columns 40 to 79, and nothing else.
    EXPECT_EQ(renderer->render(root, 80, 60, SbColor(0, 0, 1)).countDifferences(image, 0), 0);
    color->rgb.setValue(0, 1, 0);
    const Image green = renderer->render(root, 80, 60, SbColor(0, 0, 1));
    EXPECT_EQ(green.countDifferences(image, 0), 40 * 60);
    for (const auto& corner : {std::pair{40, 0}, std::pair{79, 59}}) {
        const Image::Pixel p = green.at(corner.first, corner.second);
        EXPECT_TRUE(p.r == 0 && p.g == 255 && p.b == 0) << corner.first << "," << corner.second;
    }
    const Image::Pixel leftOfSquare = green.at(39, 59);
    EXPECT_TRUE(leftOfSquare.r == 0 && leftOfSquare.g == 0 && leftOfSquare.b == 255);
}
