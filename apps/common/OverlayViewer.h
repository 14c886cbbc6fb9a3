#ifndef OIVNORV_APPS_OVERLAYVIEWER_H
#define OIVNORV_APPS_OVERLAYVIEWER_H

#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/SbVec3f.h>

#include <functional>
#include <memory>

class OivViewerOverlays;
class SbViewportRegion;
class SoFieldSensor;
class SoSensor;

// An examiner viewer with the overlays (an OivViewerOverlays layer) and keys
// for them: g cycles the glyph, c shows or hides the compass, h the horizon,
// o switches between perspective and orthographic cameras, and q ends the
// main loop (viewerKeys lists them with the examiner's own). Every other
// event goes to the examiner, whose rotations keep the world's up pointing up
// on screen (but where the view looks along it).
class OverlayViewer : public SoQtExaminerViewer {
public:
    explicit OverlayViewer(QWidget* parent);
    ~OverlayViewer() override;

    OivViewerOverlays& overlays() { return *overlays_; }

    // For the horizon and the rotations; default (0, 0, -1), the overlays'.
    void setWorldUp(const SbVec3f& up);

    // Called with the viewport for each size the window takes before the
    // first frame is drawn, to frame the scene for it.
    void setFraming(std::function<void(const SbViewportRegion&)> framing);
    // Called with the viewport each time a turn the overlays make ends, to
    // frame the scene again as the camera now looks: the turn goes about
    // the focal point, which a framing for one view leaves off the middle
    // of the scene for the others.
    void setFramingAfterTurns(std::function<void(const SbViewportRegion&)> framing);

    void setCamera(SoCamera* camera) override;

protected:
    SbBool processSoEvent(const SoEvent* event) override;
    void sizeChanged(const SbVec2s& size) override;
    void actualRedraw() override;

private:
    static void interactionStartCB(void* viewer, SoQtViewer*);
    static void interactionFinishCB(void* viewer, SoQtViewer*);
    static void orientationCB(void* viewer, SoSensor*);
    static void turnedCB(void* viewer, OivViewerOverlays* layer);
    void level();

    std::unique_ptr<OivViewerOverlays> overlays_;
    SoFieldSensor* levelSensor_ = nullptr;
    std::function<void(const SbViewportRegion&)> framing_;
    std::function<void(const SbViewportRegion&)> framing_after_turns_;
};

#endif
