#ifndef OIVNORVNODES_OIVLABELATLAS_H
#define OIVNORVNODES_OIVLABELATLAS_H

// Short texts of the overlays (the axis labels; any overlay's names) set
// once in DejaVu Sans Bold, light with a dark outline, into one texture, at
// a size in device pixels, and drawn as one textured quad each, its texels
// on the device pixels: the cost of a few quads whatever the letters, crisp
// at any pixel ratio, the letters' edges blended. Internal to the library.

#include <Inventor/SbString.h>
#include <Inventor/SbVec2f.h>
#include <Inventor/SbVec2s.h>

#include <vector>

class SoNode;
class SoTexture2;
class SoVertexProperty;

class OivLabelAtlas {
public:
    // The most texts one atlas holds.
    static constexpr int maxTexts = 8;

    OivLabelAtlas();
    ~OivLabelAtlas();
    OivLabelAtlas(const OivLabelAtlas&) = delete;
    OivLabelAtlas& operator=(const OivLabelAtlas&) = delete;

    // The texture node, to go before the quads, and the nodes that set it
    // up for them: texels picked, not filtered, modulated by the base colour
    // (white keeps the letters' own; a colour tints the letters and leaves
    // the outline dark).
    SoNode* branch() const;

    // Sets count texts (at most maxTexts) in letters pixels high (the
    // font's size, device pixels) with an outline of outline whole pixels;
    // draws the texture again only when one of them changed.
    void set(const SbString* texts, int count, float pixels, int outline);

    // A quad for text i whose baseline's middle lies at the device pixel
    // anchor (whole pixels from the viewport's lower left): its corners in
    // the overlay view's units (unitsPerPixel along x and y, the viewport's
    // middle at 0) at depth z, and its texture's corners, written into
    // quad's first four vertices; an empty text gets an empty quad.
    void writeQuad(int i, const SbVec2f& anchor, const SbVec2f& viewportMiddle,
                   const SbVec2f& unitsPerPixel, float z, SoVertexProperty* quad) const;

    // The box text i covers about its anchor, device pixels: lower left and
    // size (outline included).
    SbVec2s offset(int i) const { return entries_[i].offset; }
    SbVec2s size(int i) const { return entries_[i].size; }

    // Whether the font was found; without it every quad is empty.
    bool hasFont() const;

private:
    struct Entry {
        SbString text;
        SbVec2s offset{0, 0};  // lower left from the anchor, device pixels
        SbVec2s size{0, 0};
        SbVec2s at{0, 0};      // lower left in the texture, texels
    };

    void draw();

    SoNode* branch_;
    SoTexture2* texture_;
    Entry entries_[maxTexts];
    int count_ = 0;
    float pixels_ = 0.0f;
    int outline_ = 0;
    SbVec2s texture_size_{1, 1};
    std::vector<unsigned char> image_;
};

#endif
