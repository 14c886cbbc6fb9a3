/*
 * Turns a node into scene file text in memory and reads such text back, with no file on disk.
 */
#include "SceneText.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoOutput.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/errors/SoReadError.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdio>
#include <cstdlib>

std::string sceneText(SoNode* node, bool binary)
{
    SoOutput out;
    out.setBinary(binary);
    // SoOutput may move the buffer as it grows it with realloc, so the address to read and free is
    // the one getBuffer gives.
    out.setBuffer(std::malloc(4096), 4096, std::realloc);
    SoWriteAction write(&out);
    write.apply(node);
    void* buffer = nullptr;
    size_t size = 0;
    out.getBuffer(buffer, size);
    std::string text(static_cast<const char*>(buffer), size);
    std::free(buffer);
    return text;
}

CoinRef<SoSeparator> readScene(const std::string& file)
{
    // Errors the reader recovers from count too.
    SoErrorCB* const handler = SoReadError::getHandlerCallback();
    void* const handlerData = SoReadError::getHandlerData();
    int errors = 0;
    // The handler is global to the process and counts into a local variable, so the previous one
    // must be back in place before this function returns.
    SoReadError::setHandlerCallback(
        [](const SoError* error, void* count) {
            std::fprintf(stderr, "%s\n", error->getDebugString().getString());
            ++*static_cast<int*>(count);
        },
        &errors);
    SoInput in;
    in.setBuffer(file.data(), file.size());
    CoinRef<SoSeparator> root(SoDB::readAll(&in));
    SoReadError::setHandlerCallback(handler, handlerData);
    if (errors > 0)
        root.reset();
    return root;
}
