/*
 * Keeps the drawing of an overlay's still part in a texture and puts it back as one quad while
 * nothing it depends on changes. Before the traversal, prepare() describes the frame in a key and
 * picks a mode from it; the callback ahead of the content then acts on that mode, and the callback
 * after it switches the content on again. The key kept, the target's GL objects and the context
 * they belong to have to stay in step, so whatever drops the target also deals with the key.
 */
#include "OivViewCache.h"

#include "OivOverlayFrame.h"

#include <Inventor/C/glue/gl.h>
#include <Inventor/SbBox2f.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoGLCacheContextElement.h>
#include <Inventor/misc/SoContextHandler.h>
#include <Inventor/misc/SoState.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

namespace {

void setShown(SoSwitch* holder, bool shown)
{
    // Without a notification: the switch only tells this traversal what to
    // skip, and is back on before any other action sees it.
    const int which = shown ? SO_SWITCH_ALL : SO_SWITCH_NONE;
    if (holder->whichChild.getValue() == which)
        return;
    // The former setting is put back, not simply TRUE, so a field that was silent before stays
    // silent.
    const SbBool notifies = holder->whichChild.enableNotify(FALSE);
    holder->whichChild = which;
    holder->whichChild.enableNotify(notifies);
}

// The GL objects of a target, deleted in their context, current.
struct Objects {
    unsigned int framebuffer, color, depth, texture;
};

void deleteObjects(const Objects& objects, uint32_t context)
{
    const cc_glglue* glue = cc_glglue_instance(static_cast<int>(context));
    cc_glglue_glDeleteFramebuffers(glue, 1, &objects.framebuffer);
    cc_glglue_glDeleteRenderbuffers(glue, 1, &objects.color);
    cc_glglue_glDeleteRenderbuffers(glue, 1, &objects.depth);
    glDeleteTextures(1, &objects.texture);
}

// Copies the names out of a target, so that a deletion still waiting for its context does not
// depend on the target, which is reset at once.
template <class Target>
Objects objectsOf(const Target& target)
{
    return {target.framebuffer, target.color, target.depth, target.texture};
}

// Scheduled for when the context is current next.
void deleteCB(void* closure, uint32_t context)
{
    // The closure is the heap copy made in releaseTarget(), and this call frees it.
    auto* objects = static_cast<Objects*>(closure);
    deleteObjects(*objects, context);
    delete objects;
}

}  // namespace

// An invalid key equals nothing, not even another invalid one, so a frame that may not be kept is
// never taken for a repeat of the one before.
bool OivViewCache::Key::operator==(const Key& other) const
{
    return valid && other.valid && context == other.context && window == other.window &&
           origin == other.origin && size == other.size && boxCorner == other.boxCorner &&
           boxSize == other.boxSize && pixelRatio == other.pixelRatio && turn == other.turn &&
           changes == other.changes;
}

OivViewCache::OivViewCache()
{
    branch_ = new SoGroup;
    branch_->ref();
    // The order of the three children matters: the first callback has to set the switch before the
    // traversal reaches it, and the last has to come after it to set it back.
    auto* start = new SoCallback;
    start->setCallback(startCB, this);
    branch_->addChild(start);
    holder_ = new SoSwitch;
    holder_->whichChild = SO_SWITCH_ALL;
    branch_->addChild(holder_);
    content_ = new SoSeparator;
    holder_->addChild(content_);
    auto* end = new SoCallback;
    end->setCallback(endCB, this);
    branch_->addChild(end);
    SoContextHandler::addContextDestructionCallback(contextDestroyedCB, this);
}

OivViewCache::~OivViewCache()
{
    // Removed first, so that a context destroyed later does not call into a deleted cache.
    SoContextHandler::removeContextDestructionCallback(contextDestroyedCB, this);
    releaseTarget();
    branch_->unref();
}

void OivViewCache::contextDestroyedCB(uint32_t context, void* cache)
{
    auto* self = static_cast<OivViewCache*>(cache);
    // The names are dropped without a GL deletion being scheduled, as their context is going away.
    // A target of another context stays.
    if (self->target_.framebuffer != 0 && self->target_.context == context)
        self->target_ = Target();
    if (self->kept_.context == context)
        self->kept_.valid = false;
}

