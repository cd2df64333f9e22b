#include "app/mouse_look.h"

#include "base/comfort_settings.h"
#include "app/gl_window.h"
#include "base/platform/platform.h"

float MouseLook() {
    Platform& p = platform();
    int dx = 0, dy = 0;
    if (p.RelativeMouse()) {
        p.TakeMouseMotion(dx, dy);  // dy is dropped: the view never pitches
    } else {
        const int cx = gGLWindow.GetWidth() / 2, cy = gGLWindow.GetHeight() / 2;
        int x = 0, y = 0;
        p.GetCursorPos(x, y);
        dx = x - cx;
        p.SetCursorPos(cx, cy);
    }
    return MouseTurnFor(dx);  // a tenth of a degree per pixel unless configured
}
