#ifndef OIVNORVNODES_OIVNORVNODES_H
#define OIVNORVNODES_OIVNORVNODES_H

#include <OivNorvNodes/OivPlatform.h>

#include <atomic>

// The library's initialiser. Call init before creating any node of the
// library; it initialises SoDB itself where the host has not, so it may come
// before or after SoDB::init (or SoQt::init). It may be called any number of
// times, from any number of threads at once: the first call registers, the
// others wait for it to finish. A node made before init registers the
// library itself on its construction; SoDB must be initialised by then,
// since the platform's own node base is built before the library's part.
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
