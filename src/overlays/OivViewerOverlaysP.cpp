#include "OivViewerOverlaysP.h"

#include "OivOverlaySupport.h"
#include "OivTextCoverage.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivViewCube.h>

#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoViewportRegionElement.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTransparencyType.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Screen-space complexity gives each ornament sphere of the tree a few
// triangles for the few pixels it covers, and keeps it round.
constexpr float overlayComplexity = 0.3f;

// The cube's default names of the faces +x, -x, +y, -y, +z, -z by the
// world's up: z up, y up, the z-down world; else the axes.
const char* const* defaultFaceNames(const SbVec3f& up)
{
    static const char* const zUp[6] = {"Right", "Left", "Back", "Front", "Top", "Bottom"};
    static const char* const yUp[6] = {"Right", "Left", "Top", "Bottom", "Front", "Back"};
    static const char* const zDown[6] = {"N", "S", "E", "W", "Bottom", "Top"};
    static const char* const axes[6] = {"+X", "-X", "+Y", "-Y", "+Z", "-Z"};
    return up == SbVec3f(0, 0, 1)    ? zUp
         : up == SbVec3f(0, 1, 0)    ? yUp
         : up == SbVec3f(0, 0, -1)   ? zDown
                                     : axes;
}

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
    // pointer; the cube's comes after them when it is built.
    for (OivOverlayView* view : {static_cast<OivOverlayView*>(&compass),
                                 static_cast<OivOverlayView*>(&horizon)}) {
        root->addChild(view->branch());
        clicks.addView(view);
        views_.push_back(view);
    }
    setCorner(compass, compass_corner);
    setCorner(horizon, horizon_corner);
    clicks.setChangedCallback(viewChangedCB, this);

    // The labels' font is opened here rather than in the first frame: a
    // host that makes the layer before its GL context is ready (the
    // snapshot tool loads the driver meanwhile) has fontconfig set up by
    // then.
    oivHasTextFont();

    frame_end_ = new SoCallback;
    frame_end_->setCallback(frameEndCB, this);
    root->addChild(frame_end_);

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

void OivViewerOverlaysP::attach(OivViewerOverlays& owner)
{
    layer = &owner;
    host->attach(root, owner);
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
    frame.viewport = SoViewportRegionElement::get(action->getState());
    frame.window = frame.viewport.getWindowSize();
    frame.pixelRatio = host->pixelRatio();
    frame.camera = host->camera();
    frame.drawn = true;
    if (!home_set && !clicks.hasHomeView() && frame.camera != nullptr)
        clicks.setHomeView(frame.camera->orientation.getValue());
    for (OivOverlayView* view : views_)
        view->place(frame);
    for (OivOverlayView* view : views_)
        view->prepareCache(action, frame, changes_);

    // Run in every frame, never replayed from a cache: the depth clear is no
    // node state a cache could record. The viewer draws superimpositions
    // without depth testing; the glyphs are solids and need it.
    clearDepth();
    glEnable(GL_DEPTH_TEST);
    traversing_ = true;
}

void OivViewerOverlaysP::setCorner(OivOverlayView& view, OivViewerOverlays::Corner corner)
{
    view.setCorner(corner == OivViewerOverlays::LOWER_RIGHT || corner == OivViewerOverlays::UPPER_RIGHT,
                   corner == OivViewerOverlays::UPPER_LEFT || corner == OivViewerOverlays::UPPER_RIGHT);
}

OivCubeView& OivViewerOverlaysP::cube()
{
    if (cube_ != nullptr)
        return *cube_;
    cube_ = std::make_unique<OivCubeView>();
    setCorner(*cube_, cube_corner);
    cube_->setSizePixels(cube_size);
    cube_->setSafe(palette == OivViewerOverlays::COLOR_BLIND_SAFE);
    cube_->cube()->setWorldUp(horizon.horizon()->getWorldUp());
    nameCubeFaces();
    // After the other views, before the frame's end.
    root->insertChild(cube_->branch(), root->findChild(frame_end_));
    clicks.addView(cube_.get());
    views_.push_back(cube_.get());
    return *cube_;
}

SbString OivViewerOverlaysP::cubeFaceName(int face) const
{
    if (cube_ != nullptr)
        return cube_->cube()->getFaceName(face);
    if (face < 0 || face >= 6)
        return SbString();
    return defaultFaceNames(horizon.horizon()->getWorldUp())[face];
}

void OivViewerOverlaysP::nameCubeFaces()
{
    if (cube_names_set || cube_ == nullptr)
        return;
    const char* const* names = defaultFaceNames(horizon.horizon()->getWorldUp());
    for (int face = 0; face < 6; ++face)
        cube_->cube()->setFaceName(face, names[face]);
}

void OivViewerOverlaysP::viewChangedCB(void* layer)
{
    auto* self = static_cast<OivViewerOverlaysP*>(layer);
    // A copy: a callback may remove itself.
    const auto callbacks = self->view_changed;
    for (const auto& callback : callbacks)
        callback.first(callback.second, self->layer);
}

// Only the overlays' boxes: a clear of the whole window costs a software
// renderer its every pixel in every frame.
void OivViewerOverlaysP::clearDepth() const
{
    const SbVec2s origin = frame.viewport.getViewportOriginPixels();
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    GLint kept[4] = {0, 0, 0, 0};
    if (scissored)
        glGetIntegerv(GL_SCISSOR_BOX, kept);
    glEnable(GL_SCISSOR_TEST);
    for (OivOverlayView* view : views_) {
        if (!view->isVisible() || view->cache().wasKept() || !view->needsDepth())
            continue;
        const OivPixelBox box =
            oivWholePixels(view->drawnBox(frame), frame.viewport.getViewportSizePixels());
        if (box.isEmpty())
            continue;
        glScissor(origin[0] + box.x, origin[1] + box.y, box.width, box.height);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (scissored)
        glScissor(kept[0], kept[1], kept[2], kept[3]);
    else
        glDisable(GL_SCISSOR_TEST);
}

void OivViewerOverlaysP::frameEndCB(void* layer, SoAction* action)
{
    if (!action->isOfType(SoGLRenderAction::getClassTypeId()))
        return;
    auto* self = static_cast<OivViewerOverlaysP*>(layer);
    self->drawing_ = false;
    self->traversing_ = false;
    self->compass.endFrame();
    self->host->frameDrawn();
}

void OivViewerOverlaysP::graphChangedCB(void* layer, SoSensor*)
{
    auto* self = static_cast<OivViewerOverlaysP*>(layer);
    if (!self->traversing_)
        ++self->changes_;
    if (self->drawing_)
        return;
    self->updatePacing();
    self->scheduleRedraw();
}
