#ifndef OIVNORVNODES_OIVCOMPASSPICKER_H
#define OIVNORVNODES_OIVCOMPASSPICKER_H

// Which part of the compass lies under the pointer, worked out on the
// screen: each part that shows an axis is the polygons its glyph gives for
// it, placed as the last frame drew the glyph, and each axis label its box.
// No pick action runs and the glyph's own geometry (spheres, markers) is
// never walked. Internal to the library.

#include "OivOverlayFrame.h"
#include "input/OivOverlayPart.h"

#include <Inventor/SbVec3f.h>
#include <Inventor/SoType.h>

#include <vector>

class OivAxisLabels;
class OivBaseCompass;

class OivCompassPicker {
public:
    // The part of glyph, drawn as the footprint says with those labels, at
    // pixel (viewport pixels from the lower left): a label or the nearest
    // face right under it, else the part with an edge nearest to it within
    // slack pixels.
    OivOverlayPart partAt(OivBaseCompass* glyph, const OivCompassFootprint& drawn,
                          const OivAxisLabels& labels, const SbVec2f& pixel, float slack);

private:
    // The glyph's parts; run when the compass's glyph changes.
    void build(OivBaseCompass* glyph);

    struct Face {
        int first;  // its corners, in corners_ and on_screen_
        int count;
        SbVec3f axis;
    };

    const OivBaseCompass* built_ = nullptr;
    SoType built_type_;
    std::vector<Face> faces_;
    std::vector<SbVec3f> corners_;    // in the glyph's frame
    std::vector<SbVec3f> on_screen_;  // pixels x, y and nearness z, made for each pick
};

#endif
