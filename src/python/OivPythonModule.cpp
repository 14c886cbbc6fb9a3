// The Python module oivnorvnodes: the library's init and its overlay layer
// for pivy's hosts, with the C++ names.

#include "OivPivyObjects.h"
#include "OivPythonNodes.h"
#include "OivRefusalCatcher.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivNorvNodes.h>
#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/SbVec3f.h>
#include <Inventor/SoRenderManager.h>
#include <Inventor/events/SoEvent.h>
#include <Inventor/nodes/SoCamera.h>

#include <cstddef>
#include <memory>
#include <string>

namespace py = pybind11;

namespace {

// The layer, and a weak reference to the pivy object of its host: the
// viewer or render manager is handed back as that very object, which owns
// it, and never once either is gone. A fresh proxy of a borrowed pointer
// would stay callable after the host went.
class Layer : public OivViewerOverlays {
public:
    explicit Layer(std::nullptr_t) : OivViewerOverlays(nullptr) {}
    Layer(SoRenderManager* manager, py::handle host) : OivViewerOverlays(manager), host_(weakTo(host)) {}
    Layer(OivFullViewer* viewer, py::handle host) : OivViewerOverlays(viewer), host_(weakTo(host)) {}

    // The host's object while both it and the host it stands for live.
    py::object host(const void* alive) const
    {
        if (alive == nullptr || host_.is_none())
            return py::none();
        return py::reinterpret_borrow<py::object>(PyWeakref_GetObject(host_.ptr()));
    }

private:
    // None for an object that takes no weak reference: it is then never
    // handed back.
    static py::object weakTo(py::handle host)
    {
        PyObject* weak = PyWeakref_NewRef(host.ptr(), nullptr);
        if (weak == nullptr) {
            PyErr_Clear();
            return py::none();
        }
        return py::reinterpret_steal<py::object>(weak);
    }

    py::object host_;
};

template <class Value>
auto checked(void (OivViewerOverlays::*setter)(Value))
{
    return oivChecked<Layer>(setter);
}

std::unique_ptr<Layer> makeLayer(py::handle host)
{
    oivRequireCoin("ViewerOverlays");
    if (host.is_none())
        return std::make_unique<Layer>(nullptr);
    if (void* manager = oivFromPivy(host, "SoRenderManager *"))
        return std::make_unique<Layer>(static_cast<SoRenderManager*>(manager), host);
    // The type is known once pivy.gui.soqt is imported, as it is for any
    // of its viewers.
    if (void* viewer = oivFromPivy(host, "SoQtFullViewer *"))
        return std::make_unique<Layer>(static_cast<OivFullViewer*>(viewer), host);
    throw py::type_error("ViewerOverlays(host): expected a pivy SoQt viewer (pivy.gui.soqt), "
                         "a pivy SoRenderManager or None, got " +
                         std::string(py::str(py::type::handle_of(host).attr("__name__"))));
}

// A label as the layer takes it: Coin's strings end at a NUL, which would
// cut the text silently.
SbString labelText(const std::string& text, const char* axis)
{
    if (text.find('\0') != std::string::npos)
        throw py::value_error(std::string("setAxisLabels: the label of ") + axis +
                              " holds a NUL character");
    return SbString(text.c_str());
}

}  // namespace

