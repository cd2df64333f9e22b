/*
 * Reads an image in steps that share one file position: the header is matched and decoded, then
 * the pixel block is read from where the header ended. The size arithmetic does not check the
 * header's numbers again, so TgaImageUsable belongs between the two.
 */
#include "res/tga_file.h"

#include <algorithm>
#include <new>

namespace {

constexpr unsigned char kHeader[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Bytes from the current position to the end, or -1 when unknown.
long RemainingBytes(FILE* f) {
    long here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
    long end = std::ftell(f);
    // Seeks back, since the pixel read goes on from here.
    if (std::fseek(f, here, SEEK_SET) != 0 || end < here) return -1;
    return end - here;
}

} // namespace

bool ReadTgaHeader(FILE* f, TgaInfo& info) {
    unsigned char header[12];
    unsigned char rest[6];
    if (std::fread(header, 1, 12, f) != 12 || !std::equal(header, header + 12, kHeader) ||
        std::fread(rest, 1, 6, f) != 6)
        return false;
    // Sizes are stored low byte first: 0x40 0x01 gives 64 + 256 = 320.
    info.width = rest[0] | (rest[1] << 8);
    info.height = rest[2] | (rest[3] << 8);
    info.bits = rest[4];
    return true;
}

bool TgaImageUsable(const TgaInfo& info) {
    return info.width != 0 && info.height != 0 && (info.bits == 24 || info.bits == 32);
}

size_t TgaPixelBytes(const TgaInfo& info) { return size_t(info.width) * info.height * (info.bits / 8); }

std::unique_ptr<unsigned char[]> ReadTgaPixels(FILE* f, const TgaInfo& info, size_t spareBytes) {
    const size_t size = TgaPixelBytes(info);
    const long remaining = RemainingBytes(f);
    std::unique_ptr<unsigned char[]> pixels;
    // The sign is tested before the cast, because -1 as size_t would be huge and pass as enough
    // bytes.
    if (remaining >= 0 && size_t(remaining) >= size) pixels.reset(new (std::nothrow) unsigned char[size + spareBytes]);
    if (pixels && std::fread(pixels.get(), 1, size, f) != size) pixels.reset();
    if (pixels) std::fill_n(pixels.get() + size, spareBytes, 0);
    return pixels;
}
