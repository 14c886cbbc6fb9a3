#include "OivHorizonEdge.h"

#include "OivInternal.h"
#include "OivOverlayGraph.h"
#include "OivHorizonSplit.h"
#include "OivOverlaySupport.h"

#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoDepthBuffer.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTexture2.h>
#include <Inventor/nodes/SoTriangleStripSet.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <algorithm>
#include <cmath>

namespace {

// Sides of the textured ring: its triangles only carry the texture, whose
// texels make the edges round.
const int ringSides = 16;
// The bezel's opacity a pixel inside its outer radius, half a pixel inside
// and half a pixel beyond: a pixel whose middle lies half a pixel inside
// stays nearly as dark, one half a pixel beyond barely shows, and a round
// edge's pixels between blend.
const float bezelFade[3][2] = {
    // offset from the outer radius, pixels   opacity
    {-1.0f, 1.00f},
    {-0.5f, 0.92f},
    { 0.5f, 0.03f},
};

unsigned char byteOf(float value)
{
    return static_cast<unsigned char>(std::lround(255.0f * std::min(1.0f, std::max(0.0f, value))));
}

}  // namespace

OivHorizonEdge::OivHorizonEdge(const SbColor& rim, const SbColor& bezel) : rim_(rim), bezel_(bezel)
{
    branch_ = oivNewFlatBranch();
    branch_->ref();
    // Written only when the disc moves or grows: its frames replay a cache.
    branch_->renderCaching = SoSeparator::ON;
    // Over the disc, whose faces lie at the rim's depth.
    auto* over = new SoDepthBuffer;
    over->test = FALSE;
    over->write = FALSE;
    branch_->addChild(over);
    texture_ = oivAddTexelTexture(branch_);
    auto* white = new SoBaseColor;
    white->rgb = SbColor(1.0f, 1.0f, 1.0f);
    branch_->addChild(white);
    // Empty, its points all at the middle, until placed.
    ring_ = new SoVertexProperty;
    ring_->vertex.setNum(2 * (ringSides + 1));
    ring_->texCoord.setNum(2 * (ringSides + 1));
    auto* strip = new SoTriangleStripSet;
    strip->vertexProperty = ring_;
    strip->numVertices.setValue(2 * (ringSides + 1));
    branch_->addChild(strip);
}

OivHorizonEdge::~OivHorizonEdge()
{
    branch_->unref();
}

float OivHorizonEdge::rimOpacity(float pixels) const
{
    // Solid from the middles of the node's rim sides out to the circle,
    // so that on a large disc no side shows inside the round rim; fading
    // out over a device pixel each side.
    const float from = disc_ - sag_;
    if (pixels < from)
        return std::max(0.0f, 1.0f - (from - pixels));
    return std::max(0.0f, 1.0f - std::max(0.0f, pixels - disc_));
}

float OivHorizonEdge::bezelOpacity(float pixels) const
{
    // Inside the rim the bezel's face lies under the disc; the texture
    // leaves it there.
    if (pixels < disc_)
        return 0.0f;
    const float offset = pixels - outer_;
    if (offset <= bezelFade[0][0])
        return 1.0f;
    for (int k = 1; k < 3; ++k) {
        if (offset <= bezelFade[k][0]) {
            const float t = (offset - bezelFade[k - 1][0]) / (bezelFade[k][0] - bezelFade[k - 1][0]);
            return bezelFade[k - 1][1] + t * (bezelFade[k][1] - bezelFade[k - 1][1]);
        }
    }
    return 0.0f;
}

void OivHorizonEdge::place(const SbVec2f& centre, float discPixels, float bezelPixels,
                           const SbVec2f& viewportMiddle, float unitsPerPixel)
{
    if (centre == centre_ && discPixels == disc_ && bezelPixels == outer_ &&
        viewportMiddle == middle_ && unitsPerPixel == units_)
        return;
    centre_ = centre;
    disc_ = std::max(0.0f, discPixels);
    sag_ = disc_ * static_cast<float>(1.0 - std::cos(oivPi / oivHorizonRimVertices));
    outer_ = std::max(disc_, bezelPixels);
    middle_ = viewportMiddle;
    units_ = unitsPerPixel;

    // The ring from inside the rim's inner fade to beyond the bezel's last
    // shade, its sides outside that circle.
    const float inner = std::max(0.0f, disc_ - sag_ - 1.5f);
    const float reach = (outer_ + 1.0f) / static_cast<float>(std::cos(oivPi / ringSides));
    const int from[2] = {static_cast<int>(std::floor(centre[0] - reach)) - 1,
                         static_cast<int>(std::floor(centre[1] - reach)) - 1};
    const int span = static_cast<int>(std::ceil(2.0f * reach)) + 3;
    corner_.setValue(static_cast<short>(from[0]), static_cast<short>(from[1]));
    size_.setValue(static_cast<short>(span), static_cast<short>(span));
    const int textureSide = oivPowerOfTwoAbove(span);
    texture_size_.setValue(static_cast<short>(textureSide), static_cast<short>(textureSide));
    drawTexture();

    SbVec3f* v = ring_->vertex.startEditing();
    SbVec2f* t = ring_->texCoord.startEditing();
    for (int i = 0; i <= ringSides; ++i) {
        const double a = 2 * oivPi * (i % ringSides) / ringSides;
        const float c = static_cast<float>(std::cos(a));
        const float s = static_cast<float>(std::sin(a));
        for (int side = 0; side < 2; ++side) {
            const float r = side == 0 ? inner : reach;
            const SbVec2f pixel(centre[0] + r * c, centre[1] + r * s);
            const int n = 2 * i + side;
            v[n].setValue((pixel[0] - middle_[0]) * units_, (pixel[1] - middle_[1]) * units_, 0.0f);
            t[n].setValue((pixel[0] - from[0]) / textureSide, (pixel[1] - from[1]) / textureSide);
        }
    }
    ring_->vertex.finishEditing();
    ring_->texCoord.finishEditing();
}

// Each texel the rim over the bezel at its device pixel's middle.
void OivHorizonEdge::drawTexture()
{
    const int side = texture_size_[0];
    image_.assign(static_cast<size_t>(side) * side * 4, 0);
    for (int y = 0; y < size_[1]; ++y) {
        for (int x = 0; x < size_[0]; ++x) {
            const float dx = corner_[0] + x + 0.5f - centre_[0];
            const float dy = corner_[1] + y + 0.5f - centre_[1];
            const float d = std::sqrt(dx * dx + dy * dy);
            const float w = rimOpacity(d);
            const float b = bezelOpacity(d);
            const float alpha = w + b * (1.0f - w);
            if (alpha <= 0.0f)
                continue;
            unsigned char* texel = &image_[(static_cast<size_t>(y) * side + x) * 4];
            for (int c = 0; c < 3; ++c)
                texel[c] = byteOf((rim_[c] * w + bezel_[c] * b * (1.0f - w)) / alpha);
            texel[3] = byteOf(alpha);
        }
    }
    texture_->image.setValue(texture_size_, 4, image_.data());
}
