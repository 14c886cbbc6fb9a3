/*
 * Puts one public interface over an overlay layer that draws a compass with axis labels, a horizon
 * and, once asked for, a view cube. A typical setter checks its argument against a range or list
 * of names, leaves everything as it was when the value is refused, and otherwise records it in the
 * shared private part p_, passes it to the view concerned and schedules a redraw. Getters read the
 * value back from p_ or from the object that holds it. The cube is built late, so code that only
 * adjusts it goes through builtCube(), which may be null, while viewCube() brings it into being.
 * Input events go to p_->clicks, which also answers what part lies under a pixel, and the camera
 * and pixel ratio belong to the host chosen at construction.
 */
#include <OivNorvNodes/OivViewerOverlays.h>

#include "OivRefusedValues.h"
#include "OivViewWords.h"
#include "OivViewerOverlaysP.h"
#include "compass/OivAxisLabels.h"
#include "hosts/OivRenderManagerHost.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivCompassXmas.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivViewCube.h>

#include <algorithm>

#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoSeparator.h>

namespace {

// The corners by value, as the warnings name them.
const char* const cornerNames[] = {"LOWER_LEFT", "LOWER_RIGHT", "UPPER_LEFT", "UPPER_RIGHT"};
// Must equal the length of cornerNames, and the names must stay in the order of the enumerators,
// since both are handed to the check that reads names by value.
constexpr int cornerCount = 4;
const char* const paletteNames[] = {"DEFAULT", "COLOR_BLIND_SAFE"};
constexpr int paletteCount = 2;

// The layer hands its rate to the tree.
static_assert(OivViewerOverlays::maxTreeStepRate == OivCompassXmas::maxStepRate, "");

// Shared by the compass, horizon and cube sizes. Zero lies inside the range, so each setter has to
// cope with it.
const OivRange sizeRange = oivFromTo(0.0f, OivViewerOverlays::maxSize);

}  // namespace

OivViewerOverlays::OivViewerOverlays() : OivViewerOverlays(std::make_unique<OivOverlayHost>()) {}

// A literal nullptr lands here and gets the plain OivOverlayHost. Without this overload it would
// convert to a pointer such as SoRenderManager*. A null variable of type SoRenderManager* still
// picks the constructor below, because the choice is made by type and not by value.
OivViewerOverlays::OivViewerOverlays(std::nullptr_t) : OivViewerOverlays() {}

OivViewerOverlays::OivViewerOverlays(SoRenderManager* manager)
    : OivViewerOverlays(std::make_unique<OivRenderManagerHost>(manager))
{
}

// The other constructors end here, directly or through one another; they differ only in the host
// they make. Ownership of the host moves into the private part.
OivViewerOverlays::OivViewerOverlays(std::unique_ptr<OivOverlayHost> host)
    : p_(new OivViewerOverlaysP(std::move(host)))
{
    // Needs this object as well as the private part, so it runs in the body, after p_ is set.
    p_->attach(*this);
}

// Defaulted here rather than in the public header because OivViewerOverlaysP is a complete type in
// this file.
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
    // The last argument is the value that stays in force if the corner is refused. The return
    // comes before any assignment, so the stored corner and the drawn one cannot part ways on a
    // bad value.
    if (!oivTakesEnumerator("OivViewerOverlays::setCompassCorner", corner, cornerNames, cornerCount,
                            p_->compass_corner))
        return;
    p_->compass_corner = corner;
    OivViewerOverlaysP::setCorner(p_->compass, corner);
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
    OivViewerOverlaysP::setCorner(p_->horizon, corner);
    p_->scheduleRedraw();
}

OivViewerOverlays::Corner OivViewerOverlays::getHorizonCorner() const
{
    return p_->horizon_corner;
}

