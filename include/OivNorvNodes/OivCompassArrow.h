#ifndef OIVNORVNODES_OIVCOMPASSARROW_H
#define OIVNORVNODES_OIVCOMPASSARROW_H

#include <OivNorvNodes/OivBaseCompass.h>
#include <OivNorvNodes/OivOwnChildrenNode.h>

OIV_OWN_CHILDREN_DECLARE(OivCompassArrow, OivBaseCompass);

// The compass's default glyph: a flat arrow pointing along +y, 2 long, 1 wide
// across the head and 0.5 thick, green on its +z half and red on its -z half,
// with black edges. It is drawn unlit and never changes.
class OIVNORVNODES_API OivCompassArrow : public OivOwnChildrenNode<OivCompassArrow, OivBaseCompass> {
public:
    static constexpr const char* typeName = "OivCompassArrow";
    static constexpr const char* parentTypeName = "OivBaseCompass";

    OivCompassArrow();

    // The tip (the head above half its height) shows +y, the rest of the
    // green half +z and of the red half -z.
    bool axisAt(const SoPickedPoint& point, SbVec3f& axis) const override;
    bool axisPart(const SbVec3f& axis, SoMFVec3f& vertices, SoMFInt32& sizes,
                  SoMFUInt32& colors) const override;

protected:
    void buildNodes() override;

    ~OivCompassArrow() override;
};

#endif
