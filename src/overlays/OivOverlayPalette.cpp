#include "OivOverlayPalette.h"

#include <algorithm>

uint32_t oivSafeGlyphColor(uint32_t packed)
{
    SbColor color;
    float transparency = 0.0f;
    color.setPackedValue(packed, transparency);
    // The glyphs' greens and reds are pure hues: one channel well above
    // the other two.
    const float r = color[0], g = color[1], b = color[2];
    if (g > 0.5f && r < 0.2f && b < 0.2f)
        return oivSafeBlue.getPackedValue(transparency);
    if (r > 0.5f && g < 0.2f && b < 0.2f)
        return oivSafeVermillion.getPackedValue(transparency);
    return oivSafeWhite.getPackedValue(transparency);
}

SbColor oivSafeHighlight(const SbColor& color)
{
    return std::min({color[0], color[1], color[2]}) > 0.6f ? oivSafeOrange : oivSafeWhite;
}
