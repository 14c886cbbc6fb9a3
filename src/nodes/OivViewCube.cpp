/*
 * Builds an orientation cube with labelled faces and three round buttons beside it, and places it
 * anew in each GL render. A table of corners and parts, worked out once on first use, feeds the
 * constructor, which builds the buttons, the cube and the six names as children. Origin, scale and
 * camera are only stored by their setters; the frame callback turns them into a placement and
 * writes that to placement_ and turn_. Names and the world's up take the other path, straight into
 * the text nodes and their transforms through writeFaceName. One face index, 0 to 5, runs through
 * the parts, the names and the text nodes, so their orders must agree.
 */
#include <OivNorvNodes/OivViewCube.h>

#include "OivFaceNameAtlas.h"
#include "OivFaceNameText.h"
#include "OivInternal.h"
#include "OivNodeClassImpl.h"
#include "OivOverlaySupport.h"
#include "OivOwnChildren.h"
#include "OivRefusedValues.h"
#include "OivTextCoverage.h"
#include "OivViewCubeShape.h"

#include <OivNorvNodes/OivViewOrientation.h>

#include <Inventor/SbBox.h>
#include <Inventor/SbColor.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/elements/SoViewportRegionElement.h>
#include <Inventor/nodes/SoAsciiText.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoFaceSet.h>
#include <Inventor/nodes/SoFont.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoPolygonOffset.h>
#include <Inventor/nodes/SoRotation.h>
#include <Inventor/nodes/SoShapeHints.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoTranslation.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

OIV_OWN_CHILDREN_INSTANTIATE(OivViewCube, SoSeparator);

namespace {

// The default names, for the z-down world of the nodes: +x north, +y east.
const char* const defaultNames[6] = {"N", "S", "E", "W", "Bottom", "Top"};

// Colours, by what they paint.
const SbColor faceColor(0.80f, 0.84f, 0.90f);
const SbColor bevelColor(0.62f, 0.68f, 0.77f);   // edges and corners
const SbColor outlineColor(0.20f, 0.23f, 0.28f);
const SbColor nameColor(0.10f, 0.12f, 0.18f);
const SbColor buttonColor(0.20f, 0.23f, 0.28f);
const SbColor iconColor(0.95f, 0.95f, 0.95f);

// The largest share of a face's width and height a name takes.
const float nameWidth = 0.84f;
const float nameHeight = 0.36f;

constexpr float maxOrigin = 1e6f;
constexpr float maxScale = 1e6f;

// The 26 directions: faces, edges, corners.
std::vector<SbVec3f> partDirections()
{
    // The order is a contract: 6 faces (+x, -x, +y, -y, +z, -z), then 12 edges, then 8 corners.
    // The constructor takes the parts below 6 as faces, and defaultNames follows the same
    // sequence, so index 5 is -z, "Top" in the z-down world.
    std::vector<SbVec3f> directions;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            SbVec3f d(0, 0, 0);
            d[axis] = sign;
            directions.push_back(d);
        }
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            for (float si : {1.0f, -1.0f})
                for (float sj : {1.0f, -1.0f}) {
                    SbVec3f d(0, 0, 0);
                    d[i] = si;
                    d[j] = sj;
                    directions.push_back(d);
                }
    for (float sx : {1.0f, -1.0f})
        for (float sy : {1.0f, -1.0f})
            for (float sz : {1.0f, -1.0f})
                directions.push_back(SbVec3f(sx, sy, sz));
    // Unit length matters later: writeFaceName uses a face's direction as its normal, both to
    // project the up and to set the distance from the centre.
    for (SbVec3f& d : directions)
        d.normalize();
    return directions;
}

struct Shape {
    SbVec3f corners[oivCubeCornerCount];
    OivCubePart parts[oivCubePartCount];

