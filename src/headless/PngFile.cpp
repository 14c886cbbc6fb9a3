/*
 * Writes and reads RGBA8 PNG files through libpng. An error inside libpng calls pngError(), which
 * jumps back to the setjmp in encode() or readPngFile(), where the libpng structs are freed and
 * false is returned. For an ordinary target, writePngFile() encodes into a temporary file, syncs,
 * closes and then renames it; that order keeps the old file in place until the new one is
 * complete.
 */
#include "PngFile.h"

#include <png.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace {

// libpng's own messages are left out: a writer's caller reports the failure,
// once, with the reason errno gives; a reader's says the file is no PNG.
void pngError(png_structp png, png_const_charp)
{
    // libpng does not allow its error handler to return; the 1 makes setjmp yield nonzero.
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// The encoding itself; false on any libpng or stream error.
bool encode(FILE* file, int width, int height, const std::uint8_t* rgba)
{
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &pngError, &pngWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    // Armed before the calls that can fail. Neither pointer is changed after setjmp, so both still
    // hold their values after a jump.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgba + size_t(y) * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushing brings out write errors, such as a full disk, that stdio's buffer would still hide,
    // and hands the data to the kernel for the caller's fsync.
    return std::fflush(file) == 0 && !std::ferror(file);
}

}  // namespace

bool writePngFile(const std::string& path, int width, int height, const std::uint8_t* rgba,
                  std::string& error)
{
    // A device or a pipe (/dev/stdout, say) is written to directly: a
    // temporary file renamed over it would take its place.
    struct stat status;
    // A directory is not direct: it takes the temporary route, and the rename onto it fails.
    const bool direct = stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)
                        && !S_ISDIR(status.st_mode);
    // Beside the target, since rename() cannot cross file systems; the process id keeps two
    // writing processes apart. In process 42, "a/b.png" gives "a/b.png.42.part".
    const std::string temporary = direct ? path : path + "." + std::to_string(getpid()) + ".part";
    auto fail = [&](int code) {
        error = "cannot write '" + path + "': " + std::strerror(code != 0 ? code : EIO);
        if (!direct)
            unlink(temporary.c_str());
        return false;
    };
    const int fd = direct ? open(path.c_str(), O_WRONLY | O_CLOEXEC)
                          : open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int code = errno;
        error = "cannot write '" + path + "': ";
        // A directory that is there but makes no files (/proc, say) gives
        // ENOENT, which would read as a directory that is not there.
        const std::string::size_type slash = path.rfind('/');
        // "out.png" gives ".", "/out.png" gives "/" and "a/b/out.png" gives "a/b".
        const std::string directory = slash == std::string::npos ? "."
                                    : slash == 0                 ? "/"
                                                                 : path.substr(0, slash);
        struct stat place;
        if (!direct && code == ENOENT && stat(directory.c_str(), &place) == 0
            && S_ISDIR(place.st_mode))
            error += "the directory '" + directory + "' takes no new files (" + std::strerror(code) + ")";
        else
            error += std::strerror(code);
        return false;
    }
    FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        // Saved before close(), which may change errno.
        const int code = errno;
        close(fd);
        return fail(code);
    }
    // An error found by libpng itself may not set errno; cleared here, it stays 0 and fail()
    // reports EIO rather than a stale reason.
    errno = 0;
    // Synced before the rename, so that a crash cannot leave the name on missing data. Pipes do
    // not support fsync, so direct writes skip it.
    const bool encoded = encode(file, width, height, rgba) && (direct || fsync(fd) == 0);
    const int code = errno;
    // The stream is closed in either case, which also closes fd. After a failed encoding the
    // earlier code is reported, otherwise the one from fclose.
    if (std::fclose(file) != 0 || !encoded)
        return fail(encoded ? errno : code);
    if (!direct && std::rename(temporary.c_str(), path.c_str()) != 0)
        return fail(errno);
    return true;
}

bool readPngFile(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &pngError, &pngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    // Other formats are refused, not converted, and leave the caller's values untouched.
    const bool rgba8 = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGBA
                       && png_get_bit_depth(png, info) == 8;
    if (rgba8) {
        width = int(png_get_image_width(png, info));
        height = int(png_get_image_height(png, info));
        rgba.resize(size_t(width) * height * 4);
        // libpng decodes through one pointer per row, straight into rgba, which must not be
        // resized until it is done.
        std::vector<png_bytep> rows(static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            rows[size_t(y)] = &rgba[size_t(y) * width * 4];
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return rgba8;
}
