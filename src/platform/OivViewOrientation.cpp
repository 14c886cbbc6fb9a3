#include <OivNorvNodes/OivViewOrientation.h>

#include <Inventor/SbMatrix.h>

SbRotation oivLookAlong(const SbVec3f& direction, const SbVec3f& up)
{
    // The camera's own axes in the world: x right, y up, z backwards. Coin's
    // matrices take row vectors, so the rows are the images of the axes.
    SbVec3f back = -direction;
    back.normalize();
    SbVec3f right = up.cross(back);
    right.normalize();
    const SbVec3f top = back.cross(right);
    const SbMatrix axes(right[0], right[1], right[2], 0,
                        top[0],   top[1],   top[2],   0,
                        back[0],  back[1],  back[2],  0,
                        0,        0,        0,        1);
    return SbRotation(axes);
}
