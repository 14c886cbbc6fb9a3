/*
 * Lets a test loop over the node classes in one table, checking type names and parents and
 * creating instances without naming the C++ types.
 */
#ifndef OIVNORVNODES_TESTS_NODECLASSES_H
#define OIVNORVNODES_TESTS_NODECLASSES_H

// The library's node classes: each one's name, its parent's name in the type
// system and a way to make a node of it.

#include <OivNorvNodes/OivBaseCompass.h>
#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivCompassArrow.h>
#include <OivNorvNodes/OivCompassStar.h>
#include <OivNorvNodes/OivCompassXmas.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivSeparator.h>
#include <OivNorvNodes/OivSpan3.h>
#include <OivNorvNodes/OivViewCube.h>

#include <Inventor/nodes/SoNode.h>

struct NodeClass {
    const char* name;
    const char* parent;
    SoNode* (*make)();
};

// Each instantiation has the same signature, so it fits NodeClass::make. The node comes back with
// a reference count of zero, for the caller to ref, and its class must be initialised before the
// call.
template <class Node>
SoNode* makeNodeOf()
{
    return new Node;
}

// Coin registers its own classes without the So prefix, hence LineSet for SoLineSet, while the
// library's names appear in full.
inline const NodeClass nodeClasses[] = {
    {"OivSpan3",        "LineSet",        makeNodeOf<OivSpan3>},
    {"OivSeparator",    "Separator",      makeNodeOf<OivSeparator>},
    {"OivBaseCompass",  "Group",          makeNodeOf<OivBaseCompass>},
    {"OivCompass",      "Separator",      makeNodeOf<OivCompass>},
    {"OivCompassArrow", "OivBaseCompass", makeNodeOf<OivCompassArrow>},
    {"OivCompassStar",  "OivBaseCompass", makeNodeOf<OivCompassStar>},
    {"OivCompassXmas",  "OivBaseCompass", makeNodeOf<OivCompassXmas>},
    {"OivHorizonGiro",  "Separator",      makeNodeOf<OivHorizonGiro>},
    {"OivViewCube",     "Separator",      makeNodeOf<OivViewCube>},
};

#endif
