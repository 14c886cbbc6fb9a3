#include <OivNorvNodes/OivHorizonGiro.h>

#include "OivInternal.h"
#include "OivHorizonSplit.h"
#include "OivNodeClassImpl.h"
#include "OivOverlaySupport.h"
#include "OivOwnChildren.h"
#include "OivRefusedValues.h"

#include <Inventor/SbColor.h>
#include <Inventor/SbLine.h>
#include <Inventor/SbPlane.h>
#include <Inventor/SbRotation.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoViewportRegionElement.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

OIV_OWN_CHILDREN_INSTANTIATE(OivHorizonGiro, SoSeparator);

namespace {

// Colours of the vertex property, by material index.
struct PackedColor {
    float r, g, b, transparency;
};
const PackedColor horizonColors[] = {
    // r     g     b     transparency
    {0.0f, 0.1f, 0.7f, 0.4f},  // 0: sky, blue
    {0.7f, 0.6f, 0.0f, 0.4f},  // 1: ground, ochre
    {1.0f, 1.0f, 1.0f, 0.0f},  // 2: rim and bar, white
};
constexpr int32_t skyMaterial = 0;
constexpr int32_t groundMaterial = 1;
constexpr int32_t lineMaterial = 2;

const SbVec3f defaultUp(0.0f, 0.0f, -1.0f);

// How far ahead of the eye the rim stands, in radii of the disc. Each rim
// vertex stands for a view direction, about 68 degrees (atan 2.5) off the
// view axis: the horizon crosses the disc up to a pitch of that much.
constexpr float rimDepth = 0.4f;

// The unit vector along v, or false when v is not a finite, non-zero vector.
// Scaled by its largest component first, so that a long vector's length does
// not overflow.
bool unitDirection(const SbVec3f& v, SbVec3f& unit)
{
    double largest = 0.0;
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(v[i]))
            return false;
        largest = std::max(largest, std::fabs(static_cast<double>(v[i])));
    }
    if (largest == 0.0)
        return false;
    const double x = v[0] / largest, y = v[1] / largest, z = v[2] / largest;
    const double length = std::sqrt(x * x + y * y + z * z);
    unit.setValue(static_cast<float>(x / length), static_cast<float>(y / length),
                  static_cast<float>(z / length));
    return true;
}

// The disc's transform keeps the up direction for scene files and copies, as
// the turn of its scale orientation from world -z: the disc's scale is
// uniform, so that turn changes nothing drawn, and a plain Transform carries
// it where no reader needs this library. The default up leaves the field at
// its default, which files then leave out.
void storeUp(SoTransform* transform, const SbVec3f& up)
{
    SoSFRotation& field = transform->scaleOrientation;
    if (up == defaultUp) {
        if (!field.isDefault()) {
            field.setValue(SbRotation::identity());
            field.setDefault(TRUE);
        }
        return;
    }
    oivWriteChanged(field, SbRotation(defaultUp, up));
}

SbVec3f storedUp(const SoTransform* transform)
{
    if (transform->scaleOrientation.isDefault())
        return defaultUp;
    SbVec3f up;
    transform->scaleOrientation.getValue().multVec(defaultUp, up);
    SbVec3f unit;
    return unitDirection(up, unit) ? unit : defaultUp;
}

}  // namespace

OivHorizonGiro::OivHorizonGiro()
    : transform_(nullptr),
      sky_face_set_(nullptr),
      ground_face_set_(nullptr),
      vertex_property_(nullptr)
{
    oivAddFrameCallback(this, adjustArtificialHorizonCB, this);

    transform_ = new SoTransform;
    addChild(transform_);

    OivHorizonGiro::buildArtificialHorizon();
}

OivHorizonGiro::~OivHorizonGiro() = default;

void OivHorizonGiro::setCamera(SoCamera* camera)
{
    camera_source_.setCamera(camera);
}

