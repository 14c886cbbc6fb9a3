#include "OivSoQtEvents.h"

#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/Qt/viewers/SoQtFullViewer.h>
#include <Inventor/SbTime.h>
#include <Inventor/SbViewportRegion.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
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

// The keys the layer steers with (OivViewerOverlays::setKeyActions); any
// other is none of its business. Digits of the keypad are Coin's own keys.
SoKeyboardEvent::Key coinKey(const QKeyEvent& event)
{
    const bool pad = (event.modifiers() & Qt::KeypadModifier) != 0;
    switch (event.key()) {
    case Qt::Key_Left:     return SoKeyboardEvent::LEFT_ARROW;
    case Qt::Key_Right:    return SoKeyboardEvent::RIGHT_ARROW;
    case Qt::Key_Up:       return SoKeyboardEvent::UP_ARROW;
    case Qt::Key_Down:     return SoKeyboardEvent::DOWN_ARROW;
    case Qt::Key_PageUp:   return SoKeyboardEvent::PAGE_UP;
    case Qt::Key_PageDown: return SoKeyboardEvent::PAGE_DOWN;
    case Qt::Key_Home:     return SoKeyboardEvent::HOME;
    case Qt::Key_1:        return pad ? SoKeyboardEvent::PAD_1 : SoKeyboardEvent::NUMBER_1;
    case Qt::Key_3:        return pad ? SoKeyboardEvent::PAD_3 : SoKeyboardEvent::NUMBER_3;
    case Qt::Key_7:        return pad ? SoKeyboardEvent::PAD_7 : SoKeyboardEvent::NUMBER_7;
    default:               return SoKeyboardEvent::ANY;
    }
}

void setModifiers(SoEvent& event, Qt::KeyboardModifiers modifiers)
{
    event.setShiftDown(modifiers & Qt::ShiftModifier ? TRUE : FALSE);
    event.setCtrlDown(modifiers & Qt::ControlModifier ? TRUE : FALSE);
    event.setAltDown(modifiers & Qt::AltModifier ? TRUE : FALSE);
}

}  // namespace

OivSoQtEvents::OivSoQtEvents(OivFullViewer* viewer, OivViewerOverlays& layer)
    : viewer_(viewer), widget_(viewer->getGLWidget()), layer_(layer)
{
    // Filters installed last see the events first: ahead of the viewer's.
    if (widget_ != nullptr)
        widget_->installEventFilter(this);
}

OivSoQtEvents::~OivSoQtEvents()
{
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
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return key(static_cast<QKeyEvent*>(event));
    case QEvent::Leave:
        leave();
        return false;
    default:
        // A double click among them: Coin has no event for it, and it is
        // the viewer's.
        return false;
    }
}

// Qt counts logical pixels from the top, Coin device pixels from the bottom
// of the viewport.
bool OivSoQtEvents::mouse(QMouseEvent* event)
{
    const double ratio = layer_.getPixelRatio();
    const short height = viewer_.get()->getViewportRegion().getWindowSize()[1];
    const SbVec2s position(static_cast<short>(std::lround(event->localPos().x() * ratio)),
                           static_cast<short>(height - 1 - std::lround(event->localPos().y() * ratio)));
    SoEvent* coin = &location_;
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (event->type() != QEvent::MouseMove) {
        button_.setButton(coinButton(event->button()));
        button_.setState(press ? SoButtonEvent::DOWN : SoButtonEvent::UP);
        coin = &button_;
    }
    coin->setPosition(position);
    last_position_ = position;
    setModifiers(*coin, event->modifiers());
    const bool taken = hand(coin);
    if (taken && press)
        held_press_.reset(new QMouseEvent(event->type(), event->localPos(), event->windowPos(),
                                          event->screenPos(), event->button(), event->buttons(),
                                          event->modifiers()));
    else if (taken && event->type() == QEvent::MouseButtonRelease)
        held_press_.reset();
    return taken;
}

bool OivSoQtEvents::key(QKeyEvent* event)
{
    const SoKeyboardEvent::Key key = coinKey(*event);
    if (key == SoKeyboardEvent::ANY)
        return false;
    keyboard_.setKey(key);
    keyboard_.setState(event->type() == QEvent::KeyPress ? SoButtonEvent::DOWN : SoButtonEvent::UP);
    keyboard_.setPosition(last_position_);
    setModifiers(keyboard_, event->modifiers());
    return hand(&keyboard_);
}

void OivSoQtEvents::describe()
{
    if (widget_ == nullptr)
        return;
    const SbString text = layer_.describeView();
    if (text == description_)
        return;
    description_ = text;
    widget_->setAccessibleDescription(QString::fromUtf8(text.getString()));
    QAccessibleEvent changed(widget_.data(), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void OivSoQtEvents::leave()
{
    location_.setPosition(SbVec2s(-32768, -32768));
    location_.setShiftDown(FALSE);
    location_.setCtrlDown(FALSE);
    location_.setAltDown(FALSE);
    hand(&location_);
}

// The layer's answer, and all that follows from it: a press it let go of
// goes to the viewer ahead of this event, and the cursor shows whether the
// pointer is over a part.
bool OivSoQtEvents::hand(SoEvent* coin)
{
    coin->setTime(SbTime::getTimeOfDay());
    const bool taken = layer_.processEvent(coin);
    if (!taken && layer_.isPressLetGo())
        sendHeldPress();
    showPointing();
    return taken;
}

void OivSoQtEvents::showPointing()
{
    setPointing(layer_.isPointerOverPart());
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
