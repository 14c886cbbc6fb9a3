#ifndef OIVNORVNODES_OIVVIEWCUBE_H
#define OIVNORVNODES_OIVVIEWCUBE_H

#include <OivNorvNodes/OivOwnChildrenNode.h>

#include <Inventor/SbString.h>
#include <Inventor/SbVec2f.h>
#include <Inventor/SbVec3f.h>
#include <Inventor/nodes/SoSeparator.h>

class SoAction;
class SoAsciiText;
class SoCamera;
class SoGLRenderAction;
class SoRotation;
class SoTransform;

OIV_OWN_CHILDREN_DECLARE(OivViewCube, SoSeparator);

// A navigation cube: a cube aligned with the world axes, turned by the
// inverse of the camera's orientation like the compass, so that its faces
// show the sides of the world the camera looks from. Its twelve edges and
// eight corners are chamfered, so that each of the 26 views (6 faces, 12
// edges, 8 corners) has a part to see and click; the six faces carry their
// names. Beside it, fixed to the screen, two roll buttons (the upper ones,
// counterclockwise on the left) and a home button (lower left).
//
// Render it in a branch of its own under an orthographic camera of height
// 2 that adjusts to the window, as the compass: x and y of the origin from
// -1 to 1 span the view along each side (y upwards), and one unit of the
// cube (half its width) is scale units of that view, whose shorter side
// spans 2. It invalidates the render caches above it in every frame. The
// overlay layer places, sizes and names it (OivViewerOverlays::viewCube).
class OIVNORVNODES_API OivViewCube : public OivOwnChildrenNode<OivViewCube, SoSeparator> {
public:
    static constexpr const char* typeName = "OivViewCube";
    static constexpr const char* parentTypeName = "Separator";

    OivViewCube();

    // These only store: the values show at the next render. Values that
    // would make the cube's box non-finite are refused with a warning: an
    // origin component beyond -1e6 to 1e6, a scale at or below 0 or above
    // 1e6.
    void setOrigin(const SbVec2f& origin);
    void setScale(float scale);
    SbVec2f getOrigin() const { return origin_; }
    float getScale() const { return scale_; }

    // The names written on the faces +x, -x, +y, -y, +z and -z (face 0 to
    // 5); each is drawn as large as its face allows, and never wider.
    void setFaceName(int face, const SbString& name);
    SbString getFaceName(int face) const;
    // The world's up, which the names stand upright against (on the faces
    // along it, the name's top points away from the face named Back, or
    // north); default (0, 0, -1), the z-down world of the nodes. An up that
    // is not a finite, non-zero vector is refused with a warning.
    void setWorldUp(const SbVec3f& up);
    SbVec3f getWorldUp() const { return world_up_; }

    // As the compass's: the viewer whose camera the cube follows (in the
    // library's SoQt part), or a camera handed in instead, referenced and
    // never written to files. A copy follows the same.
    void setViewer(OivFullViewer* viewer);
    void setCamera(SoCamera* camera);
    SoCamera* getCamera() const { return camera_source_.handedCamera(); }

    // The transforms the cube writes in each render, to read: the first
    // places and scales the whole control on the screen, the second turns
    // the cube.
    const SoTransform* getPlacementTransform() const { return placement_; }
    const SoRotation* getTurn() const { return turn_; }

protected:
    static void adjustCB(void* cube, SoAction* action);
    virtual void adjust(SoGLRenderAction* action);

    // The copy takes the original's children's values, its face names,
    // origin, scale, viewer and camera.
    void copyOwnValues(const OivViewCube& from, SbBool copyConnections) override;
    // Read back, the cube takes the face names its file gives.
    void takeFromFile(SoGroup* fileChildren) override;

private:
    ~OivViewCube() override;

    void writeFaceName(int face);

    SoTransform* placement_;
    SoRotation* turn_;
    SoTransform* name_place_[6];
    SoAsciiText* name_[6];
    SbString names_[6];
    OivCameraSource camera_source_;
    SbVec3f world_up_{0.0f, 0.0f, -1.0f};
    SbVec2f origin_{0.8f, 0.8f};
    float scale_ = 0.15f;
};

#endif
