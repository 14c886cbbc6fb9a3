#ifndef OIVNORVNODES_OIVHORIZONBEZEL_H
#define OIVNORVNODES_OIVHORIZONBEZEL_H

// A dark disc a few pixels wider than the horizon's, drawn behind it, so
// that its white rim and bar and its translucent faces read on light
// backgrounds too. Internal to the library.

#include "OivInternal.h"

class SbVec2s;
class SoScale;
class SoSeparator;
class SoTranslation;

class OIVNORVNODES_INTERNAL OivHorizonBezel {
public:
    OivHorizonBezel();
    ~OivHorizonBezel();
    OivHorizonBezel(const OivHorizonBezel&) = delete;
    OivHorizonBezel& operator=(const OivHorizonBezel&) = delete;

    // Goes right before the horizon, under the same camera and placement;
    // it writes no depth and takes no part in picks.
    SoSeparator* branch() const { return branch_; }

    // Places the bezel about the disc for a frame of window, whose radius
    // is discPixels device pixels. Run before the frame is drawn: the bezel
    // comes before the horizon places itself.
    void place(const SbVec2s& window, float discPixels, float pixelRatio);

private:
    SoSeparator* branch_;
    SoTranslation* centre_;
    SoScale* radius_;
};

#endif
