// The navigation cube in the overlay layer, drawn headless with a camera
// handed in: its parts drawn where partAt says they are, clicks that view the
// scene from each part (flipped on the face in front, rolled, home), drags
// that orbit, the host told of each change, its hover, its size in every
// window and pixel ratio, its face names, and the node in scene files.

#include "CoinRef.h"
#include "support/HeadlessRenderer.h"
#include "support/SceneText.h"

#include <OivNorvNodes/OivViewCube.h>
#include <OivNorvNodes/OivViewOrientation.h>
#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/nodes/SoAsciiText.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTransparencyType.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

const SbVec3f zUp(0, 0, 1);

SbVec3f unit(SbVec3f v)
{
    v.normalize();
    return v;
}

SbVec3f turned(const SbRotation& r, const SbVec3f& v)
{
    SbVec3f out;
    r.multVec(v, out);
    return out;
}

SbVec3f viewOf(const SoCamera* camera)
{
    return turned(camera->orientation.getValue(), SbVec3f(0, 0, -1));
}

SbVec3f upOf(const SoCamera* camera)
{
    return turned(camera->orientation.getValue(), SbVec3f(0, 1, 0));
}

SbVec3f focalPointOf(const SoCamera* camera)
{
    return camera->position.getValue() + viewOf(camera) * camera->focalDistance.getValue();
}

// A z-up host: a cube at the origin under a camera 10 away looking at it,
// the layer with only its view cube shown, turns without delay.
class CubeScene {
public:
    explicit CubeScene(const SbVec3f& view, int width = 400, int height = 300)
        : width_(width), height_(height)
    {
        camera_ = new SoPerspectiveCamera;
        root_->addChild(camera_);
        root_->addChild(new SoCube);
        look(view, zUp);
        layer_.reset(new OivViewerOverlays);
        layer_->setCamera(camera_);
        layer_->setWorldUp(zUp);
        layer_->setCompassVisible(false);
        layer_->setHorizonVisible(false);
        layer_->setViewCubeVisible(true);
        layer_->setTurnDuration(0);
        layer_->addViewChangedCallback(countCB, &changes);
        root_->addChild(layer_->sceneGraph());
    }
    ~CubeScene()
    {
        layer_.reset();
        root_.reset();
    }

    void look(const SbVec3f& view, const SbVec3f& up)
    {
        camera_->orientation = oivLookAlong(view, up);
        camera_->focalDistance = 10;
        camera_->position = -unit(view) * 10.0f;
    }

    Image draw(HeadlessRenderer* renderer) { return renderer->render(root_, width_, height_); }
    // The overlays alone, on black.
    Image drawOverlays(HeadlessRenderer* renderer)
    {
        return renderer->render(layer_->sceneGraph(), width_, height_);
    }

    // The middle of the pixels where partAt finds the part, or (-1, -1).
    SbVec2s find(OivViewerOverlays::Part::Kind kind, const SbVec3f& direction = SbVec3f(0, 0, 0)) const
    {
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const OivViewerOverlays::Part part = layer_->partAt(SbVec2s(x, y));
                if (part.kind == kind && (kind != OivViewerOverlays::Part::CUBE ||
                                          part.direction.equals(unit(direction), 1e-4f))) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        if (n == 0)
            return SbVec2s(-1, -1);
        return SbVec2s(static_cast<short>(std::lround(sx / n)), static_cast<short>(std::lround(sy / n)));
    }

    bool button(const SbVec2s& at, bool down)
    {
        SoMouseButtonEvent event;
        event.setButton(SoMouseButtonEvent::BUTTON1);
        event.setState(down ? SoButtonEvent::DOWN : SoButtonEvent::UP);
        event.setPosition(at);
        return layer_->processEvent(&event);
    }
    bool move(const SbVec2s& at)
    {
        SoLocation2Event event;
        event.setPosition(at);
        return layer_->processEvent(&event);
    }
    bool click(const SbVec2s& at)
    {
        const bool press = button(at, true);
        const bool release = button(at, false);
        return press && release;
    }

