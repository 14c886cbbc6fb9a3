/*
 * Looks up the camera afresh on each call: the one handed over, else the viewer's through its
 * shared link, else the render manager's, so a viewer that has gone falls through to the manager.
 */
#include <OivNorvNodes/OivPlatform.h>

#include "OivInternal.h"
#include "OivViewerLink.h"

#include <Inventor/SoRenderManager.h>
#include <Inventor/nodes/SoCamera.h>

OivFullViewer* OivViewerRef::get() const
{
    return link_ != nullptr ? link_->viewer.load() : nullptr;
}

SoCamera* OivViewerRef::camera() const
{
    // A non-null viewer implies a non-null link, so link_ needs no check of its own.
    OivFullViewer* viewer = get();
    return viewer != nullptr ? link_->cameraOf(viewer) : nullptr;
}

float OivViewerRef::pixelRatio() const
{
    OivFullViewer* viewer = get();
    return viewer != nullptr ? link_->pixelRatioOf(viewer) : 1.0f;
}

OivCameraSource::OivCameraSource(const OivCameraSource& other)
    : viewer_(other.viewer_), manager_(other.manager_)
{
    setCamera(other.handed_);
}

OivCameraSource& OivCameraSource::operator=(const OivCameraSource& other)
{
    // Assigning the pointer directly would skew the reference counts; self-assignment changes
    // nothing here.
    setCamera(other.handed_);
    viewer_ = other.viewer_;
    manager_ = other.manager_;
    return *this;
}

OivCameraSource::~OivCameraSource()
{
    // Gives back the reference setCamera took.
    setCamera(nullptr);
}

void OivCameraSource::setCamera(SoCamera* camera)
{
    oivHoldNode(handed_, camera);
}

SoCamera* OivCameraSource::camera() const
{
    if (handed_ != nullptr)
        return handed_;
    if (SoCamera* camera = viewer_.camera())
        return camera;
    return manager_ != nullptr ? manager_->getCamera() : nullptr;
}
