// The overlay layer in Coin hosts that are not SoQt viewers, drawn headless:
// a host that puts the layer's graph last in the one graph it draws, one
// that draws it after its scene with the same action, and Coin's own
// SoRenderManager. In each the overlays follow the host's camera, and the
// host's clicks reach them through processEvent.

#include "support/CameraGeometry.h"
#include "CoinRef.h"
#include "support/HeadlessRenderer.h"
#include "support/FramePixels.h"
#include "support/WallScene.h"

#include "HeadlessFrame.h"

#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/SoDB.h>
#include <Inventor/SoRenderManager.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/sensors/SoSensorManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int width = 400;
constexpr int height = 300;
// The overlays' view spans 2 units along the shorter side: 150 pixels a
// unit; the horizon's disc, of radius 0.1, in the lower-left corner.
constexpr int discRadius = 15;
constexpr int discX = discRadius;
constexpr int discY = height - 1 - discRadius;  // image rows from the top

enum class Host { SameGraph, DrawnAfter, RenderManager };

// A host, and the transparency its render action draws with: the overlays
// look the same in each.
struct HostCase {
    const char* name;
    Host host;
    SoGLRenderAction::TransparencyType transparency;
};

const HostCase hostCases[] = {
    {"SameGraphBlend",        Host::SameGraph,     SoGLRenderAction::BLEND},
    {"SameGraphScreenDoor",   Host::SameGraph,     SoGLRenderAction::SCREEN_DOOR},
    {"SameGraphDelayedBlend", Host::SameGraph,     SoGLRenderAction::DELAYED_BLEND},
    {"SameGraphSortedLayers", Host::SameGraph,     SoGLRenderAction::SORTED_LAYERS_BLEND},
    {"DrawnAfter",            Host::DrawnAfter,    SoGLRenderAction::BLEND},
    {"RenderManager",         Host::RenderManager, SoGLRenderAction::SORTED_OBJECT_BLEND},
};

// A y-up world: the wall scene's camera looks level along -z.
const SbVec3f worldUp(0, 1, 0);

// A host of one kind over the wall scene. Only the render manager tells the
// layer its camera; the others hand theirs in.
class HostedOverlays {
public:
    explicit HostedOverlays(const HostCase& kind, int w = width, int h = height)
        : host_(kind.host), transparency_(kind.transparency), width_(w), height_(h)
    {
        scene_.reset(newWallScene());
        camera_ = static_cast<SoCamera*>(scene_->getChild(0));
        if (host_ == Host::RenderManager) {
            manager_.reset(new SoRenderManager);
            manager_->setSceneGraph(scene_);
            manager_->setCamera(camera_);
            manager_->setViewportRegion(SbViewportRegion(width_, height_));
            manager_->getGLRenderAction()->setTransparencyType(transparency_);
            overlays_.reset(new OivViewerOverlays(manager_.get()));
        } else {
            overlays_.reset(new OivViewerOverlays);
            overlays_->setCamera(camera_);
        }
        overlays_->setWorldUp(worldUp);
        overlays_->setTurnDuration(0);
        if (host_ == Host::SameGraph)
            scene_->addChild(overlays_->sceneGraph());
    }

    ~HostedOverlays()
    {
        overlays_.reset();
        manager_.reset();
    }

    OivViewerOverlays& overlays() { return *overlays_; }
    SoCamera* camera() const { return camera_; }

    // The host's own way to another camera.
    void swapCamera(SoCamera* camera)
    {
        scene_->replaceChild(camera_, camera);
        camera_ = camera;
        if (manager_ != nullptr)
            manager_->setCamera(camera);
        else
            overlays_->setCamera(camera);
    }

    Image frame(HeadlessRenderer* renderer)
    {
        return renderer->render(
            [this, renderer](HeadlessFrame& frame) {
                switch (host_) {
                case Host::SameGraph: {
                    SoGLRenderAction action(SbViewportRegion(width_, height_));
                    action.setCacheContext(renderer->cacheContext());
                    action.setTransparencyType(transparency_);
                    action.apply(scene_);
                    break;
                }
                case Host::DrawnAfter:
                    frame.draw(scene_);
                    frame.draw(overlays_->sceneGraph());
                    break;
                case Host::RenderManager:
                    manager_->getGLRenderAction()->setCacheContext(renderer->cacheContext());
                    manager_->render(TRUE, TRUE);
                    break;
                }
            },
            width_, height_, SbColor(0, 0, 0));
    }

