#ifndef OIVNORV_APPS_SCENECHECK_H
#define OIVNORV_APPS_SCENECHECK_H

#include <functional>
#include <string>
#include <vector>

class AppScene;
class ReadProgress;
class SbViewportRegion;
class SoNode;
class SoSeparator;
struct UpAxis;
struct ViewAngles;

// Nodes nested deeper than this are refused. Coin's reader and its actions
// recurse once per level: the reader runs out of an 8 MB stack near 15,000
// levels, and the actions' time grows with the square of the depth.
constexpr int maxSceneDepth = 2000;

// Seconds a file may take to be read and checked in all (--read-timeout).
constexpr int defaultReadSeconds = 3600;
constexpr int maxReadSeconds = 3600;
// Seconds the reading may go without consuming input, or with the reader at
// the file's end without finishing.
constexpr int stallReadSeconds = 2;

// Reads a scene file in a child process (checkInChild, ChildProcess.h) on a
// thread with a large stack (onLargeStack, LargeStack.h) and checks it as
// checkSceneFile does; a child whose file passes goes on as the program, so
// that the file is read once. In that child, returns the scene, referenced
// for the caller, with Coin's messages printed as readSceneFile(path,
// program, error) prints them; the check's last part is the program's
// prepareCheckedScene. In the parent, returns null once the child
// has ended, and status is the child's exit status (a signal that ended the
// child ends the parent too); or, for a file refused, status 1 and error
// the message, naming the file, after what Coin said of a file that does
// not read is printed. A file
// is refused when a check fails, when a fault inside Coin ends the child
// with a signal, when its reading consumes no input for stallReadSeconds or
// stays that long at the end of the file, or when it is not read and
// checked within the seconds given. inChild, when given, runs first in the
// process that goes on as the program (to start what that process needs
// while the file is read).
SoSeparator* readCheckedScene(const std::string& path, const char* program, int seconds,
                              int& status, std::string& error,
                              const std::function<void()>& inChild = {});

// Reads the file as readSceneFile(path, error, messages, progress) does and
// makes the checks of checkSceneFile but the framing: the scene, referenced for the caller,
// with messages holding what Coin said of it; or null with the error (and
// messages has what Coin said only of a file that does not read).
// readingOver, when given, is called once the parse is over.
SoSeparator* readAndCheckSceneFile(const std::string& path, std::string& error,
                                   std::vector<std::string>& messages, ReadProgress* progress,
                                   const std::function<void()>& readingOver);

// The check's last part, and what a program does to its scene before it
// draws it: frames app's camera for the view when frame is true, else a
// camera of its own (either generates every primitive), and takes the
// bounding box. In the child of readCheckedScene, a fault in it still
// refuses the file; the parent then counts the check as passed.
void prepareCheckedScene(AppScene& app, bool frame, const ViewAngles& view, const UpAxis& up,
                         const SbViewportRegion& viewport);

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
