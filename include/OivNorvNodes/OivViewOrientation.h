#ifndef OIVNORVNODES_OIVVIEWORIENTATION_H
#define OIVNORVNODES_OIVVIEWORIENTATION_H

#include <OivNorvNodes/OivPlatform.h>

#include <Inventor/SbRotation.h>
#include <Inventor/SbVec3f.h>

// The orientation of an Inventor camera (looking along its -z, its up along
// +y) that looks along direction with up, made perpendicular to direction,
// at the top of the picture. Neither needs to be of unit length; up must
// not lie along direction. The camera turns the overlays make end in such
// orientations, and a host may make its own views with it (a home view).
OIVNORVNODES_API SbRotation oivLookAlong(const SbVec3f& direction, const SbVec3f& up);

#endif
