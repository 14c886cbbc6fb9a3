#ifndef OIVNORVNODES_TESTS_FRAMEPIXELS_H
#define OIVNORVNODES_TESTS_FRAMEPIXELS_H

// The headless renderer's images counted as PixelCounts.h counts, and what a
// host's frame shows of the overlays: the horizon's sky and ground, and which
// side of its disc each is on.

#include "Image.h"
#include "PixelCounts.h"

#include <Inventor/SbLinear.h>
#include <Inventor/nodes/SoCamera.h>

#include <gtest/gtest.h>

#include <cmath>

inline int pixelWidth(const Image& image)
{
    return image.width;
}

inline int pixelHeight(const Image& image)
{
    return image.height;
}

inline PixelColour pixelColour(const Image& image, int x, int y)
{
    const Image::Pixel p = image.at(x, y);
    return {p.r, p.g, p.b};
}

// The horizon's disc in an image: its centre and radius in pixels, row 0 at
// the top.
struct DiscPlace {
    float x, y, radius;
};

inline bool isSky(const Image::Pixel& p)
{
    return p.b > p.r + 40;
}

inline bool isGround(const Image::Pixel& p)
{
    return p.r > p.b + 40 && p.g > p.b + 40;
}

// The world's up as it shows on the screen (x right, y up), made unit.
inline SbVec2f upOnScreen(const SoCamera* camera, const SbVec3f& worldUp)
{
    SbVec3f up;
    camera->orientation.getValue().inverse().multVec(worldUp, up);
    SbVec2f onScreen(up[0], up[1]);
    onScreen.normalize();
    return onScreen;
}

// The disc's pixel half a radius from its centre towards (dx, dy) on screen.
inline Image::Pixel discPixel(const Image& image, const DiscPlace& disc, const SbVec2f& towards)
{
    const float reach = 0.5f * disc.radius;
    return image.at(static_cast<int>(std::lround(disc.x + reach * towards[0])),
                    static_cast<int>(std::lround(disc.y - reach * towards[1])));
}

inline void expectSkyTowardsUp(const Image& image, const DiscPlace& disc, const SoCamera* camera,
                               const SbVec3f& worldUp)
{
    const SbVec2f up = upOnScreen(camera, worldUp);
    const Image::Pixel sky = discPixel(image, disc, up);
    const Image::Pixel ground = discPixel(image, disc, -up);
    EXPECT_TRUE(isSky(sky)) << sky.r << " " << sky.g << " " << sky.b;
    EXPECT_TRUE(isGround(ground)) << ground.r << " " << ground.g << " " << ground.b;
}

#endif
