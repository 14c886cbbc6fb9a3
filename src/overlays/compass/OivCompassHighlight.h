#ifndef OIVNORVNODES_OIVCOMPASSHIGHLIGHT_H
#define OIVNORVNODES_OIVCOMPASSHIGHLIGHT_H

// The compass glyph's part under the pointer, drawn again lighter; in the
// colour-blind-safe palette, every part of the glyph that shows an axis
// drawn again in the palette's colours under it. Internal to the library.

#include "OivCompassPlacement.h"
#include "input/OivOverlayPart.h"

#include <Inventor/SoType.h>

class OivBaseCompass;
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

    // The colour-blind-safe palette on or off.
    void setSafe(bool safe);
    // In each frame, the glyph the compass holds: its parts are drawn again
    // in the palette's colours when it is on (measured again only for
    // another glyph).
    void paint(const OivBaseCompass* glyph);

private:
    void fillGlyphPart(const OivOverlayPart& part);

    bool safe_ = false;
    const OivBaseCompass* painted_ = nullptr;
    SoType painted_type_;
    SoSwitch* paint_switch_;
    SoVertexProperty* paint_part_;
    SoIndexedFaceSet* paint_faces_;
    OivOverlayPart shown_;
    SoSeparator* branch_;
    SoTransform* aspect_;
    SoTransform* placement_;
    SoSwitch* glyph_switch_;
    SoVertexProperty* glyph_part_;
    SoIndexedFaceSet* glyph_faces_;
};

#endif
