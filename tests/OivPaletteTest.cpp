// The layer's colour-blind-safe palette, seen as people with each of the
// three dichromacies see it: the rendered colours that stand for different
// things, run through the Machado-Oliveira-Fernandes (2009) simulation at
// full severity, stay at least 40 apart in CIELAB; with the default colours
// some of them do not. The palette is the layer's alone: no scene file
// carries it.

#include "CoinRef.h"
#include "support/CompassProbe.h"
#include "support/HeadlessRenderer.h"
#include "support/SceneText.h"

#include <OivNorvNodes/OivBaseCompass.h>
#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivViewCube.h>
#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/nodes/SoMarkerSet.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
enum Vision { PROTANOPIA, DEUTERANOPIA, TRITANOPIA, VISIONS };
const char* const visionNames[VISIONS] = {"protanopia", "deuteranopia", "tritanopia"};
const double simulation[VISIONS][3][3] = {
    {{ 0.152286,  1.052583, -0.204868},
     { 0.114503,  0.786281,  0.099216},
     {-0.003882, -0.048116,  1.051998}},
    {{ 0.367322,  0.860646, -0.227968},
     { 0.280085,  0.672501,  0.047413},
     {-0.011820,  0.042940,  0.968881}},
    {{ 1.255528, -0.076749, -0.178779},
     {-0.078411,  0.930809,  0.147602},
     { 0.004733,  0.691367,  0.303900}},
};

