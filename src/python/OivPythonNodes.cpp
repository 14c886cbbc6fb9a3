/*
 * Builds Python classes at run time that derive from pivy's proxy classes, so that each object is
 * a pivy node proxy with extra methods. A method gets self as a bare handle; nodeOf finds the node
 * behind it and checks its Coin type before the C++ call. New objects go through attachNew, which
 * needs Coin initialised first, while oivNodeObject wraps a node that exists, picking the class by
 * the node's type and bypassing __init__. Setters that can refuse a value run under an
 * OivRefusalCatcher, which turns Coin's warning into a ValueError.
 */
#include "OivPythonNodes.h"

#include "OivPivyObjects.h"
#include "OivRefusalCatcher.h"

#include <OivNorvNodes/OivBaseCompass.h>
#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivNorvNodes.h>
#include <OivNorvNodes/OivSeparator.h>
#include <OivNorvNodes/OivSpan3.h>
#include <OivNorvNodes/OivViewCube.h>

#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoCamera.h>

#include <string>
#include <utility>

namespace py = pybind11;

namespace {

// The module's classes, by the Coin type names of their nodes.
const char* const classNames[] = {"OivCompass", "OivHorizonGiro", "OivSpan3", "OivSeparator",
                                  "OivViewCube"};

// The node of self, a pivy proxy of a Node (of the module's class or not).
template <class Node>
Node* nodeOf(py::handle self)
{
    auto* node = static_cast<SoNode*>(oivFromPivy(self, "SoNode *"));
    // Null is tested first, as isOfType needs a node. A type derived from Node passes too, and the
    // test is what makes the downcast below valid.
    if (node == nullptr || !node->isOfType(Node::getClassTypeId()))
        throw py::type_error(std::string("expected a pivy proxy of an ") + Node::typeName + ", got " +
                             std::string(py::str(py::type::handle_of(self).attr("__name__"))));
    return static_cast<Node*>(node);
}

// The work behind the __init__ methods. The order matters: Coin must be up before the library's
// classes can register, and a node can be made only once its class is registered.
template <class Node>
void attachNew(py::handle self)
{
    oivRequireCoin(Node::typeName);
    OivNorvNodes::init();
    oivAttachNode(self, new Node);
}

py::tuple tupleOf(const SbVec3f& v)
{
    return py::make_tuple(v[0], v[1], v[2]);
}

// None becomes a null pointer, which the setCamera methods take as going back to the viewer's
// camera. Anything else has to convert to a camera.
SoCamera* cameraOf(py::handle camera, const char* argument)
{
    return camera.is_none()
               ? nullptr
               : static_cast<SoCamera*>(oivFromPivyOrThrow(camera, "SoCamera *", argument));
}

// A Python class deriving from one of pivy's proxy classes, with methods
// made by pybind11.
class NodeClass {
public:
    // Does what a class statement does in Python, by calling type(name, (base,), members). A
    // py::class_ would not do, as it takes only bases that pybind11 itself has registered.
    NodeClass(py::module_& module, const char* name, const char* pivyBase, const char* doc)
    {
        py::dict members;
        // Left out, type() would take the module name from whatever Python frame is running, not
        // from this module.
        members["__module__"] = module.attr("__name__");
        members["__doc__"] = doc;
        const py::object base = py::module_::import("pivy.coin").attr(pivyBase);
        class_ = py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(&PyType_Type))(
            name, py::make_tuple(base), members);
        // The module holds the class from here on, so a NodeClass may be a temporary that ends
        // with its chain of def calls.
        module.attr(name) = class_;
    }

    template <class Function, class... Extra>
    NodeClass& def(const char* name, Function&& function, const Extra&... extra)
    {
        // is_method makes the function bind like a Python method, with self as the first argument.
        // No sibling is given, so a second def under one name replaces the first instead of adding
        // an overload.
        class_.attr(name) = py::cpp_function(std::forward<Function>(function), py::name(name),
                                             py::is_method(class_), extra...);
        return *this;
    }

    // pybind11 takes a function of its own named __init__ for the
    // constructor of one of its classes, whose instance self is not: the
    // function goes by another name.
    template <class Function, class... Extra>
    NodeClass& defInit(Function&& function, const Extra&... extra)
    {
        // This hides the __init__ inherited from pivy's class, so the function itself has to give
        // self its node. Signature and error texts show the name _init.
        class_.attr("__init__") = py::cpp_function(std::forward<Function>(function), py::name("_init"),
                                                   py::is_method(class_), extra...);
        return *this;
    }

