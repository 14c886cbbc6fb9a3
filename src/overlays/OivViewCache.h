#ifndef OIVNORVNODES_OIVVIEWCACHE_H
#define OIVNORVNODES_OIVVIEWCACHE_H

// An overlay's opaque drawing kept in a texture while nothing it shows
// changes: a still frame then draws one quad in place of the overlay's
// shapes. The drawing goes into a framebuffer object of the overlay's box,
// drawn exactly as it would be on the screen (the same viewport, moved by
// the box's corner), in the first frame after one just like it, and is put
// back texel on pixel; only the pixels it drew are put back, so what lies
// there in the host's image stays. What it holds must be opaque or lie
// over its own opaque pixels: the colour it keeps is what was drawn there.
// A frame that differs from the last (a turned camera, a resized window,
// any change to the layer's graph) draws the overlay itself. Internal to
// the library.

#include <Inventor/SbRotation.h>
#include <Inventor/SbVec2s.h>

#include <cstdint>

class SbBox2f;
class SoAction;
class SoGLRenderAction;
class SoGroup;
class SoNode;
class SoState;
class SoSwitch;
struct OivOverlayFrame;

class OivViewCache {
public:
    OivViewCache();
    ~OivViewCache();
    OivViewCache(const OivViewCache&) = delete;
    OivViewCache& operator=(const OivViewCache&) = delete;

    // Where a view puts what may be kept, and the group that holds it, to
    // go in the view's branch after its camera and light.
    SoGroup* content() const { return content_; }
    SoGroup* branch() const { return branch_; }

    // At the start of a frame, once the view is placed: whether the content
    // draws itself in this frame (and needs the depth buffer), or comes
    // from the texture, kept or drawn into it now (wasKept). changes counts
    // the layer's graph's changes outside drawing.
    void prepare(SoGLRenderAction* action, const OivOverlayFrame& frame, const SbBox2f& box,
                 uint64_t changes, bool allowed);

    // Whether the frame prepared last takes the content from the texture.
    bool wasKept() const { return mode_ != Mode::Direct; }

private:
    enum class Mode { Direct, Draw, Kept };

    struct Key {
        uint32_t context = 0;
        SbVec2s window{0, 0};
        SbVec2s origin{0, 0};
        SbVec2s size{0, 0};
        SbVec2s boxCorner{0, 0};
        SbVec2s boxSize{0, 0};
        float pixelRatio = 0.0f;
        SbRotation turn;
        uint64_t changes = 0;
        bool valid = false;

        bool operator==(const Key& other) const;
    };

    // The GL objects of one context.
    struct Target {
        uint32_t context = 0;
        unsigned int framebuffer = 0;
        unsigned int color = 0;
        unsigned int depth = 0;
        unsigned int texture = 0;  // the drawing copied out, to sample
        SbVec2s size{0, 0};
    };

    static void startCB(void* cache, SoAction* action);
    static void endCB(void* cache, SoAction* action);
    static void contextDestroyedCB(uint32_t context, void* cache);
    void run(SoGLRenderAction* action);
    bool makeTarget(SoState* state);
    void drawInto(SoGLRenderAction* action);
    void putBack() const;
    void releaseTarget();

    SoGroup* branch_;
    SoSwitch* holder_;
    SoGroup* content_;
    bool supported_ = true;
    Mode mode_ = Mode::Direct;
    Key last_;
    Key kept_;
    Target target_;
};

#endif
