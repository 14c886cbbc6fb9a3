#ifndef OIVNORVNODES_OIVINTERNAL_H
#define OIVNORVNODES_OIVINTERNAL_H

// What the library's sources share beside its public headers.

#include <OivNorvNodes/OivPlatform.h>

// Marks a function or class of the headers under src/ that the library's own
// tests call (the CMake target OivNorvNodesInternal). It is exported from the
// shared library, so that tests run the library's own code rather than a copy
// of their own; the headers that declare it are not installed.
#define OIVNORVNODES_INTERNAL OIVNORVNODES_API

// For the angles of the geometry.
inline constexpr double oivPi = 3.14159265358979323846;

#endif
