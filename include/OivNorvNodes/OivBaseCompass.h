#ifndef OIVNORVNODES_OIVBASECOMPASS_H
#define OIVNORVNODES_OIVBASECOMPASS_H

#include <OivNorvNodes/OivNodeClass.h>

#include <Inventor/nodes/SoGroup.h>

OIV_NODE_CLASS_DECLARE(OivBaseCompass, SoGroup);

// Internal: the common base of the compass glyphs. It is installed only
// because the glyph classes derive from it; hosts reach it through the type
// system by the name "OivBaseCompass" and never use it directly.
//
// A glyph is a group whose children draw it in its own frame. buildNodes
// fills the group once, from the glyph's constructor; the compass calls
// animateNodes once per render, after placing the glyph.
class OIVNORVNODES_API OivBaseCompass : public OivNodeClass<OivBaseCompass, SoGroup> {
public:
    static constexpr const char* typeName = "OivBaseCompass";
    static constexpr const char* parentTypeName = "Group";

    OivBaseCompass();

    // One step of the glyph's own animation; nothing here.
    virtual void animateNodes();

protected:
    // Adds the glyph's children; nothing here.
    virtual void buildNodes();

    ~OivBaseCompass() override;
};

#endif
