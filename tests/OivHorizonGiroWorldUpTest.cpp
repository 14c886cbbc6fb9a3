// The horizon's world up: the split for any up, the default's exactness, and
// the up kept through scene files and copies, old files among them.

#include "CoinRef.h"
#include "support/HorizonTestSupport.h"
#include "support/SceneText.h"

#include <OivNorvNodes/OivHorizonGiro.h>

#include <Inventor/SbVec4f.h>
#include <Inventor/errors/SoDebugError.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTransform.h>

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace horizon_test;

namespace {

struct Split {
    std::vector<int32_t> sky, ground;
};

Split splitOf(OivHorizonGiro* horizon, const SbRotation& orientation)
{
    OivHorizonGiroAccess::split(horizon, orientation);
    return {values(skyOf(horizon)->coordIndex), values(groundOf(horizon)->coordIndex)};
}

// A horizon held for the test's length.
struct Held {
    CoinRef<OivHorizonGiro> node{new OivHorizonGiro};
    Held() = default;
    explicit Held(const SbVec3f& up) { node->setWorldUp(up); }
};

// The horizon of a scene text read back.
struct ReadBack {
    CoinRef<SoSeparator> root;
    explicit ReadBack(const std::string& text) : root(readScene(text)) {}
    // The reader hands back a file's only separator as the root itself.
    OivHorizonGiro* horizon() const
    {
        if (root != nullptr && root->isOfType(OivHorizonGiro::getClassTypeId()))
            return static_cast<OivHorizonGiro*>(root.get());
        return root != nullptr && root->getNumChildren() == 1 &&
                       root->getChild(0)->isOfType(OivHorizonGiro::getClassTypeId())
                 ? static_cast<OivHorizonGiro*>(root->getChild(0))
                 : nullptr;
    }
};

const std::vector<int32_t> allRim = list({range(0, 19), {-1}});
const std::vector<int32_t> none = {-1};
// Level, sky above the bar: the chord on the bar.
const Split levelSplit = {list({range(0, 10), {20, 21, -1}}), list({{20}, range(11, 19), {21, -1}})};

SbRotation randomOrientation(std::mt19937& random)
{
    std::normal_distribution<float> normal;
    SbVec4f q(normal(random), normal(random), normal(random), normal(random));
    q.normalize();
    return SbRotation(q[0], q[1], q[2], q[3]);
}

}  // namespace

