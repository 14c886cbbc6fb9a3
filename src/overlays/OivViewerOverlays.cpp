#include <OivNorvNodes/OivViewerOverlays.h>

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivCompassXmas.h>
#include <OivNorvNodes/OivHorizonGiro.h>

#include "OivHorizonBezel.h"
#include "OivCompassPicker.h"
#include "OivOverlayClicks.h"
#include "OivOverlayHost.h"
#include "OivOverlayLabels.h"
#include "OivOverlaySupport.h"
#include "OivRefusedValues.h"
#include "OivRenderManagerHost.h"

#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/elements/SoViewportRegionElement.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoScale.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoTranslation.h>
#include <Inventor/nodes/SoTransparencyType.h>
#include <Inventor/sensors/SoNodeSensor.h>
#include <Inventor/sensors/SoAlarmSensor.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Screen-space complexity gives each ornament sphere of the tree a few
// triangles for the few pixels it covers, and keeps it round.
constexpr float overlayComplexity = 0.3f;

// A camera whose view spans -1 to 1 along the window's shorter side, centred
// on the origin, looking along -z from z = 1: the frame both overlays are
// placed for.
SoOrthographicCamera* makeOverlayCamera()
{
    auto* camera = new SoOrthographicCamera;
    camera->height = 2.0f;
    return camera;
}

// The overlay under its camera, followed by its highlight.
SoSwitch* makeOverlay(SoCamera* camera, SoNode* overlay, SoNode* highlight,
                      SoNode* offset = nullptr, SoNode* scale = nullptr)
{
    auto* part = new SoSeparator;
    part->addChild(camera);
    if (offset != nullptr)
        part->addChild(offset);
    if (scale != nullptr)
        part->addChild(scale);
    part->addChild(overlay);
    part->addChild(highlight);
    auto* shown = new SoSwitch;
    shown->whichChild = 0;
    shown->addChild(part);
    return shown;
}

// The corners by value, as the warnings name them.
const char* const cornerNames[] = {"LOWER_LEFT", "LOWER_RIGHT", "UPPER_LEFT", "UPPER_RIGHT"};
constexpr int cornerCount = 4;

bool isRight(OivViewerOverlays::Corner corner)
{
    return corner == OivViewerOverlays::LOWER_RIGHT || corner == OivViewerOverlays::UPPER_RIGHT;
}

bool isUpper(OivViewerOverlays::Corner corner)
{
    return corner == OivViewerOverlays::UPPER_LEFT || corner == OivViewerOverlays::UPPER_RIGHT;
}

bool switchedOn(const SoSwitch* part)
{
    return part->whichChild.getValue() == 0;
}

void switchOn(SoSwitch* part, bool on)
{
    const int which = on ? 0 : SO_SWITCH_NONE;
    if (part->whichChild.getValue() != which)
        part->whichChild = which;
}

}  // namespace

OivViewerOverlays::OivViewerOverlays() : OivViewerOverlays(std::make_unique<OivOverlayHost>()) {}

OivViewerOverlays::OivViewerOverlays(std::nullptr_t) : OivViewerOverlays() {}

OivViewerOverlays::OivViewerOverlays(SoRenderManager* manager)
    : OivViewerOverlays(std::make_unique<OivRenderManagerHost>(manager))
{
}