    OivViewerOverlays& layer() { return *layer_; }
    SoCamera* camera() const { return camera_; }
    int changes = 0;

private:
    static void countCB(void* count, OivViewerOverlays*) { ++*static_cast<int*>(count); }

    int width_, height_;
    CoinRef<SoSeparator> root_{new SoSeparator};
    SoPerspectiveCamera* camera_;
    std::unique_ptr<OivViewerOverlays> layer_;
};

// The view after a click: along -direction, the world's up on top (the
// camera's right level), the focal point kept, the host told once.
void expectViewFrom(const CubeScene& scene, const SbVec3f& direction, const SbVec3f& focalPoint)
{
    EXPECT_TRUE(viewOf(scene.camera()).equals(-unit(direction), 1e-4f));
    const SbVec3f right = turned(scene.camera()->orientation.getValue(), SbVec3f(1, 0, 0));
    EXPECT_NEAR(right.dot(zUp), 0.0f, 1e-4f);
    EXPECT_TRUE(focalPointOf(scene.camera()).equals(focalPoint, 1e-3f));
}

const SbVec3f isoView(-1, 1, -1);  // from the front (-y), right (+x) and top

TEST(OivViewCubeTest, FromACornerTheThreeNearFacesAreFoundWhereTheCubeIsDrawn)
{
    REQUIRE_HEADLESS_GL(renderer);
    CubeScene scene(isoView);
    const Image image = scene.drawOverlays(renderer);
    const SbVec3f towardEye = -unit(isoView);
    auto onCube = [&](int x, int y) {
        return scene.layer().partAt(SbVec2s(x, y)).kind == OivViewerOverlays::Part::CUBE;
    };
    int inside = 0, drawn = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const OivViewerOverlays::Part part = scene.layer().partAt(SbVec2s(x, y));
            if (part.kind != OivViewerOverlays::Part::CUBE)
                continue;
            // None of the far side.
            EXPECT_GT(part.direction.dot(towardEye), 0.0f);
            // Inside the cube, away from the pointer's slack round it, the
            // cube is drawn.
            if (!onCube(x - 6, y) || !onCube(x + 6, y) || !onCube(x, y - 6) || !onCube(x, y + 6))
                continue;
            ++inside;
            const Image::Pixel p = image.at(x, 299 - y);
            drawn += p.r + p.g + p.b > 30 ? 1 : 0;
        }
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(drawn, inside);
    // The faces toward the eye: the right one right of the front one, the
    // top one above both.
    const SbVec2s right = scene.find(OivViewerOverlays::Part::CUBE, SbVec3f(1, 0, 0));
    const SbVec2s front = scene.find(OivViewerOverlays::Part::CUBE, SbVec3f(0, -1, 0));
    const SbVec2s top = scene.find(OivViewerOverlays::Part::CUBE, SbVec3f(0, 0, 1));
    ASSERT_GE(right[0], 0);
    ASSERT_GE(front[0], 0);
    ASSERT_GE(top[0], 0);
    EXPECT_GT(right[0], front[0]);
    EXPECT_GT(top[1], right[1]);
    EXPECT_GT(top[1], front[1]);
    for (const SbVec3f& far : {SbVec3f(-1, 0, 0), SbVec3f(0, 1, 0), SbVec3f(0, 0, -1)})
        EXPECT_EQ(scene.find(OivViewerOverlays::Part::CUBE, far)[0], -1);
}

