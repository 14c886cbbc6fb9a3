#include "OivOverlayLabels.h"

#include "OivOverlayParts.h"
#include "OivOverlaySupport.h"

#include <OivNorvNodes/OivBaseCompass.h>
#include <OivNorvNodes/OivCompass.h>

#include <Inventor/SbColor.h>
#include <Inventor/SbMatrix.h>
#include <Inventor/SbRotation.h>
#include <Inventor/SbViewVolume.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/elements/SoViewVolumeElement.h>
#include <Inventor/elements/SoViewportRegionElement.h>
#include <Inventor/nodes/SoAsciiText.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoDepthBuffer.h>
#include <Inventor/nodes/SoFont.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoPickStyle.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShape.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoTranslation.h>

#include <algorithm>
#include <cmath>

namespace {

// The label nodes' names, by axis: a pick finds its axis by them.
const char* const labelNames[3] = {"OivAxisLabelX", "OivAxisLabelY", "OivAxisLabelZ"};

// The default texts, by axis: in the z-down world north, east and down.
const char* const zDownTexts[3] = {"N", "E", "D"};
const char* const axisTexts[3] = {"X", "Y", "Z"};

const char* const fontName = "DejaVu Sans:Bold";
const float fontPixels = 13.0f;  // widget pixels
// Text metrics, in font sizes: the widest letter of the bold face (an upper
// bound for the labels' own, which are not measured), half the height
// from the lowest descender to the highest capital about the capitals'
// middle, and where the baseline lies below that middle.
const float letterWidth = 0.85f;
const float halfHeight = 0.62f;
const float baselineBelowMiddle = 0.36f;

// Widget pixels between the glyph's reach and its labels, and kept clear at
// the sides of the view (two asked for, one more for rounding).
const float gapPixels = 3.0f;
const float edgePixels = 3.0f;
// A label hides once its axis' projection on the screen is shorter than
// this part of its length: the axis points within about 17 degrees of the
// view direction.
const float hideBelow = 0.3f;
// Markers (the tree's lights) are drawn at a size in pixels about their
// point.
const float markerPixels = 5.0f;
// The compass's scale that the layer gives it, of half the shorter side.
const float defaultScale = 0.1f;
// What tessellation may leave out of a curved surface.
const float reachSlack = 1.02f;
// Directions of a label's axis tried, over a quarter turn.
const int directionSteps = 32;

const SbColor fillColor(1.0f, 1.0f, 1.0f);
const SbColor litColor(1.0f, 1.0f, 0.45f);  // the highlight's pale yellow
const SbColor outlineColor(0.05f, 0.05f, 0.05f);

// The outline: the text again, dark, moved a pixel each way.
const float outlineDirections[8][2] = {
    { 1,  0}, {-1,  0}, { 0,  1}, { 0, -1},
    { 1,  1}, {-1,  1}, { 1, -1}, {-1, -1},
};

const SbVec3f axes[3] = {SbVec3f(1, 0, 0), SbVec3f(0, 1, 0), SbVec3f(0, 0, 1)};

OivBaseCompass* glyphOf(OivCompass* compass)
{
    for (int i = compass->getNumChildren() - 1; i >= 0; --i) {
        SoNode* child = compass->getChild(i);
        if (child->isOfType(OivBaseCompass::getClassTypeId()))
            return static_cast<OivBaseCompass*>(child);
    }
    return nullptr;
}

void switchOn(SoSwitch* part, bool on)
{
    const int which = on ? 0 : SO_SWITCH_NONE;
    if (part->whichChild.getValue() != which)
        part->whichChild = which;
}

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

int oivAxisLabelOf(const SoNode* node)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (node->getName() == labelNames[axis])
            return axis;
    }
    return -1;
}

