#ifndef OIVNORVNODES_TESTS_HEADLESSRENDERER_H
#define OIVNORVNODES_TESTS_HEADLESSRENDERER_H

#include "HeadlessContext.h"
#include "Image.h"

#include <Inventor/SbColor.h>

#include <functional>
#include <string>

class HeadlessFrame;
class SoNode;

// Renders scene graphs with a real SoGLRenderAction into the headless EGL
// context: no display, no window. Depth testing is on, as in a viewer.
class HeadlessRenderer {
public:
    // The process-wide renderer, or null when no EGL context can be had
    // (render tests then skip).
    static HeadlessRenderer* get();
    static const std::string& failure();

    Image render(SoNode* root, int width, int height,
                 const SbColor& background = SbColor(0, 0, 0));
    // A frame of the size, cleared, in which draw draws what it likes (one
    // graph after another, or a render manager's frame).
    Image render(const std::function<void(HeadlessFrame&)>& draw, int width, int height,
                 const SbColor& background = SbColor(0, 0, 0));
    // For render actions of a test's own.
    std::uint32_t cacheContext() const { return context_.cacheContext(); }

private:
    HeadlessRenderer() = default;

    HeadlessContext context_;
};

// Skips the current test when there is no headless GL. Only tests expand it:
// the renderer itself does not depend on GoogleTest.
#define REQUIRE_HEADLESS_GL(renderer)                                                   \
    HeadlessRenderer* renderer = HeadlessRenderer::get();                               \
    if (renderer == nullptr)                                                            \
    GTEST_SKIP() << "no headless GL context: " << HeadlessRenderer::failure()

#endif
