/*
 * Draws a set of short texts into one texture and places each as a textured quad. set compares its
 * arguments with what was last drawn and calls draw only on a change; draw lays out the entries,
 * composes letters and outline into image_ and hands it to the texture node. writeQuad then reads
 * an entry's offset, size and place in the texture, so it has to follow the set that holds its
 * text, and run again after a redraw has moved the entries.
 */
#include "OivLabelAtlas.h"

#include "OivOverlayGraph.h"
#include "OivOverlaySupport.h"
#include "OivTextCoverage.h"

#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoTexture2.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <algorithm>
#include <cmath>

namespace {

// The outline's shade, the letters' white.
const float outlineShade = 0.05f;

// The outline: the letters again, dark, moved the outline's width each way.
const int outlineDirections[8][2] = {
    { 1,  0}, {-1,  0}, { 0,  1}, { 0, -1},
    { 1,  1}, {-1,  1}, { 1, -1}, {-1, -1},
};

// Clamps before scaling, so values outside 0 to 1 cannot wrap round in the byte; 0.05 becomes 13.
unsigned char byteOf(float v)
{
    return static_cast<unsigned char>(std::lround(255.0f * std::min(1.0f, std::max(0.0f, v))));
}

}  // namespace

OivLabelAtlas::OivLabelAtlas()
{
    auto* group = new SoGroup;
    group->ref();
    texture_ = oivAddTexelTexture(group);
    branch_ = group;
}

OivLabelAtlas::~OivLabelAtlas()
{
    branch_->unref();
}

SoNode* OivLabelAtlas::branch() const
{
    return branch_;
}

bool OivLabelAtlas::hasFont() const
{
    return oivHasTextFont();
}

// Texts beyond maxTexts are dropped. The count is cut before the comparison, so that an overlong
// list still matches what was drawn and does not redraw each time.
void OivLabelAtlas::set(const SbString* texts, int count, float pixels, int outline)
{
    count = std::min(count, maxTexts);
    bool same = count == count_ && pixels == pixels_ && outline == outline_;
    for (int i = 0; same && i < count; ++i)
        same = entries_[i].text == texts[i];
    if (same)
        return;
    count_ = count;
    pixels_ = pixels;
    outline_ = outline;
    for (int i = 0; i < count; ++i)
        entries_[i].text = texts[i];
    draw();
}

// Each text's coverage, its outline the coverage moved each way and taken
// at its most, the letters over it: colour and alpha not premultiplied, as
// GL blends them. The texts are stacked from the texture's bottom, a texel
// apart.
void OivLabelAtlas::draw()
{
    OivTextCoverage covers[maxTexts];
    for (int i = 0; i < count_; ++i)
        covers[i] = oivCoverText(entries_[i].text, pixels_, false);
    const int o = outline_;
    int width = 1, height = 0;
    for (int i = 0; i < count_; ++i) {
        Entry& e = entries_[i];
        const OivTextCoverage& c = covers[i];
        // Room for the outline on both sides: with an outline of 2, a text of 30 by 10 takes 34 by
        // 14, and the next starts at row 15. An empty text gets no size but still advances a row.
        e.size = c.width > 0 ? SbVec2s(static_cast<short>(c.width + 2 * o),
                                       static_cast<short>(c.height + 2 * o))
                             : SbVec2s(0, 0);
        e.offset = SbVec2s(static_cast<short>(c.x0 - o), static_cast<short>(c.y0 - o));
        e.at = SbVec2s(0, static_cast<short>(height));
        width = std::max(width, static_cast<int>(e.size[0]));
        height += e.size[1] + 1;
    }
    texture_size_ = SbVec2s(static_cast<short>(oivPowerOfTwoAbove(width)),
                            static_cast<short>(oivPowerOfTwoAbove(std::max(1, height))));
    const int tw = texture_size_[0];
    // Clearing to zero leaves the gaps between texts, and the space beside shorter ones, fully
    // transparent.
    image_.assign(static_cast<size_t>(tw) * texture_size_[1] * 4, 0);
    for (int i = 0; i < count_; ++i) {
        const Entry& e = entries_[i];
        const OivTextCoverage& c = covers[i];
        for (int y = 0; y < e.size[1]; ++y) {
            for (int x = 0; x < e.size[0]; ++x) {
                const int bx = e.offset[0] + x;
                const int by = e.offset[1] + y;
                const float fill = c.at(bx, by);
                float dark = 0.0f;
                // Reading at the pixel less the shift gives the coverage moved by the shift. The
                // reads reach up to twice the outline's width outside the text's own box, where
                // the coverage has to answer too.
                for (const int* d : outlineDirections)
                    dark = std::max(dark, c.at(bx - d[0] * o, by - d[1] * o));
                // White letters over the dark outline, divided by alpha to undo the
                // premultiplying: fill 0.5 over dark 1 gives alpha 1 and shade 0.525. Where alpha
                // is 0 there is nothing to divide.
                const float alpha = fill + dark * (1.0f - fill);
                const float shade =
                    alpha > 0.0f ? (fill + dark * (1.0f - fill) * outlineShade) / alpha : 0.0f;
                unsigned char* p =
                    &image_[(static_cast<size_t>(e.at[1] + y) * tw + e.at[0] + x) * 4];
                p[0] = p[1] = p[2] = byteOf(shade);
                p[3] = byteOf(alpha);
            }
        }
    }
    texture_->image.setValue(texture_size_, 4, image_.data());
}

// The index must be one of the last set's texts; it is not checked. A text without size gives a
// quad shrunk to a point.
void OivLabelAtlas::writeQuad(int i, const SbVec2f& anchor, const SbVec2f& viewportMiddle,
                              const SbVec2f& unitsPerPixel, float z, SoVertexProperty* quad) const
{
    const Entry& e = entries_[i];
    // From pixels to view units about the viewport's middle: anchor 100, offset -2, middle 400 and
    // 0.01 units a pixel give -3.02.
    const float x0 = (anchor[0] + e.offset[0] - viewportMiddle[0]) * unitsPerPixel[0];
    const float y0 = (anchor[1] + e.offset[1] - viewportMiddle[1]) * unitsPerPixel[1];
    const float x1 = x0 + e.size[0] * unitsPerPixel[0];
    const float y1 = y0 + e.size[1] * unitsPerPixel[1];
    const SbVec3f corners[4] = {SbVec3f(x0, y0, z), SbVec3f(x1, y0, z), SbVec3f(x1, y1, z),
                                SbVec3f(x0, y1, z)};
    const float s0 = static_cast<float>(e.at[0]) / texture_size_[0];
    const float t0 = static_cast<float>(e.at[1]) / texture_size_[1];
    const float s1 = static_cast<float>(e.at[0] + e.size[0]) / texture_size_[0];
    const float t1 = static_cast<float>(e.at[1] + e.size[1]) / texture_size_[1];
    const SbVec2f texels[4] = {SbVec2f(s0, t0), SbVec2f(s1, t0), SbVec2f(s1, t1), SbVec2f(s0, t1)};
    // Writing a field notifies the scene even when the values are equal, so an unchanged quad is
    // left alone. The texture coordinates are compared too, since a redraw can move a text in the
    // texture while its corners stay.
    bool same = quad->vertex.getNum() == 4 && quad->texCoord.getNum() == 4;
    for (int k = 0; same && k < 4; ++k)
        same = quad->vertex[k] == corners[k] && quad->texCoord[k] == texels[k];
    if (same)
        return;
    quad->vertex.setValues(0, 4, corners);
    quad->texCoord.setValues(0, 4, texels);
}
