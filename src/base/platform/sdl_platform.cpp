#include "base/platform/sdl_platform.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "base/platform/key_codes.h"
#include "base/text.h"

namespace {

// Scan codes name physical keys, so the console key stays the key left of 1
// and W, A, S, D stay where they are whatever the layout.
int VirtualKey(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return vk::kA + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return vk::kDigit0 + 1 + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return vk::kF1 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return vk::kNumpad0 + 1 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
    case SDL_SCANCODE_0: return vk::kDigit0;
    case SDL_SCANCODE_KP_0: return vk::kNumpad0;
    case SDL_SCANCODE_GRAVE: return vk::kConsole;
    case SDL_SCANCODE_ESCAPE: return vk::kEscape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return vk::kEnter;
    case SDL_SCANCODE_BACKSPACE: return vk::kBackspace;
    case SDL_SCANCODE_TAB: return vk::kTab;
    case SDL_SCANCODE_SPACE: return vk::kSpace;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return vk::kCtrl;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return vk::kShift;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return vk::kAlt;
    case SDL_SCANCODE_CAPSLOCK: return vk::kCapsLock;
    case SDL_SCANCODE_PAUSE: return vk::kPause;
    case SDL_SCANCODE_PAGEUP: return vk::kPageUp;
    case SDL_SCANCODE_PAGEDOWN: return vk::kPageDown;
    case SDL_SCANCODE_END: return vk::kEnd;
    case SDL_SCANCODE_HOME: return vk::kHome;
    case SDL_SCANCODE_LEFT: return vk::kLeft;
    case SDL_SCANCODE_UP: return vk::kUp;
    case SDL_SCANCODE_RIGHT: return vk::kRight;
    case SDL_SCANCODE_DOWN: return vk::kDown;
    case SDL_SCANCODE_INSERT: return vk::kInsert;
    case SDL_SCANCODE_DELETE: return vk::kDelete;
    case SDL_SCANCODE_KP_MULTIPLY: return vk::kNumpadMultiply;
    case SDL_SCANCODE_KP_PLUS: return vk::kNumpadPlus;
    case SDL_SCANCODE_KP_MINUS: return vk::kNumpadMinus;
    case SDL_SCANCODE_KP_PERIOD: return vk::kNumpadPeriod;
    case SDL_SCANCODE_KP_DIVIDE: return vk::kNumpadDivide;
    case SDL_SCANCODE_SEMICOLON: return vk::kSemicolon;
    case SDL_SCANCODE_EQUALS: return vk::kEquals;
    case SDL_SCANCODE_COMMA: return vk::kComma;
    case SDL_SCANCODE_MINUS: return vk::kMinus;
    case SDL_SCANCODE_PERIOD: return vk::kPeriod;
    case SDL_SCANCODE_SLASH: return vk::kSlash;
    case SDL_SCANCODE_LEFTBRACKET: return vk::kLeftBracket;
    case SDL_SCANCODE_BACKSLASH: return vk::kBackslash;
    case SDL_SCANCODE_RIGHTBRACKET: return vk::kRightBracket;
    case SDL_SCANCODE_APOSTROPHE: return vk::kApostrophe;
    default: return 0;
    }
}

// The display's own mode of exactly w x h, or false when it has none. SDL
// lists the modes deepest and fastest first, so the first match is the best.
bool ExactMode(int display, int w, int h, SDL_DisplayMode& out) {
    const int n = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) == 0 && m.w == w && m.h == h) {
            out = m;
            return true;
        }
    }
    return false;
}

bool DialogsOff() {
    const char* v = std::getenv("KWARNEL_NO_DIALOGS");
    return v && v[0] == '1';
}

} // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
    CloseAllControllers();
    CloseAudio();
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(window);
}

// Milliseconds of the monotonic clock (time since boot on Linux), like the
// tick count of other systems: it is not 0 at start and wraps at 2^32.
uint32_t SdlPlatform::Ticks() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

LocalDateTime SdlPlatform::Now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    LocalDateTime now;
    if (!localtime_r(&t, &local)) return now;
    now.year = local.tm_year + 1900;
    now.month = local.tm_mon + 1;
    now.day = local.tm_mday;
    now.hour = local.tm_hour;
    now.minute = local.tm_min;
    now.second = local.tm_sec;
    return now;
}

