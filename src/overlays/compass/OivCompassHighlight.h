#ifndef OIVNORVNODES_OIVCOMPASSHIGHLIGHT_H
#define OIVNORVNODES_OIVCOMPASSHIGHLIGHT_H

// The compass glyph's part under the pointer, drawn again lighter. Internal
// to the library.

#include "OivCompassPlacement.h"
#include "input/OivOverlayPart.h"

class SoIndexedFaceSet;
class SoSeparator;
class SoSwitch;
class SoTransform;
class SoVertexProperty;

// The branch goes right after the compass, under the same camera; it is
// placed as the glyph is and takes no part in picks.
class OivCompassHighlight {
public:
    OivCompassHighlight();
    ~OivCompassHighlight();
    OivCompassHighlight(const OivCompassHighlight&) = delete;
    OivCompassHighlight& operator=(const OivCompassHighlight&) = delete;

    SoSeparator* branch() const { return branch_; }

    // Where the glyph is drawn in this frame.
    void place(const OivCompassPlacement& placement);
    // Shows the axis part lighter, and no other; nothing for another kind.
    // True when that changed what is drawn.
    bool show(const OivOverlayPart& part);
    const OivOverlayPart& shown() const { return shown_; }

private:
    void fillGlyphPart(const OivOverlayPart& part);

    OivOverlayPart shown_;
    SoSeparator* branch_;
    SoTransform* aspect_;
    SoTransform* placement_;
    SoSwitch* glyph_switch_;
    SoVertexProperty* glyph_part_;
    SoIndexedFaceSet* glyph_faces_;
};

#endif
