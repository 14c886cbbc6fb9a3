/*
 * Turns a NURBS shape into sample points by evaluating it directly. The node's type decides where
 * the knots, counts and index array come from; these are then checked, the basis functions are
 * sampled along each parameter, and the control points are summed with those weights and divided
 * by the resulting homogeneous weight. The evaluation indexes knots and control points without
 * testing them again, so the checks must come first. Results are appended, so points already in
 * the caller's vector stay there.
 */
#include "NurbsPoints.h"

#include <Inventor/SbVec4f.h>
#include <Inventor/elements/SoCoordinateElement.h>
#include <Inventor/nodes/SoIndexedNurbsCurve.h>
#include <Inventor/nodes/SoIndexedNurbsSurface.h>
#include <Inventor/nodes/SoNurbsCurve.h>
#include <Inventor/nodes/SoNurbsSurface.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Parameters sampled along each direction of a shape.
constexpr int samples = 33;

// Orders above this are far beyond what modellers write.
constexpr int maxOrder = 32;

// One direction of a NURBS: its knots and how many control points it has.
struct Direction {
    const float* knots = nullptr;
    int knotCount = 0;
    int points = 0;

    // A NURBS has as many knots as control points plus its order: 6 knots for 3 points give order
    // 3, a quadratic.
    int order() const { return knotCount - points; }
    bool valid() const
    {
        // Requiring at least as many points as the order, itself at least 2, also rules out zero
        // and negative counts.
        if (order() < 2 || order() > maxOrder || points < order())
            return false;
        for (int i = 0; i < knotCount; ++i) {
            // The finite test is needed beside the order test, because a comparison with NaN is
            // false and would let it pass.
            if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1]))
                return false;
        }
        // The usable range must not be empty. With knots 0 0 0 1 1 1 and 3 points it runs from
        // knots[2] = 0 to knots[3] = 1.
        return knots[points] > knots[order() - 1];
    }
    // The parameter of sample s, from the first knot of the curve's range to
    // just short of its last (where the basis is defined from the left).
    float parameter(int s) const
    {
        const float low = knots[order() - 1];
        const float high = knots[points];
        const float t = low + (high - low) * float(s) / float(samples - 1);
        // Knot spans are half open, so with end knots 1 1 1 no span holds t = 1 and the last
        // sample would be lost; the next float below it still falls in the last span.
        return s == samples - 1 ? std::nextafter(high, low) : t;
    }
    // The basis functions at each sample's parameter that are not 0 there
    // (at most order() of them): the control point and its weight.
    std::vector<std::vector<std::pair<int, float>>> sampled() const
    {
        // Computed once per direction, so that a surface combines two sets of 33 bases for its
        // 1089 points instead of evaluating them at each point.
        std::vector<std::vector<std::pair<int, float>>> bases(samples);
        std::vector<float> weights;
        for (int s = 0; s < samples; ++s)
            basis(parameter(s), weights, bases[size_t(s)]);
        return bases;
    }
    // The basis functions at t (Cox-de Boor), one per control point.
    void basis(float t, std::vector<float>& weights, std::vector<std::pair<int, float>>& used) const
    {
        const int degree = order() - 1;
        weights.assign(size_t(knotCount - 1), 0.0f);
        int span = -1;
        // Repeated knots make empty spans, which this test passes over, so the span found has a
        // width above 0.
        for (int i = 0; i + 1 < knotCount && span < 0; ++i) {
            if (knots[i] <= t && t < knots[i + 1])
                span = i;
        }
        used.clear();
        // With no span for t, used stays empty; the caller's sum is then 0 and add drops the
        // sample.
        if (span < 0)
            return;
        weights[size_t(span)] = 1.0f;
        // Only the functions from span - degree to span are not 0 at t.
        const int first = std::max(span - degree, 0);
        // Raises the degree in place. Going upwards, weights[i + 1] still holds the value of
        // degree d - 1 when weights[i] is written. For knots 0 0 0 1 1 1 and t = 0.5 the span is
        // 2, and the weights go from 0 0 1 to 0 0.5 0.5 to 0.25 0.5 0.25.
        for (int d = 1; d <= degree; ++d) {
            for (int i = first; i <= span && i + d + 1 < knotCount; ++i) {
                float value = 0.0f;
                const float left = knots[i + d] - knots[i];
                const float right = knots[i + d + 1] - knots[i + 1];
                // Where repeated knots leave no width the term counts as 0, which avoids a
                // division by 0.
                if (left > 0.0f)
                    value += (t - knots[i]) / left * weights[size_t(i)];
                if (right > 0.0f)
                    value += (knots[i + d + 1] - t) / right * weights[size_t(i + 1)];
                weights[size_t(i)] = value;
            }
        }
        for (int i = first; i <= span && i < points; ++i) {
            if (weights[size_t(i)] != 0.0f)
                used.emplace_back(i, weights[size_t(i)]);
        }
    }
};

