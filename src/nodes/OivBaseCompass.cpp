/*
 * Gives the compass glyph interface its neutral defaults: setters ignore their value, queries
 * report nothing, and a glyph class overrides what it supports.
 */
#include <OivNorvNodes/OivBaseCompass.h>

#include "OivNodeClassImpl.h"

#include <limits>

OIV_NODE_CLASS_INSTANTIATE(OivBaseCompass, SoGroup);

OivBaseCompass::OivBaseCompass() = default;

OivBaseCompass::~OivBaseCompass() = default;

void OivBaseCompass::animateNodes() {}

void OivBaseCompass::setStepRate(float) {}

float OivBaseCompass::getStepRate() const
{
    return 0.0f;
}

double OivBaseCompass::secondsToNextChange() const
{
    // Infinity means no change is ever due.
    return std::numeric_limits<double>::infinity();
}

void OivBaseCompass::setSteady(bool) {}

bool OivBaseCompass::isSteady() const
{
    return false;
}

void OivBaseCompass::buildNodes() {}

// False means no axis was found; the output argument is left untouched.
bool OivBaseCompass::axisAt(const SoPickedPoint&, SbVec3f&) const
{
    return false;
}

bool OivBaseCompass::axisPart(const SbVec3f&, SoMFVec3f&, SoMFInt32&, SoMFUInt32&) const
{
    return false;
}
