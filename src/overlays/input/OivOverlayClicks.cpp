#include "OivOverlayClicks.h"

#include "OivInternal.h"
#include "OivOverlayFrame.h"
#include "OivOverlayView.h"
#include "hosts/OivOverlayHost.h"

#include <OivNorvNodes/OivHorizonGiro.h>

#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoNode.h>

#include <cmath>
#include <cstdlib>

namespace {

// A press that moves no further than this (in logical pixels) is still a
// click.
const float dragPixels = 4;
// How far from the pointer a thin part still counts as under it.
const float slackPixels = 4;
// A view within a degree of another is the same view.
const float sameViewCosine = 0.99984769f;

// The bit of a button Coin names (ANY, BUTTON1 to BUTTON5); 0 for any other
// value an event may carry.
unsigned buttonBit(const SoMouseButtonEvent* event)
{
    const int button = static_cast<int>(event->getButton());
    if (button < SoMouseButtonEvent::ANY || button > SoMouseButtonEvent::BUTTON5)
        return 0u;
    return 1u << static_cast<unsigned>(button);
}

const unsigned leftBit = 1u << SoMouseButtonEvent::BUTTON1;

// What a steering key does.
enum Steering {
    ORBIT_LEFT, ORBIT_RIGHT, ORBIT_UP, ORBIT_DOWN,
    ROLL_COUNTERCLOCKWISE, ROLL_CLOCKWISE, HOME,
    FRONT, RIGHT, TOP,  // with Ctrl: back, left, bottom
};

// The keys that steer, as OivViewerOverlays lists them; the digits of the
// keypad as those of the main keyboard.
struct SteeringKey {
    SoKeyboardEvent::Key key;
    Steering does;
};
const SteeringKey steeringKeys[] = {
    {SoKeyboardEvent::LEFT_ARROW,  ORBIT_LEFT},
    {SoKeyboardEvent::RIGHT_ARROW, ORBIT_RIGHT},
    {SoKeyboardEvent::UP_ARROW,    ORBIT_UP},
    {SoKeyboardEvent::DOWN_ARROW,  ORBIT_DOWN},
    {SoKeyboardEvent::PAGE_UP,     ROLL_COUNTERCLOCKWISE},
    {SoKeyboardEvent::PAGE_DOWN,   ROLL_CLOCKWISE},
    {SoKeyboardEvent::HOME,        HOME},
    {SoKeyboardEvent::NUMBER_1,    FRONT},
    {SoKeyboardEvent::PAD_1,       FRONT},
    {SoKeyboardEvent::NUMBER_3,    RIGHT},
    {SoKeyboardEvent::PAD_3,       RIGHT},
    {SoKeyboardEvent::NUMBER_7,    TOP},
    {SoKeyboardEvent::PAD_7,       TOP},
};
constexpr int steeringKeyCount = int(sizeof steeringKeys / sizeof steeringKeys[0]);
static_assert(steeringKeyCount <= 32, "a bit a key in keys_down_");

// An arrow key orbits this far.
const float orbitStep = static_cast<float>(15.0 * oivPi / 180.0);

}  // namespace

OivOverlayClicks::OivOverlayClicks(OivOverlayHost& host, const OivOverlayFrame& frame,
                                   const OivHorizonGiro* horizon)
    : host_(host), frame_(frame), horizon_(horizon)
{
    turn_.setWrittenCallback(turnedCB, this);
    turn_.setEndedCallback(endedCB, this);
}

OivOverlayClicks::~OivOverlayClicks()
{
    turn_.stop();
}

void OivOverlayClicks::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (!enabled_) {
        letGo();
        hover(OivOverlayPart());
        turn_.stop();
    }
}

