/*
 * Stands in for the operating system in tests. Input comes from an event queue, the clock advances
 * on reads and waits, message boxes are answered from a list, and sound calls are logged instead
 * of played. When built with realGL, window and context calls also go to an SdlPlatform held in
 * gl; otherwise they succeed unless a failure flag is set, and those flags are tested before gl is
 * touched. Audio never reaches gl: OpenAudio sizes voiceSound, and the playback calls do nothing
 * until it has succeeded.
 */
#include "support/fake_platform.h"

#include "base/platform/sdl_platform.h"

FakePlatform::FakePlatform(bool realGL) {
    if (realGL) gl = std::make_unique<SdlPlatform>();
}

FakePlatform::~FakePlatform() = default;

void FakePlatform::Key(int vk, bool down) {
    PlatformEvent ev;
    ev.type = down ? EventType::KeyDown : EventType::KeyUp;
    ev.key = vk;
    events.push_back(ev);
}

void FakePlatform::Type(const std::string& text) {
    PlatformEvent ev;
    ev.type = EventType::Text;
    ev.text = text;
    events.push_back(ev);
}

void FakePlatform::Push(EventType type) {
    PlatformEvent ev;
    ev.type = type;
    events.push_back(ev);
}

// Returns the time before the step is added: from 0 with a tickStep of 10, three calls give 0, 10
// and 20. Code that polls the clock therefore sees time pass without really waiting.
uint32_t FakePlatform::Ticks() {
    uint32_t now = ticks;
    ticks += tickStep;
    return now;
}

