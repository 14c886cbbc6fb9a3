#include "OivAxisLabels.h"

#include "OivInternal.h"
#include "OivOverlayGraph.h"
#include "OivOverlaySupport.h"

#include "OivOverlayPalette.h"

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
const char* const labelNames[oivLabelCount] = {
    "OivAxisLabelX", "OivAxisLabelY", "OivAxisLabelZ",
    "OivAxisLabelMinusX", "OivAxisLabelMinusY", "OivAxisLabelMinusZ",
};

// The default texts, by axis: in the z-down world north, east and down.
const char* const zDownTexts[oivLabelCount] = {"N", "E", "D", "S", "W", "U"};
const char* const axisTexts[oivLabelCount] = {
    "X", "Y", "Z", "\xE2\x88\x92X", "\xE2\x88\x92Y", "\xE2\x88\x92Z",  // U+2212, the minus sign
};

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

const SbVec3f axes[oivLabelCount] = {
    SbVec3f( 1, 0, 0), SbVec3f(0,  1, 0), SbVec3f(0, 0,  1),
    SbVec3f(-1, 0, 0), SbVec3f(0, -1, 0), SbVec3f(0, 0, -1),
};

// The characters the font draws alone, each one glyph: no combining marks,
// no scripts that join or run right to left. All are in DejaVu Sans Bold.
struct CodeRange {
    unsigned first;
    unsigned last;
};
const CodeRange drawnCharacters[] = {
    {0x0020, 0x007E},  // ASCII
    {0x00A0, 0x02E9},  // Latin-1, Latin Extended A and B, IPA, modifier letters
    {0x0370, 0x0377},  // Greek
    {0x037A, 0x037F},
    {0x0384, 0x038A},
    {0x038C, 0x038C},
    {0x038E, 0x03A1},
    {0x03A3, 0x0525},  // Greek, Cyrillic and its supplement
    {0x2010, 0x205E},  // dashes, quotes, bullets, primes
    {0x20A0, 0x20B5},  // currency
    {0x2100, 0x2109},  // letterlike: degrees Celsius and Fahrenheit
    {0x2190, 0x22FF},  // arrows and mathematical operators
};

bool isDrawn(unsigned code)
{
    for (const CodeRange& range : drawnCharacters) {
        if (code >= range.first && code <= range.last)
            return true;
    }
    return false;
}

// The code point that starts at text, and its length in bytes; 0 bytes
// where no well-formed UTF-8 starts there.
unsigned decode(const unsigned char* text, int& bytes)
{
    const unsigned lead = text[0];
    const int length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                     : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
    bytes = 0;
    if (length == 0)
        return 0;
    unsigned code = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
    for (int i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (text[i] & 0x3Fu);
    }
    // Overlong forms, surrogates and beyond U+10FFFF are no characters.
    const unsigned least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    bytes = length;
    return code;
}

// The characters of UTF-8 text, counted by their first bytes.
int characters(const SbString& text)
{
    int count = 0;
    for (const char* c = text.getString(); *c != '\0'; ++c)
        count += (static_cast<unsigned char>(*c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

}  // namespace

SbVec3f oivLabelAxis(int label)
{
    return label >= 0 && label < oivLabelCount ? axes[label] : SbVec3f(0, 0, 0);
}

int oivAxisLabelOf(const SoNode* node)
{
    for (int label = 0; label < oivLabelCount; ++label) {
        if (node->getName() == labelNames[label])
            return label;
    }
    return -1;
}

int oivDrawnCharacters(const SbString& text)
{
    const auto* at = reinterpret_cast<const unsigned char*>(text.getString());
    int count = 0;
    while (*at != 0) {
        int bytes = 0;
        if (!isDrawn(decode(at, bytes)) || bytes == 0)
            return -1;
        at += bytes;
        ++count;
    }
    return count;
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

    for (int axis = 0; axis < oivLabelCount; ++axis) {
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

void OivAxisLabels::setNegativeTexts(const SbString& x, const SbString& y, const SbString& z)
{
    negative_texts_set_ = true;
    texts_[3] = x;
    texts_[4] = y;
    texts_[5] = z;
    writeTexts();
}

void OivAxisLabels::setWorldUp(const SbVec3f& up)
{
    z_down_ = up == SbVec3f(0, 0, -1);
    writeTexts();
}

void OivAxisLabels::writeTexts()
{
    for (int label = 0; label < oivLabelCount; ++label) {
        if (!(label < 3 ? texts_set_ : negative_texts_set_))
            texts_[label] = z_down_ ? zDownTexts[label] : axisTexts[label];
    }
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
    const float letters = static_cast<float>(std::max(1, characters(texts_[axis])));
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
    const int count = negative_shown_ ? oivLabelCount : 3;
    for (int axis = 0; axis < count; ++axis) {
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
    for (int i = 0; i < oivLabelCount; ++i) {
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
    atlas_.set(texts_, oivLabelCount, fontPixels * ratio, outline);
    const SbVec2f middleOfView(0.5f * window[0], 0.5f * window[1]);

    for (int i = 0; i < oivLabelCount; ++i) {
        SbVec3f v;
        drawn.turn.multVec(axes[i], v);
        const float shown = std::sqrt(v[0] * v[0] + v[1] * v[1]);
        const bool visible = drawn.drawn && shown >= hideBelow && texts_[i].getLength() > 0 &&
                             (i < 3 || negative_shown_);
        oivSwitchOn(label_switch_[i], visible);
        if (!visible)
            continue;
        SbVec2f d(v[0] * drawn.pixels[0], v[1] * drawn.pixels[1]);
        d.normalize();
        const SbVec2f halfSize = labelHalfSize(i, ratio);
        const float along = std::fabs(d[0]) * halfSize[0] + std::fabs(d[1]) * halfSize[1];
        const SbVec2f middle = d * (reachPixels + gapPixels * ratio + along);
        const float baseline = middle[1] - baselineBelowMiddle * fontPixels * ratio;
        // A label that would leave the view is not drawn.
        const SbVec2f low = drawn.centre + middle - halfSize;
        const SbVec2f high = drawn.centre + middle + halfSize;
        if (low[0] < 0.0f || low[1] < 0.0f || high[0] > window[0] || high[1] > window[1]) {
            oivSwitchOn(label_switch_[i], false);
            continue;
        }
        drawn.labelDrawn[i] = true;
        drawn.labelMiddle[i] = middle;
        drawn.labelHalf[i] = halfSize;
        drawn.reach = std::max(drawn.reach, middle.length() + halfSize.length());
        // On a whole pixel: each texel then falls on one pixel, the same
        // wherever the label goes.
        const SbVec2f at(std::round(drawn.centre[0] + middle[0]),
                         std::round(drawn.centre[1] + baseline));
        atlas_.writeQuad(i, at, middleOfView, units, depth, corners_[i]);
        const SbColor& color = lit != nullptr && *lit == axes[i] ? (safe_ ? oivSafeOrange : litColor)
                                                                 : fillColor;
        if (fill_[i]->rgb[0] != color)
            fill_[i]->rgb = color;
    }
}
