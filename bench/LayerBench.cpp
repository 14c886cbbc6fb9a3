// What the overlay layer costs a host: the frame of a real examiner viewer
// over hosts of 1, 1,000 and 10,000 shapes, alone, with the layer and with
// SoQt's own feedback axis cross, the camera moving and still; the CPU an
// idle viewer with the Christmas tree spends, with the tree in a branch of
// the viewer's graph and with the layer's pacing; the tree's blink while the
// host draws; the layer's tree frame against its arrow frame; and what a
// pointer move costs the viewer, over the scene and over the compass.

#include "BenchSupport.h"
#include "HeadlessContext.h"
#include "OverlayCases.h"
#include "ViewerHarness.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivCompassXmas.h>
#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/Qt/SoQt.h>
#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/sensors/SoTimerSensor.h>

#include <GL/gl.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

namespace {

void runEvents(int ms)
{
    ViewerHarness::runFor(ms);
}

// A shown examiner viewer of kFrameWidth x kFrameHeight over a scene, framed,
// once it has drawn its first frame.
class ShownViewer : public ViewerHarness {
public:
    explicit ShownViewer(SoNode* scene) : ViewerHarness(scene, kFrameWidth, kFrameHeight)
    {
        viewer()->viewAll();
        runUntilFrames(1);
    }

