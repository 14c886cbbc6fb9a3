/*
 * Sets up desktop OpenGL on EGL with no window, and hands back what was drawn as an image. Opening
 * goes from display to config to context to pbuffer, each step needing the one before, and ends
 * with the context current on the calling thread. Reading takes the pixels of the current context
 * at the size a successful open recorded, so open has to succeed first. The destructor releases
 * whatever handles were obtained, even when open stopped halfway.
 */
#include "HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <algorithm>

HeadlessContext::~HeadlessContext()
{
    if (display_ == nullptr)
        return;
    // EGL puts off destroying a context or surface that is still current, so both are unbound
    // first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ != nullptr)
        eglDestroySurface(display_, surface_);
    if (context_ != nullptr)
        eglDestroyContext(display_, context_);
    // The display itself stays initialised until the process ends:
    // terminating it unloads Mesa's driver, whose remaining allocations
    // would then be reported as leaks.
}

bool HeadlessContext::open(int width, int height, std::string& error)
{
    // An extension function, so it is looked up at run time; a null result ends in the same error
    // as a missing display.
    auto platformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = platformDisplay != nullptr
        ? platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
        : EGL_NO_DISPLAY;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        error = "no headless OpenGL: Mesa's surfaceless EGL platform is not available";
        return false;
    }
    // Kept only once initialised: the destructor takes a non-null display as one it may use.
    display_ = display;

    // A depth buffer of 24 bits at least: the scene and the glyphs need it.
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                             EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                             EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                             EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 24,
                             EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig can succeed with no match, hence the check of the count. The API is bound
    // before the context is created, because EGL would otherwise create one for OpenGL ES.
    if (!eglChooseConfig(display, wanted, &config, 1, &configs) || configs < 1
        || !eglBindAPI(EGL_OPENGL_API)) {
        error = "no headless OpenGL: no RGBA buffer with a depth buffer for desktop OpenGL";
        return false;
    }
    context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface_ = context_ != EGL_NO_CONTEXT ? eglCreatePbufferSurface(display, config, size)
                                          : EGL_NO_SURFACE;
    if (context_ == EGL_NO_CONTEXT || surface_ == EGL_NO_SURFACE
        || !eglMakeCurrent(display, surface_, surface_, context_)) {
        error = "no headless OpenGL context with a buffer of " + std::to_string(width) + "x"
              + std::to_string(height) + " pixels";
        return false;
    }
    // Recorded last, so the size stays 0 by 0 unless every step succeeded.
    width_ = width;
    height_ = height;
    return true;
}

void HeadlessContext::readPixels(std::vector<std::uint8_t>& rgba) const
{
    const size_t stride = size_t(width_) * 4;
    std::vector<std::uint8_t> bottomUp(stride * size_t(height_));
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    // OpenGL delivers the bottom row first: with a height of 3, output rows 0, 1, 2 come from rows
    // 2, 1, 0.
    for (int y = 0; y < height_; ++y)
        std::copy_n(&bottomUp[size_t(height_ - 1 - y) * stride], stride, &rgba[size_t(y) * stride]);
}
