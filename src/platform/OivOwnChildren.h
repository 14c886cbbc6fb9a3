#ifndef OIVNORVNODES_OIVOWNCHILDREN_H
#define OIVNORVNODES_OIVOWNCHILDREN_H

// For the nodes whose children are all their own, built by their
// constructor: the overlays and the glyphs (OivOwnChildrenNode.h). Internal
// to the library.
//
// Such a node is written to scene files as the platform writes any group,
// children included, so that a reader without the library keeps them. The
// type system's factory builds the node read back with its children already
// in place, so the children the file gives it are read and dropped: the node
// keeps exactly the ones its constructor made, which its members point at.
//
// Copies likewise keep their own children and take over the values of the
// original's. The group's copy would put copies of the original's children in
// their place, and the copied callback child would keep the original as its
// user data, adjusting the original whenever the copy is drawn.

#include <OivNorvNodes/OivOwnChildrenNode.h>

#include <Inventor/SbBasic.h>
#include <Inventor/nodes/SoNode.h>

class SoGroup;
class SoInput;
class SoNodeList;

// Reads the children a scene file gives such a node into a group apart, so
// that the input stays in step and the names the file defines inside them
// stand for nodes while the node is read. Returns the group, or null after a
// read error. The group is held by keep, the node's own list: nodes read
// later may use the names defined inside it, so it lives as long as the node.
SoGroup* oivReadChildrenApart(SoInput* in, SoNodeList& keep);

// Gives the nodes of to's graph the field values of the nodes at the same
// places in from's: the nodes themselves, their children, and the nodes
// their node fields hold, such as a shape's vertex property. A node field is
// followed rather than copied, so to keeps its own nodes; places where the
// types differ are left alone.
void oivCopyValues(SoNode* to, const SoNode* from);

// The copy of node in the copy under way, made there if need be, so that a
// node shared in the original is shared in the copy. Outside a copy (the
// contents copied directly) it is a copy of its own. Not referenced.
SoNode* oivCopyOf(const SoNode* node, SbBool copyConnections);

template <class Self, class Base>
OivOwnChildrenNode<Self, Base>::OivOwnChildrenNode() = default;

template <class Self, class Base>
OivOwnChildrenNode<Self, Base>::~OivOwnChildrenNode() = default;

template <class Self, class Base>
SbBool OivOwnChildrenNode<Self, Base>::readChildren(SoInput* in)
{
    SoGroup* read = oivReadChildrenApart(in, file_children_);
    if (read == nullptr)
        return FALSE;
    takeFromFile(read);
    return TRUE;
}

template <class Self, class Base>
void OivOwnChildrenNode<Self, Base>::copyContents(const SoFieldContainer* from,
                                                  SbBool copyConnections)
{
    // The fields only: the group's copy would replace our own children.
    SoNode::copyContents(from, copyConnections);
    copyOwnValues(*static_cast<const Self*>(from), copyConnections);
}

template <class Self, class Base>
void OivOwnChildrenNode<Self, Base>::takeFromFile(SoGroup*)
{
}

template <class Self, class Base>
void OivOwnChildrenNode<Self, Base>::copyOwnValues(const Self& from, SbBool)
{
    oivCopyValues(this, &from);
}

// The library's instantiations for a class derived from
// OivOwnChildrenNode<Self, Base>; the source that includes this also
// includes OivNodeClassImpl.h.
#define OIV_OWN_CHILDREN_INSTANTIATE(Self, Base) \
    OIV_NODE_CLASS_INSTANTIATE(Self, Base);      \
    template class OivOwnChildrenNode<Self, Base>

#endif
