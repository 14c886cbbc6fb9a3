#ifndef OIVNORVNODES_OIVFACENAMETEXT_H
#define OIVNORVNODES_OIVFACENAMETEXT_H

// A name on a face of the navigation cube: polygon text (SoAsciiText) to
// the type system, files, copies, bounding boxes and picks, drawn as one
// quad of a texture the cube's names share (OivFaceNameAtlas), its letters
// set at the size they show on the screen, where the polygon text's letters
// would be. Polygon text draws instead when the font is missing, or when
// the state asks for another font or the text for more than one line or a
// set width. Internal to the library: it adds no type of its own, so it
// reads and writes as the AsciiText it stands for.

#include <Inventor/SbBox.h>
#include <Inventor/SbName.h>
#include <Inventor/nodes/SoAsciiText.h>

#include <memory>

class OivFaceNameAtlas;
class SoState;

class OivFaceNameText : public SoAsciiText {
public:
    // The name in slot of atlas, shared with the cube's other names.
    OivFaceNameText(std::shared_ptr<OivFaceNameAtlas> atlas, int slot);

    void GLRender(SoGLRenderAction* action) override;

private:
    ~OivFaceNameText() override;

    bool drawsQuad(SoState* state);
    void measure(SoState* state);
    int texelsShown(SoState* state) const;
    void drawQuad(SoGLRenderAction* action) const;

    std::shared_ptr<OivFaceNameAtlas> atlas_;
    int slot_;
    // Where the polygon text's letters lie for the values last measured:
    // the node's id, the font's name and size.
    SbBox2f ink_;
    uint32_t measured_id_ = 0;
    SbName measured_font_;
    float measured_size_ = -1.0f;
};

#endif