    Shape()
    {
        // Each corner lies on one face (a coordinate of 1) and is cut back
        // along the other two.
        const float a = oivCubeFaceHalf;
        // 3 axes, 2 signs and 4 combinations of the cut-back coordinates give 24 corners, which is
        // what the corner array must hold. (axis + 1) % 3 and (axis + 2) % 3 are the two axes
        // other than the face's own.
        int n = 0;
        for (int axis = 0; axis < 3; ++axis)
            for (float s : {1.0f, -1.0f})
                for (float u : {a, -a})
                    for (float v : {a, -a}) {
                        SbVec3f p;
                        p[axis] = s;
                        p[(axis + 1) % 3] = u;
                        p[(axis + 2) % 3] = v;
                        corners[n++] = p;
                    }
        // A part is the corners farthest along its direction, in turn about it.
        const std::vector<SbVec3f> directions = partDirections();
        for (int k = 0; k < oivCubePartCount; ++k) {
            const SbVec3f& d = directions[k];
            // With a below 1, the largest dot product picks the right corners: along +x the four
            // with x = 1; along the edge (1, 1, 0) the four where x + y = 1 + a; along (1, 1, 1)
            // the three whose coordinates sum to 1 + 2a. Rounding makes equal products differ
            // slightly, hence the tolerance of 1e-4 below.
            float best = -1e9f;
            for (const SbVec3f& p : corners)
                best = std::max(best, p.dot(d));
            std::vector<int> on;
            for (int i = 0; i < oivCubeCornerCount; ++i)
                if (corners[i].dot(d) > best - 1e-4f)
                    on.push_back(i);
            SbVec3f centre(0, 0, 0);
            for (int i : on)
                centre += corners[i];
            centre /= static_cast<float>(on.size());
            SbVec3f u = corners[on[0]] - centre;
            u.normalize();
            // u and w span the part's plane, and u, w and d are right-handed, so rising angles run
            // counterclockwise seen from outside the cube. The solid, counterclockwise shape hints
            // in the constructor rely on this: reversed, the outer sides would be culled.
            const SbVec3f w = d.cross(u);
            // The corner opposite on[0] lies at half a turn, where rounding may give pi or -pi. It
            // then sorts last or first, which is the same cycle around the part.
            std::sort(on.begin(), on.end(), [&](int p, int q) {
                const SbVec3f a1 = corners[p] - centre, a2 = corners[q] - centre;
                return std::atan2(a1.dot(w), a1.dot(u)) < std::atan2(a2.dot(w), a2.dot(u));
            });
            OivCubePart& part = parts[k];
            part.direction = d;
            part.count = static_cast<int>(on.size());
            for (int i = 0; i < part.count && i < 4; ++i)
                part.corners[i] = on[i];
        }
    }
};

const Shape& shape()
{
    // Built on the first call and never changed after, so the pointers oivCubeCorners and
    // oivCubeParts hand out stay valid.
    static const Shape built;
    return built;
}

// Which way a name's top points on the faces along the up: away from the
// face named Back (z up: +y; y up: -z), or north in the z-down world (+x);
// in any other world the axis after the up's nearest, made perpendicular.
SbVec3f backOf(const SbVec3f& up)
{
    if (up == SbVec3f(0, 0, 1))
        return SbVec3f(0, 1, 0);
    if (up == SbVec3f(0, 1, 0))
        return SbVec3f(0, 0, -1);
    if (up == SbVec3f(0, 0, -1))
        return SbVec3f(1, 0, 0);
    // For an up of (1, 0, 0) the nearest axis is x and the back becomes +y. The axis after the
    // largest component can hold at most 0.71 of a unit up, so what is left after the projection
    // is at least 0.71 long and can be normalized.
    int axis = 0;
    for (int i = 1; i < 3; ++i)
        if (std::fabs(up[i]) > std::fabs(up[axis]))
            axis = i;
    SbVec3f back(0, 0, 0);
    back[(axis + 1) % 3] = 1.0f;
    back -= up * back.dot(up);
    back.normalize();
    return back;
}

SoSeparator* newFlat()
{
    // BASE_COLOR draws the colours as they are, whatever lights the scene has. The branch comes
    // back without a reference, so the caller has to put it into a graph.
    auto* branch = new SoSeparator;
    auto* flat = new SoLightModel;
    flat->model = SoLightModel::BASE_COLOR;
    branch->addChild(flat);
    return branch;
}

SoBaseColor* newColor(const SbColor& color)
{
    auto* node = new SoBaseColor;
    node->rgb = color;
    return node;
}

// The buttons, all three in three shapes: their discs, the lines of their
// icons (the roll arrows' arcs) and the faces of their icons (the arrows'
// heads, the house).
struct ButtonShapes {
    SoVertexProperty* discs = new SoVertexProperty;
    SoFaceSet* discFaces = new SoFaceSet;
    SoVertexProperty* lines = new SoVertexProperty;
    SoLineSet* lineSet = new SoLineSet;
    SoVertexProperty* icons = new SoVertexProperty;
    SoFaceSet* iconFaces = new SoFaceSet;

