#include "OivEdgeLines.h"

#include "OivOverlaySupport.h"

#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoGLLazyElement.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoDepthBuffer.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoSeparator.h>

#include <GL/gl.h>

OivEdgeLines::OivEdgeLines()
{
    node_ = new SoCallback;
    node_->ref();
    node_->setCallback(drawCB, this);

    edges_ = new SoSeparator;
    edges_->ref();
    edges_->renderCaching = SoSeparator::OFF;
    style_ = new SoDrawStyle;
    style_->style = SoDrawStyle::LINES;
    style_->lineWidth = 1.0f;
    edges_->addChild(style_);
    // On the faces drawn, not over them: hidden edges stay hidden, and the
    // lines leave the depth buffer as the faces left it.
    auto* onFaces = new SoDepthBuffer;
    onFaces->function = SoDepthBuffer::LEQUAL;
    onFaces->write = FALSE;
    edges_->addChild(onFaces);
    auto* on = new SoCallback;
    on->setCallback(smoothingCB, this);
    edges_->addChild(on);
    content_ = new SoGroup;
    edges_->addChild(content_);
    auto* off = new SoCallback;
    off->setCallback(smoothingCB, nullptr);
    edges_->addChild(off);
}

OivEdgeLines::~OivEdgeLines()
{
    edges_->unref();
    node_->unref();
}

SoNode* OivEdgeLines::node() const
{
    return node_;
}

void OivEdgeLines::setLineWidth(float pixels)
{
    oivWriteChanged(style_->lineWidth, pixels);
}

void OivEdgeLines::drawCB(void* self, SoAction* action)
{
    if (action->isOfType(SoGLRenderAction::getClassTypeId()))
        action->traverse(static_cast<OivEdgeLines*>(self)->edges_);
}

// GL blends the smoothed lines' edges. Coin turns blending off before each
// opaque shape, but only when its record says it is on: the record is made
// "off" here, in GL too, and GL's blending then turned on behind it, so that
// it holds for the opaque lines. Line smoothing Coin keeps no record of.
void OivEdgeLines::smoothingCB(void* on, SoAction* action)
{
    if (!action->isOfType(SoGLRenderAction::getClassTypeId()))
        return;
    SoState* state = action->getState();
    if (on != nullptr) {
        SoLazyElement::disableBlending(state);
        SoGLLazyElement::getInstance(state)->send(state, SoLazyElement::BLENDING_MASK);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_LINE_SMOOTH);
    } else {
        glDisable(GL_LINE_SMOOTH);
        int sfactor, dfactor;
        if (!SoLazyElement::getBlending(state, sfactor, dfactor))
            glDisable(GL_BLEND);
    }
}
