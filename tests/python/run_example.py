"""Runs an example script as its own program, its main loop ended after a
second: the script starts, draws and exits (with the teardown of its
objects at the interpreter's end) without error."""

import runpy
import sys

import pivyhost  # noqa: F401  (the module's folder on sys.path)
from PySide2 import QtCore, QtWidgets
from pivy.gui import soqt

SECONDS = 1.0


def ended_soon(loop, stop):
    # Called as a function or as a method of the application: the loops
    # themselves take no argument.
    def run(*_):
        QtCore.QTimer.singleShot(int(SECONDS * 1000), stop)
        return loop()
    return run


soqt.SoQt.mainLoop = ended_soon(soqt.SoQt.mainLoop, soqt.SoQt.exitMainLoop)
QtWidgets.QApplication.exec_ = ended_soon(QtWidgets.QApplication.exec_, QtWidgets.QApplication.quit)
runpy.run_path(sys.argv[1], run_name="__main__")
