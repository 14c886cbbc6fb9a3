// Still frames of the overlay layer put the compass and the horizon back
// from a texture. Every frame, drawn itself, drawn into the texture or put
// back from it, shows exactly what the first frame of a fresh layer set up
// alike shows; and the texture is what a still frame shows.

#include "CoinRef.h"
#include "support/HeadlessRenderer.h"

#include "HeadlessFrame.h"

#include <OivNorvNodes/OivBaseCompass.h>
#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/SoPath.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoVertexProperty.h>
#include <Inventor/nodes/SoVertexShape.h>

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>

namespace {

int differingPixels(const Image& a, const Image& b)
{
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Image::Pixel p = a.at(x, y), q = b.at(x, y);
            count += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
        }
    return count;
}

int redPixels(const Image& image)
{
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Image::Pixel p = image.at(x, y);
            count += p.r == 255 && p.g == 0 && p.b == 0 ? 1 : 0;
        }
    return count;
}

struct LayerSetup {
    const char* name;
    std::function<void(OivViewerOverlays&)> apply;
    SbColor background;
};

const LayerSetup setups[] = {
    {"default", [](OivViewerOverlays&) {}, SbColor(0.1f, 0.1f, 0.1f)},
    {"star, y up, negative labels, on white",
     [](OivViewerOverlays& o) {
         o.compass()->setType(OivCompass::STAR);
         o.setWorldUp(SbVec3f(0, 1, 0));
         o.setNegativeAxisLabelsVisible(true);
     },
     SbColor(1, 1, 1)},
    {"safe palette at pixel ratio 2, other corners",
     [](OivViewerOverlays& o) {
         o.setPalette(OivViewerOverlays::COLOR_BLIND_SAFE);
         o.setPixelRatio(2.0f);
         o.setCompassCorner(OivViewerOverlays::UPPER_LEFT);
         o.setHorizonCorner(OivViewerOverlays::UPPER_RIGHT);
     },
     SbColor(0.3f, 0.5f, 0.2f)},
};

const SbRotation firstTurn(SbVec3f(1, 2, 0.5f), 0.7f);
const SbRotation secondTurn(SbVec3f(-1, 0.3f, 1), 1.9f);

}  // namespace

TEST(OivViewCacheTest, EveryFrameShowsWhatAFreshLayersFirstFrameShows)
{
    REQUIRE_HEADLESS_GL(renderer);
    const int w = 420, h = 300;
    for (const LayerSetup& setup : setups) {
        SCOPED_TRACE(setup.name);
        CoinRef<SoPerspectiveCamera> camera(new SoPerspectiveCamera);
        auto firstFrame = [&] {
            OivViewerOverlays fresh(nullptr);
            setup.apply(fresh);
            fresh.setCamera(camera.get());
            return renderer->render(fresh.sceneGraph(), w, h, setup.background);
        };
        OivViewerOverlays layer(nullptr);
        setup.apply(layer);
        layer.setCamera(camera.get());
        for (const SbRotation& turn : {firstTurn, secondTurn}) {
            camera->orientation = turn;
            const Image expected = firstFrame();
            // Drawn itself, drawn into the texture, put back twice.
            for (int frame = 0; frame < 4; ++frame) {
                SCOPED_TRACE(frame);
                const Image got = renderer->render(layer.sceneGraph(), w, h, setup.background);
                EXPECT_EQ(differingPixels(got, expected), 0);
            }
        }
        // A change through the layer shows at once.
        layer.setCompassSize(70);
        layer.setHorizonSize(50);
        const Image resized = renderer->render(layer.sceneGraph(), w, h, setup.background);
        OivViewerOverlays fresh(nullptr);
        setup.apply(fresh);
        fresh.setCamera(camera.get());
        fresh.setCompassSize(70);
        fresh.setHorizonSize(50);
        EXPECT_EQ(differingPixels(resized, renderer->render(fresh.sceneGraph(), w, h, setup.background)), 0);
    }
}

// A change no one is told of (a field written without notifying) shows only
// in a frame that draws the overlay: the still frames after the first two
// show the texture kept, and a turn of the camera draws the overlay again.
TEST(OivViewCacheTest, StillFramesShowTheKeptTexture)
{
    REQUIRE_HEADLESS_GL(renderer);
    const int w = 300, h = 300;
    CoinRef<SoPerspectiveCamera> camera(new SoPerspectiveCamera);
    camera->orientation = firstTurn;
    OivViewerOverlays layer(nullptr);
    layer.setCamera(camera.get());
    layer.setHorizonVisible(false);
    layer.setAxisLabelsVisible(false);
    for (int frame = 0; frame < 3; ++frame)
        renderer->render(layer.sceneGraph(), w, h);
    const Image kept = renderer->render(layer.sceneGraph(), w, h);

    // The glyph turned red, silently.
    SoSearchAction search;
    search.setType(SoVertexShape::getClassTypeId());
    search.setInterest(SoSearchAction::ALL);
    search.setSearchingAll(TRUE);
    search.apply(layer.compass()->getGlyph());
    ASSERT_GT(search.getPaths().getLength(), 0);
    for (int i = 0; i < search.getPaths().getLength(); ++i) {
        auto* shape = static_cast<SoVertexShape*>(search.getPaths()[i]->getTail());
        auto* vertices = static_cast<SoVertexProperty*>(shape->vertexProperty.getValue());
        if (vertices == nullptr)
            continue;
        const SbBool notifies = vertices->orderedRGBA.enableNotify(FALSE);
        for (int c = 0; c < vertices->orderedRGBA.getNum(); ++c)
            vertices->orderedRGBA.set1Value(c, 0xff0000ffu);
        vertices->orderedRGBA.enableNotify(notifies);
    }
    const Image still = renderer->render(layer.sceneGraph(), w, h);
    EXPECT_EQ(differingPixels(still, kept), 0) << "a still frame drew the compass itself";
    EXPECT_EQ(redPixels(still), 0);

    camera->orientation = secondTurn;
    EXPECT_GT(redPixels(renderer->render(layer.sceneGraph(), w, h)), 50) << "the turn drew no glyph";
}

// A host that masks the colours it draws (an anaglyph's eyes, red then
// cyan, of one view): the texture keeps the whole drawing, whatever mask the
// frame it was drawn in had, and the next eye shows its own colours of it.
TEST(OivViewCacheTest, TheTextureKeepsEveryColourWhateverTheHostMasks)
{
    REQUIRE_HEADLESS_GL(renderer);
    const int w = 300, h = 300;
    CoinRef<SoPerspectiveCamera> camera(new SoPerspectiveCamera);
    camera->orientation = firstTurn;
    auto masked = [&](OivViewerOverlays& layer, bool red) {
        return renderer->render(
            [&](HeadlessFrame& frame) {
                glColorMask(red, !red, !red, GL_TRUE);
                frame.draw(layer.sceneGraph());
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            },
            w, h, SbColor(0.5f, 0.5f, 0.5f));
    };
    OivViewerOverlays layer(nullptr);
    layer.setCamera(camera.get());
    for (int frame = 0; frame < 3; ++frame)
        masked(layer, true);
    OivViewerOverlays fresh(nullptr);
    fresh.setCamera(camera.get());
    const Image expected = masked(fresh, false);
    EXPECT_EQ(differingPixels(masked(layer, false), expected), 0);
}
