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

    // The window's client area as the desktop last reported it (the
    // configured size until a resize arrives). Unlike the viewport it does
    // not follow the motion-blur pass's 512 x 512 corner.
    void OnClientResize(int w, int h);
    int ClientWidth() const { return clientWidth; }
    int ClientHeight() const { return clientHeight; }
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

// Where the 2-D screen of 800 x 600 units lies: the region of virtual units
// the whole window shows. Classically exactly the 800 x 600 screen,
// stretched over the window. With widescreen on the screen keeps its
// proportions, fitted to the window's height (a wider window shows more
// units left and right: left < 0, width > 800) or, on a window narrower
// than 4:3, to its width (top < 0, height > 600).
struct OverlayView {
    float left = 0, top = 0, width = 800, height = 600;
    float Right() const { return left + width; }
    float Bottom() const { return top + height; }
};
OverlayView CurrentOverlayView();