MsgResult SdlPlatform::MessageBox(const std::string& caption, const std::string& text, MsgIcon icon,
                                  MsgButtons buttons) {
    // The default answer: OK, or Yes to the full-screen question.
    const MsgResult fallback = buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
    const std::string capUtf8 = utf8FromCp1250(caption), textUtf8 = utf8FromCp1250(text);
    if (!DialogsOff()) {
        Uint32 flags = icon == MsgIcon::Stop ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
        SDL_MessageBoxButtonData yesNo[2] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Tak"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Nie"},
        };
        SDL_MessageBoxButtonData ok[1] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "OK"}};
        SDL_MessageBoxData data{flags, nullptr, capUtf8.c_str(), textUtf8.c_str(),
                                buttons == MsgButtons::YesNo ? 2 : 1,
                                buttons == MsgButtons::YesNo ? yesNo : ok, nullptr};
        int pressed = -1;
        if (SDL_ShowMessageBox(&data, &pressed) == 0) {
            if (buttons == MsgButtons::Ok) return MsgResult::Ok;
            return pressed == 1 ? MsgResult::Yes : MsgResult::No;
        }
    }
    std::fprintf(stderr, "[%s] %s\n", capUtf8.c_str(), textUtf8.c_str());
    return fallback;
}

bool SdlPlatform::InitVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "kwarnel: no display found (%s)\n", SDL_GetError());
        return false;
    }
    // With no display SDL falls back to drivers that show nothing (offscreen,
    // dummy): the game would run unseen and could never be closed by its
    // player. Only an explicit SDL_VIDEODRIVER chooses them.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && !(chosen && *chosen)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        std::fprintf(stderr, "kwarnel: no display found (only the %s video driver is available)\n", driver);
        return false;
    }
    videoUp = true;
    // Controllers are optional: without the subsystem the game plays on
    // keyboard and mouse. Those already plugged in arrive as device-added
    // events, like those plugged in later.
    if (!controllersUp) controllersUp = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return true;
}

int SdlPlatform::DesktopBitsPerPixel() {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 32;
    return static_cast<int>(SDL_BITSPERPIXEL(mode.format));
}

int SdlPlatform::DisplayIndex() const {
    const int i = window ? SDL_GetWindowDisplayIndex(window) : 0;
    return i < 0 ? 0 : i;
}

// Only the exact size will do: a nearby mode would leave the game drawing at
// a size it was not configured for, where the player is to be asked instead.
bool SdlPlatform::ChangeDisplayMode(int w, int h) {
    SDL_DisplayMode mode;
    if (!videoUp || w <= 0 || h <= 0 || !ExactMode(DisplayIndex(), w, h, mode)) return false;
    modeW = mode.w;
    modeH = mode.h;
    modeRefresh = mode.refresh_rate;
    modeFormat = mode.format;
    // Before the window exists the mode is only chosen; CreateWindow applies it.
    return !window || EnterFullScreen();
}

bool SdlPlatform::EnterFullScreen() {
    SDL_DisplayMode mode{modeFormat, modeW, modeH, modeRefresh, nullptr};
    bool ok = modeW > 0 && SDL_SetWindowDisplayMode(window, &mode) == 0 &&
              SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
    // SDL changes the mode only for a visible window, and when it cannot find
    // the mode again it falls back to a window without reporting an error:
    // so a visible window must now show the display at exactly that mode.
    if (ok && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN)) {
        SDL_DisplayMode now;
        ok = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) &&
             SDL_GetCurrentDisplayMode(DisplayIndex(), &now) == 0 && now.w == modeW && now.h == modeH;
    }
    if (!ok) SDL_SetWindowFullscreen(window, 0);
    return ok;
}

void SdlPlatform::RestoreDisplayMode() {
    if (window) SDL_SetWindowFullscreen(window, 0);
}

