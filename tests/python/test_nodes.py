"""The nodes made by a script and drawn in a pivy.quarter widget: each glyph
kind draws its own picture, the origin moves the glyph and the scale grows
it, and the span box draws its edges in their colours."""

import math
import unittest

import pivyhost
from pivyhost import colour_at, run_for
from PySide2 import QtWidgets

app = QtWidgets.QApplication(["test_nodes"])

from pivy import coin  # noqa: E402
from pivy.quarter import QuarterWidget  # noqa: E402

import oivnorvnodes  # noqa: E402

Compass = oivnorvnodes.OivCompass
WIDTH, HEIGHT = 200, 200
# Any channel above this is drawn; the background is black.
DRAWN = 40


def drawn_pixels(frame):
    return {(x, y) for y in range(HEIGHT) for x in range(WIDTH)
            if max(colour_at(frame, x, y)) > DRAWN}


def box_of(pixels):
    xs = [x for x, _ in pixels]
    ys = [y for _, y in pixels]
    return min(xs), min(ys), max(xs), max(ys)


def centre_and_size(pixels):
    left, bottom, right, top = box_of(pixels)
    return ((left + right) / 2, (bottom + top) / 2), max(right - left, top - bottom)


class NodesInAWidgetTest(unittest.TestCase):
    def setUp(self):
        # The overlay frame the nodes are made for: an orthographic camera
        # of height 2 on a square view.
        self.root = coin.SoSeparator()
        camera = coin.SoOrthographicCamera()
        camera.height = 2
        camera.position = (0, 0, 5)
        self.root.addChild(camera)
        self.root.addChild(coin.SoDirectionalLight())
        self.widget = QuarterWidget()
        self.widget.setSceneGraph(self.root)
        self.widget.getSoRenderManager().setCamera(camera)
        self.widget.resize(WIDTH, HEIGHT)
        self.widget.show()
        run_for(0.2)
        self.assertEqual((self.widget.width(), self.widget.height()), (WIDTH, HEIGHT))

    def tearDown(self):
        self.widget.close()
        del self.widget

    def frame(self):
        self.widget.updateGL()
        return self.widget.grabFrameBuffer()

    def compass(self, kind=Compass.ARROW, origin=(0, 0), scale=0.4):
        compass = Compass()
        compass.setType(kind)
        compass.setOrigin(origin)
        compass.setScale(scale)
        # Seen from above the north-east, so that each glyph shows its depth.
        view = coin.SoPerspectiveCamera()
        view.orientation = coin.SbRotation(coin.SbVec3f(1, 0, 0), math.radians(-35)) * \
            coin.SbRotation(coin.SbVec3f(0, 1, 0), math.radians(30))
        compass.setCamera(view)
        self.root.addChild(compass)
        return compass

    def test_each_glyph_kind_draws_its_own_picture(self):
        compass = self.compass()
        pictures = {}
        for kind in [Compass.ARROW, Compass.STAR, Compass.XMAS]:
            compass.setType(kind)
            pictures[kind] = drawn_pixels(self.frame())
            with self.subTest(kind=kind.name):
                self.assertGreater(len(pictures[kind]), 200)
        for kind in [Compass.STAR, Compass.XMAS]:
            with self.subTest(kind=kind.name):
                # Pixels one glyph draws and the arrow does not, or the
                # other way: far more than an edge's antialiasing.
                self.assertGreater(len(pictures[kind] ^ pictures[Compass.ARROW]), 200)
        compass.setType(Compass.ARROW)
        self.assertEqual(drawn_pixels(self.frame()), pictures[Compass.ARROW])

    def test_the_origin_moves_the_glyph_and_the_scale_grows_it(self):
        compass = self.compass(origin=(0, 0), scale=0.2)
        (x0, y0), size0 = centre_and_size(drawn_pixels(self.frame()))
        self.assertLess(abs(x0 - WIDTH / 2), 10)
        self.assertLess(abs(y0 - HEIGHT / 2), 10)
        # Origin (x, y) puts the centre at (x, -y) of the frame: y points
        # down. A unit of the frame is half the view's side.
        compass.setOrigin((0.5, 0.5))
        (x1, y1), size1 = centre_and_size(drawn_pixels(self.frame()))
        self.assertAlmostEqual(x1 - x0, WIDTH / 4, delta=3)
        self.assertAlmostEqual(y1 - y0, -HEIGHT / 4, delta=3)
        self.assertAlmostEqual(size1, size0, delta=2)
        compass.setScale(0.4)
        (x2, y2), size2 = centre_and_size(drawn_pixels(self.frame()))
        # Twice the size; the glyph's outline keeps some pixels of width
        # at any scale.
        self.assertGreater(size0, 20)
        self.assertAlmostEqual(size2 / size0, 2.0, delta=0.15)
        self.assertAlmostEqual(x2, x1, delta=3)
        self.assertAlmostEqual(y2, y1, delta=3)

    def test_the_span_box_draws_its_edges(self):
        unlit = coin.SoLightModel()
        unlit.model = coin.SoLightModel.BASE_COLOR
        self.root.addChild(unlit)
        # Seen face on: the far face from (-0.5, -0.5) to (0.5, 0.5), the
        # near one moved up and right by the third edge's (0.2, 0.2). A
        # unit of the frame is 100 pixels.
        span = oivnorvnodes.OivSpan3((-0.5, -0.5, 0), (1, 0, 0), (0, 1, 0), (0.2, 0.2, 0.5))
        self.root.addChild(span)
        frame = self.frame()
        lit = drawn_pixels(frame)
        left, bottom, right, top = box_of(lit)
        for end, expected in [(left, 50), (bottom, 50), (right, 170), (top, 170)]:
            self.assertAlmostEqual(end, expected, delta=2)
        inside = [(x, y) for x in range(80, 141) for y in range(80, 141)]
        self.assertFalse(any(p in lit for p in inside), "the box's faces are empty")

        def colour_near(x, y):
            names = set()
            for i in (-1, 0, 1):
                for j in (-1, 0, 1):
                    r, g, b = colour_at(frame, x + i, y + j)
                    if min(r, g, b) > 150:
                        names.add("white")
                    elif max(r, g, b) > 150:
                        names.add(["red", "green", "blue"][[r, g, b].index(max(r, g, b))])
            return names
        # The edges leaving the origin are red, green and blue, one per
        # vector; the others white.
        edges = [
            ("along the first vector", (100, 50), "red"),
            ("along the second vector", (50, 100), "green"),
            ("along the third vector", (60, 60), "blue"),
            ("near face, top", (120, 170), "white"),
            ("far face, right", (150, 100), "white"),
        ]
        for name, (x, y), colour in edges:
            with self.subTest(name):
                self.assertEqual(colour_near(x, y), {colour})

if __name__ == "__main__":
    unittest.main()
