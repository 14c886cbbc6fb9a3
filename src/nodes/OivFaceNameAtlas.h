#ifndef OIVNORVNODES_OIVFACENAMEATLAS_H
#define OIVNORVNODES_OIVFACENAMEATLAS_H

// The texture the navigation cube's six face names share: each name's
// letters set at the size it shows on the screen, white, their coverage in
// the alpha, stacked with a margin of clear texels that keeps filtering
// from reaching a neighbour. Internal to the library.

#include <Inventor/SbString.h>
#include <Inventor/SbVec2f.h>
#include <Inventor/SbVec2s.h>

#include <vector>

class SoTexture2;

class OivFaceNameAtlas {
public:
    static constexpr int slots = 6;
    // Clear texels round each text's ink.
    static constexpr int margin = 2;

    OivFaceNameAtlas();
    ~OivFaceNameAtlas();
    OivFaceNameAtlas(const OivFaceNameAtlas&) = delete;
    OivFaceNameAtlas& operator=(const OivFaceNameAtlas&) = delete;

    // Sets slot's text in letters pixels high (the font's size, device
    // pixels, kerned); draws the texture again only when that changed, and
    // says whether it did.
    bool set(int slot, const SbString& text, int pixels);

    // Slot's ink in the texture: its lower left and size in texels (the
    // margin not included), and the texture's size; an empty size for no
    // ink.
    SbVec2s inkAt(int slot) const { return entries_[slot].at; }
    SbVec2s inkSize(int slot) const { return entries_[slot].size; }
    SbVec2s textureSize() const { return texture_size_; }

    SoTexture2* texture() const { return texture_; }

private:
    struct Entry {
        SbString text;
        int pixels = 0;
        SbVec2s at{0, 0};
        SbVec2s size{0, 0};
    };

    void draw();

    SoTexture2* texture_;
    Entry entries_[slots];
    SbVec2s texture_size_{1, 1};
    std::vector<unsigned char> image_;
};

#endif
