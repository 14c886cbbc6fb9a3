#ifndef OIVNORVNODES_OIVOWNCHILDRENNODE_H
#define OIVNORVNODES_OIVOWNCHILDRENNODE_H

#include <OivNorvNodes/OivNodeClass.h>

#include <Inventor/lists/SoNodeList.h>

class SoFieldContainer;
class SoGroup;
class SoInput;

// The registration of OivNodeClass for a node whose children are all its
// own, built by its constructor: the overlays and the glyphs. Read back from
// a scene file, the node keeps its own children and holds the file's apart;
// a copy keeps its own children and takes the values of the original's.
// Each node overrides the two hooks only where it does more.
//
// The members are defined in the library and instantiated explicitly next
// to each class.
template <class Self, class Base>
class OIVNORVNODES_API OivOwnChildrenNode : public OivNodeClass<Self, Base> {
protected:
    OivOwnChildrenNode();
    ~OivOwnChildrenNode() override;

    SbBool readChildren(SoInput* in) override;
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;

    // What the node takes from the children a scene file gave it, read into
    // a group apart; nothing here.
    virtual void takeFromFile(SoGroup* fileChildren);
    // What a copy takes from the original after the fields: here the values
    // of the original's children, place by place.
    virtual void copyOwnValues(const Self& from, SbBool copyConnections);

private:
    // The children a scene file gave the node, read and dropped from its
    // graph but kept alive: names the file defines inside them may be used
    // by nodes read later.
    SoNodeList file_children_;
};

// Declares, ahead of a class derived from OivOwnChildrenNode<Self, Base>,
// that the library holds the instantiations for it, with their statics.
#define OIV_OWN_CHILDREN_DECLARE(Self, Base) \
    OIV_NODE_CLASS_DECLARE(Self, Base);      \
    extern template class OIVNORVNODES_API OivOwnChildrenNode<Self, Base>

#endif
