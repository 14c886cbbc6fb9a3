// The Python module oivnorvnodes: the library's init and its overlay layer
// for pivy's hosts, with the C++ names.

#include "OivPivyObjects.h"
#include "OivPythonNodes.h"
#include "OivRefusalCatcher.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivNorvNodes.h>
#include <OivNorvNodes/OivViewerOverlays.h>

#include <OivNorvNodes/OivViewCube.h>

#include <Inventor/SbVec3f.h>
#include <Inventor/SoRenderManager.h>
#include <Inventor/events/SoEvent.h>
#include <Inventor/nodes/SoCamera.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace {

// The layer, a weak reference to the pivy object of its host, and the
// script's view-changed callables. The viewer or render manager is handed
// back as that very object, which owns it, and never once either is gone: a
// fresh proxy of a borrowed pointer would stay callable after the host went.
// The callables are held here, seen by Python's garbage collector (a
// callable that holds the layer makes a cycle it collects), and let go on
// removal and with the layer.
class Layer : public OivViewerOverlays {
public:
    // With no host, host_ stays an empty handle, which is not None. It is the null test in host()
    // that turns this layer's getViewer() and getRenderManager() into None.
    explicit Layer(std::nullptr_t) : OivViewerOverlays(nullptr) { tellCallables(); }
    // The base class takes the C++ pointer and this class remembers the Python object it came
    // from. The reference is weak, so the layer does not keep its host alive. The callback is
    // registered in the body, after the base and the members exist.
    Layer(SoRenderManager* manager, py::handle host) : OivViewerOverlays(manager), host_(weakTo(host))
    {
        tellCallables();
    }
    Layer(OivFullViewer* viewer, py::handle host) : OivViewerOverlays(viewer), host_(weakTo(host))
    {
        tellCallables();
    }

    // The host's object while both it and the host it stands for live.
    py::object host(const void* alive) const
    {
        // Two lifetimes are checked. alive is the pointer the base class reports at this moment,
        // null once it has no such host. host_ is None where the object took no weak reference.
        // The null test comes first because a layer made without a host has an empty host_ that
        // must not reach the weak reference call.
        if (alive == nullptr || host_.is_none())
            return py::none();
        // PyWeakref_GetObject returns a borrowed reference, hence reinterpret_borrow, which adds
        // the one the caller will own. For a host object already collected it returns Python's
        // None, so that case needs no test of its own.
        return py::reinterpret_borrow<py::object>(PyWeakref_GetObject(host_.ptr()));
    }

    // No check for duplicates: a callable added twice takes two entries, is called twice, and
    // needs two removals.
    void addCallable(const py::object& callable) { callables_.push_back(callable); }
    // The first callable equal to the one given, as Python's list.remove
    // finds it: a bound method is a new object each time it is named.
    void removeCallable(py::handle callable)
    {
        // A linear search in the order of adding, which stops at the first match. Where nothing
        // matches, the loop runs out and the call has no effect.
        for (auto held = callables_.begin(); held != callables_.end(); ++held) {
            // Compares with Python's ==, not by identity, because obj.method makes a new bound
            // method object at each mention and an identity test would miss it. An exception
            // raised by the comparison goes to the script before anything is erased.
            if (held->equal(callable)) {
                // The reference is moved out first and dropped at the return, when erase has
                // finished. Dropping the last reference can run Python code, such as a finalizer
                // that calls back into this layer, and that code must find the list whole.
                const py::object going = std::move(*held);
                callables_.erase(held);
                return;
            }
        }
    }

    // The garbage collector's two calls on the layer's object.
    int traverse(visitproc visit, void* arg) const
    {
        // One visit for each reference owned, so a callable added twice is visited twice; the
        // collector compares these visits with the reference counts. Py_VISIT itself returns from
        // this method when visit gives non-zero. host_ is left out: a weak reference without a
        // callback owns nothing, so it can close no cycle.
        for (const py::object& callable : callables_)
            Py_VISIT(callable.ptr());
        // Zero tells the collector to carry on.
        return 0;
    }
    void clearCallables()
    {
        // Let go after the list is empty: a callable's going may run code.
        const std::vector<py::object> going = std::move(callables_);
        // A moved-from vector is valid but its content is unspecified, so the clear makes certain
        // it is empty. The callables die with going at the closing brace, after this line.
        callables_.clear();
    }

private:
    // None for an object that takes no weak reference: it is then never
    // handed back.
    static py::object weakTo(py::handle host)
    {
        // The null callback means nothing is run when the host dies; host() finds out when it is
        // next asked.
        PyObject* weak = PyWeakref_NewRef(host.ptr(), nullptr);
        if (weak == nullptr) {
            // The failed call left a Python TypeError pending. It has to be cleared here, or it
            // would surface later in an unrelated Python call, although the layer works without
            // the weak reference.
            PyErr_Clear();
            return py::none();
        }
        // PyWeakref_NewRef returned a new reference, so it is taken over as it is; borrowing it
        // would leak one count.
        return py::reinterpret_steal<py::object>(weak);
    }

