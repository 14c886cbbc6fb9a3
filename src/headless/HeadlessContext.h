#ifndef OIVNORV_HEADLESS_HEADLESSCONTEXT_H
#define OIVNORV_HEADLESS_HEADLESSCONTEXT_H

#include <cstdint>
#include <string>

// A desktop OpenGL context drawing into an offscreen buffer, on Mesa's
// surfaceless EGL platform: no display and no window are needed.
class HeadlessContext {
public:
    HeadlessContext() = default;
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    // Creates the context with a buffer of the size and makes them current;
    // false with a message when the platform offers no such context.
    bool open(int width, int height, std::string& error);
    // The slow part of open (Mesa's driver loaded, the context made, not
    // current), which a program may run on another thread while it does
    // other work; open then finishes it on the thread that draws. Its
    // failure is open's, with the same message.
    void prepare(int width, int height);
    // Makes the context current on a buffer of the size, made anew when the
    // size changes; false with a message when that fails.
    bool resize(int width, int height, std::string& error);

    // The render caches' context, for SoGLRenderAction::setCacheContext.
    std::uint32_t cacheContext() const { return cacheContext_; }

private:
    bool prepared_ = false;
    std::string prepareError_;
    void* display_ = nullptr;
    void* config_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t cacheContext_ = 0;
};

// A GLX viewer does not draw while an EGL context is current in the process:
// this releases the thread's EGL context, whichever it is, for its lifetime,
// and makes it current again after.
class HeadlessContextReleased {
public:
    HeadlessContextReleased();
    ~HeadlessContextReleased();
    HeadlessContextReleased(const HeadlessContextReleased&) = delete;
    HeadlessContextReleased& operator=(const HeadlessContextReleased&) = delete;

private:
    void* display_;
    void* draw_;
    void* read_;
    void* context_;
};

#endif