OivOverlayLabels::OivOverlayLabels(OivCompass* compass, const OivOverlayHighlight& highlight)
    : compass_(compass),
      highlight_(highlight),
      placed_origin_(compass->getOrigin()),
      placed_scale_(compass->getScale())
{
    branch_ = new SoSeparator;
    branch_->ref();
    oivAddFrameCallback(branch_, updateCB, this);
    shown_ = new SoSwitch;
    shown_->whichChild = 0;
    branch_->addChild(shown_);
    auto* labels = new SoGroup;
    shown_->addChild(labels);
    auto* flat = new SoLightModel;
    flat->model = SoLightModel::BASE_COLOR;
    labels->addChild(flat);
    // Over the glyph, whatever its depth.
    auto* onTop = new SoDepthBuffer;
    onTop->test = FALSE;
    onTop->write = FALSE;
    labels->addChild(onTop);
    font_ = new SoFont;
    font_->name = fontName;
    font_->size = fontPixels;
    labels->addChild(font_);

    for (int k = 0; k < 8; ++k)
        outline_offset_[k] = new SoTranslation;
    for (int axis = 0; axis < 3; ++axis) {
        label_switch_[axis] = new SoSwitch;
        label_switch_[axis]->whichChild = SO_SWITCH_NONE;
        labels->addChild(label_switch_[axis]);
        auto* label = new SoSeparator;
        label_switch_[axis]->addChild(label);
        anchor_[axis] = new SoTranslation;
        label->addChild(anchor_[axis]);
        // The letters as polygons: Coin draws bitmap text in a system font
        // with glDrawPixels, glyph by glyph, and with it a host's frame of
        // 1,000 shapes took half again as long (BM_ViewerFrame).
        text_node_[axis] = new SoAsciiText;
        text_node_[axis]->justification = SoAsciiText::CENTER;
        text_node_[axis]->setName(labelNames[axis]);

        auto* outline = new SoSeparator;
        label->addChild(outline);
        auto* unpickable = new SoPickStyle;
        unpickable->style = SoPickStyle::UNPICKABLE;
        outline->addChild(unpickable);
        auto* dark = new SoBaseColor;
        dark->rgb = outlineColor;
        outline->addChild(dark);
        for (SoTranslation* offset : outline_offset_) {
            auto* copy = new SoSeparator;
            outline->addChild(copy);
            copy->addChild(offset);
            auto* text = new SoAsciiText;
            text->justification = SoAsciiText::CENTER;
            text->string.connectFrom(&text_node_[axis]->string);
            copy->addChild(text);
        }

        fill_[axis] = new SoBaseColor;
        fill_[axis]->rgb = fillColor;
        label->addChild(fill_[axis]);
        label->addChild(text_node_[axis]);
    }
    writeTexts();
}

OivOverlayLabels::~OivOverlayLabels()
{
    branch_->unref();
}

void OivOverlayLabels::setTexts(const SbString& x, const SbString& y, const SbString& z)
{
    texts_set_ = true;
    texts_[0] = x;
    texts_[1] = y;
    texts_[2] = z;
    writeTexts();
}

void OivOverlayLabels::setWorldUp(const SbVec3f& up)
{
    z_down_ = up == SbVec3f(0, 0, -1);
    writeTexts();
}

void OivOverlayLabels::writeTexts()
{
    for (int axis = 0; axis < 3; ++axis) {
        if (!texts_set_)
            texts_[axis] = z_down_ ? zDownTexts[axis] : axisTexts[axis];
        if (text_node_[axis]->string.getNum() != 1 || text_node_[axis]->string[0] != texts_[axis])
            text_node_[axis]->string = texts_[axis];
    }
}

void OivOverlayLabels::setVisible(bool visible)
{
    switchOn(shown_, visible);
}

bool OivOverlayLabels::isVisible() const
{
    return shown_->whichChild.getValue() == 0;
}

SbVec2f OivOverlayLabels::labelHalfSize(int axis) const
{
    const float size = fontPixels * pixel_ratio_;
    const float letters = static_cast<float>(std::max(1, texts_[axis].getLength()));
    return SbVec2f(0.5f * letters * letterWidth * size + outline_pixels_,
                   halfHeight * size + outline_pixels_);
}

