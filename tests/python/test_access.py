"""Steering from the keyboard, the view in words and less motion, from a
script: pivy's key events handed to processEvent turn the camera, and the
sentence names the view; no display needed."""

import unittest

import pivyhost  # noqa: F401  (the module's folder on sys.path)
from pivy import coin

import oivnorvnodes

coin.SoDB.init()
oivnorvnodes.init()


def key_event(key, down, ctrl=False):
    event = coin.SoKeyboardEvent()
    event.setKey(key)
    event.setState(coin.SoButtonEvent.DOWN if down else coin.SoButtonEvent.UP)
    event.setCtrlDown(ctrl)
    return event


class AccessTest(unittest.TestCase):
    def setUp(self):
        self.camera = coin.SoPerspectiveCamera()
        self.camera.ref()
        self.overlays = oivnorvnodes.ViewerOverlays()
        self.overlays.setWorldUp(coin.SbVec3f(0, 0, 1))
        self.overlays.setCamera(self.camera)
        self.overlays.setTurnDuration(0)

    def tearDown(self):
        self.overlays = None
        self.camera.unref()

    def press(self, key, ctrl=False):
        pressed = self.overlays.processEvent(key_event(key, True, ctrl))
        released = self.overlays.processEvent(key_event(key, False, ctrl))
        self.assertEqual(pressed, released)
        return pressed

    def test_keys_are_off_at_first_then_steer(self):
        self.assertFalse(self.overlays.isKeyActions())
        self.assertFalse(self.press(coin.SoKeyboardEvent.NUMBER_1))
        self.overlays.setKeyActions(True)
        self.assertTrue(self.overlays.isKeyActions())
        cases = [
            (coin.SoKeyboardEvent.NUMBER_1, False, "From Front, looking level, not rolled"),
            (coin.SoKeyboardEvent.NUMBER_3, True, "From Left, looking level, not rolled"),
            (coin.SoKeyboardEvent.PAGE_UP, False, "From Left, looking level, rolled 90\u00b0 right"),
            (coin.SoKeyboardEvent.PAD_7, False, "From Top, looking straight down"),
        ]
        for key, ctrl, words in cases:
            with self.subTest(words=words):
                self.assertTrue(self.press(key, ctrl))
                self.assertEqual(self.overlays.describeView(), words)
        self.assertFalse(self.press(coin.SoKeyboardEvent.A))

    def test_the_view_in_words_without_a_camera_is_empty(self):
        self.overlays.setCamera(None)
        self.assertEqual(self.overlays.describeView(), "")

    def test_the_palette_is_default_at_first(self):
        Layer = oivnorvnodes.ViewerOverlays
        self.assertEqual(self.overlays.getPalette(), Layer.DEFAULT)
        self.overlays.setPalette(Layer.COLOR_BLIND_SAFE)
        self.assertEqual(self.overlays.getPalette(), Layer.Palette.COLOR_BLIND_SAFE)
        self.assertIn("tritanopia", Layer.setPalette.__doc__)

    def test_reduced_motion_is_off_at_first(self):
        self.assertFalse(self.overlays.isReducedMotion())
        self.overlays.setReducedMotion(True)
        self.assertTrue(self.overlays.isReducedMotion())
        self.overlays.setReducedMotion(False)
        self.assertFalse(self.overlays.isReducedMotion())
        self.assertIn("Page Up", oivnorvnodes.ViewerOverlays.setKeyActions.__doc__)


if __name__ == "__main__":
    unittest.main()
