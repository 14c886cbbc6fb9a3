#ifndef OIVNORVNODES_OIVSOQTEVENTS_H
#define OIVNORVNODES_OIVSOQTEVENTS_H

// An SoQt viewer's mouse and key events for the overlay layer, the pointing
// hand over what can be clicked, and the view in words for Qt's
// accessibility. Internal to the library's SoQt part.

#include <OivNorvNodes/OivPlatform.h>

#include <Inventor/SbString.h>
#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>

#include <QCursor>
#include <QObject>
#include <QPointer>

#include <memory>

class OivViewerOverlays;
class QKeyEvent;
class QMouseEvent;
class QWidget;

// Watches the viewer's GL widget ahead of the viewer, turns its mouse
// events and the keys the layer may steer with into Coin's (as SoQt does: device pixels from the lower left) and
// hands them to the layer's processEvent, as any host does. An event the
// layer takes does not reach the viewer; a press it lets go of is sent to
// the viewer again, ahead of the event that let it go. The cursor is a
// pointing hand while the layer says the pointer is over a part. The
// widget's accessible description is the layer's describeView.
class OivSoQtEvents : public QObject {
public:
    OivSoQtEvents(OivFullViewer* viewer, OivViewerOverlays& layer);
    ~OivSoQtEvents() override;

    // The cursor as the layer says: a hand over a part.
    void showPointing();
    // The widget's accessible description as the layer says, Qt's
    // accessibility told when it changes; after each frame.
    void describe();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mouse(QMouseEvent* event);
    bool key(QKeyEvent* event);
    // A Coin event of the pointer leaving the widget: a move outside it.
    void leave();
    bool hand(SoEvent* coin);
    void sendHeldPress();
    void setPointing(bool pointing);

    OivViewerRef viewer_;
    QPointer<QWidget> widget_;
    OivViewerOverlays& layer_;

    // One of each kind, reused for every event.
    SoMouseButtonEvent button_;
    SoLocation2Event location_;
    SoKeyboardEvent keyboard_;
    SbVec2s last_position_{0, 0};
    // The description last set, to leave an unchanged one alone.
    SbString description_;

    // The last press the layer took, to send again if it lets it go.
    std::unique_ptr<QMouseEvent> held_press_;
    bool sending_ = false;

    bool pointing_ = false;
    bool had_cursor_ = false;
    QCursor viewer_cursor_;
};

#endif
