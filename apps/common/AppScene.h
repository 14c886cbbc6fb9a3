#ifndef OIVNORV_APPS_APPSCENE_H
#define OIVNORV_APPS_APPSCENE_H

class SbViewportRegion;
class SoCamera;
class SoNode;
class SoSeparator;
struct UpAxis;
struct ViewAngles;

// The graph both programs render: the scene's camera and the scene. The
// camera is the scene's own first one, or a perspective camera made here and
// put first, so that a viewer searching the graph for its camera finds the
// scene's. The overlays are drawn over it by an OivViewerOverlays layer.
class AppScene {
public:
    // Takes a reference of its own on scene.
    explicit AppScene(SoSeparator* scene);
    ~AppScene();
    AppScene(const AppScene&) = delete;
    AppScene& operator=(const AppScene&) = delete;

    SoSeparator* root() const { return root_; }
    SoSeparator* scene() const { return scene_; }

    // The scene's camera at construction. A viewer may replace it (when its
    // camera type is toggled); ask the viewer for the current one.
    SoCamera* camera() const { return camera_; }
    // True when the scene brought no camera and the one above was made here.
    bool madeCamera() const { return madeCamera_; }

    // Turns the camera to the view about the up axis and frames the scene.
    void viewFrom(const ViewAngles& view, const UpAxis& up, const SbViewportRegion& viewport);

private:
    SoSeparator* root_ = nullptr;
    SoSeparator* scene_ = nullptr;
    SoCamera* camera_ = nullptr;
    bool madeCamera_ = false;
};

// The margin around a framed scene, a fraction of the viewport's smaller side.
constexpr float frameMargin = 0.05f;

// Moves the camera, turned as it is, so that the scene fills the viewport but
// for a margin on every edge: the points of the scene's primitives touch the
// margin on two opposite edges and lie inside it on the others; NURBS shapes
// count by points of their surface or curve, text by the corners of its
// bounding box, and a scene of millions of points by the corners of its
// bounding box. A scene without primitives (only images, say) is framed by
// Coin's own viewAll.
// The eye goes as near the line through the middle of the points' world box
// as that framing allows, and the focal point is the point of the view's
// axis nearest that middle: the turns about the focal point keep the scene
// in the middle of the view. The near and far planes hold all the points.
void frameScene(SoCamera* camera, SoNode* scene, const SbViewportRegion& viewport);

#endif
