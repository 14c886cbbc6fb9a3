// The overlay layer's graph rendered headless after a host's scene, as a
// host with its own render action draws it, and the triangles its complexity
// gives the Christmas tree.

#include "CoinRef.h"
#include "support/HeadlessRenderer.h"
#include "support/WallScene.h"

#include "HeadlessFrame.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShape.h>

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

int countDifferentFrom(const Image& image, int x0, int y0, int x1, int y1, const Image::Pixel& p)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Image::Pixel q = image.at(x, y);
            if (std::abs(q.r - p.r) > 24 || std::abs(q.g - p.g) > 24 || std::abs(q.b - p.b) > 24)
                ++count;
        }
    return count;
}

int triangles(SoNode* root, const SbViewportRegion& viewport)
{
    int count = 0;
    SoCallbackAction action(viewport);
    action.addTriangleCallback(
        SoShape::getClassTypeId(),
        [](void* n, SoCallbackAction*, const SoPrimitiveVertex*, const SoPrimitiveVertex*,
           const SoPrimitiveVertex*) { ++*static_cast<int*>(n); },
        &count);
    action.apply(root);
    return count;
}

}  // namespace

TEST(OivViewerOverlaysHeadlessTest, TheGraphDrawnAfterTheScene)
{
    REQUIRE_HEADLESS_GL(renderer);
    OivViewerOverlays overlays(nullptr);
    EXPECT_EQ(overlays.getViewer(), nullptr);
    CoinRef<SoSeparator> frame(new SoSeparator);
    frame->addChild(newWallScene());
    const Image scene = renderer->render(frame, 400, 300);
    frame->addChild(overlays.sceneGraph());
    const Image both = renderer->render(frame, 400, 300);
    frame.reset();

    const Image::Pixel wall = scene.at(200, 150);
    ASSERT_GT(wall.r, 100);
    // The horizon's disc in the lower left (window of 400 by 300: 150
    // pixels to a unit of the overlays' view), the compass in the lower
    // right, at its origin, its labels beside it.
    EXPECT_EQ(countDifferentFrom(scene, 0, 270, 30, 300, wall), 0);
    // Without a viewer the horizon draws its rim and bar, unsplit.
    EXPECT_GT(countDifferentFrom(both, 0, 270, 30, 300, wall), 30);
    const SbVec2f origin = overlays.compass()->getOrigin();
    const int cx = static_cast<int>(200 * (1 + origin[0]));
    const int cy = static_cast<int>(150 * (1 + origin[1]));
    EXPECT_GT(cx, 300);
    EXPECT_GT(cy, 225);
    EXPECT_GT(countDifferentFrom(both, cx - 15, cy - 15, cx + 15, cy + 15, wall), 30);
    EXPECT_EQ(countDifferentFrom(scene, cx - 15, cy - 15, cx + 15, cy + 15, wall), 0);
    // The rest is the host's.
    EXPECT_EQ(countDifferentFrom(both, 40, 0, 360, cy - 45, wall), 0);
    EXPECT_EQ(countDifferentFrom(both, 40, 0, cx - 45, 270, wall), 0);
}

// The layer clears the depth buffer for its overlays only where they draw,
// and not for the flat horizon, drawn without a depth test: the host's
// depths elsewhere stay for what it draws after, and the overlays still show
// over a scene nearer than they are. A host's scissor state is left as it
// was.
TEST(OivViewerOverlaysHeadlessTest, TheDepthClearKeepsToTheOverlays)
{
    REQUIRE_HEADLESS_GL(renderer);
    const int width = 400, height = 300;
    OivViewerOverlays overlays(nullptr);
    CoinRef<SoNode> wall(newWallScene());
    std::vector<float> before(width * height), after(width * height);
    GLboolean scissored = GL_TRUE;
    const Image both = renderer->render(
        [&](HeadlessFrame& frame) {
            frame.draw(wall);
            glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, before.data());
            frame.draw(overlays.sceneGraph());
            glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, after.data());
            scissored = glIsEnabled(GL_SCISSOR_TEST);
        },
        width, height);
    wall.reset();
    EXPECT_FALSE(scissored);
    // Rows from the bottom: the overlays sit in the lower corners, the
    // compass at its origin.
    const SbVec2f origin = overlays.compass()->getOrigin();
    const int cx = static_cast<int>(200 * (1 + origin[0]));
    const int cy = static_cast<int>(150 * (1 - origin[1]));
    ASSERT_LT(before[150 * width + 200], 1.0f);
    int inCompass = 0, inDisc = 0, elsewhere = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (before[y * width + x] == after[y * width + x])
                continue;
            if (std::abs(x - cx) < 60 && std::abs(y - cy) < 60)
                ++inCompass;
            else if (x < 40 && y < 40)
                ++inDisc;
            else
                ++elsewhere;
        }
    EXPECT_GT(inCompass, 100);
    EXPECT_EQ(inDisc, 0);
    EXPECT_EQ(elsewhere, 0);
    // The clear cut nothing of the overlays: the compass shows over the wall.
    const Image::Pixel wallPixel = both.at(200, 150);
    EXPECT_GT(countDifferentFrom(both, cx - 15, height - cy - 15, cx + 15, height - cy + 15,
                                 wallPixel),
              30);
    EXPECT_GT(countDifferentFrom(both, 5, height - 35, 35, height - 5, wallPixel), 300) << "disc";
}