// The control points, homogeneous, as the state gives them.
struct ControlPoints {
    const SoCoordinateElement* coordinates;
    const int* index = nullptr;  // null: in order
    int indexCount = 0;

    bool has(int count) const
    {
        // Without an index the first count coordinates are used. With one, only its first count
        // entries are tested, as no later entry is read.
        if (index == nullptr)
            return count <= coordinates->getNum();
        if (count > indexCount)
            return false;
        for (int i = 0; i < count; ++i) {
            if (index[i] < 0 || index[i] >= coordinates->getNum())
                return false;
        }
        return true;
    }
    SbVec4f operator[](int i) const
    {
        const int at = index != nullptr ? index[i] : i;
        if (coordinates->is3D()) {
            const SbVec3f& p = coordinates->get3(at);
            // A plain point gets weight 1, so that it goes through the same sum and division as a
            // rational one.
            return SbVec4f(p[0], p[1], p[2], 1.0f);
        }
        return coordinates->get4(at);
    }
};

void add(const SbVec4f& sum, std::vector<SbVec3f>& points)
{
    // A weight of 0 has no finite point. Such samples are left out, so there can be fewer points
    // than samples.
    if (sum[3] == 0.0f)
        return;
    const SbVec3f point(sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3]);
    if (std::isfinite(point[0]) && std::isfinite(point[1]) && std::isfinite(point[2]))
        points.push_back(point);
}

bool surfacePoints(const Direction& u, const Direction& v, const ControlPoints& control,
                   std::vector<SbVec3f>& points)
{
    // The product is limited to 16777216 in 64 bits before has() is given the same product as an
    // int, which could otherwise overflow.
    if (!u.valid() || !v.valid() || (long long)u.points * v.points > (1 << 24)
        || !control.has(u.points * v.points))
        return false;
    const auto uBases = u.sampled();
    const auto vBases = v.sampled();
    for (const auto& uBasis : uBases) {
        for (const auto& vBasis : vBases) {
            SbVec4f sum(0, 0, 0, 0);
            for (const auto& [j, vWeight] : vBasis) {
                // The control points run along u first: with 4 points in u, i = 1 and j = 2 give
                // point 1 + 2 * 4 = 9.
                for (const auto& [i, uWeight] : uBasis)
                    sum += control[i + j * u.points] * (uWeight * vWeight);
            }
            add(sum, points);
        }
    }
    return true;
}

bool curvePoints(const Direction& t, const ControlPoints& control, std::vector<SbVec3f>& points)
{
    if (!t.valid() || !control.has(t.points))
        return false;
    for (const auto& basis : t.sampled()) {
        SbVec4f sum(0, 0, 0, 0);
        for (const auto& [i, weight] : basis)
            sum += control[i] * weight;
        add(sum, points);
    }
    return true;
}

}  // namespace

bool nurbsPoints(const SoNode* shape, SoState* state, std::vector<SbVec3f>& points)
{
    ControlPoints control{SoCoordinateElement::getInstance(state)};
    if (shape->isOfType(SoNurbsSurface::getClassTypeId())) {
        const auto* s = static_cast<const SoNurbsSurface*>(shape);
        return surfacePoints({s->uKnotVector.getValues(0), s->uKnotVector.getNum(),
                              s->numUControlPoints.getValue()},
                             {s->vKnotVector.getValues(0), s->vKnotVector.getNum(),
                              s->numVControlPoints.getValue()},
                             control, points);
    }
    if (shape->isOfType(SoIndexedNurbsSurface::getClassTypeId())) {
        const auto* s = static_cast<const SoIndexedNurbsSurface*>(shape);
        control.index = s->coordIndex.getValues(0);
        control.indexCount = s->coordIndex.getNum();
        return surfacePoints({s->uKnotVector.getValues(0), s->uKnotVector.getNum(),
                              s->numUControlPoints.getValue()},
                             {s->vKnotVector.getValues(0), s->vKnotVector.getNum(),
                              s->numVControlPoints.getValue()},
                             control, points);
    }
    if (shape->isOfType(SoNurbsCurve::getClassTypeId())) {
        const auto* c = static_cast<const SoNurbsCurve*>(shape);
        return curvePoints({c->knotVector.getValues(0), c->knotVector.getNum(),
                            c->numControlPoints.getValue()},
                           control, points);
    }
    if (shape->isOfType(SoIndexedNurbsCurve::getClassTypeId())) {
        const auto* c = static_cast<const SoIndexedNurbsCurve*>(shape);
        control.index = c->coordIndex.getValues(0);
        control.indexCount = c->coordIndex.getNum();
        return curvePoints({c->knotVector.getValues(0), c->knotVector.getNum(),
                            c->numControlPoints.getValue()},
                           control, points);
    }
    return false;
}
