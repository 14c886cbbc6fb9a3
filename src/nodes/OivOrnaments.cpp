#include "OivOrnaments.h"

#include <Inventor/SbVec3f.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSphere.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoTransformSeparator.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <cstdlib>

namespace {

// A random ornament's centre runs over x from -halfWidth to halfWidth and
// y from -heightSpan / 2 to heightSpan / 2, a rectangle inside the outline.
const double halfWidth = 0.25;
const double heightSpan = 1.0;
// An ornament's radius runs from baseSize to twice that.
const float baseSize = 0.02f;
// Turns a draw, 0 to 32767, into a unit value, 0 to 1 with both ends.
const float unitStep = 1.0f / 32767.0f;

constexpr int randomOrnaments = 10;
constexpr int firstFixedPoint = 1;  // P1 to P9: the foot of the trunk carries none
constexpr int lastFixedPoint = 9;
// The light model, then per face the material and its ornaments.
static_assert(1 + 2 * (1 + randomOrnaments + lastFixedPoint - firstFixedPoint + 1) ==
              oivTreeOrnamentChildren);

struct OrnamentMaterial {
    float ambient[3];
    float diffuse[3];
    float specular[3];
    float shininess;
};
// The ornaments' materials: red on the +z face, green on the -z face.
const OrnamentMaterial ornamentMaterials[2] = {
    //  ambientColor                 diffuseColor               specularColor                   shininess
    {{0.970874f, 0.0f, 0.14627f}, {0.68932f, 0.0f, 0.0897873f}, {0.938776f, 0.657587f, 0.551912f}, 0.0291262f},
    {{0.69728f, 0.970874f, 0.0f}, {0.0f, 0.68932f, 0.28104f},   {0.901081f, 0.938776f, 0.606241f}, 0.126214f},
};

float unitDraw(OivOrnamentDraw draw)
{
    return static_cast<float>(draw()) * unitStep;
}

// The scale vector of an ornament of unit size u, worked out in single
// precision: its components are the radius.
SbVec3f ornamentScale(float u)
{
    const SbVec3f base(baseSize, baseSize, baseSize);
    return base + base * u;
}

void appendPoint(SoVertexProperty* lights, float x, float y, double z)
{
    lights->vertex.set1Value(lights->vertex.getNum(), x, y, static_cast<float>(z));
}

// One sphere of the given scale, centred at (x, y, z); its transform is
// filled before the sphere goes in.
void hangOrnament(SoGroup* glyph, float x, float y, double z, const SbVec3f& scale)
{
    auto* ornament = new SoTransformSeparator;
    glyph->addChild(ornament);
    auto* place = new SoTransform;
    ornament->addChild(place);
    place->translation.setValue(x, y, static_cast<float>(z));
    place->scaleFactor = scale;
    ornament->addChild(new SoSphere);
}

// The material and the 19 ornaments of the face at z = side * half-depth.
// A random ornament rests on the face, its light one radius above its outer
// pole; a fixed one is centred in the face, its light at its outer pole.
void decorateFace(SoGroup* glyph, SoVertexProperty* const lights[oivTreeLightSets], int side,
                  const OrnamentMaterial& colors, OivOrnamentDraw draw)
{
    auto* material = new SoMaterial;
    glyph->addChild(material);
    material->ambientColor.setValue(colors.ambient);
    material->diffuseColor.setValue(colors.diffuse);
    material->specularColor.setValue(colors.specular);
    material->shininess = colors.shininess;

    for (int i = 0; i < randomOrnaments; ++i) {
        // The draws go to x, y and size, in this order.
        const float ux = unitDraw(draw);
        const float uy = unitDraw(draw);
        const float us = unitDraw(draw);
        const float x = static_cast<float>((2.0 * ux - 1.0) * halfWidth);
        const float y = static_cast<float>((uy - 0.5) * heightSpan);
        const SbVec3f scale = ornamentScale(us);
        const float s = scale[0];
        hangOrnament(glyph, x, y, side * (oivTreeHalfDepth + s), scale);
        appendPoint(lights[i % oivTreeLightSets], x, y + s, side * (oivTreeHalfDepth + 2 * s));
    }
    for (int n = firstFixedPoint; n <= lastFixedPoint; ++n) {
        const float* p = oivTreeOutline[n];
        const SbVec3f scale = ornamentScale(unitDraw(draw));
        const float s = scale[0];
        hangOrnament(glyph, p[0], p[1], side * oivTreeHalfDepth, scale);
        appendPoint(lights[n % oivTreeLightSets], p[0], p[1], side * (oivTreeHalfDepth + s));
    }
}

}  // namespace

int oivRandomDraw()
{
    // Keeps the high bits where RAND_MAX is above 32767 (glibc: 2^31 - 1),
    // so that both ends occur and srand still reproduces a tree.
    return std::rand() / (RAND_MAX / 32768 + 1);
}

void buildOrnaments(SoGroup* glyph, SoVertexProperty* lights0, SoVertexProperty* lights1,
                    SoVertexProperty* lights2, OivOrnamentDraw draw)
{
    SoVertexProperty* const lights[oivTreeLightSets] = {lights0, lights1, lights2};
    auto* lit = new SoLightModel;
    glyph->addChild(lit);
    lit->model = SoLightModel::PHONG;
    decorateFace(glyph, lights, +1, ornamentMaterials[0], draw);
    decorateFace(glyph, lights, -1, ornamentMaterials[1], draw);
}
