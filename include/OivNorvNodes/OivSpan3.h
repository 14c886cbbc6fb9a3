#ifndef OIVNORVNODES_OIVSPAN3_H
#define OIVNORVNODES_OIVSPAN3_H

#include <OivNorvNodes/OivNodeClass.h>

#include <Inventor/SbVec3f.h>
#include <Inventor/nodes/SoLineSet.h>

OIV_NODE_CLASS_DECLARE(OivSpan3, SoLineSet);

// A line set drawing the twelve edges of the box (skewed in general) spanned
// from an origin by three edge vectors. The edges leaving the origin are red,
// green and blue, one per vector; the other nine are white. The geometry lives
// in the node's own vertex property, written by update. Scene files get it as
// a plain "LineSet".
class OIVNORVNODES_API OivSpan3 : public OivNodeClass<OivSpan3, SoLineSet> {
public:
    static constexpr const char* typeName = "OivSpan3";
    static constexpr const char* parentTypeName = "LineSet";

    // Registers the class; a host may call it before OivNorvNodes::init,
    // which then leaves the class alone. Later calls, also from other
    // threads at once, do nothing.
    static void initClass();

    // A line set without geometry of its own until update is called.
    OivSpan3();
    OivSpan3(const SbVec3f& origin, const SbVec3f& edgeU, const SbVec3f& edgeV,
             const SbVec3f& edgeW);

    // Writes the twelve edges into the vertex property (made on first use)
    // and numVertices. Entries past the twelve lines are left as they are.
    // A box with a NaN or infinite corner is refused with a warning, keeping
    // the last box.
    void update(const SbVec3f& origin, const SbVec3f& edgeU, const SbVec3f& edgeV,
                const SbVec3f& edgeW);

protected:
    const char* getFileFormatName() const override;

    ~OivSpan3() override;
};

#endif
