#include <OivNorvNodes/OivCompassStar.h>

#include "OivInternal.h"
#include "OivNodeClassImpl.h"
#include "OivOwnChildren.h"

#include <Inventor/SbColor.h>
#include <Inventor/SbMatrix.h>
#include <Inventor/SbRotation.h>
#include <Inventor/SoPath.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/details/SoFaceDetail.h>
#include <Inventor/fields/SoMFInt32.h>
#include <Inventor/fields/SoMFUInt32.h>
#include <Inventor/fields/SoMFVec3f.h>
#include <Inventor/nodes/SoFaceSet.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <initializer_list>

OIV_OWN_CHILDREN_INSTANTIATE(OivCompassStar, OivBaseCompass);

namespace {

// The star's six pyramids, each as its tip T and the four corners B0 to B3
// of its base, counter-clockwise seen from the tip; the bases are the faces
// of the cube from -0.1 to 0.1.
const float starPoints[6][5][3] = {
    //  T                  B0                   B1                   B2                   B3
    {{ 0.0f, 0.0f, 0.6f}, { 0.1f, 0.1f, 0.1f}, {-0.1f, 0.1f, 0.1f}, {-0.1f,-0.1f, 0.1f}, { 0.1f,-0.1f, 0.1f}},  // +z
    {{ 0.0f, 0.0f,-0.6f}, { 0.1f, 0.1f,-0.1f}, { 0.1f,-0.1f,-0.1f}, {-0.1f,-0.1f,-0.1f}, {-0.1f, 0.1f,-0.1f}},  // -z
    {{ 1.2f, 0.0f, 0.0f}, { 0.1f, 0.1f, 0.1f}, { 0.1f,-0.1f, 0.1f}, { 0.1f,-0.1f,-0.1f}, { 0.1f, 0.1f,-0.1f}},  // +x
    {{-1.2f, 0.0f, 0.0f}, {-0.1f, 0.1f, 0.1f}, {-0.1f, 0.1f,-0.1f}, {-0.1f,-0.1f,-0.1f}, {-0.1f,-0.1f, 0.1f}},  // -x
    {{ 0.0f, 1.2f, 0.0f}, { 0.1f, 0.1f, 0.1f}, { 0.1f, 0.1f,-0.1f}, {-0.1f, 0.1f,-0.1f}, {-0.1f, 0.1f, 0.1f}},  // +y
    {{ 0.0f,-1.2f, 0.0f}, { 0.1f,-0.1f, 0.1f}, {-0.1f,-0.1f, 0.1f}, {-0.1f,-0.1f,-0.1f}, { 0.1f,-0.1f,-0.1f}},  // -y
};

// The colour of each pyramid of the large star.
const float starColors[6][3] = {
    {0.0f, 1.0f, 0.0f},  // +z green
    {1.0f, 1.0f, 1.0f},  // -z white
    {1.0f, 1.0f, 1.0f},  // +x white
    {1.0f, 1.0f, 1.0f},  // -x white
    {1.0f, 0.0f, 0.0f},  // +y red
    {1.0f, 1.0f, 1.0f},  // -y white
};

// The world axis each pyramid's point shows.
const float starAxes[6][3] = {
    { 0,  0,  1},
    { 0,  0, -1},
    { 1,  0,  0},
    {-1,  0,  0},
    { 0,  1,  0},
    { 0, -1,  0},
};
const int trianglesPerPyramid = 4;
// The large star, whose points show the axes, is the glyph's first child.
const int largeStarChild = 0;

int pyramidOf(const SbVec3f& axis)
{
    for (int g = 0; g < 6; ++g) {
        if (axis == SbVec3f(starAxes[g]))
            return g;
    }
    return -1;
}

// The pyramids of the points in the xy-plane, repeated along the diagonals.
const int firstPlanarGroup = 2;

const float diagonalAngle = static_cast<float>(oivPi / 4);
const float diagonalScale = 0.7f;

// The small star's place: turned about z onto the diagonals and scaled.
SbMatrix diagonalPlacement()
{
    SbMatrix place;
    place.setTransform(SbVec3f(0, 0, 0), SbRotation(SbVec3f(0, 0, 1), diagonalAngle),
                       SbVec3f(diagonalScale, diagonalScale, diagonalScale));
    return place;
}

// Appends the four sides of pyramid g, (T, B0, B1) to (T, B3, B0), as
// triangles of the face set on vertices.
void appendPyramid(int g, SoVertexProperty* vertices, SoFaceSet* faces)
{
    const float(*group)[3] = starPoints[g];
    for (int d = 0; d < 4; ++d) {
        for (const float* p : {group[0], group[1 + d], group[1 + (d + 1) % 4]})
            vertices->vertex.set1Value(vertices->vertex.getNum(), p[0], p[1], p[2]);
        faces->numVertices.set1Value(faces->numVertices.getNum(), 3);
    }
}

}  // namespace

