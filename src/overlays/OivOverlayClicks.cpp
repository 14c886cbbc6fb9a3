#include "OivOverlayClicks.h"

#include <OivNorvNodes/OivHorizonGiro.h>

#include <Inventor/SbViewportRegion.h>
#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/Qt/viewers/SoQtFullViewer.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoNode.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>

namespace {

// A press that moves no further than this (in the widget's pixels) is
// still a click.
const int dragPixels = 4;
// How far from the pointer a thin part still counts as under it.
const int slackPixels = 4;

}  // namespace

OivOverlayClicks::OivOverlayClicks(OivFullViewer* viewer, SoNode* overlays, OivCompass* compass,
                                   OivHorizonGiro* horizon)
    : viewer_(viewer),
      widget_(viewer != nullptr ? viewer->getGLWidget() : nullptr),
      overlays_(overlays),
      horizon_(horizon),
      highlight_(compass, horizon)
{
    overlays_->ref();
    // Filters installed last see the events first: ahead of the viewer's.
    if (widget_ != nullptr)
        widget_->installEventFilter(this);
}

OivOverlayClicks::~OivOverlayClicks()
{
    setPointing(false);
    if (widget_ != nullptr)
        widget_->removeEventFilter(this);
    turn_.stop();
    overlays_->unref();
}

void OivOverlayClicks::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (!enabled_) {
        giveBackPress();
        hover(OivOverlayPart());
        turn_.stop();
    }
}

void OivOverlayClicks::setTurnSeconds(double seconds)
{
    turn_seconds_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

bool OivOverlayClicks::eventFilter(QObject* watched, QEvent* event)
{
    // A viewer deleted inside a window that lives on leaves its widget
    // behind: its events are none of ours.
    if (watched != widget_ || giving_back_ || viewer_.get() == nullptr)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return pressed(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (held_press_ != nullptr) {
            if ((mouse->pos() - held_press_->pos()).manhattanLength() <= dragPixels)
                return true;
            // A drag after all: the viewer gets its press, then this move.
            giveBackPress();
            turn_.stop();
            return false;
        }
        if (mouse->buttons() == Qt::NoButton)
            hover(partUnder(mouse->pos()));
        else
            turn_.stop();  // the user's drag takes over
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (held_press_ == nullptr)
            return false;
        held_press_.reset();
        act(held_part_);
        return true;
    case QEvent::MouseButtonDblClick:
        giveBackPress();
        return false;
    case QEvent::Leave:
        hover(OivOverlayPart());
        return false;
    default:
        return false;
    }
}

bool OivOverlayClicks::pressed(QMouseEvent* event)
{
    // Another button while the left one is held: the viewer gets both.
    if (held_press_ != nullptr) {
        giveBackPress();
        return false;
    }
    if (!enabled_ || event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton)
        return false;
    const OivOverlayPart part = partUnder(event->pos());
    if (part.kind == OivOverlayPart::NOTHING)
        return false;
    held_press_.reset(new QMouseEvent(event->type(), event->localPos(), event->windowPos(),
                                      event->screenPos(), event->button(), event->buttons(),
                                      event->modifiers()));
    held_part_ = part;
    return true;
}

void OivOverlayClicks::giveBackPress()
{
    if (held_press_ == nullptr)
        return;
    const std::unique_ptr<QMouseEvent> press = std::move(held_press_);
    hover(OivOverlayPart());
    if (widget_ == nullptr)
        return;
    giving_back_ = true;
    QApplication::sendEvent(widget_, press.get());
    giving_back_ = false;
}

OivOverlayPart OivOverlayClicks::partUnder(const QPoint& position) const
{
    const OivFullViewer* viewer = viewer_.get();
    if (!enabled_ || viewer == nullptr || widget_ == nullptr)
        return OivOverlayPart();
    // Qt counts logical pixels from the top, the viewport device pixels from
    // the bottom.
    const SbViewportRegion& viewport = viewer->getViewportRegion();
    const double ratio = widget_->devicePixelRatioF();
    const SbVec2s pixel(
        static_cast<short>(std::lround(position.x() * ratio)),
        static_cast<short>(viewport.getWindowSize()[1] - 1 - std::lround(position.y() * ratio)));
    return oivOverlayPartAt(overlays_, viewport, pixel,
                            static_cast<int>(std::lround(slackPixels * ratio)));
}

void OivOverlayClicks::hover(const OivOverlayPart& part)
{
    setPointing(part.kind != OivOverlayPart::NOTHING);
    // The overlay graph is drawn over the scene and redraws nothing by
    // itself: one frame per change.
    if (highlight_.show(part)) {
        if (OivFullViewer* viewer = viewer_.get())
            viewer->scheduleRedraw();
    }
}

void OivOverlayClicks::setPointing(bool pointing)
{
    if (pointing == pointing_ || widget_ == nullptr)
        return;
    pointing_ = pointing;
    if (pointing) {
        had_cursor_ = widget_->testAttribute(Qt::WA_SetCursor);
        viewer_cursor_ = widget_->cursor();
        widget_->setCursor(Qt::PointingHandCursor);
        return;
    }
    // A cursor the viewer set meanwhile stays.
    if (widget_->cursor().shape() != Qt::PointingHandCursor)
        return;
    if (had_cursor_)
        widget_->setCursor(viewer_cursor_);
    else
        widget_->unsetCursor();
}

void OivOverlayClicks::act(const OivOverlayPart& part)
{
    // The parts move away from under the pointer.
    hover(OivOverlayPart());
    OivFullViewer* viewer = viewer_.get();
    SoCamera* camera = oivViewerCamera(viewer);
    if (camera == nullptr)
        return;
    // The examiner's own spin would take the camera back at once.
    if (auto* examiner = dynamic_cast<SoQtExaminerViewer*>(viewer))
        examiner->stopAnimating();
    const SbRotation current = camera->orientation.getValue();
    const SbVec3f up = horizon_->getWorldUp();
    const SbRotation target = part.kind == OivOverlayPart::AXIS
                                  ? oivAxisView(current, part.axis, up)
                                  : oivLevelView(current, up);
    turn_.start(camera, target, turn_seconds_);
}
