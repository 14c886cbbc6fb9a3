#ifndef OIVNORVNODES_OIVTEXTCOVERAGE_H
#define OIVNORVNODES_OIVTEXTCOVERAGE_H

// The letters of the overlays' texts (the axis labels, the cube's face
// names) set with fontconfig and FreeType in one font, as coverage in
// [0, 1] to draw into a texture. Internal to the library.

#include <Inventor/SbString.h>

#include <vector>

// The font every text of the overlays is set in.
inline constexpr const char* oivTextFontName = "DejaVu Sans:Bold";

// One text's letters in pixels of its baseline's frame: x from the middle
// of its advance, y up from the baseline; empty without ink.
struct OivTextCoverage {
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

// Whether fontconfig found a font for oivTextFontName; without one every
// coverage is empty.
bool oivHasTextFont();

// The text's letters at a size of pixels (the font's size, device pixels),
// the pen's advances as FreeType hints them, in whole pixels; kerned, the
// pairs the font kerns are moved as it says.
OivTextCoverage oivCoverText(const SbString& text, float pixels, bool kerned);

#endif
