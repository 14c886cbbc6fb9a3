#ifndef OIVNORV_HEADLESS_PNGFILE_H
#define OIVNORV_HEADLESS_PNGFILE_H

#include <cstdint>
#include <string>
#include <vector>

// Writes an RGBA8 image, rows from the top, as a PNG file. The image goes to
// a temporary file beside path, which is renamed to path only once complete:
// a failed write leaves neither a truncated PNG nor the temporary file behind.
// A path that is a device or a pipe is written to directly.
// False with a message naming path when the file cannot be written.
bool writePngFile(const std::string& path, int width, int height, const std::uint8_t* rgba,
                  std::string& error);

// Decodes an 8-bit RGBA PNG file into rgba, rows from the top; false when the
// file cannot be read or is not such a PNG.
bool readPngFile(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba);

#endif
