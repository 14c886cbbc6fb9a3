#pragma once

#include <Inventor/errors/SoDebugError.h>
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstring>

// A desktop OpenGL context on Mesa's surfaceless platform, drawing into a
// pbuffer of the size given with a depth buffer, made current: no display
// and no X server. Links EGL (OpenGL::EGL, or pkg-config's egl).
inline bool openEglContext(int width, int height)
{
    auto platformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (platformDisplay == nullptr)
        return false;
    EGLDisplay display = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        return false;
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                             EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                             EGL_DEPTH_SIZE, 24, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(display, wanted, &config, 1, &configs) || configs < 1 || !eglBindAPI(EGL_OPENGL_API))
        return false;
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, size);
    return context != EGL_NO_CONTEXT && surface != EGL_NO_SURFACE
        && eglMakeCurrent(display, surface, surface, context);
}

// Coin looks for a GLX context when it first draws in one of EGL's and
// warns "glxglue_isdirect(): Couldn't get current GLX context", which is
// harmless here. After this call Coin's debug messages go through a handler
// that drops that one warning and hands every other to the handler Coin had.
inline void dropGlxWarning()
{
    static SoErrorCB* const coinHandler = SoDebugError::getHandlerCallback();
    static void* const coinHandlerData = SoDebugError::getHandlerData();
    SoDebugError::setHandlerCallback([](const SoError* error, void*) {
        if (std::strstr(error->getDebugString().getString(), "glxglue_isdirect") == nullptr)
            coinHandler(error, coinHandlerData);
    }, nullptr);
}
