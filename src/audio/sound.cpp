#include "audio/sound.h"

#include <algorithm>
#include <cmath>

#include "base/log_file.h"
#include "base/platform/platform.h"
#include "base/text.h"

namespace {

struct SoundInfo {
    const char* file;
    bool loop;
    // One at a time: a new play is dropped while the last still sounds (the
    // player's cry when a blast hurts it in every step).
    bool single;
};

constexpr SoundInfo kSounds[size_t(SoundId::Count)] = {
    {"saw-shot.wav", true, false},
    {"pistol-shot.wav", false, false},
    {"miniphazer-shot.wav", false, false},
    {"minigun-shot.wav", true, false},
    {"minigun-spin.wav", true, false},
    {"rocket-shot.wav", false, false},
    {"phazer-shot.wav", false, false},
    {"nuke-shot.wav", false, false},
    {"wall-hit.wav", false, false},
    {"rocket-flight.wav", true, false},
    {"explosion.wav", false, false},
    {"nuke.wav", false, false},
    {"enemy-shot.wav", false, false},
    {"enemy-death.wav", false, false},
    {"player-hurt.wav", false, true},
    {"player-death.wav", false, true},
    {"pickup-weapon.wav", false, false},
    {"pickup-ammo.wav", false, false},
    {"pickup-health.wav", false, false},
    {"pickup-armour.wav", false, false},
    {"win.wav", false, false},
    {"lose.wav", false, false},
    {"menu-hover.wav", false, false},
    {"menu-click.wav", false, false},
};

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// What the far ear keeps of a sound straight to the other side.
constexpr float kFarEar = 0.2f;
// A loop's volume is sent again only when it changed by more than this.
constexpr float kVolumeStep = 0.01f;

const SoundInfo& Info(SoundId id) { return kSounds[size_t(id)]; }

}  // namespace

const char* SoundFileName(SoundId id) { return id < SoundId::Count ? Info(id).file : ""; }
bool SoundLoops(SoundId id) { return id < SoundId::Count && Info(id).loop; }

EarGains SoundSystem::Placed(mathVector from, float heading, mathVector at) {
    const float dx = at.x - from.x, dz = at.z - from.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    if (!(d < kHearing)) return {};  // also NaN
    // Squared fall-off: near sounds stand out, far ones fade gently out.
    const float near = 1.0f - d / kHearing;
    const float gain = near * near;
    // The player looks along (sin h, 0, -cos h); its right hand is
    // (cos h, 0, sin h). pan is -1 straight left, 1 straight right; a sound
    // inside the player's own body is centred.
    float pan = 0;
    if (d > 0.5f) {
        const float h = heading * kDegToRad;
        pan = (dx * std::cos(h) + dz * std::sin(h)) / d;
        pan = std::clamp(pan, -1.0f, 1.0f);
    }
    const float fade = 1.0f - kFarEar;
    return {gain * std::min(1.0f, 1.0f - fade * pan), gain * std::min(1.0f, 1.0f + fade * pan)};
}

bool SoundSystem::Open(const std::string& folder) {
    Close();
    Platform& p = platform();
    std::string error;
    if (!p.OpenAudio(kVoices, error)) {
        gLogFile.Error(CP("DZWIEK(): Brak urządzenia dźwiękowego, gra bez dźwięku: ") + error);
        return false;
    }
    open = true;
    for (size_t i = 0; i < size_t(SoundId::Count); ++i) {
        const std::string path = folder + "/" + kSounds[i].file;
        error.clear();
        handles[i] = p.LoadSound(path, lengths[i], error);
        if (handles[i] < 0) gLogFile.Error("DZWIEK( " + path + CP(" ): Nie można wczytać dźwięku: ") + error);
    }
    return true;
}

void SoundSystem::Close() {
    if (open) platform().CloseAudio();
    open = false;
    handles.fill(-1);
    lengths.fill(0);
    voices = {};
}

void SoundSystem::SetVolumes(int master_, int effects_) {
    master = std::clamp(master_, 0, 100);
    effects = std::clamp(effects_, 0, 100);
}

