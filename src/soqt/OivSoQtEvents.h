#ifndef OIVNORVNODES_OIVSOQTEVENTS_H
#define OIVNORVNODES_OIVSOQTEVENTS_H

// An SoQt viewer's mouse events for the overlays' clicks, and the pointing
// hand over what can be clicked. Internal to the library's SoQt part.

#include <OivNorvNodes/OivPlatform.h>

#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>

#include <QCursor>
#include <QObject>
#include <QPointer>

#include <memory>

class OivOverlayClicks;
class OivOverlayHost;
class QMouseEvent;
class QWidget;

// Watches the viewer's GL widget ahead of the viewer, turns its mouse
// events into Coin's (as SoQt does: device pixels from the lower left) and
// hands them to the clicks. An event the clicks take does not reach the
// viewer; a press they let go of is sent to the viewer again, ahead of the
// event that let it go.
class OivSoQtEvents : public QObject {
public:
    OivSoQtEvents(OivFullViewer* viewer, OivOverlayClicks& clicks, const OivOverlayHost& host);
    ~OivSoQtEvents() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mouse(QMouseEvent* event);
    void sendHeldPress();
    static void pointingCB(void* events, bool pointing);
    void setPointing(bool pointing);

    OivViewerRef viewer_;
    QPointer<QWidget> widget_;
    OivOverlayClicks& clicks_;
    const OivOverlayHost& host_;

    // One of each kind, reused for every event.
    SoMouseButtonEvent button_;
    SoLocation2Event location_;

    // The last press the clicks took, to send again if they let it go.
    std::unique_ptr<QMouseEvent> held_press_;
    bool sending_ = false;

    bool pointing_ = false;
    bool had_cursor_ = false;
    QCursor viewer_cursor_;
};

#endif
