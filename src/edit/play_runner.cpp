#include "edit/play_runner.h"

#include "base/comfort_settings.h"
#include "app/entry.h"
#include "base/frame_clock.h"
#include "app/gl_window.h"
#include "base/log_file.h"
#include "app/main_loop.h"
#include "base/my_ini_file.h"
#include "base/platform/sdl_platform.h"
#include "base/settings.h"
#include "app/sound_settings.h"
#include "app/window_proc.h"
#include "audio/sound.h"
#include "ui/gui.h"
#include "world/level.h"
#include "play/outcome.h"

namespace {

// The frames of the game until the level's outcome has been shown, as the
// main loop runs them.
int RunUntilTheLevelEnds() {
    Platform& p = platform();
    bool won = false;  // the banner clears its flags when it ends
    for (;;) {
        PlatformEvent ev;
        if (p.PollEvent(ev)) {
            if (ev.type == EventType::Quit) return kPlayClosed;
            WindowProc(ev);
            continue;
        }
        gFrameClock.Tick();
        if (!active) {
            gSound.StopLoops();
            p.WaitEvent();
            gFrameClock.DropSteadyBacklog(p.Ticks());
            continue;
        }
        if (gSettings.quitRequested) return kPlayClosed;
        RunFrame();
        gGLWindow.SwapBuffers();
        won = won || gGUI.won;
        // The banner over, the game goes back to its menu: here, back to
        // the editor.
        if (!levelOutcomePending && !gGUI.IsBannerShown()) return won ? kPlayWon : kPlayLost;
    }
}

}  // namespace

int PlayLevelOnly(const std::string& level) {
    SetPlatform(new SdlPlatform);  // never destroyed, as in the game
    gFrameClock.StartTimer(platform().Ticks());
    gLogFile.Open("main.log", " - Kwarnel Log");
    MyIniFile ini;
    ini.Load("config.ini");
    const int width = ini.GetInt("GRAPHIC", "WIDTH", 640);
    const int height = ini.GetInt("GRAPHIC", "HEIGHT", 480);
    gSettings.maxEffects = ini.GetInt("SPECIAL", "MAXCOUNT", 0);
    gSettings.smoke = ini.GetBool("SPECIAL", "SMOKE", true);
    ReadComfortSettings(ini);
    ReadSoundSettings(ini);
    ini.Close();
    // Always in a window: the editor stays beside it.
    if (!gGLWindow.Create("Kwarnel", width, height, false)) return kPlayFailed;
    ApplyVsync();
    InitEngine();
    gSound.Open();
    StartLevel(level);
    int code = kPlayFailed;
    if (gLevel.IsLoaded()) {
        gGUI.menu.Hide();
        code = RunUntilTheLevelEnds();
    }
    gSound.Close();
    gGLWindow.Destroy();
    return code;
}

std::string PlayedLine(const ChildOutcome& outcome, const std::string& runner) {
    switch (outcome.end) {
        case ChildOutcome::End::NotStarted: return "Could not run " + runner;
        case ChildOutcome::End::Signalled:
            return "Played: the game crashed (signal " + std::to_string(outcome.signal) + ")";
        case ChildOutcome::End::Exited: break;
    }
    switch (outcome.exitStatus) {
        case kPlayWon: return "Played: won";
        case kPlayLost: return "Played: lost";
        case kPlayClosed: return "Played: closed before the end";
        case kPlayFailed: return "Played: the level did not start (see main.log)";
        default: return "Played: the game ended with status " + std::to_string(outcome.exitStatus);
    }
}