TEST(OivViewCubeTest, AClickOnAFaceAnEdgeOrACornerViewsFromItsSide)
{
    REQUIRE_HEADLESS_GL(renderer);
    struct Case {
        const char* name;
        SbVec3f view;  // the camera's, before
        SbVec3f part;
    };
    const Case cases[] = {
        {"face, from the front",   isoView,              SbVec3f(1, 0, 0)},
        {"edge, from the front",   isoView,              SbVec3f(1, -1, 0)},
        {"corner, from the front", isoView,              SbVec3f(1, -1, -1)},
        {"face, from behind",      SbVec3f(1, -1, -1),   SbVec3f(-1, 0, 0)},
        {"edge, from behind",      SbVec3f(1, -1, -1),   SbVec3f(-1, 1, 0)},
        {"corner, from behind",    SbVec3f(1, -1, -1),   SbVec3f(-1, 1, -1)},
        {"edge, from below",       SbVec3f(-1, 1, 1),    SbVec3f(1, 0, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CubeScene scene(c.view);
        scene.draw(renderer);
        const SbVec2s at = scene.find(OivViewerOverlays::Part::CUBE, c.part);
        ASSERT_GE(at[0], 0);
        const SbVec3f focalPoint = focalPointOf(scene.camera());
        EXPECT_TRUE(scene.click(at));
        expectViewFrom(scene, c.part, focalPoint);
        EXPECT_EQ(scene.changes, 1);
    }
}

// The corner the camera already looks from, as the face in front, turns
// the view to the opposite side.
TEST(OivViewCubeTest, ThePartTheViewIsFromTurnsToTheOppositeSide)
{
    REQUIRE_HEADLESS_GL(renderer);
    CubeScene scene(isoView);
    scene.draw(renderer);
    const SbVec3f corner(1, -1, 1);
    const SbVec2s at = scene.find(OivViewerOverlays::Part::CUBE, corner);
    ASSERT_GE(at[0], 0);
    const SbVec3f focalPoint = focalPointOf(scene.camera());
    EXPECT_TRUE(scene.click(at));
    expectViewFrom(scene, -corner, focalPoint);
}

// From straight above the picture's top is where the camera faced; from
// below, where it had its back.
TEST(OivViewCubeTest, TopAndBottomKeepTheHeading)
{
    REQUIRE_HEADLESS_GL(renderer);
    const SbVec3f heading = unit(SbVec3f(1, 2, 0));
    for (float pitch : {-0.5f, 0.5f}) {
        SCOPED_TRACE(pitch);
        CubeScene scene(heading + SbVec3f(0, 0, pitch));
        scene.draw(renderer);
        const SbVec3f face(0, 0, pitch < 0 ? 1.0f : -1.0f);
        const SbVec2s at = scene.find(OivViewerOverlays::Part::CUBE, face);
        ASSERT_GE(at[0], 0);
        EXPECT_TRUE(scene.click(at));
        EXPECT_TRUE(viewOf(scene.camera()).equals(-face, 1e-4f));
        EXPECT_TRUE(upOf(scene.camera()).equals(pitch < 0 ? heading : -heading, 1e-3f));
    }
}

TEST(OivViewCubeTest, TheFaceInFrontTurnsToTheOppositeOne)
{
    REQUIRE_HEADLESS_GL(renderer);
    CubeScene scene(SbVec3f(0, 1, 0));  // the front view, on the -y face
    scene.draw(renderer);
    const SbVec2s at = scene.find(OivViewerOverlays::Part::CUBE, SbVec3f(0, -1, 0));
    ASSERT_GE(at[0], 0);
    const SbVec3f focalPoint = focalPointOf(scene.camera());
    EXPECT_TRUE(scene.click(at));
    expectViewFrom(scene, SbVec3f(0, 1, 0), focalPoint);
}

TEST(OivViewCubeTest, TheRollButtonsTurnThePictureAQuarterEachWay)
{
    REQUIRE_HEADLESS_GL(renderer);
    for (OivViewerOverlays::Part::Kind kind :
         {OivViewerOverlays::Part::ROLL_CLOCKWISE, OivViewerOverlays::Part::ROLL_COUNTERCLOCKWISE}) {
        SCOPED_TRACE(kind);
        CubeScene scene(isoView);
        scene.draw(renderer);
        const SbVec3f view = viewOf(scene.camera());
        const SbVec3f right = turned(scene.camera()->orientation.getValue(), SbVec3f(1, 0, 0));
        const SbVec3f up = upOf(scene.camera());
        const SbVec2s at = scene.find(kind);
        ASSERT_GE(at[0], 0);
        EXPECT_TRUE(scene.click(at));
        EXPECT_TRUE(viewOf(scene.camera()).equals(view, 1e-4f));
        // Clockwise, the old top is now on the right: the new top is what
        // was on the left.
        const SbVec3f top = kind == OivViewerOverlays::Part::ROLL_CLOCKWISE ? -right : right;
        EXPECT_TRUE(upOf(scene.camera()).equals(top, 1e-4f));
        const SbVec3f newRight = turned(scene.camera()->orientation.getValue(), SbVec3f(1, 0, 0));
        EXPECT_TRUE(newRight.equals(kind == OivViewerOverlays::Part::ROLL_CLOCKWISE ? up : -up, 1e-4f));
        EXPECT_EQ(scene.changes, 1);
    }
}

TEST(OivViewCubeTest, HomeIsTheFirstFramesViewUntilOneIsSet)
{
    REQUIRE_HEADLESS_GL(renderer);
    CubeScene scene(isoView);
    scene.draw(renderer);
    const SbRotation first = scene.camera()->orientation.getValue();
    EXPECT_TRUE(scene.layer().getHomeView().equals(first, 1e-6f));
    scene.look(SbVec3f(0, 1, 0), zUp);
    scene.draw(renderer);
    ASSERT_TRUE(scene.click(scene.find(OivViewerOverlays::Part::HOME)));
    EXPECT_TRUE(viewOf(scene.camera()).equals(unit(isoView), 1e-4f));

    const SbRotation set = oivLookAlong(SbVec3f(0, 0, -1), SbVec3f(0, 1, 0));
    scene.layer().setHomeView(set);
    scene.draw(renderer);
    ASSERT_TRUE(scene.click(scene.find(OivViewerOverlays::Part::HOME)));
    EXPECT_TRUE(viewOf(scene.camera()).equals(SbVec3f(0, 0, -1), 1e-4f));
    EXPECT_EQ(scene.changes, 2);
}

// A drag on the cube orbits about the focal point: right, the scene turns
// right about the up (the camera goes left round it); up, the camera goes
// under it; never past the poles; every event the layer's; the host told
// once, at the release.
TEST(OivViewCubeTest, ADragOnTheCubeOrbitsAndStopsAtThePoles)
{
    REQUIRE_HEADLESS_GL(renderer);
    CubeScene scene(SbVec3f(0, 1, 0));
    scene.draw(renderer);
    const SbVec2s at = scene.find(OivViewerOverlays::Part::CUBE, SbVec3f(0, -1, 0));
    ASSERT_GE(at[0], 0);
    const SbVec3f focalPoint = focalPointOf(scene.camera());
    // The cube is 80 pixels wide: across it, a quarter turn.
    EXPECT_TRUE(scene.button(at, true));
    for (int step = 1; step <= 8; ++step)
        EXPECT_TRUE(scene.move(SbVec2s(at[0] + 10 * step, at[1])));
    EXPECT_EQ(scene.changes, 0);
    EXPECT_TRUE(scene.button(SbVec2s(at[0] + 80, at[1]), false));
    EXPECT_EQ(scene.changes, 1);
    // Looking along +y before; the camera went round to the -x side of the
    // scene, looking along +x.
    EXPECT_TRUE(viewOf(scene.camera()).equals(SbVec3f(1, 0, 0), 1e-3f));
    EXPECT_TRUE(focalPointOf(scene.camera()).equals(focalPoint, 1e-3f));
    EXPECT_NEAR((scene.camera()->position.getValue() - focalPoint).length(), 10.0f, 1e-3f);

    // Up, far beyond the pole: the camera looks up from below, no further.
    scene.draw(renderer);
    const SbVec2s again = scene.find(OivViewerOverlays::Part::CUBE, SbVec3f(-1, 0, 0));
    ASSERT_GE(again[0], 0);
    EXPECT_TRUE(scene.button(again, true));
    for (int step = 1; step <= 30; ++step)
        EXPECT_TRUE(scene.move(SbVec2s(again[0], again[1] + 10 * step)));
    EXPECT_TRUE(scene.button(SbVec2s(again[0], again[1] + 300), false));
    const SbVec3f view = viewOf(scene.camera());
    EXPECT_GT(view.dot(zUp), 0.999f);
    // Not over the top: still tilted towards +x, the way it looked, and the
    // picture's top towards the side the camera came from.
    EXPECT_GE(view[0], 0.0f);
    EXPECT_GT(upOf(scene.camera()).dot(SbVec3f(-1, 0, 0)), 0.99f);
    EXPECT_NEAR((scene.camera()->position.getValue() - focalPoint).length(), 10.0f, 1e-3f);
    EXPECT_EQ(scene.changes, 2);
}

TEST(OivViewCubeTest, ThePartUnderThePointerIsLit)
{
    REQUIRE_HEADLESS_GL(renderer);
    CubeScene scene(isoView);
    const Image plain = scene.draw(renderer);
    const SbVec2s at = scene.find(OivViewerOverlays::Part::CUBE, SbVec3f(1, -1, 1));
    ASSERT_GE(at[0], 0);
    EXPECT_FALSE(scene.move(at));
    EXPECT_TRUE(scene.layer().isPointerOverPart());
    const Image lit = scene.draw(renderer);
    const Image::Pixel before = plain.at(at[0], 299 - at[1]);
    const Image::Pixel after = lit.at(at[0], 299 - at[1]);
    EXPECT_GT(after.r + after.g, before.r + before.g + 40);
    EXPECT_LT(lit.countDifferences(plain, 8), 1500);  // that part only
    EXPECT_FALSE(scene.move(SbVec2s(20, 20)));
    EXPECT_FALSE(scene.layer().isPointerOverPart());
    EXPECT_EQ(scene.draw(renderer).countDifferences(plain, 0), 0);
}

// The control (cube and buttons) in the quarter of the view at its corner,
// 2 pixels from the sides, at its width times the pixel ratio where that
// fits.
TEST(OivViewCubeTest, TheControlStaysInItsCornerAtEverySizeAndRatio)
{
    REQUIRE_HEADLESS_GL(renderer);
    struct Case {
        int width, height;
        float ratio, size;
        OivViewerOverlays::Corner corner;
        float cubeWidth;  // device pixels; 0: whatever fits
    };
    const Case cases[] = {
        {400, 300, 1, 80, OivViewerOverlays::UPPER_RIGHT, 80},
        {800, 600, 2, 80, OivViewerOverlays::LOWER_LEFT, 160},
        {800, 600, 1.5f, 80, OivViewerOverlays::UPPER_LEFT, 120},
        {400, 300, 1, 300, OivViewerOverlays::LOWER_RIGHT, 0},
        {120, 90, 1, 80, OivViewerOverlays::UPPER_RIGHT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                     std::to_string(c.ratio));
        CubeScene scene(SbVec3f(0, 1, 0), c.width, c.height);
        scene.layer().setPixelRatio(c.ratio);
        scene.layer().setViewCubeSize(c.size);
        scene.layer().setViewCubeCorner(c.corner);
        // What the overlays draw, rows from the top.
        const Image image = scene.drawOverlays(renderer);
        int x0 = c.width, x1 = -1, y0 = c.height, y1 = -1;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const Image::Pixel p = image.at(x, c.height - 1 - y);
                if (p.r + p.g + p.b <= 30)
                    continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        ASSERT_GE(x1, 0);
        const bool right = c.corner == OivViewerOverlays::UPPER_RIGHT ||
                           c.corner == OivViewerOverlays::LOWER_RIGHT;
        const bool upper = c.corner == OivViewerOverlays::UPPER_RIGHT ||
                           c.corner == OivViewerOverlays::UPPER_LEFT;
        EXPECT_GE(x0, right ? c.width / 2 : 2);
        EXPECT_LE(x1, right ? c.width - 3 : c.width / 2);
        EXPECT_GE(y0, upper ? c.height / 2 : 2);
        EXPECT_LE(y1, upper ? c.height - 3 : c.height / 2);
        // The control spans 1.73 cube widths (the buttons beside it).
        if (c.cubeWidth > 0)
            EXPECT_NEAR(x1 - x0 + 1, 1.73f * c.cubeWidth, 3.0f);
    }
}

TEST(OivViewCubeTest, FaceNamesFollowTheWorldUpUntilTheHostSetsThem)
{
    struct Case {
        SbVec3f up;
        const char* names[6];
    };
    const Case cases[] = {
        {SbVec3f(0, 0, 1),  {"Right", "Left", "Back", "Front", "Top", "Bottom"}},
        {SbVec3f(0, 1, 0),  {"Right", "Left", "Top", "Bottom", "Front", "Back"}},
        {SbVec3f(0, 0, -1), {"N", "S", "E", "W", "Bottom", "Top"}},
        {SbVec3f(1, 1, 0),  {"+X", "-X", "+Y", "-Y", "+Z", "-Z"}},
    };
    OivViewerOverlays layer;
    for (const Case& c : cases) {
        layer.setWorldUp(c.up);
        for (int face = 0; face < 6; ++face)
            EXPECT_EQ(std::string(layer.getViewCubeLabel(face).getString()), c.names[face]) << face;
    }
    layer.setViewCubeLabels("Est", "Ouest", "Nord", "Sud", "Haut", "Bas");
    layer.setWorldUp(SbVec3f(0, 0, 1));
    EXPECT_EQ(std::string(layer.getViewCubeLabel(0).getString()), "Est");
    EXPECT_EQ(std::string(layer.getViewCubeLabel(5).getString()), "Bas");
    EXPECT_EQ(std::string(layer.viewCube()->getFaceName(3).getString()), "Sud");
    EXPECT_EQ(layer.getViewCubeLabel(6).getLength(), 0);
}

TEST(OivViewCubeTest, TheCubeIsWrittenAndReadBackAsItself)
{
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "ascii");
        CoinRef<SoSeparator> root(new SoSeparator);
        auto* cube = new OivViewCube;
        cube->setFaceName(0, "East side");
        root->addChild(cube);
        const std::string text = sceneText(root, binary);
        CoinRef<SoSeparator> read = readScene(text);
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->getNumChildren(), 1);
        ASSERT_EQ(read->getChild(0)->getTypeId(), OivViewCube::getClassTypeId());
        auto* back = static_cast<OivViewCube*>(read->getChild(0));
        EXPECT_EQ(back->getNumChildren(), cube->getNumChildren());
        EXPECT_EQ(std::string(back->getFaceName(0).getString()), "East side");
        EXPECT_EQ(std::string(back->getFaceName(1).getString()), "S");

        CoinRef<OivViewCube> copy(static_cast<OivViewCube*>(cube->copy()));
        EXPECT_EQ(std::string(copy->getFaceName(0).getString()), "East side");
        EXPECT_EQ(copy->getNumChildren(), cube->getNumChildren());
    }
}

