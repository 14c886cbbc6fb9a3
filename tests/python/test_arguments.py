"""The module's checks of what a script hands it, its nodes as pivy nodes,
and a render manager deleted first; no display needed."""

import gc
import math
import os
import tempfile
import unittest

import pivyhost  # noqa: F401  (the module's folder on sys.path)
from pivy import coin

import oivnorvnodes

coin.SoDB.init()
oivnorvnodes.init()

Layer = oivnorvnodes.ViewerOverlays
NAN = float("nan")
INF = float("inf")


class ArgumentTest(unittest.TestCase):
    def setUp(self):
        self.overlays = Layer()

    def test_hosts_that_are_none_of_the_three_raise_type_error(self):
        for host in [3, "viewer", coin.SoCube(), coin.SoPerspectiveCamera(), object()]:
            with self.subTest(host=type(host).__name__):
                with self.assertRaises(TypeError):
                    Layer(host)

    def test_the_three_hosts(self):
        self.assertIsNone(Layer(None).getRenderManager())
        manager = coin.SoRenderManager()
        self.assertEqual(Layer(manager).getRenderManager().this, manager.this)

    def test_objects_of_another_type_raise_type_error(self):
        cases = [
            ("setCamera", coin.SoCube()),
            ("setCamera", 1.0),
            ("processEvent", None),
            ("processEvent", coin.SoCube()),
            ("processEvent", "click"),
            ("setWorldUp", "up"),
            ("setWorldUp", (0, 1)),
            ("setWorldUp", coin.SbVec2f(0, 1)),
            ("setCompassCorner", 1),
            ("setHorizonCorner", "LOWER_LEFT"),
            ("setCompassSize", "big"),
            ("setCompassVisible", "yes"),
        ]
        for name, value in cases:
            with self.subTest(name=name, value=repr(value)):
                with self.assertRaises(TypeError):
                    getattr(self.overlays, name)(value)

    def test_values_out_of_range_raise_value_error_and_change_nothing(self):
        cases = [
            ("setCompassSize", "getCompassSize", [-1, NAN, INF], 12.0),
            ("setHorizonSize", "getHorizonSize", [-0.5, NAN, -INF], 20.0),
            ("setTreeStepRate", "getTreeStepRate", [-1, -INF, NAN], 0.0),
            ("setTurnDuration", "getTurnDuration", [-0.1, INF, NAN], 0.5),
            ("setPixelRatio", "getPixelRatio", [0, -1, NAN, INF], 1.25),
            ("setWorldUp", "getWorldUp", [(0, 0, 0), (NAN, 0, 1), (INF, 0, 0)], (0.0, 1.0, 0.0)),
            ("setCompassCorner", "getCompassCorner", [Layer.Corner(77), Layer.Corner(-1)],
             Layer.UPPER_LEFT),
            ("setHorizonCorner", "getHorizonCorner", [Layer.Corner(4)], Layer.UPPER_RIGHT),
        ]
        for setter, getter, refused, good in cases:
            getattr(self.overlays, setter)(good)
            for value in refused:
                with self.subTest(setter=setter, value=value):
                    with self.assertRaises(ValueError):
                        getattr(self.overlays, setter)(value)
                    self.assertEqual(getattr(self.overlays, getter)(), good)

    def test_fractional_pixel_ratios_are_kept(self):
        for ratio in [1.04, 1.25, 0.5, 3.0]:
            self.overlays.setPixelRatio(ratio)
            self.assertTrue(math.isclose(self.overlays.getPixelRatio(), ratio, rel_tol=1e-6))

    def test_the_world_up_from_pivy_or_three_numbers(self):
        self.overlays.setWorldUp(coin.SbVec3f(0, 0, 2))
        self.assertEqual(self.overlays.getWorldUp(), (0.0, 0.0, 1.0))
        self.overlays.setWorldUp([1, 0, 0])
        self.assertEqual(self.overlays.getWorldUp(), (1.0, 0.0, 0.0))

    def test_the_settings_read_back(self):
        o = self.overlays
        o.setCompassCorner(Layer.UPPER_LEFT)
        o.setHorizonCorner(Layer.Corner.UPPER_RIGHT)
        o.setCompassVisible(False)
        o.setClickActions(False)
        self.assertEqual(o.getCompassCorner(), Layer.UPPER_LEFT)
        self.assertEqual(o.getHorizonCorner(), Layer.UPPER_RIGHT)
        self.assertFalse(o.isCompassVisible())
        self.assertTrue(o.isHorizonVisible())
        self.assertFalse(o.isClickActions())
        self.assertFalse(o.isTurning())
        self.assertFalse(o.isPointerOverPart())

    def test_the_axis_labels_follow_the_world_and_take_texts(self):
        o = self.overlays
        self.assertEqual([o.getAxisLabel(axis) for axis in range(3)], ["N", "E", "D"])
        o.setWorldUp((0, 1, 0))
        self.assertEqual([o.getAxisLabel(axis) for axis in range(3)], ["X", "Y", "Z"])
        o.setAxisLabels("East", "Up", "South")
        o.setWorldUp((0, 0, -1))
        self.assertEqual([o.getAxisLabel(axis) for axis in range(3)], ["East", "Up", "South"])
        for axis in [-1, 3]:
            with self.subTest(axis=axis):
                with self.assertRaises(ValueError):
                    o.getAxisLabel(axis)
        self.assertTrue(o.isAxisLabelsVisible())
        o.setAxisLabelsVisible(False)
        self.assertFalse(o.isAxisLabelsVisible())

    def test_a_camera_handed_in_is_followed(self):
        camera = coin.SoOrthographicCamera()
        self.overlays.setCamera(camera)
        self.assertEqual(self.overlays.getCamera(), camera)
        self.assertIsInstance(self.overlays.getCamera(), coin.SoOrthographicCamera)
        self.overlays.setCamera(None)
        self.assertIsNone(self.overlays.getCamera())

    def test_every_function_has_a_docstring(self):
        functions = [oivnorvnodes.init] + [
            getattr(Layer, name) for name in dir(Layer)
            if not name.startswith("_") and callable(getattr(Layer, name))
            and name not in ("Corner",) and not isinstance(getattr(Layer, name), Layer.Corner)
        ]
        self.assertGreater(len(functions), 30)
        for function in functions:
            with self.subTest(function=function.__name__):
                # pybind11 puts the signature on the first line.
                lines = (function.__doc__ or "").strip().splitlines()
                self.assertGreater(len(" ".join(lines[1:]).strip()), 10)


