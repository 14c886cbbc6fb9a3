#ifndef OIVNORVNODES_OIVOVERLAYPART_H
#define OIVNORVNODES_OIVOVERLAYPART_H

// A part of the overlays a click acts on. Internal to the library.

#include <Inventor/SbVec3f.h>

class SoNode;

// A world axis shown by a compass glyph (in the glyph's own frame, which the
// compass turns to match the world's), or the horizon disc. Each glyph
// tells which axis a part of it shows, and which part shows an axis
// (OivBaseCompass::axisAt, axisPart); an axis label shows its axis.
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

#endif
