// The game's sound effects: the events of the world and the interface ask
// for a sound by its id, with the place it comes from (or none, for the
// player's own sounds and the menu's), and the sound system decides how loud
// it is in each ear, which of a limited number of voices it gets, and hands
// it to the platform. It never touches game state and never rolls the
// game's dice, so a game plays out the same with sound on or off.
//
// Closed (the start state, and after a failed Open) every call is a cheap
// no-op: a machine without an audio device plays the same game in silence.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/math_vector.h"

enum class SoundId : uint8_t {
    SawShot,         // loop, while the saw's trigger is held
    PistolShot,
    MiniPhazerShot,
    MiniGunShot,     // loop, while the minigun fires
    MiniGunSpin,     // loop, while its barrels turn; as loud as they are fast
    RocketShot,
    PhazerShot,
    NukeShot,        // the NUKE placed
    WallHit,         // a bullet against a wall
    RocketFlight,    // loop, on every rocket in flight
    Explosion,
    Nuke,            // the NUKE going off
    EnemyShot,
    EnemyDeath,
    PlayerHurt,
    PlayerDeath,
    PickupWeapon,
    PickupAmmo,
    PickupHealth,
    PickupArmour,
    Win,
    Lose,
    MenuHover,
    MenuClick,
    Count
};

// The file a sound is read from, under the sounds' folder: "pistol-shot.wav".
const char* SoundFileName(SoundId id);
// Whether the sound is made to repeat (played with SoundSystem::Loop).
bool SoundLoops(SoundId id);

// Volumes of one play, 0..1 per ear.
struct EarGains {
    float left = 0, right = 0;
    float Loudness() const { return left > right ? left : right; }
};

class SoundSystem {
public:
    SoundSystem() { handles.fill(-1); }
    static constexpr int kVoices = 8;
    // Beyond this distance a sound of the world is not heard (the reach in
    // which actors think and projectiles strike).
    static constexpr float kHearing = 100.0f;
    // Below this a play is not worth a voice.
    static constexpr float kInaudible = 0.01f;

    // Opens the audio device and reads every sound from `folder`. Without a
    // device: one log line, closed, false. A sound file that is missing or
    // broken: one log line each; that sound stays silent, the rest play.
    bool Open(const std::string& folder = "Data/Sounds");
    // Stops every voice and closes the device; safe when closed.
    void Close();
    bool IsOpen() const { return open; }

    // The master and the effects volume, 0..100 each (clamped); both apply.
    void SetVolumes(int master, int effects);
    int MasterVolume() const { return master; }
    int EffectsVolume() const { return effects; }

    // Where the player stands and where it looks (its heading: 0 looks
    // along -z, 90 along +x). Set at the start of every update step.
    void SetListener(mathVector position, float heading);

    // A sound of the world at `at`: fainter with distance, panned to the
    // side it comes from.
    void Play(SoundId id, mathVector at);
    // The player's own sound or the interface's: full and centred.
    void Play(SoundId id);
    // A looped sound that lasts while its owner asks for it: call it in every
    // update step; the first EndStep without a call stops it. `level` scales
    // it (the minigun's spin follows its barrels). The owner is only compared,
    // never followed.
    void Loop(SoundId id, const void* owner, mathVector at, float level = 1.0f);
    void Loop(SoundId id, const void* owner, float level = 1.0f);
    // The end of an update step: loops not asked for during it stop.
    void EndStep();
    // Stops every loop (the game paused behind the console or the menu).
    void StopLoops();

    // The ear volumes of a sound at `at` heard by a listener at `listener`
    // looking along `heading`, before the volume settings: 1 at the
    // listener, falling to 0 at kHearing; a sound straight to one side
    // keeps a fifth of its volume in the far ear.
    static EarGains Placed(mathVector listener, float heading, mathVector at);

private:
    struct Voice {
        bool busy = false;
        bool loop = false;
        bool kept = false;     // a loop asked for in this step
        SoundId id = SoundId::Count;
        const void* owner = nullptr;
        EarGains gains;        // before the volume settings
        uint32_t endTick = 0;  // when a one-shot has finished
    };
    void Start(SoundId id, const void* owner, EarGains gains, bool loop);
    void Send(int voice, EarGains gains, bool start);
    void Free(int voice);
    float Volume() const { return float(master) * float(effects) / 10000.0f; }

    bool open = false;
    int master = 100, effects = 100;
    mathVector listener;
    float heading = 0;
    std::array<int, size_t(SoundId::Count)> handles{};
    std::array<uint32_t, size_t(SoundId::Count)> lengths{};
    std::array<Voice, kVoices> voices{};
};

extern SoundSystem gSound;
