#ifndef OIVNORV_APPS_DEMOSCENE_H
#define OIVNORV_APPS_DEMOSCENE_H

class SoSeparator;

// The built-in scene, in the overlays' world (x north, y east, z down): a
// ground grid in the plane z = 0, four coloured solids standing on it and a
// skewed OivSpan3 box whose red, green and blue edges leave its corner near
// the middle. Returned referenced once, for the caller.
SoSeparator* makeDemoScene();

#endif
