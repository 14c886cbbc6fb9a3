#ifndef OIVNORVNODES_OIVORNAMENTS_H
#define OIVNORVNODES_OIVORNAMENTS_H

// The Christmas tree's outline, its ornaments and the places of its
// children. Internal to the library.

#include "OivExtrudedOutline.h"
#include "OivInternal.h"

class SoGroup;
class SoVertexProperty;

// The tree's outline, counter-clockwise seen from +z, from the right foot of
// the trunk; z is unused. The tree's body and its ornaments share it.
inline constexpr int oivTreeOutlinePoints = 11;
inline constexpr float oivTreeOutline[oivTreeOutlinePoints][3] = {
    { 0.25f, -1.0f, 0.0f},  // P0  right foot of the trunk
    { 0.25f, -0.5f, 0.0f},  // P1  right top of the trunk
    { 0.5f,  -0.5f, 0.0f},  // P2  right tip of the lower tier
    { 0.25f,  0.0f, 0.0f},  // P3  right inner corner between the tiers
    { 0.5f,   0.0f, 0.0f},  // P4  right tip of the upper tier
    { 0.0f,   1.0f, 0.0f},  // P5  apex
    {-0.5f,   0.0f, 0.0f},  // P6  left tip of the upper tier
    {-0.25f,  0.0f, 0.0f},  // P7  left inner corner between the tiers
    {-0.5f,  -0.5f, 0.0f},  // P8  left tip of the lower tier
    {-0.25f, -0.5f, 0.0f},  // P9  left top of the trunk
    {-0.25f, -1.0f, 0.0f},  // P10 left foot of the trunk
};

// The z of the tree's two flat faces, which is also the step between the
// layers of its body.
inline constexpr double oivTreeHalfDepth = 0.25;

// The sets of lights that blink apart, each a marker set of its own.
inline constexpr int oivTreeLightSets = 3;

// The tree's children: its body (OivExtrudedOutline.h), the ornament block,
// the lights' material, then the switch over the light sets.
inline constexpr int oivTreeOrnamentChildren = 41;
inline constexpr int oivTreeLightSwitchChild =
    oivExtrudedOutlineChildren + oivTreeOrnamentChildren + 1;

// A source of draws, each an integer from 0 to 32767.
using OivOrnamentDraw = int (*)();

// The C library's rand reduced to 0 ... 32767. The library never seeds it,
// so every tree continues from whatever drew from it before.
int oivRandomDraw();

// Hangs 19 lit spheres on each flat face of the tree: an SoLightModel, then
// per face its material, 10 ornaments at random places inside the tree and
// 9 at the outline points P1 to P9, 41 children in all, appended to glyph.
// Each ornament puts the position of its light into one of the three
// light-position nodes: 14, 12 and 12 positions. Takes 78 draws.
void buildOrnaments(SoGroup* glyph, SoVertexProperty* lights0,
                                          SoVertexProperty* lights1, SoVertexProperty* lights2,
                                          OivOrnamentDraw draw = oivRandomDraw);

#endif