    // One registration per layer, made by each constructor whatever the number of callables;
    // viewChangedCB passes the call on to them. The user data is this as a Layer*, the type
    // viewChangedCB casts back to.
    void tellCallables() { addViewChangedCallback(viewChangedCB, this); }

    // Each callable in turn, with the layer's object; an exception is
    // printed as Python prints those of callbacks and goes no further.
    static void viewChangedCB(void* self, OivViewerOverlays*)
    {
        // The void pointer was made from a Layer*, so this cast gives back the same object. The
        // second parameter is the base class and is left unnamed, since the callables belong to
        // Layer.
        auto* layer = static_cast<Layer*>(self);
        // The call can come from native event handling, where this thread need not hold the
        // interpreter lock. The lock is needed even to copy callables_, which changes reference
        // counts. Taking it again where it is already held does no harm.
        py::gil_scoped_acquire gil;
        if (layer->callables_.empty())
            return;
        // A copy: a callable may add or remove callables.
        const std::vector<py::object> callables = layer->callables_;
        // The outer try covers what fails outside the callables, such as making the Python object.
        // An exception leaving this function would unwind through the library and the toolkit code
        // that called it.
        try {
            // pybind11 looks up the Python object already registered for this pointer, so
            // callables get the very layer the script made, and the reference policy takes no
            // ownership. Holding it through the loop also keeps the layer alive if a callable
            // drops the script's last reference to it.
            const py::object object = py::cast(layer, py::return_value_policy::reference);
            for (const py::object& callable : callables) {
                // A try for each callable, so that one that raises does not keep the later ones
                // from being called.
                try {
                    callable(object);
                } catch (py::error_already_set& error) {
                    // Hands the exception to sys.unraisablehook with the callable as its context,
                    // and leaves no error pending for the next call.
                    error.discard_as_unraisable(callable);
                }
            }
        } catch (const std::exception& error) {
            // A C++ exception has no Python error set, so one is made from its text for
            // PyErr_WriteUnraisable to report. That call clears it again.
            PyErr_SetString(PyExc_RuntimeError, error.what());
            PyErr_WriteUnraisable(nullptr);
        }
    }

    // Holds one of three things: an empty handle for a layer without a host, None for a host
    // object that takes no weak reference, or the weak reference. Only host() reads it.
    py::object host_;
    // In the order of adding, which is the order of calling. Every entry owns one reference, and
    // traverse() must report exactly these. Touched with the interpreter lock held.
    std::vector<py::object> callables_;
};

// The layer of the object the garbage collector hands in; null before the
// object is made.
Layer* layerOf(PyObject* object)
{
    try {
        return py::cast<Layer*>(py::handle(object));
    } catch (const py::cast_error&) {
        return nullptr;
    }
}

// The type's calls for the garbage collector, which sees the callables.
void collectable(PyHeapTypeObject* heapType)
{
    // pybind11 runs this function while it builds the type, before PyType_Ready, so the flag and
    // the two slots are in place when Python finishes the type. The lambdas capture nothing, which
    // lets them convert to the plain C function pointers the slots take.
    PyTypeObject* type = &heapType->ht_type;
    // The flag and tp_traverse belong together: the flag makes the collector track the objects,
    // and it then calls tp_traverse on them. Without the pair, a callable that refers to its layer
    // would keep both alive for good.
    type->tp_flags |= Py_TPFLAGS_HAVE_GC;
    type->tp_traverse = [](PyObject* object, visitproc visit, void* arg) {
#if PY_VERSION_HEX >= 0x03090000
        // From Python 3.9 on, an instance of a type made at run time has to report the reference
        // it holds on its type; otherwise the type itself could not be collected.
        Py_VISIT(Py_TYPE(object));
#endif
        // The result is passed on unchanged, because a non-zero value from a visit must reach the
        // collector.
        const Layer* layer = layerOf(object);
        return layer != nullptr ? layer->traverse(visit, arg) : 0;
    };
    // Called on an object found in an unreachable cycle. Dropping the callables breaks the cycle;
    // the layer itself is destroyed later, when its own count falls to zero. A view change in
    // between finds an empty list and returns early.
    type->tp_clear = [](PyObject* object) {
        if (Layer* layer = layerOf(object))
            layer->clearCallables();
        return 0;
    };
}

