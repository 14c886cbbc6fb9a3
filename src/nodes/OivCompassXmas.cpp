#include <OivNorvNodes/OivCompassXmas.h>

#include "OivExtrudedOutline.h"
#include "OivNodeClassImpl.h"
#include "OivOrnaments.h"
#include "OivOwnChildren.h"

#include <Inventor/nodes/SoMarkerSet.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoVertexProperty.h>

OIV_OWN_CHILDREN_INSTANTIATE(OivCompassXmas, OivBaseCompass);

namespace {

// The tree body's colours, by their index in the vertex property.
const float treeColors[3][3] = {
    {0.0f, 0.8f, 0.0f},  // 0 green: +z half
    {0.8f, 0.0f, 0.0f},  // 1 red: -z half
    {1.0f, 1.0f, 0.0f},  // 2 yellow: edges
};

const OivExtrudedOutline treeBody = {
    oivTreeOutline, oivTreeOutlinePoints,
    7,  // each layer walks backwards from the left inner corner, P7
    4,  // the +z cap starts at the right inner corner, P3
    oivTreeHalfDepth,
    treeColors,
};

const float lightColor[3] = {1.0f, 1.0f, 0.0f};
// The markers of light sets 1 and 2.
const int32_t lightMarkers[oivTreeLightSets - 1] = {SoMarkerSet::PLUS_5_5, SoMarkerSet::STAR_5_5};

// The steps of the blink cycle at which lights are shown; every other step
// shows none.
struct BlinkStep {
    int32_t count;
    int32_t whichChild;
};
const BlinkStep blinkSteps[] = {
    { 5, 0},              // light set 0
    {15, 1},              // light set 1
    {25, SO_SWITCH_ALL},  // all three sets
};
const int32_t lastBlinkCount = 30;

}  // namespace

OivCompassXmas::OivCompassXmas()
{
    buildNodes();
    blink_count_ = 0;
}

OivCompassXmas::~OivCompassXmas() = default;

void OivCompassXmas::buildNodes()
{
    oivBuildExtrudedOutline(this, treeBody);

    SoVertexProperty* const lights[oivTreeLightSets] = {new SoVertexProperty,
                                                        new SoVertexProperty,
                                                        new SoVertexProperty};
    buildOrnaments(this, lights[0], lights[1], lights[2]);

    auto* lightMaterial = new SoMaterial;
    lightMaterial->diffuseColor.setValue(lightColor);
    addChild(lightMaterial);

    light_switch_ = new SoSwitch;
    addChild(light_switch_);
    for (int set = 0; set < oivTreeLightSets; ++set) {
        auto* lightSet = new SoMarkerSet;
        lightSet->vertexProperty = lights[set];
        light_switch_->addChild(lightSet);
        // Light set 0 keeps the marker set's default marker.
        if (set > 0)
            lightSet->markerIndex = lightMarkers[set - 1];
    }
    light_switch_->whichChild = SO_SWITCH_ALL;
}

void OivCompassXmas::animateNodes()
{
    ++blink_count_;
    int32_t shown = SO_SWITCH_NONE;
    for (const BlinkStep& step : blinkSteps) {
        if (step.count == blink_count_)
            shown = step.whichChild;
    }
    // Written also when unchanged: the notification is what has the viewer
    // draw the next step.
    light_switch_->whichChild = shown;
    if (blink_count_ > lastBlinkCount)
        blink_count_ = 0;
}

void OivCompassXmas::copyOwnValues(const OivCompassXmas& from, SbBool)
{
    oivCopyValues(this, &from);
    blink_count_ = from.blink_count_;
}
