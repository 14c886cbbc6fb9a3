// oivnorv-viewer under Xvfb, and the overlays following a real examiner
// viewer's camera.

#include "AppScene.h"
#include "DemoScene.h"
#include "OverlayViewer.h"
#include "RunProgram.h"
#include "ViewAngles.h"
#include "ViewerHarness.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>

#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTransform.h>

#include <QWidget>

#include <gtest/gtest.h>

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

TEST(ViewerToolTest, WithoutADisplayPointsToTheSnapshotTool)
{
    const ProgramRun run = runProgram(viewerProgram, {"--frames", "1"},
                                      {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("oivnorv-snapshot"), std::string::npos) << run.err;
}

// The compass's placement turns the glyph against the camera (its third child).
SbRotation compassTurn(OivCompass* compass)
{
    return static_cast<SoTransform*>(compass->getChild(2))->rotation.getValue();
}

// Entries of the horizon's blue polygon (its third child).
int skyEntries(OivHorizonGiro* horizon)
{
    return static_cast<SoIndexedFaceSet*>(horizon->getChild(2))->coordIndex.getNum();
}

TEST(ViewerOverlayTest, OverlaysFollowTheViewersCameraAcrossTypeToggles)
{
    SoSeparator* demo = makeDemoScene();
    AppScene app(demo);
    demo->unref();
    ViewerHarness harness(app.root());
    SoQtExaminerViewer* viewer = harness.viewer();
    app.overlays().setViewer(viewer);

    ASSERT_EQ(viewer->getCamera(), app.camera()) << "the viewer took another camera";
    ASSERT_TRUE(viewer->getCamera()->isOfType(SoPerspectiveCamera::getClassTypeId()));
    // Looking straight up: all sky.
    viewer->getCamera()->orientation = cameraOrientation(ViewAngles{0, 90, 0});
    ASSERT_TRUE(harness.runUntilFrames(2));
    EXPECT_TRUE(compassTurn(app.overlays().compass()).equals(viewer->getCamera()->orientation.getValue().inverse(), 1e-5f));
    EXPECT_EQ(skyEntries(app.overlays().horizon()), 21);

    viewer->toggleCameraType();
    SoCamera* ortho = viewer->getCamera();
    ASSERT_TRUE(ortho->isOfType(SoOrthographicCamera::getClassTypeId()));
    EXPECT_EQ(app.root()->findChild(ortho), 0) << "the new camera takes the old one's place";
    // Level, looking east: the disc splits in two halves.
    ortho->orientation = cameraOrientation(ViewAngles{90, 0, 0});
    harness.resetFrames();
    ASSERT_TRUE(harness.runUntilFrames(2));
    EXPECT_TRUE(compassTurn(app.overlays().compass()).equals(ortho->orientation.getValue().inverse(), 1e-5f));
    EXPECT_GT(skyEntries(app.overlays().horizon()), 8);
    EXPECT_LT(skyEntries(app.overlays().horizon()), 16);
}

TEST(ViewerOverlayTest, KeysCycleTheGlyphShowAndHideTheOverlaysAndSwitchTheCamera)
{
    SoSeparator* demo = makeDemoScene();
    AppScene app(demo);
    demo->unref();
    QWidget window;
    auto* viewer = new OverlayViewer(&window, app.overlays());
    viewer->setSceneGraph(app.root());
    app.overlays().setViewer(viewer);
    auto press = [viewer](SoKeyboardEvent::Key key) {
        SoKeyboardEvent event;
        event.setKey(key);
        event.setState(SoButtonEvent::DOWN);
        return viewer->sendSoEvent(&event);
    };

    const OivCompass::CompassType cycle[] = {OivCompass::STAR, OivCompass::XMAS, OivCompass::ARROW};
    for (OivCompass::CompassType type : cycle) {
        EXPECT_TRUE(press(SoKeyboardEvent::G));
        EXPECT_EQ(app.overlays().compass()->getType(), type);
    }
    EXPECT_TRUE(press(SoKeyboardEvent::C));
    EXPECT_FALSE(app.overlays().compassVisible());
    EXPECT_TRUE(app.overlays().horizonVisible());
    EXPECT_TRUE(press(SoKeyboardEvent::H));
    EXPECT_FALSE(app.overlays().horizonVisible());
    EXPECT_TRUE(press(SoKeyboardEvent::C));
    EXPECT_TRUE(app.overlays().compassVisible());

    EXPECT_TRUE(press(SoKeyboardEvent::O));
    EXPECT_TRUE(viewer->getCamera()->isOfType(SoOrthographicCamera::getClassTypeId()));
    EXPECT_TRUE(press(SoKeyboardEvent::O));
    EXPECT_TRUE(viewer->getCamera()->isOfType(SoPerspectiveCamera::getClassTypeId()));
    delete viewer;
}

}  // namespace
