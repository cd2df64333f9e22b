// The one window, its full-screen display mode, the GL context and the two
// projections the game draws with.
#pragma once

#include <string>

class GLWindow {
public:
    bool Create(std::string title, int width, int height, bool fullscreen);
    void Destroy();
    void Resize(int w, int h);
    void SetPerspective(float fovy, int w, int h, float zNear, float zFar);
    void ApplyOrtho();
    void SwapBuffers();
    std::string GetInfo(unsigned index) const;
    void EnableFullScreen();
    void DisableFullScreen();
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    bool IsFullScreen() const { return fullscreen; }
    bool IsCreated() const { return created; }

private:
    bool CreateContext();
    // The refused-mode dialogue; true when the user accepts a window.
    bool AskForWindowedMode();

    bool hasContext = false;
    bool hasWindow = false;
    bool fullscreen = true;
    bool created = false;
    int width = 1, height = 1;
    int bitsPerPixel = -1;
    std::string info[4];
};

extern GLWindow gGLWindow;
