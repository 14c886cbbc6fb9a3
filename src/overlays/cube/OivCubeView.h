#ifndef OIVNORVNODES_OIVCUBEVIEW_H
#define OIVNORVNODES_OIVCUBEVIEW_H

// The view cube in the overlay layer: its place and size in a corner of the
// view, its parts found on the screen from the frame record, and the
// highlight of the part under the pointer. Internal to the library.

#include "OivOverlayView.h"

class OivViewCube;
class SoBaseColor;
class SoRotation;
class SoSwitch;
class SoTransform;
class SoVertexProperty;

class OivCubeView : public OivOverlayView {
public:
    OivCubeView();
    ~OivCubeView() override;

    OivViewCube* cube() const { return cube_; }

    // Its size is the cube's width seen straight on a face (0: 80 logical
    // pixels). The whole control stays in the quarter of the view at its
    // corner, 2 pixels from the sides; a smaller window gets a smaller one.
    void place(OivOverlayFrame& frame) override;
    SbBox2f drawnBox(const OivOverlayFrame& frame) const override;
    OivOverlayPart partAt(const OivOverlayFrame& frame, const SbVec2f& pixel,
                          float slack) override;
    bool highlight(const OivOverlayPart& part) override;
    const OivOverlayPart& highlighted() const { return lit_; }
    // The colour-blind-safe palette: the highlight orange, which stays
    // apart from the cube's greys for every eye (pale yellow does not
    // for tritanopia).
    void setSafe(bool safe);

private:
    OivViewCube* cube_;
    SoBaseColor* lit_color_;
    SoTransform* lit_place_;
    SoRotation* lit_turn_;
    SoSwitch* lit_part_;
    SoVertexProperty* lit_corners_;
    SoSwitch* lit_button_;
    SoTransform* lit_button_place_;
    OivOverlayPart lit_;
};

#endif
