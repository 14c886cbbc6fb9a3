#ifndef OIVNORVNODES_OIVVIEWWORDS_H
#define OIVNORVNODES_OIVVIEWWORDS_H

// The view in words, for a screen reader: OivViewerOverlays::describeView.
// Internal to the library.

#include <Inventor/SbRotation.h>
#include <Inventor/SbString.h>
#include <Inventor/SbVec3f.h>

// The sentence for a camera of this orientation in a world of this up,
// naming sides by the cube's face names (+x, -x, +y, -y, +z, -z): the
// nearest of the 26 views, its names front or back first, then right or
// left, then top or bottom (in x, y, z order for an up along no axis);
// then the pitch, then the roll, in whole degrees. Short texts (as the
// default names give) stay in SbString's own storage: nothing is allocated.
SbString oivDescribeView(const SbRotation& orientation, const SbVec3f& worldUp,
                         const SbString (&faceNames)[6]);

#endif
