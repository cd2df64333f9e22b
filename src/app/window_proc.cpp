#include "app/window_proc.h"

#include "app/gl_window.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "base/key_bindings.h"
#include "base/platform/key_codes.h"
#include "base/platform/platform.h"
#include "ui/gui.h"

namespace {

// A key-down marks the key held and pressed. The system's key repeat sends
// further key-downs of a held key: they are new presses only for a key a
// reader has consumed (set to 0), so a held F4 flips once per repeat while
// a held fire key is one press however long it is held.
void Press(uint8_t& key) {
    if (!(key & kKeyHeld)) key = kKeyHeld | kKeyPressed;
}

}  // namespace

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
        Press(keyState[ev.key & 0xFF]);
        break;
    case EventType::MouseDown: Press(keyState[ev.key & 0xFF]); break;
    case EventType::KeyUp:
    case EventType::MouseUp: keyState[ev.key & 0xFF] &= kKeyPressed; break;  // a press not yet taken stays
    case EventType::Text: gGUI.console.OnText(ev.text); break;
    case EventType::Quit: break;  // handled by the main loop itself
    }
}
