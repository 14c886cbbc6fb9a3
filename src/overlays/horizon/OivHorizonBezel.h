#ifndef OIVNORVNODES_OIVHORIZONBEZEL_H
#define OIVNORVNODES_OIVHORIZONBEZEL_H

// A dark disc a few pixels wider than the horizon's, drawn behind it, so
// that its white rim and bar and its translucent faces read on light
// backgrounds too. Its face stops a pixel short of its edge, where the
// horizon's edge (OivHorizonEdge), drawn over the disc, fades it out.
// Internal to the library.

#include <Inventor/SbColor.h>
#include <Inventor/SbVec3f.h>

class SoScale;
class SoSeparator;
class SoTranslation;

class OivHorizonBezel {
public:
    OivHorizonBezel();
    ~OivHorizonBezel();
    OivHorizonBezel(const OivHorizonBezel&) = delete;
    OivHorizonBezel& operator=(const OivHorizonBezel&) = delete;

    // Goes right before the horizon, under the same camera; it writes no
    // depth and takes no part in picks.
    SoSeparator* branch() const { return branch_; }

    // About the disc centred at centre (the view's units) whose radius is
    // radius units, discPixels device pixels.
    void place(const SbVec3f& centre, float radius, float discPixels, float pixelRatio);

    // The bezel's outer radius, device pixels, about a disc of discPixels.
    static float outerPixels(float discPixels, float pixelRatio);
    static SbColor color();

private:
    SoSeparator* branch_;
    SoTranslation* centre_;
    SoScale* radius_;
};

#endif