    // One frame drawn now, to the end of its GL work; its wall seconds.
    double timedFrame()
    {
        const auto start = std::chrono::steady_clock::now();
        viewer()->render();
        glFinish();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

bool needsDisplay(benchmark::State& state)
{
    if (benchViewer() != nullptr)
        return true;
    state.SkipWithError("needs an X display: run under xvfb-run -a");
    return false;
}

// The frames of three shown viewers of one host scene, one alone, one with
// the layer and one with SoQt's feedback axis cross, drawn in an order
// shuffled each round (seeded) so that none is more often the first to draw
// after the camera turned, and a busy machine slows all three alike. The
// report gives the medians of the frames and of each round's differences to
// the viewer alone, and their ratio: the layer's extra over the axis
// cross's. The camera is the scene's own, shared by the three, and turns
// before each round when moving.
void BM_ViewerFrame(benchmark::State& state, int shapes, bool moving)
{
    if (!needsDisplay(state))
        return;
    HeadlessContextReleased released;
    SoSeparator* scene = makeShapeGrid(shapes);
    scene->ref();
    ShownViewer alone(scene), layered(scene), crossed(scene);
    OivViewerOverlays overlays(layered.viewer());
    for (ShownViewer* shown : {&alone, &layered})
        shown->viewer()->setFeedbackVisibility(FALSE);
    crossed.viewer()->setFeedbackVisibility(TRUE);
    ShownViewer* const viewers[] = {&alone, &layered, &crossed};
    constexpr int kViewers = 3;
    SoCamera* camera = static_cast<SoCamera*>(scene->getChild(0));
    const SbRotation home = camera->orientation.getValue();
    for (int i = 0; i < 8; ++i)
        for (ShownViewer* shown : viewers)
            shown->timedFrame();

    FrameSamples samples[kViewers];
    FrameSamples extra[kViewers - 1];
    int step = 0;
    timeShuffled<kViewers>(
        state, 29u + shapes + (moving ? 1u : 0u), [&](int v) { return viewers[v]->timedFrame(); },
        [&] {
            if (moving)
                camera->orientation = SbRotation(SbVec3f(0, 1, 0), 0.002f * (++step % 64)) * home;
        },
        [&](const std::array<double, kViewers>& seconds) {
            for (int v = 0; v < kViewers; ++v)
                samples[v].add(seconds[v]);
            for (int v = 1; v < kViewers; ++v)
                extra[v - 1].add(seconds[v] - seconds[0]);
        });
    const auto us = reportMedians(state, samples, {"alone", "layer", "cross"});
    const auto extraUs = reportMedians(state, extra, {"layer_extra", "cross_extra"});
    state.counters["layer_pct"] = 100 * extraUs[0] / us[0];
    state.counters["cross_pct"] = 100 * extraUs[1] / us[0];
    state.counters["layer_to_cross"] = extraUs[0] / extraUs[1];
    scene->unref();
}

// Where the layer's extra goes: shown viewers of one shape, still or with
// the camera turning before each round as in BM_ViewerFrame, drawn in a
// shuffled order like BM_ViewerFrame's: alone, with the whole layer, with the
// layer without its labels, without its horizon (disc and bezel), with
// neither overlay shown (its callbacks and superimposition, and whatever
// depth clear the layer makes for no overlay), with a callback after the
// scene that only clears the depth buffer of the whole window, and with the axis cross.
// The medians of each round's differences to the viewer alone give the
// parts: labels = layer - no labels, disc and bezel = layer - no horizon,
// glyph = no horizon - none - labels, rest = none.
void BM_LayerParts(benchmark::State& state, bool moving)
{
    if (!needsDisplay(state))
        return;
    HeadlessContextReleased released;
    SoSeparator* scene = makeShapeGrid(1);
    scene->ref();
    // The depth clear after the scene, in a root of its own around it.
    auto* clear = new SoCallback;
    clear->setCallback([](void*, SoAction* action) {
        if (action->isOfType(SoGLRenderAction::getClassTypeId()))
            glClear(GL_DEPTH_BUFFER_BIT);
    });
    auto* clearedScene = new SoSeparator;
    clearedScene->renderCaching = SoSeparator::OFF;
    clearedScene->addChild(scene);
    clearedScene->addChild(clear);
    ShownViewer alone(scene), whole(scene), noLabels(scene), noHorizon(scene), none(scene),
        cleared(clearedScene), crossed(scene);
    ShownViewer* const viewers[] = {&alone, &whole, &noLabels, &noHorizon, &none, &cleared, &crossed};
    constexpr int kViewers = 7;
    OivViewerOverlays layers[] = {OivViewerOverlays(whole.viewer()), OivViewerOverlays(noLabels.viewer()),
                                  OivViewerOverlays(noHorizon.viewer()), OivViewerOverlays(none.viewer())};
    layers[1].setAxisLabelsVisible(false);
    layers[2].setHorizonVisible(false);
    layers[3].setHorizonVisible(false);
    layers[3].setCompassVisible(false);
    for (ShownViewer* shown : viewers)
        shown->viewer()->setFeedbackVisibility(shown == &crossed ? TRUE : FALSE);
    for (int i = 0; i < 8; ++i)
        for (ShownViewer* shown : viewers)
            shown->timedFrame();

    FrameSamples extra[kViewers - 1];
    SoCamera* camera = static_cast<SoCamera*>(scene->getChild(0));
    const SbRotation home = camera->orientation.getValue();
    int step = 0;
    timeShuffled<kViewers>(
        state, moving ? 2930u : 2929u, [&](int v) { return viewers[v]->timedFrame(); },
        [&] {
            if (moving)
                camera->orientation = SbRotation(SbVec3f(0, 1, 0), 0.002f * (++step % 64)) * home;
        },
        [&](const std::array<double, kViewers>& seconds) {
            for (int v = 1; v < kViewers; ++v)
                extra[v - 1].add(seconds[v] - seconds[0]);
        });
    const auto us = reportMedians(
        state, extra, {"layer", "no_labels", "no_horizon", "no_overlay", "window_clear", "cross"});
    state.counters["labels_us"] = us[0] - us[1];
    state.counters["disc_bezel_us"] = us[0] - us[2];
    state.counters["glyph_us"] = us[2] - us[3] - (us[0] - us[1]);
    state.counters["rest_us"] = us[3];
    state.counters["layer_to_cross"] = us[0] / us[5];
    scene->unref();
}
BENCHMARK_CAPTURE(BM_LayerParts, still, false)->UseManualTime()->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LayerParts, moving, true)->UseManualTime()->MinTime(2.0);

enum class Idle { TreeInBranch, TreePaced, ArrowAtTreePace };

void redrawCB(void* viewer, SoSensor*)
{
    static_cast<SoQtExaminerViewer*>(viewer)->scheduleRedraw();
}

// The CPU time the process spends per second of an idle viewer showing the
// Christmas tree: in a branch of the viewer's own graph, as hosts placed the
// overlays before the layer (the tree's per-frame light switch keeps the
// viewer drawing), and with the layer, which paces the tree's frames. And
// for scale, the layer with the arrow and the viewer redrawn at the tree's
// pace by a timer: what any frame at that rate costs.
void BM_IdleTreeCpu(benchmark::State& state, Idle idle)
{
    if (!needsDisplay(state))
        return;
    HeadlessContextReleased released;
    const bool layer = idle != Idle::TreeInBranch;
    auto* scene = new SoSeparator;
    scene->addChild(makeShapeGrid(1));
    OivCompass* compass = nullptr;
    if (!layer) {
        auto* branch = new SoSeparator;
        auto* camera = new SoOrthographicCamera;
        camera->height = 2;
        branch->addChild(camera);
        compass = new OivCompass;
        compass->setType(OivCompass::XMAS);
        branch->addChild(compass);
        scene->addChild(branch);
    }
    ShownViewer shown(scene);
    std::unique_ptr<OivViewerOverlays> overlays;
    SoTimerSensor redraws(redrawCB, shown.viewer());
    if (layer) {
        overlays = std::make_unique<OivViewerOverlays>(shown.viewer());
        if (idle == Idle::TreePaced) {
            overlays->compass()->setType(OivCompass::XMAS);
        } else {
            // The frames an idle viewer drew for the tree when it stepped
            // once per frame, 20 a second.
            redraws.setInterval(SbTime(1.0 / 20));
            redraws.schedule();
        }
    } else {
        compass->setViewer(shown.viewer());
    }
    runEvents(300);

    double cpuPerSecond = 0, framesPerSecond = 0;
    int runs = 0;
    for (auto _ : state) {
        timespec cpu0{}, cpu1{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
        const int frames0 = shown.frames();
        QElapsedTimer clock;
        clock.start();
        runEvents(2000);
        const double wall = clock.nsecsElapsed() * 1e-9;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
        const double cpu = (cpu1.tv_sec - cpu0.tv_sec) + (cpu1.tv_nsec - cpu0.tv_nsec) * 1e-9;
        cpuPerSecond += cpu / wall;
        framesPerSecond += (shown.frames() - frames0) / wall;
        ++runs;
        state.SetIterationTime(wall);
    }
    state.counters["cpu_pct_of_core"] = 100 * cpuPerSecond / runs;
    state.counters["frames_per_s"] = framesPerSecond / runs;
    if (compass != nullptr)
        compass->setViewer(nullptr);
}

// The layer's graph with the tree and with the arrow, with the tree stepped
// once per frame, and the tree as hosts drew it before (under an orthographic camera at the platform's default
// complexity), drawn in turn by the headless renderer; the compass follows
// the benchmarks' viewer camera, still.
void BM_LayerTreeFrame(benchmark::State& state)
{
    FrameRenderer* renderer = benchRenderer(state, nullptr);
    if (renderer == nullptr)
        return;
    OivViewerOverlays arrow(benchViewer());
    OivViewerOverlays tree(benchViewer());
    tree.compass()->setType(OivCompass::XMAS);
    // Stepped once per frame, the tree writes its light switch in every
    // frame, which the clock's blink writes only when the lights change.
    OivViewerOverlays stepped(benchViewer());
    stepped.compass()->setType(OivCompass::XMAS);
    stepped.setTreeStepRate(0);
    for (OivViewerOverlays* layer : {&arrow, &tree, &stepped})
        layer->setHorizonVisible(false);
    auto* before = new SoSeparator;
    before->ref();
    auto* camera = new SoOrthographicCamera;
    camera->height = 2;
    before->addChild(camera);
    auto* treeBefore = new OivCompass;
    treeBefore->setType(OivCompass::XMAS);
    treeBefore->setViewer(benchViewer());
    before->addChild(treeBefore);

    SoNode* const graphs[] = {arrow.sceneGraph(), tree.sceneGraph(), stepped.sceneGraph(), before};
    constexpr int kGraphs = 4;
    for (int i = 0; i < kWarmUpFrames; ++i)
        for (SoNode* graph : graphs)
            renderer->render(graph);
    FrameSamples samples[kGraphs];
    timeInTurn(state, samples, -1, [&](int graph) { return renderer->timedFrame(graphs[graph]); });
    const auto us = reportMedians(state, samples, {"arrow", "tree", "tree_stepped", "tree_before"});
    state.counters["tree_x"] = us[1] / us[0];
    state.counters["tree_stepped_x"] = us[2] / us[0];
    state.counters["tree_before_x"] = us[3] / us[0];
    treeBefore->setViewer(nullptr);
    before->unref();
}
BENCHMARK(BM_LayerTreeFrame)->UseManualTime();

// The tree's lights as the frames leave them: a callback after the layer's
// overlays counts the frames and the flashes begun (lights on after a frame
// with them out).
class FlashCounter {
public:
    explicit FlashCounter(OivViewerOverlays& overlays) : overlays_(overlays)
    {
        reader_->setCallback(readCB, this);
        static_cast<SoGroup*>(overlays.sceneGraph())->addChild(reader_);
    }
    ~FlashCounter() { static_cast<SoGroup*>(overlays_.sceneGraph())->removeChild(reader_); }
    FlashCounter(const FlashCounter&) = delete;
    FlashCounter& operator=(const FlashCounter&) = delete;

    int frames = 0;
    int flashes = 0;

private:
    static void readCB(void* self, SoAction* action)
    {
        auto* counter = static_cast<FlashCounter*>(self);
        OivBaseCompass* glyph = counter->overlays_.compass()->getGlyph();
        if (!action->isOfType(SoGLRenderAction::getClassTypeId()) || glyph == nullptr)
            return;
        // The light switch is the tree's last child.
        auto* lights = static_cast<SoSwitch*>(glyph->getChild(glyph->getNumChildren() - 1));
        const bool on = lights->whichChild.getValue() != SO_SWITCH_NONE;
        ++counter->frames;
        counter->flashes += on && !counter->on_ ? 1 : 0;
        counter->on_ = on;
    }

    OivViewerOverlays& overlays_;
    SoCallback* reader_ = new SoCallback;
    bool on_ = false;
};

// The tree's flashes a second while the host draws about 60 frames a second
// (a timer asks for them): the clock's rhythm is 3 flashes in the 1.55 s of
// a cycle, 1.94 a second, whatever the frame rate.
void BM_BlinkWhileHostDraws(benchmark::State& state)
{
    if (!needsDisplay(state))
        return;
    HeadlessContextReleased released;
    ShownViewer shown(makeShapeGrid(1));
    OivViewerOverlays overlays(shown.viewer());
    overlays.compass()->setType(OivCompass::XMAS);
    FlashCounter counter(overlays);
    QTimer host;
    QObject::connect(&host, &QTimer::timeout, [&] { shown.viewer()->scheduleRedraw(); });
    host.start(16);
    runEvents(300);
    double flashesPerSecond = 0, framesPerSecond = 0;
    int runs = 0;
    for (auto _ : state) {
        counter.frames = counter.flashes = 0;
        QElapsedTimer clock;
        clock.start();
        runEvents(3000);
        const double wall = clock.nsecsElapsed() * 1e-9;
        flashesPerSecond += counter.flashes / wall;
        framesPerSecond += counter.frames / wall;
        ++runs;
        state.SetIterationTime(wall);
    }
    state.counters["flashes_per_s"] = flashesPerSecond / runs;
    state.counters["frames_per_s"] = framesPerSecond / runs;
}
BENCHMARK(BM_BlinkWhileHostDraws)->UseManualTime()->Iterations(2);

enum class Pointer { OverScene, OverCompass, OverCube };

// A pointer move as Qt delivers it to a shown viewer's GL widget, without a
// button: the seconds the GUI thread spends on it, the layer's event filter
// and the viewer's own handling included. Four viewers of one scene, one
// without the layer and three with it (arrow, star, tree; the compass 40
// pixels from its corner), take their moves in turn. Over the compass the
// pointer goes back and forth by a pixel about the glyph's centre, over the
// scene about the view's centre.
void BM_PointerMove(benchmark::State& state, Pointer where)
{
    if (!needsDisplay(state))
        return;
    HeadlessContextReleased released;
    SoSeparator* scene = makeShapeGrid(1);
    scene->ref();
    ShownViewer plain(scene), arrow(scene), star(scene), tree(scene);
    ShownViewer* const viewers[] = {&plain, &arrow, &star, &tree};
    constexpr int kViewers = 4;
    const OivCompass::CompassType types[] = {OivCompass::ARROW, OivCompass::STAR, OivCompass::XMAS};
    std::unique_ptr<OivViewerOverlays> layers[kViewers - 1];
    for (int i = 0; i < kViewers - 1; ++i) {
        layers[i] = std::make_unique<OivViewerOverlays>(viewers[i + 1]->viewer());
        layers[i]->compass()->setType(types[i]);
        layers[i]->setCompassSize(40);
        // Over the cube, each layer shows it, at its size of 80 pixels.
        if (where == Pointer::OverCube)
            layers[i]->setViewCubeVisible(true);
    }
    runEvents(300);
    QWidget* widgets[kViewers];
    for (int i = 0; i < kViewers; ++i)
        widgets[i] = viewers[i]->viewer()->getGLWidget();
    // The compass's centre sits 1.25 sizes from the sides of its corner;
    // the cube's, its control's half (1.73 of its 40-pixel half width) and
    // 2 pixels from the upper right.
    const QPointF centre = where == Pointer::OverCompass
                               ? QPointF(widgets[0]->width() - 50, widgets[0]->height() - 50)
                           : where == Pointer::OverCube
                               ? QPointF(widgets[0]->width() - 71, 71)
                               : QPointF(widgets[0]->width() / 2.0, widgets[0]->height() / 2.0);
    int step = 0;
    auto move = [&](int v) {
        const QPointF at = centre + QPointF(step % 2 == 0 ? 0.0 : 1.0, 0.0);
        QMouseEvent event(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        const auto start = std::chrono::steady_clock::now();
        QApplication::sendEvent(widgets[v], &event);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (int i = 0; i < 50; ++i)
        for (int v = 0; v < kViewers; ++v)
            move(v);
    FrameSamples samples[kViewers];
    timeInTurn(state, samples, -1, move, [&] { ++step; });
    const auto us = reportMedians(state, samples, {"plain", "arrow", "star", "tree"});
    const char* const names[] = {"arrow", "star", "tree"};
    for (int i = 1; i < kViewers; ++i) {
        state.counters[std::string(names[i - 1]) + "_x"] = us[i] / us[0];
        state.counters[std::string(names[i - 1]) + "_extra_us"] = us[i] - us[0];
    }
    layers[0].reset();
    layers[1].reset();
    layers[2].reset();
    scene->unref();
}

const bool registered = [] {
    for (int shapes : {1, 1000, 10000}) {
        for (bool moving : {false, true}) {
            const std::string name =
                "BM_ViewerFrame/" + std::to_string(shapes) + "_shapes" + (moving ? "/moving" : "/still");
            benchmark::RegisterBenchmark(name.c_str(), BM_ViewerFrame, shapes, moving)
                ->UseManualTime()
                ->MinTime(shapes >= 10000 ? 3.0 : 1.0);
        }
    }
    const std::pair<const char*, Idle> idles[] = {{"tree_in_branch", Idle::TreeInBranch},
                                                  {"tree_paced", Idle::TreePaced},
                                                  {"arrow_at_tree_pace", Idle::ArrowAtTreePace}};
    for (const auto& idle : idles)
        benchmark::RegisterBenchmark((std::string("BM_IdleTreeCpu/") + idle.first).c_str(),
                                     BM_IdleTreeCpu, idle.second)
            ->UseManualTime()
            ->Iterations(2);
    benchmark::RegisterBenchmark("BM_PointerMove/over_scene", BM_PointerMove, Pointer::OverScene)
        ->UseManualTime()
        ->Iterations(1500);
    benchmark::RegisterBenchmark("BM_PointerMove/over_cube", BM_PointerMove, Pointer::OverCube)
        ->UseManualTime()
        ->Iterations(1500);
    benchmark::RegisterBenchmark("BM_PointerMove/over_compass", BM_PointerMove, Pointer::OverCompass)
        ->UseManualTime()
        ->Iterations(1500);
    return true;
}();

}  // namespace
