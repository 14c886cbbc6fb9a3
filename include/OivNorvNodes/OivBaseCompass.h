#ifndef OIVNORVNODES_OIVBASECOMPASS_H
#define OIVNORVNODES_OIVBASECOMPASS_H

#include <OivNorvNodes/OivNodeClass.h>

#include <Inventor/nodes/SoGroup.h>

class SbVec3f;
class SoMFInt32;
class SoMFUInt32;
class SoMFVec3f;
class SoPickedPoint;

OIV_NODE_CLASS_DECLARE(OivBaseCompass, SoGroup);

// Internal: the common base of the compass glyphs. It is installed only
// because the glyph classes derive from it; hosts reach it through the type
// system by the name "OivBaseCompass" and never use it directly.
//
// A glyph is a group whose children draw it in its own frame. buildNodes
// fills the group once, from the glyph's constructor; the compass calls
// animateNodes once per render, after placing the glyph. The overlay layer
// asks a glyph which world axis each of its parts shows, for clicks and
// highlights.
class OIVNORVNODES_API OivBaseCompass : public OivNodeClass<OivBaseCompass, SoGroup> {
public:
    static constexpr const char* typeName = "OivBaseCompass";
    static constexpr const char* parentTypeName = "Group";

    OivBaseCompass();

    // One step of the glyph's own animation; nothing here.
    virtual void animateNodes();
    // A glyph that animates by the clock: how many steps a second it takes
    // (0 steps once per animateNodes call), and the seconds from now until
    // its picture changes next (0 where every call steps). A glyph without
    // an animation takes no rate and never changes by itself (infinity).
    virtual void setStepRate(float stepsPerSecond);
    virtual float getStepRate() const;
    virtual double secondsToNextChange() const;
    // A glyph that animates holds still while steady (a steady picture for
    // those who need less motion): it then never changes by itself
    // (secondsToNextChange is infinity). Off at first; nothing here.
    virtual void setSteady(bool steady);
    virtual bool isSteady() const;

protected:
    // Adds the glyph's children; nothing here.
    virtual void buildNodes();

public:
    // The world axis, in the glyph's own frame, that the part of the glyph
    // at the picked point shows; false where it shows none (always, here).
    virtual bool axisAt(const SoPickedPoint& point, SbVec3f& axis) const;
    // Appends the faces of the part that shows axis, in the glyph's frame:
    // polygons of sizes[i] vertices, taken in turn from vertices, each in
    // its packed colour 0xRRGGBBAA. False when no part shows it (always,
    // here). The axis (0, 0, 0) asks for the parts that show no axis, which
    // hide what lies behind them from a click.
    virtual bool axisPart(const SbVec3f& axis, SoMFVec3f& vertices, SoMFInt32& sizes,
                          SoMFUInt32& colors) const;

protected:
    ~OivBaseCompass() override;
};

#endif
