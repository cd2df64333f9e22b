/*
 * Puts the game's platform layer on top of SDL2: window, GL context, display mode, message boxes,
 * keyboard and mouse. SDL events pass through Translate into a queue of the game's own events,
 * which PollEvent hands out one at a time; mouse motion skips the queue and adds up until
 * TakeMouseMotion collects it. InitVideo has to succeed before events are read, and a mode picked
 * by ChangeDisplayMode is remembered so that a window created later can use it. Teardown runs
 * context, window, then video, and each step does nothing when its object is already gone.
 */
#include "app/platform/sdl_platform.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/text.h"

namespace {

// Scan codes name physical keys, so the console key stays the key left of 1
// whatever the layout. The values are the game's virtual-key codes.
int VirtualKey(SDL_Scancode sc) {
    // SDL numbers these keys in unbroken runs, so an offset is enough: C is A + 2 and gives 0x43.
    // SDL puts 0 after 9 while the key codes put it before 1, so both zeros are handled in the
    // switch.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 0x41 + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return 0x31 + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 0x70 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 0x61 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
    case SDL_SCANCODE_0: return 0x30;
    case SDL_SCANCODE_KP_0: return 0x60;
    case SDL_SCANCODE_GRAVE: return 0xC0;
    case SDL_SCANCODE_ESCAPE: return 0x1B;
    // Keys that share a code, such as the two Enters or the left and right Shift, cannot be told
    // apart after this point.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return 0x0D;
    case SDL_SCANCODE_BACKSPACE: return 0x08;
    case SDL_SCANCODE_TAB: return 0x09;
    case SDL_SCANCODE_SPACE: return 0x20;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return 0x11;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return 0x10;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return 0x12;
    case SDL_SCANCODE_CAPSLOCK: return 0x14;
    case SDL_SCANCODE_PAUSE: return 0x13;
    case SDL_SCANCODE_PAGEUP: return 0x21;
    case SDL_SCANCODE_PAGEDOWN: return 0x22;
    case SDL_SCANCODE_END: return 0x23;
    case SDL_SCANCODE_HOME: return 0x24;
    case SDL_SCANCODE_LEFT: return 0x25;
    case SDL_SCANCODE_UP: return 0x26;
    case SDL_SCANCODE_RIGHT: return 0x27;
    case SDL_SCANCODE_DOWN: return 0x28;
    case SDL_SCANCODE_INSERT: return 0x2D;
    case SDL_SCANCODE_DELETE: return 0x2E;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x6A;
    case SDL_SCANCODE_KP_PLUS: return 0x6B;
    case SDL_SCANCODE_KP_MINUS: return 0x6D;
    case SDL_SCANCODE_KP_PERIOD: return 0x6E;
    case SDL_SCANCODE_KP_DIVIDE: return 0x6F;
    case SDL_SCANCODE_SEMICOLON: return 0xBA;
    case SDL_SCANCODE_EQUALS: return 0xBB;
    case SDL_SCANCODE_COMMA: return 0xBC;
    case SDL_SCANCODE_MINUS: return 0xBD;
    case SDL_SCANCODE_PERIOD: return 0xBE;
    case SDL_SCANCODE_SLASH: return 0xBF;
    case SDL_SCANCODE_LEFTBRACKET: return 0xDB;
    case SDL_SCANCODE_BACKSLASH: return 0xDC;
    case SDL_SCANCODE_RIGHTBRACKET: return 0xDD;
    case SDL_SCANCODE_APOSTROPHE: return 0xDE;
    // 0 means the key has no code; Translate drops such events.
    default: return 0;
    }
}

bool DialogsOff() {
    const char* v = std::getenv("KWARNEL_NO_DIALOGS");
    // Only the first character counts; unset, empty or "0" leaves the dialogues on.
    return v && v[0] == '1';
}

} // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
    // The context goes before the window it was made for. DestroyContext and DestroyWindow null
    // these pointers, so nothing is deleted twice.
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(window);
}

