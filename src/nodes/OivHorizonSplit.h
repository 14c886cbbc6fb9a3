#ifndef OIVNORVNODES_OIVHORIZONSPLIT_H
#define OIVNORVNODES_OIVHORIZONSPLIT_H

// The artificial horizon's split of its disc, the work of each render with a
// camera; also called by the library's tests, which split a disc without a
// render.

#include "OivInternal.h"

class SbRotation;
class SbVec3f;
class SoIndexedFaceSet;
class SoVertexProperty;

// The rim's vertex count: rim vertices 0 to 19 of the vertex property, the
// two points where the horizon crosses the rim after them.
inline constexpr int oivHorizonRimVertices = 20;

// Rewrites the crossing points and the sky's and ground's index lists for a
// camera of that orientation in a world whose up is up (a unit vector),
// writing only what changes.
void oivSplitHorizonDisc(const SbVec3f& up, const SbRotation& cameraOrientation,
                                               SoVertexProperty* property, SoIndexedFaceSet* skyFaces,
                                               SoIndexedFaceSet* groundFaces);

#endif
