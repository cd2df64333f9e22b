// SdlPlatform's side of the platform layer, fed with SDL's own events and run
// against the real display (Xvfb in the test runs).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/platform/key_codes.h"
#include "base/platform/sdl_platform.h"
#include "base/text.h"

namespace {

SDL_Event Key(Uint32 type, SDL_Scancode sc, SDL_Keycode sym = SDLK_UNKNOWN, Uint16 mod = KMOD_NONE) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}
SDL_Event Down(SDL_Scancode sc, Uint16 mod = KMOD_NONE) { return Key(SDL_KEYDOWN, sc, SDLK_UNKNOWN, mod); }
SDL_Event Up(SDL_Scancode sc) { return Key(SDL_KEYUP, sc); }

SDL_Event Text(const char* utf8) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

// One game event as a short text, so that whole sequences compare at once.
std::string Describe(const PlatformEvent& ev) {
    switch (ev.type) {
    case EventType::KeyDown: return "down " + std::to_string(ev.key);
    case EventType::KeyUp: return "up " + std::to_string(ev.key);
    case EventType::Text: return "text " + ev.text;
    case EventType::MouseDown: return "mouse down " + std::to_string(ev.key);
    case EventType::MouseUp: return "mouse up " + std::to_string(ev.key);
    default: return "other";
    }
}
std::string D(int key) { return "down " + std::to_string(key); }
std::string U(int key) { return "up " + std::to_string(key); }
std::string T(const std::string& cp1250Text) { return "text " + cp1250Text; }

std::vector<std::string> Feed(SdlPlatform& sdl, const std::vector<SDL_Event>& events) {
    std::vector<std::string> out;
    PlatformEvent ev;
    for (const SDL_Event& e : events)
        if (sdl.Translate(e, ev)) out.push_back(Describe(ev));
    return out;
}

TEST(SdlEventsTest, KeysMapByPositionWhateverTheLayout) {
    // The symbol is what the layout prints on the key; only the position
    // counts. Rows with a foreign symbol are keys that other layouts move.
    struct Case {
        SDL_Scancode sc;
        SDL_Keycode sym;
        int key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, SDLK_q, vk::kA},  // French AZERTY: Q where A is
        {SDL_SCANCODE_D, SDLK_d, vk::kD},
        {SDL_SCANCODE_S, SDLK_s, vk::kS},
        {SDL_SCANCODE_W, SDLK_z, vk::kW},  // AZERTY: Z where W is
        {SDL_SCANCODE_Z, SDLK_y, vk::kA + 25},  // German: Y where Z is
        {SDL_SCANCODE_Y, SDLK_z, vk::kA + 24},
        {SDL_SCANCODE_GRAVE, SDLK_CARET, vk::kConsole},  // German: ^ left of 1
        {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, vk::kConsole},
        {SDL_SCANCODE_0, SDLK_0, vk::kDigit0},
        {SDL_SCANCODE_1, SDLK_AMPERSAND, vk::kDigit0 + 1},  // AZERTY: & on 1
        {SDL_SCANCODE_9, SDLK_9, vk::kDigit0 + 9},
        {SDL_SCANCODE_KP_0, SDLK_KP_0, vk::kNumpad0},
        {SDL_SCANCODE_KP_1, SDLK_KP_1, vk::kNumpad0 + 1},
        {SDL_SCANCODE_KP_9, SDLK_KP_9, vk::kNumpad0 + 9},
        {SDL_SCANCODE_F1, SDLK_F1, vk::kF1},
        {SDL_SCANCODE_F4, SDLK_F4, vk::kF4},
        {SDL_SCANCODE_F5, SDLK_F5, vk::kF5},
        {SDL_SCANCODE_F6, SDLK_F6, vk::kF6},
        {SDL_SCANCODE_F7, SDLK_F7, vk::kF7},
        {SDL_SCANCODE_F8, SDLK_F8, vk::kF8},
        {SDL_SCANCODE_F12, SDLK_F12, vk::kF1 + 11},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, vk::kEscape},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, vk::kEnter},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, vk::kEnter},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, vk::kBackspace},
        {SDL_SCANCODE_TAB, SDLK_TAB, vk::kTab},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, vk::kSpace},
        {SDL_SCANCODE_LCTRL, SDLK_LCTRL, vk::kCtrl},
        {SDL_SCANCODE_RCTRL, SDLK_RCTRL, vk::kCtrl},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, vk::kShift},
        {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, vk::kShift},
        {SDL_SCANCODE_RALT, SDLK_RALT, vk::kAlt},
        {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, vk::kCapsLock},
        {SDL_SCANCODE_PAUSE, SDLK_PAUSE, vk::kPause},
        {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, vk::kPageUp},
        {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, vk::kPageDown},
        {SDL_SCANCODE_HOME, SDLK_HOME, vk::kHome},
        {SDL_SCANCODE_END, SDLK_END, vk::kEnd},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, vk::kLeft},
        {SDL_SCANCODE_UP, SDLK_UP, vk::kUp},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, vk::kRight},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, vk::kDown},
        {SDL_SCANCODE_INSERT, SDLK_INSERT, vk::kInsert},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, vk::kDelete},
        {SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, vk::kNumpadMultiply},
        {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, vk::kNumpadPlus},
        {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, vk::kNumpadMinus},
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, vk::kNumpadPeriod},
        {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, vk::kNumpadDivide},
        {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, vk::kSemicolon},
        {SDL_SCANCODE_EQUALS, SDLK_EQUALS, vk::kEquals},
        {SDL_SCANCODE_COMMA, SDLK_COMMA, vk::kComma},
        {SDL_SCANCODE_MINUS, SDLK_MINUS, vk::kMinus},
        {SDL_SCANCODE_PERIOD, SDLK_PERIOD, vk::kPeriod},
        {SDL_SCANCODE_SLASH, SDLK_SLASH, vk::kSlash},
        {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, vk::kLeftBracket},
        {SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, vk::kBackslash},
        {SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, vk::kRightBracket},
        {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, vk::kApostrophe},
    };
    SdlPlatform sdl;
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.sc));
        EXPECT_EQ(Feed(sdl, {Key(SDL_KEYDOWN, c.sc, c.sym), Key(SDL_KEYUP, c.sc, c.sym)}),
                  (std::vector<std::string>{D(c.key), U(c.key)}));
    }
    // Keys the game has no name for send nothing.
    for (SDL_Scancode sc : {SDL_SCANCODE_F13, SDL_SCANCODE_APPLICATION, SDL_SCANCODE_NONUSBACKSLASH,
                            SDL_SCANCODE_PRINTSCREEN}) {
        SCOPED_TRACE(SDL_GetScancodeName(sc));
        EXPECT_TRUE(Feed(sdl, {Down(sc), Up(sc)}).empty());
    }
}

