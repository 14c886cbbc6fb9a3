#ifndef OIVNORVNODES_OIVCAMERATURN_H
#define OIVNORVNODES_OIVCAMERATURN_H

// Where a click on the overlays turns the camera, and the turn itself.
// Internal to the library.

#include "OivInternal.h"

#include <Inventor/SbRotation.h>
#include <Inventor/SbTime.h>
#include <Inventor/SbVec3f.h>
#include <Inventor/sensors/SoTimerSensor.h>

class SoCamera;

// The view of the scene from the side axis points to: along -axis, with the
// world's up at the top of the screen. With axis along the up, the screen's
// up is the camera's current up, made perpendicular to axis (and when that
// lies along axis too, where the shorter turn takes it).
SbRotation oivAxisView(const SbRotation& current, const SbVec3f& axis, const SbVec3f& worldUp);

// The level view: no pitch, no roll against the world's up, the heading
// kept, or turned about where the opposite heading is the shorter turn (a
// camera pitched over the top). Near the vertical the heading goes to where
// the screen's top pointed looking down, its bottom looking up: the shorter
// turn, and continuous through the vertical.
SbRotation oivLevelView(const SbRotation& current, const SbVec3f& worldUp);

// The sides a world's up names: top is the up's side, right the one a
// camera viewing from the front has on its right, front the one it views
// from. In the z-down world (up (0, 0, -1): x north, y east) front is the
// south (looking north), right the east; with any other up right is x made
// perpendicular to the up (y where x lies along it), and front is right
// cross top: with up +z front is -y, with up +y it is +z. Unit vectors.
struct OivWorldSides {
    SbVec3f front;
    SbVec3f right;
    SbVec3f top;
};
OivWorldSides oivWorldSides(const SbVec3f& worldUp);

// The orientation an orbit about the focal point turns to, as a turntable:
// yaw radians about the world's up (positive turns the scene to the right,
// the camera going round it to the left), then pitch radians about the
// camera's level horizontal axis (positive tips the scene up, the view
// direction rising toward the up); the view never passes straight up or
// down, stopping a hair short of each pole.
SbRotation oivOrbitView(const SbRotation& current, float yaw, float pitch, const SbVec3f& worldUp);

// Turns a camera to an orientation about its focal point, smoothly over a
// given time, along the shorter way. Only orientation and position are
// written: the focal distance, and the height or height angle, stay. A
// camera written by anyone else during the turn (a drag, a seek, the host)
// ends the turn there.
class OivCameraTurn {
public:
    OivCameraTurn();
    ~OivCameraTurn();
    OivCameraTurn(const OivCameraTurn&) = delete;
    OivCameraTurn& operator=(const OivCameraTurn&) = delete;

    // Starts from the camera's present pose; a turn under way ends first.
    // No time at all sets the end pose at once. A turn some pose of which
    // would not be finite (a camera far out with a focal distance as far)
    // is not made: the camera stays as it is.
    void start(SoCamera* camera, const SbRotation& target, double seconds);
    void stop();
    bool isTurning() const { return camera_ != nullptr; }
    // The orientation the turn under way ends in.
    const SbRotation& target() const { return to_; }
    // Called after each step the turn writes, for hosts that redraw only
    // when asked.
    void setWrittenCallback(void (*written)(void*), void* data)
    {
        written_ = written;
        written_data_ = data;
    }

    // Called once a turn has reached its end pose (not when it is stopped
    // or another writer ends it).
    void setEndedCallback(void (*ended)(void*), void* data)
    {
        ended_ = ended;
        ended_data_ = data;
    }

    // The pose at the fraction t (0 to 1) of the time: eased in and out.
    void poseAt(double t, SbRotation& orientation, SbVec3f& position) const;

private:
    static void tickCB(void* turn, SoSensor* sensor);
    void tick();
    void write(const SbRotation& orientation, const SbVec3f& position);

    SoTimerSensor sensor_;
    SoCamera* camera_ = nullptr;  // referenced while turning
    SbRotation from_;
    SbRotation to_;
    SbVec3f focal_point_;
    float focal_distance_ = 0;
    SbTime started_;
    void (*written_)(void*) = nullptr;
    void* written_data_ = nullptr;
    void (*ended_)(void*) = nullptr;
    void* ended_data_ = nullptr;
    double seconds_ = 0;
    // What the turn wrote last, to tell another writer's values.
    SbRotation written_orientation_;
    SbVec3f written_position_;
};

#endif