void OivViewerOverlays::setCompassSize(float pixels)
{
    if (!oivTakes("OivViewerOverlays::setCompassSize", pixels, sizeRange, p_->compass_size))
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
    if (!oivTakes("OivViewerOverlays::setHorizonSize", pixels, sizeRange, p_->horizon_size))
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

// The horizon holds the world up for the whole layer: getWorldUp() reads it from there, and the
// labels and the cube are given copies.
void OivViewerOverlays::setWorldUp(const SbVec3f& up)
{
    OivHorizonGiro* shown = horizon();
    if (!oivTakesDirection("OivViewerOverlays::setWorldUp", up, shown->getWorldUp()))
        return;
    // The horizon must be set first. The lines below read the direction back from it instead of
    // using the argument, so all the views work from the one value it holds.
    shown->setWorldUp(up);
    p_->compass.labels().setWorldUp(shown->getWorldUp());
    if (OivCubeView* cube = p_->builtCube()) {
        cube->cube()->setWorldUp(shown->getWorldUp());
        // Comes after the cube has its new up, and only for a cube that exists. The same renaming
        // is not asked for elsewhere in these setters.
        p_->nameCubeFaces();
    }
}

SbVec3f OivViewerOverlays::getWorldUp() const
{
    return horizon()->getWorldUp();
}

// A text passes when its character count lies from 0 to maxAxisLabelLength. A negative count means
// the text holds something the labels cannot draw, so it fails however short it is.
bool OivViewerOverlays::isAxisLabelTaken(const SbString& text)
{
    const int characters = oivDrawnCharacters(text);
    return characters >= 0 && characters <= maxAxisLabelLength;
}

namespace {

// Refuses the three texts of a call when one of them is not taken; true
// when all are.
bool takesLabels(const char* setting, const SbString* const texts[3], const SbString& kept)
{
    // Checking stops at the first text refused, so a call gives at most one warning: with both y
    // and z unfit, only y is reported. Callers change labels only after this returns true, which
    // makes a call take all three texts or none.
    for (int axis = 0; axis < 3; ++axis) {
        if (OivViewerOverlays::isAxisLabelTaken(*texts[axis]))
            continue;
        // The text itself may be a megabyte: the warning gives its length.
        const int characters = oivDrawnCharacters(*texts[axis]);
        SbString given;
        // A text that was not taken has a count either above the limit or below zero, so the else
        // branch can only mean a character that cannot be drawn.
        if (characters > OivViewerOverlays::maxAxisLabelLength)
            given.sprintf("a %c label of %d characters", "xyz"[axis], characters);
        else
            given.sprintf("a %c label with a character the labels' font does not draw",
                          "xyz"[axis]);
        SbString takes;
        takes.sprintf("UTF-8 of at most %d characters of Latin, Greek or Cyrillic script, "
                      "punctuation, currency, arrows or mathematical signs",
                      OivViewerOverlays::maxAxisLabelLength);
        oivRefuse(setting, given, takes, kept);
        return false;
    }
    return true;
}

// Words the three labels now in force for a warning, in the form: the labels "X", "Y", "Z". The
// labels sit in one run of six, so first is 0 for the positive ends and 3 for the negative ones.
SbString keptLabels(const OivAxisLabels& labels, int first)
{
    SbString kept("the labels \"");
    kept += labels.text(first) + "\", \"" + labels.text(first + 1) + "\", \"" +
            labels.text(first + 2) + "\"";
    return kept;
}

}  // namespace

void OivViewerOverlays::setAxisLabels(const SbString& x, const SbString& y, const SbString& z)
{
    const SbString* const texts[3] = {&x, &y, &z};
    if (!takesLabels("OivViewerOverlays::setAxisLabels", texts, keptLabels(p_->compass.labels(), 0)))
        return;
    p_->compass.labels().setTexts(x, y, z);
    p_->scheduleRedraw();
}

void OivViewerOverlays::setNegativeAxisLabels(const SbString& x, const SbString& y,
                                              const SbString& z)
{
    const SbString* const texts[3] = {&x, &y, &z};
    if (!takesLabels("OivViewerOverlays::setNegativeAxisLabels", texts,
                     keptLabels(p_->compass.labels(), 3)))
        return;
    p_->compass.labels().setNegativeTexts(x, y, z);
    p_->scheduleRedraw();
}

SbString OivViewerOverlays::getNegativeAxisLabel(int axis) const
{
    // Negative labels follow the three positive ones: axis 1 reads text 4, the negative y label.
    // An axis outside 0 to 2 gives an empty string instead of reaching into the other half.
    return axis >= 0 && axis < 3 ? p_->compass.labels().text(axis + 3) : SbString();
}

void OivViewerOverlays::setNegativeAxisLabelsVisible(bool visible)
{
    // An unchanged setting returns early, so repeating the call costs no redraw.
    if (visible == p_->compass.labels().isNegativeVisible())
        return;
    p_->compass.labels().setNegativeVisible(visible);
    p_->scheduleRedraw();
}

bool OivViewerOverlays::isNegativeAxisLabelsVisible() const
{
    return p_->compass.labels().isNegativeVisible();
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
    if (!oivTakes("OivViewerOverlays::setTreeStepRate", stepsPerSecond,
                  oivFromTo(0.0f, maxTreeStepRate), getTreeStepRate()))
        return;
    p_->compass.clock().setRate(stepsPerSecond);
    // The rate decides when further frames are needed, so the pacing is updated here in place of a
    // single redraw.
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
    // The duration has no copy in p_; the click handler holds it, so the value kept on a refusal
    // is read back through the getter.
    if (!oivTakes("OivViewerOverlays::setTurnDuration", seconds, oivFromTo(0.0f, maxTurnDuration),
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

void OivViewerOverlays::setKeyActions(bool on)
{
    p_->clicks.setKeysEnabled(on);
}

bool OivViewerOverlays::isKeyActions() const
{
    return p_->clicks.isKeysEnabled();
}

void OivViewerOverlays::setPalette(Palette palette)
{
    if (!oivTakesEnumerator("OivViewerOverlays::setPalette", palette, paletteNames, paletteCount,
                            p_->palette))
        return;
    p_->palette = palette;
    // The views know only two palettes, as a flag. A third enumerator would need a name in
    // paletteNames, a larger paletteCount and a wider setting than this bool.
    const bool safe = palette == COLOR_BLIND_SAFE;
    p_->compass.setSafe(safe);
    p_->horizon.setSafe(safe);
    // A cube not yet built is left alone; the choice stays in p_->palette.
    if (OivCubeView* cube = p_->builtCube())
        cube->setSafe(safe);
    p_->scheduleRedraw();
}

OivViewerOverlays::Palette OivViewerOverlays::getPalette() const
{
    return p_->palette;
}

// Held by the compass clock as its steady state. A change alters both the pacing of later frames
// and the picture itself, hence the two calls after it.
void OivViewerOverlays::setReducedMotion(bool on)
{
    OivGlyphClock& clock = p_->compass.clock();
    if (on == clock.isSteady())
        return;
    clock.setSteady(on);
    p_->updatePacing();
    p_->scheduleRedraw();
}

bool OivViewerOverlays::isReducedMotion() const
{
    return p_->compass.clock().isSteady();
}

SbString OivViewerOverlays::describeView() const
{
    const SoCamera* camera = getCamera();
    // With no camera there is no view to put into words, and the answer is an empty string.
    if (camera == nullptr)
        return SbString();
    // Faces are numbered +x, -x, +y, -y, +z, -z, the order oivDescribeView indexes by: twice the
    // axis, plus one for the negative side. Face 3 is therefore -y.
    SbString names[6];
    for (int face = 0; face < 6; ++face)
        names[face] = getViewCubeLabel(face);
    return oivDescribeView(camera->orientation.getValue(), getWorldUp(), names);
}

void OivViewerOverlays::setCamera(SoCamera* camera)
{
    OivCameraSource& source = p_->host->cameraSource();
    // Compared with the camera handed in earlier, not with getCamera(), which asks the host for
    // the one in use. The two need not be the same, so comparing with the latter could drop a real
    // change.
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
    if (!oivTakes("OivViewerOverlays::setPixelRatio", ratio, oivFromTo(minPixelRatio, maxPixelRatio),
                  getPixelRatio()))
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
    // There are more answers than a bool can carry. Only TAKEN returns true; LET_GO returns false
    // like an event of no interest, and is kept apart for isPressLetGo(). The flag is overwritten
    // by each call, so it must be read before the next event is passed in.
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

// Asking for the cube builds it if need be. Code that only wants to know about it should use
// builtCube() instead.
OivViewCube* OivViewerOverlays::viewCube() const
{
    return p_->cube().cube();
}

void OivViewerOverlays::setViewCubeVisible(bool visible)
{
    // Hidden, the cube need not be built.
    if (visible || p_->builtCube() != nullptr)
        p_->cube().setVisible(visible);
}

bool OivViewerOverlays::isViewCubeVisible() const
{
    // Goes through builtCube() so that the question does not build a cube; one not built counts as
    // hidden.
    const OivCubeView* cube = p_->builtCube();
    return cube != nullptr && cube->isVisible();
}

void OivViewerOverlays::setViewCubeCorner(Corner corner)
{
    if (!oivTakesEnumerator("OivViewerOverlays::setViewCubeCorner", corner, cornerNames,
                            cornerCount, p_->cube_corner))
        return;
    // Recorded whether or not there is a cube, so the getter answers without one.
    p_->cube_corner = corner;
    if (OivCubeView* cube = p_->builtCube())
        OivViewerOverlaysP::setCorner(*cube, corner);
    p_->scheduleRedraw();
}

OivViewerOverlays::Corner OivViewerOverlays::getViewCubeCorner() const
{
    return p_->cube_corner;
}

void OivViewerOverlays::setViewCubeSize(float pixels)
{
    if (!oivTakes("OivViewerOverlays::setViewCubeSize", pixels, sizeRange, p_->cube_size))
        return;
    // Zero passes the range check but is stored as 80, so getViewCubeSize() then returns 80,
    // whereas the compass and horizon keep a zero as given. A size of 120 is stored unchanged.
    p_->cube_size = pixels > 0.0f ? pixels : 80.0f;
    if (OivCubeView* cube = p_->builtCube())
        cube->setSizePixels(p_->cube_size);
    p_->scheduleRedraw();
}

float OivViewerOverlays::getViewCubeSize() const
{
    return p_->cube_size;
}

void OivViewerOverlays::setViewCubeLabels(const SbString& plusX, const SbString& minusX,
                                          const SbString& plusY, const SbString& minusY,
                                          const SbString& plusZ, const SbString& minusZ)
{
    // The array order fixes the face numbers, and must match the one getViewCubeLabel() and
    // describeView() use.
    const SbString* names[6] = {&plusX, &minusX, &plusY, &minusY, &plusZ, &minusZ};
    // Marks the names as chosen by the caller. The loop below reaches the cube through viewCube(),
    // so setting names builds it even while it is hidden.
    p_->cube_names_set = true;
    for (int face = 0; face < 6; ++face)
        viewCube()->setFaceName(face, *names[face]);
    p_->scheduleRedraw();
}

SbString OivViewerOverlays::getViewCubeLabel(int face) const
{
    return p_->cubeFaceName(face);
}

void OivViewerOverlays::setHomeView(const SbRotation& orientation)
{
    p_->home_set = true;
    p_->clicks.setHomeView(orientation);
}

SbRotation OivViewerOverlays::getHomeView() const
{
    // Without a home view the identity rotation is returned, which a caller cannot tell from a
    // home view set to identity.
    return p_->clicks.hasHomeView() ? p_->clicks.homeView() : SbRotation::identity();
}

// Translates the click handler's part into the public type, one kind to one kind. The switch has
// no default, so a new internal kind needs its own case here or found.kind keeps its initial
// value.
OivViewerOverlays::Part OivViewerOverlays::partAt(const SbVec2s& pixel) const
{
    const OivOverlayPart part = p_->clicks.partAt(pixel);
    Part found;
    switch (part.kind) {
    case OivOverlayPart::AXIS:                  found.kind = Part::COMPASS_AXIS; break;
    case OivOverlayPart::HORIZON:               found.kind = Part::HORIZON; break;
    case OivOverlayPart::CUBE:                  found.kind = Part::CUBE; break;
    case OivOverlayPart::ROLL_CLOCKWISE:        found.kind = Part::ROLL_CLOCKWISE; break;
    case OivOverlayPart::ROLL_COUNTERCLOCKWISE: found.kind = Part::ROLL_COUNTERCLOCKWISE; break;
    case OivOverlayPart::HOME:                  found.kind = Part::HOME; break;
    case OivOverlayPart::NOTHING:               found.kind = Part::NONE; break;
    }
    // Only compass axes and cube parts point somewhere; for the others the direction is left as
    // Part initialises it. Normalizing makes it a unit vector whatever the length of the internal
    // axis: (1, 1, 0) becomes about (0.707, 0.707, 0).
    if (part.kind == OivOverlayPart::AXIS || part.kind == OivOverlayPart::CUBE) {
        found.direction = part.axis;
        found.direction.normalize();
    }
    return found;
}

// A null callback is ignored. The same pair may be added more than once, and each addition makes
// its own entry.
void OivViewerOverlays::addViewChangedCallback(ViewChangedCB* callback, void* userData)
{
    if (callback != nullptr)
        p_->view_changed.emplace_back(callback, userData);
}

void OivViewerOverlays::removeViewChangedCallback(ViewChangedCB* callback, void* userData)
{
    auto& callbacks = p_->view_changed;
    // Function and user data must both match. Only the first match is erased, so a pair added
    // twice has to be removed twice, and a pair that is not there changes nothing.
    const auto found = std::find(callbacks.begin(), callbacks.end(), std::make_pair(callback, userData));
    if (found != callbacks.end())
        callbacks.erase(found);
}
