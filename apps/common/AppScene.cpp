#include "AppScene.h"

#include "NurbsPoints.h"
#include "SceneOptions.h"
#include "ViewAngles.h"

#include <Inventor/SbBox3f.h>
#include <Inventor/SbMatrix.h>
#include <Inventor/SbViewVolume.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoPath.h>
#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodekits/SoBaseKit.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShape.h>

#include <algorithm>
#include <vector>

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

// The points of the scene's primitives (triangles, lines, points, as Coin
// generates them for rendering), in the axes of a camera so turned (x right,
// y up, z back). Images have none.
class ScenePoints {
public:
    ScenePoints(const SbRotation& orientation, const SbViewportRegion& viewport)
        : viewport_(viewport), action_(viewport)
    {
        // As a matrix: a rotation turns a vector by way of one made anew.
        orientation.inverse().getValue(toCamera_);
        action_.addTriangleCallback(SoShape::getClassTypeId(), triangleCB, this);
        action_.addLineSegmentCallback(SoShape::getClassTypeId(), lineCB, this);
        action_.addPointCallback(SoShape::getClassTypeId(), pointCB, this);
        action_.addPreCallback(SoShape::getClassTypeId(), shapeCB, this);
        for (const char* type : boxedTypes)
            action_.addPreCallback(SoType::fromName(type), boxedCB, this);
    }

    // The points, or when the scene has more than maxPoints of them, the
    // corners of its bounding box.
    const std::vector<SbVec3f>& of(SoNode* scene)
    {
        points_.clear();
        action_.apply(scene);
        if (points_.size() > maxPoints) {
            points_.clear();
            SoGetBoundingBoxAction bounds(viewport_);
            bounds.apply(scene);
            addCorners(bounds.getBoundingBox());
        }
        return points_;
    }

private:
    // Enough for every shape a modeller makes to count by its points; a
    // scene of more (a million spheres) is framed by its bounding box.
    static constexpr size_t maxPoints = 4000000;

    // Shapes whose primitives are not what is drawn: Coin tessellates NURBS
    // through GLU with a window system's GL context, and crashes without a
    // display outside a render, so they count by points of their surface
    // evaluated here; and it generates text at another size than it draws, so
    // text counts by the corners of its bounding box.
    static constexpr const char* boxedTypes[] = {
        "NurbsSurface", "IndexedNurbsSurface", "NurbsCurve", "IndexedNurbsCurve",
        "Text2",        "Text3",               "AsciiText",
    };

    static SoCallbackAction::Response shapeCB(void* self, SoCallbackAction*, const SoNode*)
    {
        return static_cast<ScenePoints*>(self)->points_.size() > maxPoints ? SoCallbackAction::ABORT
                                                                           : SoCallbackAction::CONTINUE;
    }

    static SoCallbackAction::Response boxedCB(void* self, SoCallbackAction* action, const SoNode* node)
    {
        auto* points = static_cast<ScenePoints*>(self);
        if (nurbsPoints(node, action->getState(), points->nurbs_)) {
            for (const SbVec3f& p : points->nurbs_) {
                SbVec3f world;
                action->getModelMatrix().multVecMatrix(p, world);
                points->addWorld(world);
            }
            points->nurbs_.clear();
            return SoCallbackAction::PRUNE;
        }
        SoPath* path = action->getCurPath()->copy();
        path->ref();
        SoGetBoundingBoxAction bounds(points->viewport_);
        bounds.apply(path);
        path->unref();
        points->addCorners(bounds.getBoundingBox());
        return SoCallbackAction::PRUNE;
    }

    void addCorners(const SbBox3f& box)
    {
        if (box.isEmpty())
            return;
        for (int i = 0; i < 8; ++i) {
            addWorld(SbVec3f(i & 1 ? box.getMax()[0] : box.getMin()[0],
                             i & 2 ? box.getMax()[1] : box.getMin()[1],
                             i & 4 ? box.getMax()[2] : box.getMin()[2]));
        }
    }

    void addWorld(const SbVec3f& world)
    {
        SbVec3f inCamera;
        toCamera_.multDirMatrix(world, inCamera);
        points_.push_back(inCamera);
    }

    void add(SoCallbackAction* action, const SoPrimitiveVertex* vertex)
    {
        SbVec3f world;
        action->getModelMatrix().multVecMatrix(vertex->getPoint(), world);
        addWorld(world);
    }
    static void triangleCB(void* self, SoCallbackAction* action, const SoPrimitiveVertex* a,
                           const SoPrimitiveVertex* b, const SoPrimitiveVertex* c)
    {
        for (const SoPrimitiveVertex* v : {a, b, c})
            static_cast<ScenePoints*>(self)->add(action, v);
    }
    static void lineCB(void* self, SoCallbackAction* action, const SoPrimitiveVertex* a,
                       const SoPrimitiveVertex* b)
    {
        for (const SoPrimitiveVertex* v : {a, b})
            static_cast<ScenePoints*>(self)->add(action, v);
    }
    static void pointCB(void* self, SoCallbackAction* action, const SoPrimitiveVertex* v)
    {
        static_cast<ScenePoints*>(self)->add(action, v);
    }

    SbMatrix toCamera_;
    SbViewportRegion viewport_;
    SoCallbackAction action_;
    std::vector<SbVec3f> points_;
    std::vector<SbVec3f> nurbs_;
};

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
}

AppScene::~AppScene()
{
    root_->unref();
    scene_->unref();
}

void AppScene::viewFrom(const ViewAngles& view, const UpAxis& up, const SbViewportRegion& viewport)
{
    camera_->orientation = cameraOrientation(view, up);
    frameScene(camera_, scene_, viewport);
}

