#ifndef OIVNORVNODES_OIVHORIZONVIEW_H
#define OIVNORVNODES_OIVHORIZONVIEW_H

// The artificial horizon in the overlay layer: its disc moved to a corner
// and sized, the dark bezel behind it, and a ring over its rim while the
// pointer is on it. Internal to the library.

#include "OivHorizonBezel.h"
#include "OivHorizonEdge.h"
#include "OivOverlayView.h"

class OivHorizonGiro;
class SoIndexedFaceSet;
class SoVertexProperty;
class SoScale;
class SoSeparator;
class SoSwitch;
class SoTransform;
class SoTranslation;

class OivHorizonView : public OivOverlayView {
public:
    OivHorizonView();
    ~OivHorizonView() override;

    OivHorizonGiro* horizon() const { return horizon_; }

    // Its size is the disc's radius (0: a tenth of half the view's shorter
    // side).

    void place(OivOverlayFrame& frame) override;
    SbBox2f drawnBox(const OivOverlayFrame& frame) const override;
    OivOverlayPart partAt(const OivOverlayFrame& frame, const SbVec2f& pixel,
                          float slack) override;
    bool highlight(const OivOverlayPart& part) override;
    bool needsDepth() const override { return false; }
    // The colour-blind-safe palette: the view draws its own sky and ground,
    // opaque, light blue over dark brown, over the node's disc, split as
    // the node splits it, and the node's bar again over them.
    void setSafe(bool safe);
    // The branch of the ring drawn over a hovered disc.
    SoSeparator* ringBranch() const { return ring_branch_; }

private:
    OivHorizonGiro* horizon_;
    // Move the horizon from the lower-left corner, where it places itself,
    // and size it.
    SoTranslation* offset_;
    SoScale* scale_;
    OivHorizonBezel bezel_;
    // A round rim over the node's many-sided one and the bezel's soft edge.
    OivHorizonEdge edge_;
    SoSeparator* ring_branch_;
    SoTransform* ring_place_;
    SoSwitch* ring_switch_;
    bool lit_ = false;
    // The safe palette's disc: placed as the node places its own.
    SoSwitch* safe_switch_;
    SoTransform* safe_place_;
    SoVertexProperty* safe_vertices_;
    SoIndexedFaceSet* safe_sky_;
    SoIndexedFaceSet* safe_ground_;
};

#endif