void OivViewCache::releaseTarget()
{
    // The target's context need not be current here, so the deletion is left to Coin for when it
    // is. The key is invalidated too, since no texture is left to put back.
    if (target_.framebuffer != 0)
        SoGLCacheContextElement::scheduleDeleteCallback(target_.context, deleteCB,
                                                        new Objects(objectsOf(target_)));
    target_ = Target();
    kept_.valid = false;
}

// Takes two equal frames in a row before a texture is made. With keys A, A, A the modes are
// Direct, Draw and Kept; with a key that differs in every frame they are all Direct, and no
// drawing goes into a target. After A was kept, one frame of B is Direct and leaves A's key in
// place, so a return to A is Kept at once.
void OivViewCache::prepare(SoGLRenderAction* action, const OivOverlayFrame& frame,
                           const SbBox2f& box, uint64_t changes, bool allowed)
{
    Key key;
    const SbVec2s size = frame.viewport.getViewportSizePixels();
    const OivPixelBox pixels = oivWholePixels(box, size);
    // If one of these conditions fails the key stays invalid: the frame is drawn directly, and the
    // next frame cannot count as a repeat of it.
    if (allowed && supported_ && !pixels.isEmpty() && content_->getNumChildren() > 0) {
        key.valid = true;
        // GL names mean something only in their own context, so a frame drawn in another one must
        // not match.
        key.context = SoGLCacheContextElement::get(action->getState());
        key.window = frame.window;
        key.origin = frame.viewport.getViewportOriginPixels();
        key.size = size;
        key.boxCorner.setValue(static_cast<short>(pixels.x), static_cast<short>(pixels.y));
        key.boxSize.setValue(static_cast<short>(pixels.width), static_cast<short>(pixels.height));
        key.pixelRatio = frame.pixelRatio;
        // Only the orientation of the camera enters the key; a change of its position alone does
        // not cause a new drawing.
        if (frame.camera != nullptr)
            key.turn = frame.camera->orientation.getValue();
        key.changes = changes;
    }
    if (key == kept_)
        mode_ = Mode::Kept;
    else if (key == last_)
        mode_ = Mode::Draw;  // a second frame like the last: keep this one
    else
        mode_ = Mode::Direct;
    last_ = key;
    if (mode_ == Mode::Draw)
        kept_ = key;
}

void OivViewCache::startCB(void* cache, SoAction* action)
{
    // Other actions, such as picks, pass by here and find the content under the switch, which is
    // on.
    if (action->isOfType(SoGLRenderAction::getClassTypeId()))
        static_cast<OivViewCache*>(cache)->run(static_cast<SoGLRenderAction*>(action));
}

void OivViewCache::endCB(void* cache, SoAction*)
{
    setShown(static_cast<OivViewCache*>(cache)->holder_, true);
}

// Draw mode fills the texture and then shows it in the same frame, exactly as Kept mode does, so
// both end by switching the content off; otherwise it would be drawn a second time over the quad.
// Direct mode leaves the switch on. The mode is not reset here, so a further traversal before the
// next prepare() goes the same way.
void OivViewCache::run(SoGLRenderAction* action)
{
    if (mode_ == Mode::Direct)
        return;
    if (mode_ == Mode::Draw) {
        if (!makeTarget(action->getState())) {
            // Drawn as any frame, and never kept again in this context.
            mode_ = Mode::Direct;
            kept_.valid = false;
            last_.valid = false;
            return;
        }
        drawInto(action);
    }
    putBack();
    setShown(holder_, false);
}

