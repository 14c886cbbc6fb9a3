#ifndef OIVNORV_HEADLESS_HEADLESSFRAME_H
#define OIVNORV_HEADLESS_HEADLESSFRAME_H

#include "Image.h"

#include <Inventor/SbColor.h>
#include <Inventor/actions/SoGLRenderAction.h>

#include <cstdint>
#include <vector>

class SoNode;

// Frames drawn as the platform's viewers draw them, into the current
// headless context: the viewport, the background, depth testing on, then an
// SoGLRenderAction over the graphs. One action serves every frame, as in a
// viewer, so that render caches carry over from one frame to the next.
class HeadlessFrame {
public:
    // cacheContext: the context's, HeadlessContext::cacheContext().
    HeadlessFrame(int width, int height, std::uint32_t cacheContext);

    // Starts a frame.
    void clear(const SbColor& background);
    void draw(SoNode* root) { action_.apply(root); }
    // Waits until GL has drawn what the frame asked for.
    void finish();
    // The frame's pixels, once drawn.
    void read(Image& image);

private:
    SoGLRenderAction action_;
    int width_;
    int height_;
    std::vector<std::uint8_t> bottomUp_;
};

#endif
