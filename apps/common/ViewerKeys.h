#ifndef OIVNORV_APPS_VIEWERKEYS_H
#define OIVNORV_APPS_VIEWERKEYS_H

// The viewer's keys, as its --help lists them and the README's table does:
// the overlays' own and the examiner's.
struct ViewerKey {
    const char* key;
    const char* does;
};

inline constexpr ViewerKey viewerKeys[] = {
    // key     what it does
    {"g",    "cycles the compass glyph: arrow, star, tree"},
    {"c",    "shows or hides the compass"},
    {"h",    "shows or hides the horizon"},
    {"o",    "switches between a perspective and an orthographic camera"},
    {"q",    "quits"},
    {"Esc",  "toggles between viewing and interacting"},
    {"s",    "seeks: the next click picks the point to move towards"},
    {"Home", "returns to the first view"},
};

// The overlays' steering keys, which --keys turns on in the viewer
// (OivViewerOverlays::setKeyActions): the layer takes them ahead of the
// examiner, which no longer sees them.
inline constexpr ViewerKey steeringKeys[] = {
    // key            what it does
    {"Left, Right",   "orbits 15 degrees about the world's up"},
    {"Up, Down",      "orbits 15 degrees up or down, short of the poles"},
    {"Page Up",       "rolls a quarter turn counterclockwise"},
    {"Page Down",     "rolls a quarter turn clockwise"},
    {"Home",          "returns to the home view, the first"},
    {"1, 3, 7",       "views from the front, the right, the top"},
    {"Ctrl+1, 3, 7",  "views from the back, the left, the bottom"},
};

#endif
