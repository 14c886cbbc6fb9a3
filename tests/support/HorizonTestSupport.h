#ifndef OIVNORVNODES_TESTS_HORIZONTESTSUPPORT_H
#define OIVNORVNODES_TESTS_HORIZONTESTSUPPORT_H

// Camera orientations and index lists for the horizon tests.

#include "CameraGeometry.h"
#include "OivHorizonSplit.h"

#include <OivNorvNodes/OivHorizonGiro.h>

#include <Inventor/SbMatrix.h>
#include <Inventor/SbRotation.h>
#include <Inventor/SbVec3f.h>
#include <Inventor/fields/SoMFInt32.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

// Splits the disc as a render with a viewer would, for tests that have no
// viewer to hand: the library's split on the horizon's own children (the
// callback, the transform, the sky's and the ground's face sets, the line
// set) and its up.
struct OivHorizonGiroAccess {
    static void split(OivHorizonGiro* horizon, const SbRotation& cameraOrientation)
    {
        auto* sky = static_cast<SoIndexedFaceSet*>(horizon->getChild(2));
        auto* ground = static_cast<SoIndexedFaceSet*>(horizon->getChild(3));
        oivSplitHorizonDisc(horizon->getWorldUp(), cameraOrientation,
                            static_cast<SoVertexProperty*>(sky->vertexProperty.getValue()), sky,
                            ground);
    }
};

namespace horizon_test {

constexpr int rimVertices = 20;
constexpr int32_t firstCrossing = rimVertices;
constexpr int32_t secondCrossing = rimVertices + 1;

// The disc's centre seen from the eye, in the disc's units: the plane of the
// horizon passes through the eye, so a rim vertex v is sky when v +
// discFromEye points to the sky side.
const SbVec3f discFromEye(0, 0, -0.4f);

// World -z in the camera's frame: the normal of the horizon plane.
inline SbVec3f horizonNormal(const SbRotation& cameraOrientation)
{
    SbVec3f normal;
    cameraOrientation.inverse().multVec(SbVec3f(0, 0, -1), normal);
    return normal;
}

inline float radians(float degrees)
{
    return degrees * static_cast<float>(M_PI) / 180.0f;
}

// A level camera looking along +x with its up along world -z: the horizon
// runs along the bar with the sky above it. The matrix is an exact axis
// permutation, so the orientation has no rounding in it.
inline SbRotation levelUpMinusZ()
{
    return looking(SbVec3f(1, 0, 0), SbVec3f(0, 0, -1));
}

// camera rolled about its own view axis by angle (radians).
inline SbRotation rolled(const SbRotation& camera, float angle)
{
    return SbRotation(SbVec3f(0, 0, 1), angle) * camera;
}

// camera pitched about its own x axis by angle (radians); a positive angle
// turns a level camera whose up is world -z towards world -z.
inline SbRotation pitched(const SbRotation& camera, float angle)
{
    return SbRotation(SbVec3f(1, 0, 0), angle) * camera;
}

// A host's overlay branch: an orthographic camera of height 2 looking along
// -z, unlit colours, then the overlay.
inline SoSeparator* overlayBranch(SoNode* overlay)
{
    auto* branch = new SoSeparator;
    auto* camera = new SoOrthographicCamera;
    camera->height = 2;
    branch->addChild(camera);
    auto* lightModel = new SoLightModel;
    lightModel->model = SoLightModel::BASE_COLOR;
    branch->addChild(lightModel);
    branch->addChild(overlay);
    return branch;
}

// The disc's two halves, the horizon's third and fourth children.
inline SoIndexedFaceSet* skyOf(OivHorizonGiro* horizon)
{
    return static_cast<SoIndexedFaceSet*>(horizon->getChild(2));
}
inline SoIndexedFaceSet* groundOf(OivHorizonGiro* horizon)
{
    return static_cast<SoIndexedFaceSet*>(horizon->getChild(3));
}

inline std::vector<int32_t> values(const SoMFInt32& field)
{
    return std::vector<int32_t>(field.getValues(0), field.getValues(0) + field.getNum());
}

// The inclusive range first ... last.
inline std::vector<int32_t> range(int32_t first, int32_t last)
{
    std::vector<int32_t> result;
    for (int32_t i = first; i <= last; ++i)
        result.push_back(i);
    return result;
}

// The pieces one after the other.
inline std::vector<int32_t> list(std::initializer_list<std::vector<int32_t>> pieces)
{
    std::vector<int32_t> result;
    for (const std::vector<int32_t>& piece : pieces)
        result.insert(result.end(), piece.begin(), piece.end());
    return result;
}

}  // namespace horizon_test

#endif