MsgResult FakePlatform::MessageBox(const std::string& caption, const std::string& text, MsgIcon icon,
                                   MsgButtons buttons) {
    boxes.push_back({caption, text, icon, buttons});
    // Answers are used up in order; once they run out, a yes/no box gets Yes and any other gets
    // Ok, so a test never blocks here.
    if (!answers.empty()) {
        MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
}

namespace {

// An X server started without -noreset (as a plain xvfb-run starts it)
// resets when its last client leaves, and a window opened during the reset
// finds no display. Each test opens and closes its own window, so one
// platform keeps the video up for the whole test process (the subsystem
// counts its users) and the server never sees the last client go.
void HoldVideoForTheProcess() {
    static SdlPlatform holder;
    // A static initialiser runs once, so later calls do not add further users of the video
    // subsystem.
    static const bool held = holder.InitVideo();
    (void)held;
}

}  // namespace

bool FakePlatform::InitVideo() {
    if (failInitVideo) return false;
    if (!gl) return true;
    // Taken before gl's own start, so that a later QuitVideo on gl is not the last user leaving.
    HoldVideoForTheProcess();
    return gl->InitVideo();
}

bool FakePlatform::ChangeDisplayMode(int, int) { return !failDisplayMode; }

bool FakePlatform::CreateWindow(const std::string& title, int w, int h, bool fullscreen) {
    if (failCreateWindow) return false;
    // The request is recorded before the window is opened, so it can be read even if opening
    // fails.
    windowW = w;
    windowH = h;
    windowFullScreen = fullscreen;
    // The real window underneath is never full screen: tests must not
    // change the display.
    windowOpen = gl ? gl->CreateWindow(title, w, h, false) : true;
    return windowOpen;
}

bool FakePlatform::CreateContext(int colourBits, int depthBits) {
    if (failCreateContext) return false;
    return gl ? gl->CreateContext(colourBits, depthBits) : true;
}

bool FakePlatform::MakeCurrent() {
    if (failMakeCurrent) return false;
    return gl ? gl->MakeCurrent() : true;
}

void FakePlatform::ShowWindow() {
    if (gl) gl->ShowWindow();
}

bool FakePlatform::ResizeWindow(int w, int h) {
    if (refuseResize || !windowOpen || windowFullScreen) return false;
    // Only the recorded size changes. With a real window, DrawableSize still reports what gl says.
    windowW = w;
    windowH = h;
    return true;
}

void FakePlatform::SetFullScreenStyle(bool fullscreen, int, int) { windowFullScreen = fullscreen; }

void FakePlatform::SwapBuffers() {
    ++swaps;
    if (gl) gl->SwapBuffers();
    // Equality queues Close once: with closeAfterSwaps at 3, the third swap does it and the fourth
    // does not. A negative value turns this off.
    if (closeAfterSwaps >= 0 && swaps == closeAfterSwaps) Push(EventType::Close);
}

void FakePlatform::DrawableSize(int& w, int& h) {
    if (gl) return gl->DrawableSize(w, h);
    w = windowW;
    h = windowH;
}

bool FakePlatform::ReleaseContext() { return gl ? gl->ReleaseContext() : true; }
bool FakePlatform::DestroyContext() { return gl ? gl->DestroyContext() : true; }

bool FakePlatform::DestroyWindow() {
    windowOpen = false;
    return gl ? gl->DestroyWindow() : true;
}

void FakePlatform::QuitVideo() {
    if (gl) gl->QuitVideo();
}

bool FakePlatform::PollEvent(PlatformEvent& ev) {
    if (events.empty()) return false;
    ev = events.front();
    events.pop_front();
    return true;
}

void FakePlatform::WaitEvent() {
    ++waits;
    ticks += waitMs;
    if (wakeWith) {
        // Used for one wait only, and queued behind events already there.
        Push(*wakeWith);
        wakeWith.reset();
    }
    // Nothing can arrive from outside: a test that minimises must queue the
    // restore itself, so an empty queue here would wait forever.
    if (events.empty()) Push(EventType::Close);
}

void FakePlatform::PostQuit(int code) {
    PlatformEvent ev;
    ev.type = EventType::Quit;
    ev.code = code;
    events.push_back(ev);
}

void FakePlatform::GetCursorPos(int& x, int& y) {
    x = cursorX;
    y = cursorY;
}

void FakePlatform::SetCursorPos(int x, int y) {
    cursorX = x;
    cursorY = y;
}

void FakePlatform::TakeMouseMotion(int& dx, int& dy) {
    dx = motionX;
    dy = motionY;
    // Cleared once handed over, so the same movement is not counted twice.
    motionX = motionY = 0;
}

bool FakePlatform::SetSwapInterval(int interval) {
    swapInterval = interval;
    return !refuseSwapInterval;
}

bool FakePlatform::GetController(ControllerState& state) {
    // With no controller the caller gets a default state, not its old contents.
    state = controllerConnected ? controller : ControllerState{};
    return controllerConnected;
}

bool FakePlatform::OpenAudio(int voices, std::string& error) {
    ++openAudioCalls;
    if (!audioDevice) {
        error = "no device (fake)";
        return false;
    }
    audioOpen = true;
    // One entry per voice, with -1 for silent. A negative count is raised to 0 first, since the
    // cast would turn it into a huge size.
    voiceSound.assign(size_t(voices > 0 ? voices : 0), -1);
    return true;
}

// loadedSounds is kept, so handles go on counting after a reopen.
void FakePlatform::CloseAudio() {
    audioOpen = false;
    voiceSound.clear();
}

int FakePlatform::LoadSound(const std::string& path, uint32_t& lengthMs, std::string& error) {
    lengthMs = 0;
    if (!audioOpen || brokenSounds.count(path)) {
        error = "cannot read (fake)";
        return -1;
    }
    lengthMs = soundLengthMs;
    loadedSounds.push_back(path);
    // The handle is the index of the path just added: the first load gives 0, and loading the same
    // path again gives a new handle.
    return int(loadedSounds.size()) - 1;
}

void FakePlatform::PlaySound(int voice, int sound, float left, float right, bool loop) {
    if (!audioOpen || voice < 0 || size_t(voice) >= voiceSound.size()) return;
    // Stored even when logging is off, because SetVoiceVolume looks the sound up later.
    voiceSound[size_t(voice)] = sound;
    if (!recordSounds) return;
    const std::string file = sound >= 0 && size_t(sound) < loadedSounds.size() ? loadedSounds[size_t(sound)] : "";
    played.push_back({voice, sound, file, left, right, loop});
}

void FakePlatform::SetVoiceVolume(int voice, float left, float right) {
    if (!audioOpen || voice < 0 || size_t(voice) >= voiceSound.size() || !recordSounds) return;
    const int sound = voiceSound[size_t(voice)];
    const std::string file = sound >= 0 && size_t(sound) < loadedSounds.size() ? loadedSounds[size_t(sound)] : "";
    volumeChanges.push_back({voice, sound, file, left, right, true});
}

void FakePlatform::StopVoice(int voice) {
    if (!audioOpen || voice < 0 || size_t(voice) >= voiceSound.size()) return;
    voiceSound[size_t(voice)] = -1;
    if (recordSounds) stopped.push_back(voice);
}
