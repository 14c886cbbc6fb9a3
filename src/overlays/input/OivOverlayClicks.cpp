#include "OivOverlayClicks.h"

#include "OivOverlayFrame.h"
#include "OivOverlayView.h"
#include "hosts/OivOverlayHost.h"

#include <OivNorvNodes/OivHorizonGiro.h>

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

unsigned buttonBit(const SoMouseButtonEvent* event)
{
    return 1u << static_cast<unsigned>(event->getButton());
}

}  // namespace

OivOverlayClicks::OivOverlayClicks(OivOverlayHost& host, const OivOverlayFrame& frame,
                                   const OivHorizonGiro* horizon)
    : host_(host), frame_(frame), horizon_(horizon)
{
    turn_.setWrittenCallback(turnedCB, this);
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
        const bool down = button->getState() == SoButtonEvent::DOWN;
        const unsigned others = buttons_down_ & ~buttonBit(button);
        if (down)
            buttons_down_ |= buttonBit(button);
        else
            buttons_down_ &= ~buttonBit(button);
        const bool left = button->getButton() == SoMouseButtonEvent::BUTTON1;
        if (holding_) {
            // The release of the held press is the click.
            if (left && !down) {
                holding_ = false;
                act(held_part_);
                return TAKEN;
            }
            // Another button while the left one is held: the host gets both.
            return letGo() ? LET_GO : PASSED;
        }
        if (!down || !left || others != 0 || !enabled_)
            return PASSED;
        const OivOverlayPart part = partUnder(position);
        if (part.kind == OivOverlayPart::NOTHING)
            return PASSED;
        holding_ = true;
        held_position_ = position;
        held_part_ = part;
        return TAKEN;
    }
    if (event->isOfType(SoLocation2Event::getClassTypeId())) {
        if (holding_) {
            const float drag = dragPixels * host_.pixelRatio();
            if (std::abs(position[0] - held_position_[0]) + std::abs(position[1] - held_position_[1]) <= drag)
                return TAKEN;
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
    const SbRotation target = part.kind == OivOverlayPart::AXIS
                                  ? oivAxisView(current, part.axis, up)
                                  : oivLevelView(current, up);
    turn_.start(camera, target, turn_seconds_);
}

void OivOverlayClicks::turnedCB(void* clicks)
{
    static_cast<OivOverlayClicks*>(clicks)->host_.scheduleRedraw();
}