void SoundSystem::SetListener(mathVector position, float heading_) {
    listener = position;
    heading = heading_;
}

void SoundSystem::Play(SoundId id, mathVector at) {
    if (!open) return;
    Start(id, nullptr, Placed(listener, heading, at), false);
}

void SoundSystem::Play(SoundId id) {
    if (!open) return;
    Start(id, nullptr, {1, 1}, false);
}

void SoundSystem::Loop(SoundId id, const void* owner, mathVector at, float level) {
    if (!open) return;
    EarGains g = Placed(listener, heading, at);
    g.left *= level;
    g.right *= level;
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices[size_t(i)];
        if (!v.busy || !v.loop || v.id != id || v.owner != owner) continue;
        v.kept = true;
        if (std::fabs(g.left - v.gains.left) > kVolumeStep || std::fabs(g.right - v.gains.right) > kVolumeStep) {
            v.gains = g;
            Send(i, g, false);
        }
        return;
    }
    Start(id, owner, g, true);
}

void SoundSystem::Loop(SoundId id, const void* owner, float level) {
    if (!open) return;
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices[size_t(i)];
        if (!v.busy || !v.loop || v.id != id || v.owner != owner) continue;
        v.kept = true;
        if (std::fabs(level - v.gains.left) > kVolumeStep) {
            v.gains = {level, level};
            Send(i, v.gains, false);
        }
        return;
    }
    Start(id, owner, {level, level}, true);
}

void SoundSystem::EndStep() {
    if (!open) return;
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices[size_t(i)];
        if (v.busy && v.loop && !v.kept) Free(i);
        v.kept = false;
    }
}

void SoundSystem::StopLoops() {
    if (!open) return;
    for (int i = 0; i < kVoices; ++i)
        if (voices[size_t(i)].busy && voices[size_t(i)].loop) Free(i);
}

// Gives the sound a voice: a free one, else the quietest one if the new
// sound is louder; otherwise the new sound is not played.
void SoundSystem::Start(SoundId id, const void* owner, EarGains gains, bool loop) {
    if (id >= SoundId::Count || handles[size_t(id)] < 0) return;
    if (Info(id).loop != loop) return;  // a loop only through Loop, a one-shot only through Play
    const float loudness = gains.Loudness();
    if (loudness * Volume() < kInaudible) return;
    const uint32_t now = platform().Ticks();
    int chosen = -1;
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices[size_t(i)];
        // A one-shot's voice is free again once its sound has ended.
        if (v.busy && !v.loop && int32_t(now - v.endTick) >= 0) v.busy = false;
        if (v.busy && v.id == id && Info(id).single) return;
    }
    for (int i = 0; i < kVoices && chosen < 0; ++i)
        if (!voices[size_t(i)].busy) chosen = i;
    if (chosen < 0) {
        int quietest = 0;
        for (int i = 1; i < kVoices; ++i)
            if (voices[size_t(i)].gains.Loudness() < voices[size_t(quietest)].gains.Loudness()) quietest = i;
        if (!(loudness > voices[size_t(quietest)].gains.Loudness())) return;
        chosen = quietest;
    }
    Voice& v = voices[size_t(chosen)];
    v.busy = true;
    v.loop = loop;
    v.kept = loop;
    v.id = id;
    v.owner = owner;
    v.gains = gains;
    v.endTick = now + lengths[size_t(id)];
    Send(chosen, gains, true);
}

void SoundSystem::Send(int voice, EarGains gains, bool start) {
    const float volume = Volume();
    const float left = gains.left * volume, right = gains.right * volume;
    const Voice& v = voices[size_t(voice)];
    if (start)
        platform().PlaySound(voice, handles[size_t(v.id)], left, right, v.loop);
    else
        platform().SetVoiceVolume(voice, left, right);
}

void SoundSystem::Free(int voice) {
    platform().StopVoice(voice);
    voices[size_t(voice)] = Voice{};
}
