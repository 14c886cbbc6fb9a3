#include <OivNorvNodes/OivPlatform.h>

#include <Inventor/Qt/viewers/SoQtFullViewer.h>

#include <QObject>
#include <QWidget>

#include <atomic>
#include <map>
#include <mutex>

// What every holder of one viewer shares: the viewer, until its widget goes.
struct OivViewerLink {
    explicit OivViewerLink(OivFullViewer* v) : viewer(v) {}
    std::atomic<OivFullViewer*> viewer;
};

namespace {

// The live viewers being watched. An entry goes when its viewer's widget is
// destroyed, so a later viewer at the same address gets a link of its own.
std::mutex linksMutex;
std::map<const OivFullViewer*, std::shared_ptr<OivViewerLink>> links;

std::shared_ptr<OivViewerLink> linkFor(OivFullViewer* viewer)
{
    std::lock_guard<std::mutex> lock(linksMutex);
    std::shared_ptr<OivViewerLink>& link = links[viewer];
    if (link != nullptr)
        return link;
    link = std::make_shared<OivViewerLink>(viewer);
    // The component deletes its widget when it is destroyed itself; nothing
    // renders for the viewer from then on.
    if (QWidget* widget = viewer->getBaseWidget()) {
        std::weak_ptr<OivViewerLink> watched = link;
        QObject::connect(widget, &QObject::destroyed, [viewer, watched] {
            std::lock_guard<std::mutex> lock(linksMutex);
            if (std::shared_ptr<OivViewerLink> gone = watched.lock()) {
                gone->viewer = nullptr;
                links.erase(viewer);
            }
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