// The share of the edge pixels of what is drawn in [x0, x1) x [y0, y1) over
// the background bg whose shade is blended: a pixel next to the background
// (4-neighbour) is an edge pixel; it is blended where it lies clearly nearer
// the background than the pixel beyond it, further in. Only edges a pixel
// further in is drawn count.
double blendedShare(const Image& image, int x0, int y0, int x1, int y1, const Image::Pixel& bg,
                    const std::function<bool(int, int)>& counted = [](int, int) { return true; })
{
    auto off = [&](const Image::Pixel& p) {
        return std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b);
    };
    int edges = 0, blended = 0;
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int y = y0 + 1; y < y1 - 1; ++y)
        for (int x = x0 + 1; x < x1 - 1; ++x) {
            const int here = off(image.at(x, y));
            if (here <= 6 || !counted(x, y))
                continue;
            for (const auto& d : steps) {
                if (off(image.at(x + d[0], y + d[1])) > 6)
                    continue;
                const int beyond = off(image.at(x - d[0], y - d[1]));
                if (beyond <= 6)
                    continue;
                ++edges;
                blended += here < 0.9 * beyond ? 1 : 0;
                break;
            }
        }
    return edges > 0 ? static_cast<double>(blended) / edges : -1.0;
}

// In a context without multisampling the horizon's edges are smooth: most
// pixels of the disc's outer edge (its bezel, on white and on black) have a
// blended shade. The labels stay crisp: their letters keep pixels of full
// white.
TEST(OivViewerOverlaysHeadlessTest, TheHorizonsEdgesAreSmoothAndTheLabelsCrisp)
{
    REQUIRE_HEADLESS_GL(renderer);
    GLint samples = -1;
    renderer->render([&](HeadlessFrame&) { glGetIntegerv(GL_SAMPLES, &samples); }, 8, 8);
    ASSERT_EQ(samples, 0) << "the context multisamples";
    const int size = 400;
    OivViewerOverlays overlays(nullptr);
    overlays.setWorldUp(SbVec3f(0, 1, 0));
    overlays.setCompassSize(60);
    overlays.setHorizonSize(60);
    struct Case {
        const char* name;
        SbColor background;
        Image::Pixel bg;
    };
    for (const Case& c : {Case{"black", SbColor(0, 0, 0), {0, 0, 0, 255}},
                          Case{"white", SbColor(1, 1, 1), {255, 255, 255, 255}}}) {
        SCOPED_TRACE(c.name);
        const Image image = renderer->render(overlays.sceneGraph(), size, size, c.background);
        // The disc's outer edge: its white rim and bar match a white
        // background inside it.
        const int r = 60;
        auto outside = [&](int x, int y) {
            return std::hypot(x + 0.5 - r, y + 0.5 - (size - r)) > r + 1;
        };
        EXPECT_GE(blendedShare(image, 0, size - 140, 140, size, c.bg, outside), 0.5) << "disc";
    }
    overlays.setHorizonVisible(false);
    const Image onBlack = renderer->render(overlays.sceneGraph(), size, size);
    int white = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Image::Pixel p = onBlack.at(x, y);
            white += p.r == 255 && p.g == 255 && p.b == 255 ? 1 : 0;
        }
    EXPECT_GT(white, 10);
}

