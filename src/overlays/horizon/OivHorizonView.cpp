#include "OivHorizonView.h"

#include "OivHorizonSplit.h"
#include "OivOverlayGraph.h"
#include "OivOverlayPalette.h"
#include "OivOverlaySupport.h"

#include <OivNorvNodes/OivHorizonGiro.h>

#include <Inventor/SbColor.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoDepthBuffer.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoScale.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoTranslation.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <cmath>

namespace {

// The ring over the rim of a hovered disc: pale yellow, as the compass's
// highlight of its white parts.
const SbColor ringColor(1.0f, 1.0f, 0.45f);
const int ringPoints = 40;
const float ringWidth = 3.0f;
// Widget pixels around the disc its bezel, ring and lines may reach.
const float boxSlackPixels = 8.0f;

}  // namespace

OivHorizonView::OivHorizonView() : edge_(SbColor(1.0f, 1.0f, 1.0f), OivHorizonBezel::color())
{
    horizon_ = new OivHorizonGiro;
    horizon_->ref();

    // Flat, drawn in the order of its layers: no depth test, and so no
    // depth to clear.
    auto* flat = new SoDepthBuffer;
    flat->test = FALSE;
    flat->write = FALSE;
    kept()->addChild(flat);
    kept()->addChild(bezel_.branch());
    auto* disc = new SoSeparator;
    kept()->addChild(disc);
    offset_ = new SoTranslation;
    disc->addChild(offset_);
    scale_ = new SoScale;
    disc->addChild(scale_);
    disc->addChild(horizon_);

    // The safe palette's sky, ground and bar over the node's disc, without
    // a depth test: they lie where its faces lie, and only the layer's rim
    // and ring draw over them.
    safe_switch_ = oivNewSwitch(false);
    disc->addChild(safe_switch_);
    SoSeparator* safe = oivNewFlatBranch();
    safe_switch_->addChild(safe);
    auto* noTest = new SoDepthBuffer;
    noTest->test = FALSE;
    safe->addChild(noTest);
    safe_place_ = new SoTransform;
    safe->addChild(safe_place_);
    // The rim as the node's, and the two slots of the crossing points.
    const int n = oivHorizonRimVertices;
    safe_vertices_ = oivNewCircle(n, false);
    safe_vertices_->materialBinding = SoVertexProperty::PER_PART_INDEXED;
    const SbColor colors[3] = {oivSafeSkyBlue, oivSafeBrown, oivSafeWhite};
    for (int c = 0; c < 3; ++c)
        safe_vertices_->orderedRGBA.set1Value(c, colors[c].getPackedValue(0.0f));
    safe_vertices_->vertex.set1Value(n, SbVec3f(0, 0, 0));
    safe_vertices_->vertex.set1Value(n + 1, SbVec3f(0, 0, 0));
    safe_sky_ = new SoIndexedFaceSet;
    safe_sky_->vertexProperty = safe_vertices_;
    safe_sky_->materialIndex.set1Value(0, 0);
    safe->addChild(safe_sky_);
    safe_ground_ = new SoIndexedFaceSet;
    safe_ground_->vertexProperty = safe_vertices_;
    safe_ground_->materialIndex.set1Value(0, 1);
    safe->addChild(safe_ground_);
    // The node's bar, from rim vertex 0 to the opposite one.
    auto* bar = new SoIndexedLineSet;
    bar->vertexProperty = safe_vertices_;
    const int32_t ends[3] = {0, n / 2, -1};
    bar->coordIndex.setValues(0, 3, ends);
    bar->materialIndex.set1Value(0, 2);
    safe->addChild(bar);
    part()->addChild(edge_.branch());

    // The ring, on top of the disc.
    ring_branch_ = oivNewFlatBranch();
    ring_branch_->renderCaching = SoSeparator::ON;
    part()->addChild(ring_branch_);
    ring_place_ = new SoTransform;
    ring_branch_->addChild(ring_place_);
    auto* onTop = new SoDepthBuffer;
    onTop->test = FALSE;
    ring_branch_->addChild(onTop);
    auto* wide = new SoDrawStyle;
    wide->lineWidth = ringWidth;
    ring_branch_->addChild(wide);
    ring_switch_ = oivNewSwitch(false);
    ring_branch_->addChild(ring_switch_);
    auto* color = new SoBaseColor;
    color->rgb = ringColor;
    ring_switch_->addChild(color);
    auto* ring = new SoLineSet;
    ring->vertexProperty = oivNewCircle(ringPoints, true);
    ring_switch_->addChild(ring);
}

