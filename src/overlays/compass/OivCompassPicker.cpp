#include "OivCompassPicker.h"

#include "OivAxisLabels.h"

#include <OivNorvNodes/OivBaseCompass.h>

#include <Inventor/fields/SoMFInt32.h>
#include <Inventor/fields/SoMFUInt32.h>
#include <Inventor/fields/SoMFVec3f.h>

#include <cmath>
#include <limits>

namespace {

// The axes a glyph may show, and last (0, 0, 0): its parts that show none,
// which hide what lies behind them.
const SbVec3f glyphAxes[7] = {
    SbVec3f( 1, 0, 0), SbVec3f(0,  1, 0), SbVec3f(0, 0,  1),
    SbVec3f(-1, 0, 0), SbVec3f(0, -1, 0), SbVec3f(0, 0, -1),
    SbVec3f( 0, 0, 0),
};

// Edges this close in pixels count as equally near the pointer.
const float tiePixels = 0.25f;

// The distance from p to the segment from a to b, on the screen.
float distanceToSegment(const SbVec2f& p, const SbVec2f& a, const SbVec2f& b)
{
    const SbVec2f ab = b - a;
    const float length2 = ab.dot(ab);
    const float t = length2 > 0.0f ? std::min(1.0f, std::max(0.0f, (p - a).dot(ab) / length2)) : 0.0f;
    return (p - (a + ab * t)).length();
}

SbVec2f xy(const SbVec3f& v)
{
    return SbVec2f(v[0], v[1]);
}

}  // namespace

void OivCompassPicker::build(OivBaseCompass* glyph)
{
    faces_.clear();
    corners_.clear();
    for (const SbVec3f& axis : glyphAxes) {
        SoMFVec3f corners;
        SoMFInt32 sizes;
        SoMFUInt32 colors;
        if (glyph == nullptr || !glyph->axisPart(axis, corners, sizes, colors))
            continue;
        int next = 0;
        for (int f = 0; f < sizes.getNum() && sizes[f] >= 3 && next + sizes[f] <= corners.getNum(); ++f) {
            faces_.push_back(Face{static_cast<int>(corners_.size()), sizes[f], axis});
            for (int k = 0; k < sizes[f]; ++k)
                corners_.push_back(corners[next++]);
        }
    }
    on_screen_.resize(corners_.size());
    built_ = glyph;
    built_type_ = glyph != nullptr ? glyph->getTypeId() : SoType::badType();
}

OivOverlayPart OivCompassPicker::partAt(OivBaseCompass* glyph, const OivCompassFootprint& drawn,
                                        const OivAxisLabels& labels, const SbVec2f& pixel,
                                        float slack)
{
    OivOverlayPart part;
    // Away from where the glyph and its labels were drawn: nothing, and
    // nothing worked out.
    if (glyph == nullptr || !drawn.drawn || (pixel - drawn.centre).length() > drawn.reach + slack)
        return part;
    if (glyph != built_ || glyph->getTypeId() != built_type_)
        build(glyph);
    part.overlay = glyph;
    part.kind = OivOverlayPart::AXIS;

    // The labels are drawn over the glyph.
    const int label = labels.labelAt(drawn, pixel);
    if (label >= 0) {
        part.axis = oivLabelAxis(label);
        return part;
    }

    for (size_t i = 0; i < corners_.size(); ++i) {
        SbVec3f turned;
        drawn.turn.multVec(corners_[i], turned);
        on_screen_[i] = SbVec3f(drawn.centre[0] + turned[0] * drawn.pixels[0],
                                drawn.centre[1] + turned[1] * drawn.pixels[1], turned[2]);
    }
    // The nearest face holding the pixel (even-odd, so the caps need not be
    // convex), its nearness where the pixel lies on its plane.
    const Face* under = nullptr;
    float nearest = -std::numeric_limits<float>::infinity();
    // Edges at the same distance (a cap's rim and the side along it) go to
    // the face nearer the viewer.
    const Face* beside = nullptr;
    float closest = slack;
    float besideDepth = -std::numeric_limits<float>::infinity();
    for (const Face& face : faces_) {
        const SbVec3f* c = &on_screen_[face.first];
        const bool blind = face.axis == SbVec3f(0, 0, 0);
        bool inside = false;
        SbVec3f normal(0, 0, 0);
        for (int k = 0, j = face.count - 1; k < face.count; j = k++) {
            if ((c[k][1] > pixel[1]) != (c[j][1] > pixel[1]) &&
                pixel[0] < (c[j][0] - c[k][0]) * (pixel[1] - c[k][1]) / (c[j][1] - c[k][1]) + c[k][0])
                inside = !inside;
            normal += SbVec3f((c[j][1] - c[k][1]) * (c[j][2] + c[k][2]),
                              (c[j][2] - c[k][2]) * (c[j][0] + c[k][0]),
                              (c[j][0] - c[k][0]) * (c[j][1] + c[k][1]));
            const float distance = distanceToSegment(pixel, xy(c[j]), xy(c[k]));
            const float edgeDepth = 0.5f * (c[j][2] + c[k][2]);
            if (blind)
                continue;
            if (distance < closest - tiePixels ||
                (distance <= closest + tiePixels && edgeDepth > besideDepth)) {
                closest = std::min(closest, distance);
                beside = &face;
                besideDepth = edgeDepth;
            }
        }
        if (!inside)
            continue;
        float depth = c[0][2];
        if (std::fabs(normal[2]) > 1e-6f)
            depth -= (normal[0] * (pixel[0] - c[0][0]) + normal[1] * (pixel[1] - c[0][1])) / normal[2];
        if (depth > nearest) {
            nearest = depth;
            under = &face;
        }
    }
    const Face* hit = under != nullptr ? under : beside;
    if (hit == nullptr || hit->axis == SbVec3f(0, 0, 0))
        return OivOverlayPart();
    part.axis = hit->axis;
    return part;
}
