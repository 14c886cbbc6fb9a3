// The overlay layer's navigation cube is built the first time it is asked
// for: until then the layer's graph holds none and every answer about it is
// the one a built cube gives; built late, it draws, lights and is clicked as
// one built at once, with every setting made before.

#include "CoinRef.h"
#include "support/HeadlessRenderer.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivViewCube.h>
#include <OivNorvNodes/OivViewOrientation.h>
#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int width = 400, height = 300;

// A host's scene: a cube at the origin seen from a corner, the layer drawn
// after it, following its camera.
class LayerScene {
public:
    LayerScene()
    {
        camera_ = new SoPerspectiveCamera;
        root_->addChild(camera_);
        root_->addChild(new SoCube);
        camera_->orientation = oivLookAlong(SbVec3f(-1, 1, -1), SbVec3f(0, 0, 1));
        camera_->position = SbVec3f(1, -1, 1) * 6.0f;
        camera_->focalDistance = 10;
        layer.setCamera(camera_);
        layer.setTurnDuration(0);
        root_->addChild(layer.sceneGraph());
    }

    Image draw(HeadlessRenderer* renderer) { return renderer->render(root_.get(), width, height); }

    // The OivViewCube nodes in the layer's graph, hidden ones among them.
    std::vector<SoNode*> cubes() const
    {
        SoSearchAction search;
        search.setType(OivViewCube::getClassTypeId());
        search.setInterest(SoSearchAction::ALL);
        search.setSearchingAll(TRUE);
        search.apply(layer.sceneGraph());
        std::vector<SoNode*> found;
        for (int i = 0; i < search.getPaths().getLength(); ++i)
            found.push_back(search.getPaths()[i]->getTail());
        return found;
    }

    int children() const { return static_cast<SoGroup*>(layer.sceneGraph())->getNumChildren(); }

    // The child of the layer's graph that holds the first node of type.
    int branchOf(SoType type) const
    {
        SoSearchAction search;
        search.setType(type);
        search.setSearchingAll(TRUE);
        search.apply(layer.sceneGraph());
        const SoPath* path = search.getPath();
        return path != nullptr && path->getLength() > 1 ? path->getIndex(1) : -1;
    }

    // The first pixel, from the lower left, where partAt finds kind.
    SbVec2s find(OivViewerOverlays::Part::Kind kind) const
    {
        for (short y = 0; y < height; ++y)
            for (short x = 0; x < width; ++x)
                if (layer.partAt(SbVec2s(x, y)).kind == kind)
                    return SbVec2s(x, y);
        return SbVec2s(-1, -1);
    }

    bool move(const SbVec2s& at)
    {
        SoLocation2Event event;
        event.setPosition(at);
        return layer.processEvent(&event);
    }
    bool click(const SbVec2s& at)
    {
        SoMouseButtonEvent event;
        event.setButton(SoMouseButtonEvent::BUTTON1);
        event.setPosition(at);
        event.setState(SoButtonEvent::DOWN);
        const bool press = layer.processEvent(&event);
        event.setState(SoButtonEvent::UP);
        return layer.processEvent(&event) && press;
    }

    SoCamera* camera() const { return camera_; }

private:
    CoinRef<SoSeparator> root_{new SoSeparator};
    SoPerspectiveCamera* camera_;

public:
    OivViewerOverlays layer;
};

using Setting = std::function<void(OivViewerOverlays&)>;

struct SettingCase {
    const char* name;
    Setting set;
    // Whether the cube then shows otherwise than by default.
    bool shows = true;
};

// Settings of what the cube shows: its names, place, size and highlight.
const std::vector<SettingCase> cubeSettings = {
    {"world up +z", [](OivViewerOverlays& l) { l.setWorldUp(SbVec3f(0, 0, 1)); }},
    {"world up +y", [](OivViewerOverlays& l) { l.setWorldUp(SbVec3f(0, 1, 0)); }},
    {"world up off the axes", [](OivViewerOverlays& l) { l.setWorldUp(SbVec3f(1, 2, 3)); }},
    {"lower left corner", [](OivViewerOverlays& l) { l.setViewCubeCorner(OivViewerOverlays::LOWER_LEFT); }},
    {"upper left corner", [](OivViewerOverlays& l) { l.setViewCubeCorner(OivViewerOverlays::UPPER_LEFT); }},
    {"size 130", [](OivViewerOverlays& l) { l.setViewCubeSize(130); }},
    {"size 50", [](OivViewerOverlays& l) { l.setViewCubeSize(50); }},
    {"colour-blind-safe palette",
     [](OivViewerOverlays& l) { l.setPalette(OivViewerOverlays::COLOR_BLIND_SAFE); }},
    {"size 130, then 0 for the default",
     [](OivViewerOverlays& l) {
         l.setViewCubeSize(130);
         l.setViewCubeSize(0);
     },
     false},
    {"palette and back",
     [](OivViewerOverlays& l) {
         l.setPalette(OivViewerOverlays::COLOR_BLIND_SAFE);
         l.setPalette(OivViewerOverlays::DEFAULT);
     },
     false},
    {"world up +z and back",
     [](OivViewerOverlays& l) {
         l.setWorldUp(SbVec3f(0, 0, 1));
         l.setWorldUp(SbVec3f(0, 0, -1));
     },
     false},
};

