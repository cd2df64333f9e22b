// Writes the game's sound effects, one WAV file per event, into a folder
// (default Data/Sounds): mono, 16-bit, 22 050 Hz. Every sound is synthesised
// here from tones and noise with envelopes and simple filters; the noise
// comes from our own small generator with a fixed seed per sound, so the
// files are the same byte for byte on every run.
//   make_sounds [output folder]
//
// Each sound is normalised to about -1 dBFS peak. The loops (the saw's buzz,
// the minigun's spin and rattle, a rocket in flight) are cut at rising zero
// crossings at both ends, so that they repeat without a click.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/file_handle.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
using Samples = std::vector<double>;

// xorshift32: tiny, and the same on every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed ? seed : 1) {}
    // -1 .. 1
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 2147483647.5 - 1.0;
    }

private:
    uint32_t state;
};

int Count(double seconds) { return int(std::lround(seconds * kRate)); }
double Time(int i) { return double(i) / kRate; }

// An oscillator whose frequency may change per sample: the phase is summed,
// so sweeps stay smooth.
class Osc {
public:
    // shape: 0 sine, 1 saw, 2 square, 3 triangle
    explicit Osc(int shape_) : shape(shape_) {}
    double Next(double freq) {
        const double p = phase;
        phase += freq / kRate;
        phase -= std::floor(phase);
        switch (shape) {
        case 1: return 2 * p - 1;
        case 2: return p < 0.5 ? 1 : -1;
        case 3: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        default: return std::sin(2 * kPi * p);
        }
    }

private:
    int shape;
    double phase = 0;
};

// One-pole low pass; `cutoff` in Hz, may change per sample.
class LowPass {
public:
    double Next(double x, double cutoff) {
        const double a = 1 - std::exp(-2 * kPi * cutoff / kRate);
        y += a * (x - y);
        return y;
    }

private:
    double y = 0;
};

// The difference from a low pass: what is above the cutoff.
class HighPass {
public:
    double Next(double x, double cutoff) { return x - low.Next(x, cutoff); }

private:
    LowPass low;
};

// Attack in seconds, then an exponential decay with time constant `tau`.
double Env(double t, double attack, double tau) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// A short fade at the end, so that a one-shot ends at silence.
void FadeOut(Samples& s, double seconds) {
    const int n = std::min<int>(Count(seconds), int(s.size()));
    for (int i = 0; i < n; ++i) s[s.size() - 1 - i] *= double(i) / n;
}

// A little room: a few feedback echoes, 30 to 50 ms apart.
void Reverb(Samples& s, double amount) {
    const int delays[3] = {Count(0.031), Count(0.041), Count(0.053)};
    Samples out = s;
    for (int d : delays)
        for (size_t i = d; i < out.size(); ++i) out[i] += amount * out[i - d] / 3;
    s = out;
}

void Normalise(Samples& s) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    if (peak == 0) return;
    const double gain = 0.891 / peak;  // -1 dBFS
    for (double& v : s) v *= gain;
}

// Keeps the part from the first to the last rising zero crossing: played
// over and over, the end runs into the start without a step.
void CutLoop(Samples& s) {
    auto rising = [&](size_t i) { return s[i - 1] < 0 && s[i] >= 0; };
    size_t first = 1, last = s.size() - 1;
    while (first < s.size() && !rising(first)) ++first;
    while (last > first && !rising(last)) --last;
    if (last <= first) return;
    s = Samples(s.begin() + long(first), s.begin() + long(last));
    s[0] = 0;  // the crossing itself
}

Samples Make(double seconds, const std::function<double(int, double)>& sample) {
    Samples s(size_t(Count(seconds)));
    for (int i = 0; i < int(s.size()); ++i) s[i] = sample(i, Time(i));
    return s;
}

// --- the sounds -----------------------------------------------------------

// The saw: a buzzing blade, two sawtooth tones a little apart with grit.
Samples SawLoop() {
    Osc a(1), b(1);
    Noise n(11);
    LowPass lp;
    return Make(0.4, [&](int, double t) {
        const double wobble = 1 + 0.03 * std::sin(2 * kPi * 12 * t);
        const double v = a.Next(118 * wobble) + 0.7 * b.Next(237 * wobble) + 0.25 * n.Next();
        return lp.Next(v, 2600);
    });
}

