/*
 * Draws the view cube in a corner of the view, finds which of its parts or buttons lies under a
 * pixel, and lights that part. The constructor builds the scene once; after that only field values
 * and switches change. Each frame place() fits the cube to the window and writes where it landed
 * into the frame record. drawnBox() and partAt() work from that record, so they need a frame that
 * place() has filled. A part found by partAt() can be handed to highlight(), which recognises it
 * by the cube's pointer, its kind and its axis.
 */
#include "OivCubeView.h"

#include "OivOverlayGraph.h"
#include "OivOverlayPalette.h"
#include "OivOverlaySupport.h"
#include "OivViewCubeShape.h"

#include <OivNorvNodes/OivViewCube.h>

#include <Inventor/SbColor.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoDepthBuffer.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoFaceSet.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoRotation.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <algorithm>
#include <cmath>

namespace {

const float defaultPixels = 80.0f;  // the cube's width, logical pixels
const float edgePixels = 2.0f;      // kept clear at the view's sides
// The highlight: the part's own colours made lighter, as the compass's.
const SbColor litColor(1.0f, 1.0f, 0.45f);

// The distance from p to the segment from a to b.
float distanceToSegment(const SbVec2f& p, const SbVec2f& a, const SbVec2f& b)
{
    const SbVec2f ab = b - a;
    const float length2 = ab.dot(ab);
    // The projection is clamped to the segment, so beyond an end the distance is to that end. When
    // a and b coincide, t stays 0, which avoids a division by zero and gives the distance to a.
    const float t = length2 > 0.0f ? std::min(1.0f, std::max(0.0f, (p - a).dot(ab) / length2)) : 0.0f;
    return (p - (a + ab * t)).length();
}

OivOverlayPart::Kind buttonKind(int button)
{
    switch (button) {
    case OIV_ROLL_CLOCKWISE:        return OivOverlayPart::ROLL_CLOCKWISE;
    case OIV_ROLL_COUNTERCLOCKWISE: return OivOverlayPart::ROLL_COUNTERCLOCKWISE;
    default:                        return OivOverlayPart::HOME;
    }
}

}  // namespace

OivCubeView::OivCubeView()
{
    cube_ = new OivViewCube;
    // This reference keeps cube_ valid for the view's whole life, apart from the one its parent
    // holds; the destructor gives it back.
    cube_->ref();
    part()->addChild(cube_);

    // The highlight, placed as the cube is: over the part, under its name.
    SoSeparator* lit = oivNewFlatBranch();
    part()->addChild(lit);
    lit_place_ = new SoTransform;
    lit->addChild(lit_place_);
    auto* over = new SoDepthBuffer;
    over->write = FALSE;
    lit->addChild(over);
    lit_color_ = new SoBaseColor;
    lit_color_->rgb = litColor;
    lit->addChild(lit_color_);
    // The separator confines the cube's rotation to the face highlight. The button ring below is
    // its sibling and stays flat to the screen.
    auto* face = new SoSeparator;
    lit->addChild(face);
    lit_turn_ = new SoRotation;
    face->addChild(lit_turn_);
    lit_part_ = oivNewSwitch(false);
    face->addChild(lit_part_);
    lit_corners_ = new SoVertexProperty;
    auto* polygon = new SoFaceSet;
    polygon->vertexProperty = lit_corners_;
    lit_part_->addChild(polygon);

    lit_button_ = oivNewSwitch(false);
    lit->addChild(lit_button_);
    auto* wide = new SoDrawStyle;
    wide->lineWidth = 2.0f;
    lit_button_->addChild(wide);
    lit_button_place_ = new SoTransform;
    lit_button_->addChild(lit_button_place_);
    auto* ring = new SoLineSet;
    ring->vertexProperty = oivNewCircle(32, true);
    lit_button_->addChild(ring);

    setVisible(false);
}

OivCubeView::~OivCubeView()
{
    // The cube may outlive this view if something else references it, so it lets go of the camera
    // first.
    cube_->setCamera(nullptr);
    cube_->unref();
}