// Indexed by the value of Layer::Part::Kind, so the order and the number of names must follow that
// enum from NONE, taken as 0, to HOME. These are the names scripts see as Part.CUBE and the like,
// and those __repr__ prints. A kind added to the enum needs its name at the same place here.
const char* const kindNames[] = {"NONE", "COMPASS_AXIS", "HORIZON", "CUBE", "ROLL_CLOCKWISE",
                                 "ROLL_COUNTERCLOCKWISE", "HOME"};

// The parameter is a pointer to a member of OivViewerOverlays because &Layer::setCompassCorner,
// naming an inherited method, has that type, and Value is deduced from it. Layer is named
// explicitly since it is the class Python knows. Setters whose arguments need converting first use
// an OivRefusalCatcher by hand instead.
template <class Value>
auto checked(void (OivViewerOverlays::*setter)(Value))
{
    return oivChecked<Layer>(setter);
}

// The factory behind ViewerOverlays(host). The pointer it returns becomes the Python object's
// holder, so the layer is destroyed with that object. The host is tried as None, as a render
// manager and then as a viewer; oivFromPivy answers a wrong type with null, which lets the next
// one be tried.
std::unique_ptr<Layer> makeLayer(py::handle host)
{
    oivRequireCoin("ViewerOverlays");
    // None is taken first because oivFromPivy gives null for it too, which would end in the
    // TypeError below.
    if (host.is_none())
        return std::make_unique<Layer>(nullptr);
    // The pointer comes back as void*, so the cast is right only while the SWIG type name and the
    // C++ type agree: change them together. oivFromPivy also takes objects of derived classes.
    if (void* manager = oivFromPivy(host, "SoRenderManager *"))
        return std::make_unique<Layer>(static_cast<SoRenderManager*>(manager), host);
    // The type is known once pivy.gui.soqt is imported, as it is for any
    // of its viewers.
    if (void* viewer = oivFromPivy(host, "SoQtFullViewer *"))
        return std::make_unique<Layer>(static_cast<OivFullViewer*>(viewer), host);
    // Reached as well for a type whose pivy module is not loaded, since that gives null like a
    // wrong type. The message ends with the name of the object's class: ViewerOverlays(3) says
    // "got int".
    throw py::type_error("ViewerOverlays(host): expected a pivy SoQt viewer (pivy.gui.soqt), "
                         "a pivy SoRenderManager or None, got " +
                         std::string(py::str(py::type::handle_of(host).attr("__name__"))));
}

}  // namespace

