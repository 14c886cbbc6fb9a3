#include "OivOverlayView.h"

#include "OivOverlayGraph.h"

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
