// The artificial horizon without a viewer: its structure, its placement for
// any window shape, what it draws, and what other actions see.

#include "CoinRef.h"
#include "support/HeadlessRenderer.h"
#include "support/HorizonTestSupport.h"

#include <OivNorvNodes/OivHorizonGiro.h>

#include <Inventor/SbBox3f.h>
#include <Inventor/SbLinear.h>
#include <Inventor/SbVec4f.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoOutput.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

using namespace horizon_test;

namespace {

SoTransform* transformOf(OivHorizonGiro* horizon)
{
    return static_cast<SoTransform*>(horizon->getChild(1));
}
SoIndexedLineSet* lineSetOf(OivHorizonGiro* horizon)
{
    return static_cast<SoIndexedLineSet*>(horizon->getChild(4));
}
SoVertexProperty* vertexPropertyOf(OivHorizonGiro* horizon)
{
    return static_cast<SoVertexProperty*>(skyOf(horizon)->vertexProperty.getValue());
}

// The horizon in a host's overlay branch.
struct OverlayScene {
    OivHorizonGiro* horizon = new OivHorizonGiro;
    CoinRef<SoSeparator> root{overlayBranch(horizon)};
};

// Pixel classes on a black background. The face colours are 60% opaque, so
// blended over black they keep their hue at lower brightness.
bool isBackground(const Image::Pixel& p)
{
    return p.r < 16 && p.g < 16 && p.b < 16;
}
bool isWhite(const Image::Pixel& p)
{
    return p.r > 200 && p.g > 200 && p.b > 200;
}
bool isBluish(const Image::Pixel& p)
{
    return p.b > 60 && p.b > p.r + 40 && p.b > p.g + 40;
}
bool isOchre(const Image::Pixel& p)
{
    return p.r > 60 && p.g > 40 && p.r > p.b + 40 && p.g > p.b + 30;
}

// The smallest rectangle holding every pixel that is not background.
Image::Extent litExtent(const Image& image)
{
    return image.extentApartFrom(Image::Pixel{0, 0, 0, 255}, 15);
}

void renderAt(SoNode* root, short width, short height)
{
    SoGLRenderAction action(SbViewportRegion(width, height));
    action.apply(root);
}

}  // namespace

