#ifndef OIVNORVNODES_TESTS_ACTIONMETHODINDEX_H
#define OIVNORVNODES_TESTS_ACTIONMETHODINDEX_H

#include <Inventor/nodes/SoNode.h>

// The platform's next action-method index: SoNode keeps the counter
// protected, a class of its own reads it.
inline int nextActionMethodIndex()
{
    struct Reader : SoNode {
        static int next() { return getNextActionMethodIndex(); }
    };
    return Reader::next();
}

#endif
