/*
 * Draws a lighter copy of the hovered compass part, or a ring around the horizon disc, in two
 * branches kept beside the overlays' own nodes. The constructor builds both branches once, with
 * copied transforms linked to those of the compass and the horizon, and later calls only refill a
 * face set and flip two switches. For a compass axis, show() asks the glyph for that axis's
 * polygons, recolours them in a temporary Faces and writes them to the nodes before the switch
 * opens. The last shown part is kept to skip repeated work, and a callback at render time drops it
 * if its glyph has left the compass.
 */
#include "OivOverlayParts.h"

#include "OivOverlaySupport.h"

#include <OivNorvNodes/OivBaseCompass.h>
#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>

#include <Inventor/SbColor.h>
#include <Inventor/SbVec2f.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/fields/SoMFInt32.h>
#include <Inventor/fields/SoMFUInt32.h>
#include <Inventor/fields/SoMFVec3f.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoDepthBuffer.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoPickStyle.h>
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
const int ringPoints = 40;
const float ringWidth = 3.0f;

// A lighter tint of a packed colour; white turns pale yellow.
uint32_t lighter(uint32_t packed)
{
    // The transparency read here is dropped: both returns pack an opaque colour.
    SbColor color;
    float transparency = 0;
    color.setPackedValue(packed, transparency);
    // The smallest component decides, so (0.95, 0.95, 0.95) counts as white, while a bright red
    // such as (1, 0.2, 0.2) still has room to lighten.
    if (std::min({color[0], color[1], color[2]}) > 0.9f)
        return paleYellow.getPackedValue(0.0f);
    // Halfway to white in each component: (0.2, 0.4, 0.6) becomes (0.6, 0.7, 0.8).
    const SbColor tint = color + (SbColor(1, 1, 1) - color) * 0.5f;
    return tint.getPackedValue(0.0f);
}

// Faces for the highlight, gathered before they are written.
struct Faces {
    std::vector<SbVec3f> vertices;
    std::vector<uint32_t> colors;
    std::vector<int32_t> coordIndex;
    std::vector<int32_t> materialIndex;

    void addFace(const std::vector<int32_t>& corners, uint32_t color)
    {
        coordIndex.insert(coordIndex.end(), corners.begin(), corners.end());
        coordIndex.push_back(-1);
        // One entry per face, not per corner, as the PER_FACE_INDEXED binding reads it. It must be
        // taken before the colour is appended, so that it is that colour's index.
        materialIndex.push_back(static_cast<int32_t>(colors.size()));
        colors.push_back(color);
    }

    // The glyph's part that shows axis, lighter.
    void addGlyphPart(const OivBaseCompass& glyph, const SbVec3f& axis)
    {
        SoMFVec3f corners;
        SoMFInt32 sizes;
        SoMFUInt32 partColors;
        if (!glyph.axisPart(axis, corners, sizes, partColors))
            return;
        // Runs on across the faces, because corners holds them end to end: sizes 4 and 3 give the
        // first face corners 0 to 3 and the second 4 to 6.
        int next = 0;
        for (int f = 0; f < sizes.getNum() && f < partColors.getNum(); ++f) {
            std::vector<int32_t> face;
            for (int k = 0; k < sizes[f] && next < corners.getNum(); ++k, ++next) {
                // Indexes count from what is already gathered, so a further part can be added to
                // the same Faces.
                face.push_back(static_cast<int32_t>(vertices.size()));
                vertices.push_back(corners[next]);
            }
            addFace(face, lighter(partColors[f]));
        }
    }

