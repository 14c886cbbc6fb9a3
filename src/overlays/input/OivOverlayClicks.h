#ifndef OIVNORVNODES_OIVOVERLAYCLICKS_H
#define OIVNORVNODES_OIVOVERLAYCLICKS_H

// Clicks on the overlays turn the view: an axis of the compass glyph turns
// the camera to view the scene from that axis' side, the horizon disc
// levels the view. Internal to the library.

#include "OivCameraTurn.h"
#include "OivOverlayPart.h"

#include <Inventor/SbRotation.h>
#include <Inventor/SbVec2s.h>
#include <Inventor/SbVec3f.h>

#include <vector>

class OivOverlayHost;
class OivOverlayView;
class OivHorizonGiro;
struct OivOverlayFrame;
class SoCamera;
class SoEvent;
class SoKeyboardEvent;

// Takes Coin's mouse and keyboard events, in the window pixels (from the lower left) of
// the viewport the overlays were last drawn in, and finds the part under
// the pointer in the record of that frame. Only a left click (press
// and release with no drag) on a clickable part is taken from the host;
// the press is held until then, and let go as soon as the pointer drags, so
// that a drag that starts on an overlay still reaches the host.
class OivOverlayClicks {
public:
    // The host gives the camera to turn; the horizon holds the world's up;
    // the frame is the record of the last frame drawn. None is owned.
    OivOverlayClicks(OivOverlayHost& host, const OivOverlayFrame& frame,
                     const OivHorizonGiro* horizon);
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
    // Lets go of a held press; true when one was held.
    bool letGo();

    // The orientation a click on the home button turns to.
    void setHomeView(const SbRotation& home)
    {
        home_ = home;
        has_home_ = true;
    }
    bool hasHomeView() const { return has_home_; }
    const SbRotation& homeView() const { return home_; }
    // Called once each time a change the clicks make to the camera is
    // complete: a turn that reached its end, an orbit let go.
    void setChangedCallback(void (*changed)(void*), void* data)
    {
        changed_ = changed;
        changed_data_ = data;
    }

    // The overlays whose parts may be under the pointer, in the order they
    // are looked for; not owned.
    void addView(OivOverlayView* view) { views_.push_back(view); }

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Whether keys steer the view (off at first); the table of keys is
    // OivViewerOverlays'.
    void setKeysEnabled(bool enabled) { keys_enabled_ = enabled; }
    bool isKeysEnabled() const { return keys_enabled_; }
    // Seconds a turn takes; 0 jumps.
    void setTurnSeconds(double seconds) { turn_seconds_ = seconds; }
    double turnSeconds() const { return turn_seconds_; }
    bool isTurning() const { return turn_.isTurning(); }
    // Whether the pointer is over a clickable part.
    bool isPointing() const { return hovered_.kind != OivOverlayPart::NOTHING; }
    // The part drawn at position (window pixels from the lower left) in the
    // last frame, as a click there finds it.
    OivOverlayPart partAt(const SbVec2s& position) const { return partUnder(position); }

private:
    OivOverlayPart partUnder(const SbVec2s& position) const;
    void hover(const OivOverlayPart& part);
    void act(const OivOverlayPart& part);
    void orbit(const SbVec2s& position);
    Answer key(const SoKeyboardEvent* event);
    // The turn a steering key asks for; false for none (no camera, no home).
    bool steer(int action, SoCamera* camera);
    void changed();
    static void turnedCB(void* clicks);
    static void endedCB(void* clicks);

    OivOverlayHost& host_;
    const OivOverlayFrame& frame_;
    const OivHorizonGiro* horizon_;  // holds the world's up
    std::vector<OivOverlayView*> views_;
    OivCameraTurn turn_;
    bool enabled_ = true;
    bool keys_enabled_ = false;
    // A bit per row of the key table whose press was taken, so that its
    // release is taken too.
    unsigned keys_down_ = 0;
    double turn_seconds_ = 1.0 / 3.0;
    unsigned buttons_down_ = 0;

    // A left press on a part, held back from the host.
    bool holding_ = false;
    SbVec2s held_position_;
    OivOverlayPart held_part_;
    OivOverlayPart hovered_;
    // A press on the cube that became a drag orbits from the last position.
    bool orbiting_ = false;
    SbVec2s orbit_from_;
    SbRotation home_;
    bool has_home_ = false;
    void (*changed_)(void*) = nullptr;
    void* changed_data_ = nullptr;
};

#endif
