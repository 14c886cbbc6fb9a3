#include "OverlayViewer.h"

#include "OverlayOptions.h"
#include "ViewAngles.h"

#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/Qt/SoQt.h>
#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/sensors/SoFieldSensor.h>

#include <QTimer>
#include <QWidget>

OverlayViewer::OverlayViewer(QWidget* parent) : SoQtExaminerViewer(parent)
{
    overlays_.reset(new OivViewerOverlays(this));
    // Immediate, so that no frame shows the camera rolled.
    levelSensor_ = new SoFieldSensor(orientationCB, this);
    levelSensor_->setPriority(0);
    // Only the user's rotations are levelled, not a view asked for.
    addStartCallback(interactionStartCB, this);
    addFinishCallback(interactionFinishCB, this);
    overlays_->addViewChangedCallback(turnedCB, this);
}

OverlayViewer::~OverlayViewer()
{
    delete levelSensor_;
    overlays_.reset();
}

void OverlayViewer::setWorldUp(const SbVec3f& up)
{
    overlays_->setWorldUp(up);
}

void OverlayViewer::setFraming(std::function<void(const SbViewportRegion&)> framing)
{
    framing_ = std::move(framing);
}

void OverlayViewer::setFramingAfterTurns(std::function<void(const SbViewportRegion&)> framing)
{
    framing_after_turns_ = std::move(framing);
}

void OverlayViewer::turnedCB(void* viewer, OivViewerOverlays*)
{
    auto* self = static_cast<OverlayViewer*>(viewer);
    if (self->framing_after_turns_)
        self->framing_after_turns_(self->getViewportRegion());
}

void OverlayViewer::setCamera(SoCamera* camera)
{
    const bool levelling = levelSensor_->getAttachedField() != nullptr;
    levelSensor_->detach();
    SoQtExaminerViewer::setCamera(camera);
    if (levelling && camera != nullptr)
        levelSensor_->attach(&camera->orientation);
}

SbBool OverlayViewer::processSoEvent(const SoEvent* event)
{
    if (SO_KEY_PRESS_EVENT(event, G)) {
        cycleGlyph(*overlays_);
        return TRUE;
    }
    if (SO_KEY_PRESS_EVENT(event, C)) {
        overlays_->setCompassVisible(!overlays_->isCompassVisible());
        return TRUE;
    }
    if (SO_KEY_PRESS_EVENT(event, H)) {
        overlays_->setHorizonVisible(!overlays_->isHorizonVisible());
        return TRUE;
    }
    if (SO_KEY_PRESS_EVENT(event, O)) {
        toggleCameraType();
        return TRUE;
    }
    if (SO_KEY_PRESS_EVENT(event, Q)) {
        SoQt::exitMainLoop();
        return TRUE;
    }
    return SoQtExaminerViewer::processSoEvent(event);
}

void OverlayViewer::sizeChanged(const SbVec2s& size)
{
    SoQtExaminerViewer::sizeChanged(size);
    if (framing_ && size[0] > 0 && size[1] > 0)
        framing_(getViewportRegion());
}

void OverlayViewer::actualRedraw()
{
    // The window has its size: from now on the view is the user's.
    const bool first = framing_ != nullptr;
    if (framing_) {
        framing_ = nullptr;
        saveHomePosition();
    }
    SoQtExaminerViewer::actualRedraw();
    // Without a window manager the drawing area's window can still have its
    // first size on the display server while the first frame is drawn, and
    // the frame fills only that; the next one, once the event loop has passed
    // the resize on, fills the area.
    if (first)
        QTimer::singleShot(0, this->getGLWidget(), [this] { scheduleRedraw(); });
}

void OverlayViewer::interactionStartCB(void* viewer, SoQtViewer*)
{
    auto* self = static_cast<OverlayViewer*>(viewer);
    if (SoCamera* camera = self->getCamera())
        self->levelSensor_->attach(&camera->orientation);
}

void OverlayViewer::interactionFinishCB(void* viewer, SoQtViewer*)
{
    static_cast<OverlayViewer*>(viewer)->levelSensor_->detach();
}

void OverlayViewer::orientationCB(void* viewer, SoSensor*)
{
    static_cast<OverlayViewer*>(viewer)->level();
}

void OverlayViewer::level()
{
    SoCamera* camera = getCamera();
    if (camera == nullptr)
        return;
    const SbRotation current = camera->orientation.getValue();
    const SbRotation upright = levelled(current, overlays_->getWorldUp());
    // Written only when it differs: the write calls this again, and finds
    // nothing to do.
    if (!sameOrientation(upright, current, 1e-6f))
        camera->orientation = upright;
}
