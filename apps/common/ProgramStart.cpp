/*
 * Takes a program from its arguments to a scene it can show, or to the status it ends with. The
 * options come first, so that a wrong command line ends before Coin is started, and the node
 * classes are initialised before a scene is read or made, since both create nodes.
 */
#include "ProgramStart.h"

#include "DemoScene.h"
#include "ImageLibrary.h"
#include "SceneCheck.h"

#include <OivNorvNodes/OivNorvNodes.h>

#include <Inventor/SoDB.h>
#include <Inventor/SoInteraction.h>
#include <Inventor/errors/SoDebugError.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdio>

int startProgram(int argc, char** argv, Program program, Options& options,
                 SoErrorCB* coinMessages, SoSeparator*& scene,
                 const std::function<void()>& beforeScene)
{
    scene = nullptr;
    const int early = readCommandLine(argc, argv, program, options);
    // 0 or more is an exit status; a negative result means go on.
    if (early >= 0)
        return early;

    findImageLibrary();  // before Coin looks for it
    SoDB::init();
    SoInteraction::init();
    OivNorvNodes::init();
    if (coinMessages != nullptr)
        SoDebugError::setHandlerCallback(coinMessages, nullptr);

    if (options.file.empty()) {
        if (beforeScene)
            beforeScene();
        scene = makeDemoScene();
        return -1;
    }
    // The parent of the process that reads the file ends here, once its
    // child, which goes on as the program, has ended.
    int status = 1;
    std::string error;
    scene = readCheckedScene(options.file, programName(program), options.readSeconds, status, error,
                             beforeScene);
    if (scene != nullptr)
        return -1;
    // No error text means that the child's status is passed on, without a message of the parent's
    // own.
    return error.empty() ? status : failProgram(program, error);
}

int failProgram(Program program, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", programName(program), message.c_str());
    return 1;
}
