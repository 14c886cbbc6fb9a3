// The Christmas-tree glyph: its children, its blink cycle, its draws from
// the C library's generator and what a viewer shows of it. The body is
// checked with the arrow's in OivExtrudedOutlineTest.cpp, the ornaments in
// OivOrnamentsTest.cpp, the factory in OivCompassGlyphTest.cpp.

#include "CoinRef.h"
#include "support/HeadlessRenderer.h"
#include "support/OrthoView.h"
#include "support/SceneText.h"

#include "OivOrnaments.h"

#include <OivNorvNodes/OivCompassXmas.h>

#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoMarkerSet.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoPolygonOffset.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoTransformSeparator.h>
#include <Inventor/nodes/SoVertexProperty.h>
#include <Inventor/sensors/SoFieldSensor.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <tuple>

namespace {

class OivCompassXmasTest : public testing::Test {
protected:
    void SetUp() override
    {
        tree.reset(new OivCompassXmas);
    }

    SoSwitch* lightSwitch() const { return static_cast<SoSwitch*>(tree->getChild(oivTreeLightSwitchChild)); }

    CoinRef<OivCompassXmas> tree;
};

TEST_F(OivCompassXmasTest, FortySevenChildrenEndingWithTheLightMaterialAndSwitch)
{
    // Children 0-3 the body, 4-44 the ornament block, 45 and 46 the lights.
    struct Span {
        int first, last;
        SoType type;
    };
    const Span spans[] = {
        {0, 0, SoLightModel::getClassTypeId()},
        {1, 1, SoPolygonOffset::getClassTypeId()},
        {2, 2, SoIndexedFaceSet::getClassTypeId()},
        {3, 3, SoIndexedLineSet::getClassTypeId()},
        {4, 4, SoLightModel::getClassTypeId()},
        {5, 5, SoMaterial::getClassTypeId()},
        {6, 24, SoTransformSeparator::getClassTypeId()},
        {25, 25, SoMaterial::getClassTypeId()},
        {26, 44, SoTransformSeparator::getClassTypeId()},
        {45, 45, SoMaterial::getClassTypeId()},
        {46, 46, SoSwitch::getClassTypeId()},
    };
    ASSERT_EQ(tree->getNumChildren(), 47);
    for (const Span& span : spans)
        for (int i = span.first; i <= span.last; ++i)
            EXPECT_EQ(tree->getChild(i)->getTypeId(), span.type) << "child " << i;

    auto* lightMaterial = static_cast<SoMaterial*>(tree->getChild(45));
    ASSERT_EQ(lightMaterial->diffuseColor.getNum(), 1);
    EXPECT_EQ(lightMaterial->diffuseColor[0], SbColor(1, 1, 0));
    EXPECT_TRUE(lightMaterial->ambientColor.isDefault() && lightMaterial->specularColor.isDefault() &&
                lightMaterial->emissiveColor.isDefault() && lightMaterial->shininess.isDefault() &&
                lightMaterial->transparency.isDefault());

    SoSwitch* lights = lightSwitch();
    EXPECT_EQ(lights->whichChild.getValue(), SO_SWITCH_ALL);
    ASSERT_EQ(lights->getNumChildren(), 3);
    struct LightSet {
        int positions;
        int marker;  // -1: the marker set's default
    };
    const LightSet sets[] = {{14, -1}, {12, SoMarkerSet::PLUS_5_5}, {12, SoMarkerSet::STAR_5_5}};
    CoinRef<SoMarkerSet> plain(new SoMarkerSet);
    std::set<SoNode*> positionNodes;
    for (int set = 0; set < 3; ++set) {
        SCOPED_TRACE("light set " + std::to_string(set));
        ASSERT_EQ(lights->getChild(set)->getTypeId(), SoMarkerSet::getClassTypeId());
        auto* markers = static_cast<SoMarkerSet*>(lights->getChild(set));
        if (sets[set].marker < 0) {
            EXPECT_TRUE(markers->markerIndex.isDefault());
            EXPECT_TRUE(markers->markerIndex == plain->markerIndex);
        } else {
            ASSERT_EQ(markers->markerIndex.getNum(), 1);
            EXPECT_EQ(markers->markerIndex[0], sets[set].marker);
        }
        SoNode* node = markers->vertexProperty.getValue();
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->getTypeId(), SoVertexProperty::getClassTypeId());
        auto* positions = static_cast<SoVertexProperty*>(node);
        EXPECT_EQ(positions->vertex.getNum(), sets[set].positions);
        EXPECT_EQ(positions->orderedRGBA.getNum(), 0);
        EXPECT_TRUE(positions->materialBinding.isDefault());
        positionNodes.insert(node);
    }
    EXPECT_EQ(positionNodes.size(), 3u);
}

