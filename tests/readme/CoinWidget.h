#pragma once

#include <OivNorvNodes/OivViewerOverlays.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoRenderManager.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/elements/SoGLCacheContextElement.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/sensors/SoSensorManager.h>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QTimer>

// A Qt widget that draws a Coin scene through Coin's render manager, with
// the overlays superimposed on it. Links OivNorvNodes::Core and Qt5::Widgets.
class CoinWidget : public QOpenGLWidget {
public:
    explicit CoinWidget(SoNode* scene, SoCamera* camera, QWidget* parent = nullptr)
        : QOpenGLWidget(parent)
    {
        manager_.setSceneGraph(scene);
        manager_.setCamera(camera);  // the overlays follow the manager's camera
        manager_.setRenderCallback([](void* widget, SoRenderManager*) {
            static_cast<QWidget*>(widget)->update();
        }, this);
        manager_.activate();
        // Coin's sensors (a click's turn, the tree's blink) run in Qt's loop.
        connect(&sensors_, &QTimer::timeout, [] {
            SoDB::getSensorManager()->processTimerQueue();
            SoDB::getSensorManager()->processDelayQueue(TRUE);
        });
        sensors_.start(10);
        setMouseTracking(true);  // moves without a button: the hover highlight
    }

    SoRenderManager& manager() { return manager_; }
    OivViewerOverlays& overlays() { return overlays_; }

protected:
    void initializeGL() override
    {
        manager_.getGLRenderAction()->setCacheContext(
            SoGLCacheContextElement::getUniqueCacheContext());
    }

    void paintGL() override
    {
        const QSize pixels = size() * devicePixelRatioF();  // the device pixels Qt draws into
        const SbVec2s window(static_cast<short>(pixels.width()), static_cast<short>(pixels.height()));
        manager_.setWindowSize(window);
        manager_.setViewportRegion(SbViewportRegion(window));
        overlays_.setPixelRatio(static_cast<float>(devicePixelRatioF()));  // a manager cannot know it
        manager_.render(TRUE, TRUE);
    }

    // Each event goes to the overlays first; what they do not take is the host's.
    void mousePressEvent(QMouseEvent* event) override { button(event, SoButtonEvent::DOWN); }
    void mouseReleaseEvent(QMouseEvent* event) override { button(event, SoButtonEvent::UP); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        SoLocation2Event move;
        move.setPosition(position(event));
        overlays_.processEvent(&move);
        setCursor(overlays_.isPointerOverPart() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // ... the host's own handling of moves and drags
    }

private:
    void button(QMouseEvent* event, SoButtonEvent::State state)
    {
        if (event->button() != Qt::LeftButton)
            return;
        SoMouseButtonEvent click;
        click.setButton(SoMouseButtonEvent::BUTTON1);
        click.setState(state);
        click.setPosition(position(event));
        if (overlays_.processEvent(&click))
            return;  // a click on a compass axis or on the horizon
        // ... the host's own handling of the button
    }

    // Coin's window coordinates: device pixels from the lower left.
    SbVec2s position(const QMouseEvent* event) const
    {
        const qreal ratio = devicePixelRatioF();
        const int rows = (size() * ratio).height();
        return SbVec2s(static_cast<short>(event->localPos().x() * ratio),
                       static_cast<short>(rows - 1 - static_cast<int>(event->localPos().y() * ratio)));
    }

    SoRenderManager manager_;                 // made before the overlays, so deleted after them
    OivViewerOverlays overlays_{&manager_};   // compass lower right, horizon lower left
    QTimer sensors_;
};
