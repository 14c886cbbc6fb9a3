// What the overlays cost a host per frame: frame times side by side with the
// same graph without the callback child and with an empty frame; heap
// allocations and notifications in a frame with a still camera; and a host
// scene with render caching, with the overlay inside its root or beside it.

#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "OverlayCases.h"

#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_EmptyFrame(benchmark::State& state)
{
    FrameRenderer* renderer = benchRenderer(state, nullptr);
    if (renderer == nullptr)
        return;
    auto* root = new SoSeparator;
    root->ref();
    root->addChild(new SoOrthographicCamera);
    for (int i = 0; i < kWarmUpFrames; ++i)
        renderer->render(root);
    for (auto _ : state)
        state.SetIterationTime(renderer->timedFrame(root));
    FrameSamples bare;
    for (int i = 0; i < kWarmUpFrames; ++i)
        bare.add(renderer->timedAction(root));
    state.counters["bare_action_us"] = bare.medianUs();
    root->unref();
}
BENCHMARK(BM_EmptyFrame)->UseManualTime();

// The graphs of OverlayScenes drawn in turn; the report gives the medians.
// The benchmark's own time is the overlay's frame.
void BM_FrameCost(benchmark::State& state, const OverlayCase* overlayCase)
{
    FrameRenderer* renderer = benchRenderer(state, overlayCase);
    if (renderer == nullptr)
        return;
    OverlayScenes scenes(*overlayCase, renderer);
    SoSeparator* const graphs[] = {scenes.emptyRoot(), scenes.plainRoot(), scenes.uncachedRoot(),
                                   scenes.overlayRoot()};
    constexpr int kGraphs = 4;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        for (SoSeparator* graph : graphs)
            renderer->render(graph);
    }
    FrameSamples samples[kGraphs];
    timeInTurn(state, samples, kGraphs - 1,
               [&](int graph) { return renderer->timedFrame(graphs[graph]); });
    const auto us = reportMedians(state, samples, {"empty", "plain", "uncached", "overlay"});
    const double plainUs = us[1], overlayUs = us[3];
    state.counters["extra_us"] = overlayUs - plainUs;
    state.counters["extra_pct"] = 100 * (overlayUs - plainUs) / plainUs;
}

// Frames with a still camera after the first frames: allocations outside the
// GL driver (where the case asks for none) and notifications reaching the
// host's root must be none, except for the one field a node writes by design
// in every frame (the Christmas tree's light switch), which must notify
// exactly once.
void BM_FrameCounts(benchmark::State& state, const OverlayCase* overlayCase)
{
    FrameRenderer* renderer = benchRenderer(state, overlayCase);
    if (renderer == nullptr)
        return;
    OverlayScenes scenes(*overlayCase, renderer);
    const SoField* perFrame =
        overlayCase->perFrameField != nullptr ? overlayCase->perFrameField(scenes.overlay()) : nullptr;
    NotificationCounter notifications(scenes.overlayRoot());
    notifications.expect(perFrame);
    for (int i = 0; i < kWarmUpFrames; ++i)
        renderer->render(scenes.overlayRoot());

    std::int64_t frames = 0, allocations = 0, driverAllocations = 0, unexpected = 0, expected = 0;
    std::string failure;
    for (auto _ : state) {
        notifications.reset();
        AllocationCounter::start();
        renderer->render(scenes.overlayRoot());
        const AllocationTally tally = AllocationCounter::stop();
        ++frames;
        allocations += tally.allocations;
        driverAllocations += tally.driverAllocations;
        unexpected += notifications.unexpected();
        expected += notifications.expected();
        if (!failure.empty())
            continue;
        if (tally.allocations != 0 && overlayCase->allocationFree) {
            failure = std::to_string(tally.allocations) + " heap allocations in frame "
                      + std::to_string(frames)
                      + " (OIVNORVNODES_BENCH_TRACE_ALLOCATIONS=1 prints where)";
        } else if (notifications.unexpected() != 0) {
            failure = std::to_string(notifications.unexpected()) + " notifications in frame "
                      + std::to_string(frames) + ", the first from "
                      + describeField(notifications.firstNode(), notifications.firstField());
        } else if (perFrame != nullptr && notifications.expected() != 1) {
            failure = "the per-frame field notified " + std::to_string(notifications.expected())
                      + " times in frame " + std::to_string(frames);
        }
    }
    const auto perFrameCount = [frames](std::int64_t count) {
        return frames > 0 ? static_cast<double>(count) / frames : 0.0;
    };
    state.counters["allocs"] = perFrameCount(allocations);
    state.counters["driver_allocs"] = perFrameCount(driverAllocations);
    state.counters["notifications"] = perFrameCount(unexpected);
    state.counters["expected_notifications"] = perFrameCount(expected);
    if (!failure.empty())
        state.SkipWithError(failure.c_str());
}

// The host's scene alone, with the overlay inside its root, and with the
// overlay in a branch of its own beside it, drawn in turn; the report gives
// the medians, the benchmark's own time is the three frames together.
void BM_HostCaching(benchmark::State& state, const OverlayCase* overlayCase)
{
    FrameRenderer* renderer = benchRenderer(state, overlayCase);
    if (renderer == nullptr)
        return;
    SoSeparator* alone = makeHostScene(*overlayCase, OverlayPlacement::None);
    SoSeparator* inside = makeHostScene(*overlayCase, OverlayPlacement::InsideRoot);
    SoSeparator* beside = makeHostScene(*overlayCase, OverlayPlacement::OwnBranch);
    SoSeparator* const graphs[] = {alone, inside, beside};
    for (SoSeparator* root : graphs)
        root->ref();
    for (int i = 0; i < kWarmUpFrames / 4; ++i) {
        for (SoSeparator* root : graphs)
            renderer->render(root);
    }
    FrameSamples samples[3];
    timeInTurn(state, samples, -1, [&](int graph) { return renderer->timedFrame(graphs[graph]); });
    for (SoSeparator* root : graphs)
        root->unref();
    const auto us = reportMedians(state, samples, {"host", "inside", "beside"});
    state.counters["inside_x"] = us[1] / us[0];
    state.counters["beside_x"] = us[2] / us[0];
}

const bool registered = [] {
    for (const OverlayCase& overlayCase : overlayCases()) {
        const std::string name = overlayCase.name;
        benchmark::RegisterBenchmark(("BM_FrameCost/" + name).c_str(), BM_FrameCost, &overlayCase)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("BM_FrameCounts/" + name).c_str(), BM_FrameCounts, &overlayCase)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_HostCaching/" + name).c_str(), BM_HostCaching, &overlayCase)
            ->UseManualTime();
    }
    return true;
}();
}  // namespace
