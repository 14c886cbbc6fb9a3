// The compass's parts found on the screen, without a pick of the glyph: at
// every pixel of a drawn compass they agree with a ray pick of its real
// geometry, for each glyph at several attitudes; the slack reaches thin
// parts; the labels are their axes.

#include "CoinRef.h"
#include "compass/OivCompassView.h"
#include "hosts/OivOverlayHost.h"

#include "support/HeadlessRenderer.h"
#include "support/RealPick.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>

#include <Inventor/SbViewportRegion.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int side = 240;

// A compass drawn large in the middle of its own view, with its labels,
// turned against a camera of the given orientation, as the layer's compass
// view places and draws it for a frame.
class DrawnCompass {
public:
    DrawnCompass(OivCompass::CompassType glyph, const SbRotation& orientation)
    {
        camera_->orientation = orientation;
        compass()->setType(glyph);
        compass()->setOrigin(SbVec2f(0, 0));
        compass()->setScale(0.6f);
        root_->addChild(view_.branch());
        frame_.drawn = true;
        frame_.viewport = SbViewportRegion(side, side);
        frame_.window = SbVec2s(side, side);
        frame_.camera = camera_;
    }

    void draw(HeadlessRenderer* renderer)
    {
        view_.place(frame_);
        renderer->render(root_, side, side);
    }
    SoNode* root() const { return root_; }
    OivCompass* compass() const { return view_.compass(); }
    OivAxisLabels& labels() { return view_.labels(); }
    // The part the view finds on the screen at pixel.
    OivOverlayPart partAt(const SbVec2f& pixel, float slack)
    {
        return view_.partAt(frame_, pixel, slack);
    }

private:
    CoinRef<SoSeparator> root_{new SoSeparator};
    CoinRef<SoPerspectiveCamera> camera_{new SoPerspectiveCamera};
    OivOverlayHost host_;
    OivCompassView view_{host_};
    OivOverlayFrame frame_;
};

struct Attitude {
    const char* name;
    SbRotation orientation;
};

const Attitude attitudes[] = {
    {"front", SbRotation::identity()},
    {"iso", SbRotation(SbVec3f(0, 1, 0), -0.8f) * SbRotation(SbVec3f(1, 0, 0), -0.6f) * SbRotation::identity()},
    {"rolled and pitched", SbRotation(SbVec3f(1, 0, 0), 0.5f) * SbRotation(SbVec3f(0, 0, 1), 2.2f)},
    {"from below", SbRotation(SbVec3f(1, 0, 0), 1.3f) * SbRotation(SbVec3f(0, 1, 0), 0.4f)},
};

const OivCompass::CompassType glyphs[] = {OivCompass::ARROW, OivCompass::STAR, OivCompass::XMAS};

TEST(OivCompassPickerTest, ThePartAtEachPixelIsTheOneTheGlyphsGeometryShows)
{
    REQUIRE_HEADLESS_GL(renderer);
    const SbViewportRegion viewport(side, side);
    for (OivCompass::CompassType glyph : glyphs) {
        for (const Attitude& attitude : attitudes) {
            SCOPED_TRACE(std::string("glyph ") + std::to_string(glyph) + ", " + attitude.name);
            DrawnCompass drawn(glyph, attitude.orientation);
            drawn.labels().setVisible(false);
            drawn.draw(renderer);
            int onParts = 0, agreed = 0, onNothing = 0, claimed = 0;
            for (int y = 0; y < side; y += 2) {
                for (int x = 0; x < side; x += 2) {
                    const SbVec2s pixel(static_cast<short>(x), static_cast<short>(y));
                    const OivOverlayPart real = realPartAt(drawn.root(), viewport, pixel, 0);
                    // The real pick takes the glyph's edge lines within a
                    // pixel: the same slack here. Off the parts, none.
                    const SbVec2f at(x, y);
                    if (real.kind == OivOverlayPart::AXIS) {
                        ++onParts;
                        agreed += drawn.partAt(at, 1) == real ? 1 : 0;
                    } else {
                        ++onNothing;
                        claimed += drawn.partAt(at, 0).kind != OivOverlayPart::NOTHING ? 1 : 0;
                    }
                }
            }
            ASSERT_GT(onParts, 100);
            // The parts' edges, a pixel wide, may go either way.
            EXPECT_GE(agreed, 0.95 * onParts) << agreed << " of " << onParts;
            EXPECT_LE(claimed, 0.05 * onParts) << claimed << " of " << onNothing << " off the parts";
        }
    }
}

// The star's points are a few pixels wide at their tips: a pointer that
// misses one by less than the slack still gets it, one farther away not.
TEST(OivCompassPickerTest, TheSlackReachesPartsBesideThePointer)
{
    REQUIRE_HEADLESS_GL(renderer);
    const SbViewportRegion viewport(side, side);
    DrawnCompass drawn(OivCompass::STAR, SbRotation::identity());
    drawn.labels().setVisible(false);
    drawn.draw(renderer);
    // Along the row through the centre, the +x point ends somewhere right of
    // the centre: the last pixel the real geometry shows it at.
    const int row = side / 2;
    int tip = -1;
    for (int x = side / 2; x < side; ++x) {
        const OivOverlayPart real = realPartAt(drawn.root(), viewport, SbVec2s(x, row), 0);
        if (real.kind == OivOverlayPart::AXIS && real.axis == SbVec3f(1, 0, 0))
            tip = x;
    }
    ASSERT_GT(tip, side / 2);
    const OivOverlayPart near = drawn.partAt(SbVec2f(tip + 3.0f, row), 4);
    EXPECT_EQ(near.kind, OivOverlayPart::AXIS);
    EXPECT_EQ(near.axis, SbVec3f(1, 0, 0));
    EXPECT_EQ(drawn.partAt(SbVec2f(tip + 3.0f, row), 0).kind, OivOverlayPart::NOTHING);
    EXPECT_EQ(drawn.partAt(SbVec2f(tip + 9.0f, row), 4).kind, OivOverlayPart::NOTHING);
}

// Over a label the part is its axis, as the real pick of its text says:
// the pixels the real pick finds a part at only once the labels show.
TEST(OivCompassPickerTest, ALabelIsItsAxis)
{
    REQUIRE_HEADLESS_GL(renderer);
    const SbViewportRegion viewport(side, side);
    DrawnCompass drawn(OivCompass::ARROW, SbRotation::identity());
    drawn.labels().setVisible(false);
    drawn.draw(renderer);
    std::vector<bool> glyph(side * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            glyph[y * side + x] = realPartAt(drawn.root(), viewport, SbVec2s(x, y), 0).kind !=
                                  OivOverlayPart::NOTHING;
    drawn.labels().setVisible(true);
    drawn.draw(renderer);
    int labelPixels = 0, agreed = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const OivOverlayPart real = realPartAt(drawn.root(), viewport, SbVec2s(x, y), 0);
            if (real.kind != OivOverlayPart::AXIS || glyph[y * side + x])
                continue;
            ++labelPixels;
            agreed += drawn.partAt(SbVec2f(x, y), 1) == real ? 1 : 0;
        }
    }
    EXPECT_GT(labelPixels, 50);
    EXPECT_GE(agreed, 0.9 * labelPixels) << agreed << " of " << labelPixels;
}

}  // namespace
