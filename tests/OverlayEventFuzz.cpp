// Random events handed to the overlay layer as a hostile host would hand
// them: presses and releases of any button value, Coin's named ones and
// others, moves and null events, at positions in and far outside the view,
// over frames drawn headless in viewports from 0 x 0 to 32767 x 32767, with
// turns under way, cameras changed and settings changed between frames. Run
// in the sanitizer build, where a fault is a report that ends the run; the
// run itself fails when a finite camera becomes one that is not.
//
//   overlay-event-fuzz [--seed N] [--frames N] [--seconds S]
//
// The same seed gives the same events; the run stops after the frames
// (default 3000) or the seconds (default 20), whichever comes first.

#include "HeadlessFrame.h"
#include "HeadlessRenderer.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivNorvNodes.h>
#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoDB.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/errors/SoDebugError.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/sensors/SoSensorManager.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

// The viewports drawn in: window size, then the viewport's origin and size
// in it.
struct Viewport {
    short windowWidth, windowHeight;
    short x, y, width, height;
};
const Viewport viewports[] = {
    {    0,     0,  0,  0,     0,     0},
    {    1,     1,  0,  0,     1,     1},
    {    3,     2,  0,  0,     3,     2},
    {    7,   301,  0,  0,     7,   301},
    {  400,   300,  0,  0,   400,   300},
    {  200,   200, 10, 20,   101,    79},
    { 1919,  1081,  0,  0,  1919,  1081},
    {32767, 32767,  0,  0, 32767, 32767},
};

// Button values: Coin's ANY and BUTTON1 to BUTTON5, then others a host may
// hand in.
const int buttons[] = {0, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 31, 32, 33, 100, -1, INT_MIN, INT_MAX};
const short extremes[] = {SHRT_MIN, -1, 0, 1, SHRT_MAX};
const float ratios[] = {0.25f, 1.0f, 1.04f, 2.0f, 16.0f};
const float durations[] = {0.0f, 0.02f, 0.1f};
const float compassSizes[] = {0.0f, 12.0f, 32767.0f};
const SbVec3f ups[] = {SbVec3f(0, 0, -1), SbVec3f(0, 1, 0), SbVec3f(0, 0, 1)};

bool finite(const SbVec3f& v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

bool finite(const SoCamera* camera)
{
    const float* q = camera->orientation.getValue().getValue();
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(q[i]))
            return false;
    }
    return finite(camera->position.getValue()) && std::isfinite(camera->focalDistance.getValue());
}

class Fuzz {
public:
    explicit Fuzz(unsigned seed) : random_(seed) {}
    ~Fuzz()
    {
        overlays_.setCamera(nullptr);
        if (camera_ != nullptr)
            camera_->unref();
    }

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    template <typename T, int N> const T& pick(const T (&values)[N]) { return values[pick(N)]; }

    // A new camera, somewhere finite: mostly about the origin, at times far.
    void newCamera()
    {
        if (camera_ != nullptr)
            camera_->unref();
        camera_ = pick(2) == 0 ? static_cast<SoCamera*>(new SoPerspectiveCamera)
                               : static_cast<SoCamera*>(new SoOrthographicCamera);
        camera_->ref();
        const float far = pick(10) == 0 ? 1e30f : 10.0f;
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        camera_->position = SbVec3f(unit(random_), unit(random_), unit(random_)) * far;
        camera_->focalDistance = far * (0.1f + std::fabs(unit(random_)));
        SbVec3f axis(unit(random_), unit(random_), unit(random_));
        if (axis.length() < 1e-3f)
            axis = SbVec3f(1, 0, 0);
        camera_->orientation = SbRotation(axis, 3.2f * unit(random_));
        overlays_.setCamera(camera_);
        ++cameras;
    }

    void changeSettings()
    {
        overlays_.setPixelRatio(pick(ratios));
        overlays_.setTurnDuration(pick(durations));
        overlays_.setCompassSize(pick(compassSizes));
        overlays_.setWorldUp(pick(ups));
        overlays_.setCompassCorner(static_cast<OivViewerOverlays::Corner>(pick(4)));
        overlays_.compass()->setType(static_cast<OivCompass::CompassType>(pick(3)));
        overlays_.setClickActions(pick(8) != 0);
    }

    SbVec2s position(const Viewport& v)
    {
        if (pick(8) == 0)
            return SbVec2s(pick(extremes), pick(extremes));
        // Mostly in and about the viewport, the overlays' corners among it.
        const int slack = 8;
        auto along = [&](int origin, int size) {
            const int at = std::uniform_int_distribution<int>(origin - slack, origin + size + slack)(random_);
            return static_cast<short>(std::max(SHRT_MIN, std::min(SHRT_MAX, at)));
        };
        return SbVec2s(along(v.x, v.width), along(v.y, v.height));
    }