TEST(OivHorizonGiroWorldUpTest, TheSkyIsTheSideUpPointsTo)
{
    const SbRotation lookAlongMinusZ = SbRotation::identity();  // camera up +y
    struct Case {
        const char* name;
        SbVec3f up;
        SbRotation orientation;
        Split split;
    };
    const Case cases[] = {
        {"y up, level along -z", SbVec3f(0, 1, 0), lookAlongMinusZ, levelSplit},
        {"y up, looking down along -y", SbVec3f(0, 1, 0),
         looking(SbVec3f(0, -1, 0), SbVec3f(0, 0, -1)), {none, allRim}},
        {"y up, looking up along +y", SbVec3f(0, 1, 0),
         looking(SbVec3f(0, 1, 0), SbVec3f(0, 0, 1)), {allRim, none}},
        {"z up, level along +x", SbVec3f(0, 0, 1),
         looking(SbVec3f(1, 0, 0), SbVec3f(0, 0, 1)), levelSplit},
        {"z up, the z-down level view upside down", SbVec3f(0, 0, 1), levelUpMinusZ(),
         // Rim vertex 0 lies on the plane and counts as sky.
         {list({{0, 20, 21}, range(11, 19), {-1}}), list({{20}, range(1, 10), {21, -1}})}},
        {"-x up (any length), level along +y", SbVec3f(-7, 0, 0),
         looking(SbVec3f(0, 1, 0), SbVec3f(-1, 0, 0)), levelSplit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Held horizon(c.up);
        SbVec3f unit = c.up;
        unit.normalize();
        EXPECT_TRUE(horizon.node->getWorldUp().equals(unit, 1e-6f));
        const Split split = splitOf(horizon.node, c.orientation);
        EXPECT_EQ(split.sky, c.split.sky);
        EXPECT_EQ(split.ground, c.split.ground);
    }
}

// Turning the world and the camera together changes nothing: a horizon with
// up u splits for a camera as a z-down horizon does for the camera turned by
// the rotation that takes u to world -z.
TEST(OivHorizonGiroWorldUpTest, AnyUpSplitsAsTheZDownWorldTurnedWithIt)
{
    std::mt19937 random(20261222);
    std::normal_distribution<float> normal;
    Held zDown;
    for (int trial = 0; trial < 100; ++trial) {
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        SbVec3f up(normal(random), normal(random), normal(random));
        Held horizon(up);
        up.normalize();
        const SbRotation toZDown(up, SbVec3f(0, 0, -1));
        const SbRotation camera = randomOrientation(random);
        const SbRotation turned = camera * toZDown;
        // Both cameras see up in the same direction of their own frames.
        SbVec3f seen, seenTurned;
        camera.inverse().multVec(up, seen);
        turned.inverse().multVec(SbVec3f(0, 0, -1), seenTurned);
        ASSERT_TRUE(seen.equals(seenTurned, 1e-5f));

        const Split split = splitOf(horizon.node, camera);
        const Split expected = splitOf(zDown.node, turned);
        // Rounding may move a rim vertex lying almost on the plane.
        auto differences = [](const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
            int d = 0;
            for (int32_t i = 0; i < rimVertices; ++i)
                d += std::count(a.begin(), a.end(), i) != std::count(b.begin(), b.end(), i);
            return d;
        };
        EXPECT_LE(differences(split.sky, expected.sky), 1);
        EXPECT_LE(differences(split.ground, expected.ground), 1);
    }
}

TEST(OivHorizonGiroWorldUpTest, TheDefaultUpIsExactAndLeavesTheTransformAtItsDefault)
{
    Held plain;
    EXPECT_EQ(plain.node->getWorldUp(), SbVec3f(0, 0, -1));
    const std::string before = sceneText(plain.node);

    // The default's direction at another length, and the default again
    // after another up.
    const std::vector<SbVec3f> sequences[] = {{SbVec3f(0, 0, -3)},
                                              {SbVec3f(0, 1, 0), SbVec3f(0, 0, -1)}};
    for (const std::vector<SbVec3f>& ups : sequences) {
        Held horizon;
        for (const SbVec3f& up : ups)
            horizon.node->setWorldUp(up);
        EXPECT_EQ(horizon.node->getWorldUp(), SbVec3f(0, 0, -1));
        EXPECT_EQ(sceneText(horizon.node), before);
    }
    EXPECT_EQ(before.find("scaleOrientation"), std::string::npos) << before;
}

TEST(OivHorizonGiroWorldUpTest, AFileAndACopyKeepTheUp)
{
    const SbVec3f up(0.6f, 0.8f, 0.0f);
    std::mt19937 random(7);
    const SbRotation camera = randomOrientation(random);
    Held original(up);
    const Split split = splitOf(original.node, camera);

    struct Case {
        const char* name;
        bool binary;
    };
    for (const Case& c : {Case{"ascii", false}, Case{"binary", true}}) {
        SCOPED_TRACE(c.name);
        const std::string text = sceneText(original.node, c.binary);
        ReadBack read(text);
        ASSERT_NE(read.horizon(), nullptr) << text;
        EXPECT_TRUE(read.horizon()->getWorldUp().equals(up, 1e-5f));
        const Split readSplit = splitOf(read.horizon(), camera);
        EXPECT_EQ(readSplit.sky, split.sky);
        EXPECT_EQ(readSplit.ground, split.ground);
    }

    auto copy = holdRef(static_cast<OivHorizonGiro*>(original.node->copy()));
    EXPECT_EQ(copy->getWorldUp(), original.node->getWorldUp());
    EXPECT_EQ(splitOf(copy, camera).sky, split.sky);
    // And the copy written and read keeps it too.
    ReadBack copied(sceneText(copy));
    ASSERT_NE(copied.horizon(), nullptr);
    EXPECT_TRUE(copied.horizon()->getWorldUp().equals(up, 1e-5f));
    copy.reset();

    // A file without an up reads as the z-down world.
    ReadBack old("#Inventor V2.1 ascii\n\nOivHorizonGiro { Callback {} Transform { translation 1 2 3 } }\n");
    ASSERT_NE(old.horizon(), nullptr);
    EXPECT_EQ(old.horizon()->getWorldUp(), SbVec3f(0, 0, -1));
}

// A file with a sixth child, a separator drawing a dark outline before the
// line set, reads back as the horizon's own five children, with the file's
// up.
TEST(OivHorizonGiroWorldUpTest, AFileWithTheOutlineChildReadsBackWithFiveChildrenAndItsUp)
{
    const SbVec3f up(0, 1, 0);
    Held original(up);
    const std::string five = sceneText(original.node);
    const size_t lines = five.rfind("IndexedLineSet {");
    ASSERT_NE(lines, std::string::npos) << five;
    std::string six = five;
    six.insert(lines, "Separator { PickStyle { style UNPICKABLE } DrawStyle { lineWidth 3 } "
                      "IndexedLineSet { coordIndex [0, 1, -1] } }\n");

    ReadBack read(six);
    ASSERT_NE(read.horizon(), nullptr) << six;
    OivHorizonGiro* horizon = read.horizon();
    const SoType childTypes[] = {
        SoCallback::getClassTypeId(),       SoTransform::getClassTypeId(),
        SoIndexedFaceSet::getClassTypeId(), SoIndexedFaceSet::getClassTypeId(),
        SoIndexedLineSet::getClassTypeId(),
    };
    ASSERT_EQ(horizon->getNumChildren(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(horizon->getChild(i)->getTypeId(), childTypes[i]) << "child " << i;
    EXPECT_TRUE(horizon->getWorldUp().equals(up, 1e-6f));
    // Written again, it is the five-child file read back and written again.
    ReadBack readFive(five);
    ASSERT_NE(readFive.horizon(), nullptr);
    EXPECT_EQ(sceneText(horizon), sceneText(readFive.horizon()));
}

TEST(OivHorizonGiroWorldUpTest, AnUpThatIsNoDirectionIsRefusedWithAWarning)
{
    int warnings = 0;
    SoErrorCB* previous = SoDebugError::getHandlerCallback();
    void* previousData = SoDebugError::getHandlerData();
    SoDebugError::setHandlerCallback(
        [](const SoError* error, void* count) {
            if (static_cast<const SoDebugError*>(error)->getSeverity() == SoDebugError::WARNING)
                ++*static_cast<int*>(count);
        },
        &warnings);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float big = std::numeric_limits<float>::max();
    Held horizon(SbVec3f(1, 0, 0));
    const std::string before = sceneText(horizon.node);
    const SbVec3f refused[] = {SbVec3f(0, 0, 0), SbVec3f(nan, 0, 0), SbVec3f(0, -inf, 0),
                               SbVec3f(0, 0, nan)};
    for (const SbVec3f& up : refused)
        horizon.node->setWorldUp(up);
    EXPECT_EQ(warnings, 4);
    EXPECT_EQ(horizon.node->getWorldUp(), SbVec3f(1, 0, 0));
    EXPECT_EQ(sceneText(horizon.node), before);

    // Long and short vectors are directions like any other.
    horizon.node->setWorldUp(SbVec3f(big, big, 0));
    EXPECT_TRUE(horizon.node->getWorldUp().equals(SbVec3f(0.70710678f, 0.70710678f, 0), 1e-6f));
    horizon.node->setWorldUp(SbVec3f(0, 0, 1e-30f));
    EXPECT_EQ(horizon.node->getWorldUp(), SbVec3f(0, 0, 1));
    EXPECT_EQ(warnings, 4);

    SoDebugError::setHandlerCallback(previous, previousData);
}