void OivHorizonGiro::setWorldUp(const SbVec3f& up)
{
    if (!oivTakesDirection("OivHorizonGiro::setWorldUp", up, world_up_))
        return;
    // Taken above: a finite vector other than zero has a unit direction.
    SbVec3f unit;
    unitDirection(up, unit);
    // The default stays exact, so that an up along it at any length splits
    // the disc as the default does, bit for bit.
    if (unit.equals(defaultUp, 1e-7f))
        unit = defaultUp;
    world_up_ = unit;
    storeUp(transform_, world_up_);
}

SbVec3f OivHorizonGiro::getWorldUp() const
{
    return world_up_;
}

void OivHorizonGiro::buildArtificialHorizon()
{
    const int n = num_vertices_;

    vertex_property_ = new SoVertexProperty;
    sky_face_set_ = new SoIndexedFaceSet;
    addChild(sky_face_set_);
    sky_face_set_->vertexProperty.setValue(vertex_property_);
    ground_face_set_ = new SoIndexedFaceSet;
    addChild(ground_face_set_);
    ground_face_set_->vertexProperty.setValue(vertex_property_);
    auto* lineSet = new SoIndexedLineSet;
    addChild(lineSet);
    lineSet->vertexProperty.setValue(vertex_property_);

    vertex_property_->materialBinding = SoVertexProperty::PER_PART_INDEXED;
    for (int c = 0; c < 3; ++c) {
        const PackedColor& color = horizonColors[c];
        vertex_property_->orderedRGBA.set1Value(
            c, SbColor(color.r, color.g, color.b).getPackedValue(color.transparency));
    }

    // The rim, counter-clockwise from (1, 0, 0), drawn as one closed polyline.
    const double step = 2 * oivPi / n;
    for (int i = 0; i < n; ++i) {
        const double a = step * i;
        vertex_property_->vertex.set1Value(
            i, SbVec3f(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0.0f));
        lineSet->coordIndex.set1Value(i, i);
        lineSet->materialIndex.set1Value(i, lineMaterial);
    }
    lineSet->coordIndex.set1Value(n, 0);
    lineSet->materialIndex.set1Value(n, lineMaterial);
    lineSet->coordIndex.set1Value(n + 1, -1);
    // Read by no segment; written so that the list holds no stray value.
    lineSet->materialIndex.set1Value(n + 1, lineMaterial);
    // The bar, from vertex 0 to the opposite rim vertex.
    lineSet->coordIndex.set1Value(n + 2, 0);
    lineSet->materialIndex.set1Value(n + 2, lineMaterial);
    lineSet->coordIndex.set1Value(n + 3, n / 2);
    lineSet->materialIndex.set1Value(n + 3, lineMaterial);
    lineSet->coordIndex.set1Value(n + 4, -1);

    // The slots of the two points where the horizon crosses the rim.
    vertex_property_->vertex.set1Value(n, SbVec3f(0, 0, 0));
    vertex_property_->vertex.set1Value(n + 1, SbVec3f(0, 0, 0));

    sky_face_set_->materialIndex.set1Value(0, skyMaterial);
    ground_face_set_->materialIndex.set1Value(0, groundMaterial);
}

void OivHorizonGiro::takeFromFile(SoGroup* read)
{
    // The up direction comes with the file's disc transform; a file without
    // one gives the default.
    for (int i = 0; i < read->getNumChildren(); ++i) {
        if (read->getChild(i)->isOfType(SoTransform::getClassTypeId())) {
            world_up_ = storedUp(static_cast<const SoTransform*>(read->getChild(i)));
            storeUp(transform_, world_up_);
            break;
        }
    }
}

void OivHorizonGiro::copyOwnValues(const OivHorizonGiro& from, SbBool)
{
    camera_source_ = from.camera_source_;
    world_up_ = from.world_up_;
    oivCopyValues(transform_, from.transform_);
    // With the face sets comes their vertex property and in it the points
    // where the horizon crosses the rim.
    oivCopyValues(sky_face_set_, from.sky_face_set_);
    oivCopyValues(ground_face_set_, from.ground_face_set_);
}

