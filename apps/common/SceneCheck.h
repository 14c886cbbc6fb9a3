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

// The stack of the thread that reads a scene: the reader survives a file far
// deeper than maxSceneDepth on it, so that such a file is refused by its
// depth rather than ended by a crash.
constexpr unsigned long readStackBytes = 1024ul << 20;

// Seconds a file may take to be read and checked (--read-timeout).
constexpr int defaultReadSeconds = 30;
constexpr int maxReadSeconds = 3600;

// Reads a scene file as readSceneFile(path, error, messages) does, but only
// once a child process has read and checked it: read on a thread with a large
// stack, not damaged ("file probably corrupt", or characters Coin could not
// read after the scene), no deeper than maxSceneDepth, no vertex shape naming
// vertices beyond its points, and framed and bounded as the programs will. A
// check that fails, a child that a fault inside Coin ends with a signal, or
// one still busy after the seconds given, refuses the file: null, with a
// message that names it, and messages then has what Coin said of a file that
// does not read.
SoSeparator* readCheckedScene(const std::string& path, int seconds, std::string& error,
                              std::vector<std::string>& messages);

// The same for a program, which prints the messages as
// readSceneFile(path, program, error) does.
SoSeparator* readCheckedScene(const std::string& path, const char* program, int seconds,
                              std::string& error);

// The checks that readCheckedScene has a child process make, made here, on
// the calling thread: empty when the file passes, else the message. A file
// that does not read is not read again: messages then has what Coin said on
// the way.
std::string checkSceneFile(const std::string& path, std::vector<std::string>& messages);

// How many nodes the longest path from the scene down to a leaf holds, the
// scene counted; shared nodes are measured once.
int sceneDepth(SoNode* scene);

#endif