TEST(OivViewerOverlaysHeadlessTest, TheTreesOrnamentsGetTrianglesForTheirSize)
{
    REQUIRE_HEADLESS_GL(renderer);
    const SbViewportRegion viewport(640, 480);
    OivViewerOverlays overlays(nullptr);
    overlays.setHorizonVisible(false);
    // A render places the compass at its size.
    auto count = [&] {
        renderer->render(overlays.sceneGraph(), 640, 480);
        return triangles(overlays.sceneGraph(), viewport);
    };
    const int arrow = count();
    overlays.compass()->setType(OivCompass::XMAS);
    const int tree = count();
    // The same tree, placed the same, at the platform's default complexity.
    const int treeAlone = triangles(overlays.compass(), viewport);
    overlays.compass()->setScale(0.4f);
    const int bigTree = count();

    EXPECT_GT(arrow, 0);
    EXPECT_LT(tree, treeAlone / 10);
    EXPECT_LT(tree, 20 * arrow);
    // Spheres four times as wide get more triangles: they stay round.
    EXPECT_GT(bigTree, 4 * tree);
}

// On white the horizon's white rim would vanish: a dark bezel a few pixels
// wide rings the disc, from the first frame on, in any window shape.
TEST(OivViewerOverlaysHeadlessTest, OnWhiteADarkBezelRingsTheHorizon)
{
    REQUIRE_HEADLESS_GL(renderer);
    const Image::Pixel white{255, 255, 255, 255};
    auto isDark = [](const Image::Pixel& p) { return p.r < 60 && p.g < 60 && p.b < 60; };
    struct Case {
        const char* name;
        int width, height;
    };
    for (const Case& c : {Case{"square", 400, 400}, Case{"wide", 600, 300}, Case{"tall", 300, 500}}) {
        SCOPED_TRACE(c.name);
        OivViewerOverlays overlays(nullptr);
        overlays.setCompassVisible(false);
        const Image image = renderer->render(overlays.sceneGraph(), c.width, c.height, SbColor(1, 1, 1));
        // The disc, a tenth of half the shorter side, touches the lower-left
        // corner; its rim 2 pixels further out is dark on the top and the
        // right, 6 pixels out the background shows.
        const int r = std::min(c.width, c.height) / 20;
        const int cx = r;
        const int cy = c.height - 1 - r;
        EXPECT_TRUE(isDark(image.at(cx, cy - r - 2)));
        EXPECT_TRUE(isDark(image.at(cx + r + 2, cy)));
        EXPECT_EQ(countDifferentFrom(image, cx - 2, cy - r - 8, cx + 2, cy - r - 5, white), 0);
        EXPECT_EQ(countDifferentFrom(image, cx + r + 5, cy - 2, cx + r + 8, cy + 2, white), 0);
        // Nothing of it further off the disc.
        EXPECT_EQ(countDifferentFrom(image, 3 * r, 0, c.width, c.height, white), 0);
        EXPECT_EQ(countDifferentFrom(image, 0, 0, c.width, c.height - 3 * r, white), 0);
    }
}