// The cube node alone, large in the middle of a square view on white,
// turned for a camera looking along view, and the same picture with polygon
// text for its names: its children copied (a copy's names are plain
// AsciiText nodes) after a frame of the node has placed them.
class NodeOnWhite {
public:
    NodeOnWhite(const SbVec3f& view, int pixels) : pixels_(pixels)
    {
        camera_->orientation = oivLookAlong(view, zUp);
        cube_ = new OivViewCube;
        cube_->setCamera(camera_);
        cube_->setWorldUp(zUp);
        cube_->setOrigin(SbVec2f(0, 0));
        cube_->setScale(0.55f);
        const char* const names[6] = {"Right", "Left", "Back", "Front", "Top", "Bottom"};
        for (int face = 0; face < 6; ++face)
            cube_->setFaceName(face, names[face]);
        auto* transparency = new SoTransparencyType;
        transparency->value = SoTransparencyType::BLEND;
        for (SoSeparator* root : {textured_.get(), polygons_.get()}) {
            root->addChild(new SoOrthographicCamera);
            root->addChild(transparency);
        }
        textured_->addChild(cube_);
    }

    OivViewCube* cube() const { return cube_; }
    Image textured(HeadlessRenderer* renderer) { return renderer->render(textured_, pixels_, pixels_, white); }
    Image polygons(HeadlessRenderer* renderer)
    {
        textured(renderer);
        polygons_->removeAllChildren();
        polygons_->addChild(new SoOrthographicCamera);
        auto* children = new SoSeparator;
        children->ref();
        for (int i = 1; i < cube_->getNumChildren(); ++i)
            children->addChild(cube_->getChild(i));
        polygons_->addChild(children->copy());
        children->unref();
        return renderer->render(polygons_, pixels_, pixels_, white);
    }

