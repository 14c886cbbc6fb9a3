#ifndef OIVNORV_APPS_SCENEFILE_H
#define OIVNORV_APPS_SCENEFILE_H

#include <string>

class SoSeparator;

// Reads an Inventor or VRML file into a new separator, referenced once for
// the caller. When the file cannot be opened, is not an Inventor file or does
// not parse, returns null with a message that names the file.
SoSeparator* readSceneFile(const std::string& path, std::string& error);

#endif
