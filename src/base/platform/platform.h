// The one door between the game and the operating system: clock, dialogs,
// the window with its GL context, the event pump, the cursor and typed text.
// The game uses SdlPlatform; tests install FakePlatform (tests/support/).
// Nothing outside base/platform/ may talk to SDL directly.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class MsgIcon { Warning, Stop, Exclamation };
enum class MsgButtons { Ok, YesNo };
enum class MsgResult { Ok, Yes, No };

enum class EventType {
    Quit,      // the posted quit message: the main loop ends with `code`
    Close,     // the user or the desktop asks the window to close (also SIGTERM)
    KeyDown,   // `key` holds the virtual-key code
    KeyUp,
    MouseDown, // `key` holds 1 (left) or 2 (right)
    MouseUp,
    Resize,    // `width` x `height` is the new drawable size
    Activate,  // `minimized` tells whether the window went to the task bar
    Text,      // `text` holds typed characters in code page 1250
    SystemKey, // a key pressed with (left) Alt held: `key` holds its code; never recorded
};

struct PlatformEvent {
    EventType type = EventType::Quit;
    int key = 0;
    int code = 0;
    int width = 0;
    int height = 0;
    bool minimized = false;
    std::string text;
    // MouseDown and MouseUp: where the pointer was at the press, in window
    // pixels. Events are queued in batches, so the pointer's position read
    // when the event is taken may already be a later one.
    int x = 0, y = 0;
};

// The first connected game controller, as SDL's game-controller interface
// names its parts: sticks from -1 to 1 (x to the right, y downwards),
// triggers from 0 to 1, the shoulder buttons. Start arrives as Escape key
// events instead, so the menu answers it like the key.
struct ControllerState {
    float leftX = 0, leftY = 0;
    float rightX = 0, rightY = 0;
    float leftTrigger = 0, rightTrigger = 0;
    bool leftShoulder = false, rightShoulder = false;
};

// The stages of opening a window; each can fail on its own and has its own
// log line in the window layer.
enum class WindowStep { InitVideo, CreateWindow, CreateContext, MakeCurrent };

// A local date and time of day, to the second.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1;  // month and day from 1
    int hour = 0, minute = 0, second = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Milliseconds since some fixed point; wraps after 49.7 days.
    virtual uint32_t Ticks() = 0;
    // The wall clock's local date and time: only for what the player reads
    // (the names of screenshots), never for the game's timing.
    virtual LocalDateTime Now() = 0;

    // Blocks until answered (the fake answers at once). Texts are code page 1250.
    virtual MsgResult MessageBox(const std::string& caption, const std::string& text,
                                 MsgIcon icon, MsgButtons buttons) = 0;

    // Window and GL context, in the order the window layer uses them.
    virtual bool InitVideo() = 0;
    virtual int DesktopBitsPerPixel() = 0;
    // Asks for a full-screen mode of exactly w x h: a nearby size never
    // counts. Before the window exists this only chooses the mode, which
    // CreateWindow then applies; with the window open it switches it to full
    // screen. False, with the window as it was, when the display lacks the
    // mode or refuses the switch.
    virtual bool ChangeDisplayMode(int w, int h) = 0;
    virtual void RestoreDisplayMode() = 0;
    virtual bool CreateWindow(const std::string& title, int w, int h, bool fullscreen) = 0;
    virtual bool CreateContext(int colourBits, int depthBits) = 0;
    virtual bool MakeCurrent() = 0;
    virtual void ShowWindow() = 0;
    // The window's full-screen or windowed form (a windowed one at (0, 0),
    // w x h). Set before the mode is asked for, and back after a refusal.
    virtual void SetFullScreenStyle(bool fullscreen, int w, int h) = 0;
    virtual void ShowCursor(bool shown) = 0;
    virtual void SwapBuffers() = 0;
    virtual void DrawableSize(int& w, int& h) = 0;
    virtual bool ReleaseContext() = 0;
    virtual bool DestroyContext() = 0;
    virtual bool DestroyWindow() = 0;
    virtual void QuitVideo() = 0;
    // The sizes the display offers, largest first, each once: the choices
    // for the window's size as for full screen. None when it cannot say.
    virtual std::vector<std::pair<int, int>> DisplaySizes() { return {}; }
    // A new size for the window in its windowed form; false when refused.
    virtual bool ResizeWindow(int, int) { return false; }

    // Event pump: takes one pending event without waiting.
    virtual bool PollEvent(PlatformEvent& ev) = 0;
    // Blocks until an event is pending (used while minimised).
    virtual void WaitEvent() = 0;
    // Queues a Quit event carrying `code` behind what is already pending.
    virtual void PostQuit(int code) = 0;

    // The pointer in window pixels, and moving it there.
    virtual void GetCursorPos(int& x, int& y) = 0;
    virtual void SetCursorPos(int x, int y) = 0;
    // Relative mouse mode hides the pointer and reports motion only.
    virtual void SetRelativeMouse(bool on) = 0;
    virtual bool RelativeMouse() = 0;
    // Horizontal and vertical motion since the last call (relative mode).
    virtual void TakeMouseMotion(int& dx, int& dy) = 0;

    // --- Comfort: vertical sync and the game controller ---
    // Swap interval of the current context: 0 off, 1 on. False when the
    // driver refuses (as under Xvfb).
    virtual bool SetSwapInterval(int interval) = 0;
    // The state of the first connected controller; false, with `state`
    // empty, while none is plugged in. Controllers plugged in or pulled
    // out during play are picked up by the event pump.
    virtual bool GetController(ControllerState& state) = 0;

    // --- Sound ---
    // The game mixes its effects on a fixed number of voices and chooses
    // the voice of every play itself (the sound system keeps the loudest
    // when all are busy). Volumes are 0..1 per ear. None of these waits:
    // without a device OpenAudio fails at once and the game stays silent.
    // Opens the audio device with `voices` voices; false, with `error`
    // telling why, when there is no device.
    virtual bool OpenAudio(int voices, std::string& error) = 0;
    virtual void CloseAudio() = 0;
    // Reads a WAV file into a sound: its handle (0 or more) and its length
    // in milliseconds, or -1 with `error` telling why (missing, unreadable,
    // not a WAV file). Only while the device is open.
    virtual int LoadSound(const std::string& path, uint32_t& lengthMs, std::string& error) = 0;
    // Starts a sound on a voice, replacing what the voice played; a loop
    // repeats until the voice is stopped or given another sound.
    virtual void PlaySound(int voice, int sound, float left, float right, bool loop) = 0;
    // New volumes for what the voice plays (a sound that moves).
    virtual void SetVoiceVolume(int voice, float left, float right) = 0;
    virtual void StopVoice(int voice) = 0;
};

// The platform in force. Tests install their fake before anything runs.
Platform& platform();
void SetPlatform(Platform* p);
