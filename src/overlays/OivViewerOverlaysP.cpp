#include "OivViewerOverlaysP.h"

#include "OivOverlaySupport.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>

#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoViewportRegionElement.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTransparencyType.h>

#include <GL/gl.h>

namespace {

// Screen-space complexity gives each ornament sphere of the tree a few
// triangles for the few pixels it covers, and keeps it round.
constexpr float overlayComplexity = 0.3f;

}  // namespace

OivViewerOverlaysP::OivViewerOverlaysP(std::unique_ptr<OivOverlayHost> h)
    : host(std::move(h)),
      compass(*host),
      clicks(*host, frame, horizon.horizon()),
      change_sensor_(graphChangedCB, this)
{
    root = new SoSeparator;
    root->ref();
    // Every frame passes the callbacks: nothing is cached or culled here.
    root->renderCaching = SoSeparator::OFF;
    oivAddFrameCallback(root, frameStartCB, this);
    auto* complexity = new SoComplexity;
    complexity->type = SoComplexity::SCREEN_SPACE;
    complexity->value = overlayComplexity;
    root->addChild(complexity);
    // The horizon's translucent halves blend over what is drawn, in
    // whatever transparency the host renders its scene: a stipple or a
    // pass delayed to the end of the host's graph would drop them or draw
    // them behind the scene.
    auto* transparency = new SoTransparencyType;
    transparency->value = SoTransparencyType::BLEND;
    root->addChild(transparency);
    // The views in the order they are drawn and looked for under the
    // pointer.
    for (OivOverlayView* view : {static_cast<OivOverlayView*>(&compass),
                                 static_cast<OivOverlayView*>(&horizon)}) {
        root->addChild(view->branch());
        clicks.addView(view);
    }
    compass.setCorner(true, false);
    horizon.setCorner(false, false);

    auto* end = new SoCallback;
    end->setCallback(frameEndCB, this);
    root->addChild(end);

    // Immediate: it runs inside the notification, while drawing_ still tells
    // the overlays' own writes from the host's.
    change_sensor_.setPriority(0);
    change_sensor_.attach(root);
}

OivViewerOverlaysP::~OivViewerOverlaysP()
{
    // The host's events stop coming before the clicks go.
    host->detach(root);
    change_sensor_.detach();
    root->unref();
}

void OivViewerOverlaysP::attach(OivViewerOverlays& layer)
{
    host->attach(root, layer);
    updatePacing();
    scheduleRedraw();
}

void OivViewerOverlaysP::updatePacing()
{
    compass.clock().update(compass.compass()->getGlyph(), compass.isVisible());
}

void OivViewerOverlaysP::frameStartCB(void* layer, SoAction* action)
{
    oivOnRender<OivViewerOverlaysP, &OivViewerOverlaysP::startFrame>(layer, action);
}

void OivViewerOverlaysP::startFrame(SoGLRenderAction* action)
{
    drawing_ = true;
    // Run in every frame, never replayed from a cache: the depth clear is no
    // node state a cache could record. The viewer draws superimpositions
    // without depth testing; the glyphs are solids and need it.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);

    frame.viewport = SoViewportRegionElement::get(action->getState());
    frame.window = frame.viewport.getWindowSize();
    frame.pixelRatio = host->pixelRatio();
    frame.camera = host->camera();
    frame.drawn = true;
    compass.place(frame);
    horizon.place(frame);
}

void OivViewerOverlaysP::frameEndCB(void* layer, SoAction* action)
{
    if (!action->isOfType(SoGLRenderAction::getClassTypeId()))
        return;
    auto* self = static_cast<OivViewerOverlaysP*>(layer);
    self->drawing_ = false;
    self->compass.endFrame();
}

void OivViewerOverlaysP::graphChangedCB(void* layer, SoSensor*)
{
    auto* self = static_cast<OivViewerOverlaysP*>(layer);
    if (self->drawing_)
        return;
    self->updatePacing();
    self->scheduleRedraw();
}
