#ifndef OIVNORVNODES_OIVSEPARATOR_H
#define OIVNORVNODES_OIVSEPARATOR_H

#include <OivNorvNodes/OivNodeClass.h>

#include <Inventor/nodes/SoSeparator.h>

class SoAction;
class SoCallback;
class SoFieldContainer;

OIV_NODE_CLASS_DECLARE(OivSeparator, SoSeparator);

// A separator whose first child calls action_vcb for every action that
// traverses it, before the children that follow. Subclasses override
// action_vcb to take part in each render, bounding-box, pick, search or write
// traversal. Children added by the host start at index 1. Scene files get the
// node as a plain "Separator".
class OIVNORVNODES_API OivSeparator : public OivNodeClass<OivSeparator, SoSeparator> {
public:
    static constexpr const char* typeName = "OivSeparator";
    static constexpr const char* parentTypeName = "Separator";

    OivSeparator();

protected:
    // Called once per traversal of the separator's children; nothing here.
    virtual void action_vcb(SoAction* action);

    // The callback child's function: forwards to action_vcb of the separator
    // given as user data, then keeps render caches from skipping the hook.
    static void CallbackCB(void* userData, SoAction* action);

    const char* getFileFormatName() const override;

    // As a group copies, except that the copy's own callback child stands
    // where the original's is: that one has the original as user data.
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;

    ~OivSeparator() override;

private:
    // Child 0. The separator holds a reference of its own, so the pointer
    // stays valid if the host takes the node out of the children.
    SoCallback* callback_node_;
};

#endif