// Milliseconds of the monotonic clock (time since boot on Linux), like the
// tick count of other systems: it is not 0 at start and wraps at 2^32.
uint32_t SdlPlatform::Ticks() {
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so an unsigned difference of two readings stays right across
    // the wrap: 5 - 0xFFFFFFFB is 10.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

MsgResult SdlPlatform::MessageBox(const std::string& caption, const std::string& text, MsgIcon icon,
                                  MsgButtons buttons) {
    // The default answer: OK, or Yes to the full-screen question.
    const MsgResult fallback = buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
    // SDL expects UTF-8. These strings are named because `data` below keeps bare pointers into
    // them until the box closes.
    const std::string capUtf8 = utf8FromCp1250(caption), textUtf8 = utf8FromCp1250(text);
    if (!DialogsOff()) {
        Uint32 flags = icon == MsgIcon::Stop ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
        // The numbers 1 and 0 are the ids that come back in `pressed`; Return chooses Yes and
        // Escape chooses No.
        SDL_MessageBoxButtonData yesNo[2] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Tak"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Nie"},
        };
        SDL_MessageBoxButtonData ok[1] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "OK"}};
        SDL_MessageBoxData data{flags, nullptr, capUtf8.c_str(), textUtf8.c_str(),
                                buttons == MsgButtons::YesNo ? 2 : 1,
                                buttons == MsgButtons::YesNo ? yesNo : ok, nullptr};
        // Stays or becomes -1 when the box is closed without a button, which a Yes/No question
        // then counts as No.
        int pressed = -1;
        if (SDL_ShowMessageBox(&data, &pressed) == 0) {
            if (buttons == MsgButtons::Ok) return MsgResult::Ok;
            return pressed == 1 ? MsgResult::Yes : MsgResult::No;
        }
    }
    // Reached with dialogues off or when SDL could not show the box: the text goes to stderr and
    // the default answer stands.
    std::fprintf(stderr, "[%s] %s\n", capUtf8.c_str(), textUtf8.c_str());
    return fallback;
}

bool SdlPlatform::InitVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "kwarnel: no display found (%s)\n", SDL_GetError());
        return false;
    }
    // Pump, WaitEvent and QuitVideo do nothing until this is set.
    videoUp = true;
    return true;
}

int SdlPlatform::DesktopBitsPerPixel() {
    SDL_DisplayMode mode;
    // Asks about the first display only, and assumes 32 bits when the query fails.
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 32;
    return static_cast<int>(SDL_BITSPERPIXEL(mode.format));
}

bool SdlPlatform::ChangeDisplayMode(int w, int h) {
    // Refresh rate 0 leaves the choice to SDL. The mode found may be larger than the one asked
    // for, so the fields below store `got`, not `want`.
    SDL_DisplayMode want{SDL_PIXELFORMAT_RGB888, w, h, 0, nullptr}, got;
    if (w <= 0 || h <= 0 || !SDL_GetClosestDisplayMode(0, &want, &got)) return false;
    modeW = got.w;
    modeH = got.h;
    modeRefresh = got.refresh_rate;
    modeFormat = got.format;
    // This only sets the mode for full screen; it does not enter it. With no window yet,
    // CreateWindow applies the stored mode instead.
    if (window) {
        SDL_DisplayMode mode{modeFormat, modeW, modeH, modeRefresh, nullptr};
        SDL_SetWindowDisplayMode(window, &mode);
    }
    return true;
}

void SdlPlatform::RestoreDisplayMode() {
    // Leaving full screen makes SDL bring the desktop mode back. The stored mode is kept for later
    // use.
    if (window) SDL_SetWindowFullscreen(window, 0);
}

bool SdlPlatform::CreateWindow(const std::string& title, int w, int h, bool fullscreen) {
    // GL attributes must be set before the window is created, since SDL picks its pixel format
    // then.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    // Hidden until ShowWindow, so the context can be set up first.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
    window = SDL_CreateWindow(utf8FromCp1250(title).c_str(), 0, 0, w, h, flags);
    if (!window) return false;
    if (fullscreen && modeW > 0) {
        SDL_DisplayMode mode{modeFormat, modeW, modeH, modeRefresh, nullptr};
        SDL_SetWindowDisplayMode(window, &mode);
    }
    return true;
}

bool SdlPlatform::CreateContext(int colourBits, int depthBits) {
    (void)colourBits;  // SDL picks the deepest visual the display offers
    (void)depthBits;   // requested with the window
    // Needs the window from CreateWindow. On failure the pointer is null, and DestroyContext then
    // reports false.
    context = SDL_GL_CreateContext(window);
    return context != nullptr;
}

bool SdlPlatform::MakeCurrent() {
    if (SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context)) != 0) return false;
    SDL_GL_SetSwapInterval(1);  // no swap control under Xvfb: not an error
    return true;
}

void SdlPlatform::ShowWindow() {
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    // Without text input on, SDL sends no SDL_TEXTINPUT and the game gets no Text events.
    SDL_StartTextInput();
}

void SdlPlatform::SetFullScreenStyle(bool fullscreen, int w, int h) {
    if (!window) return;
    if (fullscreen) {
        // The size comes from the mode set on the window; `w` and `h` matter only on the way back
        // to a window.
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
        return;
    }
    // Full screen is left first so that the size and position apply to an ordinary window.
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, w, h);
    SDL_SetWindowPosition(window, 0, 0);
}

void SdlPlatform::ShowCursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

void SdlPlatform::SwapBuffers() {
    if (window) SDL_GL_SwapWindow(window);
}

