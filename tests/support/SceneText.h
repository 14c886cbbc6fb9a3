#ifndef OIVNORVNODES_TESTS_SCENETEXT_H
#define OIVNORVNODES_TESTS_SCENETEXT_H

#include <string>

class SoNode;

// The node as SoWriteAction writes it to an ASCII scene file: two nodes with
// the same text have the same children with the same field values.
std::string sceneText(SoNode* node);

#endif
