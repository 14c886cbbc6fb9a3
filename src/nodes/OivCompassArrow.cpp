#include <OivNorvNodes/OivCompassArrow.h>

#include "OivExtrudedOutline.h"
#include "OivNodeClassImpl.h"
#include "OivOwnChildren.h"

OIV_OWN_CHILDREN_INSTANTIATE(OivCompassArrow, OivBaseCompass);

namespace {

// The arrow's outline, counter-clockwise seen from +z.
const float arrowOutline[7][3] = {
    { 0.25f, -1.0f, 0.0f},  // P0 right end of the shaft
    { 0.25f,  0.0f, 0.0f},  // P1 right neck
    { 0.5f,   0.0f, 0.0f},  // P2 right barb
    { 0.0f,   1.0f, 0.0f},  // P3 tip
    {-0.5f,   0.0f, 0.0f},  // P4 left barb
    {-0.25f,  0.0f, 0.0f},  // P5 left neck
    {-0.25f, -1.0f, 0.0f},  // P6 left end of the shaft
};

// The arrow's colours, by their index in the vertex property.
const float arrowColors[3][3] = {
    {0.0f, 0.8f, 0.0f},  // 0 green: upper half
    {0.8f, 0.0f, 0.0f},  // 1 red: lower half
    {0.0f, 0.0f, 0.0f},  // 2 black: edges
};

const OivExtrudedOutline arrowBody = {
    arrowOutline, 7,
    3,     // each layer walks backwards from the tip, P3
    5,     // the top cap starts at the left neck, P5
    0.25,  // layer step
    arrowColors,
    0.5f,  // the tip: the head above half its height
};

}  // namespace

OivCompassArrow::OivCompassArrow()
{
    buildNodes();
}

OivCompassArrow::~OivCompassArrow() = default;

void OivCompassArrow::buildNodes()
{
    oivBuildExtrudedOutline(this, arrowBody);
}

bool OivCompassArrow::axisAt(const SoPickedPoint& point, SbVec3f& axis) const
{
    return oivExtrudedAxisAt(arrowBody, this, point, axis);
}

bool OivCompassArrow::axisPart(const SbVec3f& axis, SoMFVec3f& vertices, SoMFInt32& sizes,
                               SoMFUInt32& colors) const
{
    return oivExtrudedAxisPart(arrowBody, axis, vertices, sizes, colors);
}
