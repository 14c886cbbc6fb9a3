/*
 * Keeps two switched sets of faces in one scene branch, both filled from the polygons a glyph
 * gives for an axis. The polygons are gathered in vectors as indexed faces with one colour each,
 * then written to the nodes together. Showing another part or changing the palette refills the
 * highlight's set, while the per-frame paint refills the palette's set only when its record of the
 * glyph last painted no longer matches. Changing the palette clears that record and hides those
 * faces, so paint must run afterwards to bring them back.
 */
#include "OivCompassHighlight.h"

#include "OivOverlayGraph.h"
#include "OivOverlayPalette.h"
#include "OivOverlaySupport.h"

#include <OivNorvNodes/OivBaseCompass.h>

#include <Inventor/SbColor.h>
#include <Inventor/fields/SoMFInt32.h>
#include <Inventor/fields/SoMFUInt32.h>
#include <Inventor/fields/SoMFVec3f.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoPolygonOffset.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The highlight of white parts, which cannot get lighter.
const SbColor paleYellow(1.0f, 1.0f, 0.45f);

// A lighter tint of a packed colour; white turns pale yellow. In the safe
// palette, the palette's highlight of the part's colour there.
uint32_t lighter(uint32_t packed, bool safe)
{
    SbColor color;
    float transparency = 0;
    color.setPackedValue(packed, transparency);
    // The part's colour is first mapped to its safe glyph colour and the highlight is chosen for
    // that. Every path packs transparency 0, so the result is opaque whatever packed held.
    if (safe)
        return oivSafeHighlight(SbColor().setPackedValue(oivSafeGlyphColor(packed), transparency))
            .getPackedValue(0.0f);
    // With every channel above 0.9, going halfway to white would shift none by more than 0.05, too
    // little to see.
    if (std::min({color[0], color[1], color[2]}) > 0.9f)
        return paleYellow.getPackedValue(0.0f);
    // Halfway to white: (0.8, 0.2, 0) gives (0.9, 0.6, 0.5).
    const SbColor tint = color + (SbColor(1, 1, 1) - color) * 0.5f;
    return tint.getPackedValue(0.0f);
}

// Faces for the highlight, gathered before they are written.
struct Faces {
    std::vector<SbVec3f> vertices;
    std::vector<uint32_t> colors;
    std::vector<int32_t> coordIndex;
    std::vector<int32_t> materialIndex;

    // The corners are indices into vertices. Each face gets a colour entry of its own, as the
    // per-face binding needs one material index per face: a second face with corners 4 to 7 adds 4
    // 5 6 7 -1 and material index 1.
    void addFace(const std::vector<int32_t>& corners, uint32_t color)
    {
        coordIndex.insert(coordIndex.end(), corners.begin(), corners.end());
        coordIndex.push_back(-1);
        materialIndex.push_back(static_cast<int32_t>(colors.size()));
        colors.push_back(color);
    }

    // The glyph's part that shows axis, in the colours color gives.
    template <typename Recolor>
    void addGlyphPart(const OivBaseCompass& glyph, const SbVec3f& axis, Recolor color)
    {
        SoMFVec3f corners;
        SoMFInt32 sizes;
        SoMFUInt32 partColors;
        if (!glyph.axisPart(axis, corners, sizes, partColors))
            return;
        // Runs on across the faces, since corners holds them end to end: sizes 4 and 3 take
        // corners 0 to 3, then 4 to 6.
        int next = 0;
        for (int f = 0; f < sizes.getNum() && f < partColors.getNum(); ++f) {
            std::vector<int32_t> face;
            for (int k = 0; k < sizes[f] && next < corners.getNum(); ++k, ++next) {
                // Taken before the push, so it is the new vertex's index even when earlier parts
                // already fill the vector.
                face.push_back(static_cast<int32_t>(vertices.size()));
                vertices.push_back(corners[next]);
            }
            addFace(face, color(partColors[f]));
        }
    }

    void writeTo(SoVertexProperty* property, SoIndexedFaceSet* faces) const
    {
        property->vertex.setValues(0, static_cast<int>(vertices.size()), vertices.data());
        // setValues grows a field but never shrinks it, so setNum cuts off what a larger part
        // left: 5 indices written over 12 would leave 7 old ones. The same holds for the three
        // fields below.
        property->vertex.setNum(static_cast<int>(vertices.size()));
        property->orderedRGBA.setValues(0, static_cast<int>(colors.size()), colors.data());
        property->orderedRGBA.setNum(static_cast<int>(colors.size()));
        faces->coordIndex.setValues(0, static_cast<int>(coordIndex.size()), coordIndex.data());
        faces->coordIndex.setNum(static_cast<int>(coordIndex.size()));
        faces->materialIndex.setValues(0, static_cast<int>(materialIndex.size()),
                                       materialIndex.data());
        faces->materialIndex.setNum(static_cast<int>(materialIndex.size()));
    }
};

}  // namespace