bool SdlPlatform::CreateWindow(const std::string& title, int w, int h, bool fullscreen) {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    window = SDL_CreateWindow(utf8FromCp1250(title).c_str(), 0, 0, w, h, flags);
    if (!window) return false;
    if (fullscreen) {
        // Shown at once: SDL switches the mode only for a visible window, and
        // this is the last place where a refused switch can still be reported.
        SDL_ShowWindow(window);
        if (!EnterFullScreen()) {
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
    }
    return true;
}

bool SdlPlatform::CreateContext(int colourBits, int depthBits) {
    (void)colourBits;  // SDL picks the deepest visual the display offers
    (void)depthBits;   // requested with the window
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
    SDL_StartTextInput();
}

std::vector<std::pair<int, int>> SdlPlatform::DisplaySizes() {
    std::vector<std::pair<int, int>> sizes;
    if (!videoUp) return sizes;
    const int display = DisplayIndex();
    const int n = SDL_GetNumDisplayModes(display);
    // SDL lists the modes largest first, one per refresh rate and format.
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) != 0 || m.w <= 0 || m.h <= 0) continue;
        const std::pair<int, int> size{m.w, m.h};
        if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
    }
    return sizes;
}

bool SdlPlatform::ResizeWindow(int w, int h) {
    if (!window || w <= 0 || h <= 0 || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)) return false;
    SDL_SetWindowSize(window, w, h);
    return true;
}

void SdlPlatform::SetFullScreenStyle(bool fullscreen, int w, int h) {
    // SDL gives a window its full-screen form together with the mode
    // (ChangeDisplayMode); only the way back needs doing here.
    if (!window || fullscreen || !(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)) return;
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, w, h);
    SDL_SetWindowPosition(window, 0, 0);
}

void SdlPlatform::ShowCursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

void SdlPlatform::SwapBuffers() {
    if (window) SDL_GL_SwapWindow(window);
}

void SdlPlatform::DrawableSize(int& w, int& h) {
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
    CloseAllControllers();
    if (controllersUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    controllersUp = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoUp = false;
}

bool SdlPlatform::Translate(const SDL_Event& e, PlatformEvent& ev) {
    ev = PlatformEvent{};
    switch (e.type) {
    case SDL_QUIT: ev.type = EventType::Close; return true;  // also SIGTERM
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: ev.type = EventType::Close; return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            ev.type = EventType::Resize;
            DrawableSize(ev.width, ev.height);
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
            ev.type = EventType::Activate;
            ev.minimized = true;
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED: ev.type = EventType::Activate; return true;
        default: return false;
        }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        const int key = VirtualKey(e.key.keysym.scancode);
        if (down) {
            // SDL sends a key's characters as a text event right after its
            // key-down. Keys pressed with left Alt held are system keys: they
            // are neither recorded nor typed. Right Alt is AltGr, which types
            // the Polish letters, so it filters nothing. The console key and
            // numeric-pad 0 are recorded but type nothing into the console.
            const bool system = (e.key.keysym.mod & KMOD_LALT) != 0;
            swallowText = system || key == vk::kConsole || key == vk::kNumpad0;
            // Of the system keys only Alt+Enter means something (full screen).
            // A held Alt+Enter repeats; only its first press switches.
            if (system && key == vk::kEnter) {
                if (e.key.repeat) return false;
                ev.type = EventType::SystemKey;
                ev.key = key;
                return true;
            }
            if (system) return false;
        }
        if (key == 0) return false;
        // The screenshot key takes one picture per press: a held key's
        // repeats would fill the folder at the repeat rate.
        if (down && e.key.repeat && key == vk::kF12) return false;
        ev.type = down ? EventType::KeyDown : EventType::KeyUp;
        ev.key = key;
        return true;
    }
    case SDL_TEXTINPUT:
        if (swallowText) {
            swallowText = false;
            return false;
        }
        ev.type = EventType::Text;
        ev.text = cp1250(e.text.text);
        return !ev.text.empty();
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) ev.key = vk::kLeftButton;
        else if (e.button.button == SDL_BUTTON_RIGHT) ev.key = vk::kRightButton;
        else return false;
        ev.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
        ev.x = e.button.x;
        ev.y = e.button.y;
        return true;
    case SDL_CONTROLLERDEVICEADDED: OpenControllerAt(e.cdevice.which); return false;
    case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which); return false;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Start is Escape: the menu opens and closes as with the key.
        if (e.cbutton.button != SDL_CONTROLLER_BUTTON_START) return false;
        ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? EventType::KeyDown : EventType::KeyUp;
        ev.key = vk::kEscape;
        return true;
    case SDL_MOUSEMOTION:
        motionX += e.motion.xrel;
        motionY += e.motion.yrel;
        cursorX = e.motion.x;
        cursorY = e.motion.y;
        cursorKnown = true;
        return false;
    default: return false;
    }
}

