#ifndef OIVNORVNODES_OIVNORVNODES_H
#define OIVNORVNODES_OIVNORVNODES_H

#include <OivNorvNodes/OivPlatform.h>

// The library's initialiser. Call init once, from one thread, after SoDB::init
// (or SoQt::init) and before creating any node of the library.
class OIVNORVNODES_API OivNorvNodes {
public:
    // Registers every node class of the library with the type system, base
    // classes first. Later calls do nothing.
    static void init();

    // True once init has registered every class.
    static bool initialized_;
};

#endif
