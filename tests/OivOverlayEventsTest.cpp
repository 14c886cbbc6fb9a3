// Events a host may hand the overlay layer beyond ordinary clicks: buttons
// Coin does not name, presses whose release never comes, and clicks at and
// beyond the edges of a view, drawn headless with a camera handed in.

#include "support/HeadlessRenderer.h"

#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/SbViewportRegion.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int width = 400;
constexpr int height = 300;
// The horizon's disc, of radius 15 (a tenth of half the shorter side), in
// the lower-left corner: its middle in window pixels from the lower left.
const SbVec2s disc(15, 15);
const SbVec2s awayFromTheOverlays(200, 150);

// One event as a host hands it in: a press or release of a button (of any
// value, Coin's named ones or not), or a move.
struct Event {
    enum Kind { PRESS, RELEASE, MOVE } kind;
    int button;
    SbVec2s at;
};

Event press(int button, SbVec2s at = disc) { return {Event::PRESS, button, at}; }
Event release(int button, SbVec2s at = disc) { return {Event::RELEASE, button, at}; }
Event move(SbVec2s at) { return {Event::MOVE, 0, at}; }

const int left = SoMouseButtonEvent::BUTTON1;
const int middle = SoMouseButtonEvent::BUTTON2;
const int right = SoMouseButtonEvent::BUTTON3;

// The layer with a tilted camera of its own, in a y-up world: a click on the
// horizon levels the camera at once.
struct Layer {
    OivViewerOverlays overlays;
    SoPerspectiveCamera* camera = new SoPerspectiveCamera;

    Layer()
    {
        camera->ref();
        camera->orientation = SbRotation(SbVec3f(1, 0, 0), 0.4f);
        overlays.setCamera(camera);
        overlays.setWorldUp(SbVec3f(0, 1, 0));
        overlays.setTurnDuration(0);
    }
    ~Layer() { camera->unref(); }

    bool hand(const Event& e)
    {
        if (e.kind == Event::MOVE) {
            SoLocation2Event location;
            location.setPosition(e.at);
            return overlays.processEvent(&location);
        }
        SoMouseButtonEvent button;
        // As a host may (pivy's setButton takes any number): Coin stores it.
        button.setButton(static_cast<SoMouseButtonEvent::Button>(e.button));
        button.setState(e.kind == Event::PRESS ? SoButtonEvent::DOWN : SoButtonEvent::UP);
        button.setPosition(e.at);
        return overlays.processEvent(&button);
    }

    bool isLevel() const
    {
        SbVec3f forward;
        camera->orientation.getValue().multVec(SbVec3f(0, 0, -1), forward);
        return forward[1] > -1e-4f && forward[1] < 1e-4f;
    }
};

struct ButtonCase {
    const char* name;
    std::vector<Event> before;  // none of them is taken
};

const ButtonCase buttonCases[] = {
    {"Button6Pressed", {press(6), release(6)}},
    {"Button32Pressed", {press(32), release(32)}},
    {"Button100PressedAndNeverReleased", {press(100)}},
    {"ButtonMinus1Pressed", {press(-1), release(-1)}},
    {"ButtonMinus2147483648", {press(-2147483647 - 1)}},
    {"RightPressNeverReleased", {press(right), move(awayFromTheOverlays)}},
    {"MiddlePressNeverReleased", {press(middle)}},
    {"AnyButtonNeverReleased", {press(SoMouseButtonEvent::ANY)}},
    {"RightAndMiddleNeverReleased", {press(right, awayFromTheOverlays), press(middle)}},
    {"LeftPressAwayThenRightNeverReleased",
     {press(left, awayFromTheOverlays), press(right), release(left, awayFromTheOverlays)}},
};

void PrintTo(const ButtonCase& c, std::ostream* out)
{
    *out << c.name;
}

class OivOverlayButtonsTest : public testing::TestWithParam<ButtonCase> {};

}  // namespace

