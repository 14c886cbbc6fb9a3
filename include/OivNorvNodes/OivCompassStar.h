#ifndef OIVNORVNODES_OIVCOMPASSSTAR_H
#define OIVNORVNODES_OIVCOMPASSSTAR_H

#include <OivNorvNodes/OivBaseCompass.h>

#include <Inventor/lists/SoNodeList.h>

class SoFieldContainer;
class SoInput;

OIV_NODE_CLASS_DECLARE(OivCompassStar, OivBaseCompass);

// The compass's star glyph: six square pyramids around a small cube, 1.2
// long along x and y and 0.6 along z, the +z point green, the +y point red
// and the others white; then a smaller copy of the four points in the
// xy-plane, turned by 45 degrees, along the diagonals in the colour of the
// current material. It is lit as the traversal state says and never changes.
class OIVNORVNODES_API OivCompassStar : public OivNodeClass<OivCompassStar, OivBaseCompass> {
public:
    static constexpr const char* typeName = "OivCompassStar";
    static constexpr const char* parentTypeName = "OivBaseCompass";

    OivCompassStar();

protected:
    void buildNodes() override;

    // Read back, the glyph keeps its own children; a copy keeps its own,
    // with the values of the original's.
    SbBool readChildren(SoInput* in) override;
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;

    ~OivCompassStar() override;

private:
    // The children a scene file gave the node, read and dropped from its
    // graph but kept alive: names the file defines inside them may be used
    // by nodes read later.
    SoNodeList file_children_;
};

#endif