bool OivViewCache::makeTarget(SoState* state)
{
    const uint32_t context = SoGLCacheContextElement::get(state);
    const SbVec2s size = kept_.boxSize;
    // The contents may be stale, but the caller redraws them; only the size and the context must
    // fit.
    if (target_.framebuffer != 0 && target_.context == context && target_.size == size)
        return true;
    if (target_.framebuffer != 0) {
        // In the current context the old objects can be deleted at once; those of another context
        // have to wait for it.
        if (target_.context == context) {
            deleteObjects(objectsOf(target_), context);
            target_ = Target();
        } else {
            // releaseTarget() invalidates the kept key, which prepare() has already set for the
            // frame now being drawn, so it is saved and put back.
            const Key kept = kept_;
            releaseTarget();
            kept_ = kept;
        }
    }
    const cc_glglue* glue = cc_glglue_instance(static_cast<int>(context));
    if (!cc_glglue_has_framebuffer_objects(glue)) {
        supported_ = false;
        return false;
    }
    // The host may itself be drawing into a framebuffer object, so the bindings are read and
    // restored instead of being reset to 0.
    GLint boundTexture = 0, boundFramebuffer = 0, boundRenderbuffer = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFramebuffer);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &boundRenderbuffer);
    Target target;
    target.context = context;
    target.size = size;
    glGenTextures(1, &target.texture);
    glBindTexture(GL_TEXTURE_2D, target.texture);
    // Texels fall one to one on pixels, so no filtering is wanted. GL's default minifying filter
    // also needs mipmaps, without which the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size[0], size[1], 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    cc_glglue_glGenRenderbuffers(glue, 1, &target.color);
    cc_glglue_glBindRenderbuffer(glue, GL_RENDERBUFFER, target.color);
    cc_glglue_glRenderbufferStorage(glue, GL_RENDERBUFFER, GL_RGBA8, size[0], size[1]);
    cc_glglue_glGenRenderbuffers(glue, 1, &target.depth);
    cc_glglue_glBindRenderbuffer(glue, GL_RENDERBUFFER, target.depth);
    cc_glglue_glRenderbufferStorage(glue, GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size[0], size[1]);
    cc_glglue_glGenFramebuffers(glue, 1, &target.framebuffer);
    cc_glglue_glBindFramebuffer(glue, GL_FRAMEBUFFER, target.framebuffer);
    cc_glglue_glFramebufferRenderbuffer(glue, GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                        target.color);
    cc_glglue_glFramebufferRenderbuffer(glue, GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                        target.depth);
    const bool complete =
        cc_glglue_glCheckFramebufferStatus(glue, GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    cc_glglue_glBindFramebuffer(glue, GL_FRAMEBUFFER, static_cast<GLuint>(boundFramebuffer));
    cc_glglue_glBindRenderbuffer(glue, GL_RENDERBUFFER, static_cast<GLuint>(boundRenderbuffer));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    // Support is given up for good, so prepare() makes no valid key after this and the frames are
    // drawn directly.
    if (!complete) {
        deleteObjects(objectsOf(target), context);
        supported_ = false;
        return false;
    }
    target_ = target;
    return true;
}