// One step per call: the lights flash at counts 5, 15 and 25 of a cycle of
// 31, and every call writes the switch, also with the value it holds.
TEST_F(OivCompassXmasTest, TheBlinkCycleWritesTheSwitchOnEveryCall)
{
    int writes = 0;
    SoFieldSensor sensor([](void* count, SoSensor*) { ++*static_cast<int*>(count); }, &writes);
    sensor.setPriority(0);  // called at each write
    sensor.attach(&lightSwitch()->whichChild);

    struct Call {
        int call;
        int whichChild;
    };
    const Call calls[] = {{5, 0}, {15, 1}, {25, SO_SWITCH_ALL}, {31, SO_SWITCH_NONE}, {36, 0}};
    for (int call = 1; call <= 36; ++call) {
        tree->animateNodes();
        int expected = SO_SWITCH_NONE;
        for (const Call& c : calls)
            if (c.call == call)
                expected = c.whichChild;
        EXPECT_EQ(lightSwitch()->whichChild.getValue(), expected) << "call " << call;
        EXPECT_EQ(writes, call);
    }
    sensor.detach();
}

// Steady, at any rate, every light shines and stays: the switch is written
// once to turn them all on, the next change is never, and a copy is
// steady too; no longer steady, the blink goes on.
TEST_F(OivCompassXmasTest, ASteadyTreeShinesWithAllItsLightsAndWritesThemOnce)
{
    for (const float rate : {0.0f, 20.0f}) {
        SCOPED_TRACE(rate);
        tree.reset(new OivCompassXmas);
        tree->setStepRate(rate);
        EXPECT_FALSE(tree->isSteady());
        for (int call = 0; call < 3; ++call)
            tree->animateNodes();  // out: the cycle's first lights are at its fifth step
        ASSERT_EQ(lightSwitch()->whichChild.getValue(), SO_SWITCH_NONE);
        int writes = 0;
        SoFieldSensor sensor([](void* count, SoSensor*) { ++*static_cast<int*>(count); }, &writes);
        sensor.setPriority(0);
        sensor.attach(&lightSwitch()->whichChild);
        tree->setSteady(true);
        for (int call = 0; call < 40; ++call) {
            tree->animateNodes();
            EXPECT_EQ(lightSwitch()->whichChild.getValue(), SO_SWITCH_ALL);
        }
        EXPECT_EQ(writes, 1);
        EXPECT_EQ(tree->secondsToNextChange(), std::numeric_limits<double>::infinity());
        CoinRef<OivCompassXmas> copy(static_cast<OivCompassXmas*>(tree->copy()));
        EXPECT_TRUE(copy->isSteady());
        sensor.detach();
        tree->setSteady(false);
        EXPECT_TRUE(std::isfinite(tree->secondsToNextChange()));
    }
}

// With a step rate the cycle follows the clock: calls between two steps
// change nothing and write nothing, the next change is as far as the steps
// to it, and a copy keeps the rate and the phase.
TEST_F(OivCompassXmasTest, AStepRateBlinksByTheClockAndWritesOnlyChanges)
{
    EXPECT_EQ(tree->getStepRate(), 0.0f);
    EXPECT_EQ(tree->secondsToNextChange(), 0.0);
    for (int call = 0; call < 3; ++call)
        tree->animateNodes();  // counts 1 to 3 shown: lights out
    // The clock goes on with count 4; the lights come on at 5, a step later.
    tree->setStepRate(20);
    EXPECT_NEAR(tree->secondsToNextChange(), 1 / 20.0, 0.01);

    int writes = 0;
    SoFieldSensor sensor([](void* count, SoSensor*) { ++*static_cast<int*>(count); }, &writes);
    sensor.setPriority(0);
    sensor.attach(&lightSwitch()->whichChild);
    // A step every 1000 s: a hundred calls stay in the step they start in.
    tree->setStepRate(0.001f);
    for (int call = 0; call < 100; ++call)
        tree->animateNodes();
    EXPECT_EQ(lightSwitch()->whichChild.getValue(), SO_SWITCH_NONE);
    EXPECT_LE(writes, 1);
    EXPECT_GT(tree->secondsToNextChange(), 900.0);
    sensor.detach();

    auto copy = holdRef(static_cast<OivCompassXmas*>(tree->copy()));
    EXPECT_EQ(copy->getStepRate(), 0.001f);
    EXPECT_NEAR(copy->secondsToNextChange(), tree->secondsToNextChange(), 1.0);
    copy.reset();

    for (float refused : {-1.0f, std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity()})
        tree->setStepRate(refused);
    EXPECT_EQ(tree->getStepRate(), 0.001f);
    tree->setStepRate(0);
    tree->animateNodes();
    EXPECT_EQ(tree->secondsToNextChange(), 0.0);
}

// Any rate taken, the fastest among them, leaves a clock that the next rate
// steps as it should: the next change lies within the cycle's 31 steps at
// the new rate, and a rate past the range changes nothing.
TEST_F(OivCompassXmasTest, EveryRateTakenLeavesAClockTheNextRateSteps)
{
    const double cycle = 31;
    const float rates[] = {1000, 20, 1000, 0.5f, 999.9f, 0, 1000, 20};
    for (float rate : rates) {
        SCOPED_TRACE(rate);
        tree->setStepRate(rate);
        for (float refused : {1000.5f, 1e20f, 3e38f})
            tree->setStepRate(refused);
        ASSERT_EQ(tree->getStepRate(), rate);
        for (int call = 0; call < 40; ++call)
            tree->animateNodes();
        const double next = tree->secondsToNextChange();
        if (rate == 0) {
            EXPECT_EQ(next, 0.0);
            continue;
        }
        EXPECT_GT(next, 0.0);
        EXPECT_LE(next, cycle / rate);
    }
}

