#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivNorvNodes.h>
#include <OivNorvNodes/OivViewerOverlays.h>
#include <Inventor/Qt/SoQt.h>
#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoSeparator.h>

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

    viewer->show();
    SoQt::show(window);
    SoQt::mainLoop();
    delete viewer;                                   // the overlays may outlive their viewer
    scene->unref();
}
