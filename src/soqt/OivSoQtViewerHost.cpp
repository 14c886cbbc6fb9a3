#include "OivSoQtViewerHost.h"

#include "OivSoQtEvents.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>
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

OivSoQtViewerHost::OivSoQtViewerHost(OivFullViewer* viewer) : viewer_(viewer) {}

OivSoQtViewerHost::~OivSoQtViewerHost() = default;

void OivSoQtViewerHost::superimpose(SoNode* graph)
{
    if (OivFullViewer* viewer = viewer_.get())
        (viewer->*&SuperimpositionAccess::addSuperimposition)(graph);
}

void OivSoQtViewerHost::withdraw(SoNode* graph)
{
    events_.reset();
    if (OivFullViewer* viewer = viewer_.get()) {
        (viewer->*&SuperimpositionAccess::removeSuperimposition)(graph);
        viewer->scheduleRedraw();
    }
    // A host that holds a node longer may draw it elsewhere: it follows
    // this viewer no more.
    if (compass_ != nullptr)
        compass_->setViewer(nullptr);
    if (horizon_ != nullptr)
        horizon_->setViewer(nullptr);
}

void OivSoQtViewerHost::connect(OivOverlayClicks& clicks, OivCompass* compass,
                                OivHorizonGiro* horizon)
{
    compass_ = compass;
    horizon_ = horizon;
    OivFullViewer* viewer = viewer_.get();
    compass_->setViewer(viewer);
    horizon_->setViewer(viewer);
    if (viewer != nullptr)
        events_.reset(new OivSoQtEvents(viewer, clicks, *this));
}

void OivSoQtViewerHost::scheduleRedraw()
{
    if (OivFullViewer* viewer = viewer_.get())
        viewer->scheduleRedraw();
}

void OivSoQtViewerHost::stopAnimating()
{
    if (auto* examiner = dynamic_cast<SoQtExaminerViewer*>(viewer_.get()))
        examiner->stopAnimating();
}
