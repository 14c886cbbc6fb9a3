#ifndef OIVNORVNODES_OIVOVERLAYVIEW_H
#define OIVNORVNODES_OIVOVERLAYVIEW_H

// One overlay of the layer with what it brings: its branch of the layer's
// graph, its placement and footprint in each frame, its parts under the
// pointer and their highlight. The layer draws its views in order, and a
// click goes to the first whose part lies under the pointer. Internal to
// the library.

#include "OivOverlayFrame.h"
#include "OivViewCache.h"
#include "input/OivOverlayPart.h"

#include <Inventor/SbBox2f.h>

class SoGLRenderAction;
class SoGroup;
class SoNode;
class SoSeparator;
class SoSwitch;

class OivOverlayView {
public:
    OivOverlayView();
    virtual ~OivOverlayView();
    OivOverlayView(const OivOverlayView&) = delete;
    OivOverlayView& operator=(const OivOverlayView&) = delete;

    // The branch the layer's graph draws: a switch that shows or hides the
    // overlay, and under it its own camera and light, then what the view
    // adds to part().
    SoNode* branch() const;
    bool isVisible() const;
    virtual void setVisible(bool visible);

    // The corner of the view the overlay goes to, and its size in logical
    // pixels (0: the overlay's own share of the view).
    virtual void setCorner(bool right, bool upper);
    void setSizePixels(float pixels) { size_pixels_ = pixels; }
    // At the start of a frame: places the overlay for it and writes where
    // it lands into the frame.
    virtual void place(OivOverlayFrame& frame) = 0;
    // The box of viewport pixels (from the lower left) the overlay drew
    // into in the frame recorded, for the depth clear before it; empty when
    // it drew nothing. A view that does not know clears the whole viewport.
    virtual SbBox2f drawnBox(const OivOverlayFrame& frame) const;
    // The part drawn at pixel (viewport pixels from the lower left) in the
    // frame recorded, or within slack pixels of it; nothing where none.
    virtual OivOverlayPart partAt(const OivOverlayFrame& frame, const SbVec2f& pixel,
                                  float slack) = 0;
    // Draws part lighter where it is one of this overlay's, and no other of
    // its parts; true when that changed what is drawn.
    virtual bool highlight(const OivOverlayPart& part) = 0;

    // Whether its shapes test depth, and their box is cleared for them.
    virtual bool needsDepth() const { return true; }
    // The texture that keeps what kept() holds through still frames.
    OivViewCache& cache() { return cache_; }
    // At the start of a frame, once placed: decides whether the view draws
    // its kept part itself in this frame (cache().wasKept()); changes
    // counts the changes to the layer's graph outside drawing.
    void prepareCache(SoGLRenderAction* action, const OivOverlayFrame& frame, uint64_t changes);

protected:
    // Where the view adds its nodes, after the overlay's camera and light:
    // first into kept(), what a still frame may take from a texture (opaque,
    // or over its own opaque pixels), then into part(), what is drawn in
    // every frame over it.
    SoGroup* kept() const { return cache_.content(); }
    SoSeparator* part() const { return part_; }
    // Whether the kept part may be kept in this frame: not while it changes
    // by itself.
    virtual bool keepable() const { return true; }
    // The overlay camera, for a view that matches its mapping to the host's.
    SoNode* camera() const { return camera_; }

    bool right_ = false;
    bool upper_ = false;
    float size_pixels_ = 0.0f;

private:
    SoSwitch* shown_;
    SoSeparator* part_;
    SoNode* camera_;
    OivViewCache cache_;
};

#endif
