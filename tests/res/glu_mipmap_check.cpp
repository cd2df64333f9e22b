// Every gluBuild2DMipmaps this binary makes passes here on its way to GLU.
// In the sanitized build the last byte GLU will read of the image is read
// first, where the sanitizer sees it, so a loader handing GLU a buffer too
// short for GLU's scaler fails its test there; GLU's own read past a buffer
// faults only when the next page happens to be unmapped.
#include <GL/gl.h>
#include <GL/glu.h>

#include "fuzz/support/glu_reads.h"

extern "C" GLint gluBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height,
                                  GLenum format, GLenum type, const void* data) {
#if defined(__SANITIZE_ADDRESS__)
    glureads::TouchMipmapBytes(width, height, format, data);
#endif
    return glureads::SystemBuild2DMipmaps(target, internalFormat, width, height, format, type, data);
}
