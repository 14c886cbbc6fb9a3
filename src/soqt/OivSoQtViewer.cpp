// The SoQt viewer as the nodes see it: a handle that notices the viewer's
// deletion, its camera and pixel ratio, and the nodes' setViewer.

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivPlatform.h>

#include "OivViewerLink.h"

#include <Inventor/Qt/viewers/SoQtFullViewer.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/sensors/SoNodeSensor.h>

#include <QObject>
#include <QWidget>

#include <map>
#include <mutex>

namespace {

// A viewer deleted inside a window that lives on keeps its widgets until the
// window goes, so the widget alone does not tell; its headlight, which it
// makes first and drops last, does.
struct SoQtViewerLink : OivViewerLink {
    explicit SoQtViewerLink(OivFullViewer* v) : OivViewerLink(v) {}

    SoCamera* cameraOf(OivFullViewer* v) const override { return v->getCamera(); }

    float pixelRatioOf(OivFullViewer* v) const override
    {
        const QWidget* widget = v->getGLWidget();
        return widget != nullptr ? static_cast<float>(widget->devicePixelRatioF()) : 1.0f;
    }

    static void goneCB(void* link, SoSensor*)
    {
        static_cast<SoQtViewerLink*>(link)->viewer = nullptr;
    }

    SoNodeSensor headlight;
};

// One link per viewer. A link whose viewer has gone is replaced when a new
// viewer appears at the same address; links are never destroyed from inside
// their own sensor's callback. Never freed, so that no link outlives Coin at
// exit.
std::mutex linksMutex;
auto& links = *new std::map<const OivFullViewer*, std::shared_ptr<SoQtViewerLink>>;

std::shared_ptr<SoQtViewerLink> linkFor(OivFullViewer* viewer)
{
    std::lock_guard<std::mutex> lock(linksMutex);
    std::shared_ptr<SoQtViewerLink>& link = links[viewer];
    if (link != nullptr && link->viewer.load() == viewer)
        return link;
    link = std::make_shared<SoQtViewerLink>(viewer);
    if (SoNode* headlight = viewer->getHeadlight()) {
        link->headlight.setDeleteCallback(SoQtViewerLink::goneCB, link.get());
        link->headlight.attach(headlight);
    }
    // A host may hold the headlight longer; the widget then tells, when it
    // goes with the viewer or its window.
    if (QWidget* widget = viewer->getBaseWidget()) {
        std::weak_ptr<SoQtViewerLink> watched = link;
        QObject::connect(widget, &QObject::destroyed, [watched] {
            if (std::shared_ptr<SoQtViewerLink> gone = watched.lock())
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

void OivCompass::setViewer(OivFullViewer* viewer)
{
    camera_source_.setViewer(viewer);
}

void OivHorizonGiro::setViewer(OivFullViewer* viewer)
{
    camera_source_.setViewer(viewer);
}

void OivCameraSource::setViewer(OivFullViewer* viewer)
{
    viewer_ = viewer;
}
