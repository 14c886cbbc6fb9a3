#ifndef OIVNORVNODES_TESTS_ORTHOVIEW_H
#define OIVNORVNODES_TESTS_ORTHOVIEW_H

#include "HeadlessRenderer.h"

#include <Inventor/SbColor.h>
#include <Inventor/SbRotation.h>

class SoBaseColor;
class SoLightModel;
class SoNode;
class SoSeparator;

// A scene that shows content through an orthographic camera of the given
// view height, 5 away from the origin and looking at it. The camera looks
// along -z turned by orientation: the identity looks from +z.
SoSeparator* orthoView(SoNode* content, float height,
                       const SbRotation& orientation = SbRotation::identity());

// A BASE_COLOR light model: the shapes after it show their colour exactly.
SoLightModel* newUnlit();

// A group whose shapes, added by the caller, are drawn unlit in rgb; color,
// when given, receives the colour node.
SoSeparator* newFlatColored(const SbColor& rgb, SoBaseColor** color = nullptr);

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
