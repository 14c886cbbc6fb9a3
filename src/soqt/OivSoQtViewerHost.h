#ifndef OIVNORVNODES_OIVSOQTVIEWERHOST_H
#define OIVNORVNODES_OIVSOQTVIEWERHOST_H

// The overlay layer on an SoQt viewer: a superimposition of the viewer's,
// the viewer's camera and widget, its events through a Qt event filter.
// Internal to the library's SoQt part.

#include "hosts/OivOverlayHost.h"

#include <memory>

class OivSoQtEvents;

class OivSoQtViewerHost : public OivOverlayHost {
public:
    explicit OivSoQtViewerHost(OivFullViewer* viewer);
    ~OivSoQtViewerHost() override;

    void attach(SoNode* graph, OivViewerOverlays& layer) override;
    void detach(SoNode* graph) override;
    bool isPresent() const override { return viewer() != nullptr; }
    void scheduleRedraw() override;
    void stopAnimating() override;
    void pointingChanged() override;
    void frameDrawn() override;

private:
    OivFullViewer* viewer() const { return camera_source_.viewer(); }

    std::unique_ptr<OivSoQtEvents> events_;
};

#endif
