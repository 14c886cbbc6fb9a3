# A pivy examiner viewer with the compass and the horizon over a cone.
import sys

from pivy import coin
from pivy.gui import soqt

import oivnorvnodes


def make_viewer(window, scene):
    viewer = soqt.SoQtExaminerViewer(window)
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
