#ifndef OIVNORV_APPS_HEADLESSCONTEXT_H
#define OIVNORV_APPS_HEADLESSCONTEXT_H

#include <cstdint>
#include <string>
#include <vector>

// A desktop OpenGL context drawing into an offscreen buffer of a fixed size,
// on Mesa's surfaceless EGL platform: no display and no window are needed.
class HeadlessContext {
public:
    HeadlessContext() = default;
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    // Creates the context and its buffer and makes them current; false with a
    // message when the platform offers no such context.
    bool open(int width, int height, std::string& error);

    // The buffer's pixels as RGBA8, rows from the top.
    void readPixels(std::vector<std::uint8_t>& rgba) const;

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

#endif
