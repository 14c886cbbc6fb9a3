"""What the Python tests share: the module's folder on sys.path, frames
grabbed from a QGLWidget, the horizon's colours, camera poses and mouse
clicks sent to a widget."""

import math
import os
import sys
import time

# The module's folder alone, as a host that installed it elsewhere would add it.
sys.path.insert(0, os.environ["OIVNORVNODES_PYTHON_DIR"])
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "readme"))

from PySide2 import QtCore, QtGui, QtWidgets  # noqa: E402
from pivy import coin  # noqa: E402

# The horizon's halves blend into the black background: sky blue, ground
# ochre. A pixel is either where one channel leads the other by this much.
LEAD = 40


def colour_at(frame, x, y):
    """The (r, g, b) of the frame at x, y counted from the lower left."""
    colour = QtGui.QColor(frame.pixel(x, frame.height() - 1 - y))
    return colour.red(), colour.green(), colour.blue()


def is_sky(rgb):
    return rgb[2] > rgb[0] + LEAD


def is_ground(rgb):
    return rgb[0] > rgb[2] + LEAD


def region(frame, x, y, width, height):
    """The pixels of a rectangle from its lower-left corner, as a list."""
    return [colour_at(frame, x + i, y + j) for j in range(height) for i in range(width)]


def run_for(seconds):
    """Lets Qt and Coin's sensors run."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        QtWidgets.QApplication.processEvents()
        time.sleep(0.005)


def run_until(done, seconds=5.0):
    end = time.monotonic() + seconds
    while not done() and time.monotonic() < end:
        run_for(0.01)
    return done()


def rotation(axis, degrees):
    return coin.SbRotation(coin.SbVec3f(*axis), math.radians(degrees))


# Camera orientations in a y-up world; the default camera looks along -z.
LEVEL = rotation((0, 0, 1), 0)
INVERTED = rotation((0, 0, 1), 180)
# Heading turned 30 degrees left, then nose down 35 and rolled 40.
PITCHED_AND_ROLLED = rotation((0, 0, 1), 40) * rotation((1, 0, 0), -35) * rotation((0, 1, 0), 30)


def up_of(camera):
    return camera.orientation.getValue().multVec(coin.SbVec3f(0, 1, 0))


def view_of(camera):
    return camera.orientation.getValue().multVec(coin.SbVec3f(0, 0, -1))


def degrees_between(a, b):
    a = coin.SbVec3f(a)
    b = coin.SbVec3f(b)
    a.normalize()
    b.normalize()
    return math.degrees(math.acos(max(-1.0, min(1.0, a.dot(b)))))


def send_click(widget, x, y):
    """A left click at x, y in the widget's pixels, counted from the lower
    left, after a move there."""
    at = QtCore.QPointF(x, widget.height() - 1 - y)

    def send(kind, button, buttons):
        event = QtGui.QMouseEvent(kind, at, button, buttons, QtCore.Qt.NoModifier)
        QtWidgets.QApplication.sendEvent(widget, event)

    send(QtCore.QEvent.MouseMove, QtCore.Qt.NoButton, QtCore.Qt.NoButton)
    send(QtCore.QEvent.MouseButtonPress, QtCore.Qt.LeftButton, QtCore.Qt.LeftButton)
    send(QtCore.QEvent.MouseButtonRelease, QtCore.Qt.LeftButton, QtCore.Qt.NoButton)


class HorizonChecks:
    """Checks both host tests make of a host's frames. The host test gives
    frame() (the widget's pixels after a redraw), widget() (what takes
    mouse events), camera(), overlays, and the horizon's radius in device
    pixels, radius."""

    def assert_level_and_inverted(self):
        r = self.radius
        above = (r, r + r // 2)
        below = (r, r // 2)
        outside = (r, 2 * r + r // 2)
        camera = self.camera()

        camera.orientation = LEVEL
        level = self.frame()
        self.assertTrue(is_sky(colour_at(level, *above)), colour_at(level, *above))
        self.assertTrue(is_ground(colour_at(level, *below)), colour_at(level, *below))
        self.assertFalse(is_sky(colour_at(level, *outside)) or is_ground(colour_at(level, *outside)))
        compass_level = self.compass_region(level)

        camera.orientation = INVERTED
        inverted = self.frame()
        self.assertTrue(is_ground(colour_at(inverted, *above)), colour_at(inverted, *above))
        self.assertTrue(is_sky(colour_at(inverted, *below)), colour_at(inverted, *below))
        self.assertNotEqual(self.compass_region(inverted), compass_level)

        camera.orientation = LEVEL
        again = self.frame()
        self.assertTrue(is_sky(colour_at(again, *above)))
        self.assertEqual(self.compass_region(again), compass_level)

    def compass_region(self, frame):
        # The compass sits in the lower right, near the corner.
        size = min(frame.width(), frame.height()) // 4
        return region(frame, frame.width() - size, 0, size, size)

    def assert_click_levels(self):
        camera = self.camera()
        camera.orientation = PITCHED_AND_ROLLED
        self.frame()
        view = view_of(camera).getValue()
        heading = (view[0], 0, view[2])
        self.assertGreater(degrees_between(up_of(camera), (0, 1, 0)), 30)
        send_click(self.widget(), self.radius, self.radius)
        self.assertTrue(run_until(lambda: not self.overlays.isTurning()))
        self.assertLess(degrees_between(up_of(camera), (0, 1, 0)), 2)
        self.assertLess(degrees_between(view_of(camera), heading), 2)
