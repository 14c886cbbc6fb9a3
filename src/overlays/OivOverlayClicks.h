#ifndef OIVNORVNODES_OIVOVERLAYCLICKS_H
#define OIVNORVNODES_OIVOVERLAYCLICKS_H

// Clicks on the overlays turn the view: an axis of the compass glyph turns
// the camera to view the scene from that axis' side, the horizon disc
// levels the view. Internal to the library.

#include <OivNorvNodes/OivPlatform.h>

#include "OivCameraTurn.h"
#include "OivOverlayParts.h"

#include <QCursor>
#include <QObject>
#include <QPointer>

#include <memory>

class QMouseEvent;
class QPoint;
class QWidget;

// Watches the viewer's GL widget ahead of the viewer. Only a left click
// (press and release with no drag) on a clickable part is taken from the
// viewer; the press is held until then, and given back to the viewer as
// soon as the pointer drags, so a drag that starts on an overlay still
// turns the view. Every other event goes on as it came.
class OivOverlayClicks : public QObject {
public:
    // overlays is the graph the parts are drawn in, with their cameras; the
    // horizon holds the world's up.
    OivOverlayClicks(OivFullViewer* viewer, SoNode* overlays, OivCompass* compass,
                     OivHorizonGiro* horizon);
    ~OivOverlayClicks() override;

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Seconds a turn takes; 0 jumps.
    void setTurnSeconds(double seconds);
    double turnSeconds() const { return turn_seconds_; }
    bool isTurning() const { return turn_.isTurning(); }

    // The branches that draw the hovered part lighter, for the overlay graph.
    const OivOverlayHighlight& highlight() const { return highlight_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pressed(QMouseEvent* event);
    OivOverlayPart partUnder(const QPoint& position) const;
    void hover(const OivOverlayPart& part);
    void setPointing(bool pointing);
    void act(const OivOverlayPart& part);
    void giveBackPress();

    OivViewerRef viewer_;
    QPointer<QWidget> widget_;
    SoNode* overlays_;  // referenced
    OivHorizonGiro* horizon_;  // holds the world's up
    OivOverlayHighlight highlight_;
    OivCameraTurn turn_;
    bool enabled_ = true;
    double turn_seconds_ = 1.0 / 3.0;

    // A left press on a part, held back from the viewer.
    std::unique_ptr<QMouseEvent> held_press_;
    OivOverlayPart held_part_;
    bool giving_back_ = false;

    bool pointing_ = false;
    bool had_cursor_ = false;
    QCursor viewer_cursor_;
};

#endif