OivOverlayClicks::Answer OivOverlayClicks::handle(const SoEvent* event)
{
    if (event == nullptr)
        return PASSED;
    const SbVec2s position = event->getPosition();
    if (event->isOfType(SoMouseButtonEvent::getClassTypeId())) {
        const auto* button = static_cast<const SoMouseButtonEvent*>(event);
        const unsigned bit = buttonBit(button);
        // A button Coin does not name is no button of ours.
        if (bit == 0u)
            return PASSED;
        const bool down = button->getState() == SoButtonEvent::DOWN;
        const bool left = bit == leftBit;
        // A left press starts afresh: the other buttons' releases may have
        // been lost (to a change of focus), and would block clicks for good.
        if (down && left)
            buttons_down_ = 0u;
        if (down)
            buttons_down_ |= bit;
        else
            buttons_down_ &= ~bit;
        if (holding_) {
            // The release of the held press is the click, or the end of an
            // orbit.
            if (left && !down) {
                holding_ = false;
                if (orbiting_) {
                    orbiting_ = false;
                    changed();
                } else {
                    act(held_part_);
                }
                return TAKEN;
            }
            if (orbiting_)
                return TAKEN;
            // Another button while the left one is held: the host gets both.
            return letGo() ? LET_GO : PASSED;
        }
        if (!down || !left || !enabled_)
            return PASSED;
        const OivOverlayPart part = partUnder(position);
        if (part.kind == OivOverlayPart::NOTHING)
            return PASSED;
        holding_ = true;
        held_position_ = position;
        held_part_ = part;
        orbit_from_ = position;
        return TAKEN;
    }
    if (event->isOfType(SoKeyboardEvent::getClassTypeId()))
        return key(static_cast<const SoKeyboardEvent*>(event));
    if (event->isOfType(SoLocation2Event::getClassTypeId())) {
        if (holding_) {
            const float drag = dragPixels * host_.pixelRatio();
            if (!orbiting_ &&
                std::abs(position[0] - held_position_[0]) + std::abs(position[1] - held_position_[1]) <= drag)
                return TAKEN;
            // A drag that starts on the cube orbits the camera.
            if (held_part_.kind == OivOverlayPart::CUBE) {
                if (!orbiting_) {
                    orbiting_ = true;
                    hover(OivOverlayPart());
                    turn_.stop();
                    host_.stopAnimating();
                }
                orbit(position);
                return TAKEN;
            }
            // A drag after all: the host gets its press, then this move.
            letGo();
            turn_.stop();
            return LET_GO;
        }
        if (buttons_down_ == 0)
            hover(partUnder(position));
        else
            turn_.stop();  // the user's drag takes over
        return PASSED;
    }
    return PASSED;
}

bool OivOverlayClicks::letGo()
{
    if (!holding_)
        return false;
    holding_ = false;
    hover(OivOverlayPart());
    // An orbit cut short is a change made all the same.
    if (orbiting_) {
        orbiting_ = false;
        changed();
    }
    return true;
}

OivOverlayPart OivOverlayClicks::partUnder(const SbVec2s& position) const
{
    const SbVec2s window = frame_.window;
    if (!enabled_ || !frame_.drawn || window[0] <= 0 || window[1] <= 0)
        return OivOverlayPart();
    // Away from the overlays nothing is worked out: each view answers from
    // the footprint its overlay left in the frame.
    const float slack = slackPixels * host_.pixelRatio();
    const SbVec2s origin = frame_.viewport.getViewportOriginPixels();
    const SbVec2f at(position[0] - origin[0], position[1] - origin[1]);
    // The slack reaches no further than the viewport.
    if (at[0] < 0.0f || at[1] < 0.0f || at[0] >= window[0] || at[1] >= window[1])
        return OivOverlayPart();
    for (OivOverlayView* view : views_) {
        const OivOverlayPart part = view->partAt(frame_, at, slack);
        if (part.kind != OivOverlayPart::NOTHING)
            return part;
    }
    return OivOverlayPart();
}

void OivOverlayClicks::hover(const OivOverlayPart& part)
{
    const bool was = isPointing();
    hovered_ = part;
    if (isPointing() != was)
        host_.pointingChanged();
    // The overlay graph is drawn over the scene and redraws nothing by
    // itself: one frame per change.
    bool changed = false;
    for (OivOverlayView* view : views_)
        changed = view->highlight(part) || changed;
    if (changed)
        host_.scheduleRedraw();
}

void OivOverlayClicks::act(const OivOverlayPart& part)
{
    // The parts move away from under the pointer.
    hover(OivOverlayPart());
    SoCamera* camera = host_.camera();
    if (camera == nullptr)
        return;
    host_.stopAnimating();
    const SbRotation current = camera->orientation.getValue();
    const SbVec3f up = horizon_->getWorldUp();
    SbRotation target;
    switch (part.kind) {
    case OivOverlayPart::AXIS:
    case OivOverlayPart::CUBE: {
        // The view the camera already has turns to the other side.
        SbVec3f from = part.axis;
        from.normalize();
        SbVec3f view;
        current.multVec(SbVec3f(0, 0, -1), view);
        if (view.dot(-from) > sameViewCosine)
            from = -from;
        target = oivAxisView(current, from, up);
        break;
    }
    case OivOverlayPart::HORIZON:
        target = oivLevelView(current, up);
        break;
    // A quarter turn of the picture about the view direction: clockwise,
    // the old top goes to the right.
    case OivOverlayPart::ROLL_CLOCKWISE:
        target = SbRotation(SbVec3f(0, 0, 1), static_cast<float>(oivPi / 2)) * current;
        break;
    case OivOverlayPart::ROLL_COUNTERCLOCKWISE:
        target = SbRotation(SbVec3f(0, 0, 1), -static_cast<float>(oivPi / 2)) * current;
        break;
    case OivOverlayPart::HOME:
        if (!has_home_)
            return;
        target = home_;
        break;
    case OivOverlayPart::NOTHING:
        return;
    }
    turn_.start(camera, target, turn_seconds_);
}

