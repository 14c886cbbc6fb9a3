#include "OivExtrudedOutline.h"

#include <Inventor/SbColor.h>
#include <Inventor/fields/SoMFInt32.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoPolygonOffset.h>
#include <Inventor/nodes/SoVertexProperty.h>

namespace {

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
    append(coordIndex, -1);
    append(materialIndex, color);
}

}  // namespace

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
    for (int j = 0; j < n; ++j)
        append(faceIndex, 2 * n + (body.topCapStart - j + n) % n);
    endPart(faceIndex, faceColor, UPPER);

    auto* lines = appendShape<SoIndexedLineSet>(glyph, vertexProperty);
    SoMFInt32& lineIndex = lines->coordIndex;
    SoMFInt32& lineColor = lines->materialIndex;
    for (int cap = 0; cap <= 2 * n; cap += 2 * n) {
        for (int j = 0; j <= n; ++j)
            append(lineIndex, cap + j % n);
        endPart(lineIndex, lineColor, EDGE);
    }
    for (int j = 0; j < n; ++j) {
        append(lineIndex, j);
        append(lineIndex, j + 2 * n);
        endPart(lineIndex, lineColor, EDGE);
    }
}
