#ifndef OIVNORVNODES_OIVVIEWCUBESHAPE_H
#define OIVNORVNODES_OIVVIEWCUBESHAPE_H

// The view cube's shape and placement, which the node draws and the overlay
// layer finds on the screen: one table for both. Internal to the library.

#include <Inventor/SbRotation.h>
#include <Inventor/SbVec2f.h>
#include <Inventor/SbVec2s.h>
#include <Inventor/SbVec3f.h>

class OivViewCube;
class SoCamera;

// The cube spans -1 to 1 along each axis; its edges and corners are cut
// back to planes that meet the faces this far from their middle.
inline constexpr float oivCubeFaceHalf = 0.68f;

// The 26 parts, each a convex polygon of the cube's 24 corners, listed
// counterclockwise seen from outside: the 6 faces first (+x, -x, +y, -y,
// +z, -z), then the 12 edges, then the 8 corners. The unit direction from
// the cube's centre towards the part is the polygon's normal.
struct OivCubePart {
    SbVec3f direction;  // unit
    int corners[4];
    int count;          // 4, or 3 for a corner
};
inline constexpr int oivCubePartCount = 26;
inline constexpr int oivCubeCornerCount = 24;
const SbVec3f* oivCubeCorners();
const OivCubePart* oivCubeParts();

// The buttons beside the cube, in its screen-aligned frame (units of the
// cube): discs of oivCubeButtonRadius about their centres.
enum OivCubeButton { OIV_ROLL_COUNTERCLOCKWISE, OIV_ROLL_CLOCKWISE, OIV_HOME, OIV_CUBE_BUTTONS };
inline constexpr float oivCubeButtonRadius = 0.28f;
SbVec2f oivCubeButtonCentre(int button);
// How far the control (cube turned any way, and buttons) reaches from its
// centre along x or y, in units of the cube.
inline constexpr float oivCubeControlHalf = 1.45f + oivCubeButtonRadius;

// Where the cube is drawn in a frame: its centre in the view's units (z at
// -1), its scale, and the turn of the cube. Without a camera the turn held
// stays.
struct OivCubePlacement {
    SbVec3f centre;
    float scale = 1.0f;
    SbRotation turn;
};
OivCubePlacement oivViewCubePlacement(const OivViewCube& cube, const SbVec2s& window,
                                      const SoCamera* camera);

#endif
