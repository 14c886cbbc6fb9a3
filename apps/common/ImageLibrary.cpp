/*
 * Tests for the library by opening it and closing it at once, and searches a scene for texture
 * nodes whose file field is filled. The two functions share no state. The first leaves a
 * remembered answer and, where only the versioned name opens, an environment variable for Coin.
 */
#include "ImageLibrary.h"

#include <Inventor/SoPath.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/fields/SoMFString.h>
#include <Inventor/fields/SoSFString.h>
#include <Inventor/nodes/SoNode.h>

#include <dlfcn.h>

#include <cstdlib>

namespace {

bool canOpen(const char* name)
{
    void* library = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr)
        return false;
    dlclose(library);
    return true;
}

// The texture nodes and the field that names their file.
struct TextureType {
    const char* type;
    const char* field;
};
const TextureType textureTypes[] = {
    // type                 field
    {"Texture2",           "filename"},
    {"Texture3",           "filenames"},
    {"VRMLImageTexture",   "url"},
};

}  // namespace

bool findImageLibrary()
{
    // Looked for once per process (a child process has its parent's
    // answer): each look opens the library and the score it depends on.
    static const bool found = [] {
        const char* given = std::getenv("COIN_SIMAGE_LIBNAME");
        // An empty variable counts as unset; a name that is given is the only one tried, with no
        // fallback.
        if (given != nullptr && *given != '\0')
            return canOpen(given);
        if (canOpen("libsimage.so"))
            return true;
        // simage 1.8, Debian 12's libsimage20.
        static const char* const versioned = "libsimage.so.20";
        if (!canOpen(versioned))
            return false;
        // The 1 overwrites: the variable may be set but empty here, and 0 would keep it so.
        setenv("COIN_SIMAGE_LIBNAME", versioned, 1);
        return true;
    }();
    return found;
}

bool namesImageFiles(SoNode* scene)
{
    for (const TextureType& texture : textureTypes) {
        const SoType type = SoType::fromName(texture.type);
        if (type.isBad())
            continue;
        SoSearchAction search;
        search.setType(type);
        search.setInterest(SoSearchAction::ALL);
        // Also finds textures below switches that currently hide them.
        search.setSearchingAll(TRUE);
        search.apply(scene);
        for (int i = 0; i < search.getPaths().getLength(); ++i) {
            const SoField* field = search.getPaths()[i]->getTail()->getField(texture.field);
            if (field == nullptr)
                continue;
            // Texture2 holds one string, which must not be empty; the others hold lists, where one
            // entry is enough, even an empty one.
            if (field->isOfType(SoSFString::getClassTypeId())
                    ? static_cast<const SoSFString*>(field)->getValue().getLength() > 0
                    : static_cast<const SoMFString*>(field)->getNum() > 0)
                return true;
        }
    }
    return false;
}
