#ifndef OIVNORV_APPS_SCENEFILE_H
#define OIVNORV_APPS_SCENEFILE_H

#include <string>
#include <vector>

class ReadProgress;
class SoSeparator;

// Reads an Inventor or VRML file into a new separator, referenced once for
// the caller. Every message Coin gives while reading (a texture or a File
// part it cannot find, an EXTERNPROTO it cannot resolve, whatever does not
// parse) goes to messages, in full, as "FILE:LINE: text" where Coin names the
// place; so does each node type that neither Coin nor this library knows,
// which the scene keeps but does not draw. When the file cannot be opened, is
// not an Inventor file or does not parse, returns null with a message that
// names the file and the last thing Coin said. progress, when given, watches
// the parse (ReadProgress.h) from the file's opening to the scene's end.
SoSeparator* readSceneFile(const std::string& path, std::string& error,
                           std::vector<std::string>& messages, ReadProgress* progress = nullptr);

// The same for a program: prints each message to stderr after the program's
// name and, for a scene that reads, how many there were; a scene with image
// textures where the image library cannot be opened is one more.
SoSeparator* readSceneFile(const std::string& path, const char* program, std::string& error);

// What that prints: the messages of reading path into scene (null when it did
// not read), and for a scene that read, the image library's absence and the
// count.
void reportSceneMessages(const std::string& path, const char* program, SoSeparator* scene,
                         std::vector<std::string> messages);

#endif
