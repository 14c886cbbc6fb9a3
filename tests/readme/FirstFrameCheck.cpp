// Linked into a README program that shows an SoQt viewer, unchanged: once
// the program's QApplication exists, this reads the viewer's window from the
// display server (what a user sees, without a window manager under Xvfb)
// until it shows a whole frame, then ends the main loop; the program exits
// with status 1 when no whole frame shows within 10 s.
//
// A whole frame: the horizon's sky (blue) in the lower-left quarter of the
// drawing area, the compass's colours (red, green) in the lower-right
// quarter, and the scene drawn about the middle. A frame that filled only
// the window's first size shows none of them where they belong.

#include <QApplication>
#include <QCoreApplication>
#include <QGLWidget>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int pollMs = 50;
constexpr int deadlineMs = 10000;

struct Counts {
    int sky = 0;      // blue above red and green
    int glyph = 0;    // red or green above the other two
    int lit = 0;      // anything brighter than black
};

Counts count(const QImage& image, int x0, int y0, int x1, int y1)
{
    Counts counts;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const QRgb p = image.pixel(x, y);
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            counts.sky += b > r + 40 && b > g + 20;
            counts.glyph += (r > g + 60 && r > b + 60) || (g > r + 60 && g > b + 60);
            counts.lit += r + g + b > 60;
        }
    return counts;
}

QWidget* drawingArea()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<QGLWidget*>(widget) != nullptr && widget->isVisible())
            return widget;
    return nullptr;
}

// What the last look at the window found, for the message at the deadline.
QString lastLook = "no drawing area shown";

bool wholeFrameShows()
{
    QWidget* area = drawingArea();
    if (area == nullptr || area->width() < 40 || area->height() < 40)
        return false;
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(area->winId()).toImage();
    const int w = image.width(), h = image.height();
    if (w < 40 || h < 40)
        return false;
    const Counts lowerLeft = count(image, 0, h / 2, w / 2, h);
    const Counts lowerRight = count(image, w / 2, h / 2, w, h);
    const Counts middle = count(image, w * 3 / 8, h * 3 / 8, w * 5 / 8, h * 5 / 8);
    const Counts upperLeft = count(image, 0, 0, w / 4, h / 4);
    lastLook = QString("%1 x %2 pixels: sky %3 in the lower left, %4 upper left; glyph %5 in the "
                       "lower right; lit %6 in the middle")
                   .arg(w).arg(h).arg(lowerLeft.sky).arg(upperLeft.sky).arg(lowerRight.glyph)
                   .arg(middle.lit);
    return lowerLeft.sky > 100 && lowerRight.glyph > 20 && middle.lit > w * h / 200
           && upperLeft.sky == 0;
}

void watch()
{
    static int waited = 0;
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        if (wholeFrameShows()) {
            std::printf("a whole first frame after %d ms\n", waited);
            timer->stop();
            QCoreApplication::quit();
        } else if ((waited += pollMs) >= deadlineMs) {
            std::fprintf(stderr, "no whole frame in the viewer's window in %d ms: %s\n", deadlineMs,
                         qPrintable(lastLook));
            std::exit(1);
        }
    });
    timer->start(pollMs);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watch)
