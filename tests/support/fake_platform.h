// The platform for tests: a clock the test sets, dialogs recorded and
// answered from a queue, injected events, and switches that make each stage
// of opening the window fail. With realGL it opens a real (SDL) window and
// GL context underneath, so drawing can be read back with glReadPixels.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/platform/platform.h"

class SdlPlatform;

class FakePlatform : public Platform {
public:
    explicit FakePlatform(bool realGL = false);
    ~FakePlatform() override;

    struct Box {
        std::string caption, text;
        MsgIcon icon;
        MsgButtons buttons;
    };

    // --- what the test sets and reads ---
    uint32_t ticks = 1000;
    uint32_t tickStep = 0;             // added after every Ticks() call
    LocalDateTime now{2024, 5, 17, 9, 3, 7};  // what Now() reports
    std::vector<Box> boxes;
    std::deque<MsgResult> answers;     // empty: OK, or Yes to a question
    std::deque<PlatformEvent> events;
    bool failInitVideo = false, failDisplayMode = false, failCreateWindow = false;
    bool failCreateContext = false, failMakeCurrent = false;
    int closeAfterSwaps = -1;          // queue a Close after that many swaps
    int swaps = 0;
    int cursorX = 0, cursorY = 0;
    int motionX = 0, motionY = 0;
    bool relative = false;
    bool windowFullScreen = false;
    bool windowOpen = false;
    bool cursorShown = true;
    int waits = 0;
    // What a wait brings: time passing, and the event that ends it (none:
    // a Close, since nothing else could arrive).
    uint32_t waitMs = 0;
    std::optional<EventType> wakeWith;

    void Key(int vk, bool down);
    void Type(const std::string& cp1250Text);
    void Push(EventType type);

    // --- Platform ---
    uint32_t Ticks() override;
    LocalDateTime Now() override { return now; }
    MsgResult MessageBox(const std::string& caption, const std::string& text, MsgIcon icon,
                         MsgButtons buttons) override;
    bool InitVideo() override;
    int DesktopBitsPerPixel() override { return 32; }
    bool ChangeDisplayMode(int w, int h) override;
    void RestoreDisplayMode() override {}
    bool CreateWindow(const std::string& title, int w, int h, bool fullscreen) override;
    bool CreateContext(int colourBits, int depthBits) override;
    bool MakeCurrent() override;
    void ShowWindow() override;
    void SetFullScreenStyle(bool fullscreen, int w, int h) override;
    void ShowCursor(bool shown) override { cursorShown = shown; }
    void SwapBuffers() override;
    void DrawableSize(int& w, int& h) override;
    bool ReleaseContext() override;
    bool DestroyContext() override;
    bool DestroyWindow() override;
    void QuitVideo() override;
    std::vector<std::pair<int, int>> DisplaySizes() override { return displaySizes; }
    bool ResizeWindow(int w, int h) override;
    // What DisplaySizes reports; ResizeWindow takes any size unless refused.
    std::vector<std::pair<int, int>> displaySizes = {{1024, 768}, {800, 600}, {640, 480}};
    bool refuseResize = false;
    bool PollEvent(PlatformEvent& ev) override;
    void WaitEvent() override;
    void PostQuit(int code) override;
    void GetCursorPos(int& x, int& y) override;
    void SetCursorPos(int x, int y) override;
    void SetRelativeMouse(bool on) override { relative = on; }
    bool RelativeMouse() override { return relative; }
    void TakeMouseMotion(int& dx, int& dy) override;

    // --- Comfort: vertical sync and the game controller ---
    int swapInterval = -1;             // the last interval asked for
    bool refuseSwapInterval = false;   // the driver refuses, as under Xvfb
    bool controllerConnected = false;  // plugged in: GetController reports `controller`
    ControllerState controller;
    bool SetSwapInterval(int interval) override;
    bool GetController(ControllerState& state) override;

    // --- sound: what was loaded and played, and switches for failures ---
    struct Played {
        int voice, sound;
        std::string file;  // the path the sound was loaded from
        float left, right;
        bool loop;
    };
    bool audioDevice = true;               // false: OpenAudio fails
    bool audioOpen = false;
    std::set<std::string> brokenSounds;    // paths whose LoadSound fails
    uint32_t soundLengthMs = 300;          // the length every loaded sound reports
    bool recordSounds = true;              // false: nothing is appended below
    std::vector<std::string> loadedSounds; // by handle
    std::vector<Played> played;
    std::vector<int> stopped;              // voices, in order
    std::vector<Played> volumeChanges;     // the sound and file of what the voice plays
    int openAudioCalls = 0;
    bool OpenAudio(int voices, std::string& error) override;
    void CloseAudio() override;
    int LoadSound(const std::string& path, uint32_t& lengthMs, std::string& error) override;
    void PlaySound(int voice, int sound, float left, float right, bool loop) override;
    void SetVoiceVolume(int voice, float left, float right) override;
    void StopVoice(int voice) override;

private:
    std::vector<int> voiceSound;           // what each voice plays, -1 nothing
    std::unique_ptr<SdlPlatform> gl;
    int windowW = 0, windowH = 0;
};
