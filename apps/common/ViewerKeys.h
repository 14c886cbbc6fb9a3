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

#endif