TEST(OivHorizonGiroTest, ConstructionBuildsTheRimTheBarAndTwoEmptyFaces)
{
    CoinRef<OivHorizonGiro> horizon(new OivHorizonGiro);
    EXPECT_EQ(horizon->getTypeId(), SoType::fromName("OivHorizonGiro"));

    ASSERT_EQ(horizon->getNumChildren(), 5);
    const SoType childTypes[] = {
        SoCallback::getClassTypeId(),       SoTransform::getClassTypeId(),
        SoIndexedFaceSet::getClassTypeId(), SoIndexedFaceSet::getClassTypeId(),
        SoIndexedLineSet::getClassTypeId(),
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(horizon->getChild(i)->getTypeId(), childTypes[i]) << "child " << i;

    // Until the first render the transform is the identity.
    SoTransform* transform = transformOf(horizon);
    EXPECT_EQ(transform->translation.getValue(), SbVec3f(0, 0, 0));
    EXPECT_EQ(transform->scaleFactor.getValue(), SbVec3f(1, 1, 1));
    EXPECT_TRUE(transform->rotation.getValue() == SbRotation::identity());

    // One vertex property shared by the three shapes.
    SoVertexProperty* vp = vertexPropertyOf(horizon);
    ASSERT_NE(vp, nullptr);
    EXPECT_EQ(groundOf(horizon)->vertexProperty.getValue(), vp);
    EXPECT_EQ(lineSetOf(horizon)->vertexProperty.getValue(), vp);
    EXPECT_EQ(vp->materialBinding.getValue(), 4);  // PER_PART_INDEXED
    // 0xRRGGBBAA, each channel times 255 rounded, alpha (1 - transparency)
    // * 255: blue (0, 0.1, 0.7) and ochre (0.7, 0.6, 0) at transparency 0.4,
    // white opaque.
    ASSERT_EQ(vp->orderedRGBA.getNum(), 3);
    EXPECT_EQ(vp->orderedRGBA[0], 0x001AB399u);
    EXPECT_EQ(vp->orderedRGBA[1], 0xB3990099u);
    EXPECT_EQ(vp->orderedRGBA[2], 0xFFFFFFFFu);
    EXPECT_EQ(vp->normal.getNum(), 0);
    EXPECT_EQ(vp->texCoord.getNum(), 0);

    // The unit circle counter-clockwise from (1, 0, 0), then the two
    // crossing slots at the origin.
    ASSERT_EQ(vp->vertex.getNum(), rimVertices + 2);
    EXPECT_EQ(vp->vertex[0], SbVec3f(1, 0, 0));
    for (int i = 0; i < rimVertices; ++i) {
        SCOPED_TRACE(i);
        const SbVec3f& v = vp->vertex[i];
        EXPECT_EQ(v[2], 0.0f);
        EXPECT_NEAR(v.length(), 1.0f, 1e-6f);
        const SbVec3f& next = vp->vertex[(i + 1) % rimVertices];
        EXPECT_NEAR(v.cross(next)[2], std::sin(2 * M_PI / rimVertices), 1e-6);
    }
    EXPECT_TRUE(vp->vertex[5].equals(SbVec3f(0, 1, 0), 1e-6f));
    // The bar's far end: y is sin(pi) as a float, tiny but not 0.
    EXPECT_EQ(vp->vertex[10][0], -1.0f);
    EXPECT_GT(vp->vertex[10][1], 0.0f);
    EXPECT_LT(vp->vertex[10][1], 1e-6f);
    EXPECT_EQ(vp->vertex[firstCrossing], SbVec3f(0, 0, 0));
    EXPECT_EQ(vp->vertex[secondCrossing], SbVec3f(0, 0, 0));

    // Two white polylines: the closed rim and the bar from vertex 0 to 10.
    SoIndexedLineSet* lines = lineSetOf(horizon);
    EXPECT_EQ(values(lines->coordIndex), list({range(0, 19), {0, -1, 0, 10, -1}}));
    ASSERT_EQ(lines->materialIndex.getNum(), rimVertices + 4);
    for (int i = 0; i < rimVertices + 4; ++i) {
        if (i != rimVertices + 1)  // between the polylines: read by no segment
            EXPECT_EQ(lines->materialIndex[i], 2) << "position " << i;
    }

    EXPECT_EQ(values(skyOf(horizon)->materialIndex), list({{0}}));
    EXPECT_EQ(values(groundOf(horizon)->materialIndex), list({{1}}));
}

TEST(OivHorizonGiroTest, EveryRenderPlacesTheDiscForTheWindowShape)
{
    // The render action needs a current GL context; the fixture provides one.
    REQUIRE_HEADLESS_GL(renderer);
    const float corner = -0.9f;      // -(1 - 0.1) for the shorter side
    const float longSide = -1.233333f;  // -(1 - 0.075) / 0.75 for 4:3
    struct Case {
        const char* name;
        short width, height;
        float x, y;
    };
    const Case cases[] = {
        // name         width height  x         y
        {"square",      300,  300,    corner,   corner},
        {"800x600",     800,  600,    longSide, corner},
        {"1024x768",    1024, 768,    longSide, corner},
        {"600x800",     600,  800,    corner,   longSide},
        {"zero width",  0,    600,    corner,   corner},
        {"zero height", 800,  0,      corner,   corner},
    };
    CoinRef<OivHorizonGiro> horizon(new OivHorizonGiro);
    SoTransform* transform = transformOf(horizon);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderAt(horizon, c.width, c.height);
        EXPECT_EQ(transform->scaleFactor.getValue(), SbVec3f(0.1f, 0.1f, 0.1f));
        const SbVec3f t = transform->translation.getValue();
        EXPECT_NEAR(t[0], c.x, 1e-5f);
        EXPECT_NEAR(t[1], c.y, 1e-5f);
        EXPECT_EQ(t[2], -1.0f);
        EXPECT_TRUE(transform->rotation.getValue() == SbRotation::identity());
    }

    // Only the ratio counts: the two 4:3 windows give the same floats.
    renderAt(horizon, 800, 600);
    const SbVec3f small = transform->translation.getValue();
    renderAt(horizon, 1024, 768);
    EXPECT_EQ(transform->translation.getValue(), small);
}

