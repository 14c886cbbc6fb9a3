#ifndef OIVNORVNODES_TESTS_HOSTPIXELS_H
#define OIVNORVNODES_TESTS_HOSTPIXELS_H

// What a host's frame shows of the overlays: the horizon's sky and ground,
// which side of its disc each is on, and how much of the compass's corner
// changed between two frames.

#include "Image.h"

#include <Inventor/SbLinear.h>
#include <Inventor/nodes/SoCamera.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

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

// Pixels of the lower-right square of the side given that differ between
// two frames of the same size.
inline int cornerChanges(const Image& a, const Image& b, int side)
{
    int count = 0;
    for (int y = a.height - side; y < a.height; ++y)
        for (int x = a.width - side; x < a.width; ++x) {
            const Image::Pixel p = a.at(x, y);
            const Image::Pixel q = b.at(x, y);
            count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30 ? 1 : 0;
        }
    return count;
}

#endif
