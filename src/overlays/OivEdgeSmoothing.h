#ifndef OIVNORVNODES_OIVEDGESMOOTHING_H
#define OIVNORVNODES_OIVEDGESMOOTHING_H

// Smooths the edges of what an overlay drew, in a host whose context has no
// multisampling (SoQt's viewers and headless contexts unless asked): a node
// after the overlay's shapes copies the overlay's box of the frame to a
// texture and draws it back through a filter that blends the pixels along
// its edges (after Lottes's FXAA) and leaves flat areas as they are. Drawn
// before the labels, which bring their own blended edges. Internal to the
// library.

#include <Inventor/SbBox2f.h>

#include <vector>

class SoAction;
class SoCallback;
class SoNode;
class SoState;
struct OivOverlayFrame;

class OivEdgeSmoothing {
public:
    OivEdgeSmoothing();
    ~OivEdgeSmoothing();
    OivEdgeSmoothing(const OivEdgeSmoothing&) = delete;
    OivEdgeSmoothing& operator=(const OivEdgeSmoothing&) = delete;

    SoNode* node() const;
    // The box (viewport pixels from the lower left) to smooth in the frame
    // being drawn; empty: none.
    void setBox(const OivOverlayFrame& frame, const SbBox2f& box);

private:
    // A context's texture and filter program.
    struct Context {
        int id = -1;
        unsigned texture = 0;
        unsigned program = 0;
        int width = 0;
        int height = 0;
        bool failed = false;
    };

    static void smoothCB(void* self, SoAction* action);
    void smooth(SoState* state);
    Context& contextFor(int id);

    SoCallback* node_;
    int box_[4] = {0, 0, 0, 0};  // x, y in the window; width, height
    std::vector<Context> contexts_;
};

#endif