void frameScene(SoCamera* camera, SoNode* scene, const SbViewportRegion& viewport)
{
    const bool perspective = camera->isOfType(SoPerspectiveCamera::getClassTypeId());
    const bool orthographic = camera->isOfType(SoOrthographicCamera::getClassTypeId());
    const SbRotation orientation = camera->orientation.getValue();
    ScenePoints scenePoints(orientation, viewport);
    const std::vector<SbVec3f>& points = scenePoints.of(scene);
    // The points' box in the camera's axes, which the framing fits, and in
    // the world's, whose middle the turns about the focal point keep in
    // the middle of the view from any side.
    SbMatrix toWorld;
    orientation.getValue(toWorld);
    SbBox3f box;
    SbBox3f worldBox;
    for (const SbVec3f& p : points) {
        box.extendBy(p);
        SbVec3f world;
        toWorld.multDirMatrix(p, world);
        worldBox.extendBy(world);
    }
    SbVec3f middle;  // the world box's middle, in the camera's axes
    if (!worldBox.isEmpty())
        orientation.inverse().multVec(worldBox.getCenter(), middle);
    const SbVec3f size = box.isEmpty() ? SbVec3f(0, 0, 0) : box.getMax() - box.getMin();
    if ((!perspective && !orthographic) || size.length() <= 0.0f) {
        camera->viewAll(scene, viewport);
        return;
    }

    // What of the view's half-width and half-height the scene may fill.
    const SbVec2s pixels = viewport.getViewportSizePixels();
    const float margin = frameMargin * float(std::min(pixels[0], pixels[1]));
    const float fillX = 1.0f - 2.0f * margin / float(std::max<short>(pixels[0], 1));
    const float fillY = 1.0f - 2.0f * margin / float(std::max<short>(pixels[1], 1));
    const float aspect = viewport.getViewportAspectRatio();
    const SbViewVolume volume = camera->getViewVolume(aspect);
    // In a window taller than wide, the camera's height (angle) spans the
    // width, as Coin renders ADJUST_CAMERA: the view is 1 / aspect larger.
    const float grow = camera->viewportMapping.getValue() == SoCamera::ADJUST_CAMERA && aspect < 1.0f
                     ? 1.0f / aspect
                     : 1.0f;
    const float viewWidth = grow * volume.getWidth();
    const float viewHeight = grow * volume.getHeight();

    const float zMin = box.getMin()[2];
    const float zMax = box.getMax()[2];
    SbVec3f eye;  // in the camera's axes
    if (perspective) {
        // A point at depth d (eye z minus its z) lies in the view when
        // |x - eye x| <= slope d, slope the tangent of half the view's angle
        // times the fill: the nearest eye for which every point does, on
        // each axis. On the axis whose points fix that distance the eye has
        // one place; on the other it may move between the two places that
        // bring the points to the margin, and goes as near the box's middle
        // as it may, so that the focal point below is the box's middle where
        // the framing allows it.
        const float slopes[2] = {fillX * viewWidth / (2.0f * volume.getNearDist()),
                                 fillY * viewHeight / (2.0f * volume.getNearDist())};
        float distance = zMax + 1e-3f * size.length();
        float highs[2], lows[2];
        for (int axis = 0; axis < 2; ++axis) {
            const float a = slopes[axis];
            highs[axis] = points[0][axis] + a * points[0][2];
            lows[axis] = points[0][axis] - a * points[0][2];
            for (const SbVec3f& c : points) {
                highs[axis] = std::max(highs[axis], c[axis] + a * c[2]);
                lows[axis] = std::min(lows[axis], c[axis] - a * c[2]);
            }
            distance = std::max(distance, (highs[axis] - lows[axis]) / (2.0f * a));
        }
        for (int axis = 0; axis < 2; ++axis) {
            const float reach = slopes[axis] * distance;
            const float first = highs[axis] - reach;
            const float last = std::max(first, lows[axis] + reach);
            eye[axis] = std::min(std::max(middle[axis], first), last);
        }
        eye[2] = distance;
        camera->nearDistance = std::max(0.9f * (eye[2] - zMax), 1e-3f * (eye[2] - zMin));
    } else {
        // The view's width and height for a height of 1.
        auto* ortho = static_cast<SoOrthographicCamera*>(camera);
        const float height = ortho->height.getValue() > 0.0f ? ortho->height.getValue() : 1.0f;
        const float unitWidth = viewWidth / height;
        const float unitHeight = viewHeight / height;
        ortho->height = std::max(size[0] / (fillX * unitWidth), size[1] / (fillY * unitHeight));
        // As above: the eye's one place on the axis whose points fix the
        // height, as near the middle as the margin allows on the other.
        const float reaches[2] = {fillX * unitWidth * ortho->height.getValue() / 2.0f,
                                  fillY * unitHeight * ortho->height.getValue() / 2.0f};
        for (int axis = 0; axis < 2; ++axis) {
            const float first = box.getMax()[axis] - reaches[axis];
            const float last = std::max(first, box.getMin()[axis] + reaches[axis]);
            eye[axis] = std::min(std::max(middle[axis], first), last);
        }
        eye[2] = zMax + size.length();
        camera->nearDistance = 0.5f * size.length();
    }
    camera->farDistance = 1.1f * (eye[2] - zMin);
    // The point of the view's axis nearest the middle.
    camera->focalDistance = eye[2] - std::min(std::max(middle[2], zMin), zMax);
    SbVec3f position;
    orientation.multVec(eye, position);
    camera->position = position;
}