// The pixels that differ in the upper right quarter, the cube's at first
// (the compass and the horizon are in the lower ones).
int differencesUpperRight(const Image& a, const Image& b, int tolerance)
{
    int count = 0;
    for (int y = 0; y < height / 2; ++y)
        for (int x = width / 2; x < width; ++x) {
            const Image::Pixel p = a.at(x, y), q = b.at(x, y);
            count += std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                     std::abs(p.b - q.b) > tolerance;
        }
    return count;
}

// What the layer shows once its cube shows and the pointer rests on the
// first of the cube's parts partAt finds (so that the highlight's colour
// shows too): the frame, and where the pointer rests.
struct Shown {
    Image image;
    SbVec2s pointer;
};

Shown showWithPointer(HeadlessRenderer* renderer, LayerScene& scene)
{
    scene.draw(renderer);
    Shown shown;
    shown.pointer = scene.find(OivViewerOverlays::Part::CUBE);
    scene.move(shown.pointer);
    shown.image = scene.draw(renderer);
    return shown;
}

TEST(OivViewCubeOnDemandTest, NoCubeIsBuiltUntilOneIsAskedFor)
{
    REQUIRE_HEADLESS_GL(renderer);
    LayerScene scene;
    const int children = scene.children();
    // Everything a host may do that needs no cube: its answers, its
    // settings while hidden, the up and the palette, frames, the pointer and
    // clicks where the cube would be.
    const std::vector<SettingCase> calls = {
        {"getters", [](OivViewerOverlays& l) {
             l.isViewCubeVisible();
             l.getViewCubeCorner();
             l.getViewCubeSize();
             for (int face = -1; face <= 6; ++face)
                 l.getViewCubeLabel(face);
             l.describeView();
         }},
        {"hidden", [](OivViewerOverlays& l) { l.setViewCubeVisible(false); }},
        {"corner", [](OivViewerOverlays& l) { l.setViewCubeCorner(OivViewerOverlays::LOWER_LEFT); }},
        {"size", [](OivViewerOverlays& l) { l.setViewCubeSize(120); }},
        {"up", [](OivViewerOverlays& l) { l.setWorldUp(SbVec3f(0, 0, 1)); }},
        {"palette", [](OivViewerOverlays& l) { l.setPalette(OivViewerOverlays::COLOR_BLIND_SAFE); }},
        {"keys", [](OivViewerOverlays& l) { l.setKeyActions(true); }},
    };
    for (const SettingCase& call : calls) {
        call.set(scene.layer);
        scene.draw(renderer);
        // Where the cube would be, by default and in the corner set.
        for (const SbVec2s at : {SbVec2s(width - 50, height - 50), SbVec2s(50, 50)}) {
            scene.move(at);
            scene.click(at);
        }
        EXPECT_LT(scene.find(OivViewerOverlays::Part::CUBE)[0], 0) << call.name;
        EXPECT_TRUE(scene.cubes().empty()) << call.name;
        EXPECT_EQ(scene.children(), children) << call.name;
        EXPECT_FALSE(scene.layer.isViewCubeVisible()) << call.name;
    }
}

TEST(OivViewCubeOnDemandTest, EachWayOfAskingBuildsOneCubeAfterTheOtherViews)
{
    const std::vector<SettingCase> asks = {
        {"viewCube", [](OivViewerOverlays& l) { l.viewCube(); }},
        {"shown", [](OivViewerOverlays& l) { l.setViewCubeVisible(true); }},
        {"named", [](OivViewerOverlays& l) { l.setViewCubeLabels("a", "b", "c", "d", "e", "f"); }},
    };
    for (const SettingCase& ask : asks) {
        LayerScene scene;
        const int children = scene.children();
        ask.set(scene.layer);
        ask.set(scene.layer);
        const std::vector<SoNode*> cubes = scene.cubes();
        ASSERT_EQ(cubes.size(), 1u) << ask.name;
        EXPECT_EQ(cubes[0], scene.layer.viewCube()) << ask.name;
        EXPECT_EQ(scene.cubes().size(), 1u) << ask.name;
        // Drawn after the compass and the horizon, before the frame's end.
        const int compass = scene.branchOf(OivCompass::getClassTypeId());
        const int horizon = scene.branchOf(OivHorizonGiro::getClassTypeId());
        const int cube = scene.branchOf(OivViewCube::getClassTypeId());
        EXPECT_EQ(scene.children(), children + 1) << ask.name;
        EXPECT_LT(compass, horizon) << ask.name;
        EXPECT_EQ(cube, horizon + 1) << ask.name;
        EXPECT_EQ(cube, children - 1) << ask.name;
    }
}

