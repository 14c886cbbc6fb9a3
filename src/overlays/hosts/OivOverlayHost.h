#ifndef OIVNORVNODES_OIVOVERLAYHOST_H
#define OIVNORVNODES_OIVOVERLAYHOST_H

// What the overlay layer needs of the host it draws in: where to put its
// graph, the camera to follow, the pixel ratio, redraws. The base class is
// the host of a layer without a viewer, whose graph the host draws itself.
// Internal to the library, and all inline: the SoQt part derives its own
// host from it, and nothing of it is exported.

#include <OivNorvNodes/OivPlatform.h>

class OivViewerOverlays;
class SoCamera;
class SoNode;

class OivOverlayHost {
public:
    OivOverlayHost() = default;
    virtual ~OivOverlayHost() = default;
    OivOverlayHost(const OivOverlayHost&) = delete;
    OivOverlayHost& operator=(const OivOverlayHost&) = delete;

    // Draws graph over the host's scene from now on, or no longer; and
    // hands the layer the host's own events. The layer attaches once, when
    // it is built, and detaches in its destructor.
    virtual void attach(SoNode*, OivViewerOverlays&) {}
    virtual void detach(SoNode*) {}
    // Whether there is a host to draw and ask for frames: false without
    // one, and once a viewer or render manager is gone.
    virtual bool isPresent() const { return false; }
    virtual void scheduleRedraw() {}
    // Ends the host's own camera animation, which would undo a click's turn.
    virtual void stopAnimating() {}
    // Whether the pointer is over a part changed outside an event the host
    // handed in (the clicks were turned off): a host that shows it reads it
    // again.
    virtual void pointingChanged() {}
    // After each frame the layer draws: a host that tells its users of the
    // view (an accessible description) reads it again.
    virtual void frameDrawn() {}

    // The camera followed: one handed in, else the viewer's or manager's.
    OivCameraSource& cameraSource() { return camera_source_; }
    const OivCameraSource& cameraSource() const { return camera_source_; }
    SoCamera* camera() const { return camera_source_.camera(); }

    // The ratio set, else the viewer's, else 1.
    float pixelRatio() const { return pixel_ratio_ > 0.0f ? pixel_ratio_ : camera_source_.pixelRatio(); }
    void setPixelRatio(float ratio) { pixel_ratio_ = ratio; }

protected:
    OivCameraSource camera_source_;

private:
    float pixel_ratio_ = 0.0f;  // 0: the host's
};

#endif