    template <class Function, class... Extra>
    NodeClass& defStatic(const char* name, Function&& function, const Extra&... extra)
    {
        // staticmethod keeps Python from passing the instance as an argument when the function is
        // called through an object.
        class_.attr(name) = py::staticmethod(
            py::cpp_function(std::forward<Function>(function), py::name(name), py::scope(class_), extra...));
        return *this;
    }

    py::handle handle() const { return class_; }

private:
    py::object class_;
};

void defineCompass(py::module_& module)
{
    NodeClass compass(module, "OivCompass", "SoSeparator",
                      R"(An orientation compass: a glyph kept at a fixed place in the view and turned by the inverse of the camera's orientation, so that its axes show the directions of the world axes. A pivy SoSeparator holding a reference on its node.

OivCompass() makes a new one (Coin initialised first); the layer's compass()
gives the layer's.)");

    // Registered before setType is defined, so that the method's signature text can show the
    // Python name of the type. export_values copies the kinds into the class, hence
    // OivCompass.STAR beside OivCompass.CompassType.STAR.
    py::enum_<OivCompass::CompassType>(compass.handle(), "CompassType", "The glyph kinds.")
        .value("STAR", OivCompass::STAR)
        .value("ARROW", OivCompass::ARROW)
        .value("XMAS", OivCompass::XMAS)
        .export_values();

    compass
        .defInit([](py::handle self) { attachNew<OivCompass>(self); },
             "A new compass with the arrow glyph. RuntimeError where Coin is not initialised.")
        .def(
            "setType",
            [](py::handle self, OivCompass::CompassType type) { nodeOf<OivCompass>(self)->setType(type); },
            py::arg("type"),
            "Replaces the glyph by a new one of the kind (OivCompass.STAR, ARROW or XMAS), also "
            "when the kind is the current one; any other value leaves the compass without a glyph.")
        .def(
            "getType", [](py::handle self) { return nodeOf<OivCompass>(self)->getType(); },
            "The glyph's kind.")
        .def(
            "getGlyph", [](py::handle self) { return oivNodeToPivy(nodeOf<OivCompass>(self)->getGlyph()); },
            "The glyph, a child of the compass, as a pivy SoGroup holding a reference; None "
            "without one.")
        .def(
            "setOrigin",
            [](py::handle self, py::handle origin) {
                // Converted before the catcher exists, so a value that is no vector fails with the
                // conversion's own error and Coin's handler is left alone.
                const SbVec2f value = oivToVec2f(origin);
                // Has to be made before the setter runs and to outlive it: for (2e6, 0) the setter
                // warns, the catcher keeps the text, and raise() throws it. Without raise() the
                // refusal would pass in silence, as the usual handler is swapped out.
                OivRefusalCatcher refused;
                nodeOf<OivCompass>(self)->setOrigin(value);
                refused.raise();
            },
            py::arg("origin"),
            "Where the glyph's centre sits (a pivy SbVec2f or two numbers): at (x, -y, -1) under "
            "an orthographic camera of height 2, x stretched with the window's width; default "
            "(0.9, 0.9). Each component in [-1e6, 1e6]: NaN, infinities or a component beyond "
            "are refused: ValueError, the last good origin kept. Shows at the next render.")
        .def(
            "getOrigin",
            [](py::handle self) {
                const SbVec2f origin = nodeOf<OivCompass>(self)->getOrigin();
                return py::make_tuple(origin[0], origin[1]);
            },
            "The glyph's origin as a tuple (x, y).")
        .def(
            "setScale",
            [](py::handle self, float scale) {
                // nodeOf may throw a TypeError while the catcher is in place; the catcher's
                // destructor puts Coin's handler back on that way out too.
                OivRefusalCatcher refused;
                nodeOf<OivCompass>(self)->setScale(scale);
                refused.raise();
            },
            py::arg("scale"),
            "The glyph's scale, in (0, 1e6]; default 0.1. NaN, infinities, a scale at or below 0 "
            "or above 1e6 are refused: ValueError, the last good scale kept. Shows at the next "
            "render.")
        .def(
            "getScale", [](py::handle self) { return nodeOf<OivCompass>(self)->getScale(); },
            "The glyph's scale.")
        .def(
            "setCamera",
            [](py::handle self, py::handle camera) {
                // cameraOf throws before the setter runs, so a wrong argument leaves the camera in
                // use unchanged.
                nodeOf<OivCompass>(self)->setCamera(cameraOf(camera, "setCamera"));
            },
            py::arg("camera"),
            "A pivy camera the glyph follows instead of its viewer's, held with a reference; "
            "None goes back to the viewer's. TypeError for anything else.")
        .def(
            "getCamera", [](py::handle self) { return oivNodeToPivy(nodeOf<OivCompass>(self)->getCamera()); },
            "The camera handed in, or None.");
}

void defineHorizon(py::module_& module)
{
    NodeClass(module, "OivHorizonGiro", "SoSeparator",
              R"(An artificial horizon: a disc split where the plane through the camera's eye, perpendicular to the world's up, cuts it; the sky blue, the ground ochre. A pivy SoSeparator holding a reference on its node.

OivHorizonGiro() makes a new one (Coin initialised first); the layer's
horizon() gives the layer's.)")
        .defInit([](py::handle self) { attachNew<OivHorizonGiro>(self); },
             "A new horizon. RuntimeError where Coin is not initialised.")
        .def(
            "setWorldUp",
            [](py::handle self, py::handle up) {
                // The conversion settles only that there are three numbers; whether they make a
                // direction is for the setter to judge. (0, 0, 0) converts and is refused below,
                // while (0, 0, -2) is kept as (0, 0, -1).
                const SbVec3f value = oivToVec3f(up);
                OivRefusalCatcher refused;
                nodeOf<OivHorizonGiro>(self)->setWorldUp(value);
                refused.raise();
            },
            py::arg("up"),
            "The world's up direction (a pivy SbVec3f or three numbers), kept as a unit vector; "
            "default (0, 0, -1). An up that is not a finite, non-zero vector is refused: "
            "ValueError, the up kept.")
        .def(
            "getWorldUp", [](py::handle self) { return tupleOf(nodeOf<OivHorizonGiro>(self)->getWorldUp()); },
            "The world's up direction, a unit vector as a tuple (x, y, z).")
        .def(
            "setCamera",
            [](py::handle self, py::handle camera) {
                nodeOf<OivHorizonGiro>(self)->setCamera(cameraOf(camera, "setCamera"));
            },
            py::arg("camera"),
            "A pivy camera that drives the split instead of the viewer's, held with a reference; "
            "None goes back to the viewer's. TypeError for anything else.")
        .def(
            "getCamera",
            [](py::handle self) { return oivNodeToPivy(nodeOf<OivHorizonGiro>(self)->getCamera()); },
            "The camera handed in, or None.");
}

void defineViewCube(py::module_& module)
{
    NodeClass(module, "OivViewCube", "SoSeparator",
              R"(A navigation cube: a cube of the world's axes turned by the inverse of the camera's orientation like the compass, its six faces named, its twelve edges and eight corners chamfered so that each of the 26 views has a part to see; beside it two roll buttons and a home button. A pivy SoSeparator holding a reference on its node.

OivViewCube() makes a new one (Coin initialised first); the layer's
viewCube() gives the layer's, which the layer places, sizes and names.)")
        .defInit([](py::handle self) { attachNew<OivViewCube>(self); },
             "A new cube named after the z-down world. RuntimeError where Coin is not initialised.")
        .def(
            "setOrigin",
            [](py::handle self, py::handle origin) {
                const SbVec2f value = oivToVec2f(origin);
                // One catcher serves one call. It keeps the first message that is not INFO, so a
                // setter that warns twice is reported with its first warning.
                OivRefusalCatcher refused;
                nodeOf<OivViewCube>(self)->setOrigin(value);
                refused.raise();
            },
            py::arg("origin"),
            "Where the control's centre sits (a pivy SbVec2f or two numbers), under an "
            "orthographic camera of height 2: x and y from -1 to 1 span the view along each side, "
            "y upwards; default (0.8, 0.8). Each component in [-1e6, 1e6]: NaN, infinities or a "
            "component beyond are refused: ValueError, the last good origin kept. Shows at the "
            "next render.")
        .def(
            "getOrigin",
            [](py::handle self) {
                const SbVec2f origin = nodeOf<OivViewCube>(self)->getOrigin();
                return py::make_tuple(origin[0], origin[1]);
            },
            "The control's origin as a tuple (x, y).")
        .def(
            "setScale",
            [](py::handle self, float scale) {
                OivRefusalCatcher refused;
                nodeOf<OivViewCube>(self)->setScale(scale);
                refused.raise();
            },
            py::arg("scale"),
            "Half the cube's width in units of the view, whose shorter side spans 2; in (0, 1e6], "
            "default 0.15. NaN, infinities, a scale at or below 0 or above 1e6 are refused: "
            "ValueError, the last good scale kept. Shows at the next render.")
        .def(
            "getScale", [](py::handle self) { return nodeOf<OivViewCube>(self)->getScale(); },
            "The cube's scale.")
        .def(
            "setFaceName",
            [](py::handle self, int face, const std::string& name) {
                OivViewCube* cube = nodeOf<OivViewCube>(self);
                // Both helpers run before the setter, in no fixed order between them, so face 6 or
                // a name with a NUL throws with the cube unchanged.
                cube->setFaceName(oivFaceIndex(face), oivLabelText(name, "setFaceName"));
            },
            py::arg("face"), py::arg("name"),
            "The name written on face 0 to 5 (+x, -x, +y, -y, +z, -z), drawn as large as the face "
            "allows and never wider. ValueError for another face or a name holding a NUL "
            "character, the name kept.")
        .def(
            "getFaceName",
            [](py::handle self, int face) {
                // Copies the characters into a string of its own, which pybind11 then decodes as
                // UTF-8 into a Python str.
                return std::string(nodeOf<OivViewCube>(self)->getFaceName(oivFaceIndex(face)).getString());
            },
            py::arg("face"), "The name on face 0 to 5 (+x, -x, +y, -y, +z, -z). ValueError for another.")
        .def(
            "setWorldUp",
            [](py::handle self, py::handle up) {
                const SbVec3f value = oivToVec3f(up);
                OivRefusalCatcher refused;
                nodeOf<OivViewCube>(self)->setWorldUp(value);
                refused.raise();
            },
            py::arg("up"),
            "The world's up (a pivy SbVec3f or three numbers), which the names stand upright "
            "against, kept as a unit vector; default (0, 0, -1). An up that is not a finite, non-zero "
            "vector is refused: ValueError, the up kept.")
        .def(
            "getWorldUp", [](py::handle self) { return tupleOf(nodeOf<OivViewCube>(self)->getWorldUp()); },
            "The world's up, a unit vector as a tuple (x, y, z).")
        .def(
            "setCamera",
            [](py::handle self, py::handle camera) {
                nodeOf<OivViewCube>(self)->setCamera(cameraOf(camera, "setCamera"));
            },
            py::arg("camera"),
            "A pivy camera the cube follows instead of its viewer's, held with a reference; None "
            "goes back to the viewer's. TypeError for anything else.")
        .def(
            "getCamera", [](py::handle self) { return oivNodeToPivy(nodeOf<OivViewCube>(self)->getCamera()); },
            "The camera handed in, or None.");
}

void defineSpan(py::module_& module)
{
    NodeClass(module, "OivSpan3", "SoLineSet",
              R"(A line set drawing the twelve edges of the box spanned from an origin by three edge vectors: the edges leaving the origin red, green and blue, one per vector, the other nine white. A pivy SoLineSet holding a reference on its node.)")
        .defInit(
            [](py::handle self, py::handle origin, py::handle edgeU, py::handle edgeV, py::handle edgeW) {
                // Each argument given counts as 1: an origin with one edge makes 2 and is a
                // TypeError, none makes 0 and leaves the line set empty, all make 4.
                const int given = !origin.is_none() + !edgeU.is_none() + !edgeV.is_none() + !edgeW.is_none();
                if (given != 0 && given != 4)
                    throw py::type_error("OivSpan3: give the origin and all three edges, or none");
                // SbVec3f's default constructor sets nothing, so box holds values only when given
                // is 4; both blocks that use it test for that.
                SbVec3f box[4];
                if (given == 4) {
                    // Converted before the node is made, so an argument that is no vector fails
                    // with no node attached to self.
                    box[0] = oivToVec3f(origin);
                    box[1] = oivToVec3f(edgeU);
                    box[2] = oivToVec3f(edgeV);
                    box[3] = oivToVec3f(edgeW);
                }
                attachNew<OivSpan3>(self);
                if (given == 4) {
                    // A refused box raises out of __init__, so the constructor call gives the
                    // caller no object, although the node was already made and attached.
                    OivRefusalCatcher refused;
                    nodeOf<OivSpan3>(self)->update(box[0], box[1], box[2], box[3]);
                    refused.raise();
                }
            },
            py::arg("origin") = py::none(), py::arg("edgeU") = py::none(), py::arg("edgeV") = py::none(),
            py::arg("edgeW") = py::none(),
            "A line set without geometry until update is called, or with the box of the origin "
            "and the three edges (pivy SbVec3f or three numbers each). RuntimeError where Coin is "
            "not initialised; ValueError for a box with a NaN or infinite corner.")
        .def(
            "update",
            [](py::handle self, py::handle origin, py::handle edgeU, py::handle edgeV, py::handle edgeW) {
                OivSpan3* span = nodeOf<OivSpan3>(self);
                const SbVec3f o = oivToVec3f(origin), u = oivToVec3f(edgeU), v = oivToVec3f(edgeV),
                              w = oivToVec3f(edgeW);
                OivRefusalCatcher refused;
                // Corners are judged, not single vectors, so finite input can still be refused: an
                // origin and an edge both with x = 3e38 add up to more than the largest float,
                // about 3.4e38.
                span->update(o, u, v, w);
                refused.raise();
            },
            py::arg("origin"), py::arg("edgeU"), py::arg("edgeV"), py::arg("edgeW"),
            "Writes the twelve edges of the box into the node's vertex property and numVertices. "
            "A box with a NaN or infinite corner is refused: ValueError, the last box kept.")
        .defStatic(
            "initClass",
            [] {
                oivRequireCoin("OivSpan3.initClass");
                OivSpan3::initClass();
            },
            "Registers the class with Coin; later calls do nothing. RuntimeError where Coin is "
            "not initialised.");
}

void defineSeparator(py::module_& module)
{
    // No methods are added but the constructor; the difference from pivy's SoSeparator lies in the
    // C++ node, whose type oivNodeObject recognises.
    NodeClass(module, "OivSeparator", "SoSeparator",
              R"(A separator whose first child calls the node's action hook for every action that traverses it; children added from Python start at index 1. A pivy SoSeparator holding a reference on its node.)")
        .defInit([](py::handle self) { attachNew<OivSeparator>(self); },
             "A new separator. RuntimeError where Coin is not initialised.");
}

}  // namespace

// Only checks and leaves initialising to the caller. pybind11 turns std::runtime_error into
// Python's RuntimeError.
void oivRequireCoin(const char* what)
{
    if (!SoDB::isInitialized())
        throw std::runtime_error(std::string(what) +
                                 ": Coin is not initialised; call coin.SoDB.init() (pivy's "
                                 "package does on import) or SoQt.init() first");
}

// The names defined here have to match classNames, which oivNodeObject looks up in the module. A
// listed name without a class would fail there with an AttributeError; a class not listed would
// never be chosen by cast.
void oivDefineNodeClasses(py::module_& module)
{
    defineCompass(module);
    defineHorizon(module);
    defineSpan(module);
    defineSeparator(module);
    defineViewCube(module);
    module.def(
        "cast",
        [](py::handle node) {
            // The proxy passed in stays as it is: for a node of the module's classes the result is
            // a second Python object on the same node.
            return oivNodeObject(static_cast<SoNode*>(oivFromPivyOrThrow(node, "SoNode *", "cast")));
        },
        py::arg("node"),
        "The pivy node (such as one a graph's getChild gives) as an object of this module's "
        "class of its type (OivCompass, OivHorizonGiro, OivSpan3, OivSeparator, OivViewCube), "
        "or of pivy's nearest class for a node of another. TypeError for anything but a pivy node.");
}

// Gives the index back unchanged, so that the check can stand inside an argument list. -1 and 6
// throw, 0 and 5 pass.
int oivFaceIndex(int face)
{
    if (face < 0 || face > 5)
        throw py::value_error("face " + std::to_string(face) + " is not one of 0 to 5");
    return face;
}

// The search covers the string's full length, past the point where c_str() would seem to end. The
// error shows the text through repr, which writes the NUL as an escape instead of cutting the
// message short.
SbString oivLabelText(const std::string& text, const char* function)
{
    // Coin's strings end at a NUL, which would cut the text silently.
    if (text.find('\0') != std::string::npos)
        throw py::value_error(std::string(function) + ": the text " + std::string(py::repr(py::str(text))) +
                              " holds a NUL character");
    return SbString(text.c_str());
}

py::object oivNodeObject(SoNode* node)
{
    if (node == nullptr)
        return py::none();
    const py::module_ module = py::module_::import("oivnorvnodes");
    // Climbs from the node's own type through its parents until the type is bad, past the root, so
    // the nearest class wins. A type derived from OivSeparator can thus become an OivSeparator,
    // while a plain SoSeparator matches nothing.
    for (SoType type = node->getTypeId(); !type.isBad(); type = type.getParent()) {
        for (const char* name : classNames) {
            if (type.getName() == name) {
                // __new__ alone makes the object without running __init__, which would make a
                // fresh node through attachNew; the existing node is attached instead.
                py::object object = module.attr(name).attr("__new__")(module.attr(name));
                oivAttachNode(object, node);
                return object;
            }
        }
    }
    return oivNodeToPivy(node);
}