// The pistol: a sharp crack of bright noise over a short low knock.
Samples PistolShot() {
    Noise n(21);
    HighPass hp;
    Osc knock(0);
    return Make(0.3, [&](int, double t) {
        const double crack = hp.Next(n.Next(), 1500) * Env(t, 0.001, 0.018);
        const double body = knock.Next(170 - 80 * t) * Env(t, 0.002, 0.045);
        return crack + 0.8 * body;
    });
}

// A phazer: a humming tone that zaps downward; the mini phazer is higher
// and shorter, the phazer lower, longer and doubled.
Samples MiniPhazerShot() {
    Osc zap(2), hum(0);
    LowPass lp;
    return Make(0.3, [&](int, double t) {
        const double f = 300 + 1500 * std::exp(-t / 0.05);
        const double v = 0.6 * zap.Next(f) + 0.5 * hum.Next(f * 0.5);
        return lp.Next(v, 4000) * Env(t, 0.003, 0.08);
    });
}

Samples PhazerShot() {
    Osc a(1), b(1), hum(0);
    LowPass lp;
    return Make(0.45, [&](int, double t) {
        const double f = 120 + 900 * std::exp(-t / 0.09);
        const double v = 0.5 * a.Next(f) + 0.5 * b.Next(f * 1.012) + 0.6 * hum.Next(60);
        return lp.Next(v, 3000) * Env(t, 0.004, 0.14);
    });
}

// The minigun's barrels turning: a steady whine over a low whirr.
Samples MiniGunSpinLoop() {
    Osc whine(0), whirr(3);
    Noise n(41);
    LowPass lp;
    return Make(0.4, [&](int, double t) {
        const double flutter = 1 + 0.15 * std::sin(2 * kPi * 30 * t);
        return 0.5 * whine.Next(660) * flutter + 0.5 * whirr.Next(110) + 0.2 * lp.Next(n.Next(), 800);
    });
}

// The minigun firing: a rattle, a bright click twenty times a second.
Samples MiniGunRattleLoop() {
    Noise n(43);
    HighPass hp;
    Osc knock(0);
    const double period = 0.05;
    return Make(0.4, [&](int, double t) {
        const double local = std::fmod(t, period);
        const double click = hp.Next(n.Next(), 1200) * Env(local, 0.0005, 0.006);
        return click + 0.7 * knock.Next(140) * Env(local, 0.001, 0.012);
    });
}

// The rocket launcher: a deep thump and a hiss of the motor lighting.
Samples RocketShot() {
    Osc thump(0);
    Noise n(51);
    LowPass lp;
    return Make(0.45, [&](int, double t) {
        const double boom = thump.Next(90 - 50 * t) * Env(t, 0.003, 0.08);
        const double hiss = lp.Next(n.Next(), 2500) * Env(t, 0.01, 0.15);
        return boom + 0.6 * hiss;
    });
}

// Placing the NUKE: two short beeps of the bomb arming itself.
Samples NukeShot() {
    Osc beep(2);
    LowPass lp;
    return Make(0.35, [&](int, double t) {
        const double local = t < 0.15 ? t : t - 0.18;
        const bool on = (t < 0.12) || (t >= 0.18 && t < 0.30);
        const double f = t < 0.15 ? 880 : 1175;
        return on ? lp.Next(beep.Next(f), 3000) * Env(local, 0.002, 0.2) : lp.Next(0, 3000);
    });
}

// A bullet against a wall: a short ping over a dull tick.
Samples WallHit() {
    Noise n(61);
    HighPass hp;
    Osc ping(0);
    return Make(0.15, [&](int, double t) {
        return hp.Next(n.Next(), 800) * Env(t, 0.0005, 0.01) + 0.5 * ping.Next(1250) * Env(t, 0.001, 0.03);
    });
}

// A rocket in flight: the roar of its motor, a wavering band of noise.
Samples RocketFlightLoop() {
    Noise n(71);
    LowPass lp1, lp2;
    HighPass hp;
    Osc tone(3);
    return Make(0.6, [&](int, double t) {
        const double roar = hp.Next(lp2.Next(lp1.Next(n.Next(), 1400), 1400), 200);
        return 2.5 * roar + 0.2 * tone.Next(190 + 10 * std::sin(2 * kPi * 5 * t));
    });
}

