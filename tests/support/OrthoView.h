#ifndef OIVNORVNODES_TESTS_ORTHOVIEW_H
#define OIVNORVNODES_TESTS_ORTHOVIEW_H

#include "HeadlessRenderer.h"

#include <Inventor/SbRotation.h>

class SoNode;
class SoSeparator;

// A scene that shows content through an orthographic camera of the given
// view height, 5 away from the origin and looking at it. The camera looks
// along -z turned by orientation: the identity looks from +z.
SoSeparator* orthoView(SoNode* content, float height,
                       const SbRotation& orientation = SbRotation::identity());

// Where the points of the plane z = 0 land in a square image of size pixels
// seen from +z through orthoView(..., height): pixel centres and back.
struct OrthoPixels {
    int size;
    float height;
    int column(float x) const;
    int row(float y) const;
    float x(int column) const;
    float y(int row) const;
};

bool isColor(const Image::Pixel& pixel, int r, int g, int b, int tolerance = 0);

#endif