// The ornaments come from rand: a tree takes 78 draws, and the next tree
// the next ones.
TEST_F(OivCompassXmasTest, ATreeTakes78DrawsFromRandAndTheNextTreeTheNextOnes)
{
    const unsigned seed = 20241224;
    std::srand(seed);
    CoinRef<OivCompassXmas> first(new OivCompassXmas);
    const int afterTree = std::rand();
    std::srand(seed);
    for (int i = 0; i < 78; ++i)
        std::rand();
    EXPECT_EQ(std::rand(), afterTree);

    CoinRef<OivCompassXmas> next(new OivCompassXmas);
    EXPECT_NE(sceneText(next), sceneText(first));
}

// The ornaments are lit spheres: red on the +z face, green on the -z face,
// each shaded from its lit side to its dark side.
TEST_F(OivCompassXmasTest, OrnamentsAreLitSpheresInTheirFaceColours)
{
    REQUIRE_HEADLESS_GL(renderer);
    const SbColor background(0, 0, 0.5f);
    const OrthoPixels frame = {400, 2.4f};
    lightSwitch()->whichChild = SO_SWITCH_NONE;
    struct View {
        const char* name;
        SbRotation orientation;
        int firstOrnament;  // glyph child of the face's first ornament
        bool red;
    };
    const View views[] = {{"from +z", SbRotation::identity(), 6, true},
                          {"from -z", SbRotation(SbVec3f(0, 1, 0), float(M_PI)), 26, false}};
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        auto* content = new SoSeparator;
        auto* light = new SoDirectionalLight;
        SbVec3f direction;
        view.orientation.multVec(SbVec3f(-1, -1, -2), direction);
        light->direction = direction;
        content->addChild(light);
        content->addChild(tree);
        CoinRef<SoSeparator> scene(orthoView(content, frame.height, view.orientation));
        const Image image = renderer->render(scene, frame.size, frame.size, background);
        scene.reset();

        // The middle of each ornament of the near face, in its colour.
        for (int k = 0; k < 19; ++k) {
            auto* ornament = static_cast<SoGroup*>(tree->getChild(view.firstOrnament + k));
            const SbVec3f centre = static_cast<SoTransform*>(ornament->getChild(0))->translation.getValue();
            const Image::Pixel p =
                image.at(frame.column(view.red ? centre[0] : -centre[0]), frame.row(centre[1]));
            const int own = view.red ? p.r : p.g;
            const int other = view.red ? p.g : p.r;
            EXPECT_TRUE(own >= 100 && own - other >= 60)
                << "ornament " << k << ": " << p.r << ", " << p.g << ", " << p.b;
        }
        std::set<std::tuple<int, int, int>> shades;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Image::Pixel p = image.at(x, y);
                if (!isColor(p, 0, 0, 128) && !isColor(p, 0, 204, 0) && !isColor(p, 204, 0, 0) &&
                    !isColor(p, 255, 255, 0))  // not the background, the body or its edges
                    shades.insert({p.r, p.g, p.b});
            }
        }
        EXPECT_GT(shades.size(), 50u);
    }
}

// Drawn once per step, as the compass does: the yellow lights show only in
// the frames in which the cycle switches them on.
TEST_F(OivCompassXmasTest, LightsShowOnlyInTheFramesOfTheCycle)
{
    REQUIRE_HEADLESS_GL(renderer);
    CoinRef<SoSeparator> scene(orthoView(tree, 2.4f));
    struct Flash {
        int frame;
        const char* lights;
    };
    const Flash flashes[] = {{5, "light set 0"}, {15, "light set 1"}, {25, "all"}, {36, "light set 0"}};
    Image dark;
    int shown[37] = {};
    for (int frame = 1; frame <= 36; ++frame) {
        tree->animateNodes();
        const Image image = renderer->render(scene, 200, 200);
        if (frame == 1) {
            dark = image;
            continue;
        }
        bool flashing = false;
        for (const Flash& f : flashes)
            flashing = flashing || f.frame == frame;
        shown[frame] = image.countDifferences(dark, 0);
        if (!flashing) {
            EXPECT_EQ(shown[frame], 0) << "frame " << frame;
            continue;
        }
        EXPECT_GT(shown[frame], 0) << "frame " << frame;
        int yellow = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (!isColor(image.at(x, y), dark.at(x, y).r, dark.at(x, y).g, dark.at(x, y).b))
                    yellow += isColor(image.at(x, y), 255, 255, 0);
        EXPECT_EQ(yellow, shown[frame]) << "frame " << frame;
    }
    EXPECT_GT(shown[25], shown[5]);
    EXPECT_GT(shown[25], shown[15]);
    EXPECT_EQ(shown[36], shown[5]);
}

}  // namespace