void OivHorizonGiro::adjustArtificialHorizonCB(void* horizon, SoAction* action)
{
    oivOnRender<OivHorizonGiro, &OivHorizonGiro::adjustArtificialHorizon>(horizon, action);
}

void OivHorizonGiro::adjustArtificialHorizon(SoGLRenderAction* action)
{
    placeDisc(SoViewportRegionElement::get(action->getState()).getWindowSize());
    // A viewer without a current camera leaves the split as it is, like no
    // viewer at all.
    const SoCamera* camera = camera_source_.camera();
    if (camera != nullptr)
        splitDisc(camera->orientation.getValue());
}

// Scales the unit disc to the horizon's radius and moves it into the
// lower-left corner of a view spanning -1 to 1 along the window's shorter
// side.
void OivHorizonGiro::placeDisc(const SbVec2s& windowSize)
{
    const float r = oivHorizonRadius;
    oivWriteChanged(transform_->scaleFactor, SbVec3f(r, r, r));
    oivWriteChanged(transform_->translation, oivHorizonDiscCentre(windowSize));
}

void OivHorizonGiro::splitDisc(const SbRotation& cameraOrientation)
{
    static_assert(num_vertices_ == oivHorizonRimVertices);
    oivSplitHorizonDisc(world_up_, cameraOrientation, vertex_property_, sky_face_set_,
                        ground_face_set_);
}

// Each rim vertex is read as the view direction (cos a, sin a, -rimDepth) in
// the camera's frame. Walking the rim, a vertex goes to the sky list when its
// direction lies on the side of the horizon plane that the world's up points to
// (on the plane counts as sky), otherwise to the ground list; where the rim
// changes side, the crossing point is stored in vertex n or n+1 and its
// index goes into both lists. The lists are worked out here and written
// only where they differ from the fields.
void oivSplitHorizonDisc(const SbVec3f& up, const SbRotation& cameraOrientation,
                         SoVertexProperty* property, SoIndexedFaceSet* skyFaces,
                         SoIndexedFaceSet* groundFaces)
{
    constexpr int n = oivHorizonRimVertices;

    SbVec3f normal;
    cameraOrientation.inverse().multVec(up, normal);
    const SbPlane horizon(normal, SbVec3f(0, 0, 0));
    const SbVec3f depth(0, 0, -rimDepth);

    int32_t sky[n + 3];
    int32_t ground[n + 3];
    int skyCount = 0;
    int groundCount = 0;
    SbVec3f crossings[2];
    int crossingCount = 0;

    const SbVec3f* rim = property->vertex.getValues(0);
    SbVec3f p = rim[0];
    bool inSky = horizon.isInHalfSpace(p + depth);
    for (int i = 0; i < n; ++i) {
        if (inSky)
            sky[skyCount++] = i;
        else
            ground[groundCount++] = i;
        const SbVec3f q = rim[i + 1 < n ? i + 1 : 0];
        if (static_cast<bool>(horizon.isInHalfSpace(q + depth)) != inSky) {
            SbVec3f x;
            // A line parallel to the plane gives no point: the side stays.
            if (horizon.intersect(SbLine(p + depth, q + depth), x)) {
                // The rim is convex: a third crossing can only come from
                // rounding, and is not stored.
                if (crossingCount < 2) {
                    x -= depth;
                    crossings[crossingCount] = x;
                    sky[skyCount++] = n + crossingCount;
                    ground[groundCount++] = n + crossingCount;
                    ++crossingCount;
                }
                inSky = !inSky;
            }
        }
        p = q;
    }
    sky[skyCount++] = -1;
    ground[groundCount++] = -1;

    // Fewer than two crossings leave the unused slots as they were.
    SoMFVec3f& vertex = property->vertex;
    for (int k = 0; k < crossingCount; ++k) {
        if (vertex[n + k] != crossings[k])
            vertex.set1Value(n + k, crossings[k]);
    }
    oivWriteChanged(skyFaces->coordIndex, sky, skyCount);
    oivWriteChanged(groundFaces->coordIndex, ground, groundCount);
}
