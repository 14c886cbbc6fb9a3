#include <OivNorvNodes/OivViewerOverlays.h>

#include "OivRefusedValues.h"
#include "OivViewerOverlaysP.h"
#include "hosts/OivRenderManagerHost.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>

#include <Inventor/nodes/SoSeparator.h>

namespace {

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

}  // namespace

OivViewerOverlays::OivViewerOverlays() : OivViewerOverlays(std::make_unique<OivOverlayHost>()) {}

OivViewerOverlays::OivViewerOverlays(std::nullptr_t) : OivViewerOverlays() {}

OivViewerOverlays::OivViewerOverlays(SoRenderManager* manager)
    : OivViewerOverlays(std::make_unique<OivRenderManagerHost>(manager))
{
}

OivViewerOverlays::OivViewerOverlays(std::unique_ptr<OivOverlayHost> host)
    : p_(new OivViewerOverlaysP(std::move(host)))
{
    p_->attach(*this);
}

OivViewerOverlays::~OivViewerOverlays() = default;

OivCompass* OivViewerOverlays::compass() const
{
    return p_->compass.compass();
}

OivHorizonGiro* OivViewerOverlays::horizon() const
{
    return p_->horizon.horizon();
}

void OivViewerOverlays::setCompassCorner(Corner corner)
{
    if (!oivTakesEnumerator("OivViewerOverlays::setCompassCorner", corner, cornerNames, cornerCount,
                            p_->compass_corner))
        return;
    p_->compass_corner = corner;
    p_->compass.setCorner(isRight(corner), isUpper(corner));
    p_->scheduleRedraw();
}

OivViewerOverlays::Corner OivViewerOverlays::getCompassCorner() const
{
    return p_->compass_corner;
}

void OivViewerOverlays::setHorizonCorner(Corner corner)
{
    if (!oivTakesEnumerator("OivViewerOverlays::setHorizonCorner", corner, cornerNames, cornerCount,
                            p_->horizon_corner))
        return;
    p_->horizon_corner = corner;
    p_->horizon.setCorner(isRight(corner), isUpper(corner));
    p_->scheduleRedraw();
}

OivViewerOverlays::Corner OivViewerOverlays::getHorizonCorner() const
{
    return p_->horizon_corner;
}

void OivViewerOverlays::setCompassSize(float pixels)
{
    if (!oivTakes("OivViewerOverlays::setCompassSize", pixels, oivAtLeast(0.0f), p_->compass_size))
        return;
    p_->compass_size = pixels;
    p_->compass.setSizePixels(pixels);
    p_->scheduleRedraw();
}

float OivViewerOverlays::getCompassSize() const
{
    return p_->compass_size;
}

void OivViewerOverlays::setHorizonSize(float pixels)
{
    if (!oivTakes("OivViewerOverlays::setHorizonSize", pixels, oivAtLeast(0.0f), p_->horizon_size))
        return;
    p_->horizon_size = pixels;
    p_->horizon.setSizePixels(pixels);
    p_->scheduleRedraw();
}

float OivViewerOverlays::getHorizonSize() const
{
    return p_->horizon_size;
}

void OivViewerOverlays::setCompassVisible(bool visible)
{
    p_->compass.setVisible(visible);
}

bool OivViewerOverlays::isCompassVisible() const
{
    return p_->compass.isVisible();
}

void OivViewerOverlays::setHorizonVisible(bool visible)
{
    p_->horizon.setVisible(visible);
}

bool OivViewerOverlays::isHorizonVisible() const
{
    return p_->horizon.isVisible();
}

void OivViewerOverlays::setWorldUp(const SbVec3f& up)
{
    OivHorizonGiro* shown = horizon();
    if (!oivTakesDirection("OivViewerOverlays::setWorldUp", up, shown->getWorldUp()))
        return;
    shown->setWorldUp(up);
    p_->compass.labels().setWorldUp(shown->getWorldUp());
}

SbVec3f OivViewerOverlays::getWorldUp() const
{
    return horizon()->getWorldUp();
}

void OivViewerOverlays::setAxisLabels(const SbString& x, const SbString& y, const SbString& z)
{
    p_->compass.labels().setTexts(x, y, z);
    p_->scheduleRedraw();
}

SbString OivViewerOverlays::getAxisLabel(int axis) const
{
    return axis >= 0 && axis < 3 ? p_->compass.labels().text(axis) : SbString();
}

void OivViewerOverlays::setAxisLabelsVisible(bool visible)
{
    p_->compass.labels().setVisible(visible);
}

bool OivViewerOverlays::isAxisLabelsVisible() const
{
    return p_->compass.labels().isVisible();
}

void OivViewerOverlays::setTreeStepRate(float stepsPerSecond)
{
    if (!oivTakes("OivViewerOverlays::setTreeStepRate", stepsPerSecond, oivAtLeast(0.0f),
                  getTreeStepRate()))
        return;
    p_->compass.clock().setRate(stepsPerSecond);
    p_->updatePacing();
}

float OivViewerOverlays::getTreeStepRate() const
{
    return p_->compass.clock().rate();
}

void OivViewerOverlays::setClickActions(bool on)
{
    p_->clicks.setEnabled(on);
}

bool OivViewerOverlays::isClickActions() const
{
    return p_->clicks.isEnabled();
}

void OivViewerOverlays::setTurnDuration(float seconds)
{
    if (!oivTakes("OivViewerOverlays::setTurnDuration", seconds, oivAtLeast(0.0f),
                  getTurnDuration()))
        return;
    p_->clicks.setTurnSeconds(seconds);
}

float OivViewerOverlays::getTurnDuration() const
{
    return static_cast<float>(p_->clicks.turnSeconds());
}

bool OivViewerOverlays::isTurning() const
{
    return p_->clicks.isTurning();
}

void OivViewerOverlays::setCamera(SoCamera* camera)
{
    OivCameraSource& source = p_->host->cameraSource();
    if (camera == source.handedCamera())
        return;
    source.setCamera(camera);
    p_->scheduleRedraw();
}

SoCamera* OivViewerOverlays::getCamera() const
{
    return p_->host->camera();
}

void OivViewerOverlays::setPixelRatio(float ratio)
{
    if (!oivTakes("OivViewerOverlays::setPixelRatio", ratio, oivAbove(0.0f), getPixelRatio()))
        return;
    p_->host->setPixelRatio(ratio);
    p_->scheduleRedraw();
}

float OivViewerOverlays::getPixelRatio() const
{
    return p_->host->pixelRatio();
}

bool OivViewerOverlays::processEvent(const SoEvent* event)
{
    const OivOverlayClicks::Answer answer = p_->clicks.handle(event);
    p_->press_let_go = answer == OivOverlayClicks::LET_GO;
    return answer == OivOverlayClicks::TAKEN;
}

bool OivViewerOverlays::isPressLetGo() const
{
    return p_->press_let_go;
}

bool OivViewerOverlays::isPointerOverPart() const
{
    return p_->clicks.isPointing();
}

OivFullViewer* OivViewerOverlays::getViewer() const
{
    return p_->host->cameraSource().viewer();
}

SoRenderManager* OivViewerOverlays::getRenderManager() const
{
    return p_->host->cameraSource().renderManager();
}

SoNode* OivViewerOverlays::sceneGraph() const
{
    return p_->root;
}
