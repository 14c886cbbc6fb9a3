// What the nodes cost to build: time per node, and for one node the heap
// allocations, the bytes it keeps and the nodes it is made of.

#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "OverlayCases.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivCompassArrow.h>
#include <OivNorvNodes/OivCompassStar.h>
#include <OivNorvNodes/OivCompassXmas.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivViewCube.h>
#include <OivNorvNodes/OivNorvNodes.h>
#include <OivNorvNodes/OivSeparator.h>
#include <OivNorvNodes/OivSpan3.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {
double initSeconds = 0;
AllocationTally initTally;

template <class Node>
SoNode* make()
{
    return new Node;
}

SoNode* makeSpan3WithBox()
{
    return new OivSpan3(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0), SbVec3f(0, 1, 0), SbVec3f(0, 0, 1));
}

// Builds nodes in batches and releases each batch with the timer paused, so
// that the time is the construction's alone.
void buildNodes(benchmark::State& state, const std::function<SoNode*()>& makeNode)
{
    // One node first: the first of a class also makes the class's field data.
    SoNode* first = makeNode();
    first->ref();
    first->unref();

    AllocationCounter::start();
    SoNode* one = makeNode();
    one->ref();
    const AllocationTally tally = AllocationCounter::stop();
    const int nodes = countNodes(one);
    one->unref();

    constexpr size_t kBatch = 256;
    std::vector<SoNode*> built;
    built.reserve(kBatch);
    for (auto _ : state) {
        SoNode* node = makeNode();
        node->ref();
        built.push_back(node);
        if (built.size() == kBatch) {
            state.PauseTiming();
            for (SoNode* b : built)
                b->unref();
            built.clear();
            state.ResumeTiming();
        }
    }
    for (SoNode* b : built)
        b->unref();

    state.counters["allocs"] = static_cast<double>(tally.allocations);
    state.counters["bytes"] = static_cast<double>(tally.bytes);
    state.counters["nodes"] = nodes;
}

void BM_Build(benchmark::State& state, SoNode* (*makeNode)())
{
    buildNodes(state, makeNode);
}
BENCHMARK_CAPTURE(BM_Build, OivSpan3, &make<OivSpan3>);
BENCHMARK_CAPTURE(BM_Build, OivSpan3Box, &makeSpan3WithBox);
BENCHMARK_CAPTURE(BM_Build, OivSeparator, &make<OivSeparator>);
BENCHMARK_CAPTURE(BM_Build, OivCompassArrow, &make<OivCompassArrow>);
BENCHMARK_CAPTURE(BM_Build, OivCompassStar, &make<OivCompassStar>);
BENCHMARK_CAPTURE(BM_Build, OivCompassXmas, &make<OivCompassXmas>);
BENCHMARK_CAPTURE(BM_Build, OivCompass, &make<OivCompass>);
BENCHMARK_CAPTURE(BM_Build, OivHorizonGiro, &make<OivHorizonGiro>);
BENCHMARK_CAPTURE(BM_Build, OivViewCube, &make<OivViewCube>);

// Each overlay as the frame benchmarks set it up.
void BM_BuildOverlay(benchmark::State& state, const OverlayCase* overlayCase)
{
    buildNodes(state, [overlayCase] { return static_cast<SoNode*>(overlayCase->makeOverlay()); });
}

const bool registered = [] {
    for (const OverlayCase& overlayCase : overlayCases())
        benchmark::RegisterBenchmark((std::string("BM_BuildOverlay/") + overlayCase.name).c_str(),
                                     BM_BuildOverlay, &overlayCase);
    return true;
}();

// OivNorvNodes::init registers the classes once per process: main times that
// one call, and this reports it.
void BM_Init(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(initSeconds);
    state.counters["allocs"] = static_cast<double>(initTally.allocations);
    state.counters["bytes"] = static_cast<double>(initTally.bytes);
}
BENCHMARK(BM_Init)->Iterations(1)->UseManualTime();
}  // namespace

void measureInit()
{
    AllocationCounter::start();
    const auto start = std::chrono::steady_clock::now();
    OivNorvNodes::init();
    const auto end = std::chrono::steady_clock::now();
    initTally = AllocationCounter::stop();
    initSeconds = std::chrono::duration<double>(end - start).count();
}
