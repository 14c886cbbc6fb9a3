#ifndef OIVNORVNODES_OIVPYTHONNODES_H
#define OIVNORVNODES_OIVPYTHONNODES_H

// The library's nodes in Python: classes of the module named as in C++
// (OivCompass, OivHorizonGiro, OivSpan3, OivSeparator, OivViewCube), each a
// subclass of pivy's proxy class of the node's nearest Coin class
// (SoSeparator, SoLineSet), so that pivy's graphs take them as their own.
// Each object holds a reference on its node for as long as it lives.

#include <pybind11/pybind11.h>

#include <Inventor/SbString.h>

#include <string>

class SoNode;

// Adds the classes to the module.
void oivDefineNodeClasses(pybind11::module_& module);

// The node as an object of the module's class of its type, or of pivy's
// nearest class for a node of another; None for null.
pybind11::object oivNodeObject(SoNode* node);

// RuntimeError, naming what would have needed it, where Coin's database is
// not initialised: nothing of Coin's can be made before.
void oivRequireCoin(const char* what);

// The face, where it is one of the cube's six (0 to 5); ValueError
// otherwise.
int oivFaceIndex(int face);
// The text as Coin's string; ValueError, naming the function, where it
// holds a NUL, at which Coin's strings would end.
SbString oivLabelText(const std::string& text, const char* function);

#endif
