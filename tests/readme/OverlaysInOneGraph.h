#pragma once

#include <OivNorvNodes/OivViewerOverlays.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoSeparator.h>

// A host that draws one graph itself (an offscreen renderer, an EGL buffer,
// a render area): its camera first, then its scene, then the overlays, which
// follow the camera handed to them. Links OivNorvNodes::Core: no Qt.
class SceneWithOverlays {
public:
    SceneWithOverlays(SoCamera* camera, SoNode* scene)
    {
        root_->ref();
        root_->addChild(camera);
        root_->addChild(scene);
        root_->addChild(overlays_.sceneGraph());  // last: drawn over the scene
        overlays_.setCamera(camera);
        overlays_.setWorldUp(SbVec3f(0, 1, 0));   // a y-up scene; the default is z down
    }
    ~SceneWithOverlays() { root_->unref(); }
    SceneWithOverlays(const SceneWithOverlays&) = delete;
    SceneWithOverlays& operator=(const SceneWithOverlays&) = delete;

    OivViewerOverlays& overlays() { return overlays_; }

    // Into the GL context that is current, with depth testing on. One
    // action for every frame, so that Coin's render caches carry over.
    void draw(const SbViewportRegion& viewport)
    {
        render_.setViewportRegion(viewport);
        render_.apply(root_);
    }

private:
    OivViewerOverlays overlays_;  // no viewer: a camera handed in instead
    SoSeparator* root_ = new SoSeparator;
    SoGLRenderAction render_{SbViewportRegion()};
};