    // A left click at a pixel of the image (row 0 at the top), as a host
    // hands it in: window pixels from the lower left. Whether the layer
    // took the press and the release.
    bool click(int x, int y)
    {
        const SbVec2s position(static_cast<short>(x), static_cast<short>(height_ - 1 - y));
        SoMouseButtonEvent press;
        press.setButton(SoMouseButtonEvent::BUTTON1);
        press.setState(SoButtonEvent::DOWN);
        press.setPosition(position);
        SoMouseButtonEvent release(press);
        release.setState(SoButtonEvent::UP);
        const bool pressTaken = overlays_->processEvent(&press);
        const bool releaseTaken = overlays_->processEvent(&release);
        EXPECT_EQ(pressTaken, releaseTaken);
        return pressTaken && releaseTaken;
    }

    // A left press at a pixel of the image, dragged by dx to the right:
    // whether the layer took the press, whether it took the move, and
    // whether the move let go of the press.
    struct Drag {
        bool pressTaken, moveTaken, letGo, letGoAfter;
    };
    Drag drag(int x, int y, int dx)
    {
        SoMouseButtonEvent press;
        press.setButton(SoMouseButtonEvent::BUTTON1);
        press.setState(SoButtonEvent::DOWN);
        press.setPosition(SbVec2s(static_cast<short>(x), static_cast<short>(height_ - 1 - y)));
        SoLocation2Event move;
        move.setPosition(SbVec2s(static_cast<short>(x + dx), static_cast<short>(height_ - 1 - y)));
        Drag drag{};
        drag.pressTaken = overlays_->processEvent(&press);
        drag.moveTaken = overlays_->processEvent(&move);
        drag.letGo = overlays_->isPressLetGo();
        overlays_->processEvent(&move);
        drag.letGoAfter = overlays_->isPressLetGo();
        SoMouseButtonEvent release(press);
        release.setState(SoButtonEvent::UP);
        overlays_->processEvent(&release);
        return drag;
    }

private:
    Host host_;
    SoGLRenderAction::TransparencyType transparency_;
    int width_;
    int height_;
    CoinRef<SoSeparator> scene_;
    SoCamera* camera_ = nullptr;
    std::unique_ptr<SoRenderManager> manager_;
    std::unique_ptr<OivViewerOverlays> overlays_;
};

const DiscPlace disc{discX, discY, discRadius};

void expectSkyTowardsUp(const Image& image, const SoCamera* camera)
{
    expectSkyTowardsUp(image, disc, camera, worldUp);
}

// The compass's corner: the lower right, a square of 40 pixels.
int compassChanges(const Image& a, const Image& b)
{
    return cornerChanges(a, b, 40);
}

class OivViewerOverlaysHostsTest : public testing::TestWithParam<HostCase> {};

TEST_P(OivViewerOverlaysHostsTest, TheOverlaysTurnWithTheHostsCamera)
{
    REQUIRE_HEADLESS_GL(renderer);
    HostedOverlays host(GetParam());
    const Image front = host.frame(renderer);
    expectSkyTowardsUp(front, host.camera());

    // Rolled a quarter turn and pitched down a little.
    host.camera()->orientation =
        SbRotation(SbVec3f(1, 0, 0), -0.3f) * SbRotation(SbVec3f(0, 0, 1), 1.2f);
    const Image turned = host.frame(renderer);
    expectSkyTowardsUp(turned, host.camera());
    EXPECT_GT(compassChanges(front, turned), 40);

    // The host takes another camera: the overlays follow it.
    auto* other = new SoPerspectiveCamera;
    other->position = SbVec3f(0, 0, 5);
    other->orientation = SbRotation(SbVec3f(0, 0, 1), -2.0f);
    host.swapCamera(other);
    EXPECT_EQ(host.overlays().getCamera(), other);
    const Image swapped = host.frame(renderer);
    expectSkyTowardsUp(swapped, other);
    EXPECT_GT(compassChanges(turned, swapped), 40);
}

