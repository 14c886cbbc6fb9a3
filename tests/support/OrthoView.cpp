/*
 * Builds small scenes whose place and colour on screen can be worked out beforehand. orthoView
 * fixes the camera, the unlit helpers keep lighting out of the colours, and OrthoPixels converts
 * between scene units and pixels, provided it gets the same height as the view.
 */
#include "OrthoView.h"

#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cmath>
#include <cstdlib>

SoSeparator* orthoView(SoNode* content, float height, const SbRotation& orientation)
{
    auto* root = new SoSeparator;
    // A viewer turns depth testing on for its window; the bare render action
    // leaves the context's setting, which is off.
    auto* camera = new SoOrthographicCamera;
    camera->height = height;
    camera->orientation = orientation;
    SbVec3f position;
    orientation.multVec(SbVec3f(0, 0, 5), position);
    camera->position = position;
    // With the eye 5 away, depths 1 to 9 keep what lies within 4 units of the origin along the
    // view; the rest is clipped.
    camera->nearDistance = 1;
    camera->farDistance = 9;
    root->addChild(camera);
    root->addChild(content);
    return root;
}

SoLightModel* newUnlit()
{
    auto* lightModel = new SoLightModel;
    lightModel->model = SoLightModel::BASE_COLOR;
    return lightModel;
}

SoSeparator* newFlatColored(const SbColor& rgb, SoBaseColor** color)
{
    auto* group = new SoSeparator;
    group->addChild(newUnlit());
    auto* base = new SoBaseColor;
    base->rgb = rgb;
    group->addChild(base);
    // The group owns the node, so the pointer handed out is good only as long as the group keeps
    // it.
    if (color != nullptr)
        *color = base;
    return group;
}

int OrthoPixels::column(float x) const
{
    // With size 100 and height 2, x = 0.5 gives 50 + 25 = column 75. floor keeps points just off
    // the left edge at -1, where a plain cast would give 0.
    return static_cast<int>(std::floor(size / 2.0f + x * size / height));
}

int OrthoPixels::row(float y) const
{
    return static_cast<int>(std::floor(size / 2.0f - y * size / height));
}

float OrthoPixels::x(int column) const
{
    // The half pixel leads to the centre: column 75 of the same view gives 25.5 * 2 / 100 = 0.51.
    return (column + 0.5f - size / 2.0f) * height / size;
}

float OrthoPixels::y(int row) const
{
    return (size / 2.0f - row - 0.5f) * height / size;
}

bool isColor(const Image::Pixel& pixel, int r, int g, int b, int tolerance)
{
    return std::abs(pixel.r - r) <= tolerance && std::abs(pixel.g - g) <= tolerance &&
           std::abs(pixel.b - b) <= tolerance;
}
