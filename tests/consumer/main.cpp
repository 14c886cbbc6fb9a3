/*
 * Checks first that a node can be made from its registered type name, then that the overlay
 * layer's graph contains its two overlays. A failure in the first stage ends the program with 1
 * before the layer is built.
 */
#include <OivNorvNodes/OivBaseCompass.h>
#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivNorvNodes.h>
#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/SoDB.h>
#include <Inventor/actions/SoSearchAction.h>

#include <cstdio>

int main()
{
    SoDB::init();
    OivNorvNodes::init();
    const SoType type = SoType::fromName("OivBaseCompass");
    if (!OivNorvNodes::initialized_ || type.isBad() || type != OivBaseCompass::getClassTypeId()) {
        std::fprintf(stderr, "the library's types are not registered\n");
        return 1;
    }
    SoNode* node = static_cast<SoNode*>(type.createInstance());
    // A new node starts with a count of zero, so this ref and the later unref delete it; its type
    // is read in between.
    node->ref();
    const bool ok = node->getTypeId() == type;
    node->unref();
    if (!ok) {
        std::printf("consumer: wrong type\n");
        return 1;
    }

    // The overlay layer, without a viewer here (no display): its graph holds
    // both overlays, and the world up reaches the horizon.
    OivViewerOverlays overlays(nullptr);
    overlays.setWorldUp(SbVec3f(0, 1, 0));
    SoSearchAction search;
    search.setNode(overlays.compass());
    search.apply(overlays.sceneGraph());
    // Kept as a bool because the next apply of the same action replaces the path. A null path
    // means the node was not found.
    const bool hasCompass = search.getPath() != nullptr;
    search.setNode(overlays.horizon());
    search.apply(overlays.sceneGraph());
    const bool hasHorizon = search.getPath() != nullptr;
    const bool layerOk = hasCompass && hasHorizon &&
                         overlays.horizon()->getWorldUp() == SbVec3f(0, 1, 0);
    std::printf("consumer: %s\n", layerOk ? "ok" : "the overlay layer is incomplete");
    return layerOk ? 0 : 1;
}