OivViewerOverlays::OivViewerOverlays(std::unique_ptr<OivOverlayHost> host) : host_(std::move(host))
{
    root_ = new SoSeparator;
    root_->ref();
    // Every frame passes the callbacks: nothing is cached or culled here.
    root_->renderCaching = SoSeparator::OFF;
    oivAddFrameCallback(root_, frameStartCB, this);
    // The viewer's headlight lights its scene only: the overlays bring the
    // same light, fixed to the eye.
    auto* light = new SoDirectionalLight;
    light->direction = SbVec3f(1.0f, -1.0f, -10.0f);
    root_->addChild(light);
    auto* complexity = new SoComplexity;
    complexity->type = SoComplexity::SCREEN_SPACE;
    complexity->value = overlayComplexity;
    root_->addChild(complexity);
    // The horizon's translucent halves blend over what is drawn, in
    // whatever transparency the host renders its scene: a stipple or a
    // pass delayed to the end of the host's graph would drop them or draw
    // them behind the scene.
    auto* transparency = new SoTransparencyType;
    transparency->value = SoTransparencyType::BLEND;
    root_->addChild(transparency);

    compass_ = new OivCompass;
    compass_->ref();
    horizon_ = new OivHorizonGiro;
    horizon_->ref();
    clicks_.reset(new OivOverlayClicks(*host_, compass_, horizon_));
    compass_camera_ = makeOverlayCamera();
    compass_switch_ =
        makeOverlay(compass_camera_, compass_, clicks_->highlight().compassBranch());
    labels_.reset(new OivOverlayLabels(compass_, clicks_->highlight()));
    static_cast<SoSeparator*>(compass_switch_->getChild(0))->addChild(labels_->branch());
    picker_.reset(new OivCompassPicker(compass_, *labels_));
    clicks_->setCompassPicker(picker_.get());
    root_->addChild(compass_switch_);
    horizon_camera_ = makeOverlayCamera();
    horizon_offset_ = new SoTranslation;
    horizon_scale_ = new SoScale;
    horizon_switch_ = makeOverlay(horizon_camera_, horizon_, clicks_->highlight().horizonBranch(),
                                  horizon_offset_, horizon_scale_);
    bezel_.reset(new OivHorizonBezel);
    auto* horizonPart = static_cast<SoSeparator*>(horizon_switch_->getChild(0));
    horizonPart->insertChild(bezel_->branch(), horizonPart->findChild(horizon_));
    root_->addChild(horizon_switch_);

    auto* end = new SoCallback;
    end->setCallback(frameEndCB, this);
    root_->addChild(end);

    // Immediate: it runs inside the notification, while drawing_ still tells
    // the overlays' own writes from the host's.
    change_sensor_ = new SoNodeSensor(graphChangedCB, this);
    change_sensor_->setPriority(0);
    change_sensor_->attach(root_);
    tree_alarm_ = new SoAlarmSensor(treeTickCB, this);

    host_->superimpose(root_);
    host_->connect(*clicks_, compass_, horizon_);
    updatePacing();
    scheduleRedraw();
}

OivViewerOverlays::~OivViewerOverlays()
{
    // The host's events stop coming before the clicks go.
    host_->withdraw(root_);
    clicks_->setCompassPicker(nullptr);
    picker_.reset();
    labels_.reset();
    bezel_.reset();
    clicks_.reset();
    delete tree_alarm_;
    delete change_sensor_;
    compass_->setCamera(nullptr);
    horizon_->setCamera(nullptr);
    compass_->unref();
    horizon_->unref();
    root_->unref();
}

void OivViewerOverlays::setCompassCorner(Corner corner)
{
    if (!oivTakesEnumerator("OivViewerOverlays::setCompassCorner", corner, cornerNames, cornerCount,
                            compass_corner_))
        return;
    compass_corner_ = corner;
    labels_->claimOrigin();
    scheduleRedraw();
}

void OivViewerOverlays::setHorizonCorner(Corner corner)
{
    if (!oivTakesEnumerator("OivViewerOverlays::setHorizonCorner", corner, cornerNames, cornerCount,
                            horizon_corner_))
        return;
    horizon_corner_ = corner;
    scheduleRedraw();
}

void OivViewerOverlays::setCompassSize(float pixels)
{
    if (!oivTakes("OivViewerOverlays::setCompassSize", pixels, oivAtLeast(0.0f), compass_size_))
        return;
    compass_size_ = pixels;
    scheduleRedraw();
}

void OivViewerOverlays::setHorizonSize(float pixels)
{
    if (!oivTakes("OivViewerOverlays::setHorizonSize", pixels, oivAtLeast(0.0f), horizon_size_))
        return;
    horizon_size_ = pixels;
    scheduleRedraw();
}

void OivViewerOverlays::setCompassVisible(bool visible)
{
    switchOn(compass_switch_, visible);
    if (!visible)
        labels_->forgetDrawn();
}

bool OivViewerOverlays::isCompassVisible() const
{
    return switchedOn(compass_switch_);
}

void OivViewerOverlays::setHorizonVisible(bool visible)
{
    switchOn(horizon_switch_, visible);
    if (!visible)
        clicks_->setHorizonArea(OivScreenDisc());
}

bool OivViewerOverlays::isHorizonVisible() const
{
    return switchedOn(horizon_switch_);
}

void OivViewerOverlays::setWorldUp(const SbVec3f& up)
{
    if (!oivTakesDirection("OivViewerOverlays::setWorldUp", up, horizon_->getWorldUp()))
        return;
    horizon_->setWorldUp(up);
    labels_->setWorldUp(horizon_->getWorldUp());
}

void OivViewerOverlays::setAxisLabels(const SbString& x, const SbString& y, const SbString& z)
{
    labels_->setTexts(x, y, z);
    scheduleRedraw();
}

SbString OivViewerOverlays::getAxisLabel(int axis) const
{
    return axis >= 0 && axis < 3 ? labels_->text(axis) : SbString();
}

