// The window as the floors below the application see it: its sizes, what
// the driver reported, the 2-D projection, the swap and full screen on and
// off. The window itself (app/gl_window.h) is the one implementation; the
// GUI draws and answers through this door, so it never reaches up into the
// application.
#pragma once

#include <string>

class GameScreen {
public:
    // The configured size (the full-screen mode's, or the window's asked
    // size), not the drawable's.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // The client area as the desktop last reported it.
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    // Driver strings: 0 version, 1 renderer, 2 vendor, 3 extensions.
    virtual std::string GetInfo(unsigned index) const = 0;
    // The projection for drawing flat over the whole viewport, -1 to 1 on
    // both axes, with the model-view matrix reset.
    virtual void ApplyOrtho() = 0;
    virtual void SwapBuffers() = 0;
    virtual void EnableFullScreen() = 0;
    virtual void DisableFullScreen() = 0;
    virtual bool IsFullScreen() const = 0;
    // A new size for the window (or the full-screen mode), applied at once;
    // false, with the size as it was, when the display refuses it.
    virtual bool SetSize(int w, int h) = 0;

protected:
    ~GameScreen() = default;  // never deleted through this door
};

// The game's window (bound in app/globals.cpp).
extern GameScreen& gScreen;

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
