#include "SceneText.h"

#include <Inventor/SoOutput.h>
#include <Inventor/actions/SoWriteAction.h>

#include <cstdlib>

std::string sceneText(SoNode* node)
{
    SoOutput out;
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