TEST(SdlEventsTest, TextFollowsOnlyTheKeysThatType) {
    const int kB = vk::kA + 1, kF = vk::kA + 5, kX = vk::kA + 23;
    struct Case {
        const char* name;
        std::vector<SDL_Event> in;
        std::vector<std::string> out;
    };
    const Case cases[] = {
        {"a plain key types", {Down(SDL_SCANCODE_B), Text("b"), Up(SDL_SCANCODE_B)}, {D(kB), T("b"), U(kB)}},
        {"left Alt: the key is neither recorded nor typed",
         {Down(SDL_SCANCODE_LALT, KMOD_LALT), Down(SDL_SCANCODE_F, KMOD_LALT), Text("f"), Up(SDL_SCANCODE_F),
          Up(SDL_SCANCODE_LALT)},
         {U(kF), U(vk::kAlt)}},
        {"left Alt with right Alt is still left Alt",
         {Down(SDL_SCANCODE_A, KMOD_LALT | KMOD_RALT), Text("\xC4\x85")},
         {}},
        {"AltGr (right Alt) types the Polish letters",
         {Down(SDL_SCANCODE_RALT, KMOD_RALT), Down(SDL_SCANCODE_A, KMOD_RALT), Text("\xC4\x85"),
          Down(SDL_SCANCODE_L, KMOD_RALT | KMOD_SHIFT), Text("\xC5\x81")},
         {D(vk::kAlt), D(vk::kA), T(CP("ą")), D(vk::kA + 11), T(CP("Ł"))}},
        {"a key without text after left Alt does not eat the next key's text",
         {Down(SDL_SCANCODE_LALT, KMOD_LALT), Down(SDL_SCANCODE_F4, KMOD_LALT), Up(SDL_SCANCODE_F4),
          Up(SDL_SCANCODE_LALT), Down(SDL_SCANCODE_X), Text("x")},
         {U(vk::kF4), U(vk::kAlt), D(kX), T("x")}},
        {"the console key is recorded but types nothing",
         {Down(SDL_SCANCODE_GRAVE), Text("`"), Down(SDL_SCANCODE_B), Text("b")},
         {D(vk::kConsole), D(kB), T("b")}},
        {"numeric-pad 0 is recorded but types nothing",
         {Down(SDL_SCANCODE_KP_0), Text("0"), Down(SDL_SCANCODE_KP_1), Text("1")},
         {D(vk::kNumpad0), D(vk::kNumpad0 + 1), T("1")}},
        {"shifted and held keys type every time",
         {Down(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), Down(SDL_SCANCODE_B, KMOD_LSHIFT), Text("B"),
          Down(SDL_SCANCODE_B, KMOD_LSHIFT), Text("B")},
         {D(vk::kShift), D(kB), T("B"), D(kB), T("B")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdlPlatform sdl;
        EXPECT_EQ(Feed(sdl, c.in), c.out);
    }
}

TEST(SdlEventsTest, TypedTextArrivesInCodePage1250) {
    struct Case {
        const char* utf8;
        std::string cp1250;  // empty: no event at all
    };
    const Case cases[] = {
        {"a", "a"},
        {"ąćęłńóśźż", "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF"},
        {"ĄĆĘŁŃÓŚŹŻ", "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"},
        {"€", "\x80"},
        {"x☃y", "xy"},  // what the code page cannot hold is dropped
        {"☃", ""},
        {"日本", ""},
    };
    SdlPlatform sdl;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        PlatformEvent ev;
        const bool sent = sdl.Translate(Text(c.utf8), ev);
        EXPECT_EQ(sent, !c.cp1250.empty());
        if (sent) {
            EXPECT_EQ(ev.type, EventType::Text);
            EXPECT_EQ(ev.text, c.cp1250);
        }
    }
}

TEST(SdlEventsTest, MouseButtonsAndMotion) {
    auto button = [](Uint32 type, Uint8 b) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = type;
        e.button.button = b;
        return e;
    };
    auto motion = [](int dx, int dy) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        return e;
    };
    SdlPlatform sdl;
    EXPECT_EQ(Feed(sdl, {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT),
                         button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE),
                         motion(5, -2), motion(7, 3)}),
              (std::vector<std::string>{"mouse down 1", "mouse up 1", "mouse down 2"}));
    int dx = 0, dy = 0;
    sdl.TakeMouseMotion(dx, dy);
    EXPECT_EQ(dx, 12);
    EXPECT_EQ(dy, 1);
    sdl.TakeMouseMotion(dx, dy);  // taken once
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

