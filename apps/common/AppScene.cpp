#include "AppScene.h"

#include "ViewAngles.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodekits/SoBaseKit.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>

const SbColor backgroundColor(0.11f, 0.13f, 0.17f);

namespace {

// The first camera of the scene, searched for the way the platform's viewers
// search: in normal traversal order, into node kits too.
SoCamera* findCamera(SoNode* scene)
{
    const SbBool kits = SoBaseKit::isSearchingChildren();
    SoBaseKit::setSearchingChildren(TRUE);
    SoSearchAction search;
    search.setType(SoCamera::getClassTypeId());
    search.setInterest(SoSearchAction::FIRST);
    search.apply(scene);
    SoBaseKit::setSearchingChildren(kits);
    return search.getPath() != nullptr ? static_cast<SoCamera*>(search.getPath()->getTail())
                                       : nullptr;
}

}  // namespace

AppScene::AppScene(SoSeparator* scene) : scene_(scene)
{
    scene_->ref();
    root_ = new SoSeparator;
    root_->ref();
    camera_ = findCamera(scene_);
    if (camera_ == nullptr) {
        camera_ = new SoPerspectiveCamera;
        root_->addChild(camera_);
        madeCamera_ = true;
    }
    root_->addChild(scene_);
    root_->addChild(overlays_.root());
}

AppScene::~AppScene()
{
    root_->unref();
    scene_->unref();
}

void AppScene::viewFrom(const ViewAngles& view, const SbViewportRegion& viewport)
{
    camera_->orientation = cameraOrientation(view);
    camera_->viewAll(scene_, viewport);
}
