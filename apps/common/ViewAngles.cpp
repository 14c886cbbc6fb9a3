#include "ViewAngles.h"

#include "SceneOptions.h"

#include <Inventor/SbMatrix.h>
#include <Inventor/SbVec3f.h>

const NamedView namedViews[] = {
    // name      yaw     pitch    roll
    {"iso",    {  45.0f, -35.0f,  0.0f}},  // north-east and down, from above the south-west
    {"front",  {   0.0f,   0.0f,  0.0f}},  // level, looking north
    {"back",   { 180.0f,   0.0f,  0.0f}},  // level, looking south
    {"left",   {  90.0f,   0.0f,  0.0f}},  // level, looking east, from the west side
    {"right",  { -90.0f,   0.0f,  0.0f}},  // level, looking west, from the east side
    {"top",    {   0.0f, -90.0f,  0.0f}},  // straight down, north at the top of the image
    {"bottom", {   0.0f,  90.0f,  0.0f}},  // straight up, south at the top of the image
};
const int namedViewCount = sizeof(namedViews) / sizeof(namedViews[0]);

const NamedView* findNamedView(const std::string& name)
{
    for (const NamedView& view : namedViews) {
        if (name == view.name)
            return &view;
    }
    return nullptr;
}

SbRotation cameraOrientation(const ViewAngles& angles, const UpAxis& up)
{
    constexpr float degree = 3.14159265358979f / 180.0f;
    // The camera's axes in the frame of an aircraft at rest (x forward, y to
    // the right, z down): its right is y, its up -z, its back -x. Inventor
    // matrices hold the images of the axes in their rows.
    const SbMatrix cameraInBody(0.0f,  1.0f,  0.0f, 0.0f,
                                0.0f,  0.0f, -1.0f, 0.0f,
                               -1.0f,  0.0f,  0.0f, 0.0f,
                                0.0f,  0.0f,  0.0f, 1.0f);
    // The aircraft's level frame (north, east, down) in the world.
    const SbVec3f down = -up.up;
    const SbVec3f north = up.up.cross(up.east);
    const SbMatrix bodyInWorld(north[0],   north[1],   north[2],   0.0f,
                               up.east[0], up.east[1], up.east[2], 0.0f,
                               down[0],    down[1],    down[2],    0.0f,
                               0.0f,       0.0f,       0.0f,       1.0f);
    // SbRotation products apply their left factor first: camera to body,
    // then roll, pitch and yaw, then body to world.
    return SbRotation(cameraInBody)
         * SbRotation(SbVec3f(1.0f, 0.0f, 0.0f), angles.roll * degree)
         * SbRotation(SbVec3f(0.0f, 1.0f, 0.0f), angles.pitch * degree)
         * SbRotation(SbVec3f(0.0f, 0.0f, 1.0f), angles.yaw * degree)
         * SbRotation(bodyInWorld);
}

SbRotation levelled(const SbRotation& orientation, const SbVec3f& up)
{
    SbVec3f view;
    orientation.multVec(SbVec3f(0.0f, 0.0f, -1.0f), view);
    SbVec3f right = view.cross(up);
    // sin of about a degree, for unit vectors.
    if (right.length() < 0.02f * up.length())
        return orientation;
    right.normalize();
    const SbVec3f back = -view;
    const SbVec3f screenUp = back.cross(right);
    const SbMatrix axes(right[0],    right[1],    right[2],    0.0f,
                        screenUp[0], screenUp[1], screenUp[2], 0.0f,
                        back[0],     back[1],     back[2],     0.0f,
                        0.0f,        0.0f,        0.0f,        1.0f);
    return SbRotation(axes);
}

bool sameOrientation(const SbRotation& a, const SbRotation& b, float tolerance)
{
    for (const SbVec3f& axis : {SbVec3f(1, 0, 0), SbVec3f(0, 1, 0)}) {
        SbVec3f ta, tb;
        a.multVec(axis, ta);
        b.multVec(axis, tb);
        if (!ta.equals(tb, tolerance))
            return false;
    }
    return true;
}
