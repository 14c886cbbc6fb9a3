#include "OivCameraTurn.h"

#include <OivNorvNodes/OivViewOrientation.h>

#include <Inventor/SbMatrix.h>
#include <Inventor/SbVec4f.h>
#include <Inventor/nodes/SoCamera.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Shorter vectors count as none: the directions are unit vectors.
const float parallelLimit = 1e-4f;

// Two turns nearer each other than this are as short: the heading kept.
const float tieMargin = 1e-5f;

// Within about 5 degrees of the vertical (the sine of it) the screen's up
// weighs in on the level view's heading.
const float verticalBand = 0.0872f;

// About sixty steps a second.
const double tickSeconds = 1.0 / 60.0;

SbVec3f unit(SbVec3f v)
{
    v.normalize();
    return v;
}

// The part of v perpendicular to the unit vector n.
SbVec3f across(const SbVec3f& v, const SbVec3f& n)
{
    return v - n * v.dot(n);
}

SbVec3f turned(const SbRotation& rotation, const SbVec3f& v)
{
    SbVec3f result;
    rotation.multVec(v, result);
    return result;
}

SbVec3f viewDirection(const SbRotation& orientation)
{
    return turned(orientation, SbVec3f(0, 0, -1));
}

SbVec3f screenUp(const SbRotation& orientation)
{
    return turned(orientation, SbVec3f(0, 1, 0));
}

// How near two orientations are: the cosine of half the angle between
// them, 1 for the same.
float closeness(const SbRotation& a, const SbRotation& b)
{
    const SbVec4f p = a.getValue();
    const SbVec4f q = b.getValue();
    return std::fabs(p.dot(q));
}

bool isFinite(const SbVec3f& v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

bool isFinite(const SbRotation& rotation)
{
    const SbVec4f q = rotation.getValue();
    return std::isfinite(q[0]) && std::isfinite(q[1]) && std::isfinite(q[2]) && std::isfinite(q[3]);
}

// Whether every point within reach of centre has finite coordinates, as
// floats: each pose of a turn lies at the focal distance from the focal
// point.
bool withinFloats(const SbVec3f& centre, float reach)
{
    for (int i = 0; i < 3; ++i) {
        const double extent = std::fabs(static_cast<double>(centre[i])) + std::fabs(static_cast<double>(reach));
        if (!(extent <= std::numeric_limits<float>::max()))
            return false;
    }
    return true;
}

}  // namespace

SbRotation oivAxisView(const SbRotation& current, const SbVec3f& axis, const SbVec3f& worldUp)
{
    const SbVec3f a = unit(axis);
    SbVec3f up = across(unit(worldUp), a);
    if (up.length() < parallelLimit) {
        const SbVec3f cameraUp = screenUp(current);
        up = across(cameraUp, a);
        // The camera's up along the axis: the shorter turn pitches the view
        // direction, which is perpendicular to the axis, to the screen's top
        // or bottom.
        if (up.length() < parallelLimit)
            up = viewDirection(current) * (cameraUp.dot(a) > 0 ? 1.0f : -1.0f);
    }
    return oivLookAlong(-a, up);
}

SbRotation oivLevelView(const SbRotation& current, const SbVec3f& worldUp)
{
    const SbVec3f up = unit(worldUp);
    const SbVec3f direction = viewDirection(current);
    const SbVec3f ahead = across(direction, up);
    // The heading of the view, or the opposite one where that turn is the
    // shorter (a camera pitched over the top is upside down).
    SbVec3f heading = ahead;
    if (ahead.length() >= parallelLimit &&
        closeness(current, oivLookAlong(-ahead, up)) > closeness(current, oivLookAlong(ahead, up)) + tieMargin)
        heading = -ahead;
    // Near the vertical the view's heading turns fast with the smallest
    // change of view, and swaps past it: there the screen's top (looking
    // down) or bottom (looking up) tells the heading, weighed in smoothly.
    const float nearness = 1.0f - std::min(1.0f, ahead.length() / verticalBand);
    if (nearness > 0)
        heading += across(screenUp(current), up) *
                   ((direction.dot(up) < 0 ? 1.0f : -1.0f) * nearness * nearness);
    return oivLookAlong(heading, up);
}

