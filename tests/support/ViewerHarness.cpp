/*
 * Shows a scene in a real viewer and drives the Qt event loop until a condition holds or time runs
 * out. A counter node placed before the scene raises frames_ at each GL render, and the waiting
 * methods judge progress by that count.
 */
#include "ViewerHarness.h"

#include <Inventor/Qt/SoQt.h>
#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/SoDB.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoCacheElement.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/sensors/SoSensorManager.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGLWidget>
#include <QTimer>
#include <QWidget>

ViewerHarness::ViewerHarness(SoNode* scene, int width, int height)
{
    window_ = new QWidget;
    window_->resize(width, height);
    root_->addChild(newFrameCounter(&frames_));
    root_->addChild(scene);

    viewer_ = new SoQtExaminerViewer(window_);
    viewer_->setSceneGraph(root_);
    viewer_->setSize(SbVec2s(static_cast<short>(width), static_cast<short>(height)));
    viewer_->show();
    SoQt::show(window_);
}

ViewerHarness::~ViewerHarness()
{
    // The viewer goes before the window it was built in; after deleteViewer the pointer is null
    // and this does nothing.
    delete viewer_;
    delete window_;
}

void ViewerHarness::deleteViewer()
{
    delete viewer_;
    viewer_ = nullptr;
}

SoCallback* newFrameCounter(int* count)
{
    auto* counter = new SoCallback;
    counter->setCallback(
        [](void* count, SoAction* action) {
            // Other actions, such as picks or bounding boxes, reach the callback too and must not
            // count as frames.
            if (action->isOfType(SoGLRenderAction::getClassTypeId())) {
                SoCacheElement::invalidate(action->getState());
                ++*static_cast<int*>(count);
            }
        },
        count);
    return counter;
}

QImage ViewerHarness::grabFrame() const
{
    return ::grabFrame(viewer_);
}

QImage grabFrame(SoQtRenderArea* viewer)
{
    // Renders first so that the buffer read holds the current scene; in a harness this raises
    // frames() too.
    viewer->render();
    return static_cast<QGLWidget*>(viewer->getGLWidget())->grabFrameBuffer();
}

void ViewerHarness::runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool ViewerHarness::runUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // timeout of 0.
    while (!done()) {
        if (clock.elapsed() >= timeoutMs)
            return false;
        // The loop for a few ms, asleep while no event comes, so that
        // timers come due without a busy loop.
        runFor(5);
    }
    return true;
}

bool ViewerHarness::runUntilFrames(int count, int timeoutMs)
{
    return runUntil([this, count] { return frames_ >= count; }, timeoutMs);
}

bool ViewerHarness::runUntilIdle(int timeoutMs)
{
    return runUntil(
        [this] {
            // If the count goes from 7 to 8 during this pass, the viewer was still drawing and
            // runUntil tries again.
            const int seen = frames_;
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            return frames_ == seen && !SoDB::getSensorManager()->isDelaySensorPending();
        },
        timeoutMs);
}
