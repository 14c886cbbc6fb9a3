#ifndef OIVNORVNODES_TESTS_REALPICK_H
#define OIVNORVNODES_TESTS_REALPICK_H

// The overlays' parts found by ray picks of their real geometry, as the
// glyphs tell which axis a picked point shows: the reference the layer's
// own finding of parts on the screen is held to.

#include "input/OivOverlayPart.h"

#include <Inventor/SbVec2s.h>

class SbViewportRegion;
class SoNode;
class SoPickedPoint;

// The part the picked point lies on, or nothing. A label's axis belongs to
// the glyph of the compass drawn beside it.
OivOverlayPart realPartOf(const SoPickedPoint& point);

// The part drawn at pixel (from the viewport's lower left) by the graph (its
// cameras and overlays) in the viewport. Where no geometry lies right there,
// the nearest within slack pixels counts; lines are picked within a quarter
// of the slack, and at least a pixel.
OivOverlayPart realPartAt(SoNode* overlays, const SbViewportRegion& viewport, const SbVec2s& pixel,
                          int slack);

#endif
