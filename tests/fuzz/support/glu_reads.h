// What gluBuild2DMipmaps reads of the image it is handed, for the checks
// that hold a loader's pixel buffers to it: the GL stand-in, and the
// sanitized builds that run the real GLU.
#pragma once

#include <GL/gl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace glureads {

inline bool PowerOfTwo(long n) { return n > 0 && (n & (n - 1)) == 0; }

// Bytes GL reads for a width x height image of `format` in unsigned bytes,
// rows padded to the unpack alignment (the last row is not padded).
inline size_t ImageBytes(long width, long height, unsigned format, int alignment) {
    if (width <= 0 || height <= 0) return 0;
    const size_t pixel = format == GL_RGBA ? 4 : format == GL_RGB ? 3 : 1;
    const size_t row = size_t(width) * pixel, a = size_t(std::max(alignment, 1));
    return (row + a - 1) / a * a * size_t(height - 1) + row;
}

// GLU rescales an image whose sides are not both powers of two no larger
// than `maxSize` (GL's limit). Its scaler then also reads the pixel right of
// each row's last (weighted by zero); after the last row that pixel is past
// the image. Measured on Mesa's GLU 9.0 for every width that is a power of
// two; taken here for every rescaled image.
inline size_t MipmapBytes(long width, long height, unsigned format, int alignment, long maxSize) {
    const size_t bytes = ImageBytes(width, height, format, alignment);
    const bool rescaled = !PowerOfTwo(width) || !PowerOfTwo(height) || width > maxSize || height > maxSize;
    return bytes == 0 || !rescaled ? bytes : bytes + (format == GL_RGBA ? 4 : format == GL_RGB ? 3 : 1);
}

// GLU's own gluBuild2DMipmaps, for a binary that defines one in its place.
inline GLint SystemBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height,
                                  GLenum format, GLenum type, const void* data) {
    using Build = GLint (*)(GLenum, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*);
    static const Build glu = reinterpret_cast<Build>(dlsym(RTLD_NEXT, "gluBuild2DMipmaps"));
    return glu(target, internalFormat, width, height, format, type, data);
}

// Reads, in code the address sanitizer sees, the last byte GLU will read of
// `data` under the current unpack alignment: GLU itself is not instrumented,
// and its read past a buffer faults only when the next page happens to be
// unmapped.
inline void TouchMipmapBytes(GLsizei width, GLsizei height, GLenum format, const void* data) {
    GLint alignment = 4, maxSize = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const size_t bytes = MipmapBytes(width, height, format, alignment, maxSize);
    if (bytes == 0 || data == nullptr) return;
    volatile uint8_t sink = static_cast<const uint8_t*>(data)[bytes - 1];
    (void)sink;
}

}  // namespace glureads