TEST_P(OivViewerOverlaysHostsTest, AClickOnTheHorizonLevelsTheViewAndOneOnTheSceneIsTheHosts)
{
    REQUIRE_HEADLESS_GL(renderer);
    HostedOverlays host(GetParam());
    SoCamera* camera = host.camera();
    camera->orientation = SbRotation(SbVec3f(1, 0, 0), 0.4f) * SbRotation(SbVec3f(0, 0, 1), 0.5f);
    host.frame(renderer);

    const SbRotation before = camera->orientation.getValue();
    EXPECT_FALSE(host.click(width / 2, height / 2));
    EXPECT_TRUE(camera->orientation.getValue() == before);

    EXPECT_TRUE(host.click(discX, discY));
    const SbVec3f view = viewOf(camera->orientation.getValue());
    const SbVec3f up = upOf(camera->orientation.getValue());
    EXPECT_NEAR(view.dot(worldUp), 0.0f, 1e-4f);
    EXPECT_NEAR(up.dot(worldUp), 1.0f, 1e-4f);
    expectSkyTowardsUp(host.frame(renderer), camera);
}

// A drag that starts on an overlay is the host's: the layer lets go of the
// press it held at the first move beyond a few pixels and says so, once,
// so that the host can handle that press first; a move within them is
// still the layer's.
TEST_P(OivViewerOverlaysHostsTest, ADragFromAnOverlayLetsGoOfThePressForTheHost)
{
    REQUIRE_HEADLESS_GL(renderer);
    HostedOverlays host(GetParam());
    host.frame(renderer);
    const SbRotation before = host.camera()->orientation.getValue();
    struct Case {
        const char* name;
        int dx;
        bool moveTaken, letGo;
    };
    for (const Case& c : {Case{"within the click's slack", 2, true, false},
                          Case{"a drag", 30, false, true}}) {
        SCOPED_TRACE(c.name);
        const HostedOverlays::Drag drag = host.drag(discX, discY, c.dx);
        EXPECT_TRUE(drag.pressTaken);
        EXPECT_EQ(drag.moveTaken, c.moveTaken);
        EXPECT_EQ(drag.letGo, c.letGo);
        EXPECT_FALSE(drag.letGoAfter);
    }
    // Off the overlays nothing is held, so nothing is let go.
    const HostedOverlays::Drag scene = host.drag(width / 2, height / 2, 30);
    EXPECT_FALSE(scene.pressTaken);
    EXPECT_FALSE(scene.letGo);
    EXPECT_TRUE(host.camera()->orientation.getValue() == before);
}

INSTANTIATE_TEST_SUITE_P(Hosts, OivViewerOverlaysHostsTest, testing::ValuesIn(hostCases),
                         [](const testing::TestParamInfo<HostCase>& info) { return info.param.name; });

// A render manager never knows the device pixel ratio: the host tells it,
// and fractional ratios such as Qt picks on some displays size the overlays
// and their click areas to the device pixel.
TEST(OivViewerOverlaysPixelRatioTest, FractionalRatiosSizeThePartsAndTheirClicks)
{
    REQUIRE_HEADLESS_GL(renderer);
    constexpr int side = 700;
    constexpr float horizonPixels = 80;
    constexpr float compassPixels = 20;
    float compassAtOne = 0;
    for (const float ratio : {1.0f, 1.04f, 1.5f, 2.0f}) {
        SCOPED_TRACE(ratio);
        HostedOverlays host(hostCases[5], side, side);
        host.overlays().setPixelRatio(ratio);
        EXPECT_FLOAT_EQ(host.overlays().getPixelRatio(), ratio);
        host.overlays().setHorizonSize(horizonPixels);
        host.overlays().setCompassSize(compassPixels);
        const Image frame = host.frame(renderer);

        // The disc, in the lower-left corner, is the size asked for in
        // device pixels; the compass, in the lower right, grows with it.
        Image::Extent disc{side, side, -1, -1};
        Image::Extent compass{side, side, -1, -1};
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const Image::Pixel p = frame.at(x, y);
                const bool wall = std::abs(p.r - wallGrey) + std::abs(p.g - wallGrey)
                                + std::abs(p.b - wallGrey) < 20;
                const bool horizonColour = isSky(p) || isGround(p);
                Image::Extent& box = x < side / 2 ? disc : compass;
                if (x < side / 2 ? !horizonColour : wall)
                    continue;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y)};
            }
        const float radius = horizonPixels * ratio;
        // Its rim, of another colour, covers a pixel or two at the edge.
        EXPECT_NEAR(disc.right - disc.left + 1, 2 * radius - 3, 2.0f);
        EXPECT_NEAR(disc.bottom - disc.top + 1, 2 * radius - 3, 2.0f);
        EXPECT_LE(disc.left, 2);
        EXPECT_GE(disc.bottom, side - 3);
        const float compassWidth = static_cast<float>(compass.right - compass.left + 1);
        if (ratio == 1.0f)
            compassAtOne = compassWidth;
        EXPECT_NEAR(compassWidth, compassAtOne * ratio, 3.0f);
        EXPECT_LE(compass.right, side - 3);

        // A click just inside the disc's rim takes; one beyond its rim and
        // the click ring around it is the scene's.
        const float centreX = radius - 0.5f;
        const int centreY = static_cast<int>(std::lround(side - radius - 0.5f));
        const float ring = 4 * ratio;
        EXPECT_FALSE(host.click(static_cast<int>(centreX + radius + ring + 3), centreY));
        EXPECT_TRUE(host.click(static_cast<int>(centreX + radius - 3), centreY));
    }
}

