#ifndef OIVNORV_APPS_SCENECHECK_H
#define OIVNORV_APPS_SCENECHECK_H

#include <string>
#include <vector>

class SoNode;
class SoSeparator;

// Nodes nested deeper than this are refused. Coin's reader and its actions
// recurse once per level: the reader runs out of an 8 MB stack near 15,000
// levels, and the actions' time grows with the square of the depth.
constexpr int maxSceneDepth = 2000;

// Seconds a file may take to be read and checked (--read-timeout).
constexpr int defaultReadSeconds = 30;
constexpr int maxReadSeconds = 3600;

// Reads a scene file as readSceneFile(path, error, messages) does, but only
// once a child process (runInChild, ChildProcess.h) has read and checked it
// as checkSceneFile does, on a thread with a large stack (onLargeStack,
// LargeStack.h). A check that fails, a child that a fault inside Coin ends
// with a signal, or one still busy after the seconds given, refuses the
// file: null, with a message that names it, and messages then has what Coin
// said of a file that does not read.
SoSeparator* readCheckedScene(const std::string& path, int seconds, std::string& error,
                              std::vector<std::string>& messages);

// The same for a program, which prints the messages as
// readSceneFile(path, program, error) does.
SoSeparator* readCheckedScene(const std::string& path, const char* program, int seconds,
                              std::string& error);

// The checks that readCheckedScene has a child process make, made here, on
// the calling thread: the file reads, is not damaged ("file probably
// corrupt", or characters Coin could not read after the scene), nests no
// deeper than maxSceneDepth, has no vertex shape naming vertices beyond its
// points, and is framed and bounded as the programs will. Empty when the
// file passes, else the message. A file that does not read is not read
// again: messages then has what Coin said on the way.
std::string checkSceneFile(const std::string& path, std::vector<std::string>& messages);

// How many nodes the longest path from the scene down to a leaf holds, the
// scene counted; shared nodes are measured once.
int sceneDepth(SoNode* scene);

#endif
