#ifndef OIVNORVNODES_TESTS_SCENETEXT_H
#define OIVNORVNODES_TESTS_SCENETEXT_H

#include "CoinRef.h"

#include <Inventor/nodes/SoSeparator.h>

#include <string>

class SoNode;

// The node as SoWriteAction writes it to a scene file, in ASCII (two nodes
// with the same text have the same children with the same field values) or
// in the binary format.
std::string sceneText(SoNode* node, bool binary = false);

// The scene file read back with SoDB::readAll, held; null when it does
// not parse or the reader reports any error, which goes to stderr.
//
// Both need Coin only, not the library.
CoinRef<SoSeparator> readScene(const std::string& file);

#endif
