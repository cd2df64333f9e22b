// The SDL side of Alt+Enter and the game controller: events translated, and
// a virtual controller plugged in and pulled out while the game polls.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>

#include "base/platform/key_codes.h"
#include "base/platform/sdl_platform.h"

namespace {

// Two layers are tested here. Hand-built SDL_Event values go straight into SdlPlatform::Translate,
// which needs no display, and a table states for each one whether a game event results and which
// type and key it carries. The fixture then covers the live path: changes made to a virtual
// joystick reach SDL's queue on SDL_JoystickUpdate, PollEvent lets the platform act on them, and
// GetController reads the resulting state. On that path every change must be pumped before its
// effect is checked.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode sc, Uint16 mod) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    return e;
}

// Works on its own copy of the event, so a table row can wrap a KeyEvent call directly; the zeroed
// repeat field there means a first press.
SDL_Event Repeated(SDL_Event e) {
    e.key.repeat = 1;
    return e;
}

SDL_Event PadButton(Uint32 type, Uint8 button) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.cbutton.button = button;
    return e;
}

TEST(SdlComfortEventsTest, AltEnterAndStartBecomeGameEvents) {
    struct Case {
        const char* what;
        SDL_Event in;
        // When this is false, the type and key of the row are mere filler (Quit, 0) and are never
        // compared.
        bool translated;
        EventType type;
        int key;
    } cases[] = {
        {"left Alt + Enter", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT), true, EventType::SystemKey, vk::kEnter},
        {"left Alt + keypad Enter", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, KMOD_LALT), true, EventType::SystemKey,
         vk::kEnter},
        {"a held Alt + Enter switches only once",
         Repeated(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT)), false, EventType::Quit, 0},
        {"Enter alone", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE), true, EventType::KeyDown, vk::kEnter},
        {"F12 pressed", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F12, KMOD_NONE), true, EventType::KeyDown, vk::kF12},
        {"a held F12 takes one picture, not one per repeat",
         Repeated(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F12, KMOD_NONE)), false, EventType::Quit, 0},
        {"a held W keeps repeating", Repeated(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, KMOD_NONE)), true,
         EventType::KeyDown, 'W'},
        {"AltGr + Enter is no system key", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_RALT), true,
         EventType::KeyDown, vk::kEnter},
        {"left Alt + Space stays unrecorded", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, KMOD_LALT), false,
         EventType::Quit, 0},
        {"Start pressed", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START), true, EventType::KeyDown,
         vk::kEscape},
        {"Start released", PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START), true, EventType::KeyUp,
         vk::kEscape},
        {"A pressed", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), false, EventType::Quit, 0},
        {"a shoulder pressed (polled, not an event)",
         PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), false, EventType::Quit, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new platform for each row keeps modifier or key state from one case out of the next.
        SdlPlatform sdl;
        PlatformEvent ev;
        ASSERT_EQ(sdl.Translate(c.in, ev), c.translated);
        if (!c.translated) continue;
        EXPECT_EQ(ev.type, c.type);
        EXPECT_EQ(ev.key, c.key);
    }
}

// A virtual controller (SDL's own, no hardware) with the standard layout.
class VirtualPadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sdl.InitVideo()) << "no display (is Xvfb running?)";
        Drain();
    }
    // Also runs after a failed SetUp or a test that stopped halfway, so each step checks what is
    // still held. The handle is closed before its device is detached, and both before video goes
    // down.
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        sdl.QuitVideo();
    }
    void PlugIn() {
        SDL_VirtualJoystickDesc desc;
        std::memset(&desc, 0, sizeof desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // With as many axes and buttons as the controller enums have, the SDL_CONTROLLER_* values
        // can serve directly as raw joystick indices in the tests.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Kwarnel test pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        Drain();
    }
    void PullOut() {
        SDL_JoystickClose(joystick);
        // Cleared before the assertion below, so that TearDown does not close the handle twice if
        // detaching fails; device stays set then, and TearDown tries again.
        joystick = nullptr;
        ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
        device = -1;
        Drain();
    }
    // Lets the platform's pump see what SDL has queued.
    void Drain() {
        // Virtual axis and button values take effect only on an update, so this must come before
        // the polling. The polled events are discarded.
        SDL_JoystickUpdate();
        PlatformEvent ev;
        while (sdl.PollEvent(ev)) {
        }
    }
    SdlPlatform sdl;
    // Index 0 is a valid device, so -1 stands for none.
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualPadTest, PluggedInDuringPlayItSteersAndPulledOutItStops) {
    ControllerState state;
    EXPECT_FALSE(sdl.GetController(state));
    PlugIn();
    ASSERT_EQ(sdl.ControllerCount(), 1u) << "opened on its device event";
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, 16384);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_PRESSED);
    Drain();
    ASSERT_TRUE(sdl.GetController(state));
    EXPECT_FLOAT_EQ(state.leftY, -1);
    EXPECT_FLOAT_EQ(state.leftX, 0);
    // 16384 is half of the positive range: 16384 / 32767 = 0.50002, and the tolerance accepts
    // division by 32768 as well.
    EXPECT_NEAR(state.rightX, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(state.rightTrigger, 1);
    EXPECT_FLOAT_EQ(state.leftTrigger, 0);
    EXPECT_TRUE(state.rightShoulder);
    EXPECT_FALSE(state.leftShoulder);

    // Start comes as Escape through the event pump.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    // Drain would throw away the Escape event this test looks for, so it updates and polls by
    // itself.
    SDL_JoystickUpdate();
    PlatformEvent ev;
    bool escape = false;
    while (sdl.PollEvent(ev)) escape |= ev.type == EventType::KeyDown && ev.key == vk::kEscape;
    EXPECT_TRUE(escape);

    PullOut();
    EXPECT_EQ(sdl.ControllerCount(), 0u);
    EXPECT_FALSE(sdl.GetController(state));
    // The same state object held leftY = -1 from the earlier read, so a failing GetController must
    // also reset what it was given.
    EXPECT_FLOAT_EQ(state.leftY, 0) << "nothing left of the last state";
    // And in again.
    PlugIn();
    EXPECT_EQ(sdl.ControllerCount(), 1u);
    EXPECT_TRUE(sdl.GetController(state));
}

} // namespace
