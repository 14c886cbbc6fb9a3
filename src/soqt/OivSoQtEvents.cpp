/*
 * Feeds a GL widget's Qt mouse events to the overlays' clicks before the viewer gets them. The
 * event filter passes presses, releases and moves to mouse(), which rewrites them as Coin events
 * and lets the clicks' answer decide whether Qt delivers them further. A taken press is kept as a
 * copy until its release drops it or the clicks let it go, when it is sent to the widget again.
 * The clicks also call back to switch the pointing hand on and off, so the clicks must outlive
 * this object, whose destructor still calls them.
 */
#include "OivSoQtEvents.h"

#include "OivOverlayClicks.h"
#include "OivOverlayHost.h"

#include <Inventor/Qt/viewers/SoQtFullViewer.h>
#include <Inventor/SbTime.h>
#include <Inventor/SbViewportRegion.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>

namespace {

// Coin numbers the right button 2 and the middle one 3, so the two cross over here.
SoMouseButtonEvent::Button coinButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:   return SoMouseButtonEvent::BUTTON1;
    case Qt::MiddleButton: return SoMouseButtonEvent::BUTTON3;
    case Qt::RightButton:  return SoMouseButtonEvent::BUTTON2;
    default:               return SoMouseButtonEvent::ANY;
    }
}

void setModifiers(SoEvent& event, Qt::KeyboardModifiers modifiers)
{
    event.setShiftDown(modifiers & Qt::ShiftModifier ? TRUE : FALSE);
    event.setCtrlDown(modifiers & Qt::ControlModifier ? TRUE : FALSE);
    event.setAltDown(modifiers & Qt::AltModifier ? TRUE : FALSE);
}

}  // namespace

OivSoQtEvents::OivSoQtEvents(OivFullViewer* viewer, OivOverlayClicks& clicks,
                             const OivOverlayHost& host)
    : viewer_(viewer), widget_(viewer->getGLWidget()), clicks_(clicks), host_(host)
{
    clicks_.setPointingCallback(pointingCB, this);
    // Filters installed last see the events first: ahead of the viewer's.
    if (widget_ != nullptr)
        widget_->installEventFilter(this);
}

OivSoQtEvents::~OivSoQtEvents()
{
    // The callback goes first, so that no later call from the clicks reaches a dying object; then
    // a hand still showing is taken back.
    clicks_.setPointingCallback(nullptr, nullptr);
    setPointing(false);
    if (widget_ != nullptr)
        widget_->removeEventFilter(this);
}

bool OivSoQtEvents::eventFilter(QObject* watched, QEvent* event)
{
    // A viewer deleted inside a window that lives on leaves its widget
    // behind: its events are none of ours.
    if (watched != widget_ || sending_ || viewer_.get() == nullptr)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return mouse(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonDblClick:
        // Qt sends a double click in place of the second press. A press still held goes out first,
        // so the viewer sees it before the double click.
        if (clicks_.letGo())
            sendHeldPress();
        return false;
    case QEvent::Leave:
        clicks_.leave();
        return false;
    default:
        return false;
    }
}

bool OivSoQtEvents::mouse(QMouseEvent* event)
{
    // Qt counts logical pixels from the top, Coin device pixels from the
    // bottom of the viewport.
    const double ratio = host_.pixelRatio();
    const short height = viewer_.get()->getViewportRegion().getWindowSize()[1];
    // With a ratio of 2 and a viewport 600 pixels high, a logical y of 10 becomes 600 - 1 - 20 =
    // 579.
    const SbVec2s position(static_cast<short>(std::lround(event->localPos().x() * ratio)),
                           static_cast<short>(height - 1 - std::lround(event->localPos().y() * ratio)));
    SoEvent* coin = &location_;
    if (event->type() != QEvent::MouseMove) {
        button_.setButton(coinButton(event->button()));
        button_.setState(event->type() == QEvent::MouseButtonPress ? SoButtonEvent::DOWN
                                                                  : SoButtonEvent::UP);
        coin = &button_;
    }
    coin->setPosition(position);
    coin->setTime(SbTime::getTimeOfDay());
    setModifiers(*coin, event->modifiers());

    const OivOverlayClicks::Answer answer = clicks_.handle(coin);
    // Qt owns the event only for this call, so the press is kept as a copy.
    if (answer == OivOverlayClicks::TAKEN && event->type() == QEvent::MouseButtonPress)
        held_press_.reset(new QMouseEvent(event->type(), event->localPos(), event->windowPos(),
                                          event->screenPos(), event->button(), event->buttons(),
                                          event->modifiers()));
    else if (answer == OivOverlayClicks::LET_GO)
        sendHeldPress();
    else if (answer == OivOverlayClicks::TAKEN && event->type() == QEvent::MouseButtonRelease)
        held_press_.reset();
    // After LET_GO this is false: the viewer gets the held press first, then the current event.
    return answer == OivOverlayClicks::TAKEN;
}

void OivSoQtEvents::sendHeldPress()
{
    // Moving the press out empties the member before anything is delivered, so a nested call finds
    // nothing to send twice.
    const std::unique_ptr<QMouseEvent> press = std::move(held_press_);
    if (press == nullptr || widget_ == nullptr)
        return;
    // The filter sees the resent press too; the flag makes it pass straight on to the viewer
    // instead of back to the clicks.
    sending_ = true;
    QApplication::sendEvent(widget_, press.get());
    sending_ = false;
}

void OivSoQtEvents::pointingCB(void* events, bool pointing)
{
    static_cast<OivSoQtEvents*>(events)->setPointing(pointing);
}

void OivSoQtEvents::setPointing(bool pointing)
{
    // A repeated true must stop here, or the hand itself would be saved as the viewer's cursor.
    if (pointing == pointing_ || widget_ == nullptr)
        return;
    pointing_ = pointing;
    if (pointing) {
        // Without a cursor of its own the widget shows its parent's, so restoring must unset it
        // rather than fix that shape.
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