OivWorldSides oivWorldSides(const SbVec3f& worldUp)
{
    OivWorldSides sides;
    sides.top = unit(worldUp);
    if (sides.top == SbVec3f(0, 0, -1)) {
        sides.right = SbVec3f(0, 1, 0);
    } else {
        sides.right = across(SbVec3f(1, 0, 0), sides.top);
        if (sides.right.length() < parallelLimit)
            sides.right = across(SbVec3f(0, 1, 0), sides.top);
        sides.right.normalize();
    }
    sides.front = unit(sides.right.cross(sides.top));
    return sides;
}

SbRotation oivOrbitView(const SbRotation& current, float yaw, float pitch, const SbVec3f& worldUp)
{
    const SbVec3f up = unit(worldUp);
    const SbVec3f view = viewDirection(current);
    // The view's angle from the up shrinks by the pitch; it stays between
    // the poles, a hair short of each.
    const float fromUp = std::acos(std::max(-1.0f, std::min(1.0f, view.dot(up))));
    const float pole = 1e-3f;
    pitch = std::max(fromUp - (static_cast<float>(oivPi) - pole), std::min(fromUp - pole, pitch));
    SbVec3f axis = view.cross(up);  // level right, kept when the camera is rolled
    if (axis.length() < 1e-6f)
        axis = turned(current, SbVec3f(1, 0, 0));
    axis.normalize();
    return current * (SbRotation(axis, pitch) * SbRotation(up, -yaw));
}

OivCameraTurn::OivCameraTurn() : sensor_(tickCB, this)
{
    sensor_.setInterval(SbTime(tickSeconds));
}

OivCameraTurn::~OivCameraTurn()
{
    stop();
}

void OivCameraTurn::start(SoCamera* camera, const SbRotation& target, double seconds)
{
    stop();
    if (camera == nullptr)
        return;
    const SbRotation from = camera->orientation.getValue();
    const float distance = camera->focalDistance.getValue();
    const SbVec3f focalPoint = camera->position.getValue() + viewDirection(from) * distance;
    // A turn some pose of which would not be finite is not made: a camera
    // far out, with a focal distance as far, would leave the floats.
    if (!isFinite(from) || !isFinite(target) || !isFinite(focalPoint) || !withinFloats(focalPoint, distance))
        return;
    camera_ = camera;
    camera_->ref();
    from_ = from;
    to_ = target;
    focal_distance_ = distance;
    focal_point_ = focalPoint;
    written_orientation_ = from_;
    written_position_ = camera->position.getValue();
    seconds_ = seconds;
    started_ = SbTime::getTimeOfDay();
    if (seconds_ <= 0) {
        tick();
        return;
    }
    sensor_.setBaseTime(started_);
    sensor_.schedule();
}

void OivCameraTurn::stop()
{
    sensor_.unschedule();
    if (camera_ != nullptr) {
        camera_->unref();
        camera_ = nullptr;
    }
}

void OivCameraTurn::poseAt(double t, SbRotation& orientation, SbVec3f& position) const
{
    t = std::min(std::max(t, 0.0), 1.0);
    const double eased = t * t * (3 - 2 * t);
    orientation = t < 1.0 ? SbRotation::slerp(from_, to_, static_cast<float>(eased)) : to_;
    position = focal_point_ - viewDirection(orientation) * focal_distance_;
}

void OivCameraTurn::tickCB(void* turn, SoSensor*)
{
    static_cast<OivCameraTurn*>(turn)->tick();
}

void OivCameraTurn::tick()
{
    if (camera_ == nullptr)
        return;
    // Someone else moved the camera: theirs is the last word.
    if (!(camera_->orientation.getValue() == written_orientation_) ||
        camera_->position.getValue() != written_position_) {
        stop();
        return;
    }
    const double t =
        seconds_ > 0 ? (SbTime::getTimeOfDay() - started_).getValue() / seconds_ : 1.0;
    SbRotation orientation;
    SbVec3f position;
    poseAt(t, orientation, position);
    // Checked at the start; a pose that still is not finite is not written.
    if (!isFinite(orientation) || !isFinite(position)) {
        stop();
        return;
    }
    write(orientation, position);
    if (t >= 1.0) {
        stop();
        if (ended_ != nullptr)
            ended_(ended_data_);
    }
}

void OivCameraTurn::write(const SbRotation& orientation, const SbVec3f& position)
{
    if (!(camera_->orientation.getValue() == orientation))
        camera_->orientation = orientation;
    if (camera_->position.getValue() != position)
        camera_->position = position;
    written_orientation_ = orientation;
    written_position_ = position;
    if (written_ != nullptr)
        written_(written_data_);
}
