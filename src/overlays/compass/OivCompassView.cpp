#include "OivCompassView.h"

#include "OivOverlayGraph.h"
#include "OivOverlayPalette.h"
#include "hosts/OivOverlayHost.h"

#include <OivNorvNodes/OivBaseCompass.h>
#include <OivNorvNodes/OivCompass.h>

#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoMaterialBinding.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoShape.h>

#include <algorithm>
#include <cmath>

namespace {

// Widget pixels kept clear at the sides of the view (two asked for, one
// more for rounding).
const float edgePixels = 3.0f;
// Markers (the tree's lights) are drawn at a size in pixels about their
// point.
const float markerPixels = 5.0f;
// The compass's scale that the layer gives it, of half the shorter side.
const float defaultScale = 0.1f;
// Widget pixels added around what the compass draws, for the depth clear:
// lines and points drawn wider than a pixel, rounding.
const float boxSlackPixels = 4.0f;
// What tessellation may leave out of a curved surface.
const float reachSlack = 1.02f;
// Widget pixels the glyph reaches at the least to stay legible: long labels
// are hidden before the glyph shrinks below it, only a window too small for
// the glyph itself shrinks it further.
const float legiblePixels = 10.0f;

// The farthest a glyph's primitives reach from its centre, in its frame.
struct Reach {
    float distance = 0.0f;
    bool points = false;

    void take(SoCallbackAction* action, const SoPrimitiveVertex* v)
    {
        SbVec3f p;
        action->getModelMatrix().multVecMatrix(v->getPoint(), p);
        distance = std::max(distance, p.length());
    }
};

}  // namespace

OivCompassView::OivCompassView(OivOverlayHost& host) : clock_(host)
{
    compass_ = new OivCompass;
    compass_->ref();
    placed_origin_ = compass_->getOrigin();
    placed_scale_ = compass_->getScale();

    // The safe palette's one colour for the whole glyph, lit or not, ahead
    // of the compass and kept to it; its axis parts are drawn again after
    // it by the highlight's branch.
    auto* glyph = new SoSeparator;
    kept()->addChild(glyph);
    safe_colors_ = oivNewSwitch(false);
    glyph->addChild(safe_colors_);
    auto* flat = new SoBaseColor;
    flat->rgb = oivSafeWhite;
    flat->setOverride(TRUE);
    safe_colors_->addChild(flat);
    auto* lit = new SoMaterial;
    lit->diffuseColor = oivSafeWhite;
    lit->setOverride(TRUE);
    safe_colors_->addChild(lit);
    // One colour for the whole glyph: its shapes' own bindings would index
    // colours past the one given.
    auto* overall = new SoMaterialBinding;
    overall->value = SoMaterialBinding::OVERALL;
    overall->setOverride(TRUE);
    safe_colors_->addChild(overall);
    glyph->addChild(compass_);
    kept()->addChild(highlight_.branch());
    part()->addChild(labels_.branch());
}

OivCompassView::~OivCompassView()
{
    compass_->setCamera(nullptr);
    compass_->unref();
}

void OivCompassView::setVisible(bool visible)
{
    OivOverlayView::setVisible(visible);
    clock_.update(compass_->getGlyph(), visible);
}

void OivCompassView::setCorner(bool right, bool upper)
{
    OivOverlayView::setCorner(right, upper);
    placed_origin_ = compass_->getOrigin();
}

float OivCompassView::reachOf(OivBaseCompass* glyph)
{
    if (glyph == nullptr) {
        measured_ = nullptr;
        reach_ = 0.0f;
        point_pixels_ = 0.0f;
        return reach_;
    }
    // A new glyph may take the place of the old one in memory.
    if (glyph == measured_ && glyph->getTypeId() == measured_type_)
        return reach_;
    Reach reach;
    SoCallbackAction action;
    action.addTriangleCallback(
        SoShape::getClassTypeId(),
        [](void* r, SoCallbackAction* a, const SoPrimitiveVertex* v1, const SoPrimitiveVertex* v2,
           const SoPrimitiveVertex* v3) {
            for (const SoPrimitiveVertex* v : {v1, v2, v3})
                static_cast<Reach*>(r)->take(a, v);
        },
        &reach);
    action.addLineSegmentCallback(
        SoShape::getClassTypeId(),
        [](void* r, SoCallbackAction* a, const SoPrimitiveVertex* v1, const SoPrimitiveVertex* v2) {
            for (const SoPrimitiveVertex* v : {v1, v2})
                static_cast<Reach*>(r)->take(a, v);
        },
        &reach);
    action.addPointCallback(
        SoShape::getClassTypeId(),
        [](void* r, SoCallbackAction* a, const SoPrimitiveVertex* v) {
            static_cast<Reach*>(r)->take(a, v);
            static_cast<Reach*>(r)->points = true;
        },
        &reach);
    action.apply(glyph);
    measured_ = glyph;
    measured_type_ = glyph->getTypeId();
    reach_ = reach.distance * reachSlack;
    point_pixels_ = reach.points ? markerPixels : 0.0f;
    return reach_;
}