void SdlPlatform::Pump() {
    if (!videoUp) return;
    SDL_Event e;
    PlatformEvent ev;
    while (SDL_PollEvent(&e))
        if (Translate(e, ev)) queue.push_back(ev);
}

bool SdlPlatform::PollEvent(PlatformEvent& ev) {
    Pump();
    if (queue.empty()) return false;
    ev = queue.front();
    queue.pop_front();
    return true;
}

void SdlPlatform::WaitEvent() {
    if (!queue.empty() || !videoUp) return;
    SDL_Event e;
    PlatformEvent ev;
    if (SDL_WaitEvent(&e) && Translate(e, ev)) queue.push_back(ev);
}

void SdlPlatform::PostQuit(int code) {
    Pump();  // what SDL holds is pending too, and goes first
    PlatformEvent ev;
    ev.type = EventType::Quit;
    ev.code = code;
    queue.push_back(ev);
}

// The pointer as the events last placed it, or where we last put it. SDL's
// own state learns of a warp only when its motion event is pumped, so a
// frame of several update steps would read the old place again after
// re-centring and turn the player by the same offset once per step.
void SdlPlatform::GetCursorPos(int& x, int& y) {
    if (!cursorKnown) {
        SDL_GetMouseState(&cursorX, &cursorY);
        cursorKnown = true;
    }
    x = cursorX;
    y = cursorY;
}

void SdlPlatform::SetCursorPos(int x, int y) {
    if (!window) return;
    SDL_WarpMouseInWindow(window, x, y);
    cursorX = x;
    cursorY = y;
    cursorKnown = true;
}

void SdlPlatform::SetRelativeMouse(bool on) {
    if (relative == on) return;
    relative = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    motionX = motionY = 0;
}

bool SdlPlatform::RelativeMouse() { return relative; }

void SdlPlatform::TakeMouseMotion(int& dx, int& dy) {
    dx = motionX;
    dy = motionY;
    motionX = motionY = 0;
}

bool SdlPlatform::SetSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

void SdlPlatform::OpenControllerAt(int deviceIndex) {
    if (!controllersUp || !SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const OpenController& c : controllers)
        if (c.instance == id) return;  // announced twice (at start-up)
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex))
        controllers.push_back({pad, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))});
}

void SdlPlatform::CloseController(int32_t instance) {
    for (size_t i = 0; i < controllers.size(); ++i) {
        if (controllers[i].instance != instance) continue;
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controllers[i].handle));
        controllers.erase(controllers.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void SdlPlatform::CloseAllControllers() {
    for (const OpenController& c : controllers) SDL_GameControllerClose(static_cast<SDL_GameController*>(c.handle));
    controllers.clear();
}

bool SdlPlatform::GetController(ControllerState& state) {
    state = ControllerState{};
    if (controllers.empty()) return false;
    auto* pad = static_cast<SDL_GameController*>(controllers.front().handle);
    // Axes run from -32768 to 32767; both ends count as full deflection.
    auto axis = [pad](SDL_GameControllerAxis a) {
        const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
        return v < -1 ? -1.0f : v;
    };
    state.leftX = axis(SDL_CONTROLLER_AXIS_LEFTX);
    state.leftY = axis(SDL_CONTROLLER_AXIS_LEFTY);
    state.rightX = axis(SDL_CONTROLLER_AXIS_RIGHTX);
    state.rightY = axis(SDL_CONTROLLER_AXIS_RIGHTY);
    state.leftTrigger = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    state.rightTrigger = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    state.leftShoulder = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) != 0;
    state.rightShoulder = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) != 0;
    return true;
}
// --- sound: SDL2_mixer --------------------------------------------------