// How far from the glyph's centre the labels reach along the view's x
// (side 0) or y (side 1), in device pixels, beyond a glyph reaching glyph
// pixels: each label's box, placed as update places it, for every direction
// its axis may take on the screen. The box's far side along x for a
// direction (c, s), c = cos a, s = |sin a|, lies at
// c (glyph + gap) + c (c hx + s hy) + hx.
float OivOverlayLabels::labelsExtent(float glyph, int side) const
{
    float extent = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (texts_[axis].getLength() == 0)
            continue;
        const SbVec2f half = labelHalfSize(axis);
        const float along = half[side];
        const float across = half[1 - side];
        for (int k = 0; k <= directionSteps; ++k) {
            const float a = static_cast<float>(oivPi / 2) * k / directionSteps;
            const float c = std::cos(a);
            const float s = std::sin(a);
            extent = std::max(extent, c * (glyph + gapPixels * pixel_ratio_) + c * (c * along + s * across) + along);
        }
    }
    return extent;
}

float OivOverlayLabels::reachOf(OivBaseCompass* glyph)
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

void OivOverlayLabels::claimOrigin()
{
    placed_origin_ = compass_->getOrigin();
}

void OivOverlayLabels::placeCompass(const SbVec2s& window, float pixelRatio, bool right,
                                    bool upper, float sizePixels)
{
    pixel_ratio_ = pixelRatio;
    outline_pixels_ = std::max(1.0f, std::round(pixelRatio));
    const float width = std::max<float>(1.0f, window[0]);
    const float height = std::max<float>(1.0f, window[1]);
    const float half = 0.5f * std::min(width, height);  // device pixels to a unit of the view

    const bool sized = sizePixels > 0.0f;
    const bool ownScale = sized || compass_->getScale() == placed_scale_;
    const bool ownOrigin = sized || compass_->getOrigin() == placed_origin_;
    float scale = sized ? sizePixels : (ownScale ? defaultScale : compass_->getScale()) * half;

    // How far the glyph, reaching glyph pixels, and its labels reach from
    // its centre to side i, with the clearance kept at the view's sides.
    const float reach = reachOf(glyphOf(compass_));
    const float markers = point_pixels_ * pixelRatio;
    const float edge = edgePixels * pixelRatio;
    auto extent = [&](float glyph, int i) {
        return std::max(glyph, isVisible() ? labelsExtent(glyph, i) : 0.0f) + edge;
    };
    // A window too small for the glyph at its size gets a smaller one. The
    // labels move out by at most as much as the glyph grows, so those of a
    // glyph of no size add the most.
    const float sides[2] = {0.5f * width, 0.5f * height};
    float margin[2];
    for (int i = 0; i < 2; ++i) {
        if (ownScale && reach > 0.0f && extent(reach * scale + markers, i) > sides[i])
            scale = std::max(0.0f, std::min(scale, (sides[i] - extent(markers, i)) / reach));
    }
    // The compass takes no scale of 0: a glyph squeezed out of a tiny window
    // keeps a tenth of a pixel.
    if (ownScale)
        scale = std::max(scale, 0.1f);
    for (int i = 0; i < 2; ++i)
        margin[i] = std::min(sides[i], extent(reach * scale + markers, i));
    if (ownScale) {
        compass_->setScale(scale / half);
        placed_scale_ = compass_->getScale();
    }
    if (ownOrigin) {
        compass_->setOrigin(SbVec2f((right ? 1.0f : -1.0f) * (1.0f - 2.0f * margin[0] / width),
                                    (upper ? -1.0f : 1.0f) * (1.0f - 2.0f * margin[1] / height)));
        placed_origin_ = compass_->getOrigin();
    }
}

int OivOverlayLabels::labelAt(const SbVec2f& pixel) const
{
    if (!on_screen_.drawn || !isVisible())
        return -1;
    for (int i = 0; i < 3; ++i) {
        const SbVec2f d = pixel - (on_screen_.centre + label_middle_[i]);
        if (label_drawn_[i] && std::fabs(d[0]) <= label_half_[i][0] &&
            std::fabs(d[1]) <= label_half_[i][1])
            return i;
    }
    return -1;
}

void OivOverlayLabels::updateCB(void* labels, SoAction* action)
{
    oivOnRender<OivOverlayLabels, &OivOverlayLabels::update>(labels, action);
}