TEST(OivHorizonGiroTest, TheDiscSitsInTheLowerLeftCornerSkyAboveGroundBelow)
{
    REQUIRE_HEADLESS_GL(renderer);
    struct Case {
        const char* name;
        int width, height;
    };
    // The camera keeps height 2 for the shorter side in either shape.
    const Case cases[] = {
        {"landscape 4:3", 800, 600},
        {"portrait 3:4",  600, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverlayScene scene;
        OivHorizonGiroAccess::split(scene.horizon, levelUpMinusZ());
        const Image image = renderer->render(scene.root, c.width, c.height);
        ASSERT_EQ(image.width, c.width);

        // Radius 0.1 of the shorter side's half-length of 1.
        const int radius = std::min(c.width, c.height) / 20;
        const Image::Extent e = litExtent(image);
        EXPECT_LE(e.left, 1);
        EXPECT_GE(e.bottom, c.height - 2);
        EXPECT_NEAR(e.right - e.left, 2 * radius, 2);
        EXPECT_NEAR(e.bottom - e.top, 2 * radius, 2);

        const int cx = radius;
        const int cy = c.height - 1 - radius;
        const int half = radius / 2;
        EXPECT_TRUE(isBluish(image.at(cx, cy - half)));
        EXPECT_TRUE(isBluish(image.at(cx - half, cy - half)));
        EXPECT_TRUE(isOchre(image.at(cx, cy + half)));
        EXPECT_TRUE(isOchre(image.at(cx + half, cy + half)));
        // The white rim at the top, the white bar through the centre.
        bool rimAtTop = false;
        for (int y = e.top; y <= e.top + 2; ++y)
            rimAtTop = rimAtTop || isWhite(image.at(cx, y));
        EXPECT_TRUE(rimAtTop);
        bool barAtCentre = false;
        for (int y = cy - 1; y <= cy + 1; ++y)
            barAtCentre = barAtCentre || isWhite(image.at(cx + half, y));
        EXPECT_TRUE(barAtCentre);
        // Nothing outside the disc.
        EXPECT_TRUE(isBackground(image.at(c.width / 2, c.height / 2)));
        EXPECT_TRUE(isBackground(image.at(cx, cy - 3 * radius)));
    }
}

// Any camera orientation, rendered: the sky and the ground are two closed
// polygons that share the chord, each rim vertex lies in the one its side of
// the horizon plane calls for, and the pixels inside the rim show it.
TEST(OivHorizonGiroTest, EveryOrientationGivesTwoClosedPolygonsSharingTheChord)
{
    REQUIRE_HEADLESS_GL(renderer);
    constexpr int width = 800, height = 600;
    // The disc's radius and centre in pixels, row 0 at the top.
    constexpr int radius = height / 20;
    constexpr int cx = radius, cy = height - 1 - radius;
    std::mt19937 random(20240611);
    std::normal_distribution<float> normal;
    OverlayScene scene;
    OivHorizonGiro* horizon = scene.horizon;
    for (int trial = 0; trial < 100; ++trial) {
        SbVec4f q(normal(random), normal(random), normal(random), normal(random));
        q.normalize();
        const SbRotation orientation(q[0], q[1], q[2], q[3]);
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        OivHorizonGiroAccess::split(horizon, orientation);
        const Image image = renderer->render(scene.root, width, height);
        ASSERT_EQ(image.width, width);
        const std::vector<int32_t> sky = values(skyOf(horizon)->coordIndex);
        const std::vector<int32_t> ground = values(groundOf(horizon)->coordIndex);
        for (const std::vector<int32_t>* list : {&sky, &ground}) {
            ASSERT_FALSE(list->empty());
            EXPECT_LE(list->size(), size_t(rimVertices + 3));
            EXPECT_EQ(list->back(), -1);
            EXPECT_EQ(std::count(list->begin(), list->end(), -1), 1);
        }

        // Each rim vertex is drawn once, on the side its direction lies; a
        // pixel inside the rim towards it shows that side's colour, unless
        // it lies next to the chord or the bar.
        const SbVec3f n = horizonNormal(orientation);
        const SoMFVec3f& v = vertexPropertyOf(horizon)->vertex;
        const float chordScale = std::sqrt(n[0] * n[0] + n[1] * n[1]);
        for (int32_t i = 0; i < rimVertices; ++i) {
            const auto inSky = std::count(sky.begin(), sky.end(), i);
            const auto inGround = std::count(ground.begin(), ground.end(), i);
            EXPECT_EQ(inSky + inGround, 1) << "vertex " << i;
            const bool skySide = (v[i] + discFromEye).dot(n) >= 0;
            EXPECT_EQ(inSky == 1, skySide) << "vertex " << i;

            const SbVec3f inside = v[i] * 0.7f;
            const float side = (inside + discFromEye).dot(n);
            const float pixelsFromChord =
                chordScale > 0 ? std::fabs(side) / chordScale * radius : radius;
            const int x = cx + static_cast<int>(std::lround(inside[0] * radius));
            const int y = cy - static_cast<int>(std::lround(inside[1] * radius));
            if ((side >= 0) != skySide || pixelsFromChord < 3 || std::abs(y - cy) < 3)
                continue;
            const Image::Pixel p = image.at(x, y);
            EXPECT_TRUE(skySide ? isBluish(p) : isOchre(p))
                << "vertex " << i << ": pixel (" << x << ", " << y << ") is " << p.r << " "
                << p.g << " " << p.b;
        }

        // Either no chord, or both crossings in both lists, on the rim's
        // plane and on the horizon.
        const auto crossings = std::count_if(sky.begin(), sky.end(),
                                             [](int32_t i) { return i >= rimVertices; });
        const bool split = crossings > 0;
        EXPECT_TRUE(crossings == 0 || crossings == 2);
        for (int32_t k : {firstCrossing, secondCrossing}) {
            EXPECT_EQ(std::count(sky.begin(), sky.end(), k), split ? 1 : 0);
            EXPECT_EQ(std::count(ground.begin(), ground.end(), k), split ? 1 : 0);
            if (split) {
                EXPECT_NEAR(v[k][2], 0.0f, 1e-6f);
                EXPECT_LE(v[k].length(), 1.0f + 1e-5f);
                EXPECT_NEAR((v[k] + discFromEye).dot(n), 0.0f, 1e-5f);
            }
        }
    }
}

// Viewers take the scene's bounding box in every frame (for their clipping
// planes), and a separator with a valid bounding box is culled when the box
// lies outside the view. The horizon must not be: placed for a wide window it
// lies outside a square one, and only its own render brings it back.
TEST(OivHorizonGiroTest, AfterTheWindowChangesShapeTheDiscIsPlacedAndDrawnAgain)
{
    REQUIRE_HEADLESS_GL(renderer);
    OverlayScene scene;
    renderer->render(scene.root, 800, 600);
    SoGetBoundingBoxAction(SbViewportRegion(300, 300)).apply(scene.root);

    const Image image = renderer->render(scene.root, 300, 300);
    EXPECT_NEAR(transformOf(scene.horizon)->translation.getValue()[0], -0.9f, 1e-5f);
    const Image::Extent e = litExtent(image);
    EXPECT_LE(e.left, 1);
    EXPECT_GE(e.bottom, 300 - 2);
}

TEST(OivHorizonGiroTest, WithoutAViewerOnlyTheRimAndTheBarAreDrawn)
{
    REQUIRE_HEADLESS_GL(renderer);
    OverlayScene scene;
    const Image image = renderer->render(scene.root, 800, 600);

    const int radius = 30;
    const Image::Extent e = litExtent(image);
    EXPECT_LE(e.left, 1);
    EXPECT_GE(e.bottom, 598);
    EXPECT_NEAR(e.right - e.left, 2 * radius, 2);
    int white = 0;
    int coloured = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Image::Pixel p = image.at(x, y);
            if (isWhite(p))
                ++white;
            else if (!isBackground(p))
                ++coloured;
        }
    }
    // About the rim's circumference plus the bar's length, one pixel wide.
    EXPECT_GT(white, 200);
    EXPECT_LT(white, 400);
    EXPECT_EQ(coloured, 0);
    // Inside the disc, off the bar: background.
    EXPECT_TRUE(isBackground(image.at(radius, 600 - 1 - radius - radius / 2)));
}

