#include "OivCameraTurn.h"

#include <OivNorvNodes/OivViewOrientation.h>

#include <Inventor/SbMatrix.h>
#include <Inventor/nodes/SoCamera.h>

#include <algorithm>

namespace {

// Shorter vectors count as none: the directions are unit vectors.
const float parallelLimit = 1e-4f;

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
    SbVec3f heading = across(direction, up);
    if (heading.length() < parallelLimit)
        heading = across(screenUp(current), up) * (direction.dot(up) < 0 ? 1.0f : -1.0f);
    return oivLookAlong(heading, up);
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
    camera_ = camera;
    camera_->ref();
    from_ = camera->orientation.getValue();
    to_ = target;
    focal_distance_ = camera->focalDistance.getValue();
    focal_point_ = camera->position.getValue() + viewDirection(from_) * focal_distance_;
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
    write(orientation, position);
    if (t >= 1.0)
        stop();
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
