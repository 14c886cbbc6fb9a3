#ifndef OIVNORV_APPS_NURBSPOINTS_H
#define OIVNORV_APPS_NURBSPOINTS_H

#include <Inventor/SbVec3f.h>

#include <vector>

class SoNode;
class SoState;

// Points on a NURBS surface or curve (NurbsSurface, IndexedNurbsSurface,
// NurbsCurve, IndexedNurbsCurve) with the coordinates of the state, in the
// shape's own space: the surface evaluated on a grid of its parameters, the
// curve along its parameter. Trimming is not applied. False, with no points,
// for a shape of another type or whose knots, order or points do not make a
// NURBS.
bool nurbsPoints(const SoNode* shape, SoState* state, std::vector<SbVec3f>& points);

#endif
