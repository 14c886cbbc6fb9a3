#include "OivPivyObjects.h"

#include <Inventor/SbName.h>
#include <Inventor/SoType.h>
#include <Inventor/nodes/SoNode.h>

#include <pybind11/stl.h>

#include <array>
#include <climits>
#include <string>

// SWIG's run-time as `swig -python -external-runtime` writes it: static
// functions, of which this file uses a few.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wcast-function-type"
#include "swigpyrun.h"
#pragma GCC diagnostic pop

namespace py = pybind11;

namespace {

// The types the module takes and gives; a table without them is another
// pivy's.
const char* const neededTypes[] = {"SoNode *", "SoSeparator *", "SoCamera *", "SbVec3f *"};

// Where SWIG keeps the table: a module of this name and its attribute.
const std::string tableName = SWIGPY_CAPSULE_NAME;

// More SWIG modules than any process loads: a longer ring is no table.
const int maxTables = 10000;

// The table pivy.coin registered, or null. SWIG's own query reads the table
// without looking: with none (another SWIG's pivy, or its table gone) it
// would read through a null pointer.
swig_module_info* typeTable()
{
    return SWIG_GetModule(nullptr);
}

swig_type_info* typeNamed(const char* name)
{
    swig_module_info* table = typeTable();
    if (table == nullptr)
        throw std::runtime_error("pivy's SWIG type table (" + tableName + ") is gone");
    return SWIG_TypeQueryModule(table, table, name);
}

std::string typeName(py::handle object)
{
    return py::str(py::type::handle_of(object).attr("__name__"));
}

// The SWIG type of the nearest class of the node that pivy knows. Coin's
// type names drop the classes' "So".
swig_type_info* nearestType(SoNode* node)
{
    for (SoType type = node->getTypeId(); !type.isBad(); type = type.getParent()) {
        const std::string name = type.getName().getString();
        swig_type_info* info = typeNamed(("So" + name + " *").c_str());
        if (info == nullptr)
            info = typeNamed((name + " *").c_str());
        if (info != nullptr)
            return info;
    }
    throw py::type_error(std::string("pivy knows no class of the node ") +
                         node->getTypeId().getName().getString());
}

}  // namespace

void oivCheckPivyTypeTable()
{
    const std::string where = "oivnorvnodes cannot use this pivy (" +
                              std::string(py::str(py::module_::import("pivy.coin").attr("__file__"))) +
                              "): ";
    swig_module_info* table = typeTable();
    if (table == nullptr)
        throw py::import_error(where + "it has no SWIG type table of SWIG's run-time version " +
                               SWIG_RUNTIME_VERSION " (" + tableName +
                               "); it was built by another SWIG, or it is no SWIG binding");
    // SWIG's queries walk the ring of the modules' tables to its start.
    swig_module_info* entry = table;
    for (int entries = 0; entry != nullptr && (entry->size == 0 || entry->types != nullptr);
         ++entries) {
        entry = entries < maxTables ? entry->next : nullptr;
        if (entry == table)
            break;
    }
    if (entry != table)
        throw py::import_error(where + "its SWIG type table (" + tableName +
                               ") is not a ring of SWIG's module tables");
    for (const char* name : neededTypes) {
        swig_type_info* info = typeNamed(name);
        if (info == nullptr)
            throw py::import_error(where + "its SWIG type table has no type " + name);
        const auto* data = static_cast<const SwigPyClientData*>(info->clientdata);
        if (data != nullptr && data->pytype != nullptr)
            throw py::import_error(where + "it was built with SWIG's -builtin, whose objects are "
                                           "not the proxies this module makes");
    }
}

void* oivFromPivy(py::handle object, const char* type)
{
    swig_type_info* info = typeNamed(type);
    void* pointer = nullptr;
    if (info == nullptr || !SWIG_IsOK(SWIG_ConvertPtr(object.ptr(), &pointer, info, 0))) {
        // A failed conversion may leave a Python error set.
        PyErr_Clear();
        return nullptr;
    }
    return pointer;
}

