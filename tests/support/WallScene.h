#ifndef OIVNORVNODES_TESTS_WALLSCENE_H
#define OIVNORVNODES_TESTS_WALLSCENE_H

// A host's scene that covers the whole view: its own perspective camera at
// z = 5 looking along -z and, one unit in front of it, a flat grey wall (128,
// 128, 128) much wider than the view. Overlays drawn over a scene show on it.

#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

constexpr int wallGrey = 128;

// Not referenced; the camera is the root's first child.
inline SoSeparator* newWallScene()
{
    auto* root = new SoSeparator;
    auto* camera = new SoPerspectiveCamera;
    camera->position = SbVec3f(0, 0, 5);
    camera->nearDistance = 0.5f;
    camera->farDistance = 10;
    root->addChild(camera);
    auto* flat = new SoLightModel;
    flat->model = SoLightModel::BASE_COLOR;
    root->addChild(flat);
    auto* grey = new SoBaseColor;
    grey->rgb = SbColor(wallGrey / 255.0f, wallGrey / 255.0f, wallGrey / 255.0f);
    root->addChild(grey);
    auto* place = new SoTranslation;
    place->translation = SbVec3f(0, 0, 4);
    root->addChild(place);
    auto* wall = new SoCube;
    wall->width = 40;
    wall->height = 40;
    wall->depth = 0.1f;
    root->addChild(wall);
    return root;
}

#endif