    ButtonShapes()
    {
        discFaces->vertexProperty = discs;
        lineSet->vertexProperty = lines;
        iconFaces->vertexProperty = icons;
        // A fresh face set or line set holds one count of -1, meaning all remaining vertices. Left
        // there, it would stand ahead of the counts that add appends.
        discFaces->numVertices.setNum(0);
        lineSet->numVertices.setNum(0);
        iconFaces->numVertices.setNum(0);
    }

    static void add(SoVertexProperty* property, SoMFInt32& counts, const SbVec3f* points, int n)
    {
        // The sets consume vertices in sequence, so a shape's points and its count must be
        // appended together. After the three discs the counts are 32, 32, 32 over vertices 0 to
        // 95.
        const int first = property->vertex.getNum();
        property->vertex.setValues(first, n, points);
        counts.set1Value(counts.getNum(), n);
    }

    // A disc of radius r about c in the plane z.
    void addDisc(const SbVec2f& c, float r, float z)
    {
        constexpr int points = 32;
        SbVec3f rim[points];
        for (int i = 0; i < points; ++i) {
            const double a = 2 * oivPi * i / points;
            rim[i].setValue(c[0] + r * static_cast<float>(std::cos(a)),
                            c[1] + r * static_cast<float>(std::sin(a)), z);
        }
        add(discs, discFaces->numVertices, rim, points);
    }

    // A roll arrow: three quarters of a circle about c and a head at its
    // end, turning counterclockwise or clockwise.
    void addRoll(const SbVec2f& c, bool clockwise, float z)
    {
        const float r = 0.55f * oivCubeButtonRadius;
        constexpr int steps = 18;
        // The arc starts at 135 degrees and covers 270 in 18 steps of 15. Counterclockwise it ends
        // at 405, that is 45 degrees; clockwise at -135.
        const float from = static_cast<float>(oivPi) * 0.75f;
        const float sweep = static_cast<float>(oivPi) * 1.5f * (clockwise ? -1.0f : 1.0f);
        SbVec3f arc[steps + 1];
        for (int i = 0; i <= steps; ++i) {
            const float a = from + sweep * i / steps;
            arc[i].setValue(c[0] + r * std::cos(a), c[1] + r * std::sin(a), z);
        }
        add(lines, lineSet->numVertices, arc, steps + 1);
        const float end = from + sweep;
        const SbVec2f tip(c[0] + r * std::cos(end), c[1] + r * std::sin(end));
        // The tangent at the arc's end, turned round for the clockwise arrow so that the head
        // points the way the arc travels. The arc's end is the middle of the head's base, not its
        // point.
        const SbVec2f along = SbVec2f(-std::sin(end), std::cos(end)) * (clockwise ? -1.0f : 1.0f);
        const SbVec2f out(std::cos(end), std::sin(end));
        const float h = 0.45f * r;
        const SbVec3f head[3] = {
            SbVec3f(tip[0] + along[0] * h, tip[1] + along[1] * h, z),
            SbVec3f(tip[0] + out[0] * h, tip[1] + out[1] * h, z),
            SbVec3f(tip[0] - out[0] * h, tip[1] - out[1] * h, z),
        };
        add(icons, iconFaces->numVertices, head, 3);
    }

    // The home button's house: walls and a roof.
    void addHome(const SbVec2f& c, float z)
    {
        // The farthest outline points, the feet of the walls, lie about 1.06 s from the centre, or
        // 0.53 of the button's radius, so the house stays within its disc.
        const float s = 0.5f * oivCubeButtonRadius;
        const float outline[][2] = {
            {-0.7f, -0.8f}, {0.7f, -0.8f}, {0.7f, 0.15f}, {1.0f, 0.15f},
            { 0.0f,  0.9f}, {-1.0f, 0.15f}, {-0.7f, 0.15f},
        };
        SbVec3f house[7];
        for (int i = 0; i < 7; ++i)
            house[i].setValue(c[0] + s * outline[i][0], c[1] + s * outline[i][1], z);
        add(icons, iconFaces->numVertices, house, 7);
    }
};

}  // namespace

const SbVec3f* oivCubeCorners()
{
    return shape().corners;
}

const OivCubePart* oivCubeParts()
{
    return shape().parts;
}

