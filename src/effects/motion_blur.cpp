/*
 * Keeps copies of past frames in textures and blends them over the present one. Tick only raises a
 * flag, so the copying itself waits for Capture on the drawing side; DrawOverlay then walks the
 * ring starting from newest. Until Init has run, Capture and DrawOverlay return at once.
 */
#include "effects/motion_blur.h"

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/settings.h"

void MotionBlurBuffer::Init() {
    // A second Init would otherwise lose the names of the textures and lists already held.
    Free();
    const std::vector<uint8_t> zero(std::size_t(kCopySize) * kCopySize * 4, 0);
    glGenTextures(kRingSize, ring);
    for (uint32_t name : ring) {
        glBindTexture(GL_TEXTURE_2D, name);
        // GL's default minifying filter wants mipmaps; with level 0 alone the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, 4, kCopySize, kCopySize, 0, GL_RGBA, GL_UNSIGNED_BYTE, zero.data());
    }
    listBase = glGenLists(2);
    glNewList(listBase, GL_COMPILE);
    // Stays pushed when the list ends; DrawOverlay pops it after the last quad.
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEndList();
    glNewList(listBase + 1, GL_COMPILE);
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(0, 1);
    glVertex3f(-1, 1, 0);
    glTexCoord2f(0, 0);
    glVertex3f(-1, -1, 0);
    glTexCoord2f(1, 1);
    glVertex3f(1, 1, 0);
    glTexCoord2f(1, 0);
    glVertex3f(1, -1, 0);
    glEnd();
    glEndList();
    initialised = true;
}

void MotionBlurBuffer::Free() {
    if (initialised) {
        glDeleteTextures(kRingSize, ring);
        glDeleteLists(listBase, 2);
    }
    for (uint32_t& name : ring) name = 0;
    capturePending = false;
    newest = 0;
    stepCounter = 0;
    listBase = 0;
    initialised = false;
}

void MotionBlurBuffer::Tick() {
    ++stepCounter;
    if (stepCounter >= static_cast<uint32_t>(gSettings.mbKeyFrames)) {
        capturePending = true;
        stepCounter = 0;
    }
}

void MotionBlurBuffer::Capture() {
    if (!capturePending || !initialised) return;
    // Wraps from 4 to 0, so the oldest copy is the one overwritten.
    newest = static_cast<uint16_t>((newest + 1) % kRingSize);
    glBindTexture(GL_TEXTURE_2D, ring[newest]);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, kCopySize, kCopySize, 0);
    capturePending = false;
}

void MotionBlurBuffer::DrawOverlay() {
    if (!initialised) return;
    glCallList(listBase);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    for (int i = 0; i < kRingSize; ++i) {
        // With newest at 2 the order is 2, 3, 4, 0, 1.
        glBindTexture(GL_TEXTURE_2D, ring[(newest + i) % kRingSize]);
        glColor4f(1, 1, 1, static_cast<float>(i) / 10.0f);
        glCallList(listBase + 1);
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}
