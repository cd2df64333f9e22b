/*
 * Writes a pixel buffer as an 8-bit RGB or RGBA PNG. WritePng checks the sizes, opens the file and
 * decides whether the result stays; WriteTo runs libpng on the open file and frees its structures
 * on each way out.
 */
#include "res/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "base/file_handle.h"

namespace {

// libpng reports errors by longjmp, so nothing with a destructor may live
// between setjmp and the writes: the file is closed by the caller.
bool WriteTo(FILE* f, int width, int height, int channels, const std::vector<uint8_t>& pixels, PngRows order) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // A libpng error in the calls below returns here with a non-zero value. png and info are set
    // before this point, so both are still valid to destroy.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = size_t(width) * size_t(channels);
    for (int i = 0; i < height; ++i) {
        // PNG stores the top row first: with height 3, BottomFirst writes rows 2, 1, 0.
        const int y = order == PngRows::BottomFirst ? height - 1 - i : i;
        png_write_row(png, const_cast<png_bytep>(pixels.data() + size_t(y) * stride));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WritePng(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& pixels,
              PngRows order) {
    // The sign checks come first, so the casts to size_t cannot turn a negative side into a huge
    // one.
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        pixels.size() != size_t(width) * size_t(height) * size_t(channels))
        return false;
    FileHandle f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    const bool written = WriteTo(f.get(), width, height, channels, pixels, order);
    // Closing can fail too, as buffered bytes may only be written then, so both results must hold.
    const bool closed = CloseFile(f);
    if (written && closed) return true;
    std::remove(path.c_str());
    return false;
}
