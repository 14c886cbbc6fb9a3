#ifndef OIVNORVNODES_OIVCOMPASS_H
#define OIVNORVNODES_OIVCOMPASS_H

#include <OivNorvNodes/OivOwnChildrenNode.h>

#include <Inventor/SbVec2f.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdint>

class OivBaseCompass;
class SoAction;
class SoCamera;
class SoGLRenderAction;
class SoTransform;

OIV_OWN_CHILDREN_DECLARE(OivCompass, SoSeparator);

// An orientation compass overlay: a small glyph kept at a fixed place in the
// view and turned by the inverse of the viewer camera's orientation, so that
// its axes show the directions of the world axes.
//
// Render it in a branch of its own, under an orthographic camera of height
// 2 beside the host's scene: it invalidates the render caches above it in
// every frame. With the origin (x, y) the glyph's centre sits at (x, -y, -1)
// of that frame, x stretched with the window's width.
class OIVNORVNODES_API OivCompass : public OivOwnChildrenNode<OivCompass, SoSeparator> {
public:
    static constexpr const char* typeName = "OivCompass";
    static constexpr const char* parentTypeName = "Separator";

    // The glyph kinds; any other value leaves the compass without a glyph.
    enum CompassType : int32_t { STAR = 0, ARROW = 1, XMAS = 2 };

    OivCompass();

    // Replaces the glyph by a new one of the kind, also when the kind is
    // the current one.
    void setType(CompassType type);
    CompassType getType() const;
    // The glyph, a child of the compass, or null without one.
    OivBaseCompass* getGlyph() const { return glyph_; }

    // These only store: the values show at the next render. A value that
    // would make the glyph's box or picks non-finite is refused with a
    // warning, keeping the last good one: NaN, infinities, a scale at or
    // below 0 or above 1e6, an origin component beyond -1e6 to 1e6.
    void setOrigin(const SbVec2f& origin);
    void setScale(float scale);
    SbVec2f getOrigin() const { return origin_; }
    float getScale() const { return scale_; }
    // The viewer whose camera the glyph follows, or null; not owned. Part
    // of the library's SoQt part: link OivNorvNodes::OivNorvNodes to call it.
    void setViewer(OivFullViewer* viewer);
    // A camera the glyph follows instead of its viewer's, for any host: a
    // render manager's, a headless renderer's. Null goes back to the
    // viewer's. The compass holds a reference on it; nothing of it is
    // written to files. A copy follows the same camera.
    void setCamera(SoCamera* camera);
    SoCamera* getCamera() const { return camera_source_.handedCamera(); }

    // The two transforms the compass writes in each render, to read: the
    // first undoes a stretched window, the second places, turns and scales
    // the glyph.
    const SoTransform* getAspectTransform() const { return aspect_transform_; }
    const SoTransform* getPlacementTransform() const { return placement_transform_; }

protected:
    // Places, turns and scales the glyph for this render, writing only the
    // fields whose values change, then animates the glyph.
    virtual void AdjustCompass(SoGLRenderAction* action);

    static void AdjustCompassCB(void* compass, SoAction* action);

    // Read back, the compass takes the glyph the file holds, whose kind it
    // becomes; with no glyph after its own children in the file it has none,
    // and a type outside the kinds.
    void takeFromFile(SoGroup* fileChildren) override;
    // The copy takes the values of the original's transforms, a copy of its
    // glyph, and its type, origin, scale, viewer and camera.
    void copyOwnValues(const OivCompass& from, SbBool copyConnections) override;

private:
    ~OivCompass() override;

    // Puts glyph, of the kind type or null, in the place of the current one.
    void replaceGlyph(CompassType type, OivBaseCompass* glyph);

    SoTransform* aspect_transform_ = nullptr;
    SoTransform* placement_transform_ = nullptr;
    OivBaseCompass* glyph_ = nullptr;
    OivCameraSource camera_source_;
    CompassType type_ = ARROW;
    SbVec2f origin_{0.9f, 0.9f};
    float scale_ = 0.1f;
};

#endif
