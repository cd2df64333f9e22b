#include "res/texture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

#include "base/file_handle.h"
#include "base/log_file.h"
#include "base/text.h"
#include "res/tga_file.h"

namespace {

void Upload(GLuint name, GLenum minFilter, GLenum magFilter, GLint format, int width, int height,
            const unsigned char* pixels, bool mipmapped) {
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    if (mipmapped)
        gluBuild2DMipmaps(GL_TEXTURE_2D, format, width, height, format, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
}

} // namespace

ioTexture::~ioTexture() { Free(); }

bool ioTexture::Load(std::string file) {
    auto line = [this](const std::string& text) { return "TGATEX( " + fileName + text; };
    FileHandle f(std::fopen(file.c_str(), "rb"));
    if (!f) {
        gLogFile.Error(line(CP(" ): Nieprawidłowa ścieżka lub plik nie istnieje!")));
        return false;
    }
    TgaInfo info;
    if (!ReadTgaHeader(f.get(), info)) {
        gLogFile.Error(line(CP(" ): Błąd z nagłówkiem pliku!")));
        return false;
    }
    if (loaded) gLogFile.Report(line(CP(" ): Przeładowanie tekstury na ")) + file);
    gLogFile.Message(line(CP(" ): Ładowanie pliku: ")) + file);
    fileName = file;

    if (!TgaImageUsable(info)) {
        gLogFile.Error(line(CP(" ): Nieprawidłowy obraz w pliku TGA!")));
        return false;
    }
    const unsigned width = info.width, height = info.height, bits = info.bits;
    const size_t pixelBytes = bits / 8;
    const size_t size = TgaPixelBytes(info);
    // gluBuild2DMipmaps rescales an image whose sides are not powers of two
    // (or are past GL's limit), and when the width is a power of two its
    // scaler also reads the pixel right of each row's last, weighted by
    // zero. After the last row that pixel lies past the image: a 1 x 24
    // image whose buffer ended at an unmapped page crashed inside GLU. One
    // spare pixel after ours keeps that read in our memory, and as it weighs
    // nothing the picture is GLU's as before.
    std::unique_ptr<unsigned char[]> pixels = ReadTgaPixels(f.get(), info, pixelBytes);
    if (!pixels) {
        gLogFile.Error(line(CP(" ): Błąd pamięci!")));
        return false;
    }
    f.reset();
    for (size_t i = 0; i < size; i += pixelBytes) std::swap(pixels[i], pixels[i + 2]);

    const GLint format = bits == 24 ? GL_RGB : GL_RGBA;
    if (loaded) glDeleteTextures(3, names);
    glGenTextures(3, names);
    // Our rows are packed tightly. GL's default 4-byte row alignment would
    // read a 24-bit image whose row is not a multiple of 4 bytes skewed, and
    // past the end of the buffer.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Upload(names[0], GL_NEAREST, GL_NEAREST, format, width, height, pixels.get(), false);
    Upload(names[1], GL_LINEAR, GL_LINEAR, format, width, height, pixels.get(), false);
    Upload(names[2], GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, format, width, height, pixels.get(), true);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    loaded = true;
    return true;
}

void ioTexture::Bind(unsigned level) {
    if (loaded && level <= 2) glBindTexture(GL_TEXTURE_2D, names[level]);
}

void ioTexture::Free() {
    if (!loaded) return;
    glDeleteTextures(3, names);
    names[0] = names[1] = names[2] = 0;
    loaded = false;
}

std::string ioTexture::GetName() { return fileName; }