    // Where the middle of face (0 to 5) lies, pixels from the image's top
    // left, and half its side on the screen.
    SbVec2f middleOf(int face) const
    {
        SbVec3f d(0, 0, 0);
        d[face / 2] = face % 2 == 0 ? 1.0f : -1.0f;
        const SbVec3f on = turned(camera_->orientation.getValue().inverse(), d);
        const float half = 0.5f * pixels_;
        return SbVec2f(half + on[0] * 0.55f * half, half - on[1] * 0.55f * half);
    }
    // Within the face's rim (0.68 of the cube's half width) face on.
    float faceHalf() const { return 0.55f * 0.5f * pixels_ * 0.6f; }
    // Whether face turns toward the eye enough to read.
    bool faces(int face) const
    {
        SbVec3f d(0, 0, 0);
        d[face / 2] = face % 2 == 0 ? 1.0f : -1.0f;
        return turned(camera_->orientation.getValue().inverse(), d)[2] > 0.4f;
    }

private:
    const SbColor white{1, 1, 1};
    int pixels_;
    CoinRef<SoPerspectiveCamera> camera_{new SoPerspectiveCamera};
    CoinRef<SoSeparator> textured_{new SoSeparator};
    CoinRef<SoSeparator> polygons_{new SoSeparator};
    OivViewCube* cube_;
};

