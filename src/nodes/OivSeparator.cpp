/*
 * A separator that holds a callback node as its first child and passes the actions reaching that
 * node to the virtual action_vcb, so a subclass can act before the children added later are
 * traversed.
 */
#include <OivNorvNodes/OivSeparator.h>

#include "OivNodeClassImpl.h"
#include "OivOwnChildren.h"

#include <Inventor/actions/SoAction.h>
#include <Inventor/elements/SoCacheElement.h>
#include <Inventor/nodes/SoCallback.h>

OIV_NODE_CLASS_INSTANTIATE(OivSeparator, SoSeparator);

OivSeparator::OivSeparator() : callback_node_(new SoCallback)
{
    callback_node_->ref();
    callback_node_->setCallback(&CallbackCB, this);
    addChild(callback_node_);
}

OivSeparator::~OivSeparator()
{
    // Our own reference; the child list releases its reference afterwards.
    callback_node_->unref();
}

void OivSeparator::action_vcb(SoAction*) {}

void OivSeparator::CallbackCB(void* userData, SoAction* action)
{
    static_cast<OivSeparator*>(userData)->action_vcb(action);
    SoCacheElement::invalidate(action->getState());
}

const char* OivSeparator::getFileFormatName() const
{
    return "Separator";
}

void OivSeparator::copyContents(const SoFieldContainer* from, SbBool copyConnections)
{
    // SoGroup's copyContents is bypassed: it would also copy the callback node, and that copy
    // would still carry the source as its user data.
    SoNode::copyContents(from, copyConnections);
    const auto* source = static_cast<const OivSeparator*>(from);
    // Our reference keeps the callback node while it is out of the list.
    removeAllChildren();
    for (int i = 0; i < source->getNumChildren(); ++i) {
        SoNode* child = source->getChild(i);
        // Our own callback takes the place the source's has among its children, so the traversal
        // order survives the copy.
        addChild(child == source->callback_node_ ? callback_node_
                                                 : oivCopyOf(child, copyConnections));
    }
}