struct Lab {
    double L, a, b;
};

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIELAB of linear sRGB, white point D65.
Lab labOf(const double rgb[3])
{
    const double x = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
    const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    const double z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// The colour as the vision sees it, in CIELAB.
Lab seen(const Image::Pixel& p, Vision vision)
{
    const double rgb[3] = {linear(p.r), linear(p.g), linear(p.b)};
    double out[3];
    for (int i = 0; i < 3; ++i) {
        const double* m = simulation[vision][i];
        out[i] = std::clamp(m[0] * rgb[0] + m[1] * rgb[1] + m[2] * rgb[2], 0.0, 1.0);
    }
    return labOf(out);
}

// CIE 1976 colour difference.
double deltaE(const Image::Pixel& p, const Image::Pixel& q, Vision vision)
{
    const Lab a = seen(p, vision), b = seen(q, vision);
    return std::sqrt((a.L - b.L) * (a.L - b.L) + (a.a - b.a) * (a.a - b.a) +
                     (a.b - b.b) * (a.b - b.b));
}

// Two colours that stand for different things.
struct Pair {
    std::string what;
    Image::Pixel first, second;
};

// The smallest difference of a pair under any of the three visions.
double leastApart(const Pair& pair, Vision* worst = nullptr)
{
    double least = 1e9;
    for (int v = 0; v < VISIONS; ++v) {
        const double d = deltaE(pair.first, pair.second, static_cast<Vision>(v));
        if (d < least) {
            least = d;
            if (worst != nullptr)
                *worst = static_cast<Vision>(v);
        }
    }
    return least;
}

const int size = 600;
const SbColor background(0.3f, 0.3f, 0.3f);

// The layer without a viewer, following a camera that sees the glyph's side
// toward along turned to the viewer; the compass and the horizon large.
struct Layer {
    OivViewerOverlays overlays{nullptr};
    CoinRef<SoPerspectiveCamera> camera{new SoPerspectiveCamera};

    Layer(OivCompass::CompassType glyph, const SbVec3f& toward, OivViewerOverlays::Palette palette)
    {
        overlays.compass()->setType(glyph);
        overlays.setCompassSize(120);
        overlays.setHorizonSize(100);
        overlays.setAxisLabelsVisible(false);
        overlays.setViewCubeVisible(true);
        overlays.setReducedMotion(true);
        overlays.setPalette(palette);
        // The compass shows the world turned by the camera's inverse: this
        // camera turns the glyph's side toward to face the viewer.
        camera->orientation = SbRotation(SbVec3f(0, 0, 1), toward);
        overlays.setCamera(camera.get());
    }

    Image render(HeadlessRenderer* renderer)
    {
        return renderer->render(overlays.sceneGraph(), size, size, background);
    }

    // Where a point of the glyph's own frame lands (row 0 at the top).
    SbVec2s pixelOf(const SbVec3f& p)
    {
        OivCompass* compass = overlays.compass();
        const SoTransform* placement = placementTransformOf(compass);
        const SbVec3f scale = placement->scaleFactor.getValue();
        SbVec3f q;
        placement->rotation.getValue().multVec(
            SbVec3f(p[0] * scale[0], p[1] * scale[1], p[2] * scale[2]), q);
        q += placement->translation.getValue();
        const SbVec3f stretch = aspectTransformOf(compass)->scaleFactor.getValue();
        const double s = size / 2.0;
        return SbVec2s(static_cast<short>(std::lround(s + q[0] * stretch[0] * s)),
                       static_cast<short>(std::lround(s - q[1] * stretch[1] * s)));
    }

    // The pointer moved to a pixel of the image.
    void hover(const SbVec2s& pixel)
    {
        SoLocation2Event move;
        move.setPosition(SbVec2s(pixel[0], static_cast<short>(size - 1 - pixel[1])));
        overlays.processEvent(&move);
    }

    // The middle of the box of pixels (row 0 at the top) where partAt
    // finds a part of that kind, and its half width.
    SbVec2s middleOf(OivViewerOverlays::Part::Kind kind, int* halfWidth)
    {
        int x0 = size, y0 = size, x1 = -1, y1 = -1;
        for (short y = 0; y < size; y += 2)
            for (short x = 0; x < size; x += 2)
                if (overlays.partAt(SbVec2s(x, static_cast<short>(size - 1 - y))).kind == kind) {
                    x0 = std::min<int>(x0, x), x1 = std::max<int>(x1, x);
                    y0 = std::min<int>(y0, y), y1 = std::max<int>(y1, y);
                }
        *halfWidth = std::max(0, (x1 - x0) / 2);
        return SbVec2s(static_cast<short>((x0 + x1) / 2), static_cast<short>((y0 + y1) / 2));
    }
};

Image::Pixel at(const Image& image, const SbVec2s& p)
{
    return image.at(p[0], p[1]);
}

bool near(const Image::Pixel& p, int r, int g, int b)
{
    return std::abs(p.r - r) < 40 && std::abs(p.g - g) < 40 && std::abs(p.b - b) < 40;
}

// The arrow's halves, a highlighted and a plain part, the sky and the
// ground, the cube's highlight and its plain face: the arrow seen on the
// end of its shaft, both halves of it in view.
std::vector<Pair> arrowPairs(HeadlessRenderer* renderer, OivViewerOverlays::Palette palette)
{
    Layer layer(OivCompass::ARROW, SbVec3f(0, -1, 0), palette);
    Image plain = layer.render(renderer);
    const SbVec2s upper = layer.pixelOf(SbVec3f(0, -1, 0.125f));
    const SbVec2s lower = layer.pixelOf(SbVec3f(0, -1, -0.125f));
    std::vector<Pair> pairs = {{"the arrow's halves", at(plain, upper), at(plain, lower)}};

    int radius = 0;
    const SbVec2s disc = layer.middleOf(OivViewerOverlays::Part::HORIZON, &radius);
    EXPECT_GT(radius, 60);
    const short away = static_cast<short>(radius / 2);
    pairs.push_back({"the sky and the ground",
                     plain.at(disc[0], disc[1] - away), plain.at(disc[0], disc[1] + away)});

    int cubeHalf = 0;
    const SbVec2s cube = layer.middleOf(OivViewerOverlays::Part::CUBE, &cubeHalf);
    // Beside the face's name, on the face.
    const SbVec2s face(static_cast<short>(cube[0] + cubeHalf / 3),
                       static_cast<short>(cube[1] + cubeHalf / 3));

    layer.hover(lower);
    Image lit = layer.render(renderer);
    pairs.push_back({"a highlighted and a plain part", at(lit, lower), at(plain, lower)});
    layer.hover(face);
    lit = layer.render(renderer);
    pairs.push_back({"the cube's highlight and its plain face", at(lit, face), at(plain, face)});

    if (palette == OivViewerOverlays::DEFAULT) {
        // What is sampled: the arrow's green and red, the cube's grey face.
        EXPECT_TRUE(near(pairs[0].first, 0, 204, 0)) << upper[0] << " " << upper[1];
        EXPECT_TRUE(near(pairs[0].second, 204, 0, 0)) << lower[0] << " " << lower[1];
        EXPECT_TRUE(near(pairs[3].second, 204, 214, 230)) << face[0] << " " << face[1];
    } else {
        EXPECT_TRUE(near(pairs[0].first, 0, 114, 178));
        EXPECT_TRUE(near(pairs[0].second, 213, 94, 0));
    }
    return pairs;
}

// The tree's body and one of its lights, the tree seen from the side of its
// +z half. Its lights stand where each tree draws them: found in the default
// colours (yellow on green), then seen in the palette's, on the same tree.
Pair treePair(HeadlessRenderer* renderer, OivViewerOverlays::Palette palette)
{
    Layer layer(OivCompass::XMAS, SbVec3f(0, 0, 1), OivViewerOverlays::DEFAULT);
    const Image seenByDefault = layer.render(renderer);
    SoSearchAction search;
    search.setType(SoMarkerSet::getClassTypeId());
    search.setInterest(SoSearchAction::ALL);
    search.setSearchingAll(TRUE);
    search.apply(static_cast<SoNode*>(layer.overlays.compass()->getGlyph()));
    SbVec2s light(-1, -1);
    for (int i = 0; i < search.getPaths().getLength() && light[0] < 0; ++i) {
        auto* set = static_cast<SoMarkerSet*>(search.getPaths()[i]->getTail());
        auto* points = static_cast<SoVertexProperty*>(set->vertexProperty.getValue());
        for (int k = 0; points != nullptr && k < points->vertex.getNum(); ++k) {
            const SbVec2s p = layer.pixelOf(points->vertex[k]);
            if (near(at(seenByDefault, p), 255, 255, 0)) {
                light = p;
                break;
            }
        }
    }
    EXPECT_GE(light[0], 0) << "no light of the tree in sight";
    // The body: the nearest pixel of the default green beside the light.
    SbVec2s body(-1, -1);
    for (int r = 4; r < 40 && body[0] < 0; ++r)
        for (int dx = -r; dx <= r && body[0] < 0; ++dx)
            for (int dy : {-r, r}) {
                const SbVec2s p(static_cast<short>(light[0] + dx), static_cast<short>(light[1] + dy));
                if (near(at(seenByDefault, p), 0, 204, 0)) {
                    body = p;
                    break;
                }
            }
    EXPECT_GE(body[0], 0) << "no body beside the light";
    if (light[0] < 0 || body[0] < 0)
        return {"the tree's body and a light", {}, {}};
    layer.overlays.setPalette(palette);
    const Image image = layer.render(renderer);
    return {"the tree's body and a light", at(image, body), at(image, light)};
}

// The star's green, red and white points, seen between +x, +y and +z.
std::vector<Pair> starPairs(HeadlessRenderer* renderer, OivViewerOverlays::Palette palette)
{
    Layer layer(OivCompass::STAR, SbVec3f(1, 1, 1), palette);
    const Image image = layer.render(renderer);
    const SbVec2s green = layer.pixelOf(SbVec3f(0, 0, 0.3f));
    const SbVec2s red = layer.pixelOf(SbVec3f(0, 0.5f, 0));
    const SbVec2s white = layer.pixelOf(SbVec3f(0.5f, 0, 0));
    // Its points are lit: shaded, each keeps its hue.
    if (palette == OivViewerOverlays::DEFAULT) {
        const Image::Pixel g = at(image, green), r = at(image, red), w = at(image, white);
        EXPECT_GT(g.g, 50 + 2 * std::max(g.r, g.b));
        EXPECT_GT(r.r, 50 + 2 * std::max(r.g, r.b));
        EXPECT_GT(std::min({w.r, w.g, w.b}), 100);
        EXPECT_LT(std::max({w.r, w.g, w.b}) - std::min({w.r, w.g, w.b}), 20);
    } else {
        // Flat in the palette: blue, vermillion and white.
        EXPECT_TRUE(near(at(image, green), 0, 114, 178));
        EXPECT_TRUE(near(at(image, red), 213, 94, 0));
        EXPECT_TRUE(near(at(image, white), 255, 255, 255));
    }
    return {{"the star's +z and +y points", at(image, green), at(image, red)},
            {"the star's +z and +x points", at(image, green), at(image, white)},
            {"the star's +y and +x points", at(image, red), at(image, white)}};
}

}  // namespace

