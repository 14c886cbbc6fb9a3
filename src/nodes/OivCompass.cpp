#include <OivNorvNodes/OivCompass.h>

#include <OivNorvNodes/OivCompassArrow.h>
#include <OivNorvNodes/OivCompassStar.h>
#include <OivNorvNodes/OivCompassXmas.h>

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

OivCompass::~OivCompass()
{
    setCamera(nullptr);
}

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
    oivHoldNode(camera_, camera);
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
    viewer_ = from.viewer_;
    setCamera(from.camera_);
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

void OivCompass::AdjustCompass(SoGLRenderAction* action)
{
    SoCamera* camera = camera_ != nullptr ? camera_ : viewer_.camera();

    const SbVec2f factors =
        oivAspectFactors(SoViewportRegionElement::get(action->getState()).getWindowSize());
    const float xFactor = factors[0];
    const float yFactor = factors[1];

    // Only a camera that leaves the viewport alone lets the window stretch
    // the view; the other mappings keep the last factors written.
    if (camera != nullptr && camera->viewportMapping.getValue() == SoCamera::LEAVE_ALONE)
        oivWriteChanged(aspect_transform_->scaleFactor, SbVec3f(xFactor, yFactor, 1.0f));
    oivWriteChanged(placement_transform_->scaleFactor, SbVec3f(scale_, scale_, scale_));
    oivWriteChanged(placement_transform_->translation,
                 SbVec3f(origin_[0] / xFactor, -(origin_[1] / yFactor), -1.0f));
    if (camera != nullptr) {
        SbRotation inverse = camera->orientation.getValue();
        inverse.invert();
        oivWriteChanged(placement_transform_->rotation, inverse);
    }

    if (glyph_ != nullptr)
        glyph_->animateNodes();
}
