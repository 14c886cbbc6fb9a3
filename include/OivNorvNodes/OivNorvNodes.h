#ifndef OIVNORVNODES_OIVNORVNODES_H
#define OIVNORVNODES_OIVNORVNODES_H

#include <OivNorvNodes/OivPlatform.h>

#include <atomic>

// The library's initialiser. Call init after SoDB::init (or SoQt::init) and
// before creating any node of the library. It may be called any number of
// times, from any number of threads at once: the first call registers, the
// others wait for it to finish. A node made before init registers the
// library itself on its construction; SoDB::init must still come before any
// node, since the platform's own node classes need it.
class OIVNORVNODES_API OivNorvNodes {
public:
    // Registers every node class of the library with the type system, base
    // classes first, once per process; initialises SoDB first if the host has
    // not. Later calls do nothing.
    static void init();

    // True once init has registered every class.
    static std::atomic<bool> initialized_;
};

#endif
