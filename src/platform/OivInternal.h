#ifndef OIVNORVNODES_OIVINTERNAL_H
#define OIVNORVNODES_OIVINTERNAL_H

// What the library's sources share beside its public headers.

#include <OivNorvNodes/OivPlatform.h>

// Marks a function or class of the headers under src/ that the library's own
// tests call (the CMake target OivNorvNodesInternal). It is exported from the
// shared library, so that tests run the library's own code rather than a copy
// of their own; the headers that declare it are not installed.
#define OIVNORVNODES_INTERNAL OIVNORVNODES_API

// Makes held hold node, with a reference of its own, and releases the node
// it held before (the new one is referenced first: it may be the same).
template <class Node>
void oivHoldNode(Node*& held, Node* node)
{
    if (node == held)
        return;
    if (node != nullptr)
        node->ref();
    Node* old = held;
    held = node;
    if (old != nullptr)
        old->unref();
}

// For the angles of the geometry.
inline constexpr double oivPi = 3.14159265358979323846;

#endif
