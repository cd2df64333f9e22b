// The soak: the game's own frames run a level for a long time with a player
// that holds the trigger of every weapon in turn, the level loaded anew at
// fixed intervals, every effect and projectile allowed (no effect limit,
// smoke on, rounds refilled every step). It reports the resident memory
// after the first reload and at the end, and fails when the end is 5 % or
// more above it, or when a reload does not bring the level's contents back
// to what the first load made, or grows the texture and model caches past
// what they held at the first reload. Run under LeakSanitizer it
// also shows that nothing of ours is left unfreed at exit.
//
//   kwarnel_soak [--steps N] [--reload-every K] [--steps-per-frame S]
//                [--level FILE] [--source DIR]
//
// It starts in a scratch directory holding main.log and a link to the
// game's Data folder, on the tests' fake platform with a real window and GL
// context (so it needs a display, as the tests do).
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/actor_list.h"
#include "actors/player.h"
#include "actors/thing.h"
#include "app/entry.h"
#include "base/frame_clock.h"
#include "app/gl_window.h"
#include "base/log_file.h"
#include "app/main_loop.h"
#include "base/platform/platform.h"
#include "base/settings.h"
#include "audio/sound.h"
#include "effects/effect_list.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"
#include "support/process_memory.h"
#include "ui/gui.h"
#include "res/model_manager.h"
#include "res/tex_manager.h"
#include "weapons/bonus_list.h"
#include "weapons/bullet_list.h"
#include "weapons/weapon.h"
#include "weapons/weapon_list.h"
#include "world/level.h"

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;  // its shadow and quarantine dwarf our memory
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

namespace {

struct Options {
    long steps = 100000;
    long reloadEvery = 10000;
    unsigned stepsPerFrame = 4;
    std::string level = "Data/Levels/colosseum.lev";
    std::string source = KWARNEL_SOURCE_DIR;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--steps") o.steps = std::atol(value.c_str());
        else if (name == "--reload-every") o.reloadEvery = std::atol(value.c_str());
        else if (name == "--steps-per-frame") o.stepsPerFrame = unsigned(std::atoi(value.c_str()));
        else if (name == "--level") o.level = value;
        else if (name == "--source") o.source = value;
        else return false;
    }
    return argc % 2 == 1 && o.steps > 0 && o.reloadEvery > 0 && o.stepsPerFrame > 0 &&
           o.stepsPerFrame <= 60 && 60 % o.stepsPerFrame == 0;
}

// Every weapon in the player's hands with full rounds.
void ArmFully() {
    for (int32_t n = 0; n < gamePlayer::kSlots; ++n) {
        weWeapon* w = gPlayer.WeaponAt(n);
        if (!w) continue;
        if (!w->owned) {
            w->owned = true;
            w->owner = &gPlayer;
            w->hand = gPlayer.hand;
            if (!w->initialised) w->Init();
        }
        if (w->ammo != -1) w->ammo = w->maxAmmo;
    }
}

// The saw's blade speed, which grows only while its trigger is held.
float BladeSpeed(const weWeapon* w) {
    const auto* saw = dynamic_cast<const weSaw*>(w);
    return saw ? saw->bladeSpeed : 0;
}

// Whether the weapon was used in the frame just run: a weapon with rounds
// (refilled before every frame) has fewer, the saw's blade sped up.
bool UsedThisFrame(const weWeapon& w, float bladeSpeedBefore) {
    return w.ammo != -1 ? w.ammo < w.maxAmmo : BladeSpeed(&w) > bladeSpeedBefore;
}

// Turns steadily so shots strike every wall, walks now and then, takes up
// the next weapon every 150 steps and holds the trigger, letting go for one
// step in ten so the weapons that fire on a press fire too.
class TriggerBot : public CommandSource {
public:
    static constexpr int32_t kSlots[] = {kSlotSaw, kSlotPistol, kSlotMiniPhazer, kSlotMiniGun,
                                         kSlotRocketLuncher, kSlotPhazer, kSlotAtomBomb};

    PlayerCommand Next() override {
        PlayerCommand c;
        c.mouseTurn = 1.7f;
        if (step % 400 < 60) c.moveFlags = kMoveForward;
        else if (step % 400 < 120) c.moveFlags = kMoveBack;
        if (step % 150 == 0) c.slot = kSlots[(step / 150) % 7];
        c.fireHeld = step % 10 != 9;
        c.firePressed = c.fireHeld && !held;
        held = c.fireHeld;
        ++step;
        return c;
    }
    long step = 0;

private:
    bool held = false;
};

