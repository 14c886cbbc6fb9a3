/*
 * Builds a flat solid from a constant outline as scene graph nodes, tells which world axis a
 * picked point on it shows, and hands out the matching piece as a closed solid. The drawn body
 * shares one vertex list, layer by layer, between an indexed face set and an indexed line set. The
 * axis pieces instead come from clipping the outline at topFrom and raising each part into prisms
 * with their own vertices. Picking and pieces divide the body by the same height and at z = 0, so
 * they must change together.
 */
#include "OivExtrudedOutline.h"

#include <Inventor/SbColor.h>
#include <Inventor/SbVec2f.h>
#include <Inventor/SbVec3f.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/fields/SoMFUInt32.h>
#include <Inventor/fields/SoMFVec3f.h>
#include <Inventor/fields/SoMFInt32.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoPolygonOffset.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <initializer_list>
#include <vector>

namespace {

// The values index both OivExtrudedOutline::colors and the packed colours of the vertex property,
// so they must run from 0 without gaps.
enum BodyColor { UPPER = 0, LOWER = 1, EDGE = 2 };

void append(SoMFInt32& field, int32_t value)
{
    field.set1Value(field.getNum(), value);
}

// A new indexed shape on the vertex property, appended to the glyph, with
// empty index lists (both start out with a default entry).
template <class Shape>
Shape* appendShape(SoGroup* glyph, SoVertexProperty* vertexProperty)
{
    auto* shape = new Shape;
    glyph->addChild(shape);
    shape->vertexProperty = vertexProperty;
    shape->coordIndex.setNum(0);
    shape->materialIndex.setNum(0);
    return shape;
}

// Closes the current face or polyline with its colour.
void endPart(SoMFInt32& coordIndex, SoMFInt32& materialIndex, BodyColor color)
{
    // The -1 ends the part in coordIndex, while materialIndex gets one entry per part and no
    // separator, as PER_FACE_INDEXED reads it.
    append(coordIndex, -1);
    append(materialIndex, color);
}

// The part of a polygon on one side of the line y = c.
std::vector<SbVec2f> clipped(const std::vector<SbVec2f>& polygon, float c, bool above)
{
    // Points on the line count as inside for either side.
    auto inside = [&](const SbVec2f& p) { return above ? p[1] >= c : p[1] <= c; };
    std::vector<SbVec2f> kept;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const SbVec2f& p = polygon[i];
        const SbVec2f& q = polygon[(i + 1) % n];
        if (inside(p))
            kept.push_back(p);
        // The edge's ends lie on different sides, so their y differ and the division is never by
        // zero. From y = 0.2 to 0.6 with c = 0.5 the factor is 0.75.
        if (inside(p) != inside(q))
            kept.push_back(p + (q - p) * ((c - p[1]) / (q[1] - p[1])));
    }
    return kept;
}

// The outline (counter-clockwise seen from +z) raised from z0 to z1: its
// sides, then both caps, each polygon facing out.
void appendPrism(const std::vector<SbVec2f>& outline, float z0, float z1, uint32_t color,
                 SoMFVec3f& vertices, SoMFInt32& sizes, SoMFUInt32& colors)
{
    const size_t n = outline.size();
    // Clipping leaves no polygon when the outline lies wholly on the other side.
    if (n < 3)
        return;
    auto polygon = [&](std::initializer_list<SbVec3f> corners) {
        for (const SbVec3f& corner : corners)
            vertices.set1Value(vertices.getNum(), corner);
        sizes.set1Value(sizes.getNum(), static_cast<int32_t>(corners.size()));
        colors.set1Value(colors.getNum(), color);
    };
    for (size_t j = 0; j < n; ++j) {
        const SbVec2f& p = outline[j];
        const SbVec2f& q = outline[(j + 1) % n];
        polygon({SbVec3f(p[0], p[1], z0), SbVec3f(q[0], q[1], z0), SbVec3f(q[0], q[1], z1),
                 SbVec3f(p[0], p[1], z1)});
    }
    // Walked backwards, so that the cap at z0 faces -z.
    for (size_t j = 0; j < n; ++j)
        vertices.set1Value(vertices.getNum(), outline[n - 1 - j][0], outline[n - 1 - j][1], z0);
    for (size_t j = 0; j < n; ++j)
        vertices.set1Value(vertices.getNum(), outline[j][0], outline[j][1], z1);
    // Both caps have n corners, so their sizes can follow together after the n sides: 4 outline
    // points give 24 vertices and 6 sizes.
    for (int cap = 0; cap < 2; ++cap) {
        sizes.set1Value(sizes.getNum(), static_cast<int32_t>(n));
        colors.set1Value(colors.getNum(), color);
    }
}

}  // namespace

