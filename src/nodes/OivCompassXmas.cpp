#include <OivNorvNodes/OivCompassXmas.h>

#include "OivExtrudedOutline.h"
#include "OivNodeClassImpl.h"
#include "OivOrnaments.h"
#include "OivOwnChildren.h"
#include "OivRefusedValues.h"

#include <Inventor/nodes/SoMarkerSet.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <algorithm>
#include <cmath>
#include <limits>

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
    0.5f,  // the top: the upper tier above half its height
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
const int32_t cycleSteps = lastBlinkCount + 1;

// The light switch's value at a count of the cycle.
int32_t lightsAt(int32_t count)
{
    for (const BlinkStep& step : blinkSteps) {
        if (step.count == count)
            return step.whichChild;
    }
    return SO_SWITCH_NONE;
}

// The count the cycle shows at a step of the clock: the counts a step per
// call shows, 1 to 31, in turn.
int32_t countAtStep(int64_t step)
{
    return static_cast<int32_t>(step % cycleSteps) + 1;
}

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
    if (steady_) {
        if (light_switch_->whichChild.getValue() != SO_SWITCH_ALL)
            light_switch_->whichChild = SO_SWITCH_ALL;
        return;
    }
    if (step_rate_ > 0.0f) {
        blink_count_ = countAtStep(static_cast<int64_t>(clockSteps()));
        const int32_t shown = lightsAt(blink_count_);
        if (light_switch_->whichChild.getValue() != shown)
            light_switch_->whichChild = shown;
        return;
    }
    ++blink_count_;
    // Written also when unchanged: the notification is what has the viewer
    // draw the next step.
    light_switch_->whichChild = lightsAt(blink_count_);
    if (blink_count_ > lastBlinkCount)
        blink_count_ = 0;
}

void OivCompassXmas::setStepRate(float stepsPerSecond)
{
    if (!oivTakes("OivCompassXmas::setStepRate", stepsPerSecond, oivFromTo(0.0f, maxStepRate),
                  step_rate_))
        return;
    // The cycle goes on from where it stands: the next step is the one a
    // call per frame would show next. The clock starts again within one
    // cycle, so that no rate leaves it a count of steps too large to step.
    if (stepsPerSecond > 0.0f) {
        const double steps =
            step_rate_ > 0.0f ? std::fmod(clockSteps(), double(cycleSteps)) : blink_count_;
        clock_start_ = SbTime::getTimeOfDay() - SbTime(steps / stepsPerSecond);
    }
    step_rate_ = stepsPerSecond;
}

double OivCompassXmas::clockSteps() const
{
    return std::max(0.0, (SbTime::getTimeOfDay() - clock_start_).getValue() * step_rate_);
}

double OivCompassXmas::secondsToNextChange() const
{
    if (steady_)
        return std::numeric_limits<double>::infinity();
    if (!(step_rate_ > 0.0f))
        return 0.0;
    const double now = clockSteps();
    const int64_t step = static_cast<int64_t>(now);
    const int32_t shown = lightsAt(countAtStep(step));
    int64_t next = step + 1;
    while (next < step + cycleSteps && lightsAt(countAtStep(next)) == shown)
        ++next;
    return (static_cast<double>(next) - now) / step_rate_;
}

bool OivCompassXmas::axisAt(const SoPickedPoint& point, SbVec3f& axis) const
{
    return oivExtrudedAxisAt(treeBody, this, point, axis);
}

bool OivCompassXmas::axisPart(const SbVec3f& axis, SoMFVec3f& vertices, SoMFInt32& sizes,
                              SoMFUInt32& colors) const
{
    return oivExtrudedAxisPart(treeBody, axis, vertices, sizes, colors);
}

void OivCompassXmas::copyOwnValues(const OivCompassXmas& from, SbBool)
{
    oivCopyValues(this, &from);
    blink_count_ = from.blink_count_;
    step_rate_ = from.step_rate_;
    clock_start_ = from.clock_start_;
    steady_ = from.steady_;
}
