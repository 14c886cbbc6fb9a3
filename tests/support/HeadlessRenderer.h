#ifndef OIVNORVNODES_TESTS_HEADLESSRENDERER_H
#define OIVNORVNODES_TESTS_HEADLESSRENDERER_H

#include <Inventor/SbColor.h>

#include <cstdint>
#include <string>
#include <vector>

class SoNode;

// An RGBA8 image with row 0 at the top, as a window shows it.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    struct Pixel {
        int r, g, b, a;
    };
    Pixel at(int x, int y) const;
    // Pixels that differ from those of other by more than tolerance in any
    // channel; images of another size differ everywhere.
    int countDifferences(const Image& other, int tolerance) const;
    // The smallest rectangle holding every pixel whose colour differs from
    // background by more than tolerance in a channel; inclusive, row 0 at
    // the top; left > right when there is none.
    struct Extent {
        int left, top, right, bottom;
    };
    Extent extentApartFrom(const Pixel& background, int tolerance) const;
    bool writePng(const std::string& path) const;
    // Decodes an 8-bit RGBA PNG; an empty image when the file is not one.
    static Image readPng(const std::string& path);
};

// Renders scene graphs with a real SoGLRenderAction into an EGL pbuffer on
// Mesa's surfaceless platform: no display, no window. Depth testing is on,
// as in a viewer.
class HeadlessRenderer {
public:
    // The process-wide renderer, or null when no EGL context can be had
    // (render tests then skip).
    static HeadlessRenderer* get();
    static const std::string& failure();

    Image render(SoNode* root, int width, int height,
                 const SbColor& background = SbColor(0, 0, 0));

    // Makes the context current on a pbuffer of the given size, for callers
    // that run render actions of their own (the benchmarks); false when that
    // fails. Their actions use cacheContext().
    bool makeCurrent(int width, int height) { return resize(width, height); }
    std::uint32_t cacheContext() const { return cacheContext_; }

private:
    HeadlessRenderer() = default;
    bool open();
    bool resize(int width, int height);

    void* display_ = nullptr;
    void* config_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t cacheContext_ = 0;
};

// Skips the current test when there is no headless GL. Only tests expand it:
// the renderer itself does not depend on GoogleTest.
#define REQUIRE_HEADLESS_GL(renderer)                                                   \
    HeadlessRenderer* renderer = HeadlessRenderer::get();                               \
    if (renderer == nullptr)                                                            \
    GTEST_SKIP() << "no headless GL context: " << HeadlessRenderer::failure()

#endif
