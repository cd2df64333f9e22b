/*
 * Decodes a whole PNG to 8-bit RGBA through libpng's simplified API; At indexes the result.
 */
#include "support/png_picture.h"

#include <png.h>

std::vector<uint8_t> PngPicture::At(uint32_t x, uint32_t y) const {
    // In a picture 10 wide, (2, 1) starts at byte 48.
    const size_t i = (size_t(y) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

PngPicture ReadPngPicture(const std::string& path) {
    PngPicture p;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
    p.width = image.width;
    p.height = image.height;
    // The stored format must be read before the next line replaces it with the one wanted.
    p.channels = image.format == PNG_FORMAT_RGB ? 3 : image.format == PNG_FORMAT_RGBA ? 4 : 0;
    image.format = PNG_FORMAT_RGBA;
    p.pixels.resize(PNG_IMAGE_SIZE(image));
    p.ok = png_image_finish_read(&image, nullptr, p.pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return p;
}