OivCompassHighlight::OivCompassHighlight()
{
    branch_ = oivNewFlatBranch();
    // This reference keeps the branch, and through it the nodes the other members point to, alive
    // until the destructor.
    branch_->ref();
    // Outermost, so it stretches the placed glyph, its translation included; swapping the two
    // transforms would move the faces off the glyph.
    aspect_ = new SoTransform;
    branch_->addChild(aspect_);
    placement_ = new SoTransform;
    branch_->addChild(placement_);
    // Drawn in front of the glyph's own faces, which lie at the same depth.
    auto* forward = new SoPolygonOffset;
    forward->factor = -1.0f;
    forward->units = -1.0f;
    branch_->addChild(forward);
    // The caps of the arrow's and the tree's pieces are not convex.
    auto* hints = new SoShapeHints;
    hints->faceType = SoShapeHints::UNKNOWN_FACE_TYPE;
    branch_->addChild(hints);
    glyph_switch_ = oivNewSwitch(false);
    branch_->addChild(glyph_switch_);
    glyph_part_ = new SoVertexProperty;
    glyph_part_->materialBinding = SoVertexProperty::PER_FACE_INDEXED;
    glyph_faces_ = new SoIndexedFaceSet;
    glyph_faces_->vertexProperty = glyph_part_;
    glyph_switch_->addChild(glyph_faces_);

    // The palette's faces: over the glyph's, which it pushes back, and
    // behind the highlight's, drawn before them.
    paint_switch_ = oivNewSwitch(false);
    branch_->addChild(paint_switch_);
    // A switch does not restore state, so this offset also holds for whatever is added to the
    // branch after it.
    auto* level = new SoPolygonOffset;
    level->factor = 0.0f;
    level->units = 0.0f;
    paint_switch_->addChild(level);
    paint_part_ = new SoVertexProperty;
    paint_part_->materialBinding = SoVertexProperty::PER_FACE_INDEXED;
    paint_faces_ = new SoIndexedFaceSet;
    paint_faces_->vertexProperty = paint_part_;
    paint_switch_->addChild(paint_faces_);
}

OivCompassHighlight::~OivCompassHighlight()
{
    branch_->unref();
}

void OivCompassHighlight::place(const OivCompassPlacement& placement)
{
    oivWriteChanged(aspect_->scaleFactor, placement.aspect);
    oivWriteChanged(placement_->translation, placement.translation);
    oivWriteChanged(placement_->rotation, placement.rotation);
    oivWriteChanged(placement_->scaleFactor,
                    SbVec3f(placement.scale, placement.scale, placement.scale));
}

bool OivCompassHighlight::show(const OivOverlayPart& part)
{
    // Other kinds become the default part, so moving between two of them counts as no change.
    const OivOverlayPart axis = part.kind == OivOverlayPart::AXIS ? part : OivOverlayPart();
    if (axis == shown_)
        return false;
    shown_ = axis;
    // When nothing is to be shown the old faces stay in the nodes, hidden by the switch.
    if (axis.kind == OivOverlayPart::AXIS)
        fillGlyphPart(axis);
    oivSwitchOn(glyph_switch_, axis.kind == OivOverlayPart::AXIS);
    return true;
}

void OivCompassHighlight::fillGlyphPart(const OivOverlayPart& part)
{
    Faces faces;
    const bool safe = safe_;
    // The type check makes the cast valid. Without a compass glyph the empty faces are still
    // written, which clears the previous part.
    if (part.overlay != nullptr && part.overlay->isOfType(OivBaseCompass::getClassTypeId()))
        faces.addGlyphPart(*static_cast<const OivBaseCompass*>(part.overlay), part.axis,
                           [safe](uint32_t c) { return lighter(c, safe); });
    faces.writeTo(glyph_part_, glyph_faces_);
}

void OivCompassHighlight::setSafe(bool safe)
{
    if (safe == safe_)
        return;
    safe_ = safe;
    painted_ = nullptr;
    oivSwitchOn(paint_switch_, false);
    // show returns early for the part already shown, so its new colours must be filled in here.
    if (shown_.kind == OivOverlayPart::AXIS)
        fillGlyphPart(shown_);
}

void OivCompassHighlight::paint(const OivBaseCompass* glyph)
{
    const bool on = safe_ && glyph != nullptr;
    // A new glyph may take the place of the old one in memory.
    if (on && (glyph != painted_ || glyph->getTypeId() != painted_type_)) {
        static const SbVec3f axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                                        {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        Faces faces;
        for (const SbVec3f& axis : axes)
            faces.addGlyphPart(*glyph, axis, oivSafeGlyphColor);
        faces.writeTo(paint_part_, paint_faces_);
        painted_ = glyph;
        painted_type_ = glyph->getTypeId();
    }
    if (oivIsOn(paint_switch_) != on)
        oivSwitchOn(paint_switch_, on);
}
