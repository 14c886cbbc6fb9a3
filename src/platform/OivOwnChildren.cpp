/*
 * Supports nodes whose constructor builds their children. On reading, the file's children go into
 * a separate group that the node's list keeps alive; on copying, two graphs are walked in step and
 * only field values move across, so the target's nodes stay where they are.
 */
#include "OivOwnChildren.h"

#include <Inventor/fields/SoFieldData.h>
#include <Inventor/fields/SoSFNode.h>
#include <Inventor/lists/SoNodeList.h>
#include <Inventor/misc/SoChildList.h>
#include <Inventor/nodes/SoGroup.h>

#include <algorithm>

namespace {

// A group that lends out its readChildren, which the platform keeps
// protected.
class ReadingGroup : public SoGroup {
public:
    SbBool readFrom(SoInput* in) { return readChildren(in); }
};

}  // namespace

SoGroup* oivReadChildrenApart(SoInput* in, SoNodeList& keep)
{
    auto* group = new ReadingGroup;
    // A new group starts with no reference. This one keeps it alive during the read, and the
    // list's own reference has taken over by the time it is released below.
    group->ref();
    const SbBool read = group->readFrom(in);
    if (read)
        keep.append(group);
    // After a failed read nothing else holds the group, so this deletes it and only null can be
    // returned.
    group->unref();
    return read ? group : nullptr;
}

void oivCopyValues(SoNode* to, const SoNode* from)
{
    if (to == from || to->getTypeId() != from->getTypeId())
        return;
    // Nodes of one type share their field data, unless the platform gives
    // each instance its own.
    const SoFieldData* fields = from->getFieldData();
    if (fields != nullptr && to->getFieldData() == fields) {
        for (int i = 0; i < fields->getNumFields(); ++i) {
            const SoField* source = fields->getField(from, i);
            SoField* target = fields->getField(to, i);
            if (source->isOfType(SoSFNode::getClassTypeId())) {
                SoNode* toNode = static_cast<SoSFNode*>(target)->getValue();
                const SoNode* fromNode = static_cast<const SoSFNode*>(source)->getValue();
                if (toNode != nullptr && fromNode != nullptr)
                    oivCopyValues(toNode, fromNode);
            } else if (!target->isSame(*source)) {
                target->copyFrom(*source);
                // Copying a value marks the field as set, so the default flag is carried over
                // separately; otherwise the copy would write fields to a file that the original
                // leaves out.
                target->setDefault(source->isDefault());
            }
        }
    }
    const SoChildList* toChildren = to->getChildren();
    const SoChildList* fromChildren = from->getChildren();
    if (toChildren == nullptr || fromChildren == nullptr)
        return;
    // Only places present on both sides are paired: with 3 and 5 children, the first 3 are
    // visited.
    const int count = std::min(toChildren->getLength(), fromChildren->getLength());
    for (int i = 0; i < count; ++i)
        oivCopyValues((*toChildren)[i], (*fromChildren)[i]);
}

SoNode* oivCopyOf(const SoNode* node, SbBool copyConnections)
{
    SoFieldContainer* copy = SoFieldContainer::findCopy(node, copyConnections);
    return copy != nullptr ? static_cast<SoNode*>(copy) : node->copy(copyConnections);
}
