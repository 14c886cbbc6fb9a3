#include "OverlayViewer.h"

#include "OverlayBranch.h"

#include <Inventor/events/SoKeyboardEvent.h>

OverlayViewer::OverlayViewer(QWidget* parent, OverlayBranch& overlays)
    : SoQtExaminerViewer(parent), overlays_(overlays)
{
}

SbBool OverlayViewer::processSoEvent(const SoEvent* event)
{
    if (SO_KEY_PRESS_EVENT(event, G)) {
        overlays_.cycleGlyph();
        return TRUE;
    }
    if (SO_KEY_PRESS_EVENT(event, C)) {
        overlays_.setCompassVisible(!overlays_.compassVisible());
        return TRUE;
    }
    if (SO_KEY_PRESS_EVENT(event, H)) {
        overlays_.setHorizonVisible(!overlays_.horizonVisible());
        return TRUE;
    }
    if (SO_KEY_PRESS_EVENT(event, O)) {
        toggleCameraType();
        return TRUE;
    }
    return SoQtExaminerViewer::processSoEvent(event);
}
