#include <OivNorvNodes/OivPlatform.h>

#include <Inventor/Qt/viewers/SoQtFullViewer.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/sensors/SoNodeSensor.h>

#include <QObject>
#include <QWidget>

#include <atomic>
#include <map>
#include <mutex>

// What every holder of one viewer shares: the viewer, until it goes. A
// viewer deleted inside a window that lives on keeps its widgets until the
// window goes, so the widget alone does not tell; its headlight, which it
// makes first and drops last, does.
struct OivViewerLink {
    explicit OivViewerLink(OivFullViewer* v) : viewer(v) {}
    OivViewerLink(const OivViewerLink&) = delete;
    OivViewerLink& operator=(const OivViewerLink&) = delete;

    static void goneCB(void* link, SoSensor*)
    {
        static_cast<OivViewerLink*>(link)->viewer = nullptr;
    }

    std::atomic<OivFullViewer*> viewer;
    SoNodeSensor headlight;
};

namespace {

// One link per viewer. A link whose viewer has gone is replaced when a new
// viewer appears at the same address; links are never destroyed from inside
// their own sensor's callback. Never freed, so that no link outlives Coin at
// exit.
std::mutex linksMutex;
auto& links = *new std::map<const OivFullViewer*, std::shared_ptr<OivViewerLink>>;

std::shared_ptr<OivViewerLink> linkFor(OivFullViewer* viewer)
{
    std::lock_guard<std::mutex> lock(linksMutex);
    std::shared_ptr<OivViewerLink>& link = links[viewer];
    if (link != nullptr && link->viewer.load() == viewer)
        return link;
    link = std::make_shared<OivViewerLink>(viewer);
    if (SoNode* headlight = viewer->getHeadlight()) {
        link->headlight.setDeleteCallback(OivViewerLink::goneCB, link.get());
        link->headlight.attach(headlight);
    }
    // A host may hold the headlight longer; the widget then tells, when it
    // goes with the viewer or its window.
    if (QWidget* widget = viewer->getBaseWidget()) {
        std::weak_ptr<OivViewerLink> watched = link;
        QObject::connect(widget, &QObject::destroyed, [watched] {
            if (std::shared_ptr<OivViewerLink> gone = watched.lock())
                gone->viewer = nullptr;
        });
    }
    return link;
}

}  // namespace

OivViewerRef::OivViewerRef(OivFullViewer* viewer)
{
    *this = viewer;
}

OivViewerRef& OivViewerRef::operator=(OivFullViewer* viewer)
{
    link_ = viewer != nullptr ? linkFor(viewer) : nullptr;
    return *this;
}

OivFullViewer* OivViewerRef::get() const
{
    return link_ != nullptr ? link_->viewer.load() : nullptr;
}

SoCamera* oivViewerCamera(const OivFullViewer* viewer)
{
    return viewer != nullptr ? viewer->getCamera() : nullptr;
}

float oivViewerPixelRatio(const OivFullViewer* viewer)
{
    const QWidget* widget = viewer != nullptr ? viewer->getGLWidget() : nullptr;
    return widget != nullptr ? static_cast<float>(widget->devicePixelRatioF()) : 1.0f;
}
