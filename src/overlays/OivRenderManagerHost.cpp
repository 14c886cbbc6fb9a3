#include "OivRenderManagerHost.h"

#include <Inventor/nodes/SoSeparator.h>

OivRenderManagerHost::OivRenderManagerHost(SoRenderManager* manager) : manager_(manager)
{
    holder_watch_.setDeleteCallback(goneCB, this);
}

OivRenderManagerHost::~OivRenderManagerHost()
{
    holder_watch_.detach();
}

void OivRenderManagerHost::superimpose(SoNode* graph)
{
    if (manager_ == nullptr)
        return;
    holder_ = new SoSeparator;
    holder_->addChild(graph);
    holder_watch_.attach(holder_);
    // The layer asks for its frames itself: an automatic redraw on every
    // change would answer the overlays' own writes during a frame with
    // another frame. The layer's graph clears the depth buffer itself.
    superimposition_ = manager_->addSuperimposition(
        holder_, SoRenderManager::Superimposition::ZBUFFERON |
                     SoRenderManager::Superimposition::CLEARZBUFFER);
}

void OivRenderManagerHost::withdraw(SoNode*)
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

SoCamera* OivRenderManagerHost::hostCamera() const
{
    return manager_ != nullptr ? manager_->getCamera() : nullptr;
}

void OivRenderManagerHost::goneCB(void* host, SoSensor*)
{
    auto* self = static_cast<OivRenderManagerHost*>(host);
    self->manager_ = nullptr;
    self->superimposition_ = nullptr;
    self->holder_ = nullptr;
}
