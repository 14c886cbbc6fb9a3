/*
 * Draws concentric circles as blended triangle strips, one strip between each two neighbours, with
 * the opacity given at the vertices and interpolated by GL across the band. The constructor builds
 * a fixed graph and place() fills it. The radii and opacities last written are remembered, so that
 * an unchanged ring causes no new vertices and no notification.
 */
#include "OivSoftRing.h"

#include "OivInternal.h"
#include "OivOverlayGraph.h"
#include "OivOverlaySupport.h"

#include <Inventor/nodes/SoDepthBuffer.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>
#include <Inventor/nodes/SoTriangleStripSet.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <algorithm>
#include <cmath>

namespace {

// How far a side of the circle may come inside it, device pixels, and the
// fewest and most sides.
const float roundPixels = 0.2f;
const int fewestSides = 16;
const int mostSides = 128;

int sidesFor(float radiusPixels)
{
    // A radius this small would divide by zero or hand acos a value below -1.
    if (radiusPixels <= roundPixels)
        return fewestSides;
    // Half the angle of a side whose middle lies roundPixels inside the circle. For a radius of 20
    // pixels it is acos(0.99), about 0.1415, so pi / step is 22.2 and gives 23 sides; a radius of
    // 1000 would need 158 and gets 128.
    const double step = std::acos(1.0 - roundPixels / radiusPixels);
    return std::max(fewestSides, std::min(mostSides, static_cast<int>(std::ceil(oivPi / step))));
}

}  // namespace

OivSoftRing::OivSoftRing(const SbColor& color) : color_(color)
{
    branch_ = oivNewFlatBranch();
    branch_->ref();
    branch_->renderCaching = SoSeparator::ON;
    auto* noDepth = new SoDepthBuffer;
    noDepth->write = FALSE;
    branch_->addChild(noDepth);
    centre_ = new SoTranslation;
    branch_->addChild(centre_);
    vertices_ = new SoVertexProperty;
    vertices_->materialBinding = SoVertexProperty::PER_VERTEX;
    strips_ = new SoTriangleStripSet;
    strips_->vertexProperty = vertices_;
    strips_->numVertices.setNum(0);
    branch_->addChild(strips_);
}

OivSoftRing::~OivSoftRing()
{
    branch_->unref();
}

// Each band between two rings a strip around, from the inner ring to the
// outer at every step, closed at its start.
void OivSoftRing::place(const SbVec3f& centre, float pixelUnits, const float* pixels,
                        const float* opacity, int rings)
{
    // Written before the early return below, so a ring that only moves keeps its vertices.
    oivWriteChanged(centre_->translation, centre);
    rings = std::min(rings, maxRings);
    float radii[maxRings];
    for (int k = 0; k < rings; ++k)
        radii[k] = std::max(0.0f, pixels[k]) * pixelUnits;
    if (rings == rings_ && std::equal(radii, radii + rings, radii_) &&
        std::equal(opacity, opacity + rings, opacity_))
        return;
    rings_ = rings;
    std::copy(radii, radii + rings, radii_);
    std::copy(opacity, opacity + rings, opacity_);
    points_ = sidesFor(rings > 0 ? pixels[rings - 1] : 0.0f);
    // The corners a little outside the circle, its sides a little inside:
    // on average round.
    const float corner = 0.5f * (1.0f + 1.0f / static_cast<float>(std::cos(oivPi / points_)));
    // Two vertices a step and a closing pair: 16 sides take 34.
    const int perStrip = 2 * (points_ + 1);
    const int bands = std::max(0, rings - 1);
    vertices_->vertex.setNum(bands * perStrip);
    vertices_->orderedRGBA.setNum(bands * perStrip);
    SbVec3f* v = vertices_->vertex.startEditing();
    uint32_t* c = vertices_->orderedRGBA.startEditing();
    for (int b = 0; b < bands; ++b) {
        for (int i = 0; i <= points_; ++i) {
            // The modulo gives the last pair exactly the first pair's angle, so no crack is left
            // where the strip closes.
            const double a = 2 * oivPi * (i % points_) / points_;
            const float x = static_cast<float>(std::cos(a));
            const float y = static_cast<float>(std::sin(a));
            for (int side = 0; side < 2; ++side) {
                const int k = b + side;
                const int n = b * perStrip + 2 * i + side;
                v[n] = SbVec3f(x * radii[k] * corner, y * radii[k] * corner, 0.0f);
                // The packed colour takes a transparency, hence one minus the opacity.
                c[n] = color_.getPackedValue(1.0f - std::min(1.0f, std::max(0.0f, opacity[k])));
            }
        }
    }
    vertices_->vertex.finishEditing();
    vertices_->orderedRGBA.finishEditing();
    strips_->numVertices.setNum(bands);
    for (int b = 0; b < bands; ++b)
        strips_->numVertices.set1Value(b, perStrip);
}
