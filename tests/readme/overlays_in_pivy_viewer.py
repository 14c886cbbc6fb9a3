# A pivy examiner viewer with the compass and the horizon over a cone.
import sys

from PySide2 import QtCore
from pivy import coin
from pivy.gui import soqt

import oivnorvnodes


def make_viewer(window, scene):
    viewer = soqt.SoQtExaminerViewer(window)
    # Without a window manager the display server can still hold the
    # drawing area's first size while the first frame is drawn, which then
    # fills only that: one more frame, once the event loop has passed the
    # size on, fills the area. A callback node at the scene's head sees the
    # first frame and touches itself after it, which the viewer redraws for.
    def redraw_after_first_frame(state, action):
        if state["first"] and action.isOfType(coin.SoGLRenderAction.getClassTypeId()):
            state["first"] = False
            node = action.getCurPathTail()
            QtCore.QTimer.singleShot(0, lambda: node.touch())

    first_frame = coin.SoCallback()
    first_frame.setCallback(redraw_after_first_frame, {"first": True})
    scene.insertChild(first_frame, 0)
    viewer.setSceneGraph(scene)
    # The compass in the lower right, the horizon in the lower left; they
    # follow the viewer's camera, and clicks on them turn it.
    overlays = oivnorvnodes.ViewerOverlays(viewer)
    overlays.setWorldUp((0, 1, 0))  # Inventor's y up
    overlays.setHorizonSize(30)     # the disc's radius, in pixels
    return viewer, overlays


if __name__ == "__main__":
    window = soqt.SoQt.init(sys.argv[0])
    oivnorvnodes.init()
    scene = coin.SoSeparator()
    scene.addChild(coin.SoCone())
    viewer, overlays = make_viewer(window, scene)
    viewer.show()
    soqt.SoQt.show(window)
    soqt.SoQt.mainLoop()