bool oivExtrudedAxisAt(const OivExtrudedOutline& body, const SoNode* glyph,
                       const SoPickedPoint& point, SbVec3f& axis)
{
    const SbVec3f p = point.getObjectPoint(glyph);
    // The top is tested first and takes its points at any depth; a point at exactly topFrom
    // belongs to a half, and z = 0 to the upper one.
    if (p[1] > body.topFrom)
        axis.setValue(0, 1, 0);
    else
        axis.setValue(0, 0, p[2] >= 0 ? 1.0f : -1.0f);
    return true;
}

bool oivExtrudedAxisPart(const OivExtrudedOutline& body, const SbVec3f& axis, SoMFVec3f& vertices,
                         SoMFInt32& sizes, SoMFUInt32& colors)
{
    // The comparison is exact: an axis other than +y, +z or -z returns false and leaves the fields
    // untouched.
    const bool top = axis == SbVec3f(0, 1, 0);
    if (!top && axis != SbVec3f(0, 0, 1) && axis != SbVec3f(0, 0, -1))
        return false;
    std::vector<SbVec2f> outline;
    for (int j = 0; j < body.numPoints; ++j)
        outline.emplace_back(body.outline[j][0], body.outline[j][1]);
    const std::vector<SbVec2f> piece = clipped(outline, body.topFrom, top);
    const float depth = static_cast<float>(body.layerStep);
    // The top passes both tests and becomes two prisms meeting at z = 0, one in each half's
    // colour.
    if (top || axis[2] > 0)
        appendPrism(piece, 0, depth, SbColor(body.colors[UPPER]).getPackedValue(0.0f), vertices,
                    sizes, colors);
    if (top || axis[2] < 0)
        appendPrism(piece, -depth, 0, SbColor(body.colors[LOWER]).getPackedValue(0.0f), vertices,
                    sizes, colors);
    return true;
}

// The number of children added here must match oivExtrudedOutlineChildren.
void oivBuildExtrudedOutline(SoGroup* glyph, const OivExtrudedOutline& body)
{
    const int n = body.numPoints;

    auto* lightModel = new SoLightModel;
    glyph->addChild(lightModel);
    lightModel->model = SoLightModel::BASE_COLOR;

    glyph->addChild(new SoPolygonOffset);

    auto* vertexProperty = new SoVertexProperty;
    for (int c = UPPER; c <= EDGE; ++c)
        vertexProperty->orderedRGBA.set1Value(c, SbColor(body.colors[c]).getPackedValue(0.0f));
    vertexProperty->materialBinding = SoVertexProperty::PER_FACE_INDEXED;

    // Vertex (layer + 1) * n + j: walk place j of the layer at z = layer * step.
    for (int layer = -1; layer <= 1; ++layer) {
        const float z = static_cast<float>(layer * body.layerStep);
        for (int j = 0; j < n; ++j) {
            // Adding n keeps the index from going negative: with n = 10 and walkStart 7, place 8
            // reads point 9.
            const float* p = body.outline[(body.walkStart - j + n) % n];
            vertexProperty->vertex.set1Value((layer + 1) * n + j, p[0], p[1], z);
        }
    }

    auto* faces = appendShape<SoIndexedFaceSet>(glyph, vertexProperty);
    SoMFInt32& faceIndex = faces->coordIndex;
    SoMFInt32& faceColor = faces->materialIndex;
    for (int j = 0; j < n; ++j)
        append(faceIndex, j);
    endPart(faceIndex, faceColor, LOWER);
    // The bands: layer below, layer above, each quadrilateral wound to face
    // away from the outline.
    for (int band = 0; band < 2; ++band) {
        const int below = band * n;
        const int above = below + n;
        for (int j = 0; j < n; ++j) {
            const int next = (j + 1) % n;
            append(faceIndex, below + j);
            append(faceIndex, above + j);
            append(faceIndex, above + next);
            append(faceIndex, below + next);
            endPart(faceIndex, faceColor, band == 0 ? LOWER : UPPER);
        }
    }
    // Counting places down reverses the layer's clockwise walk, so this cap faces +z; 2 * n is the
    // top layer's first vertex.
    for (int j = 0; j < n; ++j)
        append(faceIndex, 2 * n + (body.topCapStart - j + n) % n);
    endPart(faceIndex, faceColor, UPPER);

    auto* lines = appendShape<SoIndexedLineSet>(glyph, vertexProperty);
    SoMFInt32& lineIndex = lines->coordIndex;
    SoMFInt32& lineColor = lines->materialIndex;
    for (int cap = 0; cap <= 2 * n; cap += 2 * n) {
        // Place n wraps to 0 and closes the loop.
        for (int j = 0; j <= n; ++j)
            append(lineIndex, cap + j % n);
        endPart(lineIndex, lineColor, EDGE);
    }
    for (int j = 0; j < n; ++j) {
        // Each edge runs straight from bottom to top layer, skipping the middle one.
        append(lineIndex, j);
        append(lineIndex, j + 2 * n);
        endPart(lineIndex, lineColor, EDGE);
    }
}
