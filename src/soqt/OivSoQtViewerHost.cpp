/*
 * Shows an overlay graph on an SoQt viewer as a superimposition, with event handling that lives
 * from attach to detach. Outside that span the frame and pointing calls do nothing. The viewer is
 * asked for afresh at each use, as it may be null by then.
 */
#include "OivSoQtViewerHost.h"

#include "OivSoQtEvents.h"

#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/Qt/viewers/SoQtFullViewer.h>

namespace {

// SoQt keeps the viewer's superimpositions protected; a derived class may
// name them, and a pointer to member reaches them on any viewer.
struct SuperimpositionAccess : SoQtViewer {
    using SoQtViewer::addSuperimposition;
    using SoQtViewer::removeSuperimposition;
};

}  // namespace

OivViewerOverlays::OivViewerOverlays(OivFullViewer* viewer)
    : OivViewerOverlays(std::make_unique<OivSoQtViewerHost>(viewer))
{
}

OivSoQtViewerHost::OivSoQtViewerHost(OivFullViewer* viewer)
{
    camera_source_.setViewer(viewer);
}

// Defaulted here because unique_ptr needs the complete OivSoQtEvents to delete it, and the header
// only declares that class.
OivSoQtViewerHost::~OivSoQtViewerHost() = default;

void OivSoQtViewerHost::attach(SoNode* graph, OivViewerOverlays& layer)
{
    if (OivFullViewer* shown = viewer()) {
        (shown->*&SuperimpositionAccess::addSuperimposition)(graph);
        events_.reset(new OivSoQtEvents(shown, layer));
    }
}

void OivSoQtViewerHost::detach(SoNode* graph)
{
    // Dropped even with no viewer left; only the removal below needs one.
    events_.reset();
    if (OivFullViewer* shown = viewer()) {
        (shown->*&SuperimpositionAccess::removeSuperimposition)(graph);
        shown->scheduleRedraw();
    }
}

void OivSoQtViewerHost::scheduleRedraw()
{
    if (OivFullViewer* shown = viewer())
        shown->scheduleRedraw();
}

void OivSoQtViewerHost::stopAnimating()
{
    // The cast yields null both for a missing viewer and for one that is no examiner.
    if (auto* examiner = dynamic_cast<SoQtExaminerViewer*>(viewer()))
        examiner->stopAnimating();
}

void OivSoQtViewerHost::frameDrawn()
{
    if (events_ != nullptr)
        events_->describe();
}

void OivSoQtViewerHost::pointingChanged()
{
    if (events_ != nullptr)
        events_->showPointing();
}