void OivCubeView::place(OivOverlayFrame& frame)
{
    if (cube_->getCamera() != frame.camera)
        cube_->setCamera(frame.camera);
    const float ratio = frame.pixelRatio;
    const float w = std::max<float>(1.0f, frame.window[0]);
    const float h = std::max<float>(1.0f, frame.window[1]);
    const float margin = edgePixels * ratio;
    // Device pixels to a unit of the cube (half its width), as asked for
    // and as the corner's quarter of the view allows.
    const float asked = 0.5f * (size_pixels_ > 0.0f ? size_pixels_ : defaultPixels) * ratio;
    // The whole control, twice oivCubeControlHalf units wide, has to fit half the shorter side
    // less the margin. In an 800 by 600 window at ratio 1 that leaves 300 - 2 = 298 pixels, so the
    // largest control spans pixels 2 to 300 from its side.
    const float room = (0.5f * std::min(w, h) - margin) / (2.0f * oivCubeControlHalf);
    // In a tiny window room can be zero or negative; the floor keeps the scale positive, which the
    // divisions in partAt() rely on.
    const float pixels = std::max(0.1f, std::min(asked, room));
    const float reach = oivCubeControlHalf * pixels + margin;
    const float cx = right_ ? w - reach : reach;
    const float cy = upper_ ? h - reach : reach;
    // Pixels become a range of -1 to 1 across each side: in a width of 800, cx = 700 gives 0.75.
    cube_->setOrigin(SbVec2f(2.0f * cx / w - 1.0f, 2.0f * cy / h - 1.0f));
    cube_->setScale(pixels / frame.halfShorter());

    // Asked only after the origin and scale are set, since the placement is worked out from the
    // cube itself.
    const OivCubePlacement placed = oivViewCubePlacement(*cube_, frame.window, frame.camera);
    oivWriteChanged(lit_place_->translation, placed.centre);
    oivWriteChanged(lit_place_->scaleFactor, SbVec3f(placed.scale, placed.scale, placed.scale));
    oivWriteChanged(lit_turn_->rotation, placed.turn);

    OivCubeFootprint& drawn = frame.cube;
    drawn.drawn = isVisible();
    // The placement is measured from the view's middle in halves of the shorter side; the record
    // holds device pixels from the lower left.
    drawn.centre = SbVec2f(0.5f * frame.window[0] + placed.centre[0] * frame.halfShorter(),
                           0.5f * frame.window[1] + placed.centre[1] * frame.halfShorter());
    drawn.pixels = placed.scale * frame.halfShorter();
    drawn.turn = placed.turn;
}

SbBox2f OivCubeView::drawnBox(const OivOverlayFrame& frame) const
{
    const OivCubeFootprint& drawn = frame.cube;
    if (!drawn.drawn)
        return SbBox2f();
    // The control and a pixel more for the lines' widths.
    const float reach = oivCubeControlHalf * drawn.pixels + 2.0f * frame.pixelRatio;
    return SbBox2f(drawn.centre[0] - reach, drawn.centre[1] - reach, drawn.centre[0] + reach,
                   drawn.centre[1] + reach);
}