PYBIND11_MODULE(oivnorvnodes, module)
{
    module.doc() = "The OivNorvNodes nodes and overlay layer (compass and artificial horizon) "
                   "for pivy's hosts: SoQt viewers, a render manager as pivy.quarter's, or none.";
    // The SWIG type table is pivy's: load it, and refuse a table this
    // module cannot read, before anything is converted.
    py::module_::import("pivy.coin");
    oivCheckPivyTypeTable();

    module.def("init", &OivNorvNodes::init,
               "Registers the library's node classes with Coin's type system. Call it once "
               "after SoDB.init() or SoQt.init(); later calls do nothing.");

    py::class_<Layer> layer(module, "ViewerOverlays", R"(The compass (lower right) and the artificial horizon (lower left) over a host's scene.

ViewerOverlays(host=None): host is a pivy SoQt viewer (its events come by
themselves), a pivy SoRenderManager (a host hands in its events with
processEvent), or None (the host draws sceneGraph() after its scene and hands
in its camera with setCamera). The layer lives as long as this object; a
viewer or render manager deleted first is left alone from then on.)");

    py::enum_<Layer::Corner>(layer, "Corner", "A corner of the view.")
        .value("LOWER_LEFT", Layer::LOWER_LEFT)
        .value("LOWER_RIGHT", Layer::LOWER_RIGHT)
        .value("UPPER_LEFT", Layer::UPPER_LEFT)
        .value("UPPER_RIGHT", Layer::UPPER_RIGHT)
        .export_values();

    layer.def(py::init(&makeLayer), py::arg("host") = py::none(),
              "Makes the layer on a pivy SoQt viewer, a pivy SoRenderManager or no host (None); "
              "TypeError for anything else.")
        .def(
            "compass", [](const Layer& self) { return oivNodeObject(self.compass()); },
            "The compass node, an OivCompass (a pivy SoSeparator) holding a reference: "
            "setType, setOrigin, setScale and the others of its own.")
        .def(
            "horizon", [](const Layer& self) { return oivNodeObject(self.horizon()); },
            "The artificial horizon node, an OivHorizonGiro (a pivy SoSeparator) holding a "
            "reference.")
        .def(
            "sceneGraph", [](const Layer& self) { return oivNodeToPivy(self.sceneGraph()); },
            "The graph a host without a viewer or render manager draws right after its scene, "
            "with the same render action and viewport.")

        .def("setCompassCorner", checked(&Layer::setCompassCorner), py::arg("corner"),
             "Puts the compass in a corner (a ViewerOverlays.Corner); default LOWER_RIGHT. "
             "A value outside the four is refused: ValueError, the corner kept.")
        .def("getCompassCorner", &Layer::getCompassCorner, "The compass's corner.")
        .def("setHorizonCorner", checked(&Layer::setHorizonCorner), py::arg("corner"),
             "Puts the horizon in a corner (a ViewerOverlays.Corner); default LOWER_LEFT. "
             "A value outside the four is refused: ValueError, the corner kept.")
        .def("getHorizonCorner", &Layer::getHorizonCorner, "The horizon's corner.")

        .def("setCompassSize", checked(&Layer::setCompassSize), py::arg("pixels"),
             "The compass's scale in the widget's pixels; 0 (default) leaves it relative to the "
             "view. Sizes from 0 to 32767 are taken; others are refused: ValueError, the size "
             "kept.")
        .def("getCompassSize", &Layer::getCompassSize, "The compass's size in pixels, or 0.")
        .def("setHorizonSize", checked(&Layer::setHorizonSize), py::arg("pixels"),
             "The horizon's radius in the widget's pixels; 0 (default) leaves it relative to the "
             "view. Sizes from 0 to 32767 are taken; others are refused: ValueError, the size "
             "kept.")
        .def("getHorizonSize", &Layer::getHorizonSize, "The horizon's radius in pixels, or 0.")

        .def("setCompassVisible", &Layer::setCompassVisible, py::arg("visible"),
             "Shows or hides the compass (shown at first).")
        .def("isCompassVisible", &Layer::isCompassVisible, "Whether the compass shows.")
        .def("setHorizonVisible", &Layer::setHorizonVisible, py::arg("visible"),
             "Shows or hides the horizon (shown at first).")
        .def("isHorizonVisible", &Layer::isHorizonVisible, "Whether the horizon shows.")

        .def(
            "setWorldUp",
            [](Layer& self, py::handle up) {
                const SbVec3f vector = oivToVec3f(up);
                OivRefusalCatcher refused;
                self.setWorldUp(vector);
                refused.raise();
            },
            py::arg("up"),
            "The world's up direction (a pivy SbVec3f or three numbers); default (0, 0, -1). "
            "An up that is not a finite, non-zero vector is refused: ValueError, the up kept.")
        .def(
            "getWorldUp",
            [](const Layer& self) {
                const SbVec3f up = self.getWorldUp();
                return py::make_tuple(up[0], up[1], up[2]);
            },
            "The world's up direction, a unit vector as a tuple (x, y, z).")

        .def(
            "setAxisLabels",
            [](Layer& self, const std::string& x, const std::string& y, const std::string& z) {
                const SbString texts[] = {labelText(x, "x"), labelText(y, "y"), labelText(z, "z")};
                OivRefusalCatcher refused;
                self.setAxisLabels(texts[0], texts[1], texts[2]);
                refused.raise();
            },
            py::arg("x"), py::arg("y"), py::arg("z"),
            "The texts written beside the ends of the world's x, y and z axes; by default X, Y, "
            "Z, and N, E, D in the z-down world. Texts set here stay whatever the up. Each of at "
            "most 64 characters of Latin, Greek or Cyrillic script, punctuation, currency, "
            "arrows or mathematical signs; a label longer, holding another character or a NUL "
            "is refused: ValueError, the labels kept.")
        .def(
            "getAxisLabel",
            [](const Layer& self, int axis) {
                if (axis < 0 || axis > 2)
                    throw py::value_error("axis " + std::to_string(axis) + " is not 0, 1 or 2");
                return std::string(self.getAxisLabel(axis).getString());
            },
            py::arg("axis"), "The text of axis 0 (x), 1 (y) or 2 (z). ValueError for another.")
        .def("setAxisLabelsVisible", &Layer::setAxisLabelsVisible, py::arg("visible"),
             "Shows or hides the axis labels (shown at first).")
        .def("isAxisLabelsVisible", &Layer::isAxisLabelsVisible, "Whether the axis labels show.")

        .def("setTreeStepRate", checked(&Layer::setTreeStepRate), py::arg("stepsPerSecond"),
             "Steps a second of the Christmas tree's lights, by the clock (default 20); the "
             "layer asks for a frame when they change. 0 steps the tree once per frame drawn. "
             "Rates from 0 to 1000 are taken; others are refused: ValueError, the rate kept.")
        .def("getTreeStepRate", &Layer::getTreeStepRate, "The tree's steps a second.")
        .def("setTreeFrameRate", checked(&Layer::setTreeFrameRate), py::arg("stepsPerSecond"),
             "The same as setTreeStepRate: rates from 0 to 1000 are taken; others are refused: "
             "ValueError, the rate kept.")
        .def("getTreeFrameRate", &Layer::getTreeFrameRate, "The same as getTreeStepRate.")

        .def("setClickActions", &Layer::setClickActions, py::arg("on"),
             "Whether clicks on the compass turn the view to an axis and a click on the horizon "
             "levels it (on at first).")
        .def("isClickActions", &Layer::isClickActions, "Whether clicks turn the view.")
        .def("setTurnDuration", checked(&Layer::setTurnDuration), py::arg("seconds"),
             "How long a click's turn takes, in seconds (default 1/3); 0 jumps. Durations from 0 "
             "to 60 are taken; others are refused: ValueError, the duration kept.")
        .def("getTurnDuration", &Layer::getTurnDuration, "How long a turn takes, in seconds.")
        .def("isTurning", &Layer::isTurning, "Whether a click's turn is under way.")

        .def(
            "setCamera",
            [](Layer& self, py::handle camera) {
                self.setCamera(camera.is_none() ? nullptr
                                                : static_cast<SoCamera*>(oivFromPivyOrThrow(
                                                      camera, "SoCamera *", "setCamera")));
            },
            py::arg("camera"),
            "The pivy camera the overlays follow instead of the host's; None goes back to the "
            "host's. TypeError for anything else.")
        .def(
            "getCamera", [](const Layer& self) { return oivNodeToPivy(self.getCamera()); },
            "The camera followed now (the one handed in, or the host's), or None.")

        .def("setPixelRatio", checked(&Layer::setPixelRatio), py::arg("ratio"),
             "Device pixels per logical pixel, for hosts that do not tell it (a render manager); "
             "fractional ratios such as 1.04 are exact. Ratios from 0.25 to 16 are taken; others "
             "are refused: ValueError, the ratio kept.")
        .def("getPixelRatio", &Layer::getPixelRatio, "Device pixels per logical pixel.")

        .def(
            "processEvent",
            [](Layer& self, py::handle event) {
                return self.processEvent(
                    static_cast<SoEvent*>(oivFromPivyOrThrow(event, "SoEvent *", "processEvent")));
            },
            py::arg("event"),
            "Hands the layer a pivy SoEvent of the host (in device pixels from the lower left), "
            "before the host handles it. True where the layer took it (a click on a clickable "
            "part): the host then leaves it alone, as an SoEventCallback does with "
            "setHandled(). TypeError for anything but an SoEvent.")
        .def("isPointerOverPart", &Layer::isPointerOverPart,
             "Whether the pointer is over a clickable part, for a host's own cursor.")

        .def(
            "getViewer",
            [](const Layer& self) { return self.host(self.getViewer()); },
            "The pivy viewer the layer was made on (that very object), or None without one or "
            "once it is gone.")
        .def(
            "getRenderManager",
            [](const Layer& self) { return self.host(self.getRenderManager()); },
            "The pivy render manager the layer was made on (that very object, which keeps the "
            "manager alive while a script holds it), or None without one or once it is gone.");

    // Steering from the keyboard, the view in words, less motion.
    layer
        .def("setKeyActions", &Layer::setKeyActions, py::arg("on"),
             "Keys steer the view (off at first), each a turn of the turn's duration about the "
             "focal point, the host told at its end as after a click; processEvent takes a "
             "steering key's SoKeyboardEvent press and its release, and no other key:\n"
             "  Left, Right    orbit 15 degrees about the world's up, the scene turning the way "
             "the arrow points\n"
             "  Up, Down       orbit 15 degrees up or down, stopping short of the poles\n"
             "  Page Up        roll a quarter turn counterclockwise\n"
             "  Page Down      roll a quarter turn clockwise\n"
             "  Home           the home view\n"
             "  1, 3, 7        view from the front, the right, the top\n"
             "  Ctrl+1, 3, 7   view from the back, the left, the bottom\n"
             "The keypad's digits do as the others. Front, right and top follow the world's "
             "up: with up +z from -y, +x, +z; with up +y from +z, +x, +y; in the z-down world "
             "from the south (looking north), the east and above.")
        .def("isKeyActions", &Layer::isKeyActions, "Whether keys steer the view.")
        .def("setReducedMotion", &Layer::setReducedMotion, py::arg("on"),
             "Less motion (off at first): the Christmas tree's lights shine steady, all of "
             "them, and ask for no frames. With setTurnDuration(0), what a host does when its "
             "desktop asks for reduced motion.")
        .def("isReducedMotion", &Layer::isReducedMotion, "Whether the tree's lights are steady.")
        .def(
            "describeView", [](const Layer& self) { return std::string(self.describeView().getString()); },
            "The view in words, one sentence for a screen reader, in the world's up and the "
            "cube's face names: the nearest of the cube's 26 views (front or back, then right "
            "or left, then top or bottom), the pitch and the roll in whole degrees, such as "
            "'From Front Right Top, looking 35\u00b0 down, not rolled' or 'From S E, looking "
            "10\u00b0 up, rolled 20\u00b0 right' (the camera's right side lowered); "
            "'looking straight down' or 'up' with no roll at the poles; '' without a camera.");

    oivDefineNodeClasses(module);
}
