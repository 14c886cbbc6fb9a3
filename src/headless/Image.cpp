/*
 * Compares and measures RGBA8 pixels stored row after row, and fills an image from a PNG file.
 */
#include "Image.h"

#include "PngFile.h"

#include <algorithm>
#include <cstdlib>

Image::Pixel Image::at(int x, int y) const
{
    // Unchecked: x and y must lie inside the image. At width 10, pixel (3, 2) starts at byte (2 *
    // 10 + 3) * 4 = 92.
    const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

int Image::countDifferences(const Image& other, int tolerance) const
{
    if (width != other.width || height != other.height)
        return width * height;
    int count = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        for (size_t c = 0; c < 4; ++c) {
            if (std::abs(int(rgba[i + c]) - int(other.rgba[i + c])) > tolerance) {
                ++count;
                // A pixel counts once, however many channels differ.
                break;
            }
        }
    }
    return count;
}

Image::Extent Image::extentApartFrom(const Pixel& background, int tolerance) const
{
    // Starts inside out, so the first differing pixel sets all four sides.
    Extent e{width, height, -1, -1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Pixel p = at(x, y);
            if (std::abs(p.r - background.r) <= tolerance && std::abs(p.g - background.g) <= tolerance
                && std::abs(p.b - background.b) <= tolerance)
                continue;
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
            e.top = std::min(e.top, y);
            e.bottom = std::max(e.bottom, y);
        }
    }
    return e;
}

Image Image::readPng(const std::string& path)
{
    Image image;
    // A failed decoding may already have set the size, so a fresh image is returned instead.
    if (!readPngFile(path, image.width, image.height, image.rgba))
        return Image();
    return image;
}
