#ifndef OIVNORVNODES_OIVPIVYOBJECTS_H
#define OIVNORVNODES_OIVPIVYOBJECTS_H

// pivy's objects to C++ pointers and back, through SWIG's run-time type
// table, which pivy's modules share: a pointer is taken only from an object
// of the named type or of one derived from it.

#include <pybind11/pybind11.h>

class SoNode;

// The C++ object of a pivy object of the SWIG type named (such as
// "SoCamera *"), or null where the object is of another type or the type is
// not loaded (its pivy module not imported). None gives null too.
void* oivFromPivy(pybind11::handle object, const char* type);

// Like oivFromPivy, but a TypeError, naming the argument and what it wants,
// where the object is not one.
void* oivFromPivyOrThrow(pybind11::handle object, const char* type, const char* argument);

// The node as a pivy object of the nearest class pivy knows (SoSeparator
// for a node of this library derived from it), holding a reference for as
// long as it lives; None for null.
pybind11::object oivNodeToPivy(SoNode* node);

// The object as a pivy object of the SWIG type named, owned by C++ (pivy
// never deletes it); None for null.
pybind11::object oivBorrowedToPivy(void* object, const char* type);

#endif
