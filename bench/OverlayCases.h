#ifndef OIVNORVNODES_BENCH_OVERLAYCASES_H
#define OIVNORVNODES_BENCH_OVERLAYCASES_H

#include <vector>

namespace benchmark {
class State;
}
class FrameRenderer;
class SoCallback;
class SoField;
class SoNode;
class SoSeparator;

// A node that runs per frame through a callback child in front of its
// other children, as a host places it, with what its benchmarks compare.
struct OverlayCase {
    const char* name;
    // A new node, set up as a host sets it up (viewer, glyph kind).
    SoSeparator* (*makeOverlay)();
    // The one field the node writes in every frame by design, or null.
    const SoField* (*perFrameField)(SoSeparator* overlay);
    // A frame with a still camera must allocate nothing outside the GL
    // driver.
    bool allocationFree;
    // The node reads the viewer's camera, which needs an X display.
    bool needsViewer;
};

// Every case, in the order of the reports.
const std::vector<OverlayCase>& overlayCases();

// The renderer for a benchmark of the case (or of no case), with the viewer's
// camera still; null, the error reported on the state, when there is no GL
// context or the case needs a viewer and there is none.
FrameRenderer* benchRenderer(benchmark::State& state, const OverlayCase* overlayCase);

// The graphs a frame benchmark draws, all under the same orthographic
// camera (height 2, looking along -z): the overlay; a plain separator
// holding a copy of the overlay's children without its callback child (the
// same transforms and glyph, copied once the overlay has drawn its first
// frames, so with the values its callback wrote); that graph again with
// render caching off, as the overlay's callback leaves it; and the camera
// alone. The copies share no node with the overlay: what the overlay writes
// in its frames does not reach them.
class OverlayScenes {
public:
    OverlayScenes(const OverlayCase& overlayCase, FrameRenderer* renderer);
    ~OverlayScenes();
    OverlayScenes(const OverlayScenes&) = delete;
    OverlayScenes& operator=(const OverlayScenes&) = delete;

    SoSeparator* overlay() const { return overlay_; }
    SoCallback* callback() const;
    SoSeparator* overlayRoot() const { return overlayRoot_; }
    SoSeparator* plainRoot() const { return plainRoot_; }
    SoSeparator* uncachedRoot() const { return uncachedRoot_; }
    SoSeparator* emptyRoot() const { return emptyRoot_; }

private:
    SoSeparator* overlay_;
    SoSeparator* overlayRoot_;
    SoSeparator* plainRoot_;
    SoSeparator* uncachedRoot_;
    SoSeparator* emptyRoot_;
};

// Frames drawn before measuring: the first frames build caches and, for the
// Christmas tree, see each step of its 31-frame blink cycle once.
constexpr int kWarmUpFrames = 64;

// A host's scene of `shapes` shapes of four kinds in four colours on a
// square grid, each placed by a translation from the one before, after its
// own perspective camera (the first child), a light and a low complexity;
// the root caches as Coin decides.
SoSeparator* makeShapeGrid(int shapes);

// A host's scene: many shapes under a root with render caching on, seen by
// a perspective camera. The overlay, in a separator with an orthographic
// camera, goes inside that root as its first child, or beside the root
// under a common parent.
enum class OverlayPlacement { None, InsideRoot, OwnBranch };
SoSeparator* makeHostScene(const OverlayCase& overlayCase, OverlayPlacement placement);

#endif