// Each label goes beyond the glyph's reach along its axis' direction on the
// screen, as far again as the label reaches that way, and is written only
// where its place or look changes.
void OivOverlayLabels::update(SoGLRenderAction* action)
{
    OivBaseCompass* glyph = glyphOf(compass_);
    const float reach = reachOf(glyph);
    SoState* state = action->getState();
    const SbVec2s window = SoViewportRegionElement::get(state).getWindowSize();
    const SbViewVolume& volume = SoViewVolumeElement::get(state);
    // Units of the overlay camera's frame to a device pixel.
    const float ux = volume.getWidth() / std::max<float>(1.0f, window[0]);
    const float uy = volume.getHeight() / std::max<float>(1.0f, window[1]);

    // The compass's own placement of its glyph, the aspect transform first.
    const auto* aspect = static_cast<const SoTransform*>(compass_->getChild(1));
    const auto* placement = static_cast<const SoTransform*>(compass_->getChild(2));
    const SbVec3f a = aspect->scaleFactor.getValue();
    const SbVec3f t = placement->translation.getValue();
    const float s = placement->scaleFactor.getValue()[0];
    const SbRotation turn = placement->rotation.getValue();
    const SbVec3f centre(a[0] * t[0], a[1] * t[1], a[2] * t[2]);
    const float xPixels = a[0] * s / ux;  // device pixels to a unit of the glyph
    const float yPixels = a[1] * s / uy;
    const float reachPixels = reach * std::max(xPixels, yPixels) + point_pixels_ * pixel_ratio_;
    on_screen_.centre = SbVec2f(0.5f * window[0] + centre[0] / ux, 0.5f * window[1] + centre[1] / uy);
    on_screen_.pixels = SbVec2f(xPixels, yPixels);
    on_screen_.turn = turn;
    on_screen_.reach = reachPixels;
    on_screen_.drawn = glyph != nullptr;
    for (bool& drawn : label_drawn_)
        drawn = false;
    if (!isVisible())
        return;

    oivWriteChanged(font_->size, fontPixels * pixel_ratio_ * uy);
    for (int k = 0; k < 8; ++k) {
        const float* d = outlineDirections[k];
        oivWriteChanged(outline_offset_[k]->translation,
                        SbVec3f(d[0] * outline_pixels_ * ux, d[1] * outline_pixels_ * uy, 0.0f));
    }

    const OivOverlayPart& hovered = highlight_.shown();
    for (int i = 0; i < 3; ++i) {
        SbVec3f v;
        turn.multVec(axes[i], v);
        const float shown = std::sqrt(v[0] * v[0] + v[1] * v[1]);
        const bool visible = glyph != nullptr && shown >= hideBelow && texts_[i].getLength() > 0;
        switchOn(label_switch_[i], visible);
        if (!visible)
            continue;
        SbVec2f d(v[0] * xPixels, v[1] * yPixels);
        d.normalize();
        const SbVec2f halfSize = labelHalfSize(i);
        const float along = std::fabs(d[0]) * halfSize[0] + std::fabs(d[1]) * halfSize[1];
        const SbVec2f middle = d * (reachPixels + gapPixels * pixel_ratio_ + along);
        const float baseline = middle[1] - baselineBelowMiddle * fontPixels * pixel_ratio_;
        label_drawn_[i] = true;
        label_middle_[i] = middle;
        label_half_[i] = halfSize;
        on_screen_.reach = std::max(on_screen_.reach, middle.length() + halfSize.length());
        // On a whole pixel: the letters' polygons then fall on the same
        // pixels wherever the label goes.
        const SbVec2f at(std::round(on_screen_.centre[0] + middle[0]),
                         std::round(on_screen_.centre[1] + baseline));
        oivWriteChanged(anchor_[i]->translation,
                        SbVec3f((at[0] - 0.5f * window[0]) * ux, (at[1] - 0.5f * window[1]) * uy,
                                centre[2]));
        const bool lit = hovered.kind == OivOverlayPart::AXIS && hovered.overlay == glyph &&
                         hovered.axis == axes[i];
        const SbColor& color = lit ? litColor : fillColor;
        if (fill_[i]->rgb[0] != color)
            fill_[i]->rgb = color;
    }
}
