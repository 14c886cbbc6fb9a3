#ifndef OIVNORVNODES_TESTS_VIEWERHARNESS_H
#define OIVNORVNODES_TESTS_VIEWERHARNESS_H

#include "CoinRef.h"
#include "PixelCounts.h"

#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoSeparator.h>

#include <QImage>

#include <functional>

class SoNode;
class SoQtExaminerViewer;
class SoQtRenderArea;
class QWidget;

// A real SoQtExaminerViewer in a window (under Xvfb in the test suite) showing
// a scene, with a count of the frames it renders. Viewer tests link
// oivviewertestsupport, whose main calls SoQt::init and OivNorvNodes::init;
// the benchmarks link oivviewerharness alone.
class ViewerHarness {
public:
    explicit ViewerHarness(SoNode* scene, int width = 400, int height = 300);
    ~ViewerHarness();
    ViewerHarness(const ViewerHarness&) = delete;
    ViewerHarness& operator=(const ViewerHarness&) = delete;

    SoQtExaminerViewer* viewer() const { return viewer_; }
    // Deletes the viewer and leaves its window open, as a host may; the
    // window goes with the harness.
    void deleteViewer();

    // GL renders of the scene since construction or the last resetFrames.
    int frames() const { return frames_; }
    void resetFrames() { frames_ = 0; }

    // The frame the viewer draws now, read from its GL widget.
    QImage grabFrame() const;

    // Runs the Qt event loop (and with it the viewer's redraws) for ms: for
    // tests that count what happens in a window of time.
    static void runFor(int ms);
    // Runs the event loop until done() holds or timeoutMs passes; true when
    // it held.
    static bool runUntil(const std::function<bool()>& done, int timeoutMs = 5000);
    // Runs the event loop until frames() reaches count or timeoutMs passes;
    // true when the count was reached.
    bool runUntilFrames(int count, int timeoutMs = 5000);
    // Runs the event loop until the viewer has nothing more to draw: no
    // redraw of Coin's is scheduled, none of Qt's is posted, and a pass of
    // the loop draws no frame. False when that does not come in timeoutMs.
    // Lets the frames a change asked for pass before a test counts the
    // frames of an idle viewer.
    bool runUntilIdle(int timeoutMs = 5000);

private:
    QWidget* window_ = nullptr;
    SoQtExaminerViewer* viewer_ = nullptr;
    CoinRef<SoSeparator> root_{new SoSeparator};
    int frames_ = 0;
};

// The frame a viewer draws now, read from its GL widget.
QImage grabFrame(SoQtRenderArea* viewer);

// A callback node that adds one to *count at each GL render that reaches
// it, and keeps the separators above it from caching, so it sees every frame.
SoCallback* newFrameCounter(int* count);

// A viewer's frame as PixelCounts.h counts it.
inline int pixelWidth(const QImage& frame)
{
    return frame.width();
}

inline int pixelHeight(const QImage& frame)
{
    return frame.height();
}

inline PixelColour pixelColour(const QImage& frame, int x, int y)
{
    const QRgb p = frame.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

#endif
