// ioTexture::Load on arbitrary bytes against the recording stand-in for GL
// and GLU, for millions of inputs (texture runs the same loader on Mesa).
// The stand-in reads every pixel buffer as GL would, rows padded to the
// unpack alignment in force, and the mipmap builder's as GLU's does (a pixel
// past the image when it rescales), so a buffer shorter than they read is
// the sanitizer's to report. A load that fails leaves the texture as it was
// (unloaded, or loaded with its old names); one that succeeds holds three
// live textures whose level 0 is the file's pixels with blue and red
// swapped back, and puts back the unpack alignment it found.
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "fuzz/support/gl_recorder.h"
#include "res/texture.h"

namespace {

void CheckLoaded(ioTexture& t, const uint8_t* data, size_t size) {
    const glrec::State& gl = glrec::Get();
    FUZZ_CHECK(t.IsLoaded() && t.GetName() == "input.tga");
    FUZZ_CHECK(size >= 18);
    const int width = data[12] | data[13] << 8, height = data[14] | data[15] << 8, bits = data[16];
    FUZZ_CHECK(bits == 24 || bits == 32);
    const size_t pixel = size_t(bits) / 8, bytes = size_t(width) * size_t(height) * pixel;
    FUZZ_CHECK(size - 18 >= bytes);
    for (unsigned v = 0; v < 3; ++v) {
        auto it = gl.textures.find(t.TextureName(v));
        FUZZ_CHECK(t.TextureName(v) != 0 && it != gl.textures.end());
        const glrec::TextureImage& image = it->second;
        FUZZ_CHECK(image.width == width && image.height == height);
        FUZZ_CHECK(image.format == (bits == 24 ? GL_RGB : GL_RGBA) && image.pixels.size() == bytes);
        for (size_t i = 0; i < bytes; i += pixel) {
            const uint8_t* p = data + 18 + i;
            const uint8_t* got = &image.pixels[i];
            FUZZ_CHECK(got[0] == p[2] && got[1] == p[1] && got[2] == p[0]);
            if (pixel == 4) FUZZ_CHECK(got[3] == p[3]);
        }
    }
    FUZZ_CHECK(t.TextureName(0) != t.TextureName(1) && t.TextureName(1) != t.TextureName(2));
}

void CheckEmpty(ioTexture& t) {
    FUZZ_CHECK(!t.IsLoaded());
    for (unsigned v = 0; v < 3; ++v) FUZZ_CHECK(t.TextureName(v) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::Input(data, size, "input.tga");
    glrec::Reset();
    // Whatever alignment the caller had set comes back after a load.
    const int alignment = 1 << (size % 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);

    ioTexture old;
    FUZZ_CHECK(old.Load("t.tga"));
    const unsigned oldNames[3] = {old.TextureName(0), old.TextureName(1), old.TextureName(2)};
    if (!old.Load(path)) {
        FUZZ_CHECK(old.IsLoaded());
        for (unsigned v = 0; v < 3; ++v) FUZZ_CHECK(old.TextureName(v) == oldNames[v] && glIsTexture(oldNames[v]));
    } else {
        // The reload gave its names back before taking three new ones.
        for (unsigned v = 0; v < 3; ++v) FUZZ_CHECK(!glIsTexture(oldNames[v]));
    }
    old.Free();
    FUZZ_CHECK(glrec::Get().textures.empty());

    ioTexture t;
    if (!t.Load(path)) {
        CheckEmpty(t);
    } else {
        CheckLoaded(t, data, size);
        FUZZ_CHECK(t.Load(path));
        CheckLoaded(t, data, size);
        FUZZ_CHECK(glrec::Get().textures.size() == 3);
        t.Free();
        CheckEmpty(t);
    }
    FUZZ_CHECK(glrec::Get().textures.empty());
    FUZZ_CHECK(glrec::Get().unpackAlignment == alignment);
    return 0;
}
