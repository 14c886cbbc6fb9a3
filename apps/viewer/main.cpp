// oivnorv-viewer: an examiner viewer showing an Inventor file, or the demo
// scene, with the compass and the horizon over it.

#include "AppScene.h"
#include "CommandLine.h"
#include "OverlayOptions.h"
#include "OverlayViewer.h"
#include "ProgramStart.h"
#include "SceneCheck.h"

#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/Qt/SoQt.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoCacheElement.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoSeparator.h>

#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <string>

namespace {

const char* const program = programName(Program::Viewer);

// How long --frames may take before the viewer gives up.
constexpr int framesTimeoutMs = 60000;

// Counts the frames the viewer draws and, with --frames N, asks for the next
// one until N are drawn, then ends the main loop.
struct FrameCounter {
    SoQtViewer* viewer = nullptr;
    int wanted = 0;
    int drawn = 0;

    static void countCB(void* data, SoAction* action)
    {
        if (!action->isOfType(SoGLRenderAction::getClassTypeId()))
            return;
        // Counted in every frame, never replayed from a render cache.
        SoCacheElement::invalidate(action->getState());
        auto* counter = static_cast<FrameCounter*>(data);
        if (counter->wanted == 0 || ++counter->drawn > counter->wanted)
            return;
        // Not from inside the render: once it has ended.
        if (counter->drawn == counter->wanted)
            QTimer::singleShot(0, [] { SoQt::exitMainLoop(); });
        else
            QTimer::singleShot(0, [counter] { counter->viewer->scheduleRedraw(); });
    }
};

bool haveDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

int fail(const std::string& message)
{
    return failProgram(Program::Viewer, message);
}

int view(const Options& options, SoSeparator* scene, QWidget* window)
{
    AppScene app(scene);
    const UpAxis& up = worldUp(options);
    // A first framing for the window's size; the viewer frames again for
    // the size its drawing area takes.
    const bool frame = app.madeCamera() || options.viewGiven;
    prepareCheckedScene(app, frame, options.view, up,
                        SbViewportRegion(short(options.width), short(options.height)));

    FrameCounter counter;
    counter.wanted = options.frames;
    SoSeparator* top = new SoSeparator;
    top->ref();
    auto* count = new SoCallback;
    count->setCallback(FrameCounter::countCB, &counter);
    top->addChild(count);
    top->addChild(app.root());

    auto* viewer = new OverlayViewer(window);
    counter.viewer = viewer;
    viewer->setSceneGraph(top);
    applyOverlayOptions(viewer->overlays(), options);
    viewer->setWorldUp(up.up);
    if (frame) {
        auto framing = [viewer, &app](const SbViewportRegion& viewport) {
            frameScene(viewer->getCamera(), app.scene(), viewport);
        };
        viewer->setFraming(framing);
        viewer->setFramingAfterTurns(framing);
    }
    viewer->setBackgroundColor(options.scene.background);
    viewer->setTitle(options.file.empty() ? "oivnorv-viewer: demo scene"
                                          : ("oivnorv-viewer: " + options.file).c_str());
    viewer->setSize(SbVec2s(short(options.width), short(options.height)));
    viewer->show();
    SoQt::show(window);

    bool timedOut = false;
    if (options.frames > 0) {
        QTimer::singleShot(framesTimeoutMs, [&timedOut] {
            timedOut = true;
            SoQt::exitMainLoop();
        });
    }
    SoQt::mainLoop();

    delete viewer;
    top->unref();
    if (timedOut) {
        return fail("drew " + std::to_string(counter.drawn) + " of " + std::to_string(options.frames)
                    + " frames in " + std::to_string(framesTimeoutMs / 1000) + " seconds");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The scene first: a file that cannot be shown ends the program before a
    // window opens.
    Options options;
    SoSeparator* scene = nullptr;
    const int early = startProgram(argc, argv, Program::Viewer, options, nullptr, scene);
    if (early >= 0)
        return early;
    if (!haveDisplay()) {
        scene->unref();
        return fail("no display to open a window on (DISPLAY is not set); "
                    "oivnorv-snapshot renders to PNG files without one");
    }

    static int qtArgc = 1;
    static char* qtArgv[] = {argv[0], nullptr};
    QWidget* window = SoQt::init(qtArgc, qtArgv, program);
    const int status = view(options, scene, window);
    scene->unref();
    return status;
}
