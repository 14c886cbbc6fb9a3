#include "ViewAngles.h"

#include "SceneOptions.h"

#include <OivNorvNodes/OivViewOrientation.h>

#include <Inventor/SbVec3f.h>

#include <cmath>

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
    const float yaw = angles.yaw * degree;
    const float pitch = angles.pitch * degree;
    // The heading turns from north towards east; the pitch tilts the view
    // and its screen up together, so the screen up is never along the view,
    // not even looking straight down or up.
    const SbVec3f north = up.up.cross(up.east);
    const SbVec3f heading = north * std::cos(yaw) + up.east * std::sin(yaw);
    const SbVec3f view = heading * std::cos(pitch) + up.up * std::sin(pitch);
    const SbVec3f screenUp = up.up * std::cos(pitch) - heading * std::sin(pitch);
    // SbRotation products apply their left factor first: the roll about the
    // camera's view axis (its -z), lowering its right side, then the view.
    return SbRotation(SbVec3f(0.0f, 0.0f, -1.0f), angles.roll * degree) * oivLookAlong(view, screenUp);
}

SbRotation levelled(const SbRotation& orientation, const SbVec3f& up)
{
    SbVec3f view;
    orientation.multVec(SbVec3f(0.0f, 0.0f, -1.0f), view);
    // sin of about a degree, for unit vectors.
    if (view.cross(up).length() < 0.02f * up.length())
        return orientation;
    return oivLookAlong(view, up);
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
