#ifndef OIVNORVNODES_OIVOVERLAYSUPPORT_H
#define OIVNORVNODES_OIVOVERLAYSUPPORT_H

// What the two overlays and the layer share in their per-frame callbacks.

#include <Inventor/SbVec2f.h>
#include <Inventor/SbVec2s.h>
#include <Inventor/SbVec3f.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoCacheElement.h>
#include <Inventor/fields/SoMFInt32.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoSeparator.h>

#include <algorithm>
#include <cstdint>

// The horizon's disc radius in the overlays' view, which spans -1 to 1 along
// the window's shorter side.
inline constexpr float oivHorizonRadius = 0.1f;

// Appends to overlay the callback child that places it in each frame, with
// userData. Its culling goes off: culled on the bounding box of an earlier
// frame's placement (made for a wider window, say) the overlay would never
// be placed again.
inline void oivAddFrameCallback(SoSeparator* overlay, SoCallbackCB* function, void* userData)
{
    overlay->renderCulling = SoSeparator::OFF;
    auto* callback = new SoCallback;
    overlay->addChild(callback);
    callback->setCallback(function, userData);
}

// The body of a frame callback: calls adjust on the callback's user data for
// GL render actions only, then invalidates the render caches above, so that
// no cache replays a frame without the callback.
template <class Node, void (Node::*adjust)(SoGLRenderAction*)>
void oivOnRender(void* node, SoAction* action)
{
    if (!action->isOfType(SoGLRenderAction::getClassTypeId()))
        return;
    (static_cast<Node*>(node)->*adjust)(static_cast<SoGLRenderAction*>(action));
    SoCacheElement::invalidate(action->getState());
}

// The factors that shrink the window's longer side to its shorter one: the
// longer side's factor is 1, the other's at most 1. A window with a zero
// side counts as square.
inline SbVec2f oivAspectFactors(const SbVec2s& windowSize)
{
    const short width = windowSize[0];
    const short height = windowSize[1];
    SbVec2f factors(1.0f, 1.0f);
    if (width != 0 && height != 0) {
        if (height > width)
            factors[1] = static_cast<float>(width) / static_cast<float>(height);
        else
            factors[0] = static_cast<float>(height) / static_cast<float>(width);
    }
    return factors;
}

// The horizon disc's centre, its radius from the sides of the lower-left
// corner of the overlays' view, for a window of this size; at z = -1.
inline SbVec3f oivHorizonDiscCentre(const SbVec2s& windowSize)
{
    const float r = oivHorizonRadius;
    const SbVec2f factors = oivAspectFactors(windowSize);
    return SbVec3f(-((1.0f - factors[0] * r) / factors[0]), -((1.0f - factors[1] * r) / factors[1]),
                   -1.0f);
}

// Writes for per-frame code. Every field write notifies the scene graph and
// has the viewer schedule another frame, so a value that did not change is
// left alone: an idle viewer then stays idle.

template <class Field, class Value>
void oivWriteChanged(Field& field, const Value& value)
{
    if (!(field.getValue() == value))
        field.setValue(value);
}

// Makes the list hold exactly values[0 .. count-1].
inline void oivWriteChanged(SoMFInt32& field, const int32_t* values, int count)
{
    if (field.getNum() == count && std::equal(values, values + count, field.getValues(0)))
        return;
    field.setValues(0, count, values);
    field.setNum(count);
}

// The side of a texture that holds n texels: the power of two at or above.
inline int oivPowerOfTwoAbove(int n)
{
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

#endif
