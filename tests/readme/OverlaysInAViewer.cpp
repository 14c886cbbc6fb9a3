#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivNorvNodes.h>
#include <OivNorvNodes/OivViewerOverlays.h>
#include <Inventor/Qt/SoQt.h>
#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoSeparator.h>
#include <QTimer>
#include <QWidget>

// Without a window manager the display server can still hold the drawing
// area's first size while the first frame is drawn, which then fills only
// that: one more frame, once the event loop has passed the size on, fills
// the area.
void redrawAfterFirstFrame(void* data, SoGLRenderAction*)
{
    static bool first = true;
    auto* viewer = static_cast<SoQtExaminerViewer*>(data);
    if (first)
        QTimer::singleShot(0, viewer->getGLWidget(), [viewer] { viewer->scheduleRedraw(); });
    first = false;
}

int main(int argc, char** argv)
{
    QWidget* window = SoQt::init(argc, argv, argv[0]);  // initialises SoDB too
    OivNorvNodes::init();                                // before any node of ours

    // The host's scene: the file named on the command line, or a cone.
    SoSeparator* scene = nullptr;
    SoInput in;
    if (argc > 1 && in.openFile(argv[1]))
        scene = SoDB::readAll(&in);
    if (scene == nullptr) {
        scene = new SoSeparator;
        scene->addChild(new SoCone);
    }
    scene->ref();

    auto* viewer = new SoQtExaminerViewer(window);
    viewer->setSceneGraph(scene);
    viewer->viewAll();

    OivViewerOverlays overlays(viewer);              // compass lower right, horizon lower left
    overlays.compass()->setType(OivCompass::STAR);   // or OivCompass::ARROW (the default), XMAS
    overlays.setWorldUp(SbVec3f(0, 1, 0));           // a y-up scene; the default is z down

    viewer->getGLRenderAction()->addPreRenderCallback(redrawAfterFirstFrame, viewer);
    viewer->show();
    SoQt::show(window);
    SoQt::mainLoop();
    delete viewer;                                   // the overlays may outlive their viewer
    scene->unref();
}