    void handEvents(const Viewport& v)
    {
        const int count = pick(40);
        for (int i = 0; i < count; ++i) {
            ++events;
            const int kind = pick(12);
            if (kind >= 10) {
                click(v);
            } else if (kind == 0) {
                overlays_.processEvent(nullptr);
                ++nullEvents;
            } else if (kind < 5) {
                SoLocation2Event move;
                move.setPosition(position(v));
                overlays_.processEvent(&move);
            } else {
                SoMouseButtonEvent button;
                // As a host may: Coin stores any value.
                button.setButton(static_cast<SoMouseButtonEvent::Button>(pick(buttons)));
                button.setState(pick(2) == 0 ? SoButtonEvent::DOWN : SoButtonEvent::UP);
                button.setPosition(position(v));
                if (overlays_.processEvent(&button) && button.getState() == SoButtonEvent::UP)
                    ++clicks;
            }
            turning += overlays_.isTurning() ? 1 : 0;
        }
    }

    // A left click about a lower corner of the viewport, where the overlays
    // are at first.
    void click(const Viewport& v)
    {
        const int reach = std::min<int>(60, std::max<int>(1, std::min(v.width, v.height) / 2));
        const int dx = pick(reach);
        const int x = pick(2) == 0 ? v.x + dx : v.x + v.width - 1 - dx;
        const SbVec2s at(static_cast<short>(x), static_cast<short>(v.y + pick(reach)));
        SoMouseButtonEvent button;
        button.setButton(SoMouseButtonEvent::BUTTON1);
        button.setState(SoButtonEvent::DOWN);
        button.setPosition(at);
        overlays_.processEvent(&button);
        button.setState(SoButtonEvent::UP);
        if (overlays_.processEvent(&button))
            ++clicks;
    }

    void draw(HeadlessRenderer* renderer, const Viewport& v)
    {
        SbViewportRegion region(v.windowWidth, v.windowHeight);
        region.setViewportPixels(v.x, v.y, v.width, v.height);
        // The frame buffer stays small; the layer places for the viewport.
        renderer->render(
            [&](HeadlessFrame&) {
                SoGLRenderAction action(region);
                action.setCacheContext(renderer->cacheContext());
                action.apply(overlays_.sceneGraph());
            },
            64, 48);
        SoDB::getSensorManager()->processTimerQueue();
        SoDB::getSensorManager()->processDelayQueue(TRUE);
    }

    // One frame: maybe new settings or a camera, events, a frame drawn.
    bool frame(HeadlessRenderer* renderer)
    {
        const Viewport& v = pick(viewports);
        if (pick(50) == 0)
            changeSettings();
        if (camera_ == nullptr || pick(120) == 0)
            newCamera();
        if (pick(200) == 0)
            overlays_.setAxisLabels(pick(2) == 0 ? "North and a long way beyond it, 40 chars" : "N",
                                    "\u0416", "");
        handEvents(v);
        draw(renderer, v);
        return finite(camera_);
    }

    SoCamera* camera() const { return camera_; }

    long events = 0, nullEvents = 0, clicks = 0, turning = 0, cameras = 0;

private:
    std::mt19937 random_;
    OivViewerOverlays overlays_;
    SoCamera* camera_ = nullptr;
};

}  // namespace

int main(int argc, char** argv)
{
    SoDB::init();
    OivNorvNodes::init();
    unsigned seed = 1;
    long frames = 3000;
    double seconds = 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seed") == 0)
            seed = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
        else if (std::strcmp(argv[i], "--frames") == 0)
            frames = std::atol(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atof(argv[i + 1]);
    }
    HeadlessRenderer* renderer = HeadlessRenderer::get();
    if (renderer == nullptr) {
        std::fprintf(stderr, "no headless GL context: %s\n", HeadlessRenderer::failure().c_str());
        return 1;
    }
    // Every setting the fuzz makes is taken: a warning of the library's
    // would be a fault. Coin's own about the context are not.
    long warnings = 0;
    SoDebugError::setHandlerCallback(
        [](const SoError* error, void* count) {
            const char* text = error->getDebugString().getString();
            std::fprintf(stderr, "%s\n", text);
            if (std::strstr(text, " in Oiv") != nullptr)
                ++*static_cast<long*>(count);
        },
        &warnings);

    const auto start = std::chrono::steady_clock::now();
    Fuzz fuzz(seed);
    long frame = 0;
    for (; frame < frames; ++frame) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (elapsed.count() > seconds)
            break;
        if (!fuzz.frame(renderer)) {
            const SbVec3f p = fuzz.camera()->position.getValue();
            std::fprintf(stderr, "seed %u, frame %ld: the camera is no longer finite: (%g, %g, %g)\n",
                         seed, frame, p[0], p[1], p[2]);
            return 1;
        }
    }
    std::printf("seed %u: %ld frames, %ld events (%ld null), %ld clicks taken, %ld events "
                "during turns, %ld cameras, %ld warnings\n",
                seed, frame, fuzz.events, fuzz.nullEvents, fuzz.clicks, fuzz.turning, fuzz.cameras,
                warnings);
    return warnings == 0 ? 0 : 1;
}
