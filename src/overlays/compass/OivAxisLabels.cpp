#include "OivAxisLabels.h"

#include "OivInternal.h"
#include "OivOverlayGraph.h"
#include "OivOverlaySupport.h"

#include <Inventor/SbColor.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoDepthBuffer.h>
#include <Inventor/nodes/SoFaceSet.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <algorithm>
#include <cmath>

namespace {

// The label nodes' names, by axis: a pick finds its axis by them.
const char* const labelNames[3] = {"OivAxisLabelX", "OivAxisLabelY", "OivAxisLabelZ"};

// The default texts, by axis: in the z-down world north, east and down.
const char* const zDownTexts[3] = {"N", "E", "D"};
const char* const axisTexts[3] = {"X", "Y", "Z"};

const float fontPixels = 13.0f;  // widget pixels
// Text metrics, in font sizes: the widest letter of the bold face (an upper
// bound for the labels' own, which are not measured), half the height
// from the lowest descender to the highest capital about the capitals'
// middle, and where the baseline lies below that middle.
const float letterWidth = 0.85f;
const float halfHeight = 0.62f;
const float baselineBelowMiddle = 0.36f;

// Widget pixels between the glyph's reach and its labels.
const float gapPixels = 3.0f;
// A label hides once its axis' projection on the screen is shorter than
// this part of its length: the axis points within about 17 degrees of the
// view direction.
const float hideBelow = 0.3f;
// Directions of a label's axis tried, over a quarter turn.
const int directionSteps = 32;

// Tints of the atlas's white letters; its outline stays dark.
const SbColor fillColor(1.0f, 1.0f, 1.0f);
const SbColor litColor(1.0f, 1.0f, 0.45f);  // the highlight's pale yellow

const SbVec3f axes[3] = {SbVec3f(1, 0, 0), SbVec3f(0, 1, 0), SbVec3f(0, 0, 1)};

}  // namespace

int oivAxisLabelOf(const SoNode* node)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (node->getName() == labelNames[axis])
            return axis;
    }
    return -1;
}

OivAxisLabels::OivAxisLabels()
{
    branch_ = new SoSeparator;
    branch_->ref();
    // Nothing under it notifies unless a label moves, changes or shows: its
    // frames replay from a cache.
    branch_->renderCaching = SoSeparator::ON;
    shown_ = oivNewSwitch(true);
    branch_->addChild(shown_);
    // The quads answer picks, as their axes.
    SoSeparator* labels = oivNewFlatBranch(true);
    shown_->addChild(labels);
    // Over the glyph, whatever its depth.
    auto* onTop = new SoDepthBuffer;
    onTop->test = FALSE;
    onTop->write = FALSE;
    labels->addChild(onTop);
    labels->addChild(atlas_.branch());

    for (int axis = 0; axis < 3; ++axis) {
        label_switch_[axis] = oivNewSwitch(false);
        labels->addChild(label_switch_[axis]);
        fill_[axis] = new SoBaseColor;
        fill_[axis]->rgb = fillColor;
        label_switch_[axis]->addChild(fill_[axis]);
        // The letters as a texture on a quad: the text shapes they were (the
        // letters' polygons, eight dark copies for the outline) cost a
        // viewer's frame of one shape as much as all the rest of the layer.
        corners_[axis] = new SoVertexProperty;
        quad_[axis] = new SoFaceSet;
        quad_[axis]->vertexProperty = corners_[axis];
        quad_[axis]->numVertices = 4;
        quad_[axis]->setName(labelNames[axis]);
        label_switch_[axis]->addChild(quad_[axis]);
    }
    writeTexts();
}

OivAxisLabels::~OivAxisLabels()
{
    branch_->unref();
}

void OivAxisLabels::setTexts(const SbString& x, const SbString& y, const SbString& z)
{
    texts_set_ = true;
    texts_[0] = x;
    texts_[1] = y;
    texts_[2] = z;
    writeTexts();
}

void OivAxisLabels::setWorldUp(const SbVec3f& up)
{
    z_down_ = up == SbVec3f(0, 0, -1);
    writeTexts();
}

void OivAxisLabels::writeTexts()
{
    if (texts_set_)
        return;
    for (int axis = 0; axis < 3; ++axis)
        texts_[axis] = z_down_ ? zDownTexts[axis] : axisTexts[axis];
}

void OivAxisLabels::setVisible(bool visible)
{
    oivSwitchOn(shown_, visible);
}

