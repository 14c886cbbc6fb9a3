#include "ViewAngles.h"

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

SbRotation cameraOrientation(const ViewAngles& angles)
{
    constexpr float degree = 3.14159265358979f / 180.0f;
    // The camera's axes in the frame of an aircraft at rest (x forward, y to
    // the right, z down): its right is y, its up -z, its back -x. Inventor
    // matrices hold the images of the axes in their rows.
    const SbMatrix cameraInBody(0.0f,  1.0f,  0.0f, 0.0f,
                                0.0f,  0.0f, -1.0f, 0.0f,
                               -1.0f,  0.0f,  0.0f, 0.0f,
                                0.0f,  0.0f,  0.0f, 1.0f);
    // SbRotation products apply their left factor first: camera to body,
    // then roll, pitch and yaw.
    return SbRotation(cameraInBody)
         * SbRotation(SbVec3f(1.0f, 0.0f, 0.0f), angles.roll * degree)
         * SbRotation(SbVec3f(0.0f, 1.0f, 0.0f), angles.pitch * degree)
         * SbRotation(SbVec3f(0.0f, 0.0f, 1.0f), angles.yaw * degree);
}
