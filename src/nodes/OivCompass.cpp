#include <OivNorvNodes/OivCompass.h>

#include <OivNorvNodes/OivCompassArrow.h>
#include <OivNorvNodes/OivCompassStar.h>
#include <OivNorvNodes/OivCompassXmas.h>

#include "OivCompassPlacement.h"
#include "OivInternal.h"
#include "OivOverlaySupport.h"
#include "OivNodeClassImpl.h"
#include "OivOwnChildren.h"
#include "OivRefusedValues.h"

#include <Inventor/SbRotation.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoViewportRegionElement.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoTransform.h>

OIV_OWN_CHILDREN_INSTANTIATE(OivCompass, SoSeparator);

namespace {

template <class Glyph>
OivBaseCompass* newGlyph()
{
    return new Glyph;
}

// The glyph kinds and the glyph classes that draw them.
struct GlyphKind {
    OivCompass::CompassType type;
    SoType (*glyphType)();
    OivBaseCompass* (*make)();
};
const GlyphKind glyphKinds[] = {
    {OivCompass::STAR,  &OivCompassStar::getClassTypeId,  &newGlyph<OivCompassStar>},
    {OivCompass::ARROW, &OivCompassArrow::getClassTypeId, &newGlyph<OivCompassArrow>},
    {OivCompass::XMAS,  &OivCompassXmas::getClassTypeId,  &newGlyph<OivCompassXmas>},
};

// After the callback and the two transforms.
const int glyphChild = 3;

// The type of a compass read back without a glyph: none of the kinds.
const OivCompass::CompassType noGlyph = static_cast<OivCompass::CompassType>(-1);

// The largest scale and origin taken. The placement divides the origin by
// the aspect factor (down to 1/32767 in a window of one pixel by 32767) and
// picks multiply coordinates together: within these bounds every product
// stays finite, and they lie far beyond any value that shows in a view.
constexpr float maxScale = 1e6f;
constexpr float maxOrigin = 1e6f;

}  // namespace

OivCompass::OivCompass()
{
    oivAddFrameCallback(this, AdjustCompassCB, this);
    aspect_transform_ = new SoTransform;
    addChild(aspect_transform_);
    placement_transform_ = new SoTransform;
    addChild(placement_transform_);
    setType(type_);
}

OivCompass::~OivCompass() = default;

void OivCompass::setType(CompassType type)
{
    // The old glyph goes first, then the new one is built.
    replaceGlyph(type, nullptr);
    for (const GlyphKind& kind : glyphKinds) {
        if (kind.type == type)
            replaceGlyph(type, kind.make());
    }
}

void OivCompass::replaceGlyph(CompassType type, OivBaseCompass* glyph)
{
    if (glyph_ != nullptr)
        removeChild(findChild(glyph_));
    type_ = type;
    glyph_ = glyph;
    if (glyph_ != nullptr)
        addChild(glyph_);
}

OivCompass::CompassType OivCompass::getType() const
{
    return type_;
}

void OivCompass::setOrigin(const SbVec2f& origin)
{
    if (oivTakes("OivCompass::setOrigin", origin, oivFromTo(-maxOrigin, maxOrigin), origin_))
        origin_ = origin;
}

void OivCompass::setScale(float scale)
{
    if (oivTakes("OivCompass::setScale", scale, oivAboveTo(0.0f, maxScale), scale_))
        scale_ = scale;
}

void OivCompass::setCamera(SoCamera* camera)
{
    camera_source_.setCamera(camera);
}

void OivCompass::takeFromFile(SoGroup* read)
{
    // No field holds the glyph kind: the file's glyph tells it. The type
    // system built that glyph whole, so it is kept. Our own children
    // without a glyph after them were written by a compass without one; a
    // file that gives fewer children was not written by a compass, and
    // leaves the arrow.
    const int count = read->getNumChildren();
    if (count < glyphChild)
        return;
    SoNode* glyph = count > glyphChild ? read->getChild(glyphChild) : nullptr;
    for (const GlyphKind& kind : glyphKinds) {
        if (glyph != nullptr && glyph->isOfType(kind.glyphType())) {
            replaceGlyph(kind.type, static_cast<OivBaseCompass*>(glyph));
            read->removeChild(glyphChild);
            return;
        }
    }
    replaceGlyph(noGlyph, nullptr);
}

void OivCompass::copyOwnValues(const OivCompass& from, SbBool copyConnections)
{
    camera_source_ = from.camera_source_;
    origin_ = from.origin_;
    scale_ = from.scale_;
    oivCopyValues(aspect_transform_, from.aspect_transform_);
    oivCopyValues(placement_transform_, from.placement_transform_);
    OivBaseCompass* glyph = nullptr;
    if (from.glyph_ != nullptr)
        glyph = static_cast<OivBaseCompass*>(oivCopyOf(from.glyph_, copyConnections));
    replaceGlyph(from.type_, glyph);
}

void OivCompass::AdjustCompassCB(void* compass, SoAction* action)
{
    oivOnRender<OivCompass, &OivCompass::AdjustCompass>(compass, action);
}

OivCompassPlacement oivCompassPlacement(const OivCompass& compass, const SbVec2s& window,
                                        const SoCamera* camera)
{
    const SoTransform* aspect = compass.getAspectTransform();
    const SoTransform* placement = compass.getPlacementTransform();
    const SbVec2f factors = oivAspectFactors(window);
    const SbVec2f origin = compass.getOrigin();
    const float scale = compass.getScale();
    OivCompassPlacement placed;
    // Only a camera that leaves the viewport alone lets the window stretch
    // the view; the other mappings keep the last factors written.
    placed.aspect = camera != nullptr && camera->viewportMapping.getValue() == SoCamera::LEAVE_ALONE
                        ? SbVec3f(factors[0], factors[1], 1.0f)
                        : aspect->scaleFactor.getValue();
    placed.translation = SbVec3f(origin[0] / factors[0], -(origin[1] / factors[1]), -1.0f);
    placed.scale = scale;
    placed.rotation = placement->rotation.getValue();
    if (camera != nullptr)
        placed.rotation = camera->orientation.getValue().inverse();
    return placed;
}

void OivCompass::AdjustCompass(SoGLRenderAction* action)
{
    const OivCompassPlacement placed = oivCompassPlacement(
        *this, SoViewportRegionElement::get(action->getState()).getWindowSize(),
        camera_source_.camera());
    oivWriteChanged(aspect_transform_->scaleFactor, placed.aspect);
    oivWriteChanged(placement_transform_->scaleFactor,
                    SbVec3f(placed.scale, placed.scale, placed.scale));
    oivWriteChanged(placement_transform_->translation, placed.translation);
    oivWriteChanged(placement_transform_->rotation, placed.rotation);

    if (glyph_ != nullptr)
        glyph_->animateNodes();
}
