/*
 * Builds the graph an overlay view draws through: a switch that shows or hides it, and under that
 * a separator whose last child here is the cache's branch. What a view adds to the separator later
 * is therefore drawn over its kept part. The one reference on the switch holds the graph until the
 * destructor.
 */
#include "OivOverlayView.h"

#include "OivOverlayGraph.h"

#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>

OivOverlayView::OivOverlayView()
{
    shown_ = oivNewSwitch(true);
    shown_->ref();
    part_ = new SoSeparator;
    shown_->addChild(part_);
    camera_ = oivNewOverlayCamera();
    oivAddOverlayView(part_, camera_);
    part_->addChild(cache_.branch());
}

OivOverlayView::~OivOverlayView()
{
    shown_->unref();
}

SoNode* OivOverlayView::branch() const
{
    return shown_;
}

bool OivOverlayView::isVisible() const
{
    return oivIsOn(shown_);
}

void OivOverlayView::setVisible(bool visible)
{
    oivSwitchOn(shown_, visible);
}

void OivOverlayView::setCorner(bool right, bool upper)
{
    right_ = right;
    upper_ = upper;
}

SbBox2f OivOverlayView::drawnBox(const OivOverlayFrame& frame) const
{
    return SbBox2f(0.0f, 0.0f, frame.window[0], frame.window[1]);
}

void OivOverlayView::prepareCache(SoGLRenderAction* action, const OivOverlayFrame& frame,
                                  uint64_t changes)
{
    // A camera that crops the viewport sets one of its own, which the
    // texture's drawing could not move.
    const auto mapping = static_cast<const SoCamera*>(camera_)->viewportMapping.getValue();
    const bool mapped = mapping == SoCamera::ADJUST_CAMERA || mapping == SoCamera::LEAVE_ALONE;
    // A hidden view passes an empty box, so nothing of it is kept. The corner set earlier matters
    // only to the views that place themselves by it.
    cache_.prepare(action, frame, isVisible() ? drawnBox(frame) : SbBox2f(), changes,
                   mapped && keepable());
}
