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
                 SoErrorCB* coinMessages, SoSeparator*& scene)
{
    scene = nullptr;
    const int early = readCommandLine(argc, argv, program, options);
    if (early >= 0)
        return early;

    findImageLibrary();  // before Coin looks for it
    SoDB::init();
    SoInteraction::init();
    OivNorvNodes::init();
    if (coinMessages != nullptr)
        SoDebugError::setHandlerCallback(coinMessages, nullptr);

    std::string error;
    scene = options.file.empty()
          ? makeDemoScene()
          : readCheckedScene(options.file, programName(program), options.readSeconds, error);
    return scene == nullptr ? failProgram(program, error) : -1;
}

int failProgram(Program program, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", programName(program), message.c_str());
    return 1;
}
