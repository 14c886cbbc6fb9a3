"""The module's checks of what a script hands it, its nodes as pivy nodes,
and a render manager deleted first; no display needed."""

import gc
import math
import os
import tempfile
import unittest
import weakref

import pivyhost  # noqa: F401  (the module's folder on sys.path)
from pivy import coin

import oivnorvnodes

coin.SoDB.init()
oivnorvnodes.init()

Layer = oivnorvnodes.ViewerOverlays
NAN = float("nan")
INF = float("inf")


def written_and_read(scene):
    """The scene's file text, and the graph read back from it (None where
    Coin reads none)."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "scene.iv")
        out = coin.SoOutput()
        if not out.openFile(path):
            raise OSError("cannot write " + path)
        coin.SoWriteAction(out).apply(scene)
        out.closeFile()
        with open(path) as written:
            text = written.read()
        read = coin.SoInput()
        if not read.openFile(path):
            raise OSError("cannot read " + path)
        return text, coin.SoDB.readAll(read)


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
            ("setViewCubeCorner", 0),
            ("setPalette", 1),
            ("setViewCubeSize", "large"),
            ("setHomeView", None),
            ("setHomeView", (0, 0, 0, 1)),
            ("setHomeView", coin.SbVec3f(0, 0, 1)),
            ("partAt", (1.5, 2)),
            ("partAt", (1, 2, 3)),
            ("partAt", "xy"),
            ("partAt", coin.SbVec2f(1, 2)),
            ("addViewChangedCallback", None),
            ("addViewChangedCallback", 3),
        ]
        for name, value in cases:
            with self.subTest(name=name, value=repr(value)):
                with self.assertRaises(TypeError):
                    getattr(self.overlays, name)(value)

    def test_values_out_of_range_raise_value_error_and_change_nothing(self):
        cases = [
            ("setCompassSize", "getCompassSize", [-1, NAN, INF, 32768], 12.0),
            ("setHorizonSize", "getHorizonSize", [-0.5, NAN, -INF, 1e9], 20.0),
            ("setTreeStepRate", "getTreeStepRate", [-1, -INF, NAN, 1001, 1e20], 0.0),
            ("setTurnDuration", "getTurnDuration", [-0.1, INF, NAN, 60.5, 3e38], 0.5),
            ("setPixelRatio", "getPixelRatio", [0, -1, NAN, INF, 0.2, 16.5, 1e6, 1e-6], 1.25),
            ("setWorldUp", "getWorldUp", [(0, 0, 0), (NAN, 0, 1), (INF, 0, 0)], (0.0, 1.0, 0.0)),
            ("setCompassCorner", "getCompassCorner", [Layer.Corner(77), Layer.Corner(-1)],
             Layer.UPPER_LEFT),
            ("setHorizonCorner", "getHorizonCorner", [Layer.Corner(4)], Layer.UPPER_RIGHT),
            ("setViewCubeSize", "getViewCubeSize", [-1, NAN, INF, 32768], 120.0),
            ("setViewCubeCorner", "getViewCubeCorner", [Layer.Corner(9)], Layer.LOWER_LEFT),
            ("setPalette", "getPalette", [Layer.Palette(2), Layer.Palette(-1)],
             Layer.COLOR_BLIND_SAFE),
        ]
        for setter, getter, refused, good in cases:
            getattr(self.overlays, setter)(good)
            for value in refused:
                with self.subTest(setter=setter, value=value):
                    with self.assertRaises(ValueError):
                        getattr(self.overlays, setter)(value)
                    self.assertEqual(getattr(self.overlays, getter)(), good)

    def test_a_label_with_a_nul_raises_value_error_and_changes_nothing(self):
        o = self.overlays
        o.setAxisLabels("N", "E", "D")
        for labels in [("N\0orth", "E", "D"), ("N", "\0", "D"), ("N", "E", "Down\0")]:
            with self.subTest(labels=labels):
                with self.assertRaisesRegex(ValueError, "NUL"):
                    o.setAxisLabels(*labels)
                self.assertEqual([o.getAxisLabel(axis) for axis in range(3)], ["N", "E", "D"])

    def test_labels_too_long_or_undrawn_raise_value_error_and_change_nothing(self):
        o = self.overlays
        o.setAxisLabels("N", "E", "D")
        for labels in [("a" * 65, "E", "D"), ("N", "\u0416" * 65, "D"), ("N", "E", "\u5317")]:
            with self.subTest(labels=labels[:2]):
                with self.assertRaisesRegex(ValueError, "64 characters"):
                    o.setAxisLabels(*labels)
                self.assertEqual([o.getAxisLabel(axis) for axis in range(3)], ["N", "E", "D"])
        o.setAxisLabels("a" * 64, "\u0416" * 64, "\u2192")
        self.assertEqual(o.getAxisLabel(1), "\u0416" * 64)

    def test_every_setter_that_refuses_says_so_in_its_docstring(self):
        setters = [
            (Layer, ["setCompassCorner", "setHorizonCorner", "setCompassSize", "setHorizonSize",
                     "setWorldUp", "setAxisLabels", "setTreeStepRate", "setTreeFrameRate",
                     "setTurnDuration", "setPixelRatio", "setViewCubeCorner", "setViewCubeSize",
                     "setViewCubeLabels"]),
            (oivnorvnodes.OivCompass, ["setOrigin", "setScale"]),
            (oivnorvnodes.OivViewCube, ["setOrigin", "setScale", "setWorldUp"]),
            (oivnorvnodes.OivHorizonGiro, ["setWorldUp"]),
            (oivnorvnodes.OivSpan3, ["update"]),
        ]
        for owner, names in setters:
            for name in names:
                with self.subTest(setter=owner.__name__ + "." + name):
                    self.assertRegex(getattr(owner, name).__doc__, r"refused: ValueError, the [\w ]+ kept")

    def test_the_cube_settings_read_back(self):
        o = self.overlays
        self.assertFalse(o.isViewCubeVisible())
        self.assertEqual(o.getViewCubeCorner(), Layer.UPPER_RIGHT)
        self.assertEqual(o.getViewCubeSize(), 80.0)
        o.setViewCubeVisible(True)
        o.setViewCubeCorner(Layer.LOWER_LEFT)
        o.setViewCubeSize(64)
        self.assertTrue(o.isViewCubeVisible())
        self.assertEqual(o.getViewCubeCorner(), Layer.LOWER_LEFT)
        self.assertEqual(o.getViewCubeSize(), 64.0)
        # 0 is the default size.
        o.setViewCubeSize(0)
        self.assertEqual(o.getViewCubeSize(), 80.0)

    def test_the_cube_names_follow_the_world_and_take_texts(self):
        o = self.overlays
        names = {
            (0, 0, -1): ["N", "S", "E", "W", "Bottom", "Top"],
            (0, 0, 1): ["Right", "Left", "Back", "Front", "Top", "Bottom"],
            (0, 1, 0): ["Right", "Left", "Top", "Bottom", "Front", "Back"],
            (1, 0, 0): ["+X", "-X", "+Y", "-Y", "+Z", "-Z"],
        }
        for up, expected in names.items():
            with self.subTest(up=up):
                o.setWorldUp(up)
                self.assertEqual([o.getViewCubeLabel(face) for face in range(6)], expected)
        mine = ["Est", "Ouest", "Nord", "Sud", "Haut", "Ж"]
        o.setViewCubeLabels(*mine)
        o.setWorldUp((0, 0, 1))
        self.assertEqual([o.getViewCubeLabel(face) for face in range(6)], mine)
        self.assertEqual([o.viewCube().getFaceName(face) for face in range(6)], mine)
        with self.assertRaisesRegex(ValueError, "NUL"):
            o.setViewCubeLabels("a", "b", "c\0", "d", "e", "f")
        self.assertEqual([o.getViewCubeLabel(face) for face in range(6)], mine)
        for face in [-1, 6]:
            with self.subTest(face=face):
                with self.assertRaises(ValueError):
                    o.getViewCubeLabel(face)

    def test_the_home_view_is_a_pivy_rotation(self):
        o = self.overlays
        # No frame drawn yet: the identity.
        self.assertIsInstance(o.getHomeView(), coin.SbRotation)
        self.assertTrue(o.getHomeView().equals(coin.SbRotation.identity(), 1e-6))
        home = coin.SbRotation(coin.SbVec3f(1, 2, 3), 0.7)
        o.setHomeView(home)
        self.assertTrue(o.getHomeView().equals(home, 1e-6))
        # A copy: changing what was handed in or back leaves the layer's.
        home.setValue(coin.SbVec3f(0, 1, 0), 2.0)
        o.getHomeView().setValue(coin.SbVec3f(0, 1, 0), 2.0)
        self.assertTrue(o.getHomeView().equals(coin.SbRotation(coin.SbVec3f(1, 2, 3), 0.7), 1e-6))

    def test_part_at_takes_a_pixel_and_answers_a_part(self):
        o = self.overlays
        # Nothing drawn yet: no part anywhere.
        for pixel in [(0, 0), coin.SbVec2s(40, 30), [-32768, 32767], (True, 5)]:
            with self.subTest(pixel=repr(pixel)):
                part = o.partAt(pixel)
                self.assertIsInstance(part, Layer.Part)
                self.assertEqual(part.kind, Layer.Part.NONE)
                self.assertEqual(part.direction, (0.0, 0.0, 0.0))
        for pixel in [(32768, 0), (0, -32769), (2 ** 70, 0)]:
            with self.subTest(pixel=pixel):
                with self.assertRaises(ValueError):
                    o.partAt(pixel)
        kinds = ["NONE", "COMPASS_AXIS", "HORIZON", "CUBE", "ROLL_CLOCKWISE",
                 "ROLL_COUNTERCLOCKWISE", "HOME"]
        self.assertEqual([int(getattr(Layer.Part, kind)) for kind in kinds], list(range(7)))
        self.assertEqual([getattr(Layer.Part.Kind, kind).name for kind in kinds], kinds)
        with self.assertRaises(AttributeError):
            o.partAt((0, 0)).kind = Layer.Part.CUBE
        with self.assertRaises(TypeError):
            Layer.Part()

    def test_view_changed_callables_are_let_go_on_removal_and_with_the_layer(self):
        class Callable:
            def __call__(self, layer):
                pass

        # Removed: let go, also when removed by an equal object (a bound
        # method named again); one of two additions removed at a time.
        held = Callable()
        gone = weakref.ref(held)
        self.overlays.addViewChangedCallback(held)
        self.overlays.addViewChangedCallback(held)
        self.overlays.removeViewChangedCallback(held)
        self.overlays.removeViewChangedCallback(print)
        del held
        gc.collect()
        self.assertIsNotNone(gone())
        self.overlays.removeViewChangedCallback(gone())
        gc.collect()
        self.assertIsNone(gone())
        method = Callable()
        gone = weakref.ref(method)
        self.overlays.addViewChangedCallback(method.__call__)
        self.overlays.removeViewChangedCallback(method.__call__)
        del method
        gc.collect()
        self.assertIsNone(gone())

        # With the layer, also one that holds the layer in turn.
        for holds_layer in [False, True]:
            with self.subTest(holds_layer=holds_layer):
                overlays = Layer()
                held = Callable()
                if holds_layer:
                    held.layer = overlays
                gone = weakref.ref(held)
                layer_gone = weakref.ref(overlays)
                overlays.addViewChangedCallback(held)
                del held, overlays
                gc.collect()
                self.assertIsNone(gone())
                self.assertIsNone(layer_gone())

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
            and not isinstance(getattr(Layer, name), (type, Layer.Corner))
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
        text, back = written_and_read(scene)
        self.assertIn("OivCompass {", text)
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

    def test_the_host_is_handed_back_as_its_own_object_while_it_lives(self):
        manager = coin.SoRenderManager()
        overlays = Layer(manager)
        self.assertIs(overlays.getRenderManager(), manager)
        self.assertIsNone(overlays.getViewer())
        # The object handed back owns the manager: held, it keeps it alive
        # and callable after the script's first name for it is gone.
        held = overlays.getRenderManager()
        del manager
        gc.collect()
        camera = coin.SoOrthographicCamera()
        held.setCamera(camera)
        self.assertEqual(held.getCamera(), camera)
        self.assertIs(overlays.getRenderManager(), held)
        del held
        gc.collect()
        self.assertIsNone(overlays.getRenderManager())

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


class NodeClassTest(unittest.TestCase):
    def assertRefusedAndKept(self, cases):
        """Each setter raises its error for each value, and its getter reads
        what it read before."""
        for setter, getter, values, error in cases:
            kept = getter()
            for value in values:
                with self.subTest(setter=setter.__name__, value=repr(value)):
                    with self.assertRaises(error):
                        setter(value)
                    self.assertEqual(getter(), kept)

    """The nodes' own classes, made by a script or given by the layer."""

    CLASSES = [
        (oivnorvnodes.OivCompass, coin.SoSeparator, "OivCompass"),
        (oivnorvnodes.OivHorizonGiro, coin.SoSeparator, "OivHorizonGiro"),
        (oivnorvnodes.OivSpan3, coin.SoLineSet, "OivSpan3"),
        (oivnorvnodes.OivSeparator, coin.SoSeparator, "OivSeparator"),
        (oivnorvnodes.OivViewCube, coin.SoSeparator, "OivViewCube"),
    ]

    def test_each_class_makes_a_pivy_node_of_its_coin_type_that_a_graph_takes(self):
        for cls, pivy_class, type_name in self.CLASSES:
            with self.subTest(type_name):
                node = cls()
                self.assertIsInstance(node, pivy_class)
                self.assertEqual(node.getTypeId().getName().getString(), type_name)
                self.assertEqual(node.getRefCount(), 1)
                root = coin.SoSeparator()
                root.addChild(node)
                self.assertEqual(node.getRefCount(), 2)
                # pivy gives the child back as its own proxy; cast gives
                # the module's class again, on the same node.
                child = root.getChild(0)
                self.assertEqual(child, node)
                again = oivnorvnodes.cast(child)
                self.assertIs(type(again), cls)
                self.assertEqual(again, node)
                del root, child, again
                gc.collect()
                self.assertEqual(node.getRefCount(), 1)

    def test_cast_leaves_other_nodes_to_pivy_and_refuses_what_is_no_node(self):
        self.assertIs(type(oivnorvnodes.cast(coin.SoCube())), coin.SoCube)
        for value in [None, 3, coin.SbVec3f(), "node"]:
            with self.subTest(value=repr(value)):
                with self.assertRaises(TypeError):
                    oivnorvnodes.cast(value)

    def test_the_layers_nodes_are_the_module_classes_on_the_layers_own_nodes(self):
        overlays = Layer()
        compass = overlays.compass()
        self.assertIs(type(compass), oivnorvnodes.OivCompass)
        self.assertIs(type(overlays.horizon()), oivnorvnodes.OivHorizonGiro)
        self.assertIs(type(overlays.viewCube()), oivnorvnodes.OivViewCube)
        self.assertEqual(overlays.viewCube(), overlays.viewCube())
        overlays.setViewCubeLabels("a", "b", "c", "d", "e", "f")
        self.assertEqual(overlays.viewCube().getFaceName(2), "c")
        compass.setType(oivnorvnodes.OivCompass.XMAS)
        self.assertEqual(overlays.compass().getType(), oivnorvnodes.OivCompass.XMAS)
        self.assertEqual(compass.getGlyph().getTypeId().getName().getString(), "OivCompassXmas")
        overlays.setWorldUp((0, 1, 0))
        self.assertEqual(overlays.horizon().getWorldUp(), (0.0, 1.0, 0.0))

    def test_the_glyph_kinds_and_their_glyphs(self):
        compass = oivnorvnodes.OivCompass()
        self.assertEqual(compass.getType(), oivnorvnodes.OivCompass.ARROW)
        kinds = [
            (oivnorvnodes.OivCompass.STAR, "OivCompassStar"),
            (oivnorvnodes.OivCompass.ARROW, "OivCompassArrow"),
            (oivnorvnodes.OivCompass.XMAS, "OivCompassXmas"),
        ]
        for kind, glyph in kinds:
            with self.subTest(glyph):
                compass.setType(kind)
                self.assertEqual(compass.getType(), kind)
                self.assertEqual(compass.getGlyph().getTypeId().getName().getString(), glyph)
        self.assertEqual([int(kind) for kind, _ in kinds], [0, 1, 2])
        compass.setType(oivnorvnodes.OivCompass.CompassType(7))
        self.assertIsNone(compass.getGlyph())
        with self.assertRaises(TypeError):
            compass.setType(1)

    def test_the_nodes_settings_read_back_and_refuse_what_the_nodes_refuse(self):
        compass = oivnorvnodes.OivCompass()
        horizon = oivnorvnodes.OivHorizonGiro()
        compass.setOrigin(coin.SbVec2f(0.25, -0.5))
        self.assertEqual(compass.getOrigin(), (0.25, -0.5))
        compass.setOrigin((-0.75, 0.5))
        compass.setScale(0.25)
        horizon.setWorldUp(coin.SbVec3f(0, 2, 0))
        cases = [
            (compass.setOrigin, compass.getOrigin, [(NAN, 0), (0, INF), (2e6, 0)], ValueError),
            (compass.setOrigin, compass.getOrigin, [(0, 0, 0), "o", 0.5], TypeError),
            (compass.setScale, compass.getScale, [0, -1, 2e6, NAN, INF], ValueError),
            (horizon.setWorldUp, horizon.getWorldUp, [(0, 0, 0), (NAN, 1, 0)], ValueError),
            (horizon.setWorldUp, horizon.getWorldUp, [(0, 1), coin.SbVec2f()], TypeError),
        ]
        self.assertRefusedAndKept(cases)
        self.assertEqual(compass.getOrigin(), (-0.75, 0.5))
        self.assertEqual(compass.getScale(), 0.25)
        self.assertEqual(horizon.getWorldUp(), (0.0, 1.0, 0.0))

    def test_the_cube_settings_read_back_and_refuse_what_the_cube_refuses(self):
        cube = oivnorvnodes.OivViewCube()
        self.assertEqual(cube.getOrigin(), (0.800000011920929, 0.800000011920929))
        self.assertEqual(cube.getWorldUp(), (0.0, 0.0, -1.0))
        self.assertEqual([cube.getFaceName(face) for face in range(6)], ["N", "S", "E", "W", "Bottom", "Top"])
        cube.setOrigin(coin.SbVec2f(-0.5, 0.25))
        cube.setScale(0.5)
        cube.setWorldUp(coin.SbVec3f(0, 3, 0))
        cube.setFaceName(5, "Back")
        cases = [
            (cube.setOrigin, cube.getOrigin, [(NAN, 0), (0, -INF), (0, 1.5e6)], ValueError),
            (cube.setOrigin, cube.getOrigin, [(0, 0, 0), "o"], TypeError),
            (cube.setScale, cube.getScale, [0, -0.1, 2e6, NAN], ValueError),
            (cube.setWorldUp, cube.getWorldUp, [(0, 0, 0), (NAN, 1, 0), (0, INF, 0)], ValueError),
            (cube.setWorldUp, cube.getWorldUp, [(0, 1), coin.SbVec2f()], TypeError),
            (lambda name: cube.setFaceName(5, name), lambda: cube.getFaceName(5), ["B\0ack"], ValueError),
            (lambda face: cube.setFaceName(face, "x"), lambda: [cube.getFaceName(f) for f in range(6)],
             [-1, 6], ValueError),
        ]
        self.assertRefusedAndKept(cases)
        self.assertEqual(cube.getOrigin(), (-0.5, 0.25))
        self.assertEqual(cube.getScale(), 0.5)
        self.assertEqual(cube.getWorldUp(), (0.0, 1.0, 0.0))
        self.assertEqual(cube.getFaceName(5), "Back")
        for face in [-1, 6]:
            with self.assertRaises(ValueError):
                cube.getFaceName(face)

    def test_the_nodes_cameras_are_held_and_handed_back(self):
        for node in [oivnorvnodes.OivCompass(), oivnorvnodes.OivHorizonGiro(), oivnorvnodes.OivViewCube()]:
            with self.subTest(type(node).__name__):
                camera = coin.SoPerspectiveCamera()
                node.setCamera(camera)
                self.assertEqual(camera.getRefCount(), 2)
                self.assertIsInstance(node.getCamera(), coin.SoPerspectiveCamera)
                self.assertEqual(node.getCamera(), camera)
                with self.assertRaises(TypeError):
                    node.setCamera(coin.SoCube())
                node.setCamera(None)
                self.assertIsNone(node.getCamera())
                self.assertEqual(camera.getRefCount(), 1)

    def test_a_method_on_a_node_of_another_class_raises_type_error(self):
        cases = [
            (oivnorvnodes.OivCompass.setScale, coin.SoSeparator(), 0.5),
            (oivnorvnodes.OivCompass.setScale, oivnorvnodes.OivHorizonGiro(), 0.5),
            (oivnorvnodes.OivHorizonGiro.setWorldUp, oivnorvnodes.OivCompass(), (0, 1, 0)),
            (oivnorvnodes.OivSpan3.update, coin.SoLineSet(), (0, 0, 0)),
        ]
        for method, node, value in cases:
            with self.subTest(method=method.__name__, node=type(node).__name__):
                with self.assertRaises(TypeError):
                    if method is oivnorvnodes.OivSpan3.update:
                        method(node, value, value, value, value)
                    else:
                        method(node, value)

    def test_the_span_box_writes_its_twelve_edges(self):
        empty = oivnorvnodes.OivSpan3()
        self.assertIsNone(empty.vertexProperty.getValue())
        span = oivnorvnodes.OivSpan3((1, 2, 3), (2, 0, 0), coin.SbVec3f(0, 3, 0), (0, 0, 4))
        self.assertEqual(span.numVertices.getNum(), 12)
        points = span.vertexProperty.getValue().vertex
        corners = {tuple(points[i].getValue()) for i in range(points.getNum())}
        self.assertEqual(corners, {(1 + x, 2 + y, 3 + z) for x in (0, 2) for y in (0, 3) for z in (0, 4)})
        with self.assertRaises(ValueError):
            span.update((NAN, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 1))
        self.assertEqual(span.vertexProperty.getValue().vertex[0].getValue(), points[0].getValue())
        with self.assertRaises(TypeError):
            oivnorvnodes.OivSpan3((0, 0, 0), (1, 0, 0))
        with self.assertRaises(ValueError):
            oivnorvnodes.OivSpan3((INF, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 1))
        oivnorvnodes.OivSpan3.initClass()

    def test_the_nodes_made_by_a_script_are_written_and_read_back(self):
        compass = oivnorvnodes.OivCompass()
        compass.setType(oivnorvnodes.OivCompass.STAR)
        scene = coin.SoSeparator()
        scene.addChild(compass)
        scene.addChild(oivnorvnodes.OivHorizonGiro())
        _, back = written_and_read(scene)
        self.assertIsNotNone(back)
        compass_back = oivnorvnodes.cast(back.getChild(0))
        self.assertIs(type(compass_back), oivnorvnodes.OivCompass)
        self.assertEqual(compass_back.getType(), oivnorvnodes.OivCompass.STAR)
        self.assertIs(type(oivnorvnodes.cast(back.getChild(1))), oivnorvnodes.OivHorizonGiro)

    def test_a_cube_made_by_a_script_is_written_and_read_back_with_its_names(self):
        cube = oivnorvnodes.OivViewCube()
        cube.setFaceName(0, "East")
        cube.setFaceName(4, "Sky")
        scene = coin.SoSeparator()
        scene.addChild(cube)
        text, back = written_and_read(scene)
        self.assertIn("OivViewCube {", text)
        cube_back = oivnorvnodes.cast(back.getChild(0))
        self.assertIs(type(cube_back), oivnorvnodes.OivViewCube)
        self.assertEqual([cube_back.getFaceName(face) for face in range(6)],
                         ["East", "S", "E", "W", "Sky", "Top"])


if __name__ == "__main__":
    unittest.main()