OivCompassStar::OivCompassStar()
{
    buildNodes();
}

OivCompassStar::~OivCompassStar() = default;

void OivCompassStar::buildNodes()
{
    auto* large = new SoFaceSet;
    addChild(large);
    auto* largeVertices = new SoVertexProperty;
    large->vertexProperty = largeVertices;
    largeVertices->materialBinding = SoVertexProperty::PER_FACE;
    large->numVertices.setNum(0);  // drop the default entry
    for (int g = 0; g < 6; ++g) {
        appendPyramid(g, largeVertices, large);
        const uint32_t color = SbColor(starColors[g]).getPackedValue(0.0f);
        for (int d = 0; d < 4; ++d)
            largeVertices->orderedRGBA.set1Value(largeVertices->orderedRGBA.getNum(), color);
    }

    auto* turn = new SoTransform;
    addChild(turn);
    turn->rotation.setValue(SbVec3f(0, 0, 1), diagonalAngle);
    turn->scaleFactor.setValue(diagonalScale, diagonalScale, diagonalScale);

    // No colours of its own: the small star takes the current material.
    auto* small = new SoFaceSet;
    addChild(small);
    auto* smallVertices = new SoVertexProperty;
    small->vertexProperty = smallVertices;
    small->numVertices.setNum(0);
    for (int g = firstPlanarGroup; g < 6; ++g)
        appendPyramid(g, smallVertices, small);
}

bool OivCompassStar::axisAt(const SoPickedPoint& point, SbVec3f& axis) const
{
    const SoPath* path = point.getPath();
    const int self = path->findNode(this);
    const SoDetail* detail = point.getDetail();
    if (self < 0 || self + 2 != path->getLength() || path->getIndex(self + 1) != largeStarChild ||
        detail == nullptr || !detail->isOfType(SoFaceDetail::getClassTypeId()))
        return false;
    const int g = static_cast<const SoFaceDetail*>(detail)->getFaceIndex() / trianglesPerPyramid;
    if (g < 0 || g >= 6)
        return false;
    axis.setValue(starAxes[g]);
    return true;
}

bool OivCompassStar::axisPart(const SbVec3f& axis, SoMFVec3f& vertices, SoMFInt32& sizes,
                              SoMFUInt32& colors) const
{
    if (axis == SbVec3f(0, 0, 0)) {
        // The small star, as its transform places it.
        const SbMatrix place = diagonalPlacement();
        const uint32_t white = SbColor(1, 1, 1).getPackedValue(0.0f);
        for (int g = firstPlanarGroup; g < 6; ++g) {
            const float(*group)[3] = starPoints[g];
            for (int d = 0; d < trianglesPerPyramid; ++d) {
                for (const float* p : {group[0], group[1 + d], group[1 + (d + 1) % 4]}) {
                    SbVec3f corner;
                    place.multVecMatrix(SbVec3f(p[0], p[1], p[2]), corner);
                    vertices.set1Value(vertices.getNum(), corner);
                }
                sizes.set1Value(sizes.getNum(), 3);
                colors.set1Value(colors.getNum(), white);
            }
        }
        return true;
    }
    const int g = pyramidOf(axis);
    if (g < 0)
        return false;
    const float(*group)[3] = starPoints[g];
    const uint32_t color = SbColor(starColors[g]).getPackedValue(0.0f);
    for (int d = 0; d < trianglesPerPyramid; ++d) {
        for (const float* p : {group[0], group[1 + d], group[1 + (d + 1) % 4]})
            vertices.set1Value(vertices.getNum(), p[0], p[1], p[2]);
        sizes.set1Value(sizes.getNum(), 3);
        colors.set1Value(colors.getNum(), color);
    }
    return true;
}