constexpr size_t kPeakEffectsAtLeast = 40, kPeakBulletsAtLeast = 8;

// What a freshly loaded level holds, to compare one load with the next.
struct Contents {
    size_t actors = 0, weapons = 0, bonuses = 0;
    bool operator==(const Contents&) const = default;
};

Contents LevelContents() { return {gActorList.Size(), gWeaponList.Size(), gBonusList.Size()}; }

// What the caches hold. The first fights load what the level alone does not
// (projectile models, effect textures), so the count is taken at the first
// reload; a later reload that loaded something again under another name
// would grow it for good.
struct Caches {
    size_t textures = 0, models = 0;
    bool operator==(const Caches&) const = default;
};

Caches CacheContents() { return {gTexManager.Size(), gModelManager.Size()}; }

struct Soak {
    Options o;
    TriggerBot bot;
    long restarts = 0;  // the level was won or lost before its reload was due
    size_t peakEffects = 0, peakBullets = 0;
    long framesUsed[gamePlayer::kSlots] = {};  // frames in which each slot's weapon was used
    Contents firstLoad;
    bool contentsKept = true;
    long reloads = 0;
    Caches atFirstReload;
    bool cachesKept = true;

    bool Start() {
        StartLevel(o.level);
        if (!gLevel.IsLoaded()) return false;
        gGUI.menu.Hide();
        gGUI.console.consoleShown = false;
        gPlayer.SetArmour(100);
        ArmFully();
        commandSource = &bot;
        return true;
    }

    // Steps until `until` steps have run in all; false when the level
    // could not be started again.
    bool Run(long until) {
        while (bot.step < until) {
            gPlayer.health = 1000;  // more than a frame of hits takes: the soak plays on
            ArmFully();
            const float bladeSpeed = BladeSpeed(gPlayer.WeaponAt(kSlotSaw));
            RunFrame();
            peakEffects = std::max(peakEffects, gEffectList.Count());
            peakBullets = std::max(peakBullets, gBulletList.Size());
            for (int32_t n = 0; n < gamePlayer::kSlots; ++n) {
                const weWeapon* w = gPlayer.WeaponAt(n);
                if (w && w->owned && UsedThisFrame(*w, bladeSpeed)) ++framesUsed[n];
            }
            if (gGUI.won || gGUI.lost || !gGUI.gameRunning || gGUI.menu.IsVisible()) {
                // As a player would: the banner gives way to the menu, and
                // the level is chosen again.
                ++restarts;
                for (int i = 0; i < 2000 && !gGUI.menu.IsVisible(); ++i) RunFrame();
                if (!Start()) return false;
            }
        }
        return true;
    }

    // Loads the level anew; every load must give the same level.
    bool Reload() {
        if (!Start()) return false;
        if (!(LevelContents() == firstLoad)) contentsKept = false;
        if (reloads++ == 0) atFirstReload = CacheContents();
        else if (!(CacheContents() == atFirstReload)) cachesKept = false;
        return true;
    }
};