TEST(OivPaletteTest, TheSimulationGivesThePublishedDistances)
{
    // The default arrow's halves, pure green and red of 0.8: 144 apart for
    // normal vision, 56 for protanopia, 23.5 for deuteranopia.
    const Image::Pixel green{0, 204, 0, 255}, red{204, 0, 0, 255};
    EXPECT_NEAR(deltaE(green, red, PROTANOPIA), 56.2, 0.5);
    EXPECT_NEAR(deltaE(green, red, DEUTERANOPIA), 23.5, 0.5);
    EXPECT_NEAR(deltaE(green, red, TRITANOPIA), 135.3, 0.5);
    // The same colour is the same for every vision.
    EXPECT_EQ(deltaE(green, green, TRITANOPIA), 0.0);
}

TEST(OivPaletteTest, TheSafePaletteKeepsEveryPairApartForEveryVision)
{
    REQUIRE_HEADLESS_GL(renderer);
    std::vector<Pair> pairs = arrowPairs(renderer, OivViewerOverlays::COLOR_BLIND_SAFE);
    pairs.push_back(treePair(renderer, OivViewerOverlays::COLOR_BLIND_SAFE));
    for (const Pair& star : starPairs(renderer, OivViewerOverlays::COLOR_BLIND_SAFE))
        pairs.push_back(star);
    for (const Pair& pair : pairs) {
        Vision worst = PROTANOPIA;
        EXPECT_GE(leastApart(pair, &worst), 40.0)
            << pair.what << " under " << visionNames[worst] << ": (" << pair.first.r << ", "
            << pair.first.g << ", " << pair.first.b << ") against (" << pair.second.r << ", "
            << pair.second.g << ", " << pair.second.b << ")";
    }
}

