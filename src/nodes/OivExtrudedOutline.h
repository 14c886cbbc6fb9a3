#ifndef OIVNORVNODES_OIVEXTRUDEDOUTLINE_H
#define OIVNORVNODES_OIVEXTRUDEDOUTLINE_H

class SbVec3f;
class SoGroup;
class SoMFInt32;
class SoMFUInt32;
class SoMFVec3f;
class SoPickedPoint;
class SoNode;

// The flat solids of the arrow and the Christmas tree: a constant outline in
// the xy-plane, laid out as three layers at z = -step, 0 and +step, closed by
// two caps and split at z = 0 into two bands. The upper band and cap take
// colour 0, the lower ones colour 1, and the lines over the cap outlines and
// the edges between the caps colour 2.
struct OivExtrudedOutline {
    const float (*outline)[3];  // counter-clockwise seen from +z; z is unused
    int numPoints;
    // Each layer walks the outline backwards from this point, clockwise seen
    // from +z; the bottom cap starts at the walk's first place.
    int walkStart;
    // The top cap walks its layer forwards, starting at this walk place.
    // Both cap starts see the whole of their cap, so that a triangle fan
    // from a cap's first vertex covers the cap and nothing outside it.
    int topCapStart;
    double layerStep;
    const float (*colors)[3];  // upper half, lower half, edges
    // The parts that show the world axes: the top, above this y, shows +y;
    // the rest of the upper half +z, of the lower half -z.
    float topFrom;
};

// Appends to glyph, in this order: an unlit light model, a polygon offset
// (the faces give way to the edge lines drawn on them), the face set and the
// line set of the body, both on one vertex property.
inline constexpr int oivExtrudedOutlineChildren = 4;
void oivBuildExtrudedOutline(SoGroup* glyph, const OivExtrudedOutline& body);

// The axis shown where the pick met glyph (a glyph built on body), read from
// the point in the glyph's frame: whatever child of the glyph it lies on.
bool oivExtrudedAxisAt(const OivExtrudedOutline& body, const SoNode* glyph,
                       const SoPickedPoint& point, SbVec3f& axis);
// The solid piece of the body that shows axis (OivBaseCompass::axisPart):
// the top through the whole depth, or the upper or the lower half below it.
bool oivExtrudedAxisPart(const OivExtrudedOutline& body, const SbVec3f& axis, SoMFVec3f& vertices,
                         SoMFInt32& sizes, SoMFUInt32& colors);

#endif
