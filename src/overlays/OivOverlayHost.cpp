/*
 * Gives each host service a default that does nothing or answers null, false or 1, while a camera
 * or pixel ratio set here goes before the host's.
 */
#include "OivOverlayHost.h"

#include <Inventor/nodes/SoCamera.h>

OivOverlayHost::~OivOverlayHost()
{
    // Drops the reference on a handed camera, which would otherwise outlive this host.
    setCamera(nullptr);
}

void OivOverlayHost::superimpose(SoNode*) {}

void OivOverlayHost::withdraw(SoNode*) {}

void OivOverlayHost::connect(OivOverlayClicks&, OivCompass*, OivHorizonGiro*) {}

bool OivOverlayHost::isPresent() const
{
    return false;
}

void OivOverlayHost::scheduleRedraw() {}

void OivOverlayHost::stopAnimating() {}

bool OivOverlayHost::nodesFollowHost() const
{
    return false;
}

OivFullViewer* OivOverlayHost::viewer() const
{
    return nullptr;
}

SoCamera* OivOverlayHost::camera() const
{
    return handed_camera_ != nullptr ? handed_camera_ : hostCamera();
}

void OivOverlayHost::setCamera(SoCamera* camera)
{
    oivHoldNode(handed_camera_, camera);
}

float OivOverlayHost::pixelRatio() const
{
    // A ratio of 0 or less counts as unset, so setPixelRatio(0) returns to the host's.
    return hasPixelRatio() ? pixel_ratio_ : hostPixelRatio();
}

SoCamera* OivOverlayHost::hostCamera() const
{
    return nullptr;
}

float OivOverlayHost::hostPixelRatio() const
{
    return 1.0f;
}