namespace {

// Headroom. Every sound file peaks near full scale, and the mixer adds the
// voices up clamping each sum: two loud sounds at once (a shot and its
// bullet on a wall close by) already clip. So the voices are mixed at a
// quarter of their level, where four of them at their peaks still fit, and
// the mix is brought back up here: doubled, which leaves a lone sound at
// half its file's level, untouched below the knee, and anything louder
// bent smoothly toward a ceiling under full scale instead of cut flat.
constexpr int kVoiceVolume = MIX_MAX_VOLUME / 4;
constexpr float kMakeUp = 2.0f, kKnee = 0.5f, kCeiling = 0.95f;

float Limit(float x) {
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    const float room = kCeiling - kKnee;
    return std::copysign(kKnee + room * std::tanh((a - kKnee) / room), x);
}

// The mixer's last step over every buffer it hands to the device; the
// device is opened for signed 16-bit samples.
void SDLCALL LimitMix(void*, Uint8* stream, int len) {
    for (int i = 0; i + 2 <= len; i += 2) {
        Sint16 sample;
        std::memcpy(&sample, stream + i, 2);
        sample = Sint16(std::lround(Limit(float(sample) / 32768.0f * kMakeUp) * 32768.0f));
        std::memcpy(stream + i, &sample, 2);
    }
}

}  // namespace

bool SdlPlatform::OpenAudio(int voices, std::string& error) {
    if (audioUp) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Stereo at the mixer's usual rate; our mono files are converted as
    // they load. A small buffer keeps a shot close to its trigger.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    voiceCount = Mix_AllocateChannels(voices);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Mix_OpenAudio does not let the device change the sample format, so
    // this holds; should it not, the voices play at full level unlimited.
    if (Mix_QuerySpec(&freq, &format, &channels) && format == AUDIO_S16SYS) {
        Mix_Volume(-1, kVoiceVolume);
        Mix_SetPostMix(LimitMix, nullptr);
    } else {
        Mix_Volume(-1, MIX_MAX_VOLUME);
    }
    audioUp = true;
    return true;
}

void SdlPlatform::CloseAudio() {
    if (!audioUp) return;
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    for (void* c : chunks) Mix_FreeChunk(static_cast<Mix_Chunk*>(c));
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioUp = false;
    voiceCount = 0;
}

int SdlPlatform::LoadSound(const std::string& path, uint32_t& lengthMs, std::string& error) {
    lengthMs = 0;
    if (!audioUp) {
        error = "no audio device";
        return -1;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        error = Mix_GetError();
        return -1;
    }
    // The chunk holds the device's format: bytes per frame from its spec.
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
        const uint64_t frameBytes = uint64_t(SDL_AUDIO_BITSIZE(format) / 8) * uint64_t(channels);
        if (frameBytes > 0) lengthMs = uint32_t(uint64_t(chunk->alen) / frameBytes * 1000 / uint64_t(freq));
    }
    chunks.push_back(chunk);
    return int(chunks.size()) - 1;
}

namespace {

Uint8 PanByte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

void SdlPlatform::PlaySound(int voice, int sound, float left, float right, bool loop) {
    if (!audioUp || voice < 0 || voice >= voiceCount || sound < 0 || sound >= int(chunks.size())) return;
    // Playing on a busy channel first ends what it played, and the mixer
    // drops the channel's panning with it: end it here, before the new
    // panning is set, or the new sound would come out full and centred.
    Mix_HaltChannel(voice);
    Mix_SetPanning(voice, PanByte(left), PanByte(right));
    Mix_PlayChannel(voice, static_cast<Mix_Chunk*>(chunks[size_t(sound)]), loop ? -1 : 0);
}

void SdlPlatform::SetVoiceVolume(int voice, float left, float right) {
    if (!audioUp || voice < 0 || voice >= voiceCount) return;
    Mix_SetPanning(voice, PanByte(left), PanByte(right));
}

void SdlPlatform::StopVoice(int voice) {
    if (!audioUp || voice < 0 || voice >= voiceCount) return;
    Mix_HaltChannel(voice);
}
