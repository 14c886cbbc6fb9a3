#include "OivHorizonBezel.h"

#include "OivOverlayGraph.h"
#include "OivOverlaySupport.h"

#include <Inventor/SbColor.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoDepthBuffer.h>
#include <Inventor/nodes/SoFaceSet.h>
#include <Inventor/nodes/SoLineSet.h>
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
// The width of the bezel's smoothed edge, widget pixels.
const float edgePixels = 1.0f;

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

    edge_ = oivNewFlatBranch();
    edge_->ref();
    edge_->addChild(centre_);
    edge_radius_ = new SoScale;
    edge_->addChild(edge_radius_);
    edge_->addChild(color);
    auto* rim = new SoLineSet;
    rim->vertexProperty = oivNewCircle(bezelPoints, true);
    edge_->addChild(rim);
}

OivHorizonBezel::~OivHorizonBezel()
{
    edge_->unref();
    branch_->unref();
}

void OivHorizonBezel::place(const SbVec3f& centre, float radius, float discPixels,
                            float pixelRatio)
{
    // The face stops a pixel short of the bezel's width; the smoothed line
    // along the last pixel, its middle half a pixel inside, ends where the
    // bezel does.
    auto out = [&](float pixels) {
        return discPixels > 0.0f ? radius * (discPixels + pixels * pixelRatio) / discPixels : radius;
    };
    const float r = out(bezelPixels - edgePixels);
    oivWriteChanged(centre_->translation, centre);
    oivWriteChanged(radius_->scaleFactor, SbVec3f(r, r, 1.0f));
    const float e = out(bezelPixels - 0.5f * edgePixels);
    oivWriteChanged(edge_radius_->scaleFactor, SbVec3f(e, e, 1.0f));
}
