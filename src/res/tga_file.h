// The TGA images we read: uncompressed true-colour, 24 or 32 bits, no image
// ID, no colour map, origin (0, 0). Reading the file is apart from the GL
// upload (ioTexture::Load) so that a file can be checked without a context.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

struct TgaInfo {
    unsigned width = 0, height = 0;  // pixels
    unsigned bits = 0;               // per pixel
};

// Reads the 18-byte header at the file's position. False when fewer bytes
// are there, or the first 12 are not 00 00 02 00 00 00 00 00 00 00 00 00
// (what the loader logs as a header error).
bool ReadTgaHeader(FILE* f, TgaInfo& info);
// Neither size 0 and 24 or 32 bits per pixel (else the image error).
bool TgaImageUsable(const TgaInfo& info);
// Bytes of the pixel block of a usable image.
size_t TgaPixelBytes(const TgaInfo& info);
// Reads the pixel block that follows the header, as stored (blue, green,
// red, alpha), into a buffer with `spareBytes` zero bytes after the block.
// Null when the file holds fewer bytes than the block (checked before
// anything is allocated, so a forged size claims nothing) or memory fails:
// the memory error.
std::unique_ptr<unsigned char[]> ReadTgaPixels(FILE* f, const TgaInfo& info, size_t spareBytes = 0);
