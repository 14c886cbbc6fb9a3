#ifndef OIVNORV_HEADLESS_IMAGE_H
#define OIVNORV_HEADLESS_IMAGE_H

#include <cstdint>
#include <string>
#include <vector>

// An RGBA8 image with row 0 at the top, as a window shows it.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    struct Pixel {
        int r, g, b, a;
    };
    Pixel at(int x, int y) const;
    // Pixels that differ from those of other by more than tolerance in any
    // channel; images of another size differ everywhere.
    int countDifferences(const Image& other, int tolerance) const;
    // The smallest rectangle holding every pixel whose colour differs from
    // background by more than tolerance in a channel; inclusive, row 0 at
    // the top; left > right when there is none.
    struct Extent {
        int left, top, right, bottom;
    };
    Extent extentApartFrom(const Pixel& background, int tolerance) const;
    // Decodes an 8-bit RGBA PNG; an empty image when the file is not one.
    static Image readPng(const std::string& path);
};

#endif
