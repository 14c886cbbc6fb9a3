#ifndef OIVNORVNODES_TESTS_PIXELCOUNTS_H
#define OIVNORVNODES_TESTS_PIXELCOUNTS_H

// Counting a frame's pixels: by colour, in a box, changed between two
// frames. A frame is any image read through pixelWidth, pixelHeight and
// pixelColour overloads: the headless renderer's Image in FramePixels.h, a
// viewer's QImage in ViewerHarness.h.

#include <algorithm>
#include <cstdlib>

// Pixels from column x0 and row y0 (rows from the top) up to, not
// including, column x1 and row y1.
struct PixelBox {
    int x0, y0, x1, y1;
};

struct PixelColour {
    int r, g, b;
};

template <class Frame>
PixelBox wholeFrame(const Frame& frame)
{
    return {0, 0, pixelWidth(frame), pixelHeight(frame)};
}

// The lower-right square of the side given.
template <class Frame>
PixelBox lowerRightSquare(const Frame& frame, int side)
{
    return {pixelWidth(frame) - side, pixelHeight(frame) - side, pixelWidth(frame),
            pixelHeight(frame)};
}

// The colour is off the other by more than tolerance in some channel.
inline bool isOtherThan(const PixelColour& p, const PixelColour& colour, int tolerance)
{
    return std::abs(p.r - colour.r) > tolerance || std::abs(p.g - colour.g) > tolerance ||
           std::abs(p.b - colour.b) > tolerance;
}

// Calls visit(x, y) for each pixel of the box that lies in the frame.
template <class Frame, class Visit>
void forEachPixel(const Frame& frame, const PixelBox& box, Visit visit)
{
    for (int y = std::max(0, box.y0); y < std::min(pixelHeight(frame), box.y1); ++y)
        for (int x = std::max(0, box.x0); x < std::min(pixelWidth(frame), box.x1); ++x)
            visit(x, y);
}

// Pixels of the box whose colour is off the given one by more than
// tolerance in some channel.
template <class Frame>
int pixelsOtherThan(const Frame& frame, const PixelBox& box, const PixelColour& colour,
                    int tolerance = 24)
{
    int count = 0;
    forEachPixel(frame, box, [&](int x, int y) {
        count += isOtherThan(pixelColour(frame, x, y), colour, tolerance) ? 1 : 0;
    });
    return count;
}

// The smallest box holding the pixels of the region whose colour meets the
// test given; x0 > x1 when none does.
template <class Frame, class Test>
PixelBox extentWhere(const Frame& frame, const PixelBox& region, Test meets)
{
    PixelBox e = {region.x1, region.y1, region.x0, region.y0};
    forEachPixel(frame, region, [&](int x, int y) {
        if (meets(pixelColour(frame, x, y)))
            e = {std::min(e.x0, x), std::min(e.y0, y), std::max(e.x1, x + 1), std::max(e.y1, y + 1)};
    });
    return e;
}

// The smallest box holding the pixels of the region whose colour is off the
// given one by more than tolerance in some channel; x0 > x1 when none is.
template <class Frame>
PixelBox extentOf(const Frame& frame, const PixelBox& region, const PixelColour& colour,
                  int tolerance = 24)
{
    return extentWhere(frame, region,
                       [&](const PixelColour& p) { return isOtherThan(p, colour, tolerance); });
}

// Pixels of the box that differ between two frames of the same size by more
// than tolerance, summed over the three channels.
template <class Frame>
int changedPixels(const Frame& a, const Frame& b, const PixelBox& box, int tolerance = 0)
{
    int count = 0;
    forEachPixel(a, box, [&](int x, int y) {
        const PixelColour p = pixelColour(a, x, y);
        const PixelColour q = pixelColour(b, x, y);
        count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > tolerance ? 1 : 0;
    });
    return count;
}

// Pixels of the lower-right square of the side given that differ between
// two frames of the same size: how much of the compass's corner changed.
template <class Frame>
int cornerChanges(const Frame& a, const Frame& b, int side)
{
    return changedPixels(a, b, lowerRightSquare(a, side), 30);
}

#endif
