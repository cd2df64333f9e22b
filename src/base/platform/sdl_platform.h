// The game's platform: SDL2 for the window, GL context, events, dialogs and
// the millisecond clock.
#pragma once

#include <deque>
#include <vector>

#include "base/platform/platform.h"

struct SDL_Window;
union SDL_Event;

class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;

    uint32_t Ticks() override;
    LocalDateTime Now() override;
    MsgResult MessageBox(const std::string& caption, const std::string& text, MsgIcon icon,
                         MsgButtons buttons) override;

    bool InitVideo() override;
    int DesktopBitsPerPixel() override;
    bool ChangeDisplayMode(int w, int h) override;
    void RestoreDisplayMode() override;
    bool CreateWindow(const std::string& title, int w, int h, bool fullscreen) override;
    bool CreateContext(int colourBits, int depthBits) override;
    bool MakeCurrent() override;
    void ShowWindow() override;
    void SetFullScreenStyle(bool fullscreen, int w, int h) override;
    void ShowCursor(bool shown) override;
    void SwapBuffers() override;
    void DrawableSize(int& w, int& h) override;
    bool ReleaseContext() override;
    bool DestroyContext() override;
    bool DestroyWindow() override;
    void QuitVideo() override;
    std::vector<std::pair<int, int>> DisplaySizes() override;
    bool ResizeWindow(int w, int h) override;

    bool PollEvent(PlatformEvent& ev) override;
    void WaitEvent() override;
    void PostQuit(int code) override;

    void GetCursorPos(int& x, int& y) override;
    void SetCursorPos(int x, int y) override;
    void SetRelativeMouse(bool on) override;
    bool RelativeMouse() override;
    void TakeMouseMotion(int& dx, int& dy) override;

    // --- Comfort: vertical sync and the game controller ---
    bool SetSwapInterval(int interval) override;
    bool GetController(ControllerState& state) override;
    // How many controllers are open (plugged in and recognised).
    size_t ControllerCount() const { return controllers.size(); }

    // --- Sound ---
    bool OpenAudio(int voices, std::string& error) override;
    void CloseAudio() override;
    int LoadSound(const std::string& path, uint32_t& lengthMs, std::string& error) override;
    void PlaySound(int voice, int sound, float left, float right, bool loop) override;
    void SetVoiceVolume(int voice, float left, float right) override;
    void StopVoice(int voice) override;

    // Turns one SDL event into at most one game event: false when it carries
    // nothing for the game (mouse motion is only summed for TakeMouseMotion,
    // and some text belongs to a key that types nothing). Keys are mapped by
    // physical position. PollEvent and WaitEvent pass every SDL event through
    // here, in order, because the text filter depends on the key before it.
    bool Translate(const SDL_Event& e, PlatformEvent& out);
    // The window, null while there is none (for the platform's own tests).
    SDL_Window* Window() const { return window; }

private:
    void Pump();
    int DisplayIndex() const;
    // Puts the window into full screen at the chosen mode; false, with the
    // window left windowed, when SDL refuses or ends up elsewhere.
    bool EnterFullScreen();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool videoUp = false;
    bool relative = false;
    bool swallowText = false;  // the next text event belongs to a key that types nothing
    int motionX = 0, motionY = 0;
    int cursorX = 0, cursorY = 0;  // the pointer in window pixels
    bool cursorKnown = false;
    // The full-screen mode chosen by ChangeDisplayMode (0 x 0: none yet).
    int modeW = 0, modeH = 0, modeRefresh = 0;
    uint32_t modeFormat = 0;
    std::deque<PlatformEvent> queue;
    // Open game controllers (SDL_GameController handles) with their
    // joystick instance ids, oldest first; the first one steers.
    struct OpenController {
        void* handle;
        int32_t instance;
    };
    std::vector<OpenController> controllers;
    bool controllersUp = false;
    void OpenControllerAt(int deviceIndex);
    void CloseController(int32_t instance);
    void CloseAllControllers();
    // Sound: the device is open while audioUp; chunks are Mix_Chunk, freed
    // when the device closes.
    bool audioUp = false;
    int voiceCount = 0;
    std::vector<void*> chunks;
};