    void writeTo(SoVertexProperty* property, SoIndexedFaceSet* faces) const
    {
        property->vertex.setValues(0, static_cast<int>(vertices.size()), vertices.data());
        // setValues grows a field but does not shrink it; without setNum, faces of a larger
        // earlier part would stay. With nothing gathered, this empties the field.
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

// A transform that always holds the values of another.
SoTransform* following(SoNode* node)
{
    // Stays an identity transform when node is null or no SoTransform, so callers can add the
    // result either way.
    auto* copy = new SoTransform;
    if (node != nullptr && node->isOfType(SoTransform::getClassTypeId())) {
        auto* source = static_cast<SoTransform*>(node);
        copy->translation.connectFrom(&source->translation);
        copy->rotation.connectFrom(&source->rotation);
        copy->scaleFactor.connectFrom(&source->scaleFactor);
        copy->scaleOrientation.connectFrom(&source->scaleOrientation);
        copy->center.connectFrom(&source->center);
    }
    return copy;
}

// A branch that draws flat and never answers a pick.
SoSeparator* newHighlightBranch()
{
    auto* branch = new SoSeparator;
    // This reference passes to the caller; OivOverlayHighlight gives it up in its destructor.
    branch->ref();
    auto* unpickable = new SoPickStyle;
    unpickable->style = SoPickStyle::UNPICKABLE;
    branch->addChild(unpickable);
    return branch;
}

SoSwitch* newSwitch()
{
    auto* shown = new SoSwitch;
    shown->whichChild = SO_SWITCH_NONE;
    return shown;
}

void addFlatLook(SoSeparator* branch)
{
    auto* flat = new SoLightModel;
    flat->model = SoLightModel::BASE_COLOR;
    branch->addChild(flat);
}

}  // namespace

OivOverlayHighlight::OivOverlayHighlight(OivCompass* compass, OivHorizonGiro* horizon)
    : compass_(compass)
{
    compass_branch_ = newHighlightBranch();
    // Placed ahead of the switch, so a stale part is hidden in the same traversal that finds it.
    auto* check = new SoCallback;
    check->setCallback(checkGlyphCB, this);
    compass_branch_->addChild(check);
    // The two transforms accumulate, so they must keep the order they have in the compass.
    compass_branch_->addChild(following(compass->getChild(1)));
    compass_branch_->addChild(following(compass->getChild(2)));
    addFlatLook(compass_branch_);
    // Drawn in front of the glyph's own faces, which lie at the same depth.
    auto* forward = new SoPolygonOffset;
    forward->factor = -1.0f;
    forward->units = -1.0f;
    compass_branch_->addChild(forward);
    // The caps of the arrow's and the tree's pieces are not convex.
    auto* hints = new SoShapeHints;
    // Makes Coin tessellate the faces instead of drawing them as convex polygons.
    hints->faceType = SoShapeHints::UNKNOWN_FACE_TYPE;
    compass_branch_->addChild(hints);
    glyph_switch_ = newSwitch();
    compass_branch_->addChild(glyph_switch_);
    glyph_part_ = new SoVertexProperty;
    glyph_part_->materialBinding = SoVertexProperty::PER_FACE_INDEXED;
    glyph_faces_ = new SoIndexedFaceSet;
    glyph_faces_->vertexProperty = glyph_part_;
    glyph_switch_->addChild(glyph_faces_);

    // A ring over the horizon's rim, on top of the disc.
    horizon_branch_ = newHighlightBranch();
    horizon_branch_->addChild(following(horizon->getChild(1)));
    addFlatLook(horizon_branch_);
    auto* onTop = new SoDepthBuffer;
    onTop->test = FALSE;
    horizon_branch_->addChild(onTop);
    auto* wide = new SoDrawStyle;
    wide->lineWidth = ringWidth;
    horizon_branch_->addChild(wide);
    horizon_switch_ = newSwitch();
    horizon_branch_->addChild(horizon_switch_);
    auto* ringColor = new SoBaseColor;
    ringColor->rgb = paleYellow;
    horizon_switch_->addChild(ringColor);
    auto* ringVertices = new SoVertexProperty;
    for (int i = 0; i <= ringPoints; ++i) {
        // The modulo brings the last point, i = 40, back to angle 0, so the ring closes on exactly
        // its first vertex; sin of a rounded full turn would not be exactly 0.
        const double a = 2 * oivPi * (i % ringPoints) / ringPoints;
        ringVertices->vertex.set1Value(
            i, static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0.0f);
    }
    auto* ring = new SoLineSet;
    ring->vertexProperty = ringVertices;
    horizon_switch_->addChild(ring);
}

OivOverlayHighlight::~OivOverlayHighlight()
{
    compass_branch_->unref();
    horizon_branch_->unref();
}

bool OivOverlayHighlight::show(const OivOverlayPart& part)
{
    // An equal part leaves the nodes untouched, so the caller can tell that no redraw is needed.
    if (part == shown_)
        return false;
    shown_ = part;
    const bool glyph = part.kind == OivOverlayPart::AXIS;
    if (glyph)
        fillGlyphPart(part);
    glyph_switch_->whichChild = glyph ? 0 : SO_SWITCH_NONE;
    // The ring's switch holds a colour and a line set, which must both be traversed; the glyph's
    // holds a single child, 0.
    horizon_switch_->whichChild = part.kind == OivOverlayPart::HORIZON ? SO_SWITCH_ALL : SO_SWITCH_NONE;
    return true;
}

void OivOverlayHighlight::checkGlyphCB(void* highlight, SoAction* action)
{
    oivOnRender<OivOverlayHighlight, &OivOverlayHighlight::checkGlyph>(highlight, action);
}

void OivOverlayHighlight::checkGlyph(SoGLRenderAction*)
{
    if (shown_.kind != OivOverlayPart::AXIS)
        return;
    // Only compared, never reached: the glyph may be gone.
    if (compass_->findChild(shown_.overlay) < 0) {
        // Forgetting the part also matters to show(), which would otherwise take an equal part for
        // one already drawn and return early.
        shown_ = OivOverlayPart();
        glyph_switch_->whichChild = SO_SWITCH_NONE;
    }
}

void OivOverlayHighlight::fillGlyphPart(const OivOverlayPart& part)
{
    // A null overlay, or one that is no glyph, leaves this empty, and writing it clears the
    // previous part's faces.
    Faces faces;
    if (part.overlay != nullptr && part.overlay->isOfType(OivBaseCompass::getClassTypeId()))
        faces.addGlyphPart(*static_cast<const OivBaseCompass*>(part.overlay), part.axis);
    faces.writeTo(glyph_part_, glyph_faces_);
}
