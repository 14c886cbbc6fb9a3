#ifndef OIVNORVNODES_OIVHORIZONGIRO_H
#define OIVNORVNODES_OIVHORIZONGIRO_H

#include <OivNorvNodes/OivOwnChildrenNode.h>

#include <Inventor/SbVec3f.h>
#include <Inventor/nodes/SoSeparator.h>

class SbRotation;
class SbVec2s;
class SoAction;
class SoCamera;
class SoGLRenderAction;
class SoIndexedFaceSet;
class SoTransform;
class SoVertexProperty;

OIV_OWN_CHILDREN_DECLARE(OivHorizonGiro, SoSeparator);

// An artificial horizon overlay: a disc of radius 0.1 in the lower-left
// corner of the view, with a white rim and a white bar across its middle,
// filled by a translucent blue and a translucent ochre polygon. Their common
// edge is where the plane through the eye of the viewer's camera,
// perpendicular to the world's up direction, cuts the disc; blue (the sky) is
// the side that up points to. Up is world -z unless set otherwise.
//
// The node brings no camera: it is placed for a view centred on the origin
// whose shorter side spans -1 to 1, such as an orthographic camera of
// height 2. Its first child re-places the disc on every render and, with a
// viewer set, re-splits it for the viewer camera's orientation, writing only
// the values that change. That child also invalidates the render caches
// above it, so a host keeps the overlay in a branch of its own.
class OIVNORVNODES_API OivHorizonGiro : public OivOwnChildrenNode<OivHorizonGiro, SoSeparator> {
public:
    static constexpr const char* typeName = "OivHorizonGiro";
    static constexpr const char* parentTypeName = "Separator";

    OivHorizonGiro();

    // The viewer whose current camera drives the split; null stops the
    // splitting and leaves the last split in place. Only stored: neither
    // referenced nor redrawn. Part of the library's SoQt part: link
    // OivNorvNodes::OivNorvNodes to call it.
    void setViewer(OivFullViewer* viewer);
    // A camera that drives the split instead of the viewer's, for any host;
    // null goes back to the viewer's. The horizon holds a reference on it;
    // nothing of it is written to files. A copy follows the same camera.
    void setCamera(SoCamera* camera);
    SoCamera* getCamera() const { return camera_source_.handedCamera(); }

    // The world's up direction, kept as a unit vector; default (0, 0, -1),
    // the z-down world of flight. An up that is not a finite, non-zero vector
    // is refused with a warning and changes nothing. The next render splits
    // the disc for it. Scene files and copies keep it.
    void setWorldUp(const SbVec3f& up);
    SbVec3f getWorldUp() const;

protected:
    // Adds the face sets and the line set and builds the disc geometry.
    virtual void buildArtificialHorizon();
    // The per-render adjustment: the placement, then the split.
    virtual void adjustArtificialHorizon(SoGLRenderAction* action);

    // The function of the callback child; acts for GL render actions only.
    static void adjustArtificialHorizonCB(void* horizon, SoAction* action);

    // Read back, the horizon takes the up direction of the file's disc
    // transform.
    void takeFromFile(SoGroup* fileChildren) override;
    // The copy takes the placement, the split and the up of the original's,
    // and follows the same viewer and camera.
    void copyOwnValues(const OivHorizonGiro& from, SbBool copyConnections) override;

private:
    ~OivHorizonGiro() override;

    void placeDisc(const SbVec2s& windowSize);
    void splitDisc(const SbRotation& cameraOrientation);

    // The number of rim vertices.
    static constexpr int num_vertices_ = 20;

    OivCameraSource camera_source_;
    SbVec3f world_up_{0.0f, 0.0f, -1.0f};
    SoTransform* transform_;
    SoIndexedFaceSet* sky_face_set_;
    SoIndexedFaceSet* ground_face_set_;
    SoVertexProperty* vertex_property_;
};

#endif
