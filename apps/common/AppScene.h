#ifndef OIVNORV_APPS_APPSCENE_H
#define OIVNORV_APPS_APPSCENE_H

#include "OverlayBranch.h"

#include <Inventor/SbColor.h>

class SbViewportRegion;
class SoCamera;
class SoSeparator;
struct ViewAngles;

// The background both programs draw on.
extern const SbColor backgroundColor;

// The graph both programs render: the scene's camera, the scene, and the
// overlay branch beside it, last. The camera is the scene's own first one, or
// a perspective camera made here and put first, so that a viewer searching
// the graph for its camera finds the scene's.
class AppScene {
public:
    // Takes a reference of its own on scene.
    explicit AppScene(SoSeparator* scene);
    ~AppScene();
    AppScene(const AppScene&) = delete;
    AppScene& operator=(const AppScene&) = delete;

    SoSeparator* root() const { return root_; }
    SoSeparator* scene() const { return scene_; }
    OverlayBranch& overlays() { return overlays_; }

    // The scene's camera at construction. A viewer may replace it (when its
    // camera type is toggled); ask the viewer for the current one.
    SoCamera* camera() const { return camera_; }
    // True when the scene brought no camera and the one above was made here.
    bool madeCamera() const { return madeCamera_; }

    // Turns the camera to the view and moves it back along its direction until
    // the scene fits the viewport.
    void viewFrom(const ViewAngles& view, const SbViewportRegion& viewport);

private:
    SoSeparator* root_ = nullptr;
    SoSeparator* scene_ = nullptr;
    SoCamera* camera_ = nullptr;
    bool madeCamera_ = false;
    OverlayBranch overlays_;
};

#endif