OivOverlayPart OivCubeView::partAt(const OivOverlayFrame& frame, const SbVec2f& pixel,
                                   float slack)
{
    OivOverlayPart found;
    const OivCubeFootprint& drawn = frame.cube;
    if (!isVisible() || !drawn.drawn || !(drawn.pixels > 0.0f))
        return found;
    // In units of the cube, about its centre.
    const SbVec2f q = (pixel - drawn.centre) / drawn.pixels;
    // The slack comes in device pixels and is scaled like q, so it feels the same at any cube
    // size.
    const float s = slack / drawn.pixels;
    if (std::fabs(q[0]) > oivCubeControlHalf + s || std::fabs(q[1]) > oivCubeControlHalf + s)
        return found;
    // Buttons are tried before the cube's parts, so they win wherever their slack overlaps a part.
    for (int b = 0; b < OIV_CUBE_BUTTONS; ++b) {
        if ((q - oivCubeButtonCentre(b)).length() <= oivCubeButtonRadius + s) {
            found.kind = buttonKind(b);
            found.overlay = cube_;
            return found;
        }
    }
    // The parts that face the viewer: the one holding the pixel, else the
    // one with an edge nearest it within the slack.
    const OivCubePart* nearest = nullptr;
    // Starting at the slack means only an edge strictly nearer than it can count; with no slack,
    // only a part holding the pixel is found.
    float closest = s;
    for (int k = 0; k < oivCubePartCount; ++k) {
        const OivCubePart& part = oivCubeParts()[k];
        SbVec3f normal;
        drawn.turn.multVec(part.direction, normal);
        // Parts turned away or seen edge-on are skipped, as their outlines would be reversed or
        // collapsed on the screen.
        if (normal[2] <= 1e-4f)
            continue;
        // Room for four corners, so no part may have more.
        SbVec2f corner[4];
        for (int i = 0; i < part.count; ++i) {
            SbVec3f p;
            drawn.turn.multVec(oivCubeCorners()[part.corners[i]], p);
            corner[i] = SbVec2f(p[0], p[1]);
        }
        bool inside = true;
        for (int i = 0; i < part.count; ++i) {
            const SbVec2f a = corner[i], b = corner[(i + 1) % part.count];
            const SbVec2f edge = b - a, to = q - a;
            // The cross product is negative when the pixel lies right of the edge, which is
            // outside for counterclockwise corners. For edge (1, 0), to = (0.5, 0.2) gives 0.2 and
            // stays inside, while (0.5, -0.2) gives -0.2.
            if (edge[0] * to[1] - edge[1] * to[0] < 0.0f)
                inside = false;
            const float d = distanceToSegment(q, a, b);
            if (d < closest) {
                closest = d;
                nearest = &part;
            }
        }
        if (inside) {
            // Holding the pixel beats any nearer edge noted earlier, and ends the search.
            nearest = &part;
            break;
        }
    }
    if (nearest == nullptr)
        return found;
    found.kind = OivOverlayPart::CUBE;
    found.overlay = cube_;
    // The direction is kept unturned, in the cube's own axes, so highlight() can look it up
    // whatever the camera.
    found.axis = nearest->direction;
    return found;
}

void OivCubeView::setSafe(bool safe)
{
    lit_color_->rgb = safe ? oivSafeOrange : litColor;
}

bool OivCubeView::highlight(const OivOverlayPart& part)
{
    // A part of another overlay counts as none, so passing it here puts this highlight out.
    const bool ours = part.overlay == cube_ && part.kind != OivOverlayPart::NOTHING;
    const OivOverlayPart shown = ours ? part : OivOverlayPart();
    // The result tells whether the highlight changed.
    if (shown == lit_)
        return false;
    lit_ = shown;
    const bool face = shown.kind == OivOverlayPart::CUBE;
    if (face) {
        for (int k = 0; k < oivCubePartCount; ++k) {
            const OivCubePart& p = oivCubeParts()[k];
            // Exact comparison works because partAt() copies the axis from this same table.
            if (p.direction != shown.axis)
                continue;
            // A hair outside the part, so that it covers it, and inside the
            // face's name.
            for (int i = 0; i < p.count; ++i)
                lit_corners_->vertex.set1Value(i, oivCubeCorners()[p.corners[i]] * 1.001f);
            // Drops corners left from a previous part with more of them, which would otherwise
            // join the polygon.
            lit_corners_->vertex.setNum(p.count);
        }
    }
    oivSwitchOn(lit_part_, face);
    const bool button = ours && !face;
    if (button) {
        // The reverse of buttonKind(), with home again as the fallback.
        const int b = shown.kind == OivOverlayPart::ROLL_CLOCKWISE          ? OIV_ROLL_CLOCKWISE
                      : shown.kind == OivOverlayPart::ROLL_COUNTERCLOCKWISE ? OIV_ROLL_COUNTERCLOCKWISE
                                                                            : OIV_HOME;
        const SbVec2f c = oivCubeButtonCentre(b);
        const float r = oivCubeButtonRadius * 1.12f;
        lit_button_place_->translation = SbVec3f(c[0], c[1], 0.02f);
        lit_button_place_->scaleFactor = SbVec3f(r, r, r);
    }
    // Both switches are set on every change, so a part and a button are never lit together.
    oivSwitchOn(lit_button_, button);
    return true;
}
