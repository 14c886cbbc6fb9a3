#include "OverlayBranch.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>

#include <Inventor/Qt/viewers/SoQtFullViewer.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoCacheElement.h>
#include <Inventor/elements/SoSwitchElement.h>
#include <Inventor/misc/SoState.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>

#include <GL/gl.h>

namespace {

// A camera whose view spans -1 to 1 along the window's shorter side, centred
// on the origin, looking along -z from z = 1: the frame both overlays are
// placed for.
SoOrthographicCamera* makeOverlayCamera()
{
    auto* camera = new SoOrthographicCamera;
    camera->height = 2.0f;
    return camera;
}

SoSwitch* makeOverlay(SoCamera* camera, SoNode* overlay)
{
    auto* part = new SoSeparator;
    part->addChild(camera);
    part->addChild(overlay);
    auto* shown = new SoSwitch;
    shown->whichChild = 0;
    shown->addChild(part);
    return shown;
}

OivCompass::CompassType compassType(Glyph glyph)
{
    switch (glyph) {
    case Glyph::Star:
        return OivCompass::STAR;
    case Glyph::Tree:
        return OivCompass::XMAS;
    case Glyph::Arrow:
        break;
    }
    return OivCompass::ARROW;
}

}  // namespace

OverlayBranch::OverlayBranch()
{
    root_ = new SoSeparator;
    root_->ref();
    root_->renderCaching = SoSeparator::OFF;

    // The gate's callback opens it for GL renders only (SO_SWITCH_INHERIT
    // takes the switch element the callback sets).
    auto* gateCallback = new SoCallback;
    gateCallback->setCallback(gateCB, this);
    root_->addChild(gateCallback);
    auto* gate = new SoSwitch;
    gate->whichChild = SO_SWITCH_INHERIT;
    root_->addChild(gate);

    compass_ = new OivCompass;
    compassCamera_ = makeOverlayCamera();
    compassSwitch_ = makeOverlay(compassCamera_, compass_);
    gate->addChild(compassSwitch_);
    horizon_ = new OivHorizonGiro;
    horizonSwitch_ = makeOverlay(makeOverlayCamera(), horizon_);
    gate->addChild(horizonSwitch_);
}

OverlayBranch::~OverlayBranch()
{
    root_->unref();
}

void OverlayBranch::gateCB(void* branch, SoAction* action)
{
    SoState* state = action->getState();
    const bool render = action->isOfType(SoGLRenderAction::getClassTypeId());
    if (state->isElementEnabled(SoSwitchElement::getClassStackIndex()))
        SoSwitchElement::set(state, render ? SO_SWITCH_ALL : SO_SWITCH_NONE);
    if (!render)
        return;
    // Run in every frame, never replayed from a render cache: the depth
    // clear is not a node's state that a cache could record.
    SoCacheElement::invalidate(state);
    glClear(GL_DEPTH_BUFFER_BIT);

    // The compass undoes the window's stretch itself when the viewer's camera
    // leaves the viewport alone; its frame must then be stretched as well.
    auto* self = static_cast<OverlayBranch*>(branch);
    const SoCamera* camera = self->viewer_ != nullptr ? self->viewer_->getCamera() : nullptr;
    const int mapping = camera != nullptr && camera->viewportMapping.getValue() == SoCamera::LEAVE_ALONE
                      ? SoCamera::LEAVE_ALONE
                      : SoCamera::ADJUST_CAMERA;
    if (self->compassCamera_->viewportMapping.getValue() != mapping)
        self->compassCamera_->viewportMapping = mapping;
}

void OverlayBranch::setViewer(OivFullViewer* viewer)
{
    viewer_ = viewer;
    compass_->setViewer(viewer);
    horizon_->setViewer(viewer);
}

void OverlayBranch::setGlyph(Glyph glyph)
{
    glyph_ = glyph;
    compass_->setType(compassType(glyph));
}

void OverlayBranch::cycleGlyph()
{
    setGlyph(Glyph((int(glyph_) + 1) % 3));
}

void OverlayBranch::setCompassOrigin(const SbVec2f& origin)
{
    compass_->setOrigin(origin);
}

void OverlayBranch::setCompassScale(float scale)
{
    compass_->setScale(scale);
}

void OverlayBranch::setCompassVisible(bool visible)
{
    compassSwitch_->whichChild = visible ? 0 : SO_SWITCH_NONE;
}

bool OverlayBranch::compassVisible() const
{
    return compassSwitch_->whichChild.getValue() == 0;
}

void OverlayBranch::setHorizonVisible(bool visible)
{
    horizonSwitch_->whichChild = visible ? 0 : SO_SWITCH_NONE;
}

bool OverlayBranch::horizonVisible() const
{
    return horizonSwitch_->whichChild.getValue() == 0;
}

void OverlayBranch::apply(const Options& options)
{
    setGlyph(options.glyph);
    setCompassOrigin(options.origin);
    setCompassScale(options.scale);
    setCompassVisible(options.showCompass);
    setHorizonVisible(options.showHorizon);
}
