// The axis labels of the overlay layer and its placement of the compass, in
// frames of the layer's graph drawn headless: where the labels sit, that
// they read alike at any roll and on any background, and that glyph and
// labels stay inside the view.

#include "CoinRef.h"
#include "input/OivOverlayPart.h"

#include "support/CompassProbe.h"
#include "support/HeadlessRenderer.h"
#include "support/RealPick.h"

#include <OivNorvNodes/OivBaseCompass.h>
#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/SbRotation.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSwitch.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

const float quarter = static_cast<float>(M_PI / 2);

// The layer without a viewer, only its compass, in a y-up world: the labels
// are X, Y and Z. Without a viewer the compass leaves its turn alone, so a
// test sets the turn a camera would give.
struct Layer {
    OivViewerOverlays overlays{nullptr};

    explicit Layer(OivCompass::CompassType glyph = OivCompass::ARROW)
    {
        overlays.setHorizonVisible(false);
        overlays.setWorldUp(SbVec3f(0, 1, 0));
        overlays.compass()->setType(glyph);
    }

    // The compass as a camera of this orientation shows it.
    void view(const SbRotation& camera)
    {
        placementTransformOf(overlays.compass())->rotation = camera.inverse();
    }

    Image render(HeadlessRenderer* renderer, int width, int height,
                 const SbColor& background = SbColor(0, 0, 0))
    {
        return renderer->render(overlays.sceneGraph(), width, height, background);
    }

    // The glyph's centre in the image, from its origin (row 0 at the top).
    SbVec2f centre(int width, int height) const
    {
        const SbVec2f origin = overlays.compass()->getOrigin();
        return SbVec2f(0.5f * width * (1 + origin[0]), 0.5f * height * (1 + origin[1]));
    }
};

bool isLight(const Image::Pixel& p)
{
    return p.r > 200 && p.g > 200 && p.b > 200;
}
bool isDark(const Image::Pixel& p)
{
    return p.r < 40 && p.g < 40 && p.b < 40;
}

