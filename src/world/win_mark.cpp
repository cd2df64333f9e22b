// The marking of the cell a level is won on: a glow on its floor and a
// faint column of light above it, so the exit shows from afar. Only drawn,
// never collided with; its image is made here, so no data file is needed.
#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "world/level.h"

namespace {

constexpr int kSize = 64;

// A soft disc with a brighter ring near its rim, white on black: added
// onto the picture and tinted by the colour it is drawn with.
std::vector<uint8_t> GlowImage() {
    std::vector<uint8_t> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f) / (kSize / 2) - 1, dy = (y + 0.5f) / (kSize / 2) - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float disc = r < 1 ? (1 - r) * 0.6f : 0;
            const float ring = std::exp(-((r - 0.8f) * (r - 0.8f)) / 0.004f);
            const float v = std::fmin(1.0f, disc + ring);
            pixels[static_cast<size_t>(y) * kSize + x] = static_cast<uint8_t>(v * 255 + 0.5f);
        }
    return pixels;
}

}  // namespace

void GLevel::BuildWinMark() {
    FreeWinMark();
    if (!(winGoal.flags & kGoalInBlock) || winGoal.block >= rows * cols) return;
    const std::vector<uint8_t> image = GlowImage();
    glGenTextures(1, &winMarkTexture);
    glBindTexture(GL_TEXTURE_2D, winMarkTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, kSize, kSize, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, image.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

    const mathVector c = CellPosition(winGoal.block);
    winMarkList = glGenLists(1);
    glNewList(winMarkList, GL_COMPILE);
    // The floor's glow, a little above the floor so it never fights it.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(c.x - 5, -4.95f, c.z + 5);
    glTexCoord2f(1, 0);
    glVertex3f(c.x + 5, -4.95f, c.z + 5);
    glTexCoord2f(1, 1);
    glVertex3f(c.x + 5, -4.95f, c.z - 5);
    glTexCoord2f(0, 1);
    glVertex3f(c.x - 5, -4.95f, c.z - 5);
    glEnd();
    // Two crossed upright sheets: the glow's lower half stretched up to
    // the ceiling, brightest at the floor's centre, fading up and aside.
    glColor4f(0.15f, 0.6f, 0.3f, 1);
    glBegin(GL_QUADS);
    for (int sheet = 0; sheet < 2; ++sheet) {
        const float ax = sheet ? 0 : 3.5f, az = sheet ? 3.5f : 0;
        glTexCoord2f(0, 0.5f);
        glVertex3f(c.x - ax, -5, c.z - az);
        glTexCoord2f(1, 0.5f);
        glVertex3f(c.x + ax, -5, c.z + az);
        glTexCoord2f(1, 1);
        glVertex3f(c.x + ax, 5, c.z + az);
        glTexCoord2f(0, 1);
        glVertex3f(c.x - ax, 5, c.z - az);
    }
    glEnd();
    glEndList();
}

void GLevel::DrawWinMark() {
    if (!loaded || !winMarkList) return;
    // A light of its own: the fog would hide it where it matters most.
    const GLboolean fog = glIsEnabled(GL_FOG);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, winMarkTexture);
    glColor4f(0.3f, 1.0f, 0.5f, 1);
    glCallList(winMarkList);
    glColor4f(1, 1, 1, 1);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    if (fog) glEnable(GL_FOG);
}

void GLevel::FreeWinMark() {
    if (winMarkList) glDeleteLists(winMarkList, 1);
    if (winMarkTexture) glDeleteTextures(1, &winMarkTexture);
    winMarkList = winMarkTexture = 0;
}