SbVec2f oivCubeButtonCentre(int button)
{
    // In the cube's own units, where a face lies at 1. A button's centre is 1.45 * sqrt(2) = 2.05
    // from the middle, while a cube corner can reach no farther than sqrt(3) = 1.73 however the
    // cube turns; the button's radius takes its share of the gap. Any other number gets the
    // lower-left place of the home button.
    const float at = 1.45f;
    switch (button) {
    case OIV_ROLL_COUNTERCLOCKWISE: return SbVec2f(-at, at);
    case OIV_ROLL_CLOCKWISE:        return SbVec2f(at, at);
    default:                        return SbVec2f(-at, -at);
    }
}

OivCubePlacement oivViewCubePlacement(const OivViewCube& cube, const SbVec2s& window,
                                      const SoCamera* camera)
{
    // The origin is a fraction of the window, -1 to 1 on both axes, while the view is longer than
    // that along the longer side. In a 200 by 100 window factors[0] is 0.5, so an origin x of 0.8
    // becomes 1.6 in a view that ends at 2.
    const SbVec2f factors = oivAspectFactors(window);
    const SbVec2f origin = cube.getOrigin();
    OivCubePlacement placed;
    placed.centre = SbVec3f(origin[0] / factors[0], origin[1] / factors[1], -1.0f);
    placed.scale = cube.getScale();
    // Without a camera the cube keeps the turn it has, so adjust finds nothing to write. With one,
    // the inverse of its orientation shows the world's axes as that camera sees them.
    placed.turn = cube.getTurn()->rotation.getValue();
    if (camera != nullptr)
        placed.turn = camera->orientation.getValue().inverse();
    return placed;
}

OivViewCube::OivViewCube()
{
    // First among the children, so that adjust has written placement_ and turn_ before the same
    // traversal reaches them. The order and number of children also matter to takeFromFile, which
    // pairs them by position.
    oivAddFrameCallback(this, adjustCB, this);
    placement_ = new SoTransform;
    addChild(placement_);

    // The buttons, fixed to the screen.
    SoSeparator* buttons = newFlat();
    addChild(buttons);
    ButtonShapes shapes;
    for (int b = 0; b < OIV_CUBE_BUTTONS; ++b) {
        const SbVec2f c = oivCubeButtonCentre(b);
        // The icons stand 0.01 in front of their disc, so the two do not compete for the same
        // depth.
        shapes.addDisc(c, oivCubeButtonRadius, 0.0f);
        if (b == OIV_HOME)
            shapes.addHome(c, 0.01f);
        else
            shapes.addRoll(c, b == OIV_ROLL_CLOCKWISE, 0.01f);
    }
    buttons->addChild(newColor(buttonColor));
    buttons->addChild(shapes.discFaces);
    buttons->addChild(newColor(iconColor));
    auto* wide = new SoDrawStyle;
    wide->lineWidth = 2.0f;
    buttons->addChild(wide);
    buttons->addChild(shapes.lineSet);
    // The house is not convex.
    auto* anyFaces = new SoShapeHints;
    anyFaces->faceType = SoShapeHints::UNKNOWN_FACE_TYPE;
    buttons->addChild(anyFaces);
    buttons->addChild(shapes.iconFaces);

    // The cube, turned against the camera.
    SoSeparator* body = newFlat();
    addChild(body);
    turn_ = new SoRotation;
    body->addChild(turn_);
    auto* hints = new SoShapeHints;
    hints->vertexOrdering = SoShapeHints::COUNTERCLOCKWISE;
    hints->shapeType = SoShapeHints::SOLID;
    body->addChild(hints);
    auto* vertices = new SoVertexProperty;
    vertices->vertex.setValues(0, oivCubeCornerCount, oivCubeCorners());
    vertices->orderedRGBA.set1Value(0, faceColor.getPackedValue(0.0f));
    vertices->orderedRGBA.set1Value(1, bevelColor.getPackedValue(0.0f));
    vertices->materialBinding = SoVertexProperty::PER_FACE_INDEXED;
    auto* faces = new SoIndexedFaceSet;
    faces->vertexProperty = vertices;
    auto* edges = new SoIndexedLineSet;
    int index = 0, line = 0;
    for (int k = 0; k < oivCubePartCount; ++k) {
        const OivCubePart& part = oivCubeParts()[k];
        for (int i = 0; i < part.count; ++i)
            faces->coordIndex.set1Value(index++, part.corners[i]);
        faces->coordIndex.set1Value(index++, -1);
        // One material index per part: 0 picks the face colour for the first six, 1 the bevel
        // colour for the edges and corners.
        faces->materialIndex.set1Value(k, k < 6 ? 0 : 1);
        if (k >= 6)
            continue;
        // The outline: each face's rim, where the bevels meet it.
        for (int i = 0; i <= part.count; ++i)
            edges->coordIndex.set1Value(line++, part.corners[i % part.count]);
        edges->coordIndex.set1Value(line++, -1);
    }
    body->addChild(faces);
    // A vertex property of its own, without colours: the packed colours in the cube's would take
    // the place of the outline colour set below.
    auto* outline = new SoVertexProperty;
    outline->vertex.setValues(0, oivCubeCornerCount, oivCubeCorners());
    edges->vertexProperty = outline;
    body->addChild(newColor(outlineColor));
    auto* rim = new SoDrawStyle;
    rim->lineWidth = 1.5f;
    body->addChild(rim);
    auto* ahead = new SoPolygonOffset;
    ahead->factor = -1.0f;
    ahead->units = -1.0f;
    body->addChild(ahead);
    body->addChild(edges);

    // The names, on their faces: polygon text to files and picks, drawn
    // from one texture they share; a render cache keeps what they draw, as
    // the names change only when set.
    auto* names = new SoSeparator;
    names->renderCaching = SoSeparator::ON;
    body->addChild(names);
    names->addChild(newColor(nameColor));
    auto* font = new SoFont;
    font->name = oivTextFontName;
    font->size = 1.0f;
    names->addChild(font);
    const auto atlas = std::make_shared<OivFaceNameAtlas>();
    for (int f = 0; f < 6; ++f) {
        auto* name = new SoSeparator;
        names->addChild(name);
        name_place_[f] = new SoTransform;
        name->addChild(name_place_[f]);
        name_[f] = new OivFaceNameText(atlas, f);
        // writeFaceName corrects only the vertical middle; the horizontal one comes from this
        // justification.
        name_[f]->justification = SoAsciiText::CENTER;
        name->addChild(name_[f]);
        // writeFaceName reads this face's transform, text node and name, so it comes after them.
        // The text node must also be in the graph by then, as writeFaceName puts it under a
        // temporary parent and releases that.
        names_[f] = defaultNames[f];
        writeFaceName(f);
    }
}

