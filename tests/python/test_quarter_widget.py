"""The overlays on a pivy.quarter widget's render manager, made as the
README's example makes them, its clicks handed in from the scene's event
callback, at a fractional pixel ratio told to the layer."""

import gc
import unittest

import pivyhost
from pivyhost import run_for
import shiboken2
from PySide2 import QtWidgets

app = QtWidgets.QApplication(["test_quarter_widget"])

from pivy import coin  # noqa: E402

import oivnorvnodes  # noqa: E402
import overlays_in_quarter as example  # noqa: E402

oivnorvnodes.init()

# Quarter renders and hands in events in the widget's own pixels: a ratio
# told to the layer scales the overlays alone, so the example's 30 pixels
# of horizon radius become 36.
RATIO = 1.2


class QuarterWidgetTest(unittest.TestCase, pivyhost.HorizonChecks):
    radius = 36

    def setUp(self):
        scene = coin.SoSeparator()
        scene.addChild(coin.SoCone())
        self.quarter, self.overlays = example.make_widget(scene)
        self.overlays.setPixelRatio(RATIO)
        self.quarter.resize(360, 300)
        self.quarter.show()
        run_for(0.3)

    def tearDown(self):
        del self.overlays
        if self.quarter is not None:
            self.quarter.close()
        del self.quarter
        gc.collect()

    def widget(self):
        return self.quarter

    def camera(self):
        return self.quarter.getSoRenderManager().getCamera()

    def frame(self):
        self.quarter.updateGL()
        return self.quarter.grabFrameBuffer()

    def test_the_overlays_turn_with_the_camera(self):
        self.assertEqual(self.overlays.getCamera(), self.camera())
        self.assert_level_and_inverted()

    def test_a_click_on_the_horizon_levels_the_view(self):
        self.assert_click_levels()

    def test_clicks_on_the_horizon_follow_the_pixel_ratio(self):
        # x of a click level with the disc's centre. The disc reaches
        # 2 * radius, and a click a few pixels beyond the rim still counts;
        # at a ratio of 1 the disc would end at 60.
        cases = [
            ("inside the rim, beyond where a ratio of 1 reaches", 66, True),
            ("well beyond the rim", 2 * self.radius + 12, False),
        ]
        camera = self.camera()
        for name, x, turns in cases:
            with self.subTest(name):
                camera.orientation = pivyhost.PITCHED_AND_ROLLED
                self.frame()
                pivyhost.send_click(self.quarter, x, self.radius)
                self.assertEqual(self.overlays.isTurning(), turns)
                pivyhost.run_until(lambda: not self.overlays.isTurning())
                levelled = pivyhost.degrees_between(pivyhost.up_of(camera), (0, 1, 0)) < 2
                self.assertEqual(levelled, turns)

    def test_the_render_manager_deleted_first(self):
        self.frame()
        self.quarter.close()
        # The widget's manager goes with the script's last reference to it.
        del self.quarter.sorendermanager
        gc.collect()
        run_for(0.1)
        self.assertIsNone(self.overlays.getRenderManager())
        self.overlays.setHorizonSize(10)
        self.assertFalse(self.overlays.processEvent(coin.SoLocation2Event()))
        shiboken2.delete(self.quarter)
        self.quarter = None


if __name__ == "__main__":
    unittest.main()
