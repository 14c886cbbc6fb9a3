#ifndef OIVNORVNODES_OIVAXISLABELS_H
#define OIVNORVNODES_OIVAXISLABELS_H

// The names of the world axes written beside the compass glyph. Internal to
// the library.

#include "OivLabelAtlas.h"
#include "OivOverlayFrame.h"

#include <Inventor/SbString.h>
#include <Inventor/SbVec2f.h>
#include <Inventor/SbVec3f.h>

class SoBaseColor;
class SoFaceSet;
class SoNode;
class SoSeparator;
class SoSwitch;
class SoVertexProperty;

// The labels: one at each end of the three world axes, the positive ends
// (0 x, 1 y, 2 z) first, then the negative ones (3 to 5).
inline constexpr int oivLabelCount = 6;
// The end of an axis label i stands at, a unit vector.
SbVec3f oivLabelAxis(int label);
// The label whose node is (0 to 5), or -1: how a pick on a label tells its
// axis.
int oivAxisLabelOf(const SoNode* node);
// The characters (code points) of a label's UTF-8 text, or -1 for text that
// is not UTF-8 or holds a character the labels' font does not draw.
int oivDrawnCharacters(const SbString& text);

// A label beside the end of each world axis the glyph shows, in screen-aligned
// text of a size in pixels, light with a dark outline: a quad each, named for
// its axis, drawn from one texture of the three texts. A label whose axis
// points nearly at or away from the viewer is hidden. The branch goes after
// the compass, under the same camera.
class OivAxisLabels {
public:
    OivAxisLabels();
    ~OivAxisLabels();
    OivAxisLabels(const OivAxisLabels&) = delete;
    OivAxisLabels& operator=(const OivAxisLabels&) = delete;

    SoSeparator* branch() const { return branch_; }

    // Texts set here replace the defaults for good: the positive ends' or
    // the negative ends'.
    void setTexts(const SbString& x, const SbString& y, const SbString& z);
    void setNegativeTexts(const SbString& x, const SbString& y, const SbString& z);
    const SbString& text(int label) const { return texts_[label]; }
    // The defaults follow the world: N, E, D and S, W, U for up (0, 0, -1),
    // else X, Y, Z and -X, -Y, -Z (with a minus sign).
    void setWorldUp(const SbVec3f& up);
    void setVisible(bool visible);
    bool isVisible() const;
    // The negative ends' labels: off at first.
    void setNegativeVisible(bool visible) { negative_shown_ = visible; }
    bool isNegativeVisible() const { return negative_shown_; }
    // The colour-blind-safe palette: a hovered label orange, not pale
    // yellow, beside the white ones.
    void setSafe(bool safe) { safe_ = safe; }

    // How far from the glyph's centre the labels reach along the view's x
    // (side 0) or y (side 1), in device pixels, beyond a glyph reaching
    // glyphPixels, for every direction their axes may take on the screen.
    float extent(float glyphPixels, int side, float pixelRatio) const;
    // Places each label beyond the glyph drawn as the footprint says, along
    // its axis' direction on the screen, and records its box there. units:
    // the overlay view's units per device pixel along x and y; depth: the
    // glyph's centre's; lit: the axis (in the glyph's frame) whose label is
    // drawn lighter, or null.
    void place(const OivOverlayFrame& frame, const SbVec2f& units, float depth,
               const SbVec3f* lit, OivCompassFootprint& drawn);
    // The label the footprint holds at pixel (0 to 5), or -1.
    int labelAt(const OivCompassFootprint& drawn, const SbVec2f& pixel) const;

private:
    // Half the width and the height of the largest label, in device pixels.
    SbVec2f labelHalfSize(int axis, float pixelRatio) const;
    void writeTexts();

    SoSeparator* branch_;
    SoSwitch* shown_;
    OivLabelAtlas atlas_;
    SoSwitch* label_switch_[oivLabelCount];
    SoBaseColor* fill_[oivLabelCount];
    bool safe_ = false;
    SoFaceSet* quad_[oivLabelCount];
    SoVertexProperty* corners_[oivLabelCount];

    SbString texts_[oivLabelCount];
    bool texts_set_ = false;
    bool negative_texts_set_ = false;
    bool negative_shown_ = false;
    bool z_down_ = true;
};

#endif