TEST(OivHorizonGiroTest, ActionsOtherThanRenderRunNoAdjustment)
{
    REQUIRE_HEADLESS_GL(renderer);
    OverlayScene scene;
    OivHorizonGiro* horizon = scene.horizon;
    SoTransform* transform = transformOf(horizon);
    const SbViewportRegion square(300, 300);

    // Never rendered: the unit disc at the origin, whatever the action.
    SoGetBoundingBoxAction unplacedBox(square);
    unplacedBox.apply(horizon);
    const SbBox3f unit = unplacedBox.getBoundingBox();
    EXPECT_TRUE(unit.getMin().equals(SbVec3f(-1, -1, 0), 1e-6f));
    EXPECT_TRUE(unit.getMax().equals(SbVec3f(1, 1, 0), 1e-6f));
    SoRayPickAction unplacedPick(square);
    unplacedPick.setPoint(SbVec2s(150, 150));
    unplacedPick.apply(scene.root);
    ASSERT_NE(unplacedPick.getPickedPoint(), nullptr);
    EXPECT_EQ(unplacedPick.getPickedPoint()->getPath()->getTail(), lineSetOf(horizon));
    EXPECT_EQ(transform->scaleFactor.getValue(), SbVec3f(1, 1, 1));
    EXPECT_EQ(transform->translation.getValue(), SbVec3f(0, 0, 0));

    // A render in an 800 x 600 window places the disc; the split is that of
    // a level camera.
    OivHorizonGiroAccess::split(horizon, levelUpMinusZ());
    renderer->render(scene.root, 800, 600);
    const SbVec3f placed = transform->translation.getValue();
    ASSERT_NEAR(placed[0], -1.233333f, 1e-5f);
    const std::vector<int32_t> sky = values(skyOf(horizon)->coordIndex);
    const std::vector<int32_t> ground = values(groundOf(horizon)->coordIndex);
    auto expectUnchanged = [&] {
        EXPECT_EQ(transform->translation.getValue(), placed);
        EXPECT_EQ(transform->scaleFactor.getValue(), SbVec3f(0.1f, 0.1f, 0.1f));
        EXPECT_EQ(values(skyOf(horizon)->coordIndex), sky);
        EXPECT_EQ(values(groundOf(horizon)->coordIndex), ground);
    };

    // A bounding box in a square viewport still sees the 4:3 placement.
    SoGetBoundingBoxAction box(square);
    box.apply(scene.root);
    const SbBox3f placedBox = box.getBoundingBox();
    EXPECT_TRUE(placedBox.getMin().equals(SbVec3f(-4.0f / 3, -1, -1), 1e-5f));
    EXPECT_TRUE(placedBox.getMax().equals(SbVec3f(-4.0f / 3 + 0.2f, -0.8f, -1), 1e-5f));
    expectUnchanged();

    // A pick in the upper half of the placed disc hits the sky polygon.
    SoRayPickAction pick(SbViewportRegion(800, 600));
    pick.setPoint(SbVec2s(30, 45));  // pixels from the lower-left corner
    pick.apply(scene.root);
    const SoPickedPoint* picked = pick.getPickedPoint();
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->getPath()->getTail(), skyOf(horizon));
    expectUnchanged();

    SoSearchAction search;
    search.setType(SoIndexedFaceSet::getClassTypeId());
    search.setInterest(SoSearchAction::ALL);
    search.apply(scene.root);
    EXPECT_EQ(search.getPaths().getLength(), 2);
    expectUnchanged();

    // What is written is the placement of the last render.
    void* buffer = nullptr;
    std::string text;
    {
        SoOutput out;
        out.setBuffer(nullptr, 0, realloc);
        SoWriteAction write(&out);
        write.apply(scene.root);
        size_t size = 0;
        out.getBuffer(buffer, size);
        text.assign(static_cast<const char*>(buffer), size);
    }
    std::free(buffer);
    SbString translation;
    transform->translation.get(translation);
    EXPECT_NE(text.find(std::string("translation ") + translation.getString()), std::string::npos);
    EXPECT_NE(text.find("OivHorizonGiro"), std::string::npos);
    expectUnchanged();
}