// A render manager of the host's over the wall scene, drawn headless.
class ManagedScene {
public:
    ManagedScene()
    {
        scene_.reset(newWallScene());
        manager_->setSceneGraph(scene_);
        manager_->setCamera(static_cast<SoCamera*>(scene_->getChild(0)));
        manager_->setViewportRegion(SbViewportRegion(width, height));
        manager_->setRenderCallback(countFrameCB, this);
        manager_->activate();
    }
    ~ManagedScene()
    {
        manager_.reset();
    }

    SoRenderManager* manager() const { return manager_.get(); }
    void deleteManager() { manager_.reset(); }

    Image frame(HeadlessRenderer* renderer)
    {
        return renderer->render(
            [this, renderer](HeadlessFrame&) {
                manager_->getGLRenderAction()->setCacheContext(renderer->cacheContext());
                manager_->render(TRUE, TRUE);
            },
            width, height, SbColor(0, 0, 0));
    }

    // The frames the manager asked its host for, as the host's loop runs
    // Coin's sensors.
    int framesAsked()
    {
        SoDB::getSensorManager()->processDelayQueue(TRUE);
        const int asked = frames_asked_;
        frames_asked_ = 0;
        return asked;
    }

private:
    static void countFrameCB(void* scene, SoRenderManager*) { ++static_cast<ManagedScene*>(scene)->frames_asked_; }

    CoinRef<SoSeparator> scene_;
    std::unique_ptr<SoRenderManager> manager_{new SoRenderManager};
    int frames_asked_ = 0;
};

TEST(OivViewerOverlaysRenderManagerTest, TheLayerLeavesTheManagerAsItFoundIt)
{
    REQUIRE_HEADLESS_GL(renderer);
    ManagedScene host;
    const Image plain = host.frame(renderer);
    {
        OivViewerOverlays overlays(host.manager());
        EXPECT_EQ(overlays.getRenderManager(), host.manager());
        EXPECT_GT(plain.countDifferences(host.frame(renderer), 30), 500);
    }
    EXPECT_EQ(plain.countDifferences(host.frame(renderer), 0), 0);
}

TEST(OivViewerOverlaysRenderManagerTest, ChangesToTheOverlaysAskTheManagerForAFrame)
{
    REQUIRE_HEADLESS_GL(renderer);
    ManagedScene host;
    OivViewerOverlays overlays(host.manager());
    const Image lowerRight = host.frame(renderer);
    host.framesAsked();

    overlays.setCompassCorner(OivViewerOverlays::UPPER_LEFT);
    EXPECT_GE(host.framesAsked(), 1);
    const Image upperLeft = host.frame(renderer);
    EXPECT_EQ(host.framesAsked(), 0) << "a frame drawn asks for no other";
    EXPECT_GT(cornerChanges(lowerRight, upperLeft, 40), 100);

    overlays.setHorizonVisible(false);
    EXPECT_GE(host.framesAsked(), 1);
}

// A host that deletes its manager before the layer: the layer notices, asks
// the manager for nothing more and takes no clicks.
TEST(OivViewerOverlaysRenderManagerTest, AManagerDeletedFirstIsLetGo)
{
    REQUIRE_HEADLESS_GL(renderer);
    ManagedScene host;
    OivViewerOverlays overlays(host.manager());
    host.frame(renderer);
    host.deleteManager();
    EXPECT_EQ(overlays.getRenderManager(), nullptr);
    EXPECT_EQ(overlays.getCamera(), nullptr);
    overlays.setCompassCorner(OivViewerOverlays::UPPER_RIGHT);
    overlays.setHorizonVisible(false);
    SoMouseButtonEvent press;
    press.setButton(SoMouseButtonEvent::BUTTON1);
    press.setState(SoButtonEvent::DOWN);
    press.setPosition(SbVec2s(discX, height - 1 - discY));
    EXPECT_FALSE(overlays.processEvent(&press));
}

}  // namespace
