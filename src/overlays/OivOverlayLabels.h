#ifndef OIVNORVNODES_OIVOVERLAYLABELS_H
#define OIVNORVNODES_OIVOVERLAYLABELS_H

// The names of the world axes written beside the compass glyph, and the
// layer's placement of the compass, which keeps glyph and labels whole
// inside the view. Internal to the library.

#include "OivInternal.h"

#include <Inventor/SbRotation.h>
#include <Inventor/SbString.h>
#include <Inventor/SbVec2f.h>
#include <Inventor/SbVec2s.h>
#include <Inventor/SbVec3f.h>
#include <Inventor/SoType.h>

class OivBaseCompass;
class OivCompass;
class OivOverlayHighlight;
class SoAction;
class SoBaseColor;
class SoFont;
class SoGLRenderAction;
class SoNode;
class SoSeparator;
class SoSwitch;
class SoAsciiText;
class SoTranslation;

// The axis (0 x, 1 y, 2 z) whose label node is, or -1: how a pick on a
// label tells its axis.
OIVNORVNODES_INTERNAL int oivAxisLabelOf(const SoNode* node);

// A label beside the end of each world axis the glyph shows, in screen-aligned
// text of a size in pixels, light with a dark outline. A label whose axis
// points nearly at or away from the viewer is hidden. The branch goes after
// the compass, under the same camera; the labels answer picks, as their axes.
class OIVNORVNODES_INTERNAL OivOverlayLabels {
public:
    // highlight: the hovered part, whose label is drawn lighter.
    OivOverlayLabels(OivCompass* compass, const OivOverlayHighlight& highlight);
    ~OivOverlayLabels();
    OivOverlayLabels(const OivOverlayLabels&) = delete;
    OivOverlayLabels& operator=(const OivOverlayLabels&) = delete;

    SoSeparator* branch() const { return branch_; }

    // Texts set here replace the defaults for good.
    void setTexts(const SbString& x, const SbString& y, const SbString& z);
    const SbString& text(int axis) const { return texts_[axis]; }
    // The defaults follow the world: N, E, D for up (0, 0, -1), else X, Y, Z.
    void setWorldUp(const SbVec3f& up);
    void setVisible(bool visible);
    bool isVisible() const;

    // Places the compass in the corner for a frame of window (device
    // pixels): its centre as far from the corner's sides as the glyph,
    // turned any way, and its labels reach, plus a margin. The glyph's scale
    // is sizePixels (device pixels) when above 0, else a tenth of half the
    // shorter side, and shrinks where the window is too small for it. An
    // origin or a scale set on the compass by another than this is kept.
    void placeCompass(const SbVec2s& window, float pixelRatio, bool right, bool upper,
                      float sizePixels);
    // The next placement takes the compass's origin as its own again.
    void claimOrigin();
    // How the last frame drew the glyph: a point p of the glyph's frame lay
    // at centre + (turn p) x, y times pixels, in viewport pixels from the
    // lower left, nearer the viewer the larger (turn p) z; the glyph turned
    // any way and its labels lay within reach pixels of the centre.
    struct GlyphOnScreen {
        SbVec2f centre{0.0f, 0.0f};
        SbVec2f pixels{0.0f, 0.0f};
        SbRotation turn;
        float reach = 0.0f;
        bool drawn = false;
    };
    const GlyphOnScreen& glyphOnScreen() const { return on_screen_; }
    // The axis (0 x, 1 y, 2 z) of the label the last frame drew over pixel
    // (viewport pixels from the lower left), or -1.
    int labelAt(const SbVec2f& pixel) const;
    // What the last frame drew is forgotten until the glyph is drawn again:
    // at the start of a frame, and when the compass is hidden.
    void forgetDrawn() { on_screen_.drawn = false; }

private:
    static void updateCB(void* labels, SoAction* action);
    void update(SoGLRenderAction* action);
    // The glyph's reach from its centre, measured once per glyph.
    float reachOf(OivBaseCompass* glyph);
    // Half the width and the height of the largest label, in device pixels.
    SbVec2f labelHalfSize(int axis) const;
    float labelsExtent(float glyph, int side) const;
    void writeTexts();

    OivCompass* compass_;  // not referenced: the owner holds it
    const OivOverlayHighlight& highlight_;
    SoSeparator* branch_;
    SoSwitch* shown_;
    SoFont* font_;
    SoSwitch* label_switch_[3];
    SoTranslation* anchor_[3];
    SoBaseColor* fill_[3];
    SoAsciiText* text_node_[3];
    SoTranslation* outline_offset_[8];

    GlyphOnScreen on_screen_;
    // Each label's box as the last frame drew it, about the glyph's centre.
    bool label_drawn_[3] = {false, false, false};
    SbVec2f label_middle_[3];
    SbVec2f label_half_[3];

    SbString texts_[3];
    bool texts_set_ = false;
    bool z_down_ = true;

    float pixel_ratio_ = 1.0f;
    float outline_pixels_ = 1.0f;
    // The glyph last measured and its reach in its own units.
    const OivBaseCompass* measured_ = nullptr;
    SoType measured_type_;
    float reach_ = 0.0f;
    float point_pixels_ = 0.0f;  // markers, drawn in pixels
    // What this last gave the compass: a different value was set by another.
    SbVec2f placed_origin_;
    float placed_scale_;
};

#endif
