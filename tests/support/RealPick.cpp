#include "RealPick.h"

#include "compass/OivAxisLabels.h"

#include <OivNorvNodes/OivBaseCompass.h>
#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoPath.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoGroup.h>

#include <algorithm>
#include <cmath>

namespace {

// The directions around the pointer tried when nothing lies right under it.
const float aroundPointer[8][2] = {
    { 1,      0},     {-1,      0},     { 0,  1},     { 0, -1},
    { 0.707f, 0.707f}, {-0.707f, 0.707f}, { 0.707f, -0.707f}, {-0.707f, -0.707f},
};

// The glyph of the compass drawn beside the node at depth of the path: a
// compass under the nearest group above it that holds one.
SoNode* glyphBeside(const SoPath* path, int depth)
{
    for (int i = depth - 1; i >= 0; --i) {
        SoNode* node = path->getNode(i);
        if (!node->isOfType(SoGroup::getClassTypeId()))
            continue;
        // The compass may stand in a separator of its own beside the labels.
        SoSearchAction search;
        search.setType(OivCompass::getClassTypeId());
        search.apply(node);
        if (search.getPath() == nullptr)
            continue;
        auto* compass = static_cast<SoGroup*>(search.getPath()->getTail());
        for (int g = compass->getNumChildren() - 1; g >= 0; --g) {
            if (compass->getChild(g)->isOfType(OivBaseCompass::getClassTypeId()))
                return compass->getChild(g);
        }
        return nullptr;
    }
    return nullptr;
}

OivOverlayPart axisPart(SoNode* glyph, const SbVec3f& axis)
{
    OivOverlayPart part;
    part.kind = OivOverlayPart::AXIS;
    part.overlay = glyph;
    part.axis = axis;
    return part;
}

}  // namespace

OivOverlayPart realPartOf(const SoPickedPoint& point)
{
    // The overlays have no hidden children: the path shows every node.
    const SoPath* path = point.getPath();
    for (int i = path->getLength() - 1; i >= 0; --i) {
        SoNode* node = path->getNode(i);
        if (node->isOfType(OivHorizonGiro::getClassTypeId())) {
            OivOverlayPart part;
            part.kind = OivOverlayPart::HORIZON;
            part.overlay = node;
            return part;
        }
        if (node->isOfType(OivBaseCompass::getClassTypeId())) {
            SbVec3f axis;
            const auto* glyph = static_cast<const OivBaseCompass*>(node);
            return glyph->axisAt(point, axis) ? axisPart(node, axis) : OivOverlayPart();
        }
        const int label = oivAxisLabelOf(node);
        if (label >= 0)
            return axisPart(glyphBeside(path, i), oivLabelAxis(label));
    }
    return OivOverlayPart();
}

OivOverlayPart realPartAt(SoNode* overlays, const SbViewportRegion& viewport, const SbVec2s& pixel,
                          int slack)
{
    SoRayPickAction pick(viewport);
    // Lines (the horizon's rim and bar) are picked within a device pixel
    // or so, not Coin's default of 5: the ring below gives the slack, in
    // the same device pixels at any pixel ratio.
    pick.setRadius(std::max(1.0f, 0.25f * static_cast<float>(slack)));
    auto partAt = [&](float dx, float dy, bool& hit) {
        pick.setPoint(SbVec2s(static_cast<short>(std::lround(pixel[0] + dx)),
                              static_cast<short>(std::lround(pixel[1] + dy))));
        pick.apply(overlays);
        const SoPickedPoint* point = pick.getPickedPoint();
        hit = point != nullptr;
        return hit ? realPartOf(*point) : OivOverlayPart();
    };
    bool hit = false;
    const OivOverlayPart under = partAt(0, 0, hit);
    if (hit)
        return under;
    // Rings around the pointer, the nearer first.
    for (float radius : {0.5f * slack, static_cast<float>(slack)}) {
        if (radius < 1)
            continue;
        for (const float* d : aroundPointer) {
            const OivOverlayPart nearby = partAt(radius * d[0], radius * d[1], hit);
            if (nearby.kind != OivOverlayPart::NOTHING)
                return nearby;
        }
    }
    return OivOverlayPart();
}