// A press and a release carry where the pointer was at that moment, whatever
// motion is taken after them in the same batch: the level editor draws
// walls where the button went down.
TEST(SdlEventsTest, MouseButtonsCarryThePointersPlace) {
    auto button = [](Uint32 type, int x, int y) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    };
    SDL_Event motion;
    std::memset(&motion, 0, sizeof motion);
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 500;
    motion.motion.y = 400;
    SdlPlatform sdl;
    PlatformEvent down, up;
    ASSERT_TRUE(sdl.Translate(button(SDL_MOUSEBUTTONDOWN, 120, 45), down));
    EXPECT_FALSE(sdl.Translate(motion, up));
    ASSERT_TRUE(sdl.Translate(button(SDL_MOUSEBUTTONUP, 300, 46), up));
    EXPECT_EQ(down.x, 120);
    EXPECT_EQ(down.y, 45);
    EXPECT_EQ(up.x, 300);
    EXPECT_EQ(up.y, 46);
}

// An X server resets when its last client leaves and refuses connections
// while it does, so a test opening the display just after another closed it
// would now and then find none. One video reference held for the whole run
// keeps SDL's connection open; each test still starts and stops video.
class VideoHeldOpen : public ::testing::Environment {
public:
    void SetUp() override { held = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; }
    void TearDown() override {
        if (held) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

private:
    bool held = false;
};
::testing::Environment* const kVideoHeldOpen = ::testing::AddGlobalTestEnvironment(new VideoHeldOpen);

// The real SDL behind the platform: video up, and what was opened closed.
class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sdl.InitVideo()) << "no display (is Xvfb running?)"; }
    void TearDown() override {
        sdl.DestroyWindow();
        sdl.QuitVideo();
    }
    SDL_DisplayMode Desktop() {
        SDL_DisplayMode m{};
        EXPECT_EQ(SDL_GetCurrentDisplayMode(0, &m), 0) << SDL_GetError();
        return m;
    }
    SdlPlatform sdl;
};