void OivViewerOverlays::setAxisLabelsVisible(bool visible)
{
    labels_->setVisible(visible);
}

bool OivViewerOverlays::isAxisLabelsVisible() const
{
    return labels_->isVisible();
}

SbVec3f OivViewerOverlays::getWorldUp() const
{
    return horizon_->getWorldUp();
}

void OivViewerOverlays::setTreeStepRate(float stepsPerSecond)
{
    if (!oivTakes("OivViewerOverlays::setTreeStepRate", stepsPerSecond, oivAtLeast(0.0f),
                  tree_step_rate_))
        return;
    tree_step_rate_ = stepsPerSecond;
    // The next frame steps the tree at the new rate and finds its next change.
    if (tree_alarm_->isScheduled())
        tree_alarm_->unschedule();
    updatePacing();
}

void OivViewerOverlays::setClickActions(bool on)
{
    clicks_->setEnabled(on);
}

bool OivViewerOverlays::isClickActions() const
{
    return clicks_->isEnabled();
}

void OivViewerOverlays::setTurnDuration(float seconds)
{
    if (!oivTakes("OivViewerOverlays::setTurnDuration", seconds, oivAtLeast(0.0f),
                  getTurnDuration()))
        return;
    clicks_->setTurnSeconds(seconds);
}

float OivViewerOverlays::getTurnDuration() const
{
    return static_cast<float>(clicks_->turnSeconds());
}

bool OivViewerOverlays::isTurning() const
{
    return clicks_->isTurning();
}

void OivViewerOverlays::setCamera(SoCamera* camera)
{
    if (camera == host_->handedCamera())
        return;
    host_->setCamera(camera);
    scheduleRedraw();
}

SoCamera* OivViewerOverlays::getCamera() const
{
    return host_->camera();
}

void OivViewerOverlays::setPixelRatio(float ratio)
{
    if (!oivTakes("OivViewerOverlays::setPixelRatio", ratio, oivAbove(0.0f), getPixelRatio()))
        return;
    host_->setPixelRatio(ratio);
    scheduleRedraw();
}

float OivViewerOverlays::getPixelRatio() const
{
    return host_->pixelRatio();
}

bool OivViewerOverlays::processEvent(const SoEvent* event)
{
    return clicks_->handle(event) == OivOverlayClicks::TAKEN;
}

bool OivViewerOverlays::isPointerOverPart() const
{
    return clicks_->isPointing();
}

OivFullViewer* OivViewerOverlays::getViewer() const
{
    return host_->viewer();
}

SoRenderManager* OivViewerOverlays::getRenderManager() const
{
    const auto* manager = dynamic_cast<const OivRenderManagerHost*>(host_.get());
    return manager != nullptr ? manager->manager() : nullptr;
}

SoNode* OivViewerOverlays::sceneGraph() const
{
    return root_;
}

void OivViewerOverlays::frameStartCB(void* layer, SoAction* action)
{
    oivOnRender<OivViewerOverlays, &OivViewerOverlays::startFrame>(layer, action);
}

void OivViewerOverlays::startFrame(SoGLRenderAction* action)
{
    drawing_ = true;
    // Run in every frame, never replayed from a cache: the depth clear is no
    // node state a cache could record. The viewer draws superimpositions
    // without depth testing; the glyphs are solids and need it.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);

    const SbViewportRegion& viewport = SoViewportRegionElement::get(action->getState());
    clicks_->setViewport(viewport);
    labels_->forgetDrawn();

    // The layer's tree blinks by the clock, whatever glyph came before it.
    if (OivCompassXmas* shown = tree()) {
        if (shown->getStepRate() != tree_step_rate_)
            shown->setStepRate(tree_step_rate_);
    }

    // The nodes follow a viewer handed to them by themselves; any other
    // camera is handed to them here, before they are drawn.
    SoCamera* camera = host_->camera();
    SoCamera* nodesCamera =
        host_->nodesFollowHost() && host_->handedCamera() == nullptr ? nullptr : camera;
    if (compass_->getCamera() != nodesCamera)
        compass_->setCamera(nodesCamera);
    if (horizon_->getCamera() != nodesCamera)
        horizon_->setCamera(nodesCamera);

    // The compass undoes the window's stretch itself when the host's camera
    // leaves the viewport alone; its frame must then be stretched as well.
    const int mapping = camera != nullptr && camera->viewportMapping.getValue() == SoCamera::LEAVE_ALONE
                      ? SoCamera::LEAVE_ALONE
                      : SoCamera::ADJUST_CAMERA;
    if (compass_camera_->viewportMapping.getValue() != mapping)
        compass_camera_->viewportMapping = mapping;

    placeOverlays(action);
}

