// oivnorv-viewer under Xvfb, and its viewer: keys, the overlays' layer, and
// rotations that keep the world's up on screen up.

#include "CameraGeometry.h"
#include "CompassOnScreen.h"
#include "CoinRef.h"
#include "ViewerHarness.h"
#include "AppScene.h"
#include "CommandLine.h"
#include "DemoScene.h"
#include "FramingCheck.h"
#include "HostileFiles.h"
#include "OverlayOptions.h"
#include "OverlayViewer.h"
#include "RunProgram.h"
#include "ViewAngles.h"
#include "SceneOptions.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <QApplication>
#include <QGLWidget>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string viewerProgram = OIVNORV_VIEWER_PROGRAM;

struct RunCase {
    const char* name;
    std::vector<std::string> args;  // "@" stands for a small scene file
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class ViewerRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(ViewerRunTest, DrawsItsFramesAndExits)
{
    TemporaryDirectory dir;
    const std::string scene = dir.write("cone.iv", "#Inventor V2.1 ascii\n\nSeparator { Cone { } }\n");
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args)
        args.push_back(arg == "@" ? scene : arg);
    const ProgramRun run = runProgram(viewerProgram, args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ViewerRunTest,
    testing::Values(
        RunCase{"DemoScene",  {"--frames", "5"}},
        RunCase{"File",       {"@", "--frames", "5"}},
        RunCase{"TreeViewed", {"--glyph", "tree", "--view", "top", "--size", "320x480", "--frames", "30"}}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// The scene files of tests/data, shown as a user would open them: each
// draws its frames; what a file lacks is named on stderr.
struct CorpusCase {
    const char* name;
    std::vector<std::string> args;  // the file first, in tests/data
    std::vector<std::string> named;  // on stderr
};

void PrintTo(const CorpusCase& c, std::ostream* os) { *os << c.name; }

class ViewerCorpusTest : public testing::TestWithParam<CorpusCase> {};

TEST_P(ViewerCorpusTest, ShowsTheFileAndNamesWhatItLacks)
{
    const CorpusCase& c = GetParam();
    std::vector<std::string> args = c.args;
    args[0] = std::string(OIVNORV_TEST_DATA) + "/" + args[0];
    args.insert(args.end(), {"--frames", "3"});
    const ProgramRun run = runProgram(viewerProgram, args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const std::string& name : c.named)
        EXPECT_NE(run.err.find(name), std::string::npos) << name << "\n" << run.err;
    if (c.named.empty())
        EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ViewerCorpusTest,
    testing::Values(
        // name            arguments                                   named on stderr
        CorpusCase{"YUp",        {"tower-yup.iv"},                          {}},
        CorpusCase{"ZUp",        {"tower-zup.iv", "--up", "z", "--view", "top"}, {}},
        CorpusCase{"OwnCamera",  {"own-camera.iv", "--background", "#f0f0e8"}, {}},
        CorpusCase{"Textures",   {"textures.iv", "--glyph", "star"},        {}},
        CorpusCase{"Nurbs",      {"nurbs.iv", "--view", "front"},           {}},
        CorpusCase{"NodeKit",    {"node-kit.iv"},                           {}},
        CorpusCase{"Missing",    {"missing.iv"},
                   {"missing.iv:7: Could not read texture file 'no-such-texture.png'",
                    "missing.iv:9: Could not find 'no-such-part.iv'",
                    "unknown node type Frobnicator", "with 3 warnings"}}),
    [](const testing::TestParamInfo<CorpusCase>& info) { return std::string(info.param.name); });

struct FailCase {
    const char* name;
    const char* file;     // written to the test's directory unless null
    const char* content;
    const char* message;  // after the file's path
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class ViewerFailTest : public testing::TestWithParam<FailCase> {};

TEST_P(ViewerFailTest, NamesTheFileAndExitsWithoutAWindow)
{
    const FailCase& c = GetParam();
    TemporaryDirectory dir;
    const std::string path = c.content != nullptr ? dir.write(c.file, c.content) : dir.file(c.file);
    const ProgramRun run = runProgram(viewerProgram, {path, "--frames", "1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("oivnorv-viewer: cannot "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("'" + path + "'" + c.message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ViewerFailTest,
    testing::Values(
        // name        file          content                                         message
        FailCase{"Missing",  "none.iv",   nullptr,                                        ": No such file or directory"},
        FailCase{"Empty",    "empty.iv",  "",                                             ": it is not an Inventor or VRML file"},
        FailCase{"Broken",   "broken.iv", "#Inventor V2.1 ascii\n\nSeparator { Sphere {", ": "}),
    [](const testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

class ViewerHostileFileTest : public testing::TestWithParam<HostileFile> {};

// Each file is shown or refused with a message before a window opens, in
// time, without a fault.
TEST_P(ViewerHostileFileTest, ShowsItOrSaysWhy)
{
    const HostileFile& file = GetParam();
    TemporaryDirectory dir;
    const std::string path = dir.write("hostile.iv", file.content());
    std::vector<std::string> args = {path, "--size", "200x150", "--frames", "2"};
    args.insert(args.end(), file.args.begin(), file.args.end());
    const ProgramRun run = runProgram(viewerProgram, args, {}, hostileFileSeconds);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, 0) << run.err;
    for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        EXPECT_EQ(run.err.find(report), std::string::npos) << run.err;
    if (file.drawn) {
        EXPECT_EQ(run.exitCode, 0) << run.err;
    } else {
        EXPECT_EQ(run.exitCode, 1);
        std::string message = std::string("oivnorv-viewer: cannot ") + file.message;
        message.replace(message.find('@'), 1, path);
        EXPECT_NE(run.err.find(message), std::string::npos) << message << "\n" << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ViewerHostileFileTest, testing::ValuesIn(hostileFiles()),
                         [](const testing::TestParamInfo<HostileFile>& info) {
                             return std::string(info.param.name);
                         });

// The display the tests run on, as a client of its own beside the program's.
struct Display_ {
    Display* display = XOpenDisplay(nullptr);
    ~Display_()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }
};

// The viewable top-level window whose name starts with prefix, or 0.
Window findWindow(Display* display, Window under, const char* prefix)
{
    char* name = nullptr;
    if (XFetchName(display, under, &name) != 0 && name != nullptr) {
        const bool named = std::strncmp(name, prefix, std::strlen(prefix)) == 0;
        XFree(name);
        XWindowAttributes attributes;
        if (named && XGetWindowAttributes(display, under, &attributes) != 0
            && attributes.map_state == IsViewable)
            return under;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i)
        found = findWindow(display, children[i], prefix);
    if (children != nullptr)
        XFree(children);
    return found;
}

// The share of the window's pixels in the rectangle that are not black.
double litShare(XImage* image, int left, int top, int right, int bottom)
{
    int lit = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x)
            lit += (XGetPixel(image, x, y) & 0xffffff) != 0 ? 1 : 0;
    }
    return double(lit) / double((right - left) * (bottom - top));
}

struct FirstFrameCase {
    const char* name;
    const char* size;
    const char* scaleFactor;  // QT_SCALE_FACTOR: the device pixel ratio
};

void PrintTo(const FirstFrameCase& c, std::ostream* os) { *os << c.name; }

class ViewerFirstFrameTest : public testing::TestWithParam<FirstFrameCase> {};

// Under Xvfb without a window manager: the program's first frame, grabbed
// from its window, has the scene's background, the scene and the overlays
// across the whole drawing area; q, sent as a key event, ends the program.
TEST_P(ViewerFirstFrameTest, FillsTheDrawingAreaAndQQuits)
{
    const FirstFrameCase& c = GetParam();
    Display_ x;
    ASSERT_NE(x.display, nullptr);
    setenv("QT_SCALE_FACTOR", c.scaleFactor, 1);
    ProgramProcess viewer(viewerProgram, {"--size", c.size});
    unsetenv("QT_SCALE_FACTOR");
    Window window = 0;
    for (int i = 0; i < 200 && window == 0; ++i) {
        window = findWindow(x.display, DefaultRootWindow(x.display), "oivnorv-viewer");
        if (window == 0)
            usleep(50000);
    }
    ASSERT_NE(window, Window(0)) << "no window";
    // The first frame, and no more: nothing after it asks for another.
    // Inside the examiner's decorations: the background (dark blue-grey,
    // never black) or what is drawn over it, but for the glyphs' dark
    // outlines; a frame that filled only its first size leaves black. The
    // window is read until it shows that, for at most 10 s.
    struct Destroy {
        void operator()(XImage* image) const { XDestroyImage(image); }
    };
    std::unique_ptr<XImage, Destroy> image;
    int w = 0, h = 0;
    double middle = 0, lowerRight = 0, upperRight = 0;
    for (int waited = 0; waited < 10000; waited += 20) {
        XWindowAttributes attributes;
        ASSERT_NE(XGetWindowAttributes(x.display, window, &attributes), 0);
        w = attributes.width;
        h = attributes.height;
        image.reset(XGetImage(x.display, window, 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap));
        ASSERT_NE(image, nullptr);
        middle = litShare(image.get(), w / 8, h / 8, w * 7 / 8, h * 7 / 8);
        lowerRight = litShare(image.get(), w * 3 / 4, h * 3 / 4, w * 7 / 8, h * 7 / 8);
        upperRight = litShare(image.get(), w / 2, h / 8, w * 7 / 8, h / 4);
        if (middle > 0.97 && lowerRight > 0.9 && upperRight > 0.97)
            break;
        usleep(20000);
    }
    EXPECT_GT(middle, 0.97);
    EXPECT_GT(lowerRight, 0.9) << "lower right";
    EXPECT_GT(upperRight, 0.97) << "upper right";

    XKeyEvent key{};
    key.display = x.display;
    key.window = window;
    key.root = DefaultRootWindow(x.display);
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(x.display, XStringToKeysym("q"));
    XSetInputFocus(x.display, window, RevertToParent, CurrentTime);
    XSync(x.display, False);
    for (int type : {KeyPress, KeyRelease}) {
        key.type = type;
        XSendEvent(x.display, InputFocus, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&key));
    }
    XFlush(x.display);
    const ProgramRun run = viewer.wait(20);
    EXPECT_FALSE(run.timedOut) << "q did not quit";
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ViewerFirstFrameTest,
    testing::Values(
        // name            size        device pixel ratio
        FirstFrameCase{"Default",   "800x600", "1"},
        FirstFrameCase{"Small",     "320x200", "1"},
        FirstFrameCase{"Tall",      "300x700", "1"},
        FirstFrameCase{"Ratio2",    "500x400", "2"}),
    [](const testing::TestParamInfo<FirstFrameCase>& info) { return std::string(info.param.name); });

TEST(ViewerToolTest, WithoutADisplayPointsToTheSnapshotTool)
{
    const ProgramRun run = runProgram(viewerProgram, {"--frames", "1"},
                                      {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("oivnorv-snapshot"), std::string::npos) << run.err;
}

// The pixels of the frame brighter than the black background, as a box.
PixelBox drawnExtent(const QImage& frame)
{
    return extentWhere(frame, wholeFrame(frame),
                       [](const PixelColour& p) { return p.r + p.g + p.b >= 30; });
}

// Shows the viewer in its window at that size and runs the event loop until
// done() holds, or for at most 5 s; done() at the end.
template <typename Done>
bool showUntil(SoQtExaminerViewer* viewer, QWidget& window, SbVec2s size, Done done)
{
    viewer->setSize(size);
    viewer->show();
    window.show();
    return ViewerHarness::runUntil(done);
}

// A drag with the left button across the viewer's drawing area, in steps.
void drag(SoQtExaminerViewer* viewer, QPoint from, QPoint to)
{
    QWidget* gl = viewer->getGLWidget();
    auto send = [gl](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, gl->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(gl, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int step = 1; step <= 10; ++step)
        send(QEvent::MouseMove, from + (to - from) * step / 10, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

struct DragCase {
    const char* name;
    SbVec3f up;
    QPoint from, to;
};

// The demo scene as the viewer program shows it, in an OverlayViewer in a
// window of its own; the viewer goes before the window.
struct DemoInViewer {
    DemoInViewer() : DemoInViewer(makeDemoScene()) {}
    // Takes over the reference makeDemoScene hands back.
    explicit DemoInViewer(SoSeparator* demo) : DemoInViewer(CoinRef<SoSeparator>::adopt(demo)) {}
    explicit DemoInViewer(const CoinRef<SoSeparator>& demo) : app(demo)
    {
        viewer->setSceneGraph(app.root());
    }
    ~DemoInViewer() { delete viewer; }
    DemoInViewer(const DemoInViewer&) = delete;
    DemoInViewer& operator=(const DemoInViewer&) = delete;

    AppScene app;
    QWidget window;
    OverlayViewer* const viewer = new OverlayViewer(&window);
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class ViewerDragTest : public testing::TestWithParam<DragCase> {};

// The examiner's trackball rolls the view on a diagonal drag; the viewer
// takes the roll out, so the world's up stays up on screen.
TEST_P(ViewerDragTest, ARotationKeepsTheUpOnScreenUp)
{
    const DragCase& c = GetParam();
    DemoInViewer shown;
    OverlayViewer* viewer = shown.viewer;
    viewer->setWorldUp(c.up);
    viewer->setAnimationEnabled(FALSE);  // no spin after the release
    // Until the drawing area is shown with its size: the trackball needs it.
    QWidget* gl = viewer->getGLWidget();
    ASSERT_TRUE(showUntil(viewer, shown.window, SbVec2s(400, 300),
                          [gl] { return gl->isVisible() && gl->width() >= 100; }));
    SoCamera* camera = viewer->getCamera();
    camera->orientation = cameraOrientation(ViewAngles{20, -30, 0}, c.up == SbVec3f(0, 1, 0) ? fileUp() : demoUp());
    const SbRotation before = camera->orientation.getValue();

    drag(viewer, c.from, c.to);
    const SbRotation after = viewer->getCamera()->orientation.getValue();
    EXPECT_FALSE(sameOrientation(after, before, 1e-3f)) << "the drag turned nothing";
    const SbVec3f right = rightOf(after);
    const SbVec3f screenUp = upOf(after);
    EXPECT_NEAR(right.dot(c.up), 0.0f, 1e-4f) << "the view is rolled";
    EXPECT_GT(screenUp.dot(c.up), 0.0f);

    // A view asked for is left as it is: only the user's rotations are levelled.
    const SbRotation rolled = cameraOrientation(ViewAngles{0, 0, 30}, demoUp());
    camera->orientation = rolled;
    EXPECT_TRUE(sameOrientation(camera->orientation.getValue(), rolled, 1e-6f));
}

INSTANTIATE_TEST_SUITE_P(
    Drags, ViewerDragTest,
    testing::Values(
        // name           up             from           to
        DragCase{"YUp",    {0, 1, 0},  QPoint(100, 60),  QPoint(260, 200)},
        DragCase{"ZDown",  {0, 0, -1}, QPoint(250, 80),  QPoint(90, 220)}),
    [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// As oivnorv-viewer does: a first framing, and the viewer's own for its
// drawing area before the first frame. The frame, read
// from the viewer's GL widget, shows the scene inside the margin.
TEST(ViewerFramingTest, TheFirstFrameShowsTheSceneFramedWithTheMargin)
{
    SoInput input;
    ASSERT_TRUE(input.openFile((std::string(OIVNORV_TEST_DATA) + "/tower-yup.iv").c_str()));
    SoSeparator* tower = SoDB::readAll(&input);
    ASSERT_NE(tower, nullptr);
    AppScene app(tower);
    // A first framing for a window of quite another shape: the viewer's own
    // framing must redo it for its drawing area.
    app.viewFrom(namedViews[0].angles, fileUp(), SbViewportRegion(150, 600));
    // Counts the frames drawn, never replayed from a cache.
    int frames = 0;
    CoinRef<SoSeparator> graph(new SoSeparator);
    graph->addChild(newFrameCounter(&frames));
    graph->addChild(app.root());
    QWidget window;
    auto* viewer = new OverlayViewer(&window);
    viewer->setSceneGraph(graph);
    viewer->overlays().setCompassVisible(false);
    viewer->overlays().setHorizonVisible(false);
    viewer->setBackgroundColor(SbColor(0, 0, 0));
    viewer->setFraming([viewer, &app](const SbViewportRegion& viewport) {
        frameScene(viewer->getCamera(), app.scene(), viewport);
    });
    ASSERT_TRUE(showUntil(viewer, window, SbVec2s(500, 400), [&frames] { return frames > 0; }));

    const QImage frame = grabFrame(viewer);
    const PixelBox drawn = drawnExtent(frame);
    const int left = drawn.x0, top = drawn.y0, right = drawn.x1 - 1, bottom = drawn.y1 - 1;
    // The drawing area is smaller than the window by the viewer's
    // decorations: the framing is for the area's own size.
    expectFramedWithMargin(left, top, right, bottom, frame.width(), frame.height());
    delete viewer;
}

// The viewer's command line as oivnorv-viewer applies it to the layer.
void applyArguments(OverlayViewer* viewer, std::vector<const char*> args)
{
    args.insert(args.begin(), "oivnorv-viewer");
    Options options;
    std::string error;
    ASSERT_TRUE(parseCommandLine(int(args.size()), const_cast<char**>(args.data()), Program::Viewer,
                                 options, error))
        << error;
    applyOverlayOptions(viewer->overlays(), options);
}

// --labels names the axes, --no-labels takes the labels away; at the
// layer's placement the tree and its labels stay inside a tall window,
// rolled a quarter turn.
TEST(ViewerOverlayTest, TheLabelsOfTheCommandLineShowAndTheCompassFits)
{
    // No scene but a count of the frames drawn.
    int frames = 0;
    CoinRef<SoSeparator> empty(new SoSeparator);
    empty->addChild(newFrameCounter(&frames));
    DemoInViewer shown(empty);
    OverlayViewer* viewer = shown.viewer;
    OivViewerOverlays& overlays = viewer->overlays();
    applyArguments(viewer, {"--up", "y", "--labels", "East,Up,South", "--glyph", "tree", "--no-horizon"});
    EXPECT_TRUE(overlays.isAxisLabelsVisible());
    EXPECT_EQ(std::string(overlays.getAxisLabel(0).getString()), "East");
    EXPECT_EQ(std::string(overlays.getAxisLabel(1).getString()), "Up");
    EXPECT_EQ(std::string(overlays.getAxisLabel(2).getString()), "South");

    viewer->setBackgroundColor(SbColor(0, 0, 0));
    viewer->getCamera()->orientation = SbRotation(SbVec3f(0, 0, 1), static_cast<float>(M_PI / 2));
    ASSERT_TRUE(showUntil(viewer, shown.window, SbVec2s(300, 600), [&frames] { return frames > 0; }));
    const QImage frame = grabFrame(viewer);
    const PixelBox drawn = drawnExtent(frame);
    const int left = drawn.x0, top = drawn.y0, right = drawn.x1 - 1, bottom = drawn.y1 - 1;
    ASSERT_LE(left, right) << "nothing drawn";
    EXPECT_GE(left, 2);
    EXPECT_GE(top, 2);
    EXPECT_LE(right, frame.width() - 3);
    EXPECT_LE(bottom, frame.height() - 3);

    applyArguments(viewer, {"--no-labels"});
    EXPECT_FALSE(overlays.isAxisLabelsVisible());
}

// A click on each point of the star (each world axis) and on the horizon,
// from the first view of the demo scene as oivnorv-viewer frames it: the view turns
// about the camera's focal point, which the framing puts at the middle of
// the scene, so that from every side the scene stays in the middle of the
// view and inside it; the viewer frames the scene again as each turn ends,
// so that a wide window, where the first view's framing fixes the eye's
// height by the points touching the margin above and below (see
// frameScene), keeps it in the middle too.
struct TurnCase {
    const char* name;
    int width, height;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class ViewerTurnTest : public testing::TestWithParam<TurnCase> {};

TEST_P(ViewerTurnTest, FromEverySideTheSceneStaysInTheMiddleAndInView)
{
    const TurnCase& c = GetParam();
    const CoinRef<SoSeparator> demo = CoinRef<SoSeparator>::adopt(makeDemoScene());
    AppScene app(demo);
    const UpAxis& up = demoUp();
    app.viewFrom(namedViews[0].angles, up, SbViewportRegion(short(c.width), short(c.height)));
    int frames = 0;
    CoinRef<SoSeparator> graph(new SoSeparator);
    graph->addChild(newFrameCounter(&frames));
    graph->addChild(app.root());
    QWidget window;
    std::unique_ptr<OverlayViewer> viewer(new OverlayViewer(&window));
    viewer->setSceneGraph(graph);
    // The star, large, halfway to the lower right: its six points are the
    // six axes. The horizon, 40 pixels in radius, touches the lower left.
    applyArguments(viewer.get(), {"--glyph", "star", "--origin", "0.5,0.5", "--scale", "0.3"});
    viewer->setWorldUp(up.up);
    OivViewerOverlays& overlays = viewer->overlays();
    constexpr int horizonRadius = 40;
    overlays.setHorizonSize(horizonRadius);
    overlays.setTurnDuration(0);
    viewer->setBackgroundColor(SbColor(0, 0, 0));
    OverlayViewer* shown = viewer.get();
    auto framing = [shown, &app](const SbViewportRegion& viewport) {
        frameScene(shown->getCamera(), app.scene(), viewport);
    };
    viewer->setFraming(framing);
    viewer->setFramingAfterTurns(framing);
    ASSERT_TRUE(showUntil(viewer.get(), window, SbVec2s(short(c.width), short(c.height)),
                          [&frames] { return frames > 0; }));
    QWidget* gl = viewer->getGLWidget();

    // Each star point, then the horizon (no axis).
    std::vector<StarTarget> targets(std::begin(starTargets), std::end(starTargets));
    targets.push_back({SbVec3f(0, 0, 0), SbVec3f()});
    for (const StarTarget& target : targets) {
        const bool horizon = target.axis.length() == 0.0f;
        SCOPED_TRACE(horizon ? std::string("the horizon") : "axis " + std::to_string(int(target.axis[0]))
                     + "," + std::to_string(int(target.axis[1])) + "," + std::to_string(int(target.axis[2])));
        // From the first view, drawn, so that the compass stands as it
        // shows; the point that looks away from the eye hides behind the
        // others, and is clicked in the level view the horizon gives.
        const QPoint horizonCentre(horizonRadius, gl->height() - horizonRadius);
        auto click = [&](const QPoint& at) {
            frames = 0;
            viewer->scheduleRedraw();
            ASSERT_TRUE(ViewerHarness::runUntil([&frames] { return frames > 0; }));
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent event(type, at, Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                  Qt::NoModifier);
                QApplication::sendEvent(gl, &event);
            }
        };
        viewer->resetToHomePosition();
        const SbRotation home = viewer->getCamera()->orientation.getValue();
        click(horizon ? horizonCentre : glyphPixel(overlays.compass(), gl, target.point));
        if (!horizon && sameOrientation(viewer->getCamera()->orientation.getValue(), home, 1e-4f)) {
            click(horizonCentre);
            click(glyphPixel(overlays.compass(), gl, target.point));
        }
        // The click took the view to that side: along -axis, or level.
        const SbVec3f look = viewOf(viewer->getCamera()->orientation.getValue());
        if (horizon)
            EXPECT_NEAR(look.dot(up.up), 0.0f, 1e-3f);
        else
            EXPECT_LT(degreesBetween(look, -target.axis), 2.0f);

        overlays.setCompassVisible(false);
        overlays.setHorizonVisible(false);
        const QImage frame = grabFrame(viewer.get());
        overlays.setCompassVisible(true);
        overlays.setHorizonVisible(true);
        const PixelBox drawn = drawnExtent(frame);
        ASSERT_LT(drawn.x0, drawn.x1) << "nothing drawn";
        const int w = frame.width(), h = frame.height();
        EXPECT_LE(std::abs(drawn.x0 + drawn.x1 - w), w / 5) << drawn.x0 << " to " << drawn.x1 << " of " << w;
        EXPECT_LE(std::abs(drawn.y0 + drawn.y1 - h), h / 5) << drawn.y0 << " to " << drawn.y1 << " of " << h;
        EXPECT_GT(drawn.x0, 0);
        EXPECT_GT(drawn.y0, 0);
        EXPECT_LT(drawn.x1, w);
        EXPECT_LT(drawn.y1, h);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ViewerTurnTest,
    testing::Values(
        // name         window
        TurnCase{"Square", 500, 500},
        TurnCase{"Tall",   400, 700},
        TurnCase{"Wide",   800, 600}),
    [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST(ViewerOverlayTest, KeysDoWhatTheTableOfKeysSays)
{
    DemoInViewer shown;
    OverlayViewer* viewer = shown.viewer;
    OivViewerOverlays& overlays = viewer->overlays();
    auto press = [viewer](SoKeyboardEvent::Key key) {
        SoKeyboardEvent event;
        event.setKey(key);
        event.setState(SoButtonEvent::DOWN);
        return viewer->sendSoEvent(&event);
    };

    const OivCompass::CompassType cycle[] = {OivCompass::STAR, OivCompass::XMAS, OivCompass::ARROW};
    for (OivCompass::CompassType type : cycle) {
        EXPECT_TRUE(press(SoKeyboardEvent::G));
        EXPECT_EQ(overlays.compass()->getType(), type);
    }
    EXPECT_TRUE(press(SoKeyboardEvent::C));
    EXPECT_FALSE(overlays.isCompassVisible());
    EXPECT_TRUE(overlays.isHorizonVisible());
    EXPECT_TRUE(press(SoKeyboardEvent::H));
    EXPECT_FALSE(overlays.isHorizonVisible());
    EXPECT_TRUE(press(SoKeyboardEvent::C));
    EXPECT_TRUE(overlays.isCompassVisible());

    EXPECT_TRUE(press(SoKeyboardEvent::O));
    EXPECT_TRUE(viewer->getCamera()->isOfType(SoOrthographicCamera::getClassTypeId()));
    EXPECT_TRUE(press(SoKeyboardEvent::O));
    EXPECT_TRUE(viewer->getCamera()->isOfType(SoPerspectiveCamera::getClassTypeId()));

    // The examiner's own keys, as the table of keys says.
    EXPECT_TRUE(viewer->isViewing());
    press(SoKeyboardEvent::ESCAPE);
    EXPECT_FALSE(viewer->isViewing());
    press(SoKeyboardEvent::ESCAPE);
    EXPECT_TRUE(viewer->isViewing());
    // Whether the viewer seeks is protected.
    struct Seeking : SoQtExaminerViewer {
        static bool of(SoQtViewer* viewer)
        {
            SbBool (SoQtViewer::*seeking)() const = &Seeking::isSeekMode;
            return (viewer->*seeking)();
        }
    };
    press(SoKeyboardEvent::S);
    EXPECT_TRUE(Seeking::of(viewer));
    press(SoKeyboardEvent::S);
    EXPECT_FALSE(Seeking::of(viewer));
    viewer->saveHomePosition();
    const SbVec3f home = viewer->getCamera()->position.getValue();
    viewer->getCamera()->position = home + SbVec3f(5, 5, 5);
    press(SoKeyboardEvent::HOME);
    EXPECT_EQ(viewer->getCamera()->position.getValue(), home);

    // The up reaches the horizon through the layer.
    viewer->setWorldUp(SbVec3f(0, 1, 0));
    EXPECT_EQ(overlays.horizon()->getWorldUp(), SbVec3f(0, 1, 0));
}

}  // namespace
