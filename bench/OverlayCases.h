#ifndef OIVNORVNODES_BENCH_OVERLAYCASES_H
#define OIVNORVNODES_BENCH_OVERLAYCASES_H

#include <vector>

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
    // The node reads the viewer's camera, which needs an X display.
    bool needsViewer;
};

// Every case, in the order of the reports.
const std::vector<OverlayCase>& overlayCases();

// The graphs a frame benchmark draws, all under the same orthographic
// camera (height 2, looking along -z): the overlay; a plain separator
// holding the overlay's children without its callback child (the same
// nodes, so the same transforms and glyph); that graph again with render
// caching off, as the overlay's callback leaves it; and the camera alone.
class OverlayScenes {
public:
    explicit OverlayScenes(const OverlayCase& overlayCase);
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

// A host's scene: many shapes under a root with render caching on, seen by
// a perspective camera. The overlay goes inside that root, or into a branch
// of its own (with an orthographic camera) beside it.
enum class OverlayPlacement { None, InsideRoot, OwnBranch };
SoSeparator* makeHostScene(const OverlayCase& overlayCase, OverlayPlacement placement);

#endif
