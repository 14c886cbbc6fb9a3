#include <OivNorvNodes/OivSpan3.h>

#include "OivNodeClassImpl.h"
#include "OivRefusedValues.h"

#include <Inventor/SbColor.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <cmath>

OIV_NODE_CLASS_INSTANTIATE(OivSpan3, SoLineSet);

namespace {

// The corners of the box, named by the sum that gives them, left to right:
// OUV is (O + U) + V. The far corner is summed three ways, one per edge that
// ends there, so each edge ends exactly where its own sum puts it.
enum Corner { O, OU, OV, OW, OUV, OUW, OVW, OWU, OWV, OUVW, OWUV, OWVU, cornerCount };

// Each corner after the origin: an earlier corner plus one edge vector
// (0 = U, 1 = V, 2 = W).
struct CornerSum {
    Corner corner;
    Corner from;
    int edge;
};
const CornerSum cornerSums[] = {
    {OU,   O,   0},
    {OV,   O,   1},
    {OW,   O,   2},
    {OUV,  OU,  1},
    {OUW,  OU,  2},
    {OVW,  OV,  2},
    {OWU,  OW,  0},
    {OWV,  OW,  1},
    {OUVW, OUV, 2},
    {OWUV, OWU, 1},
    {OWVU, OWV, 0},
};

// The twelve lines in drawing order: start, end, colour.
struct Line {
    Corner start;
    Corner end;
    float r, g, b;
};
const Line lines[] = {
    {O,   OU,   1, 0, 0},
    {O,   OV,   0, 1, 0},
    {O,   OW,   0, 0, 1},
    {OU,  OUV,  1, 1, 1},
    {OV,  OUV,  1, 1, 1},
    {OU,  OUW,  1, 1, 1},
    {OV,  OVW,  1, 1, 1},
    {OUV, OUVW, 1, 1, 1},
    {OW,  OWU,  1, 1, 1},
    {OW,  OWV,  1, 1, 1},
    {OWU, OWUV, 1, 1, 1},
    {OWV, OWVU, 1, 1, 1},
};

}  // namespace

void OivSpan3::initClass()
{
    OivNodeClass<OivSpan3, SoLineSet>::initClass();
}

OivSpan3::OivSpan3()
{
    // Written as a plain LineSet, it is written as the platform writes its
    // own: no field descriptions, and only the fields that are set. Written
    // as an extension node the binary form would hold every field, and the
    // platform cannot read back the empty vertexProperty that way.
    isBuiltIn = TRUE;
}

OivSpan3::OivSpan3(const SbVec3f& origin, const SbVec3f& edgeU, const SbVec3f& edgeV,
                   const SbVec3f& edgeW)
    : OivSpan3()
{
    update(origin, edgeU, edgeV, edgeW);
}

OivSpan3::~OivSpan3() = default;

void OivSpan3::update(const SbVec3f& origin, const SbVec3f& edgeU, const SbVec3f& edgeV,
                      const SbVec3f& edgeW)
{
    const SbVec3f edges[3] = {edgeU, edgeV, edgeW};
    SbVec3f corners[cornerCount];
    corners[O] = origin;
    for (const CornerSum& sum : cornerSums)
        corners[sum.corner] = corners[sum.from] + edges[sum.edge];
    // A node of another kind in the field is never read as a vertex
    // property: it is replaced, so the node shows the box it was asked for.
    SoNode* held = vertexProperty.getValue();
    // Also finite values whose sums overflow are refused.
    for (const SbVec3f& c : corners) {
        if (std::isfinite(c[0]) && std::isfinite(c[1]) && std::isfinite(c[2]))
            continue;
        oivRefuse("OivSpan3::update", SbString("a box with the corner ") + oivText(c),
                  "a box whose corners are finite", held != nullptr ? "the box it had" : "no box");
        return;
    }
    SoVertexProperty* property;
    if (held != nullptr && held->isOfType(SoVertexProperty::getClassTypeId())) {
        property = static_cast<SoVertexProperty*>(held);
    } else {
        property = new SoVertexProperty;
        vertexProperty.setValue(property);
    }
    property->materialBinding = SoVertexProperty::PER_FACE;

    int k = 0;
    for (const Line& line : lines) {
        property->vertex.set1Value(2 * k, corners[line.start]);
        property->vertex.set1Value(2 * k + 1, corners[line.end]);
        property->orderedRGBA.set1Value(k, SbColor(line.r, line.g, line.b).getPackedValue(0.0f));
        numVertices.set1Value(k, 2);
        ++k;
    }
}

const char* OivSpan3::getFileFormatName() const
{
    return "LineSet";
}
