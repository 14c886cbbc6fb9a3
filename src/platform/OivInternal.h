#ifndef OIVNORVNODES_OIVINTERNAL_H
#define OIVNORVNODES_OIVINTERNAL_H

// What the library's sources share beside its public headers.

#include <OivNorvNodes/OivPlatform.h>

// Nothing declared under src/ is exported from the shared libraries: those
// symbols stay hidden. The library's own tests link the same objects as a
// static library (the CMake target OivNorvNodesInternal).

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