OivViewCube::~OivViewCube() = default;

void OivViewCube::setOrigin(const SbVec2f& origin)
{
    // Only the stored value changes here; the cube moves when the next render's adjust reads it.
    if (oivTakes("OivViewCube::setOrigin", origin, oivFromTo(-maxOrigin, maxOrigin), origin_))
        origin_ = origin;
}

void OivViewCube::setScale(float scale)
{
    if (oivTakes("OivViewCube::setScale", scale, oivAboveTo(0.0f, maxScale), scale_))
        scale_ = scale;
}

void OivViewCube::setFaceName(int face, const SbString& name)
{
    // An index outside 0 to 5 is ignored, and an unchanged name skips the measuring and the field
    // writes, which would otherwise schedule a frame.
    if (face < 0 || face >= 6 || names_[face] == name)
        return;
    names_[face] = name;
    writeFaceName(face);
}

SbString OivViewCube::getFaceName(int face) const
{
    // An index out of range gives the same empty string as a face whose name is empty.
    return face >= 0 && face < 6 ? names_[face] : SbString();
}

void OivViewCube::setWorldUp(const SbVec3f& up)
{
    if (!oivTakesDirection("OivViewCube::setWorldUp", up, world_up_))
        return;
    SbVec3f unit = up;
    unit.normalize();
    // Compared after normalizing, so (0, 0, 2) counts as the (0, 0, 1) already set and leaves the
    // names untouched.
    if (unit == world_up_)
        return;
    world_up_ = unit;
    for (int f = 0; f < 6; ++f)
        writeFaceName(f);
}

