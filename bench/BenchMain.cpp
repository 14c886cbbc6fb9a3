#include "AllocationCounter.h"
#include "BenchSupport.h"

#include <OivNorvNodes/OivNorvNodes.h>

#include <Inventor/Qt/SoQt.h>
#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {
// The console report, remembering whether any benchmark failed: the smoke
// run in the test suite fails with it.
class CheckingReporter : public benchmark::ConsoleReporter {
public:
    bool failed = false;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            failed = failed || run.error_occurred;
        ConsoleReporter::ReportRuns(runs);
    }
};

// The overlays follow this viewer's camera, which looks down on the world's
// xy plane at a slant and rolled a little, so that the horizon splits its
// disc into two parts of different sizes.
SoQtExaminerViewer* makeViewer()
{
    auto* viewer = new SoQtExaminerViewer;
    auto* scene = new SoSeparator;
    viewer->setSceneGraph(scene);
    viewer->getCamera()->orientation = benchCameraOrientation(0);
    setBenchViewer(viewer);
    return viewer;
}
}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // A viewer needs an X display; without one the benchmarks that need a
    // viewer camera report an error.
    SoQtExaminerViewer* viewer = nullptr;
    if (std::getenv("DISPLAY") != nullptr) {
        int qtArgc = 1;
        SoQt::init(qtArgc, argv, "oivnorvnodes_bench");
        viewer = makeViewer();
    } else {
        SoDB::init();
    }

    measureInit();
    if (FrameRenderer::get() != nullptr)
        benchmark::AddCustomContext("gl_renderer", FrameRenderer::glRenderer());
    AllocationCounter::traceAllocations(std::getenv("OIVNORVNODES_BENCH_TRACE_ALLOCATIONS") != nullptr);

    CheckingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    setBenchViewer(nullptr);
    delete viewer;
    return reporter.failed ? 1 : 0;
}
