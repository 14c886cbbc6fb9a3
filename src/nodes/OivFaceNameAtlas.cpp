/*
 * Packs the coverage of six texts into one two-component image, held by a single shared
 * SoTexture2. A call to set stores a slot's text and size and, if either differs, has draw lay out
 * and fill the whole image anew. Positions and sizes belong to the last draw, so read them after
 * set, not before.
 */
#include "OivFaceNameAtlas.h"

#include "OivOverlaySupport.h"
#include "OivTextCoverage.h"

#include <Inventor/nodes/SoTexture2.h>

#include <algorithm>
#include <cmath>

OivFaceNameAtlas::OivFaceNameAtlas()
{
    texture_ = new SoTexture2;
    // A new node has no references; this one keeps it alive until the destructor's unref.
    texture_->ref();
    texture_->model = SoTexture2::MODULATE;
    texture_->wrapS = SoTexture2::CLAMP;
    texture_->wrapT = SoTexture2::CLAMP;
}

OivFaceNameAtlas::~OivFaceNameAtlas()
{
    texture_->unref();
}

bool OivFaceNameAtlas::set(int slot, const SbString& text, int pixels)
{
    Entry& e = entries_[slot];
    if (e.pixels == pixels && e.text == text)
        return false;
    e.text = text;
    e.pixels = pixels;
    // One slot's new height moves the slots stacked above it and can change the texture's size, so
    // all are redrawn.
    draw();
    return true;
}

// Luminance white everywhere, so that filtering blends the alpha alone;
// alpha the coverage: the base colour tints the letters. The texts are
// stacked from the texture's bottom, each in its margin.
void OivFaceNameAtlas::draw()
{
    OivTextCoverage covers[slots];
    int width = 1, height = 0;
    for (int i = 0; i < slots; ++i) {
        Entry& e = entries_[i];
        if (e.pixels > 0)
            covers[i] = oivCoverText(e.text, static_cast<float>(e.pixels), true);
        const OivTextCoverage& c = covers[i];
        e.size = SbVec2s(static_cast<short>(c.width), static_cast<short>(c.height));
        e.at = SbVec2s(margin, static_cast<short>(height + margin));
        width = std::max(width, c.width + 2 * margin);
        // With inks 10 and 12 texels high in slots 0 and 1, slot 0 starts at row 2 and slot 1 at
        // 14 + 2 = 16.
        height += c.height + 2 * margin;
    }
    texture_size_ = SbVec2s(static_cast<short>(oivPowerOfTwoAbove(width)),
                            static_cast<short>(oivPowerOfTwoAbove(std::max(1, height))));
    const int tw = texture_size_[0];
    image_.assign(static_cast<size_t>(tw) * texture_size_[1] * 2, 255);
    // Alpha is the second byte of each pair; texels outside the inks stay at 0.
    for (size_t k = 1; k < image_.size(); k += 2)
        image_[k] = 0;
    for (int i = 0; i < slots; ++i) {
        const Entry& e = entries_[i];
        const OivTextCoverage& c = covers[i];
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const size_t texel = static_cast<size_t>(e.at[1] + y) * tw + e.at[0] + x;
                image_[texel * 2 + 1] = static_cast<unsigned char>(std::lround(255.0f * c.at(c.x0 + x, c.y0 + y)));
            }
    }
    texture_->image.setValue(texture_size_, 2, image_.data());
}
