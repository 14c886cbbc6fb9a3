#include "OivFaceNameText.h"

#include "OivFaceNameAtlas.h"
#include "OivTextCoverage.h"

#include <Inventor/SbViewVolume.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/bundles/SoMaterialBundle.h>
#include <Inventor/elements/SoCacheElement.h>
#include <Inventor/elements/SoFontNameElement.h>
#include <Inventor/elements/SoFontSizeElement.h>
#include <Inventor/elements/SoModelMatrixElement.h>
#include <Inventor/elements/SoTextureQualityElement.h>
#include <Inventor/elements/SoViewVolumeElement.h>
#include <Inventor/elements/SoViewportRegionElement.h>
#include <Inventor/nodes/SoFont.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTexture2.h>
#include <Inventor/system/gl.h>

#include <cmath>

namespace {

// Linear filtering without mipmaps: the texture is set at the size the
// name shows, and on llvmpipe each bind of a mipmapped texture costs some
// 50 us a name.
const float textureQuality = 0.3f;
// The letters' sizes the texture is set in: quarter octaves from the
// smallest to the largest, the first at or above the size shown, so that
// a texel never spans more than a pixel and rarely much less.
const float smallestTexels = 8.0f;
const float largestTexels = 192.0f;
const float texelStep = 1.18920712f;  // 2^(1/4)

void inkCB(void* box, SoCallbackAction*, const SoPrimitiveVertex* a, const SoPrimitiveVertex* b,
           const SoPrimitiveVertex* c)
{
    auto* ink = static_cast<SbBox2f*>(box);
    for (const SoPrimitiveVertex* v : {a, b, c})
        ink->extendBy(SbVec2f(v->getPoint()[0], v->getPoint()[1]));
}

}  // namespace

OivFaceNameText::OivFaceNameText(std::shared_ptr<OivFaceNameAtlas> atlas, int slot)
    : atlas_(std::move(atlas)), slot_(slot)
{
}

OivFaceNameText::~OivFaceNameText() = default;

void OivFaceNameText::GLRender(SoGLRenderAction* action)
{
    SoState* state = action->getState();
    if (!drawsQuad(state)) {
        SoAsciiText::GLRender(action);
        return;
    }
    if (ink_.isEmpty())
        return;
    // A texture drawn again leaves the caches open now with the old one.
    if (atlas_->set(slot_, string[0], texelsShown(state)))
        SoCacheElement::invalidate(state);
    state->push();
    SoTextureQualityElement::set(state, textureQuality);
    atlas_->texture()->GLRender(action);
    if (shouldGLRender(action))
        drawQuad(action);
    state->pop();
}

bool OivFaceNameText::drawsQuad(SoState* state)
{
    static const SbName ours(oivTextFontName);
    if (!oivHasTextFont() || SoFontNameElement::get(state) != ours || string.getNum() != 1)
        return false;
    for (int i = 0; i < width.getNum(); ++i)
        if (width[i] > 0.0f)
            return false;
    measure(state);
    return true;
}

// The polygon text's own letters, from its triangles: the quad covers the
// same ground whatever the platform's layout.
void OivFaceNameText::measure(SoState* state)
{
    const SbName font = SoFontNameElement::get(state);
    const float size = SoFontSizeElement::get(state);
    if (measured_id_ == getNodeId() && measured_font_ == font && measured_size_ == size)
        return;
    measured_id_ = getNodeId();
    measured_font_ = font;
    measured_size_ = size;
    auto* graph = new SoSeparator;
    graph->ref();
    auto* setIn = new SoFont;
    setIn->name = font;
    setIn->size = size;
    graph->addChild(setIn);
    auto* text = new SoAsciiText;
    text->copyFieldValues(this);
    graph->addChild(text);
    ink_.makeEmpty();
    SoCallbackAction triangles;
    triangles.addTriangleCallback(SoAsciiText::getClassTypeId(), inkCB, &ink_);
    triangles.apply(graph);
    graph->unref();
}

// The device pixels the font's size spans on the screen, across the line
// of sight, where the name is; then the step of the ladder at or above.
int OivFaceNameText::texelsShown(SoState* state) const
{
    const SbMatrix& model = SoModelMatrixElement::get(state);
    const SbViewVolume& volume = SoViewVolumeElement::get(state);
    const SbVec2s viewport = SoViewportRegionElement::get(state).getViewportSizePixels();
    SbVec3f centre, across;
    const SbVec2f middle = (ink_.getMin() + ink_.getMax()) * 0.5f;
    model.multVecMatrix(SbVec3f(middle[0], middle[1], 0), centre);
    model.multDirMatrix(SbVec3f(0, 1, 0), across);
    SbVec3f up = volume.getViewUp();
    up.normalize();
    SbVec3f from, to;
    volume.projectToScreen(centre, from);
    volume.projectToScreen(centre + up * across.length(), to);
    const float shown = std::fabs(to[1] - from[1]) * viewport[1];
    float texels = smallestTexels;
    while (texels < shown && texels < largestTexels)
        texels *= texelStep;
    return static_cast<int>(std::lround(std::min(texels, largestTexels)));
}

// The texture's ink over the polygon text's, its margin beyond: one strip
// of two triangles, drawn alike whether a render cache records it or not.
void OivFaceNameText::drawQuad(SoGLRenderAction* action) const
{
    const SbVec2s at = atlas_->inkAt(slot_);
    const SbVec2s size = atlas_->inkSize(slot_);
    const SbVec2s texture = atlas_->textureSize();
    if (size[0] <= 0 || size[1] <= 0)
        return;
    const float m = static_cast<float>(OivFaceNameAtlas::margin);
    const SbVec2f lo = ink_.getMin(), hi = ink_.getMax();
    const float dx = m * (hi[0] - lo[0]) / size[0];
    const float dy = m * (hi[1] - lo[1]) / size[1];
    const float x[2] = {lo[0] - dx, hi[0] + dx}, y[2] = {lo[1] - dy, hi[1] + dy};
    const float s[2] = {(at[0] - m) / texture[0], (at[0] + size[0] + m) / texture[0]};
    const float t[2] = {(at[1] - m) / texture[1], (at[1] + size[1] + m) / texture[1]};
    SoMaterialBundle material(action);
    material.sendFirst();
    glNormal3f(0, 0, 1);
    glBegin(GL_TRIANGLE_STRIP);
    for (const int corner : {0, 1, 3, 2}) {  // counterclockwise from the lower left
        const int i = corner == 1 || corner == 2 ? 1 : 0, j = corner >= 2 ? 1 : 0;
        glTexCoord2f(s[i], t[j]);
        glVertex3f(x[i], y[j], 0);
    }
    glEnd();
}