TEST_F(SdlPlatformTest, PolledEventsPassTheSameFilters) {
    SDL_StartTextInput();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::vector<SDL_Event> in = {Down(SDL_SCANCODE_Q, KMOD_LALT), Text("q"), Down(SDL_SCANCODE_GRAVE), Text("`"),
                                 Down(SDL_SCANCODE_E, KMOD_RALT), Text("\xC4\x99")};
    for (SDL_Event& e : in) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    sdl.PostQuit(3);  // behind what is already pending
    std::vector<std::string> out;
    PlatformEvent ev;
    while (sdl.PollEvent(ev)) out.push_back(ev.type == EventType::Quit ? "quit " + std::to_string(ev.code)
                                                                       : Describe(ev));
    EXPECT_EQ(out, (std::vector<std::string>{D(vk::kConsole), D(vk::kA + 4), T(CP("ę")), "quit 3"}));
}

TEST_F(SdlPlatformTest, OnlyTheExactModeCounts) {
    // Xvfb offers one mode, its screen size; a nearby mode is no mode.
    const SDL_DisplayMode desk = Desktop();
    struct Case {
        int w, h;
        bool ok;
    };
    const Case cases[] = {
        {desk.w, desk.h, true}, {640, 480, desk.w == 640 && desk.h == 480}, {desk.w - 1, desk.h, false},
        {desk.w, desk.h + 8, false}, {0, 0, false}, {-desk.w, desk.h, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(sdl.ChangeDisplayMode(c.w, c.h), c.ok);
    }
}

TEST_F(SdlPlatformTest, SwitchingAnOpenWindow) {
    const SDL_DisplayMode desk = Desktop();
    ASSERT_TRUE(sdl.CreateWindow("Kwarnel", 64, 48, false));
    sdl.ShowWindow();
    SDL_Window* window = sdl.Window();
    ASSERT_NE(window, nullptr);

    // A size the display lacks fails and leaves the window as it was.
    if (desk.w != 640 || desk.h != 480) {
        EXPECT_FALSE(sdl.ChangeDisplayMode(640, 480));
        EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
        EXPECT_EQ(Desktop().w, desk.w);
        EXPECT_EQ(Desktop().h, desk.h);
    }

    // The screen's own mode may be granted; if it is, the window really is
    // full screen at that mode, and leaving brings back the window's size.
    if (sdl.ChangeDisplayMode(desk.w, desk.h)) {
        EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
        SDL_DisplayMode now{};
        ASSERT_EQ(SDL_GetWindowDisplayMode(window, &now), 0);
        EXPECT_EQ(now.w, desk.w);
        EXPECT_EQ(now.h, desk.h);
        sdl.SetFullScreenStyle(false, 64, 48);
        EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        EXPECT_EQ(ww, 64);
        EXPECT_EQ(wh, 48);
    } else {
        EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    }
}

TEST_F(SdlPlatformTest, AFullScreenStartOpensAtTheChosenMode) {
    const SDL_DisplayMode desk = Desktop();
    ASSERT_TRUE(sdl.ChangeDisplayMode(desk.w, desk.h));
    if (sdl.CreateWindow("Kwarnel", desk.w, desk.h, true)) {
        SDL_Window* window = sdl.Window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
        SDL_DisplayMode now{};
        ASSERT_EQ(SDL_GetWindowDisplayMode(window, &now), 0);
        EXPECT_EQ(now.w, desk.w);
        EXPECT_EQ(now.h, desk.h);
        sdl.RestoreDisplayMode();
        EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    } else {
        EXPECT_EQ(sdl.Window(), nullptr);  // a refused switch leaves no window behind
    }
}

} // namespace

namespace {

// Mouse look re-centres the pointer once per update step; a frame of several
// steps must read the centre after the first, not the place SDL last heard
// of, which stays old until the warp's own motion event is pumped.
TEST_F(SdlPlatformTest, ThePointerIsWhereItWasLastMovedOrPut) {
    ASSERT_TRUE(sdl.CreateWindow("Kwarnel", 64, 48, false));
    SDL_Event motion;
    std::memset(&motion, 0, sizeof motion);
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 50;
    motion.motion.y = 40;
    motion.motion.xrel = 18;
    PlatformEvent ev;
    EXPECT_FALSE(sdl.Translate(motion, ev));
    int x = 0, y = 0;
    sdl.GetCursorPos(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(50, 40));
    sdl.SetCursorPos(32, 24);
    for (int step = 0; step < 3; ++step) {
        sdl.GetCursorPos(x, y);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(32, 24)) << "step " << step;
    }
}

}  // namespace
