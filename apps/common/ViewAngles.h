#ifndef OIVNORV_APPS_VIEWANGLES_H
#define OIVNORV_APPS_VIEWANGLES_H

#include <Inventor/SbRotation.h>

#include <string>

struct UpAxis;

// A camera attitude about a world's up axis (SceneOptions.h), which gives
// north and east: in the overlays' world, x north, y east and z down. Angles
// in degrees, applied as an aircraft's: yaw about the vertical (0 looks
// north, 90 east), then pitch (positive raises the view), then roll (positive
// lowers the right side).
struct ViewAngles {
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
};

struct NamedView {
    const char* name;
    ViewAngles angles;
};

// The views of the command line, "iso" first: it is the default.
extern const NamedView namedViews[];
extern const int namedViewCount;

// The view of that name, or null.
const NamedView* findNamedView(const std::string& name);

// The orientation of an Inventor camera (looking along its -z, up along its
// +y) with that attitude in the world of that up axis.
SbRotation cameraOrientation(const ViewAngles& angles, const UpAxis& up);

// True when both turn the axes alike, within tolerance (a rotation's
// quaternion and its negation are the same orientation).
bool sameOrientation(const SbRotation& a, const SbRotation& b, float tolerance);

// The orientation turned about its view direction so that the up shows
// straight up on screen; the same orientation when it looks along the up
// (within about a degree), where no roll is level.
SbRotation levelled(const SbRotation& orientation, const SbVec3f& up);

#endif