// An explosion: a burst of noise whose brightness falls away, a low boom
// under it, and a little room.
Samples Explosion() {
    Noise n(81);
    LowPass lp1, lp2;
    Osc boom(0);
    Samples s = Make(1.4, [&](int, double t) {
        const double cutoff = 200 + 3000 * std::exp(-t / 0.12);
        const double rumble = lp2.Next(lp1.Next(n.Next(), cutoff), cutoff);
        return (1.8 * rumble + 0.6 * boom.Next(55 - 20 * t)) * Env(t, 0.004, 0.3);
    });
    Reverb(s, 0.5);
    FadeOut(s, 0.05);
    return s;
}

// The NUKE going off: longer and lower than any explosion, a rumble that
// rolls on.
Samples Nuke() {
    Noise n(91);
    LowPass lp1, lp2, lp3;
    Osc boom(0), sub(0);
    Samples s = Make(1.9, [&](int, double t) {
        const double cutoff = 90 + 1200 * std::exp(-t / 0.25);
        const double rumble = lp3.Next(lp2.Next(lp1.Next(n.Next(), cutoff), cutoff), cutoff);
        const double roll = 1 + 0.3 * std::sin(2 * kPi * 3 * t);
        return (3.0 * rumble * roll + 0.7 * boom.Next(40 - 10 * t) + 0.4 * sub.Next(28)) * Env(t, 0.01, 0.6);
    });
    Reverb(s, 0.7);
    FadeOut(s, 0.1);
    return s;
}

// An enemy's shot: a buzzing square that drops in pitch.
Samples EnemyShot() {
    Osc sq(2);
    Noise n(101);
    LowPass lp;
    return Make(0.25, [&](int, double t) {
        const double f = 400 + 900 * std::exp(-t / 0.04);
        return lp.Next(sq.Next(f) + 0.3 * n.Next(), 3500) * Env(t, 0.002, 0.06);
    });
}

// An enemy dying: a falling growl that breaks up into noise.
Samples EnemyDeath() {
    Osc growl(1), sub(0);
    Noise n(111);
    LowPass lp;
    Samples s = Make(0.9, [&](int, double t) {
        const double f = 55 + 180 * std::exp(-t / 0.3);
        const double v = growl.Next(f) + 0.6 * sub.Next(f / 2) + 0.5 * n.Next() * (t / 0.9);
        return lp.Next(v, 1800) * Env(t, 0.01, 0.3);
    });
    FadeOut(s, 0.05);
    return s;
}

// The player hurt: a short grunt, a buzzing tone through a vowel-like band.
Samples PlayerHurt() {
    Osc voice(1);
    LowPass lp1;
    HighPass hp;
    return Make(0.3, [&](int, double t) {
        const double f = 165 - 60 * t;
        return hp.Next(lp1.Next(voice.Next(f), 900), 250) * Env(t, 0.01, 0.09);
    });
}

// The player dying: a long fall of the same voice.
Samples PlayerDeath() {
    Osc voice(1), under(0);
    LowPass lp1;
    HighPass hp;
    Samples s = Make(1.3, [&](int, double t) {
        const double f = 60 + 200 * std::exp(-t / 0.45);
        const double v = voice.Next(f) + 0.5 * under.Next(f * 0.5);
        return hp.Next(lp1.Next(v, 700 + 400 * std::exp(-t / 0.3)), 80) * Env(t, 0.02, 0.45);
    });
    Reverb(s, 0.4);
    FadeOut(s, 0.05);
    return s;
}

// Notes one after another, each with a soft attack and decay.
Samples Notes(const std::vector<double>& freqs, double step, double tau, int shape, double total) {
    std::vector<Osc> osc(freqs.size(), Osc(shape));
    LowPass lp;
    return Make(total, [&](int, double t) {
        double v = 0;
        for (size_t k = 0; k < freqs.size(); ++k) {
            const double start = step * double(k);
            if (t >= start) v += osc[k].Next(freqs[k]) * Env(t - start, 0.004, tau);
        }
        return lp.Next(v, 5000);
    });
}

// Pick-ups: a weapon gets a rising three-note call, ammunition a double
// metallic click, health a soft rising sweep, armour a metallic clang.
Samples PickupWeapon() { return Notes({523.25, 659.25, 783.99}, 0.07, 0.08, 3, 0.4); }

Samples PickupAmmo() {
    Noise n(131);
    HighPass hp;
    Osc ring(0);
    return Make(0.2, [&](int, double t) {
        const double local = t < 0.08 ? t : t - 0.08;
        return hp.Next(n.Next(), 2000) * Env(local, 0.0005, 0.008) + 0.4 * ring.Next(2200) * Env(local, 0.001, 0.03);
    });
}

