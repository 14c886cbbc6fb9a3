/*
 * Answers questions about a viewer through its shared link, with null or a ratio of 1 where there
 * is no link or no viewer.
 */
#include <OivNorvNodes/OivPlatform.h>

#include "OivViewerLink.h"

OivViewerLink::~OivViewerLink() = default;

OivFullViewer* OivViewerRef::get() const
{
    return link_ != nullptr ? link_->viewer.load() : nullptr;
}

SoCamera* OivViewerRef::camera() const
{
    OivFullViewer* viewer = get();
    return viewer != nullptr ? link_->cameraOf(viewer) : nullptr;
}

float OivViewerRef::pixelRatio() const
{
    OivFullViewer* viewer = get();
    return viewer != nullptr ? link_->pixelRatioOf(viewer) : 1.0f;
}
