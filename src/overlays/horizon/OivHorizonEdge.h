#ifndef OIVNORVNODES_OIVHORIZONEDGE_H
#define OIVNORVNODES_OIVHORIZONEDGE_H

// The horizon's edges as the layer draws them over the disc: a round white
// rim over the node's many-sided one (wide enough to hide its sides), a
// device pixel soft each side, and
// the dark bezel's outermost pixels fading out. One shape: a ring of a few
// triangles textured with the edges worked out for each device pixel, its
// texels on the pixels, so that the edges are round and smooth at any size
// and pixel ratio, in any host, multisampled or not. Unpickable, writes no
// depth. Internal to the library.

#include <Inventor/SbColor.h>
#include <Inventor/SbVec2f.h>
#include <Inventor/SbVec2s.h>

#include <vector>

class SoSeparator;
class SoTexture2;
class SoVertexProperty;

class OivHorizonEdge {
public:
    OivHorizonEdge(const SbColor& rim, const SbColor& bezel);
    ~OivHorizonEdge();
    OivHorizonEdge(const OivHorizonEdge&) = delete;
    OivHorizonEdge& operator=(const OivHorizonEdge&) = delete;

    // Goes after the disc, under the overlays' camera.
    SoSeparator* branch() const { return branch_; }

    // The disc's centre in device pixels from the viewport's lower left,
    // its radius and the bezel's outer radius in device pixels, and the
    // view's units per device pixel about the viewport's middle. The
    // texture is worked out again only when one of them changed.
    void place(const SbVec2f& centre, float discPixels, float bezelPixels,
               const SbVec2f& viewportMiddle, float unitsPerPixel);

    // The rim's and the bezel's opacity at a distance of pixels from the
    // centre: what each device pixel's middle gets.
    float rimOpacity(float pixels) const;
    float bezelOpacity(float pixels) const;

private:
    void drawTexture();

    SbColor rim_;
    SbColor bezel_;
    SoSeparator* branch_;
    SoTexture2* texture_;
    SoVertexProperty* ring_;
    SbVec2f centre_{-1.0f, -1.0f};
    float disc_ = -1.0f;
    float sag_ = 0.0f;  // how far the node's rim sides come inside the circle
    float outer_ = -1.0f;
    SbVec2f middle_;
    float units_ = 0.0f;
    SbVec2s corner_{0, 0};  // the texture's lower-left device pixel
    SbVec2s size_{0, 0};    // the pixels worked out
    SbVec2s texture_size_{0, 0};
    std::vector<unsigned char> image_;
};

#endif
