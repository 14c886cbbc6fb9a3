#ifndef OIVNORVNODES_OIVCOMPASSXMAS_H
#define OIVNORVNODES_OIVCOMPASSXMAS_H

#include <OivNorvNodes/OivBaseCompass.h>

#include <Inventor/lists/SoNodeList.h>

#include <cstdint>

class SoFieldContainer;
class SoInput;
class SoSwitch;

OIV_NODE_CLASS_DECLARE(OivCompassXmas, OivBaseCompass);

// The compass's Christmas-tree glyph: a flat fir tree with a trunk and two
// tiers, green on its +z half and red on its -z half with yellow edges,
// hung with 38 lit spheres (red on the +z face, green on the -z face) and 38
// yellow lights in three sets. Each call of animateNodes takes one step of a
// 31-step cycle in which light set 0, light set 1 and all three sets each
// flash for one step.
class OIVNORVNODES_API OivCompassXmas : public OivNodeClass<OivCompassXmas, OivBaseCompass> {
public:
    static constexpr const char* typeName = "OivCompassXmas";
    static constexpr const char* parentTypeName = "OivBaseCompass";

    OivCompassXmas();
    ~OivCompassXmas() override;

    // One step of the blink cycle. It writes the light switch on every step,
    // so that the viewer keeps drawing the tree.
    void animateNodes() override;
    void buildNodes() override;

protected:
    // Read back, the tree keeps its own children, with new ornaments.
    SbBool readChildren(SoInput* in) override;
    // The copy is the same tree: its own children with the original's
    // ornaments and lights, at the same step of the blink cycle.
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;

private:
    SoSwitch* light_switch_ = nullptr;  // the last child; the child list holds it
    int32_t blink_count_ = 0;           // steps into the current cycle, 0 to 30

    // The children a scene file gave the node, read and dropped from its
    // graph but kept alive: names the file defines inside them may be used
    // by nodes read later.
    SoNodeList file_children_;
};

#endif