class NodeTest(unittest.TestCase):
    def test_the_nodes_are_pivy_nodes_that_outlive_the_layer(self):
        overlays = Layer()
        compass = overlays.compass()
        horizon = overlays.horizon()
        self.assertIsInstance(compass, coin.SoSeparator)
        self.assertEqual(compass.getTypeId().getName().getString(), "OivCompass")
        self.assertEqual(horizon.getTypeId().getName().getString(), "OivHorizonGiro")
        self.assertEqual(overlays.compass(), compass)
        del overlays
        gc.collect()
        # Held by this script alone now, and still whole.
        self.assertEqual(compass.getRefCount(), 1)
        self.assertGreater(compass.getNumChildren(), 0)

    def test_a_graph_of_the_scripts_own_is_written_and_read_back(self):
        overlays = Layer()
        scene = coin.SoSeparator()
        scene.addChild(overlays.compass())
        scene.addChild(overlays.horizon())
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "overlays.iv")
            out = coin.SoOutput()
            self.assertTrue(out.openFile(path))
            coin.SoWriteAction(out).apply(scene)
            out.closeFile()
            with open(path) as written:
                self.assertIn("OivCompass {", written.read())
            read = coin.SoInput()
            self.assertTrue(read.openFile(path))
            back = coin.SoDB.readAll(read)
        self.assertIsNotNone(back)
        names = [back.getChild(i).getTypeId().getName().getString() for i in range(back.getNumChildren())]
        self.assertEqual(names, ["OivCompass", "OivHorizonGiro"])

    def test_the_graph_of_a_layer_without_host(self):
        overlays = Layer()
        graph = overlays.sceneGraph()
        search = coin.SoSearchAction()
        search.setNode(overlays.horizon())
        search.apply(graph)
        self.assertIsNotNone(search.getPath())

    def test_a_render_manager_deleted_first(self):
        manager = coin.SoRenderManager()
        overlays = Layer(manager)
        overlays.setCamera(coin.SoPerspectiveCamera())
        del manager
        gc.collect()
        self.assertIsNone(overlays.getRenderManager())
        overlays.setCompassSize(10)
        self.assertFalse(overlays.processEvent(coin.SoMouseButtonEvent()))
        del overlays


if __name__ == "__main__":
    unittest.main()
