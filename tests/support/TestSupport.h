#ifndef OIVNORVNODES_TESTS_TESTSUPPORT_H
#define OIVNORVNODES_TESTS_TESTSUPPORT_H

#include <Inventor/SoType.h>

// The platform's next action-method index, now and as it was just before the
// test program called OivNorvNodes::init.
int nextActionMethodIndex();
int actionMethodIndexBeforeInit();

// Reaches the private statics and the factory of the registration pattern.
struct OivNodeClassAccess {
    template <class Node>
    static Node* createInstance(SoType* type)
    {
        return static_cast<Node*>(Node::createInstance(type));
    }
    template <class Node>
    static const void* fieldData()
    {
        return Node::fieldData;
    }
    template <class Node>
    static int firstInstance()
    {
        return Node::firstInstance;
    }
};

#endif
