#ifndef OIVNORV_APPS_SCENEOPTIONS_H
#define OIVNORV_APPS_SCENEOPTIONS_H

#include <Inventor/SbColor.h>
#include <Inventor/SbVec3f.h>

#include <string>

// A world's up axis, and the horizontal axis the views take as east (to the
// right of a view looking north); north is up x east.
struct UpAxis {
    const char* name;  // on the command line: "x", "-z", ...
    SbVec3f up;
    SbVec3f east;
};

// The six axes, y first: the Inventor convention, taken for files.
extern const UpAxis upAxes[];
extern const int upAxisCount;
// y up, for files; -z up, the overlays' world (x north, y east, z down), for
// the demo scene.
const UpAxis& fileUp();
const UpAxis& demoUp();

// What the scene is seen in: its up axis and the background colour.
struct SceneOptions {
    const UpAxis* up = nullptr;  // null: fileUp() for a file, demoUp() for the demo
    SbColor background = SbColor(0.11f, 0.13f, 0.17f);  // dark blue-grey
};

// Reads the value of --up or --background; false with what it takes for a
// value that is wrong.
bool parseSceneOption(const std::string& arg, const std::string& value, SceneOptions& options,
                      std::string& expected);

// The background's colour names, "dark, black, ...".
std::string colorNames();

// What the views are about the up, for the usage text.
std::string viewsUsage();

#endif