// Whatever came before, a left click on the horizon is taken and levels the
// camera.
TEST_P(OivOverlayButtonsTest, ALaterLeftClickIsTaken)
{
    REQUIRE_HEADLESS_GL(renderer);
    Layer layer;
    renderer->render(layer.overlays.sceneGraph(), width, height);
    for (const Event& e : GetParam().before)
        EXPECT_FALSE(layer.hand(e));
    ASSERT_FALSE(layer.isLevel());
    EXPECT_TRUE(layer.hand(press(left)));
    EXPECT_TRUE(layer.hand(release(left)));
    EXPECT_TRUE(layer.isLevel());
}

INSTANTIATE_TEST_SUITE_P(Events, OivOverlayButtonsTest, testing::ValuesIn(buttonCases),
                         [](const testing::TestParamInfo<ButtonCase>& info) {
                             return std::string(info.param.name);
                         });

// A button Coin does not name, pressed while the left press on an overlay is
// held, neither ends the click nor lets go of the press.
TEST(OivOverlayEventsTest, AnUnnamedButtonDuringAClickIsIgnored)
{
    REQUIRE_HEADLESS_GL(renderer);
    Layer layer;
    renderer->render(layer.overlays.sceneGraph(), width, height);
    EXPECT_TRUE(layer.hand(press(left)));
    for (int button : {32, 100, -1, 6}) {
        EXPECT_FALSE(layer.hand(press(button)));
        EXPECT_FALSE(layer.overlays.isPressLetGo());
        EXPECT_FALSE(layer.hand(release(button)));
    }
    EXPECT_TRUE(layer.hand(release(left)));
    EXPECT_TRUE(layer.isLevel());
}

// A stuck button blocks no hover once a left press has come.
TEST(OivOverlayEventsTest, AfterAStuckRightButtonTheHoverComesBack)
{
    REQUIRE_HEADLESS_GL(renderer);
    Layer layer;
    renderer->render(layer.overlays.sceneGraph(), width, height);
    layer.hand(press(right, awayFromTheOverlays));
    layer.hand(move(disc));
    EXPECT_FALSE(layer.overlays.isPointerOverPart());  // a drag of the host's
    layer.hand(press(left, awayFromTheOverlays));
    layer.hand(release(left, awayFromTheOverlays));
    layer.hand(move(disc));
    EXPECT_TRUE(layer.overlays.isPointerOverPart());
}

// Clicks at the edges of views, inside and out: none beyond the viewport is
// taken, however near an overlay.
TEST(OivOverlayEventsTest, NoClickIsTakenOutsideTheViewport)
{
    REQUIRE_HEADLESS_GL(renderer);
    struct Click {
        const char* name;
        int width, height;
        SbVec2s at;
        bool taken;
    };
    const Click clicks[] = {
        {"400x300 in the disc", 400, 300, disc, true},
        {"400x300 on the disc's left edge", 400, 300, SbVec2s(0, 15), true},
        {"400x300 on the disc's lower edge", 400, 300, SbVec2s(15, 0), true},
        {"400x300 left of the view", 400, 300, SbVec2s(-1, 15), false},
        {"400x300 below the view", 400, 300, SbVec2s(15, -2), false},
        {"400x300 far left", 400, 300, SbVec2s(-32768, 15), false},
        {"1x1 right of the view", 1, 1, SbVec2s(1, 0), false},
        {"1x1 above the view", 1, 1, SbVec2s(0, 1), false},
        {"1x1 4 pixels out", 1, 1, SbVec2s(4, 4), false},
        {"1x1 below left", 1, 1, SbVec2s(-4, -4), false},
        {"1x1 far away", 1, 1, SbVec2s(32767, 32767), false},
        {"3x2 right of the view", 3, 2, SbVec2s(3, 1), false},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.name);
        Layer layer;
        renderer->render(layer.overlays.sceneGraph(), c.width, c.height);
        EXPECT_EQ(layer.hand(press(left, c.at)), c.taken);
        EXPECT_EQ(layer.hand(release(left, c.at)), c.taken);
        EXPECT_EQ(layer.isLevel(), c.taken);
    }
}
