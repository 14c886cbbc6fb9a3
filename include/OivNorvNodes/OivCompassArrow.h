#ifndef OIVNORVNODES_OIVCOMPASSARROW_H
#define OIVNORVNODES_OIVCOMPASSARROW_H

#include <OivNorvNodes/OivBaseCompass.h>

#include <Inventor/lists/SoNodeList.h>

class SoFieldContainer;
class SoInput;

OIV_NODE_CLASS_DECLARE(OivCompassArrow, OivBaseCompass);

// The compass's default glyph: a flat arrow pointing along +y, 2 long, 1 wide
// across the head and 0.5 thick, green on its +z half and red on its -z half,
// with black edges. It is drawn unlit and never changes.
class OIVNORVNODES_API OivCompassArrow : public OivNodeClass<OivCompassArrow, OivBaseCompass> {
public:
    static constexpr const char* typeName = "OivCompassArrow";
    static constexpr const char* parentTypeName = "OivBaseCompass";

    OivCompassArrow();

protected:
    void buildNodes() override;

    // Read back, the glyph keeps its own children; a copy keeps its own,
    // with the values of the original's.
    SbBool readChildren(SoInput* in) override;
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;

    ~OivCompassArrow() override;

private:
    // The children a scene file gave the node, read and dropped from its
    // graph but kept alive: names the file defines inside them may be used
    // by nodes read later.
    SoNodeList file_children_;
};

#endif
