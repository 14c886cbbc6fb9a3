/*
 * Builds the built-in scene in code: a grid on the ground, four solids standing on it and a skewed
 * box in the middle. The world's z axis points down, so the ground is z = 0 and everything that
 * stands on it reaches to negative z. The helpers return nodes without a reference, which addChild
 * takes over; makeDemoScene returns the root with one reference already taken.
 */
#include "DemoScene.h"

#include <OivNorvNodes/OivSpan3.h>

#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSphere.h>
#include <Inventor/nodes/SoTransform.h>

namespace {

constexpr float pi = 3.14159265358979f;
constexpr int gridHalf = 5;  // the grid spans -5 ... 5 in x and y, one unit apart

// Unlit grey lines, each along x or along y.
SoSeparator* makeGround()
{
    // The separator keeps the light model and the colour to the grid; without it the solids added
    // later would be drawn unlit as well.
    auto* ground = new SoSeparator;
    auto* light = new SoLightModel;
    light->model = SoLightModel::BASE_COLOR;
    ground->addChild(light);
    auto* color = new SoBaseColor;
    color->rgb.setValue(0.45f, 0.5f, 0.55f);
    ground->addChild(color);

    auto* points = new SoCoordinate3;
    auto* lines = new SoLineSet;
    int n = 0;
    // Each turn adds two lines as four points: for i = -5 one from (-5, -5) to (-5, 5) and one
    // from (-5, -5) to (5, -5). Eleven turns give 44 points, 22 lines.
    for (int i = -gridHalf; i <= gridHalf; ++i) {
        points->point.set1Value(n++, float(i), float(-gridHalf), 0.0f);
        points->point.set1Value(n++, float(i), float(gridHalf), 0.0f);
        points->point.set1Value(n++, float(-gridHalf), float(i), 0.0f);
        points->point.set1Value(n++, float(gridHalf), float(i), 0.0f);
    }
    // The line set takes its points in order, two for each line. Left at its default, numVertices
    // would join all the points into a single line.
    for (int line = 0; line < n / 2; ++line)
        lines->numVertices.set1Value(line, 2);
    ground->addChild(points);
    ground->addChild(lines);
    return ground;
}

// Cones and cylinders have their axis along y: the solids turn it to -z, up.
struct Solid {
    enum Kind { Cube, Sphere, Cone, Cylinder } kind;
    float x, y, height;       // standing on the ground at (x, y), this tall
    float r, g, b;            // diffuse colour
};
const Solid solids[] = {
    // kind             x      y     height   r     g     b
    {Solid::Cube,      2.5f,  2.0f,  1.0f,   0.85f, 0.2f,  0.15f},
    {Solid::Sphere,   -2.0f,  2.5f,  1.5f,   0.2f,  0.7f,  0.3f },
    {Solid::Cone,      2.0f, -2.5f,  2.0f,   0.2f,  0.35f, 0.85f},
    {Solid::Cylinder, -2.5f, -2.0f,  1.5f,   0.9f,  0.75f, 0.2f },
};

// Material and transform come before the shape because they act on what follows them, and the
// separator ends their effect, so one solid's place does not shift the next.
SoSeparator* makeSolid(const Solid& solid)
{
    auto* part = new SoSeparator;
    auto* material = new SoMaterial;
    material->diffuseColor.setValue(solid.r, solid.g, solid.b);
    material->specularColor.setValue(0.3f, 0.3f, 0.3f);
    material->shininess = 0.4f;
    part->addChild(material);
    auto* place = new SoTransform;
    // The shapes are centred on their origin, so the centre goes up by half the height: the cone
    // of height 2 has its centre at z = -1, its base at 0 and its tip at -2.
    place->translation.setValue(solid.x, solid.y, -solid.height / 2);
    // A quarter turn back about x takes +y to -z, so the cone's tip points up. The transform
    // rotates before it translates, so the translation stays in the world's axes.
    place->rotation.setValue(SbVec3f(1, 0, 0), -pi / 2);
    part->addChild(place);
    switch (solid.kind) {
    case Solid::Cube: {
        auto* cube = new SoCube;
        cube->width = cube->height = cube->depth = solid.height;
        part->addChild(cube);
        break;
    }
    case Solid::Sphere: {
        auto* sphere = new SoSphere;
        sphere->radius = solid.height / 2;
        part->addChild(sphere);
        break;
    }
    case Solid::Cone: {
        auto* cone = new SoCone;
        cone->bottomRadius = 0.8f;
        cone->height = solid.height;
        part->addChild(cone);
        break;
    }
    case Solid::Cylinder: {
        auto* cylinder = new SoCylinder;
        cylinder->radius = 0.5f;
        cylinder->height = solid.height;
        part->addChild(cylinder);
        break;
    }
    }
    return part;
}

}  // namespace

SoSeparator* makeDemoScene()
{
    auto* scene = new SoSeparator;
    // This reference is still held on return and is the caller's to release; AppScene takes
    // another of its own.
    scene->ref();
    scene->addChild(makeGround());
    for (const Solid& solid : solids)
        scene->addChild(makeSolid(solid));
    // A skewed box: its first two edges lie on the ground, the third rises.
    scene->addChild(new OivSpan3(SbVec3f(-1.0f, -1.0f, 0.0f), SbVec3f(2.0f, 0.0f, 0.0f),
                                 SbVec3f(0.6f, 2.0f, 0.0f), SbVec3f(0.3f, 0.3f, -1.6f)));
    return scene;
}
