#ifndef OIVNORVNODES_OIVOVERLAYFRAME_H
#define OIVNORVNODES_OIVOVERLAYFRAME_H

// The record of one frame of the overlay layer, worked out once at its
// start from the host: what the overlays are placed for, and where each was
// placed and drawn. The views place their overlays from it and write their
// footprints into it; clicks, hover and highlights read it until the next
// frame. Internal to the library.

#include <Inventor/SbBox2f.h>
#include <Inventor/SbRotation.h>
#include <Inventor/SbVec2f.h>
#include <Inventor/SbVec2s.h>
#include <Inventor/SbVec3f.h>
#include <Inventor/SbViewportRegion.h>

#include <algorithm>
#include <cmath>

class SoCamera;

// The whole pixels a box of viewport pixels touches within a viewport of
// size: the lower left and the size; none, of size 0, when the box is empty
// or outside.
struct OivPixelBox {
    int x = 0, y = 0, width = 0, height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
};

inline OivPixelBox oivWholePixels(const SbBox2f& box, const SbVec2s& size)
{
    OivPixelBox pixels;
    if (box.isEmpty())
        return pixels;
    const int x0 = std::max(0, static_cast<int>(std::floor(box.getMin()[0])));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.getMin()[1])));
    const int x1 = std::min(static_cast<int>(size[0]), static_cast<int>(std::ceil(box.getMax()[0])));
    const int y1 = std::min(static_cast<int>(size[1]), static_cast<int>(std::ceil(box.getMax()[1])));
    if (x1 > x0 && y1 > y0)
        pixels = OivPixelBox{x0, y0, x1 - x0, y1 - y0};
    return pixels;
}

// A circle in viewport pixels from the lower left; one of a radius below 0
// holds nothing.
struct OivScreenDisc {
    SbVec2f centre{0.0f, 0.0f};
    float radius = -1.0f;

    bool holds(const SbVec2f& pixel, float slack) const
    {
        return radius >= 0.0f && (pixel - centre).length() <= radius + slack;
    }
};

// Where the compass's glyph and labels were drawn: a point p of the glyph's
// frame lay at centre + (turn p) x, y times pixels, in viewport pixels from
// the lower left, nearer the viewer the larger (turn p) z; the glyph turned
// any way and its labels lay within reach pixels of the centre. Each label
// drawn is a box about centre + labelMiddle.
struct OivCompassFootprint {
    bool drawn = false;
    SbVec2f centre{0.0f, 0.0f};
    SbVec2f pixels{0.0f, 0.0f};
    SbRotation turn;
    float reach = 0.0f;
    // By label: the ends +x, +y, +z, then -x, -y, -z.
    bool labelDrawn[6] = {false, false, false, false, false, false};
    SbVec2f labelMiddle[6];
    SbVec2f labelHalf[6];
};

// Where the view cube was drawn: a point p of the cube's frame (the world's
// axes) lay at centre + (turn p) x, y times pixels; its buttons, fixed to
// the screen, at centre + b pixels for b in the cube's units.
struct OivCubeFootprint {
    bool drawn = false;
    SbVec2f centre{0.0f, 0.0f};
    float pixels = 0.0f;
    SbRotation turn;
};

struct OivOverlayFrame {
    bool drawn = false;  // no frame yet
    SbViewportRegion viewport;
    SbVec2s window{0, 0};    // the viewport's size, device pixels
    float pixelRatio = 1.0f; // device pixels per logical pixel
    // The camera the overlays follow in this frame, or null; held by the
    // layer's camera source, read only while the frame is drawn.
    SoCamera* camera = nullptr;
    // The overlays' view spans 2 units along the window's shorter side.
    float halfShorter() const { return 0.5f * std::max<float>(1.0f, std::min(window[0], window[1])); }
    float unitsPerPixel() const { return 1.0f / halfShorter(); }

    OivCompassFootprint compass;
    OivScreenDisc horizon;
    OivCubeFootprint cube;
};

#endif