// The name stands on its face a little outside it, upright against the
// world's up, as wide as the face allows: measured at a font size of 1,
// then scaled.
void OivViewCube::writeFaceName(int face)
{
    if (name_[face]->string.getNum() != 1 || name_[face]->string[0] != names_[face])
        name_[face]->string = names_[face];
    const SbVec3f normal = oivCubeParts()[face].direction;
    // The world's up flattened into the face's plane. On a face that looks nearly along the up,
    // little or nothing of it would remain, so such a face takes the back direction instead. The
    // sign flips for the opposite face: with up +z the top's name points to +y and the bottom's to
    // -y, so both read upright when the cube is tipped from its front.
    SbVec3f up = world_up_ - normal * normal.dot(world_up_);
    if (std::fabs(normal.dot(world_up_)) > 0.7f)
        up = backOf(world_up_) * (normal.dot(world_up_) > 0.0f ? 1.0f : -1.0f);

    auto* measured = new SoSeparator;
    // The action needs a root that is held, and the unref below then deletes the separator and its
    // font. The text node outlives them because its place in the cube still holds a reference.
    // Measuring under this bare root leaves out the scale and turn already on the face.
    measured->ref();
    auto* font = new SoFont;
    font->name = oivTextFontName;
    font->size = 1.0f;
    measured->addChild(font);
    measured->addChild(name_[face]);
    SoGetBoundingBoxAction box(SbViewportRegion(100, 100));
    box.apply(measured);
    measured->unref();
    float width = 1.0f, height = 0.72f, middle = 0.36f;
    if (!box.getBoundingBox().isEmpty()) {
        const SbBox3f& b = box.getBoundingBox();
        width = std::max(1e-3f, b.getMax()[0] - b.getMin()[0]);
        height = std::max(1e-3f, b.getMax()[1] - b.getMin()[1]);
        middle = 0.5f * (b.getMax()[1] + b.getMin()[1]);
    }
    const float side = 2.0f * oivCubeFaceHalf;
    // The tighter limit wins. A name 4 wide and 0.8 high gets min(0.21, 0.45) = 0.21 of the side,
    // bound by its width; one 0.6 wide gets min(1.4, 0.45), bound by its height.
    const float size = std::min(nameWidth * side / width, nameHeight * side / height);
    // The text's own middle at the face's.
    const SbRotation turn = oivLookAlong(-normal, up);
    // SoTransform scales, then rotates, then translates, so the translation is not turned with the
    // text. The shift down by the scaled middle therefore has to be rotated by hand first.
    SbVec3f lift;
    turn.multVec(SbVec3f(0, -middle * size, 0), lift);
    SoTransform* place = name_place_[face];
    place->rotation = turn;
    place->scaleFactor = SbVec3f(size, size, size);
    place->translation = normal * 1.002f + lift;
}

void OivViewCube::setCamera(SoCamera* camera)
{
    camera_source_.setCamera(camera);
}

void OivViewCube::copyOwnValues(const OivViewCube& from, SbBool copyConnections)
{
    // The members below are copied one by one, the camera source included. State added to the
    // class needs a line here too, or a copy keeps its constructor's value.
    OivOwnChildrenNode<OivViewCube, SoSeparator>::copyOwnValues(from, copyConnections);
    camera_source_ = from.camera_source_;
    origin_ = from.origin_;
    scale_ = from.scale_;
    world_up_ = from.world_up_;
    for (int f = 0; f < 6; ++f)
        names_[f] = from.names_[f];
}

void OivViewCube::takeFromFile(SoGroup* read)
{
    // A cube's own children: their values, the names among them.
    if (read->getNumChildren() != getNumChildren())
        return;
    for (int i = 0; i < getNumChildren(); ++i)
        oivCopyValues(getChild(i), read->getChild(i));
    // Takes the names back from the text nodes just filled, so that getFaceName and the comparison
    // in setFaceName agree with what is drawn. A node without a string gives an empty name.
    for (int f = 0; f < 6; ++f)
        names_[f] = name_[f]->string.getNum() > 0 ? name_[f]->string[0] : SbString();
}

void OivViewCube::adjustCB(void* cube, SoAction* action)
{
    // The pointer is the one the constructor registered, an OivViewCube, which is the type
    // oivOnRender casts it back to. Actions other than GL rendering leave the placement alone.
    oivOnRender<OivViewCube, &OivViewCube::adjust>(cube, action);
}

void OivViewCube::adjust(SoGLRenderAction* action)
{
    const OivCubePlacement placed = oivViewCubePlacement(
        *this, SoViewportRegionElement::get(action->getState()).getWindowSize(),
        camera_source_.camera());
    // An idle view must cause no field writes, since each would ask for another frame; with
    // window, camera and settings unchanged, the three values compare equal and stay.
    oivWriteChanged(placement_->translation, placed.centre);
    oivWriteChanged(placement_->scaleFactor, SbVec3f(placed.scale, placed.scale, placed.scale));
    oivWriteChanged(turn_->rotation, placed.turn);
}