// The compass's centre as far from the corner's sides as the glyph, turned
// any way, and its labels reach, plus a margin. The glyph's scale is the
// size asked for when above 0, else a tenth of half the shorter side, and
// shrinks where the window is too small for it.
void OivCompassView::placeInCorner(const OivOverlayFrame& frame)
{
    const float ratio = frame.pixelRatio;
    const float width = std::max<float>(1.0f, frame.window[0]);
    const float height = std::max<float>(1.0f, frame.window[1]);
    const float half = frame.halfShorter();  // device pixels to a unit of the view
    const float sizePixels = size_pixels_ * ratio;

    const bool sized = sizePixels > 0.0f;
    const bool ownScale = sized || compass_->getScale() == placed_scale_;
    const bool ownOrigin = sized || compass_->getOrigin() == placed_origin_;
    float scale = sized ? sizePixels : (ownScale ? defaultScale : compass_->getScale()) * half;

    // How far the glyph, reaching glyph pixels, and its labels reach from
    // its centre to side i, with the clearance kept at the view's sides.
    const float reach = reachOf(compass_->getGlyph());
    const float markers = point_pixels_ * ratio;
    const float edge = edgePixels * ratio;
    auto extent = [&](float glyph, int i) {
        return std::max(glyph, labels_.extent(glyph, i, ratio)) + edge;
    };
    // A window too small for the glyph at its size gets a smaller one. The
    // labels move out by at most as much as the glyph grows, so those of a
    // glyph of no size add the most.
    const float sides[2] = {0.5f * width, 0.5f * height};
    const float asked = scale;
    float fits = scale;  // the glyph alone
    for (int i = 0; i < 2; ++i) {
        if (ownScale && reach > 0.0f && extent(reach * scale + markers, i) > sides[i])
            scale = std::max(0.0f, std::min(scale, (sides[i] - extent(markers, i)) / reach));
        if (reach > 0.0f)
            fits = std::min(fits, (sides[i] - edge - markers) / reach);
    }
    // Labels too long for the window shrink the glyph no further than
    // legible: they are hidden instead.
    if (ownScale && reach > 0.0f)
        scale = std::max(scale, std::min({asked, fits, legiblePixels * ratio / reach}));
    // The compass takes no scale of 0: a glyph squeezed out of a tiny window
    // keeps a tenth of a pixel.
    if (ownScale)
        scale = std::max(scale, 0.1f);
    // Labels that do not fit beside the glyph, along either side, leave it
    // in its corner: those that would leave the view are not drawn.
    const float glyph = reach * scale + markers;
    float margin[2];
    bool fit = true;
    for (int i = 0; i < 2; ++i) {
        margin[i] = extent(glyph, i);
        fit = fit && margin[i] <= sides[i];
    }
    for (int i = 0; i < 2; ++i)
        margin[i] = std::min(sides[i], fit ? margin[i] : glyph + edge);
    if (ownScale) {
        compass_->setScale(scale / half);
        placed_scale_ = compass_->getScale();
    }
    if (ownOrigin) {
        compass_->setOrigin(SbVec2f((right_ ? 1.0f : -1.0f) * (1.0f - 2.0f * margin[0] / width),
                                    (upper_ ? -1.0f : 1.0f) * (1.0f - 2.0f * margin[1] / height)));
        placed_origin_ = compass_->getOrigin();
    }
}

