#ifndef OIVNORVNODES_OIVOVERLAYVIEW_H
#define OIVNORVNODES_OIVOVERLAYVIEW_H

// One overlay of the layer with what it brings: its branch of the layer's
// graph, its placement and footprint in each frame, its parts under the
// pointer and their highlight. The layer draws its views in order, and a
// click goes to the first whose part lies under the pointer. Internal to
// the library.

#include "OivOverlayFrame.h"
#include "input/OivOverlayPart.h"

class SoNode;

class OivOverlayView {
public:
    OivOverlayView() = default;
    virtual ~OivOverlayView();
    OivOverlayView(const OivOverlayView&) = delete;
    OivOverlayView& operator=(const OivOverlayView&) = delete;

    // The branch the layer's graph draws, from the overlay's own camera on.
    virtual SoNode* branch() const = 0;
    virtual bool isVisible() const = 0;
    // At the start of a frame: places the overlay for it and writes where
    // it lands into the frame.
    virtual void place(OivOverlayFrame& frame) = 0;
    // The part drawn at pixel (viewport pixels from the lower left) in the
    // frame recorded, or within slack pixels of it; nothing where none.
    virtual OivOverlayPart partAt(const OivOverlayFrame& frame, const SbVec2f& pixel,
                                  float slack) = 0;
    // Draws part lighter where it is one of this overlay's, and no other of
    // its parts; true when that changed what is drawn.
    virtual bool highlight(const OivOverlayPart& part) = 0;
};

#endif