// The overlays' view spans 2 units along the window's shorter side: a size
// in pixels is that many units over that side's device pixels.
void OivViewerOverlays::placeOverlays(SoAction* action)
{
    const SbVec2s window = SoViewportRegionElement::get(action->getState()).getWindowSize();
    const float shorter = std::max<float>(1.0f, std::min(window[0], window[1]));
    const float unitsPerPixel = 2.0f * host_->pixelRatio() / shorter;
    const SbVec2f factors = oivAspectFactors(window);
    const float ratio = host_->pixelRatio();
    labels_->placeCompass(window, ratio, isRight(compass_corner_), isUpper(compass_corner_),
                          compass_size_ * ratio);

    // The horizon places itself in the lower-left corner of that view, with
    // its radius r; scaled by k about the view's centre, it is moved back
    // into its corner with its new radius r k.
    const float r = oivHorizonRadius;
    const float k = horizon_size_ > 0.0f ? horizon_size_ * unitsPerPixel / r : 1.0f;
    float offset[2];
    const bool far[2] = {isRight(horizon_corner_), isUpper(horizon_corner_)};
    for (int i = 0; i < 2; ++i) {
        const float edge = 1.0f / factors[i];
        offset[i] = far[i] ? (1.0f + k) * edge - 2.0f * r * k : (k - 1.0f) * edge;
    }
    oivWriteChanged(horizon_offset_->translation, SbVec3f(offset[0], offset[1], 0.0f));
    oivWriteChanged(horizon_scale_->scaleFactor, SbVec3f(k, k, 1.0f));
    bezel_->place(window, r * k * 0.5f * shorter, ratio);

    // Where the clicks look for the horizon until the next frame.
    OivScreenDisc horizonArea;
    if (isHorizonVisible()) {
        const float half = 0.5f * shorter;
        const SbVec3f c = oivHorizonDiscCentre(window);
        horizonArea.centre = SbVec2f(0.5f * window[0] + (k * c[0] + offset[0]) * half,
                                     0.5f * window[1] + (k * c[1] + offset[1]) * half);
        horizonArea.radius = r * k * half;
    }
    clicks_->setHorizonArea(horizonArea);
}

void OivViewerOverlays::frameEndCB(void* layer, SoAction* action)
{
    if (!action->isOfType(SoGLRenderAction::getClassTypeId()))
        return;
    auto* self = static_cast<OivViewerOverlays*>(layer);
    self->drawing_ = false;
    self->scheduleTreeChange();
}

void OivViewerOverlays::graphChangedCB(void* layer, SoSensor*)
{
    auto* self = static_cast<OivViewerOverlays*>(layer);
    if (self->drawing_)
        return;
    self->updatePacing();
    self->scheduleRedraw();
}

void OivViewerOverlays::treeTickCB(void* layer, SoSensor*)
{
    // The frame this asks for steps the lights and finds their next change.
    auto* self = static_cast<OivViewerOverlays*>(layer);
    if (self->host_->isPresent())
        self->scheduleRedraw();
}

OivCompassXmas* OivViewerOverlays::tree() const
{
    OivBaseCompass* glyph = compass_->getGlyph();
    return glyph != nullptr && glyph->isOfType(OivCompassXmas::getClassTypeId())
               ? static_cast<OivCompassXmas*>(glyph)
               : nullptr;
}

// A tree that shows needs a first frame to start its clock; one that does
// not needs none.
void OivViewerOverlays::updatePacing()
{
    const bool blinking = tree() != nullptr && tree_step_rate_ > 0.0f && isCompassVisible() &&
                          host_->isPresent();
    if (blinking && !tree_alarm_->isScheduled()) {
        tree_alarm_->setTimeFromNow(SbTime::zero());
        tree_alarm_->schedule();
    } else if (!blinking && tree_alarm_->isScheduled()) {
        tree_alarm_->unschedule();
    }
}

void OivViewerOverlays::scheduleTreeChange()
{
    OivCompassXmas* shown = isCompassVisible() && host_->isPresent() ? tree() : nullptr;
    if (tree_alarm_->isScheduled())
        tree_alarm_->unschedule();
    if (shown == nullptr || !(shown->getStepRate() > 0.0f))
        return;
    tree_alarm_->setTimeFromNow(SbTime(shown->secondsToNextChange()));
    tree_alarm_->schedule();
}

void OivViewerOverlays::scheduleRedraw()
{
    host_->scheduleRedraw();
}
