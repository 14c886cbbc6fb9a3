/*
 * Draws scene graphs off screen in one shared context and returns each frame as an Image. get()
 * opens that context on first use, and each render resizes it to the size asked for before it
 * clears, draws and reads back. Opening and resizing report into the same string, which failure()
 * hands out.
 */
#include "HeadlessRenderer.h"

#include "HeadlessFrame.h"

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
    // The initialiser runs once per process, so a failed open is not tried again: later calls
    // return the same null.
    static HeadlessRenderer* renderer = [] {
        auto* r = new HeadlessRenderer;
        if (!r->context_.open(64, 64, failureText())) {
            delete r;
            return static_cast<HeadlessRenderer*>(nullptr);
        }
        return r;
    }();
    return renderer;
}

Image HeadlessRenderer::render(SoNode* root, int width, int height, const SbColor& background)
{
    return render([root](HeadlessFrame& frame) { frame.draw(root); }, width, height, background);
}

Image HeadlessRenderer::render(const std::function<void(HeadlessFrame&)>& draw, int width,
                               int height, const SbColor& background)
{
    Image image;
    // On a failed resize draw is not called and the image goes back as default-made.
    if (!context_.resize(width, height, failureText()))
        return image;
    HeadlessFrame frame(width, height, context_.cacheContext());
    frame.clear(background);
    draw(frame);
    frame.read(image);
    return image;
}
