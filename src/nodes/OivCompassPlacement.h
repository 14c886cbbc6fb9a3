#ifndef OIVNORVNODES_OIVCOMPASSPLACEMENT_H
#define OIVNORVNODES_OIVCOMPASSPLACEMENT_H

// Where a compass puts its glyph in a frame: the values of its two
// transforms. The compass writes them in each render; the overlay layer
// works them out with the same function at the start of the frame, to know
// where the glyph is drawn. Internal to the library.

#include <Inventor/SbRotation.h>
#include <Inventor/SbVec2s.h>
#include <Inventor/SbVec3f.h>

class OivCompass;
class SoCamera;

struct OivCompassPlacement {
    SbVec3f aspect;       // the aspect transform's scale factor
    SbVec3f translation;  // the placement transform's
    float scale = 1.0f;   // uniform
    SbRotation rotation;
};

// For a window of that size (device pixels) and the camera followed (or
// null). What the frame does not give keeps the value the compass holds: a
// camera that does not leave the viewport alone keeps the aspect, no camera
// keeps the rotation.
OivCompassPlacement oivCompassPlacement(const OivCompass& compass, const SbVec2s& window,
                                        const SoCamera* camera);

#endif
