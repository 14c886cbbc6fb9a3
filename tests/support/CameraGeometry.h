#ifndef OIVNORVNODES_TESTS_CAMERAGEOMETRY_H
#define OIVNORVNODES_TESTS_CAMERAGEOMETRY_H

// Camera orientations built and read from the camera's own axes, apart from
// the library's own construction of them.

#include <Inventor/SbMatrix.h>
#include <Inventor/SbRotation.h>
#include <Inventor/SbVec3f.h>

#include <algorithm>
#include <cmath>

// The up of the overlays' own world, z down.
const SbVec3f zDownUp(0, 0, -1);

inline SbVec3f unit(SbVec3f v)
{
    v.normalize();
    return v;
}

// A camera's axes in the world are the rows of its orientation's matrix
// (Coin's matrices take row vectors): x right, y up on screen, z backwards.
inline SbVec3f cameraAxis(const SbRotation& orientation, int row)
{
    SbMatrix axes;
    orientation.getValue(axes);
    return SbVec3f(axes[row][0], axes[row][1], axes[row][2]);
}

inline SbVec3f viewOf(const SbRotation& orientation)
{
    return -cameraAxis(orientation, 2);
}

inline SbVec3f upOf(const SbRotation& orientation)
{
    return cameraAxis(orientation, 1);
}

inline SbVec3f rightOf(const SbRotation& orientation)
{
    return cameraAxis(orientation, 0);
}

inline float degreesBetween(const SbVec3f& a, const SbVec3f& b)
{
    const float c = std::max(-1.0f, std::min(1.0f, unit(a).dot(unit(b))));
    return std::acos(c) * 180.0f / static_cast<float>(M_PI);
}

// A camera looking along view with up at the top of the screen.
inline SbRotation looking(const SbVec3f& view, const SbVec3f& up)
{
    const SbVec3f back = unit(-view);
    const SbVec3f right = unit(up.cross(back));
    const SbVec3f top = back.cross(right);
    return SbRotation(SbMatrix(right[0], right[1], right[2], 0, top[0], top[1], top[2], 0,
                               back[0], back[1], back[2], 0, 0, 0, 0, 1));
}

#endif
