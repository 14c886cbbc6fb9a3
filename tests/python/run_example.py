"""Runs an example script as its own program, its main loop ended after a
second: the script starts, draws and exits (with the teardown of its
objects at the interpreter's end) without error.

With --whole-first-frame the main loop ends instead once the example's SoQt
viewer window, read from the display server (under Xvfb without a window
manager), shows a whole frame: the horizon's sky in the lower-left quarter of
the drawing area, the compass's colours in the lower-right quarter and the
scene about the middle; the script fails when none shows within 10 s."""

import runpy
import sys

import pivyhost  # noqa: F401  (the module's folder on sys.path)
from PySide2 import QtCore, QtGui, QtWidgets
from pivy.gui import soqt

SECONDS = 1.0
DEADLINE_MS = 10000
POLL_MS = 50
STEP = 2  # every other pixel of every other row is enough to count


def counts(image, x0, y0, x1, y1):
    """Pixels of a box (rows from the top): sky blue, glyph red or green,
    lit brighter than black."""
    sky = glyph = lit = 0
    for y in range(y0, y1, STEP):
        for x in range(x0, x1, STEP):
            p = image.pixel(x, y)
            r, g, b = (p >> 16) & 255, (p >> 8) & 255, p & 255
            sky += b > r + 40 and b > g + 20
            glyph += (r > g + 60 and r > b + 60) or (g > r + 60 and g > b + 60)
            lit += r + g + b > 60
    return sky, glyph, lit


def whole_frame_shows():
    areas = [w for w in QtWidgets.QApplication.allWidgets()
             if w.inherits("QGLWidget") and w.isVisible()]
    if not areas:
        return False, "no drawing area shown"
    area = areas[0]
    image = QtGui.QGuiApplication.primaryScreen().grabWindow(area.winId()).toImage()
    w, h = image.width(), image.height()
    if w < 40 or h < 40:
        return False, "a drawing area of %d x %d" % (w, h)
    lower_left = counts(image, 0, h // 2, w // 2, h)
    lower_right = counts(image, w // 2, h // 2, w, h)
    middle = counts(image, w * 3 // 8, h * 3 // 8, w * 5 // 8, h * 5 // 8)
    upper_left = counts(image, 0, 0, w // 4, h // 4)
    look = ("%d x %d pixels: sky %d in the lower left, %d upper left; glyph %d in the lower "
            "right; lit %d in the middle" % (w, h, lower_left[0], upper_left[0],
                                              lower_right[1], middle[2]))
    whole = (lower_left[0] > 25 and lower_right[1] > 5 and middle[2] > w * h // 800
             and upper_left[0] == 0)
    return whole, look


def ended_soon(loop, stop):
    # Called as a function or as a method of the application: the loops
    # themselves take no argument.
    def run(*_):
        QtCore.QTimer.singleShot(int(SECONDS * 1000), stop)
        return loop()
    return run


def ended_at_whole_frame(loop, stop):
    def run(*_):
        timer = QtCore.QTimer()
        waited = [0]

        def look():
            whole, what = whole_frame_shows()
            if whole:
                timer.stop()
                stop()
            elif waited[0] >= DEADLINE_MS:
                sys.stderr.write("no whole frame in the viewer's window in %d ms: %s\n"
                                 % (DEADLINE_MS, what))
                sys.stderr.flush()
                QtCore.QCoreApplication.exit(1)
                sys.exit(1)
            waited[0] += POLL_MS

        timer.timeout.connect(look)
        timer.start(POLL_MS)
        return loop()
    return run


arguments = sys.argv[1:]
whole_first_frame = "--whole-first-frame" in arguments
script = [a for a in arguments if a != "--whole-first-frame"][0]
if whole_first_frame:
    soqt.SoQt.mainLoop = ended_at_whole_frame(soqt.SoQt.mainLoop, soqt.SoQt.exitMainLoop)
else:
    soqt.SoQt.mainLoop = ended_soon(soqt.SoQt.mainLoop, soqt.SoQt.exitMainLoop)
QtWidgets.QApplication.exec_ = ended_soon(QtWidgets.QApplication.exec_, QtWidgets.QApplication.quit)
runpy.run_path(script, run_name="__main__")
