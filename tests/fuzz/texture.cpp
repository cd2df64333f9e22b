// ioTexture::Load on arbitrary bytes. A load that fails leaves the texture
// unloaded with no GL names (or a loaded one as it was); one that succeeds holds three textures whose
// level 0 is exactly the file's pixels, with blue and red swapped back. The
// pixel buffer handed to GLU must hold all that GLU reads of it.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/support/glu_reads.h"
#include "res/texture.h"

// Every mipmap build passes here on its way to GLU, where the sanitizer
// cannot see: what GLU will read of the image is read here first.
extern "C" GLint gluBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height,
                                  GLenum format, GLenum type, const void* data) {
    glureads::TouchMipmapBytes(width, height, format, data);
    return glureads::SystemBuild2DMipmaps(target, internalFormat, width, height, format, type, data);
}

namespace {

// The pixels GL holds for texture `name`, level 0.
std::vector<uint8_t> ReadBack(unsigned name, GLenum format, size_t bytes) {
    std::vector<uint8_t> out(bytes);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, out.data());
    return out;
}

void CheckLoaded(ioTexture& t, const uint8_t* data, size_t size) {
    FUZZ_CHECK(t.IsLoaded());
    FUZZ_CHECK(t.GetName() == "input.tga");
    for (unsigned v = 0; v < 3; ++v) FUZZ_CHECK(t.TextureName(v) != 0 && glIsTexture(t.TextureName(v)));
    FUZZ_CHECK(t.TextureName(0) != t.TextureName(1) && t.TextureName(1) != t.TextureName(2));
    FUZZ_CHECK(size >= 18);
    const unsigned width = data[12] | data[13] << 8, height = data[14] | data[15] << 8, bits = data[16];
    FUZZ_CHECK(bits == 24 || bits == 32);
    const size_t pixel = bits / 8, bytes = size_t(width) * height * pixel;
    FUZZ_CHECK(size - 18 >= bytes);
    GLint glWidth = 0, glHeight = 0;
    glBindTexture(GL_TEXTURE_2D, t.TextureName(0));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &glWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &glHeight);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width > unsigned(maxSize) || height > unsigned(maxSize)) return;  // GL's own limit
    FUZZ_CHECK(unsigned(glWidth) == width && unsigned(glHeight) == height);
    const std::vector<uint8_t> got = ReadBack(t.TextureName(0), bits == 24 ? GL_RGB : GL_RGBA, bytes);
    for (size_t i = 0; i < bytes; i += pixel) {
        const uint8_t* p = data + 18 + i;
        FUZZ_CHECK(got[i] == p[2] && got[i + 1] == p[1] && got[i + 2] == p[0]);
        if (pixel == 4) FUZZ_CHECK(got[i + 3] == p[3]);
    }
}

void CheckEmpty(ioTexture& t) {
    FUZZ_CHECK(!t.IsLoaded());
    for (unsigned v = 0; v < 3; ++v) FUZZ_CHECK(t.TextureName(v) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::Input(data, size, "input.tga");
    // A reload that fails keeps the textures it had.
    ioTexture old;
    FUZZ_CHECK(old.Load("t.tga"));
    const unsigned oldNames[3] = {old.TextureName(0), old.TextureName(1), old.TextureName(2)};
    if (!old.Load(path)) {
        FUZZ_CHECK(old.IsLoaded());
        for (unsigned v = 0; v < 3; ++v) FUZZ_CHECK(old.TextureName(v) == oldNames[v] && glIsTexture(oldNames[v]));
    }
    old.Free();

    ioTexture t;
    const bool ok = t.Load(path);
    if (!ok) {
        CheckEmpty(t);
        return 0;
    }
    CheckLoaded(t, data, size);
    // Loading the same file again replaces the textures in place.
    FUZZ_CHECK(t.Load(path));
    CheckLoaded(t, data, size);
    t.Free();
    CheckEmpty(t);
    return 0;
}