// The pixels of image that pass test, as a mask cut to the box holding them
// inside the rectangle [x0, x1) x [y0, y1); empty when there are none.
std::vector<std::string> maskIn(const Image& image, int x0, int y0, int x1, int y1,
                                const std::function<bool(const Image::Pixel&)>& test)
{
    int left = x1, right = x0 - 1, top = y1, bottom = y0 - 1;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x)
            if (test(image.at(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    std::vector<std::string> rows;
    for (int y = top; y <= bottom; ++y) {
        std::string row;
        for (int x = left; x <= right; ++x)
            row += test(image.at(x, y)) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

int count(const std::vector<std::string>& mask)
{
    int n = 0;
    for (const std::string& row : mask)
        for (char c : row)
            n += c == '#' ? 1 : 0;
    return n;
}

// The regions of a 300 x 300 image beside the glyph's centre c, beyond its
// reach r: right, left, above and below it, each a band 24 pixels wide.
struct Beside {
    int cx, cy, r;
    std::vector<std::string> in(const Image& image, int side,
                                const std::function<bool(const Image::Pixel&)>& test) const
    {
        const int band = 12;
        switch (side) {
        case 0: return maskIn(image, cx + r, cy - band, image.width, cy + band, test);  // right
        case 1: return maskIn(image, 0, cy - band, cx - r, cy + band, test);            // left
        case 2: return maskIn(image, cx - band, 0, cx + band, cy - r, test);            // above
        default: return maskIn(image, cx - band, cy + r, cx + band, image.height, test);  // below
        }
    }
};
enum { RIGHT, LEFT, ABOVE, BELOW };

// The middle of the light pixels beside the glyph on one side, in window
// pixels from the lower left, as events and picks take them; (-1, -1) when
// there are none.
SbVec2s middleOfLetters(const Image& image, const Beside& beside, int side)
{
    int sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const bool near = side == LEFT || side == RIGHT ? std::abs(y - beside.cy) < 12
                                                            : std::abs(x - beside.cx) < 12;
            const bool beyond = side == LEFT    ? x < beside.cx - beside.r
                                : side == RIGHT ? x > beside.cx + beside.r
                                : side == ABOVE ? y < beside.cy - beside.r
                                                : y > beside.cy + beside.r;
            if (near && beyond && isLight(image.at(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    if (n == 0)
        return SbVec2s(-1, -1);
    return SbVec2s(static_cast<short>(sx / n), static_cast<short>(image.height - 1 - sy / n));
}

Beside besideGlyph(const Layer& layer, int size)
{
    const SbVec2f c = layer.centre(size, size);
    // The arrow reaches about 1.06 of its scale, 0.1 of half the side.
    const int reach = static_cast<int>(std::ceil(1.1f * 0.1f * 0.5f * size));
    return Beside{static_cast<int>(std::lround(c[0])), static_cast<int>(std::lround(c[1])), reach};
}

TEST(OivOverlayLabelsTest, TheDefaultTextsFollowTheWorldAndSetOnesStay)
{
    OivViewerOverlays overlays(nullptr);
    EXPECT_TRUE(overlays.isAxisLabelsVisible());
    const char* const zDown[3] = {"N", "E", "D"};
    const char* const yUp[3] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(std::string(overlays.getAxisLabel(axis).getString()), zDown[axis]);
    overlays.setWorldUp(SbVec3f(0, 2, 0));
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(std::string(overlays.getAxisLabel(axis).getString()), yUp[axis]);
    overlays.setAxisLabels("East", "North", "Up");
    overlays.setWorldUp(SbVec3f(0, 0, -1));
    EXPECT_EQ(std::string(overlays.getAxisLabel(0).getString()), "East");
    EXPECT_EQ(std::string(overlays.getAxisLabel(2).getString()), "Up");
    EXPECT_EQ(std::string(overlays.getAxisLabel(3).getString()), "");
    overlays.setAxisLabelsVisible(false);
    EXPECT_FALSE(overlays.isAxisLabelsVisible());
}

// Seen from the front, y up: X to the right of the glyph, Y above it, and Z,
// pointing at the viewer, nowhere.
TEST(OivOverlayLabelsTest, InAFrontViewXIsRightOfTheGlyphAndYAboveIt)
{
    REQUIRE_HEADLESS_GL(renderer);
    Layer layer;
    layer.view(SbRotation::identity());
    const int size = 300;
    const Image image = layer.render(renderer, size, size);
    const Beside beside = besideGlyph(layer, size);
    EXPECT_GT(count(beside.in(image, RIGHT, isLight)), 10);
    EXPECT_GT(count(beside.in(image, ABOVE, isLight)), 10);
    EXPECT_EQ(count(beside.in(image, LEFT, isLight)), 0);
    EXPECT_EQ(count(beside.in(image, BELOW, isLight)), 0);
    // No label lies on the glyph: every light pixel is beyond its reach.
    const std::vector<std::string> onGlyph =
        maskIn(image, beside.cx - beside.r, beside.cy - beside.r, beside.cx + beside.r,
               beside.cy + beside.r, isLight);
    EXPECT_EQ(count(onGlyph), 0);

    layer.overlays.setAxisLabelsVisible(false);
    const Image without = layer.render(renderer, size, size);
    EXPECT_EQ(count(maskIn(without, 0, 0, size, size, isLight)), 0);
}

// Rolled half a turn, the labels go to the other sides of the glyph and
// keep their letters the right way up: the same pixels.
TEST(OivOverlayLabelsTest, RolledHalfATurnTheLabelsReadTheSame)
{
    REQUIRE_HEADLESS_GL(renderer);
    const int size = 300;
    Layer layer;
    layer.view(SbRotation::identity());
    const Image upright = layer.render(renderer, size, size);
    const Beside beside = besideGlyph(layer, size);
    layer.view(SbRotation(SbVec3f(0, 0, 1), 2 * quarter));
    const Image rolled = layer.render(renderer, size, size);

    const std::vector<std::string> x = beside.in(upright, RIGHT, isLight);
    const std::vector<std::string> y = beside.in(upright, ABOVE, isLight);
    ASSERT_GT(count(x), 10);
    ASSERT_GT(count(y), 10);
    EXPECT_NE(x, y);
    EXPECT_EQ(beside.in(rolled, LEFT, isLight), x);
    EXPECT_EQ(beside.in(rolled, BELOW, isLight), y);
    EXPECT_EQ(count(beside.in(rolled, RIGHT, isLight)), 0);
}

// Light letters in a dark outline: the letters show on black, the outline
// on white.
TEST(OivOverlayLabelsTest, TheLabelsShowOnBlackAndOnWhite)
{
    REQUIRE_HEADLESS_GL(renderer);
    const int size = 300;
    Layer layer;
    layer.view(SbRotation::identity());
    const Image onBlack = layer.render(renderer, size, size, SbColor(0, 0, 0));
    const Image onWhite = layer.render(renderer, size, size, SbColor(1, 1, 1));
    const Beside beside = besideGlyph(layer, size);
    for (int side : {RIGHT, ABOVE}) {
        SCOPED_TRACE(side == RIGHT ? "X" : "Y");
        const std::vector<std::string> letters = beside.in(onBlack, side, isLight);
        const std::vector<std::string> outline = beside.in(onWhite, side, isDark);
        ASSERT_GT(count(letters), 10);
        ASSERT_GT(count(outline), 10);
        // The outline rings the letters: a pixel wider and taller on each side.
        EXPECT_GE(outline.size(), letters.size() + 2);
        EXPECT_GE(outline[0].size(), letters[0].size() + 2);
    }
}

// The letters grow with the device pixel ratio, and stay crisp at every
// ratio, fractional ones too: their strokes keep pixels of full white, as
// texels land on pixels.
TEST(OivOverlayLabelsTest, TheLabelsFollowTheDevicePixelRatio)
{
    REQUIRE_HEADLESS_GL(renderer);
    const int size = 300;
    struct Label {
        std::vector<std::string> mask;
        int white = 0;
    };
    auto xLabel = [&](float ratio) {
        Layer layer;
        layer.overlays.setPixelRatio(ratio);
        layer.view(SbRotation::identity());
        const Image image = layer.render(renderer, size, size);
        const Beside beside = besideGlyph(layer, size);
        Label label;
        label.mask = maskIn(image, beside.cx + beside.r, beside.cy - 30, size, beside.cy + 30, isLight);
        for (int y = std::max(0, beside.cy - 30); y < std::min(size, beside.cy + 30); ++y)
            for (int x = beside.cx + beside.r; x < size; ++x) {
                const Image::Pixel p = image.at(x, y);
                label.white += p.r == 255 && p.g == 255 && p.b == 255 ? 1 : 0;
            }
        return label;
    };
    const Label single = xLabel(1.0f);
    ASSERT_GT(count(single.mask), 10);
    EXPECT_GT(single.white, 10);
    for (float ratio : {1.04f, 1.5f, 2.0f}) {
        SCOPED_TRACE(ratio);
        const Label scaled = xLabel(ratio);
        EXPECT_NEAR(static_cast<float>(scaled.mask.size()) / single.mask.size(), ratio, 0.35f);
        EXPECT_NEAR(static_cast<float>(scaled.mask[0].size()) / single.mask[0].size(), ratio, 0.35f);
        EXPECT_GT(scaled.white, 10 * ratio * ratio);
    }
}

// A label whose axis points nearly along the view hides; as it turns away
// from the view it shows.
TEST(OivOverlayLabelsTest, ALabelAlongTheViewHides)
{
    REQUIRE_HEADLESS_GL(renderer);
    const int size = 300;
    struct Case {
        const char* name;
        float tilt;  // degrees the camera turns about y, from the front
        bool xShows;
    };
    const Case cases[] = {
        {"front",           0, true},
        {"60 degrees",     60, true},
        {"80 degrees",     80, false},
        {"from the side",  90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layer layer;
        layer.view(SbRotation(SbVec3f(0, 1, 0), c.tilt * static_cast<float>(M_PI) / 180));
        const Image image = layer.render(renderer, size, size);
        const Beside beside = besideGlyph(layer, size);
        EXPECT_EQ(count(beside.in(image, RIGHT, isLight)) > 0, c.xShows);
    }
}

TEST(OivOverlayLabelsTest, AClickOnALabelIsAClickOnItsAxis)
{
    REQUIRE_HEADLESS_GL(renderer);
    const int size = 300;
    Layer layer;
    layer.view(SbRotation::identity());
    const Image image = layer.render(renderer, size, size);
    const Beside beside = besideGlyph(layer, size);
    const SbViewportRegion viewport(size, size);
    struct Case {
        const char* name;
        int side;
        SbVec3f axis;
    };
    const Case cases[] = {
        {"X", RIGHT, SbVec3f(1, 0, 0)},
        {"Y", ABOVE, SbVec3f(0, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SbVec2s pixel = middleOfLetters(image, beside, c.side);
        ASSERT_GE(pixel[0], 0);
        const OivOverlayPart part = realPartAt(layer.overlays.sceneGraph(), viewport, pixel, 0);
        EXPECT_EQ(part.kind, OivOverlayPart::AXIS);
        EXPECT_EQ(part.axis, c.axis);
        EXPECT_EQ(part.overlay, layer.overlays.compass()->getChild(3));
    }
}

// The pointer over a label lights it and its axis' part of the glyph, as
// over the part itself.
// In either palette: pale yellow, or orange in the colour-blind-safe one
// (pale yellow falls close to the white labels for tritanopia).
TEST(OivOverlayLabelsTest, ThePointerOverALabelLightsItAndItsAxis)
{
    REQUIRE_HEADLESS_GL(renderer);
    const int size = 300;
    auto isPaleYellow = [](const Image::Pixel& p) { return p.r > 200 && p.g > 200 && p.b < 160; };
    auto isOrange = [](const Image::Pixel& p) {
        return p.r > 200 && p.g > 120 && p.g < 190 && p.b < 60;
    };
    const struct {
        OivViewerOverlays::Palette palette;
        std::function<bool(const Image::Pixel&)> isLit;
    } palettes[] = {{OivViewerOverlays::DEFAULT, isPaleYellow},
                    {OivViewerOverlays::COLOR_BLIND_SAFE, isOrange}};
    for (const auto& palette : palettes) {
        SCOPED_TRACE(palette.palette);
        Layer layer;
        layer.overlays.setPalette(palette.palette);
        layer.view(SbRotation::identity());
        const Image before = layer.render(renderer, size, size);
        const Beside beside = besideGlyph(layer, size);
        const std::vector<std::string> y = beside.in(before, ABOVE, isLight);
        ASSERT_GT(count(y), 10);
        SoLocation2Event move;
        move.setPosition(middleOfLetters(before, beside, ABOVE));
        layer.overlays.processEvent(&move);
        EXPECT_TRUE(layer.overlays.isPointerOverPart());
        const Image lit = layer.render(renderer, size, size);

        EXPECT_GT(count(beside.in(lit, ABOVE, palette.isLit)), 10);
        EXPECT_EQ(count(beside.in(lit, RIGHT, palette.isLit)), 0);
        EXPECT_EQ(count(beside.in(before, ABOVE, palette.isLit)), 0);
        // The arrow's tip, its +y part, lighter.
        int glyphChanges = 0;
        for (int py = beside.cy - beside.r; py <= beside.cy; ++py)
            for (int px = beside.cx - beside.r; px <= beside.cx + beside.r; ++px) {
                const Image::Pixel a = lit.at(px, py);
                const Image::Pixel b = before.at(px, py);
                glyphChanges += a.r + a.g + a.b > b.r + b.g + b.b + 60 ? 1 : 0;
            }
        EXPECT_GT(glyphChanges, 10);
    }
}

// Glyph and labels whole inside the view and 2 pixels clear of its sides,
// for every glyph, turned any way, in windows of any shape.
TEST(OivOverlayLabelsTest, TheCompassStaysInsideTheView)
{
    REQUIRE_HEADLESS_GL(renderer);
    struct Glyph {
        const char* name;
        OivCompass::CompassType type;
    };
    const Glyph glyphs[] = {
        {"arrow", OivCompass::ARROW},
        {"star",  OivCompass::STAR},
        {"tree",  OivCompass::XMAS},
    };
    struct Attitude {
        const char* name;
        SbRotation camera;
    };
    const Attitude attitudes[] = {
        {"front",            SbRotation::identity()},
        {"rolled 90",        SbRotation(SbVec3f(0, 0, 1), quarter)},
        {"rolled -90",       SbRotation(SbVec3f(0, 0, 1), -quarter)},
        {"upside down",      SbRotation(SbVec3f(0, 0, 1), 2 * quarter)},
        {"from the side",    SbRotation(SbVec3f(0, 1, 0), quarter)},
        {"from above",       SbRotation(SbVec3f(1, 0, 0), -quarter)},
        {"iso",              SbRotation(SbVec3f(1, 0, 0), -0.6155f) * SbRotation(SbVec3f(0, 1, 0), -0.7854f)},
        {"rolled iso",       SbRotation(SbVec3f(0, 0, 1), 2.3f) * SbRotation(SbVec3f(1, 1, 0), 1.1f)},
        {"diagonal",         SbRotation(SbVec3f(1, 1, 1), 2.0f)},
    };
    struct Window {
        const char* name;
        int width, height;
    };
    const Window windows[] = {
        {"640x480", 640, 480},
        {"300x600", 300, 600},
        {"600x300", 600, 300},
        {"120x120", 120, 120},
        {"900x100", 900, 100},
    };
    for (const Glyph& g : glyphs) {
        Layer layer(g.type);
        for (const Attitude& a : attitudes) {
            for (const Window& w : windows) {
                SCOPED_TRACE(std::string(g.name) + ", " + a.name + ", " + w.name);
                layer.view(a.camera);
                // The tree's next frame shows all its lights.
                if (g.type == OivCompass::XMAS) {
                    auto* tree = static_cast<OivBaseCompass*>(layer.overlays.compass()->getChild(3));
                    while (static_cast<SoSwitch*>(tree->getChild(tree->getNumChildren() - 1))
                               ->whichChild.getValue() != SO_SWITCH_ALL)
                        tree->animateNodes();
                    for (int step = 0; step < 30; ++step)
                        tree->animateNodes();
                }
                const Image image = layer.render(renderer, w.width, w.height);
                const Image::Extent e = image.extentApartFrom(Image::Pixel{0, 0, 0, 255}, 15);
                ASSERT_LE(e.left, e.right) << "nothing drawn";
                EXPECT_GE(e.left, 2);
                EXPECT_GE(e.top, 2);
                EXPECT_LE(e.right, w.width - 3);
                EXPECT_LE(e.bottom, w.height - 3);
            }
        }
    }
}

// The compass's own origin and scale, set by the host, are kept.
TEST(OivOverlayLabelsTest, AnOriginOrAScaleTheHostSetsIsKept)
{
    REQUIRE_HEADLESS_GL(renderer);
    Layer layer;
    OivCompass* compass = layer.overlays.compass();
    layer.render(renderer, 400, 300);
    const SbVec2f placed = compass->getOrigin();
    EXPECT_NE(placed, SbVec2f(0.9f, 0.9f));
    compass->setScale(0.3f);
    layer.render(renderer, 400, 300);
    EXPECT_EQ(compass->getScale(), 0.3f);
    EXPECT_NE(compass->getOrigin(), placed);  // moved in to fit the larger glyph
    compass->setOrigin(SbVec2f(0, 0));
    layer.render(renderer, 640, 480);
    EXPECT_EQ(compass->getOrigin(), SbVec2f(0, 0));
    EXPECT_EQ(compass->getScale(), 0.3f);
    // Setting the corner gives the origin back to the layer.
    layer.overlays.setCompassCorner(OivViewerOverlays::UPPER_LEFT);
    layer.render(renderer, 640, 480);
    EXPECT_LT(compass->getOrigin()[0], -0.5f);
    EXPECT_LT(compass->getOrigin()[1], -0.5f);
}

}  // namespace

namespace {

// n times the UTF-8 text of one character.
std::string repeated(const char* character, int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += character;
    return text;
}

}  // namespace

// Long labels at 400 x 300: the glyph keeps a legible size in its corner,
// and a label is drawn whole inside the view or not at all.
TEST(OivOverlayLabelsTest, LongLabelsNeitherShrinkTheGlyphNorLeaveTheView)
{
    REQUIRE_HEADLESS_GL(renderer);
    const int w = 400, h = 300;
    const char* const letters[] = {"W", "\u0416"};  // one byte, two bytes
    const int lengths[] = {24, 40, 64};
    const SbRotation attitudes[] = {
        SbRotation::identity(),
        SbRotation(SbVec3f(0, 0, 1), quarter),
        SbRotation(SbVec3f(1, 0, 0), -0.6155f) * SbRotation(SbVec3f(0, 1, 0), -0.7854f),
        SbRotation(SbVec3f(1, 1, 1), 2.0f),
    };
    for (const char* letter : letters) {
        for (int length : lengths) {
            Layer layer;
            const std::string label = repeated(letter, length);
            layer.overlays.setAxisLabels(label.c_str(), label.c_str(), label.c_str());
            ASSERT_EQ(std::string(layer.overlays.getAxisLabel(0).getString()), label);
            for (const SbRotation& attitude : attitudes) {
                SCOPED_TRACE(std::to_string(length) + " x " + letter);
                layer.view(attitude);
                const Image image = layer.render(renderer, w, h);
                const OivCompass* compass = layer.overlays.compass();
                // The arrow reaches 1.08 of its scale, of half the shorter
                // side: at least 10 pixels.
                EXPECT_GE(compass->getScale() * 0.5f * h, 9.0f);
                // In the lower-right corner, not floating in the view.
                EXPECT_GT(compass->getOrigin()[0], 0.8f);
                EXPECT_GT(compass->getOrigin()[1], 0.75f);
                const Image::Extent e = image.extentApartFrom(Image::Pixel{0, 0, 0, 255}, 15);
                ASSERT_LE(e.left, e.right) << "nothing drawn";
                EXPECT_GE(e.left, 2);
                EXPECT_GE(e.top, 2);
                EXPECT_LE(e.right, w - 3);
                EXPECT_LE(e.bottom, h - 3);
            }
        }
    }
}

// A long label that fits beside the glyph is drawn: in the lower-left
// corner of a front view the x label of 24 letters runs to the right.
TEST(OivOverlayLabelsTest, ALongLabelThatFitsIsDrawn)
{
    REQUIRE_HEADLESS_GL(renderer);
    const int w = 400, h = 300;
    for (const char* letter : {"W", "\u0416"}) {
        SCOPED_TRACE(letter);
        Layer layer;
        const std::string label = repeated(letter, 24);
        layer.overlays.setAxisLabels(label.c_str(), "", "");
        layer.overlays.setCompassCorner(OivViewerOverlays::LOWER_LEFT);
        layer.view(SbRotation::identity());
        const Image image = layer.render(renderer, w, h);
        // Light letters from beyond the glyph to past a third of the view.
        const std::vector<std::string> mask = maskIn(image, 40, h - 60, w, h, isLight);
        ASSERT_FALSE(mask.empty());
        EXPECT_GT(static_cast<int>(mask[0].size()), 150);
        EXPECT_GT(count(mask), 24 * 10);
    }
}


// With the negative ends labelled too, the compass names all six sides:
// -X left of the glyph and -Y below it in a front view, each a part a click
// views the scene from; off at first, and texts set stay.
TEST(OivOverlayLabelsTest, TheNegativeEndsAreLabelledWhenAsked)
{
    REQUIRE_HEADLESS_GL(renderer);
    const int size = 300;
    Layer layer;
    CoinRef<SoPerspectiveCamera> camera(new SoPerspectiveCamera);
    camera->position = SbVec3f(0, 0, 10);
    camera->focalDistance = 10;
    layer.overlays.setCamera(camera);
    layer.overlays.setTurnDuration(0);
    EXPECT_FALSE(layer.overlays.isNegativeAxisLabelsVisible());
    EXPECT_EQ(std::string(layer.overlays.getNegativeAxisLabel(0).getString()), "\xE2\x88\x92X");

    const Image without = layer.render(renderer, size, size);
    const Beside beside = besideGlyph(layer, size);
    EXPECT_EQ(middleOfLetters(without, beside, LEFT)[0], -1);
    EXPECT_EQ(middleOfLetters(without, beside, BELOW)[0], -1);

    layer.overlays.setNegativeAxisLabelsVisible(true);
    const Image with = layer.render(renderer, size, size);
    struct Case {
        const char* name;
        int side;
        SbVec3f axis;
    };
    for (const Case& c : {Case{"-X", LEFT, SbVec3f(-1, 0, 0)}, Case{"-Y", BELOW, SbVec3f(0, -1, 0)}}) {
        SCOPED_TRACE(c.name);
        const SbVec2s pixel = middleOfLetters(with, beside, c.side);
        ASSERT_GE(pixel[0], 0);
        const OivViewerOverlays::Part part = layer.overlays.partAt(pixel);
        EXPECT_EQ(part.kind, OivViewerOverlays::Part::COMPASS_AXIS);
        EXPECT_EQ(part.direction, c.axis);
    }
    // A click on -X views from that side: along +x.
    SoMouseButtonEvent press;
    press.setButton(SoMouseButtonEvent::BUTTON1);
    press.setState(SoButtonEvent::DOWN);
    press.setPosition(middleOfLetters(with, beside, LEFT));
    SoMouseButtonEvent release(press);
    release.setState(SoButtonEvent::UP);
    EXPECT_TRUE(layer.overlays.processEvent(&press));
    EXPECT_TRUE(layer.overlays.processEvent(&release));
    SbVec3f view;
    camera->orientation.getValue().multVec(SbVec3f(0, 0, -1), view);
    EXPECT_TRUE(view.equals(SbVec3f(1, 0, 0), 1e-4f));

    layer.overlays.setNegativeAxisLabels("W", "Down", "S");
    layer.overlays.setWorldUp(SbVec3f(0, 0, -1));
    EXPECT_EQ(std::string(layer.overlays.getNegativeAxisLabel(1).getString()), "Down");
    EXPECT_EQ(std::string(layer.overlays.getAxisLabel(0).getString()), "N");
}
