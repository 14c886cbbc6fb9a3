// The callback alone: one call of an overlay's callback child, as a GL
// render traversal makes it, against an empty frame measured in the same
// benchmark (and against the bare render action of that frame run over and
// over without clears, the lower bound of a frame); with the viewer's camera still, and turning before every call
// (the time of the turn itself is measured apart and taken off). The calls run inside a real traversal (a callback node of our
// own calls the overlay's callback child over and over), so that the action
// carries its state, viewport and all.

#include "BenchSupport.h"
#include "OverlayCases.h"

#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {
enum class CameraMotion { Still, Moving };

struct CallbackRun {
    benchmark::State* state;
    SoSeparator* root;  // the overlay's
    SoCallback* callback;
    SoCamera* camera;  // the viewer's; turned before every call when moving
    CameraMotion motion;
    double seconds;
    double turnSeconds;  // one turn of the camera alone
    double notifications;  // per call, reaching the overlay's root
};


SbRotation cameraSteps[kCameraSteps];

void turnCamera(CallbackRun* run, int step)
{
    if (run->motion == CameraMotion::Moving)
        run->camera->orientation.setValue(cameraSteps[step % kCameraSteps]);
}

void runCallsCB(void* data, SoAction* action)
{
    if (!action->isOfType(SoGLRenderAction::getClassTypeId()))
        return;
    auto* run = static_cast<CallbackRun*>(data);
    auto* render = static_cast<SoGLRenderAction*>(action);
    if (run->motion == CameraMotion::Moving) {
        // What turning the camera costs without the callback, to take off
        // the calls' time.
        constexpr int kTurns = 4096;
        const auto turnStart = std::chrono::steady_clock::now();
        for (int i = 0; i < kTurns; ++i)
            turnCamera(run, i);
        run->turnSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - turnStart).count() / kTurns;
    }
    {
        // The notifications of a call, counted before the timed calls so
        // that the counting sensor costs them nothing.
        NotificationCounter notifications(run->root);
        for (int i = 0; i < kCameraSteps; ++i) {
            turnCamera(run, i);
            run->callback->GLRender(render);
        }
        run->notifications = static_cast<double>(notifications.unexpected()) / kCameraSteps;
    }
    int step = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : *run->state) {
        turnCamera(run, step++);
        run->callback->GLRender(render);
    }
    run->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Callback(benchmark::State& state, const OverlayCase* overlayCase, CameraMotion motion)
{
    FrameRenderer* renderer = benchRenderer(state, overlayCase);
    if (renderer == nullptr)
        return;
    SoCamera* camera = benchViewerCamera();
    for (int i = 0; i < kCameraSteps; ++i)
        cameraSteps[i] = benchCameraOrientation(i);

    OverlayScenes scenes(*overlayCase, renderer);
    FrameSamples empty, bare;
    for (int i = 0; i < kWarmUpFrames; ++i)
        empty.add(renderer->timedFrame(scenes.emptyRoot()));
    for (int i = 0; i < kWarmUpFrames; ++i)
        bare.add(renderer->timedAction(scenes.emptyRoot()));

    CallbackRun run{&state, scenes.overlayRoot(), scenes.callback(), camera, motion, 0, 0, 0};
    auto* driver = new SoSeparator;
    driver->ref();
    driver->addChild(new SoOrthographicCamera);
    auto* calls = new SoCallback;
    calls->setCallback(runCallsCB, &run);
    driver->addChild(calls);
    renderer->render(driver);
    driver->unref();
    if (camera != nullptr)
        camera->orientation = cameraSteps[0];

    // With a moving camera the loop also turns the camera before each call.
    const double callUs =
        1e6 * (run.seconds / static_cast<double>(state.iterations()) - run.turnSeconds);
    state.counters["call_us"] = callUs;
    if (motion == CameraMotion::Moving)
        state.counters["turn_us"] = 1e6 * run.turnSeconds;
    state.counters["empty_us"] = empty.medianUs();
    state.counters["per_empty_frame"] = callUs / empty.medianUs();
    state.counters["bare_action_us"] = bare.medianUs();
    state.counters["per_bare_action"] = callUs / bare.medianUs();
    state.counters["notifications"] = run.notifications;
}

const bool registered = [] {
    for (const OverlayCase& overlayCase : overlayCases()) {
        const std::string name = std::string("BM_Callback/") + overlayCase.name;
        benchmark::RegisterBenchmark((name + "/still").c_str(), BM_Callback, &overlayCase,
                                     CameraMotion::Still)
            ->UseRealTime();
        if (overlayCase.needsViewer)
            benchmark::RegisterBenchmark((name + "/moving").c_str(), BM_Callback, &overlayCase,
                                         CameraMotion::Moving)
                ->UseRealTime();
    }
    return true;
}();
}  // namespace
