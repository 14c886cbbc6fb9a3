// The overlay layer in Coin hosts that are not SoQt viewers, drawn headless:
// a host that puts the layer's graph last in the one graph it draws, one
// that draws it after its scene with the same action, and Coin's own
// SoRenderManager. In each the overlays follow the host's camera, and the
// host's clicks reach them through processEvent.

#include "support/HeadlessRenderer.h"
#include "support/WallScene.h"

#include "HeadlessFrame.h"

#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/SoRenderManager.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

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
    explicit HostedOverlays(const HostCase& kind) : host_(kind.host), transparency_(kind.transparency)
    {
        scene_ = newWallScene();
        scene_->ref();
        camera_ = static_cast<SoCamera*>(scene_->getChild(0));
        if (host_ == Host::RenderManager) {
            manager_.reset(new SoRenderManager);
            manager_->setSceneGraph(scene_);
            manager_->setCamera(camera_);
            manager_->setViewportRegion(SbViewportRegion(width, height));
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
        scene_->unref();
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
                    SoGLRenderAction action(SbViewportRegion(width, height));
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
            width, height, SbColor(0, 0, 0));
    }

    // A left click at a pixel of the image (row 0 at the top), as a host
    // hands it in: window pixels from the lower left. Whether the layer
    // took the press and the release.
    bool click(int x, int y)
    {
        const SbVec2s position(static_cast<short>(x), static_cast<short>(height - 1 - y));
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

private:
    Host host_;
    SoGLRenderAction::TransparencyType transparency_;
    SoSeparator* scene_ = nullptr;
    SoCamera* camera_ = nullptr;
    std::unique_ptr<SoRenderManager> manager_;
    std::unique_ptr<OivViewerOverlays> overlays_;
};

bool isSky(const Image::Pixel& p)
{
    return p.b > p.r + 40;
}

bool isGround(const Image::Pixel& p)
{
    return p.r > p.b + 40 && p.g > p.b + 40;
}

// The world's up as it shows on the screen (x right, y up), made unit.
SbVec2f upOnScreen(const SoCamera* camera)
{
    SbVec3f up;
    camera->orientation.getValue().inverse().multVec(worldUp, up);
    SbVec2f onScreen(up[0], up[1]);
    onScreen.normalize();
    return onScreen;
}

// The disc's pixel half a radius from its centre towards (dx, dy) on screen.
Image::Pixel discPixel(const Image& image, const SbVec2f& towards)
{
    const float reach = 0.5f * discRadius;
    return image.at(static_cast<int>(std::lround(discX + reach * towards[0])),
                    static_cast<int>(std::lround(discY - reach * towards[1])));
}

void expectSkyTowardsUp(const Image& image, const SoCamera* camera)
{
    const SbVec2f up = upOnScreen(camera);
    const Image::Pixel sky = discPixel(image, up);
    const Image::Pixel ground = discPixel(image, -up);
    EXPECT_TRUE(isSky(sky)) << sky.r << " " << sky.g << " " << sky.b;
    EXPECT_TRUE(isGround(ground)) << ground.r << " " << ground.g << " " << ground.b;
}

// The compass's corner: the lower right, a square of 40 pixels.
int compassChanges(const Image& a, const Image& b)
{
    int count = 0;
    for (int y = height - 40; y < height; ++y)
        for (int x = width - 40; x < width; ++x) {
            const Image::Pixel p = a.at(x, y);
            const Image::Pixel q = b.at(x, y);
            count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30 ? 1 : 0;
        }
    return count;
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
    SbVec3f view, up;
    camera->orientation.getValue().multVec(SbVec3f(0, 0, -1), view);
    camera->orientation.getValue().multVec(SbVec3f(0, 1, 0), up);
    EXPECT_NEAR(view.dot(worldUp), 0.0f, 1e-4f);
    EXPECT_NEAR(up.dot(worldUp), 1.0f, 1e-4f);
    expectSkyTowardsUp(host.frame(renderer), camera);
}

INSTANTIATE_TEST_SUITE_P(Hosts, OivViewerOverlaysHostsTest, testing::ValuesIn(hostCases),
                         [](const testing::TestParamInfo<HostCase>& info) { return info.param.name; });

}  // namespace