// Turntable: across the cube's width a drag turns the scene about 90
// degrees, to the right about the world's up as the pointer goes right, and
// up about the camera's horizontal axis as it goes up, never past straight
// up or down. The camera orbits its focal point the other way.
void OivOverlayClicks::orbit(const SbVec2s& position)
{
    const SbVec2s from = orbit_from_;
    orbit_from_ = position;
    SoCamera* camera = host_.camera();
    const float width = 2.0f * frame_.cube.pixels;
    if (camera == nullptr || !(width > 0.0f))
        return;
    const float quarter = static_cast<float>(oivPi / 2);
    const float yaw = (position[0] - from[0]) / width * quarter;
    const float pitch = (position[1] - from[1]) / width * quarter;
    const SbRotation current = camera->orientation.getValue();
    SbVec3f view;
    current.multVec(SbVec3f(0, 0, -1), view);
    const SbVec3f focalPoint = camera->position.getValue() + view * camera->focalDistance.getValue();
    const SbRotation orientation = oivOrbitView(current, yaw, pitch, horizon_->getWorldUp());
    orientation.multVec(SbVec3f(0, 0, -1), view);
    const SbVec3f position3 = focalPoint - view * camera->focalDistance.getValue();
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(position3[i]))
            return;
    }
    camera->orientation = orientation;
    camera->position = position3;
    host_.scheduleRedraw();
}

OivOverlayClicks::Answer OivOverlayClicks::key(const SoKeyboardEvent* event)
{
    int row = 0;
    while (row < steeringKeyCount && steeringKeys[row].key != event->getKey())
        ++row;
    if (row == steeringKeyCount)
        return PASSED;
    const unsigned bit = 1u << static_cast<unsigned>(row);
    // The release of a key whose press was taken is taken too, whatever
    // came between: the host never sees half a key.
    if (event->getState() == SoButtonEvent::UP) {
        if ((keys_down_ & bit) == 0u)
            return PASSED;
        keys_down_ &= ~bit;
        return TAKEN;
    }
    if (event->getState() != SoButtonEvent::DOWN || !keys_enabled_)
        return PASSED;
    int action = steeringKeys[row].does;
    // Ctrl views from the opposite side: a row of its own past the table.
    if (event->wasCtrlDown() && (action == FRONT || action == RIGHT || action == TOP))
        action += 3;
    SoCamera* camera = host_.camera();
    if (camera == nullptr || !steer(action, camera))
        return PASSED;
    keys_down_ |= bit;
    return TAKEN;
}

// Each key turns from where the turn under way ends, so that presses in
// quick succession add up.
bool OivOverlayClicks::steer(int action, SoCamera* camera)
{
    const SbRotation from = turn_.isTurning() ? turn_.target() : camera->orientation.getValue();
    const SbVec3f up = horizon_->getWorldUp();
    const OivWorldSides sides = oivWorldSides(up);
    const float quarter = static_cast<float>(oivPi / 2);
    // The side each face key views from: front, right, top, then with Ctrl
    // back, left, bottom.
    const SbVec3f faces[6] = {sides.front, sides.right, sides.top,
                              -sides.front, -sides.right, -sides.top};
    SbRotation target;
    switch (action) {
    case ORBIT_LEFT:  target = oivOrbitView(from, -orbitStep, 0, up); break;
    case ORBIT_RIGHT: target = oivOrbitView(from, orbitStep, 0, up); break;
    case ORBIT_UP:    target = oivOrbitView(from, 0, orbitStep, up); break;
    case ORBIT_DOWN:  target = oivOrbitView(from, 0, -orbitStep, up); break;
    // As the roll buttons: clockwise, the old top of the picture goes to
    // the right.
    case ROLL_CLOCKWISE:        target = SbRotation(SbVec3f(0, 0, 1), quarter) * from; break;
    case ROLL_COUNTERCLOCKWISE: target = SbRotation(SbVec3f(0, 0, 1), -quarter) * from; break;
    case HOME:
        if (!has_home_)
            return false;
        target = home_;
        break;
    default:
        target = oivAxisView(from, faces[action - FRONT], up);
        break;
    }
    hover(OivOverlayPart());
    host_.stopAnimating();
    turn_.start(camera, target, turn_seconds_);
    return true;
}

void OivOverlayClicks::changed()
{
    if (changed_ != nullptr)
        changed_(changed_data_);
}

void OivOverlayClicks::turnedCB(void* clicks)
{
    static_cast<OivOverlayClicks*>(clicks)->host_.scheduleRedraw();
}

void OivOverlayClicks::endedCB(void* clicks)
{
    static_cast<OivOverlayClicks*>(clicks)->changed();
}
