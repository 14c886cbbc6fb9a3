#include "OivTextCoverage.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// The face every text is set in, opened once; null when fontconfig knows
// no font at all. FreeType's face is not for two threads at once: the mutex
// guards it.
struct Font {
    std::mutex mutex;
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    Font()
    {
        if (FT_Init_FreeType(&library) != 0)
            return;
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(oivTextFontName));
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

// The pen's move from the letter before (0 for none) to this one.
int kerning(FT_Face face, FT_UInt before, FT_UInt glyph, bool kerned)
{
    FT_Vector delta{0, 0};
    if (!kerned || before == 0 || !FT_HAS_KERNING(face) ||
        FT_Get_Kerning(face, before, glyph, FT_KERNING_DEFAULT, &delta) != 0)
        return 0;
    return static_cast<int>((delta.x + 32) >> 6);
}

// Each letter of text rendered in turn, with the pen where it goes (from
// 0 at the first, kerned when asked): at(slot, pen) for each that loads.
template <class At>
int eachLetter(FT_Face face, const SbString& text, bool kerned, int pen, At at)
{
    const char* letters = text.getString();
    FT_UInt before = 0;
    for (int i = 0; i < text.getLength(); ++i) {
        const auto letter = static_cast<unsigned char>(letters[i]);
        const FT_UInt glyph = FT_Get_Char_Index(face, letter);
        if (FT_Load_Char(face, letter, FT_LOAD_RENDER) != 0)
            continue;
        pen += kerning(face, before, glyph, kerned);
        before = glyph;
        at(face->glyph, pen);
        pen += static_cast<int>((face->glyph->advance.x + 32) >> 6);
    }
    return pen;
}

OivTextCoverage cover(FT_Face face, const SbString& text, bool kerned)
{
    OivTextCoverage c;
    // First the advance and the box the letters' bitmaps take.
    int left = 0, right = 0, bottom = 0, top = 0;
    bool inked = false;
    const int advance = eachLetter(face, text, kerned, 0, [&](FT_GlyphSlot g, int pen) {
        if (g->bitmap.width == 0 || g->bitmap.rows == 0)
            return;
        const int l = pen + g->bitmap_left;
        const int r = l + static_cast<int>(g->bitmap.width);
        const int t = g->bitmap_top;
        const int b = t - static_cast<int>(g->bitmap.rows);
        left = inked ? std::min(left, l) : l;
        right = inked ? std::max(right, r) : r;
        top = inked ? std::max(top, t) : t;
        bottom = inked ? std::min(bottom, b) : b;
        inked = true;
    });
    if (!inked)
        return c;
    const int start = -advance / 2;
    c.x0 = start + left;
    c.y0 = bottom;
    c.width = right - left;
    c.height = top - bottom;
    c.value.assign(static_cast<size_t>(c.width) * c.height, 0.0f);
    eachLetter(face, text, kerned, start, [&](FT_GlyphSlot g, int pen) {
        const FT_Bitmap& bitmap = g->bitmap;
        for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
            const int y = g->bitmap_top - 1 - row - c.y0;
            for (int col = 0; col < static_cast<int>(bitmap.width); ++col) {
                const int x = pen + g->bitmap_left + col - c.x0;
                float& v = c.value[static_cast<size_t>(y) * c.width + x];
                v = std::min(1.0f, v + bitmap.buffer[row * bitmap.pitch + col] / 255.0f);
            }
        }
    });
    return c;
}

}  // namespace

bool oivHasTextFont()
{
    return font().face != nullptr;
}

OivTextCoverage oivCoverText(const SbString& text, float pixels, bool kerned)
{
    Font& shared = font();
    std::lock_guard<std::mutex> lock(shared.mutex);
    if (shared.face == nullptr ||
        FT_Set_Char_Size(shared.face, 0, std::lround(pixels * 64), 72, 72) != 0)
        return OivTextCoverage();
    return cover(shared.face, text, kerned);
}
