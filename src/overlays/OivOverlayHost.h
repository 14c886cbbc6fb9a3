#ifndef OIVNORVNODES_OIVOVERLAYHOST_H
#define OIVNORVNODES_OIVOVERLAYHOST_H

// What the overlay layer needs of the host it draws in: where to put its
// graph, the camera to follow, the pixel ratio, redraws. The base class is
// the host of a layer without a viewer, whose graph the host draws itself.
// Internal to the library.

#include "OivInternal.h"

class OivCompass;
class OivHorizonGiro;
class OivOverlayClicks;
class SoCamera;
class SoNode;

class OIVNORVNODES_INTERNAL OivOverlayHost {
public:
    OivOverlayHost() = default;
    virtual ~OivOverlayHost();
    OivOverlayHost(const OivOverlayHost&) = delete;
    OivOverlayHost& operator=(const OivOverlayHost&) = delete;

    // Draws graph over the host's scene from now on, or no longer. The
    // layer superimposes once, after it is built, and withdraws in its
    // destructor.
    virtual void superimpose(SoNode* graph);
    virtual void withdraw(SoNode* graph);
    // Hands the host's own events to the clicks, and the nodes their
    // viewer where they follow one themselves; after superimpose.
    virtual void connect(OivOverlayClicks& clicks, OivCompass* compass, OivHorizonGiro* horizon);
    // Whether there is a host to draw and ask for frames: false without
    // one, and once a viewer or render manager is gone.
    virtual bool isPresent() const;
    virtual void scheduleRedraw();
    // Ends the host's own camera animation, which would undo a click's turn.
    virtual void stopAnimating();
    // Whether the nodes follow the host's camera by themselves (a viewer
    // handed to them), so that the layer hands them none.
    virtual bool nodesFollowHost() const;
    // The viewer, for a host that is one and is still there.
    virtual OivFullViewer* viewer() const;

    // The camera handed in, or the host's current one; either may be null.
    SoCamera* camera() const;
    SoCamera* handedCamera() const { return handed_camera_; }
    // Referenced while held.
    void setCamera(SoCamera* camera);

    // The ratio set, or the host's.
    float pixelRatio() const;
    void setPixelRatio(float ratio) { pixel_ratio_ = ratio; }
    bool hasPixelRatio() const { return pixel_ratio_ > 0.0f; }

protected:
    virtual SoCamera* hostCamera() const;
    virtual float hostPixelRatio() const;

private:
    SoCamera* handed_camera_ = nullptr;
    float pixel_ratio_ = 0.0f;  // 0: the host's
};

#endif
