#ifndef OIVNORVNODES_BENCH_BENCHSUPPORT_H
#define OIVNORVNODES_BENCH_BENCHSUPPORT_H

#include "HeadlessContext.h"
#include "HeadlessFrame.h"

#include <OivNorvNodes/OivPlatform.h>

#include <Inventor/SbRotation.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

class SoCamera;
class SoField;
class SoNode;
class SoNodeSensor;
class SoSensor;

// The window every frame benchmark draws into.
constexpr short kFrameWidth = 640;
constexpr short kFrameHeight = 480;

// A frame as a host's viewer draws it: clear, one SoGLRenderAction over the
// root, then glFinish, so that the GL work of a frame lands in that frame.
// One action serves every frame, as in a viewer.
class FrameRenderer {
public:
    // The renderer, its EGL context current; null when no headless GL
    // context can be had (failure() says why).
    static FrameRenderer* get();
    static std::string failure();
    // GL_RENDERER of the context, for the report.
    static std::string glRenderer();

    void render(SoNode* root);
    // A whole frame, of which only the render action is timed: the seconds
    // the rendering thread spends in the traversal, the GL calls it makes
    // included. The clear before it and the rasterisation that glFinish
    // waits for are left out: they depend on the window and not on the
    // graph, and a GPU does them beside the CPU, whereas llvmpipe spends
    // some 300 us on them for any frame that draws, which would hide what
    // the graph costs.
    double timedFrame(SoNode* root);
    // The render action alone, without the clear: run over and over, as the
    // lower bound of what a frame can cost.
    double timedAction(SoNode* root);

private:
    FrameRenderer();

    HeadlessContext context_;
    bool opened_;
    HeadlessFrame frame_;
};

// The frame times of one graph, reported as their median: a frame that a
// busy machine delays does not move it.
class FrameSamples {
public:
    FrameSamples() { seconds_.reserve(4096); }
    void add(double seconds) { seconds_.push_back(seconds); }
    double medianUs();

private:
    std::vector<double> seconds_;
};

// Runs frame(i) for i = 0 ... N-1 in every iteration, in an order that
// alternates from one iteration to the next so that none comes always first
// and a busy machine slows all alike; frame(i) returns its seconds, which go
// to samples[i]. The benchmark's own time is frame reported's, or with -1 all
// frames of the iteration together. before() runs at the start of each
// iteration, untimed.
template <int N, class Frame, class Before>
void timeInTurn(benchmark::State& state, FrameSamples (&samples)[N], int reported, Frame frame,
                Before before)
{
    bool forward = true;
    for (auto _ : state) {
        before();
        double seconds[N];
        for (int i = 0; i < N; ++i) {
            const int k = forward ? i : N - 1 - i;
            seconds[k] = frame(k);
        }
        forward = !forward;
        double total = 0;
        for (int i = 0; i < N; ++i) {
            samples[i].add(seconds[i]);
            total += seconds[i];
        }
        state.SetIterationTime(reported >= 0 ? seconds[reported] : total);
    }
}

template <int N, class Frame>
void timeInTurn(benchmark::State& state, FrameSamples (&samples)[N], int reported, Frame frame)
{
    timeInTurn(state, samples, reported, frame, [] {});
}

// Runs frame(i) for i = 0 ... N-1 in every iteration, in an order shuffled
// anew each round by a generator of a fixed seed: none comes first, or
// right after another, more often than the others, and a run repeats.
// before() runs at the start of each iteration, untimed; after(seconds)
// gets the round's times, in the order of i.
template <int N, class Frame, class Before, class After>
void timeShuffled(benchmark::State& state, unsigned seed, Frame frame, Before before, After after)
{
    std::mt19937 random(seed);
    std::array<int, N> order{};
    for (int i = 0; i < N; ++i)
        order[i] = i;
    for (auto _ : state) {
        before();
        std::shuffle(order.begin(), order.end(), random);
        std::array<double, N> seconds{};
        double total = 0;
        for (int k : order) {
            seconds[k] = frame(k);
            total += seconds[k];
        }
        after(seconds);
        state.SetIterationTime(total);
    }
}

// Reports the median of samples[i] as the counter names[i] + "_us"; returns
// the medians, in microseconds.
template <int N>
std::array<double, N> reportMedians(benchmark::State& state, FrameSamples (&samples)[N],
                                    const char* const (&names)[N])
{
    std::array<double, N> us{};
    for (int i = 0; i < N; ++i) {
        us[i] = samples[i].medianUs();
        state.counters[std::string(names[i]) + "_us"] = us[i];
    }
    return us;
}

// Counts the notifications that reach a host's root: an immediate node
// sensor (priority 0) on it, triggered once per notification.
class NotificationCounter {
public:
    explicit NotificationCounter(SoNode* root);
    ~NotificationCounter();
    NotificationCounter(const NotificationCounter&) = delete;
    NotificationCounter& operator=(const NotificationCounter&) = delete;

    // Notifications from this field are counted apart (null: none).
    void expect(const SoField* field) { expected_ = field; }
    void reset();
    int expected() const { return expectedCount_; }
    int unexpected() const { return unexpectedCount_; }
    // The first unexpected notification since reset: the node that changed
    // and the field written (null when a node notified without a field).
    SoNode* firstNode() const { return firstNode_; }
    SoField* firstField() const { return firstField_; }

private:
    static void notifiedCB(void* counter, SoSensor* sensor);

    SoNodeSensor* sensor_;
    const SoField* expected_ = nullptr;
    int expectedCount_ = 0;
    int unexpectedCount_ = 0;
    SoNode* firstNode_ = nullptr;
    SoField* firstField_ = nullptr;
};

// Names a field for messages by its node's type: "Transform.rotation".
std::string describeField(SoNode* node, SoField* field);

// The viewer whose camera the overlays follow, made by the program's main
// when there is an X display; null otherwise.
OivFullViewer* benchViewer();
SoCamera* benchViewerCamera();
void setBenchViewer(OivFullViewer* viewer);

// The viewer camera's orientation at step 0 (the still camera: pitched
// well above the world's xy plane and rolled a little) and at the steps of a
// moving camera, a cycle of kCameraSteps small turns around it.
constexpr int kCameraSteps = 64;
SbRotation benchCameraOrientation(int step);

// Times OivNorvNodes::init; main calls it once, before any benchmark.
void measureInit();

// Distinct nodes reachable from root through children and node fields
// (a shape's vertexProperty), root included.
int countNodes(SoNode* root);

#endif
