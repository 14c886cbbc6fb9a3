#ifndef OIVNORVNODES_OIVSOQTVIEWERHOST_H
#define OIVNORVNODES_OIVSOQTVIEWERHOST_H

// The overlay layer on an SoQt viewer: a superimposition of the viewer's,
// the viewer's camera and widget, its events through a Qt event filter.
// Internal to the library's SoQt part.

#include "OivOverlayHost.h"

#include <memory>

class OivSoQtEvents;

class OivSoQtViewerHost : public OivOverlayHost {
public:
    explicit OivSoQtViewerHost(OivFullViewer* viewer);
    ~OivSoQtViewerHost() override;

    void superimpose(SoNode* graph) override;
    void withdraw(SoNode* graph) override;
    void connect(OivOverlayClicks& clicks, OivCompass* compass, OivHorizonGiro* horizon) override;
    bool isPresent() const override { return viewer_.get() != nullptr; }
    void scheduleRedraw() override;
    void stopAnimating() override;
    bool nodesFollowHost() const override { return true; }
    OivFullViewer* viewer() const override { return viewer_.get(); }

protected:
    SoCamera* hostCamera() const override { return viewer_.camera(); }
    float hostPixelRatio() const override { return viewer_.pixelRatio(); }

private:
    OivViewerRef viewer_;
    OivCompass* compass_ = nullptr;
    OivHorizonGiro* horizon_ = nullptr;
    std::unique_ptr<OivSoQtEvents> events_;
};

#endif
