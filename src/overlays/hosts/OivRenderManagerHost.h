#ifndef OIVNORVNODES_OIVRENDERMANAGERHOST_H
#define OIVNORVNODES_OIVRENDERMANAGERHOST_H

// The layer on Coin's SoRenderManager, as Qt widgets without SoQt, Quarter
// and pivy's hosts draw with. Internal to the library.

#include "OivOverlayHost.h"

#include <Inventor/SoRenderManager.h>
#include <Inventor/sensors/SoNodeSensor.h>

class SoSeparator;

class OivRenderManagerHost : public OivOverlayHost {
public:
    explicit OivRenderManagerHost(SoRenderManager* manager);
    ~OivRenderManagerHost() override;

    void attach(SoNode* graph, OivViewerOverlays& layer) override;
    void detach(SoNode* graph) override;
    bool isPresent() const override { return manager_ != nullptr; }
    void scheduleRedraw() override;

    SoRenderManager* manager() const { return manager_; }

private:
    static void goneCB(void* host, SoSensor* sensor);

    SoRenderManager* manager_;
    SoRenderManager::Superimposition* superimposition_ = nullptr;
    // What the manager superimposes: a separator around the layer's graph
    // that only the manager holds. A manager deleted first drops it, and
    // its deletion tells the layer that the manager is gone.
    SoSeparator* holder_ = nullptr;
    SoNodeSensor holder_watch_;
};

#endif
