#ifndef OIVNORVNODES_OIVCOMPASSVIEW_H
#define OIVNORVNODES_OIVCOMPASSVIEW_H

// The compass in the overlay layer: its place in a corner of the view, its
// axis labels, the highlight of the part under the pointer, the parts found
// on the screen, and the frames of a glyph that animates. Internal to the
// library.

#include "OivAxisLabels.h"
#include "OivCompassHighlight.h"
#include "OivCompassPicker.h"
#include "OivGlyphClock.h"
#include "OivOverlayView.h"

#include <Inventor/SoType.h>

class OivBaseCompass;
class OivCompass;
class OivOverlayHost;

class OivCompassView : public OivOverlayView {
public:
    explicit OivCompassView(OivOverlayHost& host);
    ~OivCompassView() override;

    OivCompass* compass() const { return compass_; }
    OivAxisLabels& labels() { return labels_; }
    const OivAxisLabels& labels() const { return labels_; }
    OivGlyphClock& clock() { return clock_; }

    void setVisible(bool visible) override;
    // The compass goes as near the corner's sides as the glyph, turned any
    // way, and its labels allow; its size is the glyph's scale (0: a tenth
    // of half the view's shorter side). An origin or a scale set on the
    // compass by another is kept until the corner is set again.
    void setCorner(bool right, bool upper) override;

    void place(OivOverlayFrame& frame) override;
    SbBox2f drawnBox(const OivOverlayFrame& frame) const override;
    OivOverlayPart partAt(const OivOverlayFrame& frame, const SbVec2f& pixel,
                          float slack) override;
    bool highlight(const OivOverlayPart& part) override;
    bool keepable() const override;
    // The part drawn lighter, and the branch that draws it.
    const OivOverlayPart& highlighted() const { return highlight_.shown(); }
    SoSeparator* highlightBranch() const { return highlight_.branch(); }

    // The colour-blind-safe palette: the glyph white, its parts that show
    // axes drawn again in the palette's colours, the highlight and the
    // labels' in the palette's.
    void setSafe(bool safe);

    // After a frame is drawn.
    void endFrame();

private:
    // The origin and scale for the frame, where the layer gives them.
    void placeInCorner(const OivOverlayFrame& frame);
    // The glyph's reach from its centre, measured once per glyph.
    float reachOf(OivBaseCompass* glyph);

    OivCompass* compass_;
    OivAxisLabels labels_;
    OivCompassHighlight highlight_;
    OivCompassPicker picker_;
    OivGlyphClock clock_;
    // On in the safe palette: the glyph's colours overridden.
    SoSwitch* safe_colors_;

    // What this last gave the compass: a different value was set by another.
    SbVec2f placed_origin_;
    float placed_scale_;
    // The glyph last measured, its reach in its own units and the size in
    // pixels of its markers, drawn in pixels about their points.
    const OivBaseCompass* measured_ = nullptr;
    SoType measured_type_;
    float reach_ = 0.0f;
    float point_pixels_ = 0.0f;
};

#endif