// The content drawn into the target under the state the view set, its
// viewport moved so that the box's corner falls on the target's.
void OivViewCache::drawInto(SoGLRenderAction* action)
{
    const cc_glglue* glue = cc_glglue_instance(static_cast<int>(target_.context));
    GLint boundFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFramebuffer);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_SCISSOR_BIT);
    cc_glglue_glBindFramebuffer(glue, GL_FRAMEBUFFER, target_.framebuffer);
    // The viewport keeps its size, so the content is rasterized at the same scale as on screen,
    // and only its origin moves. With a viewport at x 100 and a box corner 600 pixels into it, x
    // becomes 100 - 100 - 600 = -600, and the box's first column lands on column 0 of the target.
    glViewport(viewport[0] - kept_.origin[0] - kept_.boxCorner[0],
               viewport[1] - kept_.origin[1] - kept_.boxCorner[1], viewport[2], viewport[3]);
    // glClear obeys the scissor and the write masks, so a host's settings could leave remains of
    // an older drawing. The attribute stack brings them back right after.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // Alpha 0 marks the texels nothing is drawn on, which putBack() leaves out.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPopAttrib();
    // All of the drawing kept, whatever the host masks (an anaglyph's eye).
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPushAttrib(GL_SCISSOR_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Traversed within the running action, so the camera and light set before this branch still
    // apply.
    action->switchToNodeTraversal(content_);
    glPopAttrib();
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    // Copied out: a software renderer samples a texture that was drawn
    // into only after waiting for all drawing, in every frame.
    GLint boundTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glBindTexture(GL_TEXTURE_2D, target_.texture);
    // Reads from the framebuffer bound for reading, so it has to come before the host's is bound
    // again.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, target_.size[0], target_.size[1]);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    cc_glglue_glBindFramebuffer(glue, GL_FRAMEBUFFER, static_cast<GLuint>(boundFramebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

// The texture's drawn texels over the box, as they are: no blending, no
// depth. What it changes of GL's state it sets back (cheaper than GL's
// attribute stack, which sets back all of a kind).
void OivViewCache::putBack() const
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    static const GLenum offs[] = {GL_LIGHTING, GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_FOG,
                                  GL_COLOR_MATERIAL, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T,
                                  GL_POLYGON_STIPPLE};
    constexpr int offCount = sizeof(offs) / sizeof(offs[0]);
    GLboolean wasOn[offCount];
    // Each of these could change or drop texels on their way to the screen. Only those found on
    // are turned off, and only those are turned on again at the end.
    for (int i = 0; i < offCount; ++i) {
        wasOn[i] = glIsEnabled(offs[i]);
        if (wasOn[i])
            glDisable(offs[i]);
    }
    const GLboolean alphaTest = glIsEnabled(GL_ALPHA_TEST);
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    GLint alphaFunc = GL_ALWAYS, boundTexture = 0, envMode = GL_MODULATE;
    GLint polygonMode[2] = {GL_FILL, GL_FILL};
    GLfloat alphaRef = 0.0f;
    GLfloat texCoord[4];
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &alphaFunc);
    glGetFloatv(GL_ALPHA_TEST_REF, &alphaRef);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texCoord);

    // With a host drawing in wireframe the quad would come out as its outline only.
    if (polygonMode[0] != GL_FILL || polygonMode[1] != GL_FILL)
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_ALPHA_TEST);
    // Lets the scene show through where the content drew nothing. Blending is off, so a texel of
    // alpha 0.5 replaces the pixel behind it instead of mixing with it; hence the kept content has
    // to be opaque or lie over its own opaque pixels.
    glAlphaFunc(GL_GREATER, 0.0f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, target_.texture);
    // Takes the texel's colour alone, without the current colour tinting it.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit is one pixel of the viewport. A box 100 wide at x 700 spans 700 to 800, and its
    // first texel's centre falls on 700.5, the centre of a pixel.
    glOrtho(0.0, viewport[2], 0.0, viewport[3], -1.0, 1.0);
    // A texture transform left by the scene would shift the coordinates of the quad.
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const float x0 = kept_.boxCorner[0], y0 = kept_.boxCorner[1];
    const float x1 = x0 + kept_.boxSize[0], y1 = y0 + kept_.boxSize[1];
    // The colour mask is left as the host set it, so for one eye of an anaglyph the quad writes
    // only that eye's channels, although the texture holds them all.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x0, y0);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(x1, y0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(x1, y1);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(x0, y1);
    glEnd();
    // Each matrix has a stack of its own, so the mode has to be chosen again before each pop.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    // The quad changed the current texture coordinates, which later shapes without their own would
    // take up.
    glTexCoord4fv(texCoord);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    if (!texturing)
        glDisable(GL_TEXTURE_2D);
    // Set back even where the test was off, since the function and reference last set count again
    // once it is turned on.
    glAlphaFunc(static_cast<GLenum>(alphaFunc), alphaRef);
    if (!alphaTest)
        glDisable(GL_ALPHA_TEST);
    // Front and back may have had different modes, so they are set back one by one.
    if (polygonMode[0] != GL_FILL || polygonMode[1] != GL_FILL) {
        glPolygonMode(GL_FRONT, static_cast<GLenum>(polygonMode[0]));
        glPolygonMode(GL_BACK, static_cast<GLenum>(polygonMode[1]));
    }
    for (int i = 0; i < offCount; ++i) {
        if (wasOn[i])
            glEnable(offs[i]);
    }
}
