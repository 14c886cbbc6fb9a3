#include "OivPivyObjects.h"

#include <Inventor/SbName.h>
#include <Inventor/SoType.h>
#include <Inventor/nodes/SoNode.h>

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

void* oivFromPivy(py::handle object, const char* type)
{
    swig_type_info* info = SWIG_TypeQuery(type);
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
                             std::string(py::str(py::type::handle_of(object).attr("__name__"))));
    }
    return pointer;
}

py::object oivNodeToPivy(SoNode* node)
{
    if (node == nullptr)
        return py::none();
    // Coin's node classes derive singly from SoNode: a pointer to the node
    // is a pointer to each of its classes.
    // Coin's type names drop the classes' "So".
    for (SoType type = node->getTypeId(); !type.isBad(); type = type.getParent()) {
        const std::string name = type.getName().getString();
        swig_type_info* info = SWIG_TypeQuery(("So" + name + " *").c_str());
        if (info == nullptr)
            info = SWIG_TypeQuery((name + " *").c_str());
        if (info != nullptr) {
            node->ref();
            // pivy's proxies of owned nodes unref them when they go.
            return py::reinterpret_steal<py::object>(SWIG_NewPointerObj(node, info, SWIG_POINTER_OWN));
        }
    }
    throw py::type_error(std::string("pivy knows no class of the node ") +
                         node->getTypeId().getName().getString());
}

py::object oivBorrowedToPivy(void* object, const char* type)
{
    swig_type_info* info = SWIG_TypeQuery(type);
    if (object == nullptr || info == nullptr)
        return py::none();
    return py::reinterpret_steal<py::object>(SWIG_NewPointerObj(object, info, 0));
}
