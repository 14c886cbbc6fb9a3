#include "HeadlessFrame.h"

#include <Inventor/SbViewportRegion.h>

#include <GL/gl.h>

#include <algorithm>

HeadlessFrame::HeadlessFrame(int width, int height, std::uint32_t cacheContext)
    : action_(SbViewportRegion(short(width), short(height))), width_(width), height_(height)
{
    action_.setCacheContext(cacheContext);
}

void HeadlessFrame::clear(const SbColor& background)
{
    glViewport(0, 0, width_, height_);
    glClearColor(background[0], background[1], background[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // As the platform's viewers draw: with the depth test on.
    glEnable(GL_DEPTH_TEST);
}

void HeadlessFrame::finish()
{
    glFinish();
}

void HeadlessFrame::read(Image& image)
{
    const size_t stride = size_t(width_) * 4;
    bottomUp_.resize(stride * size_t(height_));
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp_.data());
    // GL reads bottom-up; row 0 of the image is the top of the window.
    image.width = width_;
    image.height = height_;
    image.rgba.resize(bottomUp_.size());
    for (int y = 0; y < height_; ++y)
        std::copy_n(&bottomUp_[size_t(height_ - 1 - y) * stride], stride, &image.rgba[size_t(y) * stride]);
}
