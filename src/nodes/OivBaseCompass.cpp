#include <OivNorvNodes/OivBaseCompass.h>

#include "OivNodeClassImpl.h"

OIV_NODE_CLASS_INSTANTIATE(OivBaseCompass, SoGroup);

OivBaseCompass::OivBaseCompass() = default;

OivBaseCompass::~OivBaseCompass() = default;

void OivBaseCompass::animateNodes() {}

void OivBaseCompass::buildNodes() {}
