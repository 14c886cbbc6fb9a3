#include "OivRenderManagerHost.h"

#include <Inventor/nodes/SoSeparator.h>

OivRenderManagerHost::OivRenderManagerHost(SoRenderManager* manager) : manager_(manager)
{
    camera_source_.setRenderManager(manager);
    holder_watch_.setDeleteCallback(goneCB, this);
}

OivRenderManagerHost::~OivRenderManagerHost()
{
    holder_watch_.detach();
}

void OivRenderManagerHost::attach(SoNode* graph, OivViewerOverlays&)
{
    if (manager_ == nullptr)
        return;
    holder_ = new SoSeparator;
    holder_->addChild(graph);
    holder_watch_.attach(holder_);
    // The layer asks for its frames itself: an automatic redraw on every
    // change would answer the overlays' own writes during a frame with
    // another frame. The layer's graph clears the depth buffer itself, once.
    superimposition_ =
        manager_->addSuperimposition(holder_, SoRenderManager::Superimposition::ZBUFFERON);
}

void OivRenderManagerHost::detach(SoNode*)
{
    if (manager_ == nullptr || superimposition_ == nullptr)
        return;
    holder_watch_.detach();
    manager_->removeSuperimposition(superimposition_);
    superimposition_ = nullptr;
    holder_ = nullptr;
    manager_->scheduleRedraw();
}

void OivRenderManagerHost::scheduleRedraw()
{
    if (manager_ != nullptr)
        manager_->scheduleRedraw();
}

void OivRenderManagerHost::goneCB(void* host, SoSensor*)
{
    auto* self = static_cast<OivRenderManagerHost*>(host);
    self->manager_ = nullptr;
    self->camera_source_.setRenderManager(nullptr);
    self->superimposition_ = nullptr;
    self->holder_ = nullptr;
}
