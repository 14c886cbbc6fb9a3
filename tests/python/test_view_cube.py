"""The navigation cube from a script, on a pivy.quarter widget's render
manager: drawn in the upper right, found there by partAt, and a click handed
in through processEvent turning the camera and calling the script's
view-changed callables, whose exceptions are printed and go no further."""

import gc
import math
import sys
import unittest

import pivyhost
from pivyhost import colour_at, run_for
from PySide2 import QtWidgets

app = QtWidgets.QApplication(["test_view_cube"])

from pivy import coin  # noqa: E402
from pivy.quarter import QuarterWidget  # noqa: E402

import oivnorvnodes  # noqa: E402

oivnorvnodes.init()

Layer = oivnorvnodes.ViewerOverlays
Part = Layer.Part
WIDTH, HEIGHT = 400, 300
# The camera's distance to the origin, which it looks at.
DISTANCE = 10.0


def length(vector):
    return math.sqrt(sum(c * c for c in vector))


def unit(vector):
    return tuple(c / length(vector) for c in vector)


class ViewCubeTest(unittest.TestCase):
    def setUp(self):
        # A y-up scene with nothing in the upper right: a small cone at the
        # origin, seen from the front, the right and above.
        self.root = coin.SoSeparator()
        self.camera = coin.SoPerspectiveCamera()
        self.root.addChild(self.camera)
        self.root.addChild(coin.SoDirectionalLight())
        cone = coin.SoCone()
        cone.bottomRadius = 0.3
        cone.height = 0.6
        self.root.addChild(cone)
        self.look_from((1, 1, 1))
        self.widget = QuarterWidget()
        self.widget.setSceneGraph(self.root)
        self.widget.getSoRenderManager().setCamera(self.camera)
        self.overlays = Layer(self.widget.getSoRenderManager())
        self.overlays.setWorldUp((0, 1, 0))
        self.overlays.setCompassVisible(False)
        self.overlays.setHorizonVisible(False)
        self.overlays.setViewCubeVisible(True)
        self.overlays.setTurnDuration(0)
        self.widget.resize(WIDTH, HEIGHT)
        self.widget.show()
        run_for(0.2)
        self.assertEqual((self.widget.width(), self.widget.height()), (WIDTH, HEIGHT))

    def tearDown(self):
        del self.overlays
        self.widget.close()
        del self.widget
        gc.collect()

    def look_from(self, side):
        self.camera.position = coin.SbVec3f(*unit(side)) * DISTANCE
        self.camera.focalDistance = DISTANCE
        self.camera.pointAt(coin.SbVec3f(0, 0, 0), coin.SbVec3f(0, 1, 0))

    def frame(self):
        self.widget.updateGL()
        return self.widget.grabFrameBuffer()

    def upper_right(self):
        """The pixels of the upper right quarter, from the lower left."""
        return [(x, y) for y in range(HEIGHT // 2, HEIGHT) for x in range(WIDTH // 2, WIDTH)]

    def cube_parts(self):
        """The pixels of the upper right where partAt finds the cube, with
        the directions it gives."""
        found = {}
        for pixel in self.upper_right():
            part = self.overlays.partAt(pixel)
            if part.kind == Part.CUBE:
                found[pixel] = part.direction
        return found

    def click(self, pixel):
        def button(state):
            event = coin.SoMouseButtonEvent()
            event.setButton(coin.SoMouseButtonEvent.BUTTON1)
            event.setState(state)
            event.setPosition(coin.SbVec2s(*pixel))
            return self.overlays.processEvent(event)
        pressed = button(coin.SoButtonEvent.DOWN)
        released = button(coin.SoButtonEvent.UP)
        return pressed and released

    def pixel_of(self, direction):
        """The middle pixel of those where partAt finds the cube's part
        toward direction."""
        pixels = [p for p, d in self.cube_parts().items()
                  if length([a - b for a, b in zip(d, unit(direction))]) < 1e-4]
        self.assertGreater(len(pixels), 10, direction)
        middle = [sum(p[i] for p in pixels) / len(pixels) for i in (0, 1)]
        return min(pixels, key=lambda p: (p[0] - middle[0]) ** 2 + (p[1] - middle[1]) ** 2)

    def view(self):
        return pivyhost.view_of(self.camera).getValue()

    def focal_point(self):
        position = self.camera.position.getValue()
        return position + pivyhost.view_of(self.camera) * self.camera.focalDistance.getValue()

    def test_the_cube_is_drawn_in_the_upper_right_where_part_at_finds_it(self):
        self.overlays.setViewCubeVisible(False)
        hidden = self.frame()
        self.assertEqual(self.cube_parts(), {})
        self.overlays.setViewCubeVisible(True)
        shown = self.frame()
        changed = {p for p in self.upper_right() if colour_at(shown, *p) != colour_at(hidden, *p)}
        # An 80 pixel cube and its buttons.
        self.assertGreater(len(changed), 3000)
        parts = self.cube_parts()
        self.assertGreater(len(parts), 3000)
        # Where partAt finds the cube, it is drawn (but for the dark face
        # names on the black background).
        self.assertGreater(len(set(parts) & changed), 0.8 * len(parts))
        directions = set(parts.values())
        for direction in directions:
            with self.subTest(direction=direction):
                self.assertAlmostEqual(length(direction), 1.0, places=5)
        # From a corner: the corner toward the eye, the three faces and
        # three edges around it; none of the far side.
        near = {unit((1, 1, 1)), (1.0, 0.0, 0.0), (0.0, 1.0, 0.0), (0.0, 0.0, 1.0)}
        for direction in near:
            with self.subTest(near=direction):
                self.assertTrue(any(length([a - b for a, b in zip(d, direction)]) < 1e-4
                                    for d in directions))
        for direction in directions:
            with self.subTest(seen=direction):
                self.assertGreater(sum(direction), 0)

    def test_a_click_turns_the_camera_and_calls_each_callable_once(self):
        calls = []
        self.overlays.addViewChangedCallback(lambda layer: calls.append(layer))
        self.frame()
        # A face, an edge, and the corner the view is from, which turns
        # the view to the opposite side.
        cases = [((1, 0, 0), (-1, 0, 0)), ((1, 1, 0), (-1, -1, 0)), ((1, 1, 1), (1, 1, 1))]
        for direction, view in cases:
            with self.subTest(direction=direction):
                count = len(calls)
                self.assertTrue(self.click(self.pixel_of(direction)))
                self.assertLess(pivyhost.degrees_between(self.view(), view), 0.1)
                self.assertLess(length(self.focal_point().getValue()), 1e-3)
                self.assertEqual(len(calls), count + 1)
                self.assertIs(calls[-1], self.overlays)
                self.look_from((1, 1, 1))
                self.frame()
        # A move over the cube and a redraw call nobody.
        count = len(calls)
        move = coin.SoLocation2Event()
        move.setPosition(coin.SbVec2s(*self.pixel_of((0, 1, 0))))
        self.overlays.processEvent(move)
        self.frame()
        self.assertEqual(len(calls), count)

    def test_a_removed_callable_is_called_no_more(self):
        calls = []

        def changed(layer):
            calls.append("changed")
        self.overlays.addViewChangedCallback(changed)
        self.overlays.addViewChangedCallback(changed)
        self.frame()
        self.assertTrue(self.click(self.pixel_of((1, 0, 0))))
        self.assertEqual(calls, ["changed", "changed"])
        self.overlays.removeViewChangedCallback(changed)
        self.look_from((1, 1, 1))
        self.frame()
        self.assertTrue(self.click(self.pixel_of((0, 1, 0))))
        self.assertEqual(len(calls), 3)
        self.overlays.removeViewChangedCallback(changed)
        self.look_from((1, 1, 1))
        self.frame()
        self.assertTrue(self.click(self.pixel_of((0, 0, 1))))
        # The camera still turns.
        self.assertLess(pivyhost.degrees_between(self.view(), (0, 0, -1)), 0.1)
        self.assertEqual(len(calls), 3)

    def test_what_a_callable_raises_is_printed_and_goes_no_further(self):
        calls = []
        printed = []

        def raising(layer):
            raise ZeroDivisionError("a script's mistake")

        def removing_itself(layer):
            calls.append("removing")
            layer.removeViewChangedCallback(removing_itself)
        self.overlays.addViewChangedCallback(raising)
        self.overlays.addViewChangedCallback(removing_itself)
        self.overlays.addViewChangedCallback(lambda layer: calls.append("after"))
        hook = sys.unraisablehook
        sys.unraisablehook = printed.append
        try:
            self.frame()
            self.assertTrue(self.click(self.pixel_of((1, 0, 0))))
            self.look_from((1, 1, 1))
            self.frame()
            self.assertTrue(self.click(self.pixel_of((0, 1, 0))))
        finally:
            sys.unraisablehook = hook
        # The callables after the one that raised ran; the camera turned.
        self.assertEqual(calls, ["removing", "after", "after"])
        self.assertLess(pivyhost.degrees_between(self.view(), (0, -1, 0)), 0.1)
        self.assertEqual([type(p.exc_value) for p in printed], [ZeroDivisionError] * 2)
        self.assertIs(printed[0].object, raising)


if __name__ == "__main__":
    unittest.main()
