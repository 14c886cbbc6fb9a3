#ifndef OIVNORVNODES_OIVCOMPASSSTAR_H
#define OIVNORVNODES_OIVCOMPASSSTAR_H

#include <OivNorvNodes/OivBaseCompass.h>
#include <OivNorvNodes/OivOwnChildrenNode.h>

OIV_OWN_CHILDREN_DECLARE(OivCompassStar, OivBaseCompass);

// The compass's star glyph: six square pyramids around a small cube, 1.2
// long along x and y and 0.6 along z, the +z point green, the +y point red
// and the others white; then a smaller copy of the four points in the
// xy-plane, turned by 45 degrees, along the diagonals in the colour of the
// current material. It is lit as the traversal state says and never changes.
class OIVNORVNODES_API OivCompassStar : public OivOwnChildrenNode<OivCompassStar, OivBaseCompass> {
public:
    static constexpr const char* typeName = "OivCompassStar";
    static constexpr const char* parentTypeName = "OivBaseCompass";

    OivCompassStar();

    // Each of the six points of the large star shows its own axis; the small
    // diagonal star shows none.
    bool axisAt(const SoPickedPoint& point, SbVec3f& axis) const override;
    // The small diagonal star is the part that shows no axis.
    bool axisPart(const SbVec3f& axis, SoMFVec3f& vertices, SoMFInt32& sizes,
                  SoMFUInt32& colors) const override;

protected:
    void buildNodes() override;

    ~OivCompassStar() override;
};

#endif
