#include "OivLabelAtlas.h"

#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoTexture2.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

const char* const fontName = "DejaVu Sans:Bold";
// The outline's shade, the letters' white.
const float outlineShade = 0.05f;

// The outline: the letters again, dark, moved the outline's width each way.
const int outlineDirections[8][2] = {
    { 1,  0}, {-1,  0}, { 0,  1}, { 0, -1},
    { 1,  1}, {-1,  1}, { 1, -1}, {-1, -1},
};

// The face every atlas sets its letters in, opened once; null when
// fontconfig knows no font at all. FreeType's face is not for two threads
// at once: the mutex guards it.
struct Font {
    std::mutex mutex;
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    Font()
    {
        if (FT_Init_FreeType(&library) != 0)
            return;
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(fontName));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcChar8* file = nullptr;
        if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            FT_New_Face(library, reinterpret_cast<const char*>(file), 0, &face);
        if (match != nullptr)
            FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
};

Font& font()
{
    static Font* const shared = new Font;  // kept to the end of the process
    return *shared;
}

int powerOfTwoAbove(int n)
{
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

// One text's letters as coverage in [0, 1], in pixels of the baseline's
// frame: x from the middle of its advance, y up from the baseline.
struct Coverage {
    int x0 = 0, y0 = 0, width = 0, height = 0;
    std::vector<float> value;  // row by row from the bottom

    float at(int x, int y) const
    {
        x -= x0;
        y -= y0;
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0.0f;
        return value[static_cast<size_t>(y) * width + x];
    }
};

// Lays out and renders text in face, its size set: the pen's advances as
// FreeType hints them, whole pixels.
Coverage cover(FT_Face face, const SbString& text)
{
    Coverage c;
    const char* letters = text.getString();
    const int n = text.getLength();
    // First the advance and the box the letters' bitmaps take.
    int pen = 0, left = 0, right = 0, bottom = 0, top = 0;
    bool inked = false;
    for (int i = 0; i < n; ++i) {
        if (FT_Load_Char(face, static_cast<unsigned char>(letters[i]), FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot g = face->glyph;
        if (g->bitmap.width > 0 && g->bitmap.rows > 0) {
            const int l = pen + g->bitmap_left;
            const int r = l + static_cast<int>(g->bitmap.width);
            const int t = g->bitmap_top;
            const int b = t - static_cast<int>(g->bitmap.rows);
            left = inked ? std::min(left, l) : l;
            right = inked ? std::max(right, r) : r;
            top = inked ? std::max(top, t) : t;
            bottom = inked ? std::min(bottom, b) : b;
            inked = true;
        }
        pen += static_cast<int>((g->advance.x + 32) >> 6);
    }
    if (!inked)
        return c;
    const int start = -pen / 2;
    c.x0 = start + left;
    c.y0 = bottom;
    c.width = right - left;
    c.height = top - bottom;
    c.value.assign(static_cast<size_t>(c.width) * c.height, 0.0f);
    pen = start;
    for (int i = 0; i < n; ++i) {
        if (FT_Load_Char(face, static_cast<unsigned char>(letters[i]), FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bitmap = g->bitmap;
        for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
            const int y = g->bitmap_top - 1 - row - c.y0;
            for (int col = 0; col < static_cast<int>(bitmap.width); ++col) {
                const int x = pen + g->bitmap_left + col - c.x0;
                float& v = c.value[static_cast<size_t>(y) * c.width + x];
                v = std::min(1.0f, v + bitmap.buffer[row * bitmap.pitch + col] / 255.0f);
            }
        }
        pen += static_cast<int>((g->advance.x + 32) >> 6);
    }
    return c;
}

unsigned char byteOf(float v)
{
    return static_cast<unsigned char>(std::lround(255.0f * std::min(1.0f, std::max(0.0f, v))));
}

}  // namespace

OivLabelAtlas::OivLabelAtlas()
{
    auto* group = new SoGroup;
    group->ref();
    // Texels picked as they are: each falls on one device pixel.
    auto* exact = new SoComplexity;
    exact->textureQuality = 0.05f;  // nearest texels; 0 turns texturing off
    exact->type.setIgnored(TRUE);
    exact->value.setIgnored(TRUE);
    group->addChild(exact);
    texture_ = new SoTexture2;
    texture_->model = SoTexture2::MODULATE;
    texture_->wrapS = SoTexture2::CLAMP;
    texture_->wrapT = SoTexture2::CLAMP;
    group->addChild(texture_);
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
    return font().face != nullptr;
}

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
    Coverage covers[maxTexts];
    Font& shared = font();
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        if (shared.face != nullptr &&
            FT_Set_Char_Size(shared.face, 0, std::lround(pixels_ * 64), 72, 72) == 0) {
            for (int i = 0; i < count_; ++i)
                covers[i] = cover(shared.face, entries_[i].text);
        }
    }
    const int o = outline_;
    int width = 1, height = 0;
    for (int i = 0; i < count_; ++i) {
        Entry& e = entries_[i];
        const Coverage& c = covers[i];
        e.size = c.width > 0 ? SbVec2s(static_cast<short>(c.width + 2 * o),
                                       static_cast<short>(c.height + 2 * o))
                             : SbVec2s(0, 0);
        e.offset = SbVec2s(static_cast<short>(c.x0 - o), static_cast<short>(c.y0 - o));
        e.at = SbVec2s(0, static_cast<short>(height));
        width = std::max(width, static_cast<int>(e.size[0]));
        height += e.size[1] + 1;
    }
    texture_size_ = SbVec2s(static_cast<short>(powerOfTwoAbove(width)),
                            static_cast<short>(powerOfTwoAbove(std::max(1, height))));
    const int tw = texture_size_[0];
    image_.assign(static_cast<size_t>(tw) * texture_size_[1] * 4, 0);
    for (int i = 0; i < count_; ++i) {
        const Entry& e = entries_[i];
        const Coverage& c = covers[i];
        for (int y = 0; y < e.size[1]; ++y) {
            for (int x = 0; x < e.size[0]; ++x) {
                const int bx = e.offset[0] + x;
                const int by = e.offset[1] + y;
                const float fill = c.at(bx, by);
                float dark = 0.0f;
                for (const int* d : outlineDirections)
                    dark = std::max(dark, c.at(bx - d[0] * o, by - d[1] * o));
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

void OivLabelAtlas::writeQuad(int i, const SbVec2f& anchor, const SbVec2f& viewportMiddle,
                              const SbVec2f& unitsPerPixel, float z, SoVertexProperty* quad) const
{
    const Entry& e = entries_[i];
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
    bool same = quad->vertex.getNum() == 4 && quad->texCoord.getNum() == 4;
    for (int k = 0; same && k < 4; ++k)
        same = quad->vertex[k] == corners[k] && quad->texCoord[k] == texels[k];
    if (same)
        return;
    quad->vertex.setValues(0, 4, corners);
    quad->texCoord.setValues(0, 4, texels);
}
