/*
 * Builds small scene graph pieces and keeps no state between calls. Each piece relies on traversal
 * order: a property node affects only what follows it, so callers add their shapes after what
 * these functions put in. New nodes come back unreferenced, so the caller must ref them or add
 * them to a parent.
 */
#include "OivOverlayGraph.h"

#include "OivInternal.h"

#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPickStyle.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoTexture2.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <cmath>

SoSeparator* oivNewFlatBranch(bool pickable)
{
    auto* branch = new SoSeparator;
    if (!pickable) {
        auto* unpickable = new SoPickStyle;
        unpickable->style = SoPickStyle::UNPICKABLE;
        branch->addChild(unpickable);
    }
    auto* flat = new SoLightModel;
    flat->model = SoLightModel::BASE_COLOR;
    branch->addChild(flat);
    return branch;
}

SoVertexProperty* oivNewCircle(int points, bool closed)
{
    auto* circle = new SoVertexProperty;
    for (int i = 0; i < points + (closed ? 1 : 0); ++i) {
        // The modulo makes the closing point repeat the first exactly: with 4 points closed, i = 4
        // gives angle 0 again, not a rounded 2 pi.
        const double a = 2 * oivPi * (i % points) / points;
        circle->vertex.set1Value(i, static_cast<float>(std::cos(a)),
                                 static_cast<float>(std::sin(a)), 0.0f);
    }
    return circle;
}

SoTexture2* oivAddTexelTexture(SoGroup* group)
{
    auto* exact = new SoComplexity;
    exact->textureQuality = 0.05f;  // nearest texels; 0 turns texturing off
    // Ignored fields leave the inherited shape complexity alone; only the texture quality changes
    // for what follows.
    exact->type.setIgnored(TRUE);
    exact->value.setIgnored(TRUE);
    group->addChild(exact);
    auto* texture = new SoTexture2;
    texture->model = SoTexture2::MODULATE;
    texture->wrapS = SoTexture2::CLAMP;
    texture->wrapT = SoTexture2::CLAMP;
    group->addChild(texture);
    return texture;
}

SoSwitch* oivNewSwitch(bool on)
{
    auto* part = new SoSwitch;
    part->whichChild = on ? SO_SWITCH_ALL : SO_SWITCH_NONE;
    return part;
}

void oivSwitchOn(SoSwitch* part, bool on)
{
    const int which = on ? SO_SWITCH_ALL : SO_SWITCH_NONE;
    // Setting a field notifies even when the value is equal, which could trigger needless redraws.
    if (part->whichChild.getValue() != which)
        part->whichChild = which;
}

bool oivIsOn(const SoSwitch* part)
{
    return part->whichChild.getValue() != SO_SWITCH_NONE;
}

SoNode* oivNewOverlayCamera()
{
    auto* camera = new SoOrthographicCamera;
    // The camera's default mapping widens the longer side: an 800 x 400 window shows 4 x 2 units,
    // a 400 x 800 one 2 x 4.
    camera->height = 2.0f;
    return camera;
}

void oivAddOverlayView(SoSeparator* branch, SoNode* camera)
{
    branch->addChild(camera);
    // After the camera: a light before it would be fixed to whatever camera
    // the host's graph set, and turn with it.
    auto* light = new SoDirectionalLight;
    // Shines mostly along the view, slightly from the upper left.
    light->direction = SbVec3f(1.0f, -1.0f, -10.0f);
    branch->addChild(light);
}
