#ifndef OIVNORVNODES_TESTS_COMPASSPROBE_H
#define OIVNORVNODES_TESTS_COMPASSPROBE_H

// What the compass tests look at: the compass's two transforms, and a node
// that makes the compass see a window of a chosen size.

#include <OivNorvNodes/OivCompass.h>

#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoViewportRegionElement.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoTransform.h>

inline SoTransform* aspectTransformOf(OivCompass* compass)
{
    return const_cast<SoTransform*>(compass->getAspectTransform());
}

inline SoTransform* placementTransformOf(OivCompass* compass)
{
    return const_cast<SoTransform*>(compass->getPlacementTransform());
}

// A callback node after which, up to the end of its separator, GL renders
// see a window of *size pixels, whatever the window really is. The size may
// change between renders.
inline SoCallback* newWindowSizeNode(const SbVec2s* size)
{
    auto* node = new SoCallback;
    node->setCallback(
        [](void* data, SoAction* action) {
            if (action->isOfType(SoGLRenderAction::getClassTypeId()))
                SoViewportRegionElement::set(action->getState(),
                                             SbViewportRegion(*static_cast<const SbVec2s*>(data)));
        },
        const_cast<SbVec2s*>(size));
    return node;
}

#endif