// A name's pixels: darker than halfway from the face's colour to the
// name's (the outline, as dark, lies outside the window looked at).
bool isName(const Image::Pixel& p)
{
    return p.r + p.g + p.b < (648 + 102) / 2;
}
// Close to the name's colour itself (26, 31, 46): a letter's inside.
bool isSolidName(const Image::Pixel& p)
{
    return p.r + p.g + p.b < 102 + 90;
}

// The pixels of the window about face's middle.
template <class Test>
std::vector<SbVec2s> pixelsOf(const Image& image, const NodeOnWhite& scene, int face, Test test)
{
    std::vector<SbVec2s> found;
    const SbVec2f middle = scene.middleOf(face);
    const int r = static_cast<int>(scene.faceHalf());
    for (int y = static_cast<int>(middle[1]) - r; y <= static_cast<int>(middle[1]) + r; ++y)
        for (int x = static_cast<int>(middle[0]) - r; x <= static_cast<int>(middle[0]) + r; ++x)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height && test(image.at(x, y)))
                found.push_back(SbVec2s(static_cast<short>(x), static_cast<short>(y)));
    return found;
}

// The names drawn from the texture cover the ground the polygon text did,
// on each face toward the eye; a face whose name is empty shows none.
TEST(OivViewCubeTest, TheNamesShowWherePolygonTextShowedThem)
{
    REQUIRE_HEADLESS_GL(renderer);
    struct Case {
        const char* name;
        SbVec3f view;
    };
    const Case cases[] = {
        {"front, right and top", isoView},
        {"back, left and bottom", SbVec3f(1, -1, 1)},
        {"front only",           SbVec3f(0, 1, 0)},
        {"right, tilted",        SbVec3f(-1, 0.3f, -0.2f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeOnWhite scene(c.view, 240);
        const Image textured = scene.textured(renderer);
        const Image polygons = scene.polygons(renderer);
        int shown = 0;
        for (int face = 0; face < 6; ++face) {
            if (!scene.faces(face))
                continue;
            SCOPED_TRACE(face);
            ++shown;
            const std::vector<SbVec2s> ours = pixelsOf(textured, scene, face, isName);
            const std::vector<SbVec2s> theirs = pixelsOf(polygons, scene, face, isName);
            ASSERT_GT(theirs.size(), 40u);
            // Both sets of letters on the same pixels but for their edges:
            // the polygon text is not smoothed, the texture is (measured:
            // 0.80 to 0.95 of either set in both).
            int both = 0;
            for (const SbVec2s& p : ours)
                both += std::count(theirs.begin(), theirs.end(), p) > 0 ? 1 : 0;
            const size_t either = ours.size() + theirs.size() - both;
            EXPECT_GT(static_cast<float>(both) / either, 0.7f)
                << ours.size() << " pixels against " << theirs.size();
        }
        EXPECT_GE(shown, 1);
    }

    // The front face's name emptied: that face as with no names at all,
    // the others as before.
    NodeOnWhite scene(isoView, 240);
    const int front = 3, top = 4;
    const Image named = scene.textured(renderer);
    scene.cube()->setFaceName(front, "");
    const Image image = scene.textured(renderer);
    for (int face = 0; face < 6; ++face)
        scene.cube()->setFaceName(face, "");
    const Image none = scene.textured(renderer);
    EXPECT_EQ(pixelsOf(image, scene, front, isName), pixelsOf(none, scene, front, isName));
    EXPECT_GT(pixelsOf(named, scene, front, isName).size(), pixelsOf(none, scene, front, isName).size() + 40);
    EXPECT_EQ(pixelsOf(image, scene, top, isName), pixelsOf(named, scene, top, isName));
}

// At the pixel ratios 1 and 2 the names have the letters' own colour
// inside and thin edges: most of a name's pixels are solid, and the solid
// ones grow with the square of the ratio. The shares asked for lie between
// those measured (0.64 and 0.84) and those of a texture set at half the
// size shown, magnified (0.42 and 0.65).
TEST(OivViewCubeTest, TheNamesStayCrispAtEachPixelRatio)
{
    REQUIRE_HEADLESS_GL(renderer);
    struct Case {
        int ratio;
        float solidShare;
    };
    const Case cases[] = {{1, 0.55f}, {2, 0.75f}};
    const int front = 3;
    size_t solidAtOne = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        NodeOnWhite scene(SbVec3f(0, 1, 0), 160 * c.ratio);
        const Image image = scene.textured(renderer);
        const size_t name = pixelsOf(image, scene, front, isName).size();
        const size_t solid = pixelsOf(image, scene, front, isSolidName).size();
        ASSERT_GT(name, 0u);
        EXPECT_GT(static_cast<float>(solid) / name, c.solidShare) << solid << " of " << name;
        if (c.ratio == 1)
            solidAtOne = solid;
        else
            EXPECT_GT(solid, 3 * solidAtOne);
    }
}

// Written, the cube is what it was with polygon text: every name an
// AsciiText with its values, the same bytes as a cube whose names are plain
// AsciiText nodes (its children copied), in ASCII and in binary.
TEST(OivViewCubeTest, TheCubeWritesItsNamesAsPlainAsciiText)
{
    CoinRef<OivViewCube> cube(new OivViewCube);
    cube->setFaceName(2, "Nord");
    auto* children = new SoSeparator;
    children->ref();
    for (int i = 0; i < cube->getNumChildren(); ++i)
        children->addChild(cube->getChild(i));
    CoinRef<SoSeparator> plain(static_cast<SoSeparator*>(children->copy()));
    children->unref();
    const std::string text = sceneText(cube.get());
    // The plain group's children, as the cube writes its own: after the
    // group's opening line, up to its closing brace.
    const std::string written = sceneText(plain.get());
    const std::string opening = "Separator {\n";
    ASSERT_NE(written.find(opening), std::string::npos);
    const std::string inside = written.substr(written.find(opening) + opening.size());
    ASSERT_GT(inside.size(), 1000u);
    ASSERT_GE(text.size(), inside.size());
    EXPECT_EQ(text.substr(text.size() - inside.size()), inside);
    EXPECT_EQ(text.find("fields [ SFString string"), std::string::npos);
    int names = 0;
    for (size_t at = text.find("AsciiText {"); at != std::string::npos; at = text.find("AsciiText {", at + 1))
        ++names;
    EXPECT_EQ(names, 6);
    EXPECT_NE(text.find("string \"Nord\""), std::string::npos);
    for (int i = 0; i < cube->getNumChildren(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sceneText(cube->getChild(i), true), sceneText(plain->getChild(i), true));
        EXPECT_EQ(sceneText(cube->getChild(i)), sceneText(plain->getChild(i)));
    }
}

}  // namespace
