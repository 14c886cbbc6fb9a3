#ifndef OIVNORVNODES_OIVOVERLAYCLICKS_H
#define OIVNORVNODES_OIVOVERLAYCLICKS_H

// Clicks on the overlays turn the view: an axis of the compass glyph turns
// the camera to view the scene from that axis' side, the horizon disc
// levels the view. Internal to the library.

#include "OivCameraTurn.h"
#include "OivInternal.h"
#include "OivOverlayParts.h"

#include <Inventor/SbViewportRegion.h>

class OivOverlayHost;
class OivCompassPicker;
class SoEvent;

// Takes Coin's mouse events, in the window pixels (from the lower left) of
// the viewport the overlays were last drawn in. Only a left click (press
// and release with no drag) on a clickable part is taken from the host;
// the press is held until then, and let go as soon as the pointer drags, so
// that a drag that starts on an overlay still reaches the host.
class OIVNORVNODES_INTERNAL OivOverlayClicks {
public:
    // The host gives the camera to turn; the horizon holds the world's up.
    OivOverlayClicks(OivOverlayHost& host, OivCompass* compass, OivHorizonGiro* horizon);
    ~OivOverlayClicks();
    OivOverlayClicks(const OivOverlayClicks&) = delete;
    OivOverlayClicks& operator=(const OivOverlayClicks&) = delete;

    // What became of an event.
    enum Answer {
        PASSED,   // not ours: the host handles it
        TAKEN,    // ours: the host does not see it
        LET_GO,   // not ours, and the press held before it is not ours either:
                  // the host handles that press first, then this event
    };
    Answer handle(const SoEvent* event);
    // The pointer left the host's window: nothing is hovered.
    void leave();
    // Lets go of a held press (for events Coin has no kind for, such as a
    // double click); true when one was held.
    bool letGo();

    // The viewport of the frame just drawn, which events are read in.
    void setViewport(const SbViewportRegion& viewport)
    {
        viewport_ = viewport;
        drawn_ = true;
    }
    // Where that frame shows the horizon's disc; an empty disc where it is
    // hidden. The compass picker knows where the compass was drawn.
    void setHorizonArea(const OivScreenDisc& area) { horizon_area_ = area; }
    // What picks the compass's parts; not owned.
    void setCompassPicker(OivCompassPicker* picker) { picker_ = picker; }

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Seconds a turn takes; 0 jumps.
    void setTurnSeconds(double seconds) { turn_seconds_ = seconds; }
    double turnSeconds() const { return turn_seconds_; }
    bool isTurning() const { return turn_.isTurning(); }
    // Whether the pointer is over a clickable part.
    bool isPointing() const { return hovered_.kind != OivOverlayPart::NOTHING; }
    // Called whenever that changes, for a host's cursor; null for none.
    void setPointingCallback(void (*pointing)(void*, bool), void* data)
    {
        pointing_ = pointing;
        pointing_data_ = data;
    }

    // The branches that draw the hovered part lighter, for the overlay graph.
    const OivOverlayHighlight& highlight() const { return highlight_; }

private:
    OivOverlayPart partUnder(const SbVec2s& position) const;
    void hover(const OivOverlayPart& part);
    void act(const OivOverlayPart& part);
    static void turnedCB(void* clicks);

    OivOverlayHost& host_;
    OivHorizonGiro* horizon_;  // holds the world's up
    OivOverlayHighlight highlight_;
    OivCameraTurn turn_;
    SbViewportRegion viewport_;
    bool drawn_ = false;
    OivScreenDisc horizon_area_;
    OivCompassPicker* picker_ = nullptr;
    bool enabled_ = true;
    double turn_seconds_ = 1.0 / 3.0;
    unsigned buttons_down_ = 0;

    // A left press on a part, held back from the host.
    bool holding_ = false;
    SbVec2s held_position_;
    OivOverlayPart held_part_;
    OivOverlayPart hovered_;
    void (*pointing_)(void*, bool) = nullptr;
    void* pointing_data_ = nullptr;
};

#endif
