#include "app/window_proc.h"

#include "app/gl_window.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "base/platform/key_codes.h"
#include "base/platform/platform.h"
#include "ui/gui.h"

void WindowProc(const PlatformEvent& ev) {
    switch (ev.type) {
    case EventType::Resize: gGLWindow.OnClientResize(ev.width, ev.height); break;
    case EventType::SystemKey:
        if (ev.key == vk::kEnter) gGLWindow.ToggleFullScreen();  // Alt+Enter
        break;
    case EventType::Activate: active = !ev.minimized; break;
    case EventType::Close: platform().PostQuit(0); break;
    case EventType::KeyDown:
        gGUI.console.OnKey(static_cast<uint8_t>(ev.key & 0xFF));
        keyState[ev.key & 0xFF] = 1;
        break;
    case EventType::KeyUp: keyState[ev.key & 0xFF] = 0; break;
    case EventType::MouseDown: keyState[ev.key & 0xFF] = 1; break;
    case EventType::MouseUp: keyState[ev.key & 0xFF] = 0; break;
    case EventType::Text: gGUI.console.OnText(ev.text); break;
    case EventType::Quit: break;  // handled by the main loop itself
    }
}
