#ifndef OIVNORV_APPS_VIEWANGLES_H
#define OIVNORV_APPS_VIEWANGLES_H

#include <Inventor/SbRotation.h>

#include <string>

// A camera attitude in the world of the library's overlays, whose axes are
// x north, y east and z down (the horizon's sky lies towards -z). Angles in
// degrees, applied as an aircraft's: yaw about the vertical (0 looks north,
// 90 east), then pitch (positive raises the view), then roll (positive lowers
// the right side).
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
// +y) with that attitude.
SbRotation cameraOrientation(const ViewAngles& angles);

#endif
