// The overlays in a Qt application on Coin without SoQt: the README's
// QOpenGLWidget that draws through Coin's render manager, shown under a real
// X display, its frames grabbed from the widget, real Qt mouse events sent to
// it. Run at a device pixel ratio of 1 and, through QT_SCALE_FACTOR, at a
// fractional one.

#include "support/CameraGeometry.h"
#include "support/CoinRef.h"
#include "support/FramePixels.h"
#include "support/WallScene.h"

#include "CoinWidget.h"

#include <OivNorvNodes/OivNorvNodes.h>

#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

constexpr int widgetWidth = 400;
constexpr int widgetHeight = 300;
constexpr float horizonPixels = 60;
const SbVec3f worldUp(0, 1, 0);

Image toImage(const QImage& grabbed)
{
    const QImage rgba = grabbed.convertToFormat(QImage::Format_RGBA8888);
    Image image;
    image.width = rgba.width();
    image.height = rgba.height();
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * image.width * 4], rgba.constScanLine(y),
                    static_cast<size_t>(image.width) * 4);
    return image;
}

class RenderManagerWidgetTest : public testing::Test {
protected:
    void SetUp() override
    {
        scene_.reset(newWallScene());
        camera_ = static_cast<SoCamera*>(scene_->getChild(0));
        widget_.reset(new CoinWidget(scene_, camera_));
        widget_->overlays().setWorldUp(worldUp);
        widget_->overlays().setTurnDuration(0);
        widget_->overlays().setHorizonSize(horizonPixels);
        widget_->resize(widgetWidth, widgetHeight);
        widget_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget_.get()));
    }

    void TearDown() override
    {
        widget_.reset();
        scene_.reset();
    }

    float ratio() const { return static_cast<float>(widget_->devicePixelRatioF()); }

    Image frame() { return toImage(widget_->grabFramebuffer()); }

    // The disc in the lower-left corner, its radius the size asked for, in
    // device pixels.
    DiscPlace disc(const Image& image) const
    {
        const float radius = horizonPixels * ratio();
        return DiscPlace{radius - 0.5f, image.height - radius - 0.5f, radius};
    }

    // The disc's centre, in the widget's own (logical) pixels.
    QPoint discCentre() const
    {
        return QPoint(static_cast<int>(horizonPixels), widgetHeight - static_cast<int>(horizonPixels));
    }

    // A left click handed to the layer as the widget hands it: Coin's
    // window coordinates, device pixels from the lower left.
    bool click(QPoint logical)
    {
        const int rows = (widget_->size() * widget_->devicePixelRatioF()).height();
        SoMouseButtonEvent press;
        press.setButton(SoMouseButtonEvent::BUTTON1);
        press.setState(SoButtonEvent::DOWN);
        press.setPosition(SbVec2s(static_cast<short>(logical.x() * ratio()),
                                  static_cast<short>(rows - 1 - static_cast<int>(logical.y() * ratio()))));
        SoMouseButtonEvent release(press);
        release.setState(SoButtonEvent::UP);
        const bool pressTaken = widget_->overlays().processEvent(&press);
        const bool releaseTaken = widget_->overlays().processEvent(&release);
        EXPECT_EQ(pressTaken, releaseTaken);
        return pressTaken && releaseTaken;
    }

    // A move without a button, sent to the widget as Qt delivers it: not
    // through the X server's pointer, which arrives when it will.
    void moveTo(QPoint logical)
    {
        QMouseEvent move(QEvent::MouseMove, logical, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget_.get(), &move);
    }

    void expectLevel() const
    {
        const SbVec3f view = viewOf(camera_->orientation.getValue());
        const SbVec3f up = upOf(camera_->orientation.getValue());
        EXPECT_NEAR(view.dot(worldUp), 0.0f, 1e-4f);
        EXPECT_NEAR(up.dot(worldUp), 1.0f, 1e-4f);
    }

    CoinRef<SoSeparator> scene_;
    SoCamera* camera_ = nullptr;
    std::unique_ptr<CoinWidget> widget_;
};

