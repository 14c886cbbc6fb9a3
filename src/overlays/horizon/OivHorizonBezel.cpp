#include "OivHorizonBezel.h"

#include "OivOverlayGraph.h"
#include "OivOverlaySupport.h"

#include <Inventor/SbColor.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoDepthBuffer.h>
#include <Inventor/nodes/SoFaceSet.h>
#include <Inventor/nodes/SoScale.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <cmath>

namespace {

// Widget pixels beyond the rim.
const float bezelPixels = 3.0f;
// Near black, below what reads as a lit pixel on a black background.
const SbColor bezelColor(0.055f, 0.055f, 0.055f);
const int bezelPoints = 48;

}  // namespace

OivHorizonBezel::OivHorizonBezel()
{
    branch_ = oivNewFlatBranch();
    branch_->ref();
    // Written only when the disc moves or grows: its frames replay a cache.
    branch_->renderCaching = SoSeparator::ON;
    centre_ = new SoTranslation;
    branch_->addChild(centre_);
    radius_ = new SoScale;
    branch_->addChild(radius_);
    // Behind the disc: drawn first, and leaving the depth buffer to it.
    auto* behind = new SoDepthBuffer;
    behind->write = FALSE;
    branch_->addChild(behind);
    auto* color = new SoBaseColor;
    color->rgb = bezelColor;
    branch_->addChild(color);
    auto* disc = new SoFaceSet;
    disc->vertexProperty = oivNewCircle(bezelPoints, false);
    disc->numVertices = bezelPoints;
    branch_->addChild(disc);
}

OivHorizonBezel::~OivHorizonBezel()
{
    branch_->unref();
}

void OivHorizonBezel::place(const SbVec3f& centre, float radius, float discPixels,
                            float pixelRatio)
{
    // The face stops a pixel short of the bezel's edge.
    auto out = [&](float pixels) {
        return discPixels > 0.0f ? radius * (discPixels + pixels) / discPixels : radius;
    };
    const float r = out(bezelPixels * pixelRatio - 1.0f);
    oivWriteChanged(centre_->translation, centre);
    oivWriteChanged(radius_->scaleFactor, SbVec3f(r, r, 1.0f));
}

float OivHorizonBezel::outerPixels(float discPixels, float pixelRatio)
{
    return discPixels + bezelPixels * pixelRatio;
}

SbColor OivHorizonBezel::color()
{
    return bezelColor;
}
