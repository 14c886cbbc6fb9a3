#ifndef OIVNORVNODES_OIVCOMPASSXMAS_H
#define OIVNORVNODES_OIVCOMPASSXMAS_H

#include <OivNorvNodes/OivBaseCompass.h>
#include <OivNorvNodes/OivOwnChildrenNode.h>

#include <Inventor/SbTime.h>

#include <cstdint>

class SoSwitch;

OIV_OWN_CHILDREN_DECLARE(OivCompassXmas, OivBaseCompass);

// The compass's Christmas-tree glyph: a flat fir tree with a trunk and two
// tiers, green on its +z half and red on its -z half with yellow edges,
// hung with 38 lit spheres (red on the +z face, green on the -z face) and 38
// yellow lights in three sets. Each call of animateNodes takes one step of a
// 31-step cycle in which light set 0, light set 1 and all three sets each
// flash for one step.
class OIVNORVNODES_API OivCompassXmas : public OivOwnChildrenNode<OivCompassXmas, OivBaseCompass> {
public:
    static constexpr const char* typeName = "OivCompassXmas";
    static constexpr const char* parentTypeName = "OivBaseCompass";

    OivCompassXmas();
    ~OivCompassXmas() override;

    // One step of the blink cycle. It writes the light switch on every step,
    // so that the viewer keeps drawing the tree.
    void animateNodes() override;
    void buildNodes() override;

    // A blink that follows the clock instead: with a rate above 0 each call
    // of animateNodes shows the step the time of day has reached, at that
    // many steps a second from where the cycle stood when the rate was set,
    // and writes the light switch only when the lights change. 0, the
    // default, steps once per call. Rates from 0 to maxStepRate are taken;
    // others are refused with a warning.
    static constexpr float maxStepRate = 1000.0f;
    void setStepRate(float stepsPerSecond) override;
    float getStepRate() const override { return step_rate_; }
    // With a step rate, the seconds from now until the lights change next;
    // 0 without one (every call steps).
    double secondsToNextChange() const override;
    // Steady, every light shines and none blinks: animateNodes writes the
    // light switch only to turn them all on.
    void setSteady(bool steady) override { steady_ = steady; }
    bool isSteady() const override { return steady_; }

    // The top (the upper tier above half the tree's height) shows +y, the
    // rest of the green half +z and of the red half -z.
    bool axisAt(const SoPickedPoint& point, SbVec3f& axis) const override;
    bool axisPart(const SbVec3f& axis, SoMFVec3f& vertices, SoMFInt32& sizes,
                  SoMFUInt32& colors) const override;

protected:
    // Read back, the tree has new ornaments. The copy is the same tree: the
    // original's ornaments and lights, at the same step of the blink cycle.
    void copyOwnValues(const OivCompassXmas& from, SbBool copyConnections) override;

private:
    // The steps the clock has reached since clock_start_.
    double clockSteps() const;

    SoSwitch* light_switch_ = nullptr;  // the last child; the child list holds it
    int32_t blink_count_ = 0;           // steps into the current cycle, 0 to 30
    float step_rate_ = 0.0f;
    SbTime clock_start_;                // when the clock's cycle stood at step 0
    bool steady_ = false;
};

#endif