void OivCompassView::place(OivOverlayFrame& frame)
{
    OivBaseCompass* glyph = compass_->getGlyph();
    // The layer's glyph animates by the clock, whatever glyph came before.
    clock_.startFrame(glyph);
    if (compass_->getCamera() != frame.camera)
        compass_->setCamera(frame.camera);

    // The compass undoes the window's stretch itself when the host's camera
    // leaves the viewport alone; its view must then be stretched as well.
    const bool stretched = frame.camera != nullptr &&
                           frame.camera->viewportMapping.getValue() == SoCamera::LEAVE_ALONE;
    const int mapping = stretched ? SoCamera::LEAVE_ALONE : SoCamera::ADJUST_CAMERA;
    auto* view = static_cast<SoCamera*>(camera());
    if (view->viewportMapping.getValue() != mapping)
        view->viewportMapping = mapping;

    placeInCorner(frame);
    const OivCompassPlacement placed = oivCompassPlacement(*compass_, frame.window, frame.camera);
    // A glyph the compass no longer holds (its type was set) shows nothing.
    if (highlight_.shown().kind == OivOverlayPart::AXIS && highlight_.shown().overlay != glyph)
        highlight_.show(OivOverlayPart());
    highlight_.place(placed);
    highlight_.paint(glyph);

    // Units of the view to a device pixel: the shorter side spans 2, or
    // each side when stretched.
    const float w = std::max<float>(1.0f, frame.window[0]);
    const float h = std::max<float>(1.0f, frame.window[1]);
    const SbVec2f units = stretched ? SbVec2f(2.0f / w, 2.0f / h)
                                    : SbVec2f(frame.unitsPerPixel(), frame.unitsPerPixel());
    const SbVec3f& a = placed.aspect;
    const SbVec3f centre(a[0] * placed.translation[0], a[1] * placed.translation[1],
                         a[2] * placed.translation[2]);
    OivCompassFootprint& drawn = frame.compass;
    drawn = OivCompassFootprint();
    drawn.pixels = SbVec2f(a[0] * placed.scale / units[0], a[1] * placed.scale / units[1]);
    drawn.centre = SbVec2f(0.5f * frame.window[0] + centre[0] / units[0],
                           0.5f * frame.window[1] + centre[1] / units[1]);
    drawn.turn = placed.rotation;
    drawn.reach = reachOf(glyph) * std::max(drawn.pixels[0], drawn.pixels[1]) +
                  point_pixels_ * frame.pixelRatio;
    drawn.drawn = glyph != nullptr && isVisible();
    const OivOverlayPart& lit = highlight_.shown();
    labels_.place(frame, units, centre[2], lit.kind == OivOverlayPart::AXIS ? &lit.axis : nullptr,
                  drawn);
}

// The glyph turned any way, its markers and its labels lie within the
// footprint's reach of its centre.
SbBox2f OivCompassView::drawnBox(const OivOverlayFrame& frame) const
{
    SbBox2f box;
    const OivCompassFootprint& drawn = frame.compass;
    if (drawn.drawn) {
        const float r = drawn.reach + boxSlackPixels * frame.pixelRatio;
        box.setBounds(drawn.centre[0] - r, drawn.centre[1] - r, drawn.centre[0] + r,
                      drawn.centre[1] + r);
    }
    return box;
}

OivOverlayPart OivCompassView::partAt(const OivOverlayFrame& frame, const SbVec2f& pixel,
                                      float slack)
{
    if (!isVisible())
        return OivOverlayPart();
    return picker_.partAt(compass_->getGlyph(), frame.compass, labels_, pixel, slack);
}

bool OivCompassView::highlight(const OivOverlayPart& part)
{
    return highlight_.show(part);
}

void OivCompassView::setSafe(bool safe)
{
    oivSwitchOn(safe_colors_, safe);
    highlight_.setSafe(safe);
    labels_.setSafe(safe);
}

bool OivCompassView::keepable() const
{
    // A glyph that changes by itself (the tree's lights) steps as it is
    // drawn.
    const OivBaseCompass* glyph = compass_->getGlyph();
    return glyph == nullptr || std::isinf(glyph->secondsToNextChange());
}

void OivCompassView::endFrame()
{
    clock_.endFrame(compass_->getGlyph(), isVisible());
}
