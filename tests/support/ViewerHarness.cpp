#include "ViewerHarness.h"

#include <Inventor/Qt/SoQt.h>
#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoSeparator.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

ViewerHarness::ViewerHarness(SoNode* scene, int width, int height)
{
    window_ = new QWidget;
    window_->resize(width, height);
    // The counter sits first under a root that never caches, so it sees
    // every frame the viewer draws.
    root_->renderCaching = SoSeparator::OFF;
    auto* counter = new SoCallback;
    counter->setCallback(countFrameCB, this);
    root_->addChild(counter);
    root_->addChild(scene);

    viewer_ = new SoQtExaminerViewer(window_);
    viewer_->setSceneGraph(root_);
    viewer_->setSize(SbVec2s(static_cast<short>(width), static_cast<short>(height)));
    viewer_->show();
    SoQt::show(window_);
}

ViewerHarness::~ViewerHarness()
{
    delete viewer_;
    delete window_;
}

void ViewerHarness::deleteViewer()
{
    delete viewer_;
    viewer_ = nullptr;
}

void ViewerHarness::countFrameCB(void* harness, SoAction* action)
{
    if (action->isOfType(SoGLRenderAction::getClassTypeId()))
        ++static_cast<ViewerHarness*>(harness)->frames_;
}

void ViewerHarness::runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool ViewerHarness::runUntilFrames(int count, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (frames_ < count && clock.elapsed() < timeoutMs)
        runFor(10);
    return frames_ >= count;
}

bool ViewerHarness::runUntilQuiet(int quietMs, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer quiet;
    quiet.start();
    int seen = frames_;
    while (clock.elapsed() < timeoutMs) {
        runFor(10);
        if (frames_ != seen) {
            seen = frames_;
            quiet.restart();
        } else if (quiet.elapsed() >= quietMs) {
            return true;
        }
    }
    return false;
}
