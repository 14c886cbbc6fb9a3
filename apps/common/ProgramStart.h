#ifndef OIVNORV_APPS_PROGRAMSTART_H
#define OIVNORV_APPS_PROGRAMSTART_H

#include "CommandLine.h"

#include <Inventor/errors/SoError.h>

#include <functional>
#include <string>

class SoSeparator;

// What both programs do before they show anything: read the command line,
// find the image library, initialise Coin with its node kits and draggers
// (as SoQt::init would later, so that a file using them reads alike in both)
// and the library's nodes, hand Coin's messages to coinMessages (null:
// Coin's own printing), and read the scene: the file, checked (SceneCheck.h),
// or the demo scene. A file is read and checked by a child process that goes
// on as the program (readCheckedScene): the parent's result is its child's
// exit status. The result is the exit status to end with: 0 after --help or
// --version, 2 for a wrong command line, 1 for a scene that cannot be shown;
// otherwise -1, and scene holds a reference the caller gives up.
// beforeScene, when given, runs once the options are read, in the process
// that goes on as the program, before the scene is read or made.
int startProgram(int argc, char** argv, Program program, Options& options,
                 SoErrorCB* coinMessages, SoSeparator*& scene,
                 const std::function<void()>& beforeScene = {});

// Prints "program: message" to stderr; 1, the exit status of a failure.
int failProgram(Program program, const std::string& message);

#endif