void SdlPlatform::DrawableSize(int& w, int& h) {
    // Without a window the answer is 0 x 0.
    w = h = 0;
    if (window) SDL_GL_GetDrawableSize(window, &w, &h);
}

bool SdlPlatform::ReleaseContext() { return SDL_GL_MakeCurrent(window, nullptr) == 0; }

bool SdlPlatform::DestroyContext() {
    if (!context) return false;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    context = nullptr;
    return true;
}

bool SdlPlatform::DestroyWindow() {
    if (!window) return false;
    SDL_DestroyWindow(window);
    window = nullptr;
    return true;
}

void SdlPlatform::QuitVideo() {
    if (!videoUp) return;
    // SDL counts subsystem starts, so the flag pairs this call with one successful InitVideo.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoUp = false;
}

// Turns one SDL event into at most one queued event. A case that breaks reaches the push at the
// end; a case that returns queues nothing. `raw` must point to an SDL_Event.
void SdlPlatform::Translate(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    PlatformEvent ev;
    switch (e.type) {
    case SDL_QUIT: ev.type = EventType::Close; break;  // also SIGTERM
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: ev.type = EventType::Close; break;
        // Sent for size changes made by the program as well as by the user, so both reach the game
        // as Resize.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            ev.type = EventType::Resize;
            DrawableSize(ev.width, ev.height);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            ev.type = EventType::Activate;
            ev.minimized = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED: ev.type = EventType::Activate; break;
        default: return;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        ev.key = VirtualKey(e.key.keysym.scancode);
        if (ev.key == 0) return;
        // The Alt test below stops key-downs only. A key pressed before Alt still sends its
        // release, so it does not stay held.
        ev.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
        // Keys pressed with Alt held are system keys and are not recorded.
        if (ev.type == EventType::KeyDown && (e.key.keysym.mod & KMOD_ALT)) return;
        // The console key and numeric-pad 0 type nothing into the console,
        // but SDL still sends their characters as text right after the key.
        if (ev.type == EventType::KeyDown) swallowText = ev.key == 0xC0 || ev.key == 0x60;
        break;
    }
    case SDL_TEXTINPUT:
        // Drops one text event at most; the next key-down that gets past the Alt test decides the
        // flag afresh.
        if (swallowText) {
            swallowText = false;
            return;
        }
        ev.type = EventType::Text;
        ev.text = cp1250(e.text.text);
        if (ev.text.empty()) return;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Buttons use key codes 1 and 2, so they can be bound like keys; other buttons are
        // ignored.
        if (e.button.button == SDL_BUTTON_LEFT) ev.key = 1;
        else if (e.button.button == SDL_BUTTON_RIGHT) ev.key = 2;
        else return;
        ev.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
        break;
    case SDL_MOUSEMOTION:
        // Motion is summed, not queued: steps of 3, -1 and 4 between two reads arrive as 6.
        motionX += e.motion.xrel;
        motionY += e.motion.yrel;
        return;
    default: return;
    }
    queue.push_back(ev);
}

void SdlPlatform::Pump() {
    if (!videoUp) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(&e);
}

bool SdlPlatform::PollEvent(PlatformEvent& ev) {
    // Fresh SDL events join the back of the queue before the front one is taken, so order is kept.
    Pump();
    if (queue.empty()) return false;
    ev = queue.front();
    queue.pop_front();
    return true;
}

void SdlPlatform::WaitEvent() {
    // Blocking while an event is already queued, such as a posted quit, would delay it until the
    // next SDL event.
    if (!queue.empty() || !videoUp) return;
    SDL_Event e;
    // Translate may ignore the event that ends the wait, so the queue can still be empty on
    // return.
    if (SDL_WaitEvent(&e)) Translate(&e);
}

void SdlPlatform::PostQuit(int code) {
    PlatformEvent ev;
    ev.type = EventType::Quit;
    ev.code = code;
    // Goes behind the events already queued, which are therefore handled before the quit.
    queue.push_back(ev);
}

// Coordinates are relative to the window, as in SetCursorPos, so the two can be used together.
void SdlPlatform::GetCursorPos(int& x, int& y) { SDL_GetMouseState(&x, &y); }

void SdlPlatform::SetCursorPos(int x, int y) {
    if (window) SDL_WarpMouseInWindow(window, x, y);
}

void SdlPlatform::SetRelativeMouse(bool on) {
    // Repeating the current mode returns early and keeps the motion gathered so far.
    if (relative == on) return;
    relative = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    // Motion from before the switch must not turn the view after it.
    motionX = motionY = 0;
}

bool SdlPlatform::RelativeMouse() { return relative; }

void SdlPlatform::TakeMouseMotion(int& dx, int& dy) {
    dx = motionX;
    dy = motionY;
    // Clearing on read makes each movement count once, even with several update steps in a frame.
    motionX = motionY = 0;
}