std::string MakeGameDir(const std::string& source) {
    std::string templ = (std::filesystem::temp_directory_path() / "kwarnel-soak-XXXXXX").string();
    if (!mkdtemp(templ.data()) || chdir(templ.c_str()) != 0) return "";
    std::error_code e;
    std::filesystem::create_directory_symlink(std::filesystem::absolute(source) / "Data", "Data", e);
    return e ? "" : templ;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr, "usage: kwarnel_soak [--steps N] [--reload-every K] [--steps-per-frame S(divides 60)] "
                             "[--level FILE] [--source DIR]\n");
        return 2;
    }
    const std::string dir = MakeGameDir(o.source);
    if (dir.empty()) {
        std::fprintf(stderr, "soak: cannot make a game directory\n");
        return 2;
    }
    int failed = 0;
    {
        // Mesa's llvmpipe compiles a shader for every new combination of GL
        // state it meets and keeps it: its memory grows with the variety
        // of what is drawn, over tens of thousands of steps, and would hide
        // ours. softpipe draws the same without compiling anything.
        setenv("GALLIUM_DRIVER", "softpipe", 0);
        FakePlatform fake(true);
        fake.recordSounds = false;  // a record of every sound would grow with the steps
        SetPlatform(&fake);
        gLogFile.Open("main.log", " - Kwarnel Log");
        if (!gGLWindow.Create("Kwarnel", 160, 120, false)) {
            std::fprintf(stderr, "soak: no window (is there a display?)\n");
            return 2;
        }
        InitEngine();
        gSound.Open();
        KeepLoadedLibraries();
        gSettings.maxEffects = 0;  // no limit: every effect the weapons make lives
        gSettings.smoke = true;
        gFrameClock.fps = 60 / o.stepsPerFrame;

        Soak soak;
        soak.o = o;
        if (!soak.Start()) {
            std::fprintf(stderr, "soak: cannot start %s\n", o.level.c_str());
            return 2;
        }
        soak.firstLoad = LevelContents();
        long afterFirstReload = -1;
        bool ran = true;
        for (long next = o.reloadEvery; ran && soak.bot.step < o.steps; next += o.reloadEvery) {
            ran = soak.Run(std::min(next, o.steps));
            if (ran && soak.bot.step < o.steps) {
                ran = soak.Reload();
                if (afterFirstReload < 0) afterFirstReload = ResidentKiB();
                std::printf("reload at step %ld: resident %ld KiB\n", soak.bot.step, ResidentKiB());
                std::fflush(stdout);
            }
        }
        const long atEnd = ResidentKiB();
        const long reloads = (o.steps - 1) / o.reloadEvery;
        std::printf("steps %ld in frames of %u, reloads %ld, restarts after a won or lost level %ld\n",
                    soak.bot.step, o.stepsPerFrame, reloads, soak.restarts);
        std::printf("peak effects %zu, peak projectiles %zu\n", soak.peakEffects, soak.peakBullets);
        if (!ran) {
            std::printf("FAIL: the level could not be started again\n");
            failed = 1;
        }
        if (!soak.contentsKept) {
            std::printf("FAIL: a reload did not give the level of the first load\n");
            failed = 1;
        }
        if (!soak.cachesKept) {
            std::printf("FAIL: a reload grew the texture or model cache (%zu textures, %zu models at the first)\n",
                        soak.atFirstReload.textures, soak.atFirstReload.models);
            failed = 1;
        }
        // The bot's fire keeps about 90 effects and 20 projectiles alive at
        // once, in the short form as in the long one; far fewer means the
        // soak no longer loads what it is meant to.
        if (soak.peakEffects < kPeakEffectsAtLeast || soak.peakBullets < kPeakBulletsAtLeast) {
            std::printf("FAIL: fewer than %zu effects or %zu projectiles at once\n", kPeakEffectsAtLeast,
                        kPeakBulletsAtLeast);
            failed = 1;
        }
        std::printf("frames in which each weapon took rounds (the saw: sped its blade up):");
        for (int32_t slot : TriggerBot::kSlots) std::printf(" %d:%ld", slot, soak.framesUsed[slot]);
        std::printf("\n");
        for (int32_t slot : TriggerBot::kSlots) {
            if (soak.framesUsed[slot] == 0) {
                std::printf("FAIL: the weapon of slot %d was never used\n", slot);
                failed = 1;
            }
        }
        if (afterFirstReload > 0 && atEnd > 0) {
            const double growth = 100.0 * double(atEnd - afterFirstReload) / double(afterFirstReload);
            std::printf("resident memory after the first reload %ld KiB, at the end %ld KiB (%+.2f %%)\n",
                        afterFirstReload, atEnd, growth);
            if (kUnderAddressSanitizer) {
                std::printf("resident memory not judged under AddressSanitizer\n");
            } else if (growth >= 5.0 || growth <= -5.0) {
                std::printf("FAIL: resident memory changed by 5 %% or more\n");
                failed = 1;
            }
        } else if (reloads > 0) {
            std::printf("FAIL: resident memory could not be read\n");
            failed = 1;
        }
        // Shut down as the game does, then free every global as a process
        // end would, so a leak checker sees only what was really lost.
        commandSource = nullptr;
        ResetGameState();  // closes the sound, frees the GL objects, then the window
        SetPlatform(nullptr);
    }
    std::error_code e;
    std::filesystem::remove_all(dir, e);
    std::printf(failed ? "soak FAILED\n" : "soak passed\n");
    return failed;
}
