// The one window, its full-screen display mode, the GL context and the two
// projections the game draws with.
#pragma once

#include <string>

#include "base/screen.h"

class GLWindow : public GameScreen {
public:
    bool Create(std::string title, int width, int height, bool fullscreen);
    void Destroy();
    void Resize(int w, int h);
    void SetPerspective(float fovy, int w, int h, float zNear, float zFar);
    void ApplyOrtho() override;
    void SwapBuffers() override;
    std::string GetInfo(unsigned index) const override;
    void EnableFullScreen() override;
    void DisableFullScreen() override;
    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    bool IsFullScreen() const override { return fullscreen; }
    bool SetSize(int w, int h) override;
    bool IsCreated() const { return created; }

    // The window's client area as the desktop last reported it (the
    // configured size until a resize arrives). Unlike the viewport it does
    // not follow the motion-blur pass's 512 x 512 corner.
    void OnClientResize(int w, int h);
    int ClientWidth() const override { return clientWidth; }
    int ClientHeight() const override { return clientHeight; }
    // SetPerspective with the aspect ratio the world is drawn with: 4 : 3
    // classically, the client area's own with widescreen on (the vertical
    // field of view stays what the caller asks).
    void SetWorldPerspective(float fovy, float zNear, float zFar);
    // Fullscreen on and off through EnableFullScreen and DisableFullScreen
    // (Alt+Enter).
    void ToggleFullScreen();

private:
    bool CreateContext();
    // The refused-mode dialogue; true when the user accepts a window.
    bool AskForWindowedMode();

    bool hasContext = false;
    bool hasWindow = false;
    bool fullscreen = true;
    bool created = false;
    int width = 1, height = 1;
    int clientWidth = 1, clientHeight = 1;
    int bitsPerPixel = -1;
    std::string info[4];
};

extern GLWindow gGLWindow;

// Whether a GL_VERSION string ("major.minor" first, then anything) names
// version 1.1 or later: texture objects, vertex arrays and the rest the game
// draws with came with 1.1. An empty or unreadable string is not enough.
bool ProvidesGL11(const std::string& version);
