#ifndef OIVNORVNODES_OIVSOFTRING_H
#define OIVNORVNODES_OIVSOFTRING_H

// A round ring of one colour whose opacity goes from ring to ring of a
// profile across it: edges a pixel soft, blended, in any host, at the cost
// of one shape of a few dozen triangles (a software renderer pays for each:
// its circle has as few sides as keep it within a fifth of a pixel of round). Flat, unpickable, writes no depth; its branch goes under
// the overlay's camera. Internal to the library.

#include <Inventor/SbColor.h>
#include <Inventor/SbVec3f.h>

class SoSeparator;
class SoTranslation;
class SoTriangleStripSet;
class SoVertexProperty;

class OivSoftRing {
public:
    static constexpr int maxRings = 4;

    explicit OivSoftRing(const SbColor& color);
    ~OivSoftRing();
    OivSoftRing(const OivSoftRing&) = delete;
    OivSoftRing& operator=(const OivSoftRing&) = delete;

    SoSeparator* branch() const { return branch_; }

    // About centre (the view's units), rings circles of radii pixels (device
    // pixels, growing) and opacities from 0 to 1, pixelUnits units a pixel;
    // written only where they changed.
    void place(const SbVec3f& centre, float pixelUnits, const float* pixels, const float* opacity,
               int rings);

private:
    SbColor color_;
    int points_ = 0;
    SoSeparator* branch_;
    SoTranslation* centre_;
    SoVertexProperty* vertices_;
    SoTriangleStripSet* strips_;
    float radii_[maxRings] = {};
    float opacity_[maxRings] = {};
    int rings_ = 0;
};

#endif