TEST_F(RenderManagerWidgetTest, TheOverlaysFollowTheManagersCamera)
{
    const int corner = static_cast<int>(40 * ratio());
    const Image front = frame();
    ASSERT_EQ(front.width, (widget_->size() * widget_->devicePixelRatioF()).width());
    expectSkyTowardsUp(front, disc(front), camera_, worldUp);

    camera_->orientation = SbRotation(SbVec3f(1, 0, 0), -0.3f) * SbRotation(SbVec3f(0, 0, 1), 1.2f);
    const Image turned = frame();
    expectSkyTowardsUp(turned, disc(turned), camera_, worldUp);
    EXPECT_GT(cornerChanges(front, turned, corner), 40);

    // The host gives its manager another camera.
    auto* other = new SoPerspectiveCamera;
    other->position = SbVec3f(0, 0, 5);
    other->orientation = SbRotation(SbVec3f(0, 0, 1), -2.0f);
    scene_->replaceChild(camera_, other);
    camera_ = other;
    widget_->manager().setCamera(other);
    const Image swapped = frame();
    EXPECT_EQ(widget_->overlays().getCamera(), other);
    expectSkyTowardsUp(swapped, disc(swapped), other, worldUp);
    EXPECT_GT(cornerChanges(turned, swapped, corner), 40);
}

TEST_F(RenderManagerWidgetTest, ClicksHandedInLevelOnTheHorizonAndPassOnTheScene)
{
    camera_->orientation = SbRotation(SbVec3f(1, 0, 0), 0.4f) * SbRotation(SbVec3f(0, 0, 1), 0.5f);
    frame();
    const SbRotation before = camera_->orientation.getValue();
    EXPECT_FALSE(click(QPoint(widgetWidth / 2, widgetHeight / 2)));
    EXPECT_TRUE(camera_->orientation.getValue() == before);

    EXPECT_TRUE(click(discCentre()));
    expectLevel();
    const Image levelled = frame();
    expectSkyTowardsUp(levelled, disc(levelled), camera_, worldUp);
}

// The widget's own event handlers, fed by Qt: the pointer's cursor over the
// horizon and over the scene, and a click that levels the view.
TEST_F(RenderManagerWidgetTest, QtMouseEventsReachTheOverlaysThroughTheWidget)
{
    camera_->orientation = SbRotation(SbVec3f(0, 0, 1), 0.7f);
    frame();
    moveTo(discCentre());
    EXPECT_TRUE(widget_->overlays().isPointerOverPart());
    EXPECT_EQ(widget_->cursor().shape(), Qt::PointingHandCursor);
    moveTo(QPoint(widgetWidth / 2, widgetHeight / 2));
    EXPECT_FALSE(widget_->overlays().isPointerOverPart());
    EXPECT_EQ(widget_->cursor().shape(), Qt::ArrowCursor);

    const SbRotation before = camera_->orientation.getValue();
    QTest::mouseClick(widget_.get(), Qt::LeftButton, Qt::NoModifier, QPoint(widgetWidth / 2, 40));
    EXPECT_TRUE(camera_->orientation.getValue() == before);
    QTest::mouseClick(widget_.get(), Qt::LeftButton, Qt::NoModifier, discCentre());
    expectLevel();
}

// The turn after a click runs on Coin's timer sensors, which the widget
// runs from Qt's loop; each step asks the manager for a frame.
TEST_F(RenderManagerWidgetTest, ATurnRunsInQtsLoopAndRedrawsTheWidget)
{
    widget_->overlays().setTurnDuration(0.2f);
    camera_->orientation = SbRotation(SbVec3f(0, 0, 1), 0.7f);
    frame();
    EXPECT_TRUE(click(discCentre()));
    for (int waited = 0; waited < 3000; waited += 20) {
        const SbVec3f up = upOf(camera_->orientation.getValue());
        if (up.dot(worldUp) > 1.0f - 1e-4f)
            break;
        QTest::qWait(20);
    }
    expectLevel();
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // Kept until the process ends, as SoQt keeps its own: destroying it
    // unloads Mesa's driver, whose remaining blocks would then be reported
    // as leaks of an unknown module.
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
    SoDB::init();
    OivNorvNodes::init();
    return RUN_ALL_TESTS();
}