// The body runs once, at the first import, and an exception in it makes the import fail. The enums
// and Part are registered before the methods that take or return them, so that pybind11 can write
// their Python names, not C++ ones, into the methods' signatures.
PYBIND11_MODULE(oivnorvnodes, module)
{
    module.doc() = "The OivNorvNodes nodes and overlay layer (compass and artificial horizon) "
                   "for pivy's hosts: SoQt viewers, a render manager as pivy.quarter's, or none.";
    // The SWIG type table is pivy's: load it, and refuse a table this
    // module cannot read, before anything is converted.
    py::module_::import("pivy.coin");
    // Reports by throwing, so a table it refuses ends the import here, with no class of this
    // module registered.
    oivCheckPivyTypeTable();

    module.def("init", &OivNorvNodes::init,
               "Registers the library's node classes with Coin's type system. Call it once "
               "after SoDB.init() or SoQt.init(); later calls do nothing.");

    // The base class OivViewerOverlays is not registered. Its methods can still be bound through
    // &Layer::name, because pybind11 adapts an inherited member pointer to the class being
    // defined. custom_type_setup is what brings in the garbage collector's slots.
    py::class_<Layer> layer(module, "ViewerOverlays", py::custom_type_setup(collectable),
                            R"(The compass (lower right), the artificial horizon (lower left) and the navigation cube (upper right, off at first) over a host's scene.

ViewerOverlays(host=None): host is a pivy SoQt viewer (its events come by
themselves), a pivy SoRenderManager (a host hands in its events with
processEvent), or None (the host draws sceneGraph() after its scene and hands
in its camera with setCamera). The layer lives as long as this object; a
viewer or render manager deleted first is left alone from then on.)");

    // Scoped in ViewerOverlays, and export_values copies the names there, so both
    // ViewerOverlays.Corner.LOWER_LEFT and ViewerOverlays.LOWER_LEFT work.
    py::enum_<Layer::Corner>(layer, "Corner", "A corner of the view.")
        .value("LOWER_LEFT", Layer::LOWER_LEFT)
        .value("LOWER_RIGHT", Layer::LOWER_RIGHT)
        .value("UPPER_LEFT", Layer::UPPER_LEFT)
        .value("UPPER_RIGHT", Layer::UPPER_RIGHT)
        .export_values();

    // Its names are exported into the same scope as those of Corner and the methods. A value named
    // like one of them would replace it or be replaced, depending on which is defined later.
    py::enum_<Layer::Palette>(layer, "Palette", "The overlays' colours.")
        .value("DEFAULT", Layer::DEFAULT)
        .value("COLOR_BLIND_SAFE", Layer::COLOR_BLIND_SAFE)
        .export_values();

    // There is no constructor, so a script gets a Part from partAt alone. That returns it by
    // value: the Python object is a copy that does not follow later frames.
    py::class_<Layer::Part> part(layer, "Part", R"(What lies under a pixel of the last frame (partAt): what a click there acts on.

kind is one of Part.NONE, COMPASS_AXIS, HORIZON, CUBE, ROLL_CLOCKWISE,
ROLL_COUNTERCLOCKWISE and HOME. direction, a tuple (x, y, z): for CUBE the unit
vector in world coordinates from the cube's centre toward the face, edge or
corner (a face (1, 0, 0), an edge (1, 1, 0)/sqrt 2, a corner (1, 1, 1)/sqrt 3);
for COMPASS_AXIS the world axis the click views the scene from; otherwise
(0, 0, 0).)");
    py::enum_<Layer::Part::Kind> kind(part, "Kind", "The kinds of part.");
    // Counts through the enum as integers, HOME included, so its values must run without a gap and
    // match kindNames. For k = 2 it registers "HORIZON".
    for (int k = Layer::Part::NONE; k <= Layer::Part::HOME; ++k)
        kind.value(kindNames[k], static_cast<Layer::Part::Kind>(k));
    // Puts the names on Part itself, as Part.CUBE. They stay out of ViewerOverlays, whose scope
    // holds the corners and palettes.
    kind.export_values();
    // Both attributes are read-only, so a script cannot alter the answer it was given.
    part.def_readonly("kind", &Layer::Part::kind, "The kind of part, a ViewerOverlays.Part.Kind.")
        .def_property_readonly(
            "direction",
            [](const Layer::Part& self) {
                // A new tuple of Python floats at each read, with no tie to the Part and no pivy
                // type needed.
                return py::make_tuple(self.direction[0], self.direction[1], self.direction[2]);
            },
            "The part's direction as a tuple (x, y, z); (0, 0, 0) for all but CUBE and "
            "COMPASS_AXIS.")
        .def("__repr__", [](const Layer::Part& self) {
            // Built as a tuple so that Python's own repr writes the numbers. A click target on the
            // cube's +x face prints as Part(CUBE, (1.0, 0.0, 0.0)).
            const py::tuple direction = py::make_tuple(self.direction[0], self.direction[1], self.direction[2]);
            return "Part(" + std::string(kindNames[self.kind]) + ", " + std::string(py::repr(direction)) + ")";
        });

    // The default None makes ViewerOverlays() a layer without a host. No keep_alive is given on
    // purpose of the weak reference in Layer: the host may go first, and host() then answers None.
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
                // Converted before the catcher is made: a value that is no vector raises its
                // TypeError here, and the setter is not reached.
                const SbVec3f vector = oivToVec3f(up);
                // setWorldUp hands nothing back, so the catcher is what notices a refusal. It has
                // to exist before the call and be asked after it; raise() then turns a refusal
                // into the Python exception and otherwise lets the method return normally.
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
                // The unit vector, not the numbers handed in: after setWorldUp((0, 0, 2)) this
                // gives (0.0, 0.0, 1.0).
                return py::make_tuple(up[0], up[1], up[2]);
            },
            "The world's up direction, a unit vector as a tuple (x, y, z).")

        .def(
            "setAxisLabels",
            [](Layer& self, const std::string& x, const std::string& y, const std::string& z) {
                // The three texts are converted before the setter is called, so a throw for any of
                // them leaves every label as it was. The second argument names the Python method
                // the text was meant for.
                const SbString texts[] = {oivLabelText(x, "setAxisLabels"), oivLabelText(y, "setAxisLabels"),
                                         oivLabelText(z, "setAxisLabels")};
                // Made after the conversions, which throw by themselves. It is there for what the
                // setter refuses.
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
                // The index is checked here so that no other number is passed to getAxisLabel.
                // Python's negative indices are not taken: -1 raises "axis -1 is not 0, 1 or 2".
                if (axis < 0 || axis > 2)
                    throw py::value_error("axis " + std::to_string(axis) + " is not 0, 1 or 2");
                // Copies the characters into a std::string before the statement ends, so the
                // result does not depend on how long the SbString lives. pybind11 then decodes it
                // as UTF-8 into a Python str.
                return std::string(self.getAxisLabel(axis).getString());
            },
            py::arg("axis"), "The text of axis 0 (x), 1 (y) or 2 (z). ValueError for another.")
        .def("setAxisLabelsVisible", &Layer::setAxisLabelsVisible, py::arg("visible"),
             "Shows or hides the axis labels (shown at first).")
        .def("isAxisLabelsVisible", &Layer::isAxisLabelsVisible, "Whether the axis labels show.")
        .def(
            "setNegativeAxisLabels",
            [](Layer& self, const std::string& x, const std::string& y, const std::string& z) {
                const char* name = "setNegativeAxisLabels";
                // As in setAxisLabels, the three conversions come before the setter, so a text
                // that throws changes no label.
                const SbString texts[] = {oivLabelText(x, name), oivLabelText(y, name),
                                         oivLabelText(z, name)};
                // Covers the setter alone; without the raise() after it a refused label would go
                // unnoticed by the script.
                OivRefusalCatcher refused;
                self.setNegativeAxisLabels(texts[0], texts[1], texts[2]);
                refused.raise();
            },
            py::arg("x"), py::arg("y"), py::arg("z"),
            "The texts at the negative ends of the world's x, y and z axes; by default -X, -Y, "
            "-Z (with a minus sign), and S, W, U in the z-down world. Taken and refused as "
            "setAxisLabels's: ValueError, the labels kept.")
        .def(
            "getNegativeAxisLabel",
            [](const Layer& self, int axis) {
                // The negative ends are counted by the same 0 to 2 as the positive ones, not by 3
                // to 5.
                if (axis < 0 || axis > 2)
                    throw py::value_error("axis " + std::to_string(axis) + " is not 0, 1 or 2");
                return std::string(self.getNegativeAxisLabel(axis).getString());
            },
            py::arg("axis"), "The text at the negative end of axis 0 (x), 1 (y) or 2 (z).")
        .def("setNegativeAxisLabelsVisible", &Layer::setNegativeAxisLabelsVisible,
             py::arg("visible"),
             "Labels the negative ends of the axes too (off at first), so that a click views "
             "the scene from every side.")
        .def("isNegativeAxisLabelsVisible", &Layer::isNegativeAxisLabelsVisible,
             "Whether the negative ends are labelled.")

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
             "Whether clicks on the compass turn the view to an axis, a click on the horizon "
             "levels it and clicks and drags on the cube turn and orbit it (on at first).")
        .def("isClickActions", &Layer::isClickActions, "Whether clicks turn the view.")
        .def("setTurnDuration", checked(&Layer::setTurnDuration), py::arg("seconds"),
             "How long a click's turn takes, in seconds (default 1/3); 0 jumps. Durations from 0 "
             "to 60 are taken; others are refused: ValueError, the duration kept.")
        .def("getTurnDuration", &Layer::getTurnDuration, "How long a turn takes, in seconds.")
        .def("isTurning", &Layer::isTurning, "Whether a click's turn is under way.")

        .def(
            "viewCube", [](const Layer& self) { return oivNodeObject(self.viewCube()); },
            "The navigation cube node, an OivViewCube (a pivy SoSeparator) holding a reference; "
            "the layer places, sizes and names it.")
        .def("setViewCubeVisible", &Layer::setViewCubeVisible, py::arg("visible"),
             "Shows or hides the navigation cube (hidden at first): a cube of the world's axes "
             "turned with the camera, whose 6 faces, 12 edges and 8 corners each view the scene "
             "from their side when clicked, with a roll button each way and a home button beside "
             "it. A click on the face that already faces the camera (within a degree) views from "
             "the opposite side; a drag that starts on the cube orbits the camera about its "
             "focal point (a drag across the cube's width turns about 90 degrees, stopping at the "
             "poles), and every event of that drag is the layer's.")
        .def("isViewCubeVisible", &Layer::isViewCubeVisible, "Whether the navigation cube shows.")
        .def("setViewCubeCorner", checked(&Layer::setViewCubeCorner), py::arg("corner"),
             "Puts the cube in a corner (a ViewerOverlays.Corner); default UPPER_RIGHT. A value "
             "outside the four is refused: ValueError, the corner kept.")
        .def("getViewCubeCorner", &Layer::getViewCubeCorner, "The cube's corner.")
        .def("setViewCubeSize", checked(&Layer::setViewCubeSize), py::arg("pixels"),
             "The cube's width seen straight on a face, in logical pixels (default 80), which "
             "follows the pixel ratio; 0 is the default. The whole control stays in the quarter "
             "of the view at its corner, 2 pixels from the sides: a window too small for it gets "
             "a smaller one. Sizes from 0 to 32767 are taken; others are refused: ValueError, the "
             "size kept.")
        .def("getViewCubeSize", &Layer::getViewCubeSize, "The cube's width in logical pixels.")
        .def(
            "setViewCubeLabels",
            [](Layer& self, const std::string& plusX, const std::string& minusX, const std::string& plusY,
               const std::string& minusY, const std::string& plusZ, const std::string& minusZ) {
                // Pointers in the order of the faces, 0 to 5 for +x, -x, +y, -y, +z and -z, so
                // that the loop index is the face number: face 3 takes minusY. The strings are the
                // call's arguments and outlive the loop.
                const std::string* texts[] = {&plusX, &minusX, &plusY, &minusY, &plusZ, &minusZ};
                SbString names[6];
                // All six are converted before the one call that sets them. A throw at face 3
                // therefore leaves the first three names unset too. No OivRefusalCatcher is used
                // here, so a refusal reaches the script through oivLabelText.
                for (int face = 0; face < 6; ++face)
                    names[face] = oivLabelText(*texts[face], "setViewCubeLabels");
                self.setViewCubeLabels(names[0], names[1], names[2], names[3], names[4], names[5]);
            },
            py::arg("plusX"), py::arg("minusX"), py::arg("plusY"), py::arg("minusY"),
            py::arg("plusZ"), py::arg("minusZ"),
            "The names on the faces +x, -x, +y, -y, +z and -z (face 0 to 5), each drawn as large "
            "as its face allows. By default after the world's up: with up +z Right, Left, Back, "
            "Front, Top, Bottom; with up +y Right, Left, Top, Bottom, Front, Back; in the z-down "
            "world N, S, E, W, Bottom, Top; with any other up +X, -X, +Y, -Y, +Z, -Z. Names set "
            "here stay whatever the up. A name holding a NUL character is refused: ValueError, "
            "the names kept.")
        .def(
            "getViewCubeLabel",
            [](const Layer& self, int face) {
                // oivFaceIndex turns the script's number into a face index ahead of the lookup, in
                // the place of the range test the axis getters write out.
                return std::string(self.getViewCubeLabel(oivFaceIndex(face)).getString());
            },
            py::arg("face"), "The name on face 0 to 5 (+x, -x, +y, -y, +z, -z). ValueError for another.")
        .def(
            "setHomeView",
            [](Layer& self, py::handle orientation) {
                // Takes a pivy SbRotation alone, not four numbers; the name passed along is the
                // one the TypeError shows.
                self.setHomeView(oivToRotation(orientation, "setHomeView"));
            },
            py::arg("orientation"),
            "The camera orientation (a pivy SbRotation) the cube's home button turns to; until "
            "one is set, the one the camera had in the layer's first frame. TypeError for "
            "anything else.")
        .def(
            "getHomeView", [](const Layer& self) { return oivRotationToPivy(self.getHomeView()); },
            "The home view, a pivy SbRotation (the identity before a first frame or a "
            "setHomeView).")
        .def(
            "partAt", [](const Layer& self, py::handle pixel) { return self.partAt(oivToVec2s(pixel)); },
            py::arg("pixel"),
            "What lies under a pixel of the last frame (a pivy SbVec2s or two integers, device "
            "pixels from the lower left, as processEvent's events), a ViewerOverlays.Part: what a "
            "click there acts on. The far side of the cube is under no pixel. TypeError for "
            "anything but a pixel, ValueError for coordinates outside -32768 to 32767.")
        .def(
            "addViewChangedCallback",
            [](Layer& self, const py::object& callable) {
                // Tested when it is added, so the mistake is raised where the script made it.
                // Found later, in viewChangedCB, it would just be printed as unraisable at the end
                // of some turn.
                if (!PyCallable_Check(callable.ptr()))
                    throw py::type_error("addViewChangedCallback: expected a callable, got " +
                                         std::string(py::str(py::type::handle_of(callable).attr("__name__"))));
                // From here the list owns a reference, so a lambda or bound method that the script
                // keeps nowhere else stays alive until it is removed.
                self.addCallable(callable);
            },
            py::arg("callable"),
            "Calls callable(layer) once each time a change the layer makes to the camera is "
            "complete: at the end of a turn (to an axis, level, to a cube's part, a roll, home; "
            "a turn of no duration too) and when an orbit drag is let go; never while the "
            "pointer hovers or a drag goes on. A callable added twice is called twice. The "
            "layer holds it until it is removed or the layer goes; what it raises is printed as "
            "Python prints the exceptions of callbacks (sys.unraisablehook) and goes no further. "
            "TypeError for what is not callable.")
        .def("removeViewChangedCallback", &Layer::removeCallable, py::arg("callable"),
             "Lets go of the first callable added that equals this one (a bound method named "
             "again is found); a callable not added is left alone.")

        .def(
            "setCamera",
            [](Layer& self, py::handle camera) {
                // None is sorted out first, because oivFromPivyOrThrow would refuse it with a
                // TypeError. Derived classes such as SoPerspectiveCamera are taken, and the
                // pointer is then one to SoCamera, which the cast from void* relies on.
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
                // None raises the TypeError here, so the layer gets no null event. The event stays
                // the script's: the call's argument keeps it alive until processEvent returns, and
                // the bool goes straight back to Python.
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
        .def("setPalette", checked(&Layer::setPalette), py::arg("palette"),
             "The overlays' colours (a ViewerOverlays.Palette); DEFAULT at first. "
             "COLOR_BLIND_SAFE draws the compass glyph, its labels, the highlights and the "
             "horizon's sky and ground in Okabe-Ito colours that stay apart for protanopia, "
             "deuteranopia and tritanopia: the glyph's green and red blue and vermillion, the "
             "rest of it white, a hovered part white or orange, the sky light blue over a dark "
             "brown ground. The nodes' fields stay as they are: nothing of it is written to a "
             "scene file. Another value raises ValueError.")
        .def("getPalette", &Layer::getPalette, "The overlays' colours.")
        .def(
            "describeView", [](const Layer& self) { return std::string(self.describeView().getString()); },
            "The view in words, one sentence for a screen reader, in the world's up and the "
            "cube's face names: the nearest of the cube's 26 views (front or back, then right "
            "or left, then top or bottom), the pitch and the roll in whole degrees, such as "
            "'From Front Right Top, looking 35\u00b0 down, not rolled' or 'From S E, looking "
            "10\u00b0 up, rolled 20\u00b0 right' (the camera's right side lowered); "
            "'looking straight down' or 'up' with no roll at the poles; '' without a camera.");

    // The node classes can come last because compass(), horizon() and viewCube() make their node
    // objects when a script calls them, by which time the import is complete.
    oivDefineNodeClasses(module);
}