Samples PickupHealth() {
    Osc a(0), b(0);
    return Make(0.35, [&](int, double t) {
        const double f = 400 + 1400 * t;
        return (a.Next(f) + 0.4 * b.Next(2 * f)) * Env(t, 0.02, 0.12);
    });
}

Samples PickupArmour() {
    Osc p1(0), p2(0), p3(0);
    Noise n(141);
    Samples s = Make(0.45, [&](int, double t) {
        return 0.6 * p1.Next(523) * Env(t, 0.001, 0.15) + 0.4 * p2.Next(1187) * Env(t, 0.001, 0.09) +
               0.3 * p3.Next(2034) * Env(t, 0.001, 0.05) + 0.3 * n.Next() * Env(t, 0.0005, 0.004);
    });
    FadeOut(s, 0.02);
    return s;
}

// The banners: a rising major fanfare for a win, a falling minor one for a
// loss.
Samples Win() {
    Samples s = Notes({523.25, 659.25, 783.99, 1046.5}, 0.18, 0.35, 3, 1.6);
    Reverb(s, 0.5);
    FadeOut(s, 0.1);
    return s;
}

Samples Lose() {
    Samples s = Notes({392.0, 311.13, 261.63, 196.0}, 0.25, 0.4, 1, 1.6);
    Reverb(s, 0.5);
    FadeOut(s, 0.1);
    return s;
}

// The menu: a faint tick when the pointer comes onto an item, a firmer
// click and blip when one is chosen.
Samples MenuHover() {
    Osc tick(0);
    return Make(0.05, [&](int, double t) { return tick.Next(1500) * Env(t, 0.001, 0.01); });
}

Samples MenuClick() {
    Noise n(161);
    HighPass hp;
    Osc blip(0);
    return Make(0.1, [&](int, double t) {
        return 0.6 * hp.Next(n.Next(), 2500) * Env(t, 0.0005, 0.004) + blip.Next(900) * Env(t, 0.002, 0.03);
    });
}

// --- the file -------------------------------------------------------------

void Put16(std::string& out, uint16_t v) {
    out += char(v & 0xff);
    out += char(v >> 8);
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, uint16_t(v & 0xffff));
    Put16(out, uint16_t(v >> 16));
}

bool WriteWav(const std::string& path, const Samples& s) {
    const uint32_t dataBytes = uint32_t(s.size() * 2);
    std::string out = "RIFF";
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (double v : s) {
        const double c = std::max(-1.0, std::min(1.0, v));
        Put16(out, uint16_t(int16_t(std::lround(c * 32767))));
    }
    FileHandle f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f.get()) == out.size();
    return CloseFile(f) && ok;
}

struct Sound {
    const char* name;
    Samples (*make)();
    bool loop;
};

const Sound kSounds[] = {
    {"saw-shot", SawLoop, true},
    {"pistol-shot", PistolShot, false},
    {"miniphazer-shot", MiniPhazerShot, false},
    {"minigun-shot", MiniGunRattleLoop, true},
    {"minigun-spin", MiniGunSpinLoop, true},
    {"rocket-shot", RocketShot, false},
    {"phazer-shot", PhazerShot, false},
    {"nuke-shot", NukeShot, false},
    {"wall-hit", WallHit, false},
    {"rocket-flight", RocketFlightLoop, true},
    {"explosion", Explosion, false},
    {"nuke", Nuke, false},
    {"enemy-shot", EnemyShot, false},
    {"enemy-death", EnemyDeath, false},
    {"player-hurt", PlayerHurt, false},
    {"player-death", PlayerDeath, false},
    {"pickup-weapon", PickupWeapon, false},
    {"pickup-ammo", PickupAmmo, false},
    {"pickup-health", PickupHealth, false},
    {"pickup-armour", PickupArmour, false},
    {"win", Win, false},
    {"lose", Lose, false},
    {"menu-hover", MenuHover, false},
    {"menu-click", MenuClick, false},
};

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "Data/Sounds";
    for (const Sound& sound : kSounds) {
        Samples s = sound.make();
        if (sound.loop)
            CutLoop(s);
        else
            FadeOut(s, 0.005);  // every one-shot ends at silence
        Normalise(s);
        const std::string path = folder + "/" + sound.name + ".wav";
        if (!WriteWav(path, s)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
