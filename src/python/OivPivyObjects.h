#ifndef OIVNORVNODES_OIVPIVYOBJECTS_H
#define OIVNORVNODES_OIVPIVYOBJECTS_H

// pivy's objects to C++ pointers and back, through SWIG's run-time type
// table, which pivy's modules share: a pointer is taken only from an object
// of the named type or of one derived from it.

#include <pybind11/pybind11.h>

#include <Inventor/SbRotation.h>
#include <Inventor/SbVec2f.h>
#include <Inventor/SbVec2s.h>
#include <Inventor/SbVec3f.h>

class SoNode;

// Checks, once pivy.coin is imported, that its SWIG type table is one this
// module can read: there, of this SWIG's run-time version, holding Coin's
// node and vector types as proxy classes (not -builtin types). ImportError
// naming what is missing otherwise.
void oivCheckPivyTypeTable();

// The C++ object of a pivy object of the SWIG type named (such as
// "SoCamera *"), or null where the object is of another type or the type is
// not loaded (its pivy module not imported). None gives null too.
// RuntimeError where pivy's type table has gone.
void* oivFromPivy(pybind11::handle object, const char* type);

// Like oivFromPivy, but a TypeError, naming the argument and what it wants,
// where the object is not one.
void* oivFromPivyOrThrow(pybind11::handle object, const char* type, const char* argument);

// The node as a pivy object of the nearest class pivy knows (SoSeparator
// for a node of this library derived from it), holding a reference for as
// long as it lives; None for null.
pybind11::object oivNodeToPivy(SoNode* node);

// Makes the Python object self, an instance of a subclass of pivy's proxy
// class of the node's nearest class, the proxy of node, holding a reference
// on it for as long as self lives (a node self held before is let go).
void oivAttachNode(pybind11::handle self, SoNode* node);

// A pivy SbVec3f or SbVec2f, or any sequence of three or two numbers.
// TypeError for anything else.
SbVec3f oivToVec3f(pybind11::handle value);
SbVec2f oivToVec2f(pybind11::handle value);
// A pivy SbVec2s, or a sequence of two integers; TypeError for anything
// else, ValueError for an integer outside -32768 to 32767.
SbVec2s oivToVec2s(pybind11::handle value);

// A pivy SbRotation; TypeError, naming the argument, for anything else.
SbRotation oivToRotation(pybind11::handle value, const char* argument);
// The rotation as a new pivy SbRotation.
pybind11::object oivRotationToPivy(const SbRotation& rotation);

#endif