// A host that draws one graph puts the layer's graph last in it, under its
// own camera: the overlays are lit as when the layer's graph is drawn in a
// second apply, and the level horizon looks the same at every heading.
TEST(OivViewerOverlaysHeadlessTest, InTheHostsGraphTheOverlaysAreLitAlikeAtEveryHeading)
{
    REQUIRE_HEADLESS_GL(renderer);
    const int width = 320, height = 240;
    // The disc in the lower left, the compass in the lower right.
    const int discSide = height / 5 + 4;
    auto overlayPixels = [&](const Image& image) {
        int lit = 0;
        for (int y = height - discSide; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Image::Pixel p = image.at(x, y);
                lit += p.r + p.g + p.b > 90 ? 1 : 0;
            }
        return lit;
    };
    // The horizon's corner of an image, pixels that differ from first's.
    auto discDifferences = [&](const Image& image, const Image& first) {
        int count = 0;
        for (int y = height - discSide; y < height; ++y)
            for (int x = 0; x < discSide; ++x) {
                const Image::Pixel p = image.at(x, y), q = first.at(x, y);
                count += std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 ||
                                 std::abs(p.b - q.b) > 2
                             ? 1
                             : 0;
            }
        return count;
    };
    Image first;
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        SCOPED_TRACE(yaw);
        // A y-up host looking level, turned about its up.
        CoinRef<SoSeparator> root(new SoSeparator);
        auto* camera = new SoPerspectiveCamera;
        camera->orientation = SbRotation(SbVec3f(0, 1, 0), yaw * static_cast<float>(M_PI) / 180);
        root->addChild(camera);
        OivViewerOverlays overlays;
        overlays.setWorldUp(SbVec3f(0, 1, 0));
        overlays.setCamera(camera);
        root->addChild(overlays.sceneGraph());
        const Image oneGraph = renderer->render(root, width, height);
        const Image secondApply = renderer->render(
            [&](HeadlessFrame& frame) { frame.draw(overlays.sceneGraph()); }, width, height);
        EXPECT_GT(overlayPixels(oneGraph), 400);
        EXPECT_EQ(oneGraph.countDifferences(secondApply, 2), 0);
        if (yaw == 0.0f)
            first = oneGraph;
        else
            EXPECT_EQ(discDifferences(oneGraph, first), 0);
        root.reset();
    }
}

// The horizon's rim is round at a pixel ratio of 2 and a large size, where
// the node's many-sided rim would show its sides: the outer edge of the
// white rim lies at one distance from the disc's middle all round, to
// within a pixel (the sides of twenty come some 4 pixels inside the circle
// at their middles).
TEST(OivViewerOverlaysHeadlessTest, TheHorizonsRimIsRoundAtAPixelRatioOfTwo)
{
    REQUIRE_HEADLESS_GL(renderer);
    const int size = 800;
    OivViewerOverlays overlays(nullptr);
    overlays.setCompassVisible(false);
    overlays.setPixelRatio(2.0f);
    overlays.setHorizonSize(150);
    const Image image = renderer->render(overlays.sceneGraph(), size, size);
    auto bright = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= size || y >= size)
            return false;
        const Image::Pixel p = image.at(x, y);
        return p.r + p.g + p.b > 3 * 128;
    };
    int left = size, right = -1, top = size, bottom = -1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (bright(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GT(right - left, 400) << "no large rim";
    const double cx = 0.5 * (left + right + 1), cy = 0.5 * (top + bottom + 1);
    const double reach = 0.5 * (right - left + 1);
    std::vector<double> angles, edges;
    for (int degrees = 0; degrees < 360; degrees += 2) {
        // The bar runs level through the middle to the rim.
        if (std::abs(std::remainder(degrees, 180.0)) < 20.0)
            continue;
        const double a = degrees * M_PI / 180.0;
        // The middle of the rim's light across it.
        double weight = 0, moment = 0;
        for (double r = 0.9 * reach; r < 1.1 * reach; r += 0.25) {
            const int x = static_cast<int>(std::floor(cx + r * std::cos(a)));
            const int y = static_cast<int>(std::floor(cy + r * std::sin(a)));
            if (x < 0 || y < 0 || x >= size || y >= size)
                continue;
            const Image::Pixel p = image.at(x, y);
            const double light = std::max(0, p.r + p.g + p.b - 3 * 64);
            weight += light;
            moment += light * r;
        }
        ASSERT_GT(weight, 0) << degrees;
        angles.push_back(a);
        edges.push_back(moment / weight);
    }
    // Less the circle's own offset from the middle guessed (the first
    // harmonic): what is left is how far from round the rim is.
    double mean = 0, c = 0, sn = 0;
    for (size_t i = 0; i < edges.size(); ++i) {
        mean += edges[i];
        c += edges[i] * std::cos(angles[i]);
        sn += edges[i] * std::sin(angles[i]);
    }
    const double n = static_cast<double>(edges.size());
    mean /= n;
    double nearest = 1e9, farthest = -1e9;
    for (size_t i = 0; i < edges.size(); ++i) {
        const double left = edges[i] - mean - 2 * c / n * std::cos(angles[i]) -
                            2 * sn / n * std::sin(angles[i]);
        nearest = std::min(nearest, left);
        farthest = std::max(farthest, left);
    }
    EXPECT_LT(farthest - nearest, 1.0) << nearest << " to " << farthest;
}
