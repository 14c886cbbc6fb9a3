"""The overlays on a pivy SoQt examiner viewer, made as the README's example
makes them."""

import gc
import unittest

import pivyhost
from pivyhost import run_for
from pivy import coin
from pivy.gui import soqt
import shiboken2
from PySide2 import QtOpenGL, QtWidgets

import oivnorvnodes
import overlays_in_pivy_viewer as example

soqt.SoQt.init("test_soqt_viewer")
oivnorvnodes.init()


def gl_widget(viewer):
    widget = viewer.getGLWidget()
    return shiboken2.wrapInstance(shiboken2.getCppPointer(widget)[0], QtOpenGL.QGLWidget)


class SoQtViewerTest(unittest.TestCase, pivyhost.HorizonChecks):
    radius = 30  # the example's horizon size, at a pixel ratio of 1

    def setUp(self):
        scene = coin.SoSeparator()
        scene.addChild(coin.SoCone())
        # A window of its own for each viewer.
        self.window = QtWidgets.QWidget()
        self.viewer, self.overlays = example.make_viewer(self.window, scene)
        self.viewer.setSize(coin.SbVec2s(360, 300))
        self.viewer.show()
        soqt.SoQt.show(self.window)
        run_for(0.3)

    def tearDown(self):
        del self.overlays
        del self.viewer
        self.window.close()
        del self.window
        gc.collect()

    def widget(self):
        return gl_widget(self.viewer)

    def camera(self):
        return self.viewer.getCamera()

    def frame(self):
        self.viewer.render()
        return self.widget().grabFrameBuffer()

    def test_the_overlays_turn_with_the_camera(self):
        self.assertEqual(self.overlays.getCamera(), self.camera())
        self.assertEqual(self.widget().devicePixelRatioF(), 1.0)
        self.assert_level_and_inverted()

    def test_a_click_on_the_horizon_levels_the_view(self):
        self.assert_click_levels()

    def test_the_viewer_deleted_first(self):
        compass = self.overlays.compass()
        self.viewer.hide()
        del self.viewer
        gc.collect()
        run_for(0.1)
        self.assertIsNone(self.overlays.getViewer())
        self.assertIsNone(self.overlays.getCamera())
        self.overlays.setCompassSize(20)
        self.overlays.setHorizonVisible(False)
        self.assertFalse(self.overlays.processEvent(coin.SoMouseButtonEvent()))
        del self.overlays
        gc.collect()
        # The node the script holds outlives both.
        self.assertEqual(compass.getTypeId().getName().getString(), "OivCompass")
        self.viewer = None
        self.overlays = None


if __name__ == "__main__":
    unittest.main()