// The answers a layer gives about a cube it has not built are those of a
// built one, in every world up and for faces out of range.
TEST(OivViewCubeOnDemandTest, TheAnswersBeforeTheCubeIsBuiltAreThoseOfABuiltOne)
{
    const SbVec3f ups[] = {SbVec3f(0, 0, -1), SbVec3f(0, 0, 1), SbVec3f(0, 2, 0),
                           SbVec3f(1, 0, 0), SbVec3f(1, 2, 3)};
    for (const SbVec3f& up : ups) {
        LayerScene unbuilt, built;
        built.layer.viewCube();
        for (LayerScene* scene : {&unbuilt, &built}) {
            scene->layer.setWorldUp(up);
            scene->layer.setViewCubeCorner(OivViewerOverlays::LOWER_LEFT);
            scene->layer.setViewCubeSize(0);
        }
        const std::string where = "up " + std::to_string(up[0]) + " " + std::to_string(up[1]) +
                                  " " + std::to_string(up[2]);
        for (int face = -1; face <= 6; ++face)
            EXPECT_STREQ(unbuilt.layer.getViewCubeLabel(face).getString(),
                         built.layer.getViewCubeLabel(face).getString())
                << where << ", face " << face;
        EXPECT_STREQ(unbuilt.layer.describeView().getString(), built.layer.describeView().getString())
            << where;
        EXPECT_EQ(unbuilt.layer.isViewCubeVisible(), built.layer.isViewCubeVisible()) << where;
        EXPECT_EQ(unbuilt.layer.getViewCubeCorner(), built.layer.getViewCubeCorner()) << where;
        EXPECT_EQ(unbuilt.layer.getViewCubeSize(), built.layer.getViewCubeSize()) << where;
        EXPECT_TRUE(unbuilt.cubes().empty()) << where;
    }
}

// A cube built after frames were drawn without one, by showing it or by
// viewCube() first, draws, lights under the pointer and takes clicks as one
// shown as soon as the layer was made.
TEST(OivViewCubeOnDemandTest, ACubeBuiltLateDrawsAndClicksAsOneBuiltAtOnce)
{
    REQUIRE_HEADLESS_GL(renderer);
    LayerScene early;
    early.layer.setViewCubeVisible(true);
    const Shown expected = showWithPointer(renderer, early);
    ASSERT_GE(expected.pointer[0], 0);

    LayerScene hidden;
    const Image without = hidden.draw(renderer);
    EXPECT_GT(expected.image.countDifferences(without, 8), 500);  // the cube shows

    for (const bool askedFirst : {false, true}) {
        LayerScene late;
        late.draw(renderer);
        if (askedFirst) {
            late.layer.viewCube();
            EXPECT_EQ(late.draw(renderer).countDifferences(without, 0), 0);
        }
        late.layer.setViewCubeVisible(true);
        const Shown shown = showWithPointer(renderer, late);
        EXPECT_EQ(shown.pointer, expected.pointer) << askedFirst;
        EXPECT_EQ(shown.image.countDifferences(expected.image, 0), 0) << askedFirst;
        const OivViewerOverlays::Part part = late.layer.partAt(shown.pointer);
        EXPECT_EQ(part.direction, early.layer.partAt(expected.pointer).direction);
        const SbRotation before = late.camera()->orientation.getValue();
        EXPECT_TRUE(late.click(shown.pointer)) << askedFirst;
        EXPECT_FALSE(late.camera()->orientation.getValue().equals(before, 1e-4f)) << askedFirst;
    }
}

// Each setting made while there is no cube shows once the cube does, as it
// shows made on a cube already shown; and it does show.
TEST(OivViewCubeOnDemandTest, SettingsMadeBeforeTheCubeIsBuiltShowOnceItIs)
{
    REQUIRE_HEADLESS_GL(renderer);
    LayerScene plain;
    plain.layer.setViewCubeVisible(true);
    const Shown unset = showWithPointer(renderer, plain);

    for (const SettingCase& setting : cubeSettings) {
        LayerScene before;
        setting.set(before.layer);
        before.draw(renderer);
        ASSERT_TRUE(before.cubes().empty()) << setting.name;
        before.layer.setViewCubeVisible(true);
        const Shown late = showWithPointer(renderer, before);

        LayerScene after;
        after.layer.setViewCubeVisible(true);
        after.draw(renderer);
        setting.set(after.layer);
        const Shown shown = showWithPointer(renderer, after);

        ASSERT_GE(shown.pointer[0], 0) << setting.name;
        EXPECT_EQ(late.pointer, shown.pointer) << setting.name;
        EXPECT_EQ(late.image.countDifferences(shown.image, 0), 0) << setting.name;
        for (int face = 0; face < 6; ++face)
            EXPECT_STREQ(before.layer.viewCube()->getFaceName(face).getString(),
                         after.layer.viewCube()->getFaceName(face).getString())
                << setting.name << ", face " << face;
        if (setting.shows)
            EXPECT_GT(differencesUpperRight(shown.image, unset.image, 8), 20) << setting.name;
        else
            EXPECT_EQ(shown.image.countDifferences(unset.image, 0), 0) << setting.name;
    }
}

}  // namespace