void* oivFromPivyOrThrow(py::handle object, const char* type, const char* argument)
{
    void* pointer = object.is_none() ? nullptr : oivFromPivy(object, type);
    if (pointer == nullptr) {
        const std::string wanted(type, std::string(type).find(" *"));
        throw py::type_error(std::string(argument) + ": expected a pivy " + wanted + ", got " +
                             typeName(object));
    }
    return pointer;
}

py::object oivNodeToPivy(SoNode* node)
{
    if (node == nullptr)
        return py::none();
    // Coin's node classes derive singly from SoNode: a pointer to the node
    // is a pointer to each of its classes.
    swig_type_info* info = nearestType(node);
    node->ref();
    // pivy's proxies of owned nodes unref them when they go.
    return py::reinterpret_steal<py::object>(SWIG_NewPointerObj(node, info, SWIG_POINTER_OWN));
}

void oivAttachNode(py::handle self, SoNode* node)
{
    swig_type_info* info = nearestType(node);
    node->ref();
    // The bare pointer object, without pivy's proxy around it: self is the
    // proxy. Its going unrefs the node, as pivy's own do.
    auto pointer = py::reinterpret_steal<py::object>(
        SWIG_NewPointerObj(node, info, SWIG_POINTER_OWN | SWIG_POINTER_NOSHADOW));
    py::setattr(self, "this", pointer);
}

SbVec3f oivToVec3f(py::handle value)
{
    if (void* vector = oivFromPivy(value, "SbVec3f *"))
        return *static_cast<SbVec3f*>(vector);
    if (!py::isinstance<py::sequence>(value) || py::isinstance<py::str>(value) || py::len(value) != 3)
        throw py::type_error("expected a pivy SbVec3f or a sequence of three numbers, got " +
                             typeName(value));
    const auto xyz = value.cast<std::array<float, 3>>();
    return SbVec3f(xyz[0], xyz[1], xyz[2]);
}

SbVec2f oivToVec2f(py::handle value)
{
    if (void* vector = oivFromPivy(value, "SbVec2f *"))
        return *static_cast<SbVec2f*>(vector);
    if (!py::isinstance<py::sequence>(value) || py::isinstance<py::str>(value) || py::len(value) != 2)
        throw py::type_error("expected a pivy SbVec2f or a sequence of two numbers, got " +
                             typeName(value));
    const auto xy = value.cast<std::array<float, 2>>();
    return SbVec2f(xy[0], xy[1]);
}

SbVec2s oivToVec2s(py::handle value)
{
    if (void* vector = oivFromPivy(value, "SbVec2s *"))
        return *static_cast<SbVec2s*>(vector);
    const bool pair = py::isinstance<py::sequence>(value) && !py::isinstance<py::str>(value) &&
                      py::len(value) == 2;
    if (!pair || !py::isinstance<py::int_>(value[py::int_(0)]) ||
        !py::isinstance<py::int_>(value[py::int_(1)]))
        throw py::type_error("expected a pivy SbVec2s or a sequence of two integers, got " +
                             typeName(value));
    short xy[2];
    for (int i = 0; i < 2; ++i) {
        int overflow = 0;
        const long long v = PyLong_AsLongLongAndOverflow(value[py::int_(i)].ptr(), &overflow);
        if (overflow != 0 || v < SHRT_MIN || v > SHRT_MAX)
            throw py::value_error("a pixel's coordinates go from -32768 to 32767, got " +
                                  std::string(py::repr(value)));
        xy[i] = static_cast<short>(v);
    }
    return SbVec2s(xy[0], xy[1]);
}

SbRotation oivToRotation(py::handle value, const char* argument)
{
    return *static_cast<SbRotation*>(oivFromPivyOrThrow(value, "SbRotation *", argument));
}

py::object oivRotationToPivy(const SbRotation& rotation)
{
    const float* q = rotation.getValue();
    return py::module_::import("pivy.coin").attr("SbRotation")(q[0], q[1], q[2], q[3]);
}
