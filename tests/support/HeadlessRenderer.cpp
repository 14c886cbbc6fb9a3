#include "HeadlessRenderer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoGLCacheContextElement.h>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

Image::Pixel Image::at(int x, int y) const
{
    const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

int Image::countDifferences(const Image& other, int tolerance) const
{
    if (width != other.width || height != other.height)
        return width * height;
    int count = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        for (size_t c = 0; c < 4; ++c) {
            if (std::abs(int(rgba[i + c]) - int(other.rgba[i + c])) > tolerance) {
                ++count;
                break;
            }
        }
    }
    return count;
}

Image::Extent Image::extentApartFrom(const Pixel& background, int tolerance) const
{
    Extent e{width, height, -1, -1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Pixel p = at(x, y);
            if (std::abs(p.r - background.r) <= tolerance && std::abs(p.g - background.g) <= tolerance
                && std::abs(p.b - background.b) <= tolerance)
                continue;
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
            e.top = std::min(e.top, y);
            e.bottom = std::max(e.bottom, y);
        }
    }
    return e;
}

bool Image::writePng(const std::string& path) const
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, &rgba[static_cast<size_t>(y) * width * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

Image Image::readPng(const std::string& path)
{
    Image image;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return image;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return Image();
    }
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGBA && png_get_bit_depth(png, info) == 8) {
        image.width = int(png_get_image_width(png, info));
        image.height = int(png_get_image_height(png, info));
        image.rgba.resize(size_t(image.width) * image.height * 4);
        std::vector<png_bytep> rows(size_t(image.height));
        for (int y = 0; y < image.height; ++y)
            rows[size_t(y)] = &image.rgba[size_t(y) * image.width * 4];
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return image;
}

namespace {
std::string& failureText()
{
    static std::string text;
    return text;
}
}  // namespace

const std::string& HeadlessRenderer::failure()
{
    return failureText();
}

HeadlessRenderer* HeadlessRenderer::get()
{
    static HeadlessRenderer* renderer = [] {
        auto* r = new HeadlessRenderer;
        if (!r->open()) {
            delete r;
            return static_cast<HeadlessRenderer*>(nullptr);
        }
        return r;
    }();
    return renderer;
}

bool HeadlessRenderer::open()
{
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    if (getPlatformDisplay != nullptr)
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        failureText() = "cannot open the surfaceless EGL display";
        return false;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                                       EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 24,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        failureText() = "no RGBA8 pbuffer config with a depth buffer";
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        failureText() = "desktop OpenGL is not available through EGL";
        return false;
    }
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
        failureText() = "cannot create an OpenGL context";
        return false;
    }
    display_ = display;
    config_ = config;
    context_ = context;
    cacheContext_ = SoGLCacheContextElement::getUniqueCacheContext();
    return resize(64, 64);
}

bool HeadlessRenderer::resize(int width, int height)
{
    if (surface_ != nullptr && width == width_ && height == height_)
        return true;
    if (surface_ != nullptr) {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroySurface(display_, surface_);
        surface_ = nullptr;
    }
    const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display_, config_, attributes);
    if (surface_ == EGL_NO_SURFACE || !eglMakeCurrent(display_, surface_, surface_, context_)) {
        surface_ = nullptr;
        failureText() = "cannot create or bind a pbuffer";
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

Image HeadlessRenderer::render(SoNode* root, int width, int height, const SbColor& background)
{
    Image image;
    if (!resize(width, height))
        return image;
    glViewport(0, 0, width, height);
    glClearColor(background[0], background[1], background[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Depth testing on, as a viewer's scene manager leaves it.
    glEnable(GL_DEPTH_TEST);

    const SbViewportRegion viewport(static_cast<short>(width), static_cast<short>(height));
    SoGLRenderAction action(viewport);
    action.setCacheContext(cacheContext_);
    action.apply(root);
    glFinish();

    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    std::vector<std::uint8_t> rows(image.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom-up; flip so that row 0 is the top of the window.
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&rows[(height - 1 - y) * stride], stride, &image.rgba[y * stride]);
    return image;
}