bool OivAxisLabels::isVisible() const
{
    return oivIsOn(shown_);
}

SbVec2f OivAxisLabels::labelHalfSize(int axis, float pixelRatio) const
{
    const float size = fontPixels * pixelRatio;
    const float outline = std::max(1.0f, std::round(pixelRatio));
    const float letters = static_cast<float>(std::max(1, texts_[axis].getLength()));
    return SbVec2f(0.5f * letters * letterWidth * size + outline, halfHeight * size + outline);
}

// Each label's box, placed as place() places it, for every direction its
// axis may take on the screen. The box's far side along x for a direction
// (c, s), c = cos a, s = |sin a|, lies at c (glyph + gap) + c (c hx + s hy) + hx.
float OivAxisLabels::extent(float glyphPixels, int side, float pixelRatio) const
{
    if (!isVisible())
        return 0.0f;
    float extent = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (texts_[axis].getLength() == 0)
            continue;
        const SbVec2f half = labelHalfSize(axis, pixelRatio);
        const float along = half[side];
        const float across = half[1 - side];
        for (int k = 0; k <= directionSteps; ++k) {
            const float a = static_cast<float>(oivPi / 2) * k / directionSteps;
            const float c = std::cos(a);
            const float s = std::sin(a);
            extent = std::max(extent, c * (glyphPixels + gapPixels * pixelRatio) +
                                          c * (c * along + s * across) + along);
        }
    }
    return extent;
}

int OivAxisLabels::labelAt(const OivCompassFootprint& drawn, const SbVec2f& pixel) const
{
    if (!drawn.drawn)
        return -1;
    for (int i = 0; i < 3; ++i) {
        const SbVec2f d = pixel - (drawn.centre + drawn.labelMiddle[i]);
        if (drawn.labelDrawn[i] && std::fabs(d[0]) <= drawn.labelHalf[i][0] &&
            std::fabs(d[1]) <= drawn.labelHalf[i][1])
            return i;
    }
    return -1;
}

// Each label goes beyond the glyph's reach along its axis' direction on the
// screen, as far again as the label reaches that way, and is written only
// where its place or look changes.
void OivAxisLabels::place(const OivOverlayFrame& frame, const SbVec2f& units, float depth,
                          const SbVec3f* lit, OivCompassFootprint& drawn)
{
    for (bool& shown : drawn.labelDrawn)
        shown = false;
    if (!isVisible())
        return;
    const float ratio = frame.pixelRatio;
    const SbVec2s window = frame.window;
    const int outline = std::max(1, static_cast<int>(std::lround(ratio)));
    const float reachPixels = drawn.reach;
    atlas_.set(texts_, 3, fontPixels * ratio, outline);
    const SbVec2f middleOfView(0.5f * window[0], 0.5f * window[1]);

    for (int i = 0; i < 3; ++i) {
        SbVec3f v;
        drawn.turn.multVec(axes[i], v);
        const float shown = std::sqrt(v[0] * v[0] + v[1] * v[1]);
        const bool visible = drawn.drawn && shown >= hideBelow && texts_[i].getLength() > 0;
        oivSwitchOn(label_switch_[i], visible);
        if (!visible)
            continue;
        SbVec2f d(v[0] * drawn.pixels[0], v[1] * drawn.pixels[1]);
        d.normalize();
        const SbVec2f halfSize = labelHalfSize(i, ratio);
        const float along = std::fabs(d[0]) * halfSize[0] + std::fabs(d[1]) * halfSize[1];
        const SbVec2f middle = d * (reachPixels + gapPixels * ratio + along);
        const float baseline = middle[1] - baselineBelowMiddle * fontPixels * ratio;
        drawn.labelDrawn[i] = true;
        drawn.labelMiddle[i] = middle;
        drawn.labelHalf[i] = halfSize;
        drawn.reach = std::max(drawn.reach, middle.length() + halfSize.length());
        // On a whole pixel: each texel then falls on one pixel, the same
        // wherever the label goes.
        const SbVec2f at(std::round(drawn.centre[0] + middle[0]),
                         std::round(drawn.centre[1] + baseline));
        atlas_.writeQuad(i, at, middleOfView, units, depth, corners_[i]);
        const SbColor& color = lit != nullptr && *lit == axes[i] ? litColor : fillColor;
        if (fill_[i]->rgb[0] != color)
            fill_[i]->rgb = color;
    }
}