TEST(OivPaletteTest, TheDefaultColoursFallTooCloseForSomeVision)
{
    REQUIRE_HEADLESS_GL(renderer);
    std::vector<Pair> pairs = arrowPairs(renderer, OivViewerOverlays::DEFAULT);
    const Pair tree = treePair(renderer, OivViewerOverlays::DEFAULT);
    // The halves for deuteranopia (about 23.5), the tree's lights, the
    // cube's pale yellow on its grey for tritanopia.
    EXPECT_LT(leastApart(pairs[0]), 40.0);
    EXPECT_LT(leastApart(tree), 40.0);
    EXPECT_LT(leastApart(pairs[3]), 40.0);
    // The star's green and red points for deuteranopia.
    EXPECT_LT(leastApart(starPairs(renderer, OivViewerOverlays::DEFAULT)[0]), 40.0);
}

TEST(OivPaletteTest, DefaultAtFirst)
{
    OivViewerOverlays overlays(nullptr);
    EXPECT_EQ(overlays.getPalette(), OivViewerOverlays::DEFAULT);
    overlays.setPalette(OivViewerOverlays::COLOR_BLIND_SAFE);
    EXPECT_EQ(overlays.getPalette(), OivViewerOverlays::COLOR_BLIND_SAFE);
}

TEST(OivPaletteTest, NothingOfThePaletteIsWrittenToAScene)
{
    REQUIRE_HEADLESS_GL(renderer);
    for (OivCompass::CompassType glyph : {OivCompass::ARROW, OivCompass::STAR, OivCompass::XMAS}) {
        Layer layer(glyph, SbVec3f(0, -1, 0), OivViewerOverlays::DEFAULT);
        auto written = [&] {
            layer.render(renderer);
            layer.hover(layer.pixelOf(SbVec3f(0, -1, 0)));
            layer.render(renderer);
            return sceneText(layer.overlays.compass()) + sceneText(layer.overlays.horizon()) +
                   sceneText(layer.overlays.viewCube());
        };
        const std::string byDefault = written();
        layer.overlays.setPalette(OivViewerOverlays::COLOR_BLIND_SAFE);
        EXPECT_EQ(written(), byDefault) << "glyph " << glyph;
    }
}

// Back to DEFAULT, every glyph is drawn as it was before the palette was
// ever set, pixel for pixel.
TEST(OivPaletteTest, BackToDefaultTheOverlaysAreDrawnAsBefore)
{
    REQUIRE_HEADLESS_GL(renderer);
    for (OivCompass::CompassType glyph : {OivCompass::ARROW, OivCompass::STAR, OivCompass::XMAS}) {
        Layer layer(glyph, SbVec3f(1, -1, 1), OivViewerOverlays::DEFAULT);
        const Image before = layer.render(renderer);
        layer.overlays.setPalette(OivViewerOverlays::COLOR_BLIND_SAFE);
        EXPECT_GT(layer.render(renderer).countDifferences(before, 8), 1000) << "glyph " << glyph;
        layer.overlays.setPalette(OivViewerOverlays::DEFAULT);
        EXPECT_EQ(layer.render(renderer).countDifferences(before, 0), 0) << "glyph " << glyph;
    }
}