OivHorizonView::~OivHorizonView()
{
    horizon_->setCamera(nullptr);
    horizon_->unref();
}

// The horizon places itself in the lower-left corner of the overlays' view,
// with its radius r; scaled by k about the view's centre, it is moved back
// into its corner with its new radius r k.
void OivHorizonView::place(OivOverlayFrame& frame)
{
    if (horizon_->getCamera() != frame.camera)
        horizon_->setCamera(frame.camera);
    const float half = frame.halfShorter();
    const float r = oivHorizonRadius;
    const float k = size_pixels_ > 0.0f ? size_pixels_ * frame.pixelRatio / half / r : 1.0f;
    const SbVec2f factors = oivAspectFactors(frame.window);
    float offset[2];
    const bool far[2] = {right_, upper_};
    for (int i = 0; i < 2; ++i) {
        const float edge = 1.0f / factors[i];
        offset[i] = far[i] ? (1.0f + k) * edge - 2.0f * r * k : (k - 1.0f) * edge;
    }
    oivWriteChanged(offset_->translation, SbVec3f(offset[0], offset[1], 0.0f));
    oivWriteChanged(scale_->scaleFactor, SbVec3f(k, k, 1.0f));

    // Where the disc lands: the node's own place for the window, moved and
    // scaled as above.
    const SbVec3f own = oivHorizonDiscCentre(frame.window);
    const SbVec3f centre(k * own[0] + offset[0], k * own[1] + offset[1], own[2]);
    const float radius = r * k;
    bezel_.place(centre, radius, radius * half, frame.pixelRatio);
    const float discPixels = radius * half;
    const SbVec2f middle(0.5f * frame.window[0], 0.5f * frame.window[1]);
    edge_.place(SbVec2f(middle[0] + centre[0] * half, middle[1] + centre[1] * half), discPixels,
                OivHorizonBezel::outerPixels(discPixels, frame.pixelRatio), middle, 1.0f / half);
    oivWriteChanged(ring_place_->translation, centre);
    oivWriteChanged(ring_place_->scaleFactor, SbVec3f(radius, radius, radius));

    if (oivIsOn(safe_switch_)) {
        oivWriteChanged(safe_place_->translation, own);
        oivWriteChanged(safe_place_->scaleFactor, SbVec3f(r, r, r));
        if (frame.camera != nullptr)
            oivSplitHorizonDisc(horizon_->getWorldUp(), frame.camera->orientation.getValue(),
                                safe_vertices_, safe_sky_, safe_ground_);
    }

    frame.horizon = OivScreenDisc();
    if (isVisible()) {
        frame.horizon.centre = SbVec2f(0.5f * frame.window[0] + centre[0] * half,
                                       0.5f * frame.window[1] + centre[1] * half);
        frame.horizon.radius = radius * half;
    }
}

SbBox2f OivHorizonView::drawnBox(const OivOverlayFrame& frame) const
{
    SbBox2f box;
    const OivScreenDisc& disc = frame.horizon;
    if (disc.radius >= 0.0f) {
        const float r = disc.radius + boxSlackPixels * frame.pixelRatio;
        box.setBounds(disc.centre[0] - r, disc.centre[1] - r, disc.centre[0] + r,
                      disc.centre[1] + r);
    }
    return box;
}

OivOverlayPart OivHorizonView::partAt(const OivOverlayFrame& frame, const SbVec2f& pixel,
                                      float slack)
{
    OivOverlayPart part;
    if (isVisible() && frame.horizon.holds(pixel, slack)) {
        part.kind = OivOverlayPart::HORIZON;
        part.overlay = horizon_;
    }
    return part;
}

void OivHorizonView::setSafe(bool safe)
{
    oivSwitchOn(safe_switch_, safe);
}

bool OivHorizonView::highlight(const OivOverlayPart& part)
{
    const bool lit = part.kind == OivOverlayPart::HORIZON && part.overlay == horizon_;
    if (lit == lit_)
        return false;
    lit_ = lit;
    oivSwitchOn(ring_switch_, lit);
    return true;
}
