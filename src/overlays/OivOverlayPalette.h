#ifndef OIVNORVNODES_OIVOVERLAYPALETTE_H
#define OIVNORVNODES_OIVOVERLAYPALETTE_H

// The colours of the layer's colour-blind-safe palette, from the Okabe-Ito
// set: pairs that stay apart (CIELAB distance 40 or more) for protanopia,
// deuteranopia and tritanopia alike. Internal to the library.

#include <Inventor/SbColor.h>

#include <cstdint>

inline const SbColor oivSafeBlue(0.0f, 0x72 / 255.0f, 0xB2 / 255.0f);        // #0072B2
inline const SbColor oivSafeVermillion(0xD5 / 255.0f, 0x5E / 255.0f, 0.0f);  // #D55E00
inline const SbColor oivSafeOrange(0xE6 / 255.0f, 0x9F / 255.0f, 0.0f);      // #E69F00
inline const SbColor oivSafeSkyBlue(0x56 / 255.0f, 0xB4 / 255.0f, 0xE9 / 255.0f);  // #56B4E9
inline const SbColor oivSafeBrown(0x7A / 255.0f, 0x4A / 255.0f, 0.0f);        // #7A4A00
inline const SbColor oivSafeWhite(1.0f, 1.0f, 1.0f);

// A glyph's colour in the palette: its greens blue, its reds vermillion,
// anything else white (the colour the layer gives the rest of the glyph).
uint32_t oivSafeGlyphColor(uint32_t packed);
// The highlight of a part of that colour: white, or orange for a light part
// (white turned pale yellow would fall close to it for tritanopia).
SbColor oivSafeHighlight(const SbColor& color);

#endif
