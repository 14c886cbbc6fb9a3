/*
 * Builds a desktop OpenGL context on EGL and binds it to a pbuffer for offscreen drawing. Control
 * runs from open through prepare, which makes the display, config and context once, to resize,
 * which makes the buffer and binds both to the calling thread. A failure in prepare is stored as
 * text and handed out by each later open. The second class parks whatever EGL binding its thread
 * has and restores it on destruction.
 */
#include "HeadlessContext.h"

#include <Inventor/elements/SoGLCacheContextElement.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>

HeadlessContext::~HeadlessContext()
{
    if (display_ == nullptr)
        return;
    // EGL puts off destroying a surface or context that is still current, so both are unbound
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

void HeadlessContext::prepare(int width, int height)
{
    if (prepared_)
        return;
    // Set before the work, so a failed attempt is not repeated. It is a plain flag without a lock:
    // a prepare started on another thread has to be finished before open is called.
    prepared_ = true;
    auto platformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = platformDisplay != nullptr
        ? platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
        : EGL_NO_DISPLAY;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        prepareError_ = "no headless OpenGL: Mesa's surfaceless EGL platform is not available";
        return;
    }
    // Stored only once initialised, so the destructor makes no EGL calls for a display that never
    // came up.
    display_ = display;

    // A depth buffer of 24 bits at least: the scene and the glyphs need it.
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                             EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                             EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                             EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 24,
                             EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig also succeeds when nothing matches, hence the test of the count.
    if (!eglChooseConfig(display, wanted, &config, 1, &configs) || configs < 1
        || !eglBindAPI(EGL_OPENGL_API)) {
        prepareError_ = "no headless OpenGL: no RGBA buffer with a depth buffer for desktop OpenGL";
        return;
    }
    config_ = config;
    context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context_ == EGL_NO_CONTEXT) {
        context_ = nullptr;
        prepareError_ = "no headless OpenGL context with a buffer of " + std::to_string(width) + "x"
                      + std::to_string(height) + " pixels";
    }
}

bool HeadlessContext::open(int width, int height, std::string& error)
{
    prepare(width, height);
    if (!prepareError_.empty()) {
        error = prepareError_;
        return false;
    }
    // The API is bound per thread: the thread that prepared may be another.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = "no headless OpenGL: no RGBA buffer with a depth buffer for desktop OpenGL";
        return false;
    }
    // Render caches hold GL objects of one context, so each open takes a fresh id; resize keeps
    // the context and therefore the id.
    cacheContext_ = SoGLCacheContextElement::getUniqueCacheContext();
    return resize(width, height, error);
}

bool HeadlessContext::resize(int width, int height, std::string& error)
{
    // An unchanged size returns without any EGL call, so nothing is bound again here.
    if (surface_ != nullptr && width == width_ && height == height_)
        return true;
    if (surface_ != nullptr) {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroySurface(display_, surface_);
        surface_ = nullptr;
    }
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display_, config_, size);
    if (surface == EGL_NO_SURFACE || !eglMakeCurrent(display_, surface, surface, context_)) {
        // surface_ stays null after a failure, so the next call tries again even at the size last
        // held.
        if (surface != EGL_NO_SURFACE)
            eglDestroySurface(display_, surface);
        error = "no headless OpenGL context with a buffer of " + std::to_string(width) + "x"
              + std::to_string(height) + " pixels";
        return false;
    }
    surface_ = surface;
    width_ = width;
    height_ = height;
    return true;
}

HeadlessContextReleased::HeadlessContextReleased()
    : display_(eglGetCurrentDisplay()), draw_(eglGetCurrentSurface(EGL_DRAW)),
      read_(eglGetCurrentSurface(EGL_READ)), context_(eglGetCurrentContext())
{
    // With nothing current both ends do nothing, so instances may nest.
    if (context_ != EGL_NO_CONTEXT)
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

// EGL binds per thread, so this must run on the thread that constructed the object.
HeadlessContextReleased::~HeadlessContextReleased()
{
    if (context_ != EGL_NO_CONTEXT)
        eglMakeCurrent(display_, draw_, read_, context_);
}
