# A pivy.quarter widget with the compass and the horizon over a cone.
import sys

from PySide2 import QtWidgets
from pivy import coin
from pivy.quarter import QuarterWidget

import oivnorvnodes


def hand_in(overlays, callback):
    # Quarter gives its Coin events to the scene: the overlays see each one
    # first, and keep the clicks on them from the navigation.
    if overlays.processEvent(callback.getEvent()):
        callback.setHandled()


def make_widget(scene):
    widget = QuarterWidget()
    overlays = oivnorvnodes.ViewerOverlays(widget.getSoRenderManager())
    overlays.setWorldUp((0, 1, 0))
    overlays.setHorizonSize(30)
    events = coin.SoEventCallback()
    events.addEventCallback(coin.SoEvent.getClassTypeId(), hand_in, overlays)
    scene.insertChild(events, 0)
    widget.setSceneGraph(scene)
    return widget, overlays


if __name__ == "__main__":
    app = QtWidgets.QApplication(sys.argv)
    oivnorvnodes.init()
    scene = coin.SoSeparator()
    scene.addChild(coin.SoCone())
    widget, overlays = make_widget(scene)
    widget.show()
    app.exec_()
