#ifndef OIVNORVNODES_OIVOVERLAYPARTS_H
#define OIVNORVNODES_OIVOVERLAYPARTS_H

// The parts of the overlays a click acts on, and a lighter copy of the one
// under the pointer drawn over it.
// Internal to the library.

#include "OivInternal.h"

#include <Inventor/SbVec2f.h>
#include <Inventor/SbVec2s.h>
#include <Inventor/SbVec3f.h>

class OivCompass;
class OivHorizonGiro;
class SoAction;
class SoGLRenderAction;
class SoIndexedFaceSet;
class SoNode;
class SoSeparator;
class SoSwitch;
class SoVertexProperty;

// A clickable part: a world axis shown by a compass glyph (in the glyph's
// own frame, which the compass turns to match the world's), or the horizon
// disc. Each glyph tells which axis a part of it shows, and which part shows
// an axis (OivBaseCompass::axisAt, axisPart); an axis label shows its axis.
struct OivOverlayPart {
    enum Kind { NOTHING, AXIS, HORIZON };
    Kind kind = NOTHING;
    SoNode* overlay = nullptr;  // the glyph or the horizon; not referenced
    SbVec3f axis{0, 0, 0};

    bool operator==(const OivOverlayPart& other) const
    {
        return kind == other.kind && overlay == other.overlay && axis == other.axis;
    }
    bool operator!=(const OivOverlayPart& other) const { return !(*this == other); }
};

// A circle in viewport pixels from the lower left; one of a radius below 0
// holds nothing.
struct OivScreenDisc {
    SbVec2f centre{0.0f, 0.0f};
    float radius = -1.0f;

    bool holds(const SbVec2f& pixel, float slack) const
    {
        return radius >= 0.0f && (pixel - centre).length() <= radius + slack;
    }
};

// The hovered part, drawn again lighter. The two branches go right after
// the compass and the horizon, under the same camera; they follow each
// overlay's placement and take no part in picks.
class OIVNORVNODES_INTERNAL OivOverlayHighlight {
public:
    OivOverlayHighlight(OivCompass* compass, OivHorizonGiro* horizon);
    ~OivOverlayHighlight();
    OivOverlayHighlight(const OivOverlayHighlight&) = delete;
    OivOverlayHighlight& operator=(const OivOverlayHighlight&) = delete;

    SoSeparator* compassBranch() const { return compass_branch_; }
    SoSeparator* horizonBranch() const { return horizon_branch_; }

    // Shows the part lighter, and no other; true when that changed what is
    // drawn.
    bool show(const OivOverlayPart& part);
    const OivOverlayPart& shown() const { return shown_; }

private:
    void fillGlyphPart(const OivOverlayPart& part);
    // Before the highlight is drawn: a glyph the compass no longer holds
    // (its type was set) shows nothing.
    static void checkGlyphCB(void* highlight, SoAction* action);
    void checkGlyph(SoGLRenderAction* action);

    OivOverlayPart shown_;
    OivCompass* compass_;  // not referenced: the owner holds it
    SoSeparator* compass_branch_;
    SoSeparator* horizon_branch_;
    SoSwitch* glyph_switch_;
    SoSwitch* horizon_switch_;
    SoVertexProperty* glyph_part_;
    SoIndexedFaceSet* glyph_faces_;
};

#endif
