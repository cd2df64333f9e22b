// The sound system with the fake platform: where a sound is heard from and
// how loud, the volume settings, the voices it keeps when too many sounds
// want one, loops that last while their owner asks, and a start without a
// device or with a bad file.
#include <algorithm>
#include <string>
#include <vector>

#include "base/log_file.h"
#include "app/main_loop.h"
#include "base/my_ini_file.h"
#include "app/sound_settings.h"
#include "base/text.h"
#include "audio/sound.h"
#include "support/fixtures.h"

namespace {

class SoundTest : public EngineTest {
protected:
    void OpenSound() { ASSERT_TRUE(gSound.Open("Sounds")); }
    // The fake's file of a sound id.
    static std::string File(SoundId id) { return std::string("Sounds/") + SoundFileName(id); }
};

// Heading 0 looks along -z (its left is -x); heading 90 looks along +x (its
// left is -z); heading 180 looks along +z (its left is +x).
TEST(SoundPlacement, NearerIsLouderAndTheNearSideLouder) {
    enum Side { Centre, Left, Right, Silent };
    struct Case {
        const char* what;
        float heading;
        mathVector at;  // listener at the origin
        Side side;
        float loudness;  // the louder ear
    } cases[] = {
        {"at the listener", 0, {0, 0, 0}, Centre, 1.0f},
        {"half the hearing distance ahead", 0, {0, 0, -50}, Centre, 0.25f},
        {"straight behind", 0, {0, 0, 50}, Centre, 0.25f},
        {"left, looking along -z", 0, {-50, 0, 0}, Left, 0.25f},
        {"right, looking along -z", 0, {50, 0, 0}, Right, 0.25f},
        {"-z is left when looking along +x", 90, {0, 0, -50}, Left, 0.25f},
        {"+x is left when looking along +z", 180, {50, 0, 0}, Left, 0.25f},
        {"+x is ahead when looking along +x", 90, {50, 0, 0}, Centre, 0.25f},
        {"height does not count", 0, {0, 5, -50}, Centre, 0.25f},
        {"at the hearing distance", 0, {100, 0, 0}, Silent, 0},
        {"beyond it", 0, {0, 0, -150}, Silent, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EarGains g = SoundSystem::Placed({0, 0, 0}, c.heading, c.at);
        EXPECT_NEAR(g.Loudness(), c.loudness, 1e-4f);
        switch (c.side) {
        case Centre: EXPECT_NEAR(g.left, g.right, 1e-4f); break;
        case Left:
            EXPECT_GT(g.left, g.right);
            EXPECT_NEAR(g.right, 0.2f * g.left, 1e-4f) << "the far ear keeps a fifth";
            break;
        case Right:
            EXPECT_GT(g.right, g.left);
            EXPECT_NEAR(g.left, 0.2f * g.right, 1e-4f);
            break;
        case Silent: EXPECT_EQ(g.left + g.right, 0.0f); break;
        }
    }
    // The listener's own place counts, not the origin.
    const EarGains moved = SoundSystem::Placed({200, 0, -200}, 0, {190, 0, -200});
    EXPECT_GT(moved.left, moved.right);
    EXPECT_GT(moved.left, 0.8f);
}

TEST(SoundPlacement, FallsOffSteadilyWithDistance) {
    float last = 2;
    for (float d = 0; d <= 100; d += 5) {
        const float g = SoundSystem::Placed({10, 0, -10}, 30, {10 + d * 0.6f, 0, -10 - d * 0.8f}).Loudness();
        EXPECT_LT(g, last) << "at " << d;
        last = g;
    }
    EXPECT_EQ(last, 0.0f);
}

TEST_F(SoundTest, WorldSoundsArePlacedAndOwnSoundsCentredAtFullVolume) {
    OpenSound();
    gSound.SetListener({50, 0, -50}, 0);
    gSound.Play(SoundId::Explosion, {30, 0, -50});  // 20 to the left
    gSound.Play(SoundId::PistolShot);
    ASSERT_EQ(fake.played.size(), 2u);
    const auto& blast = fake.played[0];
    EXPECT_EQ(blast.file, File(SoundId::Explosion));
    EXPECT_FALSE(blast.loop);
    EXPECT_NEAR(blast.left, 0.64f, 1e-4f);
    EXPECT_NEAR(blast.right, 0.128f, 1e-4f);
    const auto& shot = fake.played[1];
    EXPECT_EQ(shot.file, File(SoundId::PistolShot));
    EXPECT_FLOAT_EQ(shot.left, 1);
    EXPECT_FLOAT_EQ(shot.right, 1);
    EXPECT_NE(shot.voice, blast.voice);
}

TEST_F(SoundTest, MasterAndEffectsVolumesScaleEveryPlay) {
    struct Case {
        int master, effects;
        float scale;  // 0: nothing is played
    } cases[] = {
        {100, 100, 1.0f}, {50, 100, 0.5f}, {100, 50, 0.5f}, {50, 50, 0.25f},
        {150, -20, 0.0f},  // clamped to 100 and 0
        {0, 100, 0.0f},    {200, 80, 0.8f},
    };
    OpenSound();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.master) + " / " + std::to_string(c.effects));
        fake.played.clear();
        gSound.SetVolumes(c.master, c.effects);
        EXPECT_EQ(gSound.MasterVolume(), std::clamp(c.master, 0, 100));
        EXPECT_EQ(gSound.EffectsVolume(), std::clamp(c.effects, 0, 100));
        gSound.SetListener({0, 0, 0}, 0);
        gSound.Play(SoundId::MenuClick);
        gSound.Play(SoundId::WallHit, {-50, 0, 0});
        if (c.scale == 0) {
            EXPECT_TRUE(fake.played.empty()) << "silent settings use no voice";
            continue;
        }
        ASSERT_EQ(fake.played.size(), 2u);
        EXPECT_NEAR(fake.played[0].left, c.scale, 1e-5f);
        EXPECT_NEAR(fake.played[1].left, 0.25f * c.scale, 1e-5f);
        EXPECT_NEAR(fake.played[1].right, 0.05f * c.scale, 1e-5f);
        gSound.Close();  // frees the voices for the next case
        OpenSound();
    }
}

TEST_F(SoundTest, VolumesAreReadFromTheOwnSectionOfConfigIni) {
    const std::string graphic = "[GRAPHIC]\nWIDTH=800\nHEIGHT=600\nFULLSCREEN=0\n[SPECIAL]\nMAXCOUNT=0\nSMOKE=1\n";
    struct Case {
        const char* what;
        std::string extra;
        int master, effects;
    } cases[] = {
        {"without the section", "", 100, 100},
        {"both keys", "[KWARNEL]\nMASTERVOLUME=40\nEFFECTSVOLUME=75\n", 40, 75},
        {"only the effects", "[KWARNEL]\nEFFECTSVOLUME=10\n", 100, 10},
        {"out of range", "[KWARNEL]\nMASTERVOLUME=300\nEFFECTSVOLUME=-4\n", 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gSound = SoundSystem();
        WriteFile("config.ini", graphic + c.extra);
        MyIniFile ini;
        ASSERT_TRUE(ini.Load("config.ini"));
        ReadSoundSettings(ini);
        EXPECT_EQ(gSound.MasterVolume(), c.master);
        EXPECT_EQ(gSound.EffectsVolume(), c.effects);
    }
}

// A config.ini without the keys logs exactly what it logged before they
// were read: the same summary line, no error.
TEST_F(SoundTest, ConfigWithoutTheKeysLogsAsBefore) {
    WriteFile("config.ini", "[GRAPHIC]\nWIDTH=800\nHEIGHT=600\nFULLSCREEN=0\n[SPECIAL]\nMAXCOUNT=0\nSMOKE=1\n");
    auto readSettings = [](bool withSound) {
        MyIniFile ini;
        ini.Load("config.ini");
        ReadClassicSettings(ini);
        if (withSound) ReadSoundSettings(ini);
    };
    readSettings(false);
    const auto before = LogTexts();
    gLogFile.Open("main.log", " - Kwarnel Log");
    readSettings(true);
    EXPECT_EQ(LogTexts(), before);
}

TEST_F(SoundTest, WithoutADeviceOneLineAndSilence) {
    fake.audioDevice = false;
    EXPECT_FALSE(gSound.Open("Sounds"));
    EXPECT_FALSE(gSound.IsOpen());
    const auto log = LogTexts();
    ASSERT_EQ(log.size(), 2u) << "the title and one line";
    EXPECT_EQ(log[1].rfind("[!]DZWIEK(): ", 0), 0u) << log[1];
    EXPECT_TRUE(fake.loadedSounds.empty()) << "no file is read without a device";
    gSound.Play(SoundId::Explosion, {0, 0, 0});
    gSound.Play(SoundId::PistolShot);
    gSound.Loop(SoundId::RocketFlight, this, {0, 0, 0});
    gSound.EndStep();
    gSound.StopLoops();
    EXPECT_TRUE(fake.played.empty());
    EXPECT_TRUE(fake.stopped.empty());
}

TEST_F(SoundTest, ABadFileIsOneLineAndOnlyThatSoundIsSilent) {
    fake.brokenSounds = {File(SoundId::PistolShot)};
    EXPECT_TRUE(gSound.Open("Sounds"));
    const auto log = LogTexts();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "[!]DZWIEK( Sounds/pistol-shot.wav ): " + cp1250("Nie można wczytać dźwięku: ") +
                          "cannot read (fake)");
    EXPECT_EQ(fake.loadedSounds.size(), size_t(SoundId::Count) - 1);
    gSound.Play(SoundId::PistolShot);
    EXPECT_TRUE(fake.played.empty());
    gSound.Play(SoundId::RocketShot);
    ASSERT_EQ(fake.played.size(), 1u);
    EXPECT_EQ(fake.played[0].file, File(SoundId::RocketShot));
}

// Every sound the game asks for has its own file, and the loops are the
// ones the generator cuts for looping.
TEST(SoundFiles, EverySoundHasItsOwnFile) {
    std::vector<std::string> names;
    for (size_t i = 0; i < size_t(SoundId::Count); ++i) {
        const std::string name = SoundFileName(SoundId(i));
        EXPECT_EQ(name.size() > 4 ? name.substr(name.size() - 4) : "", ".wav") << name;
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
        names.push_back(name);
    }
    for (SoundId loop : {SoundId::SawShot, SoundId::MiniGunShot, SoundId::MiniGunSpin, SoundId::RocketFlight})
        EXPECT_TRUE(SoundLoops(loop)) << SoundFileName(loop);
    EXPECT_FALSE(SoundLoops(SoundId::Explosion));
}

// Eight voices: the ninth sound takes the quietest voice when it is louder,
// and is not played when it is not; a finished sound frees its voice.
TEST_F(SoundTest, VoiceLimitKeepsTheLoudest) {
    fake.soundLengthMs = 1000;
    OpenSound();
    gSound.SetListener({0, 0, 0}, 0);
    // Eight explosions ahead at 10, 20, ... 80 units: the farthest is the quietest.
    for (int i = 1; i <= SoundSystem::kVoices; ++i) gSound.Play(SoundId::Explosion, {0, 0, -10.0f * i});
    ASSERT_EQ(fake.played.size(), size_t(SoundSystem::kVoices));
    const int farthest = fake.played.back().voice;

    gSound.Play(SoundId::Explosion, {0, 0, -90});  // quieter than all: dropped
    EXPECT_EQ(fake.played.size(), size_t(SoundSystem::kVoices));

    gSound.Play(SoundId::WallHit, {0, 0, -5});  // louder than the farthest: takes its voice
    ASSERT_EQ(fake.played.size(), size_t(SoundSystem::kVoices) + 1);
    EXPECT_EQ(fake.played.back().voice, farthest);
    EXPECT_EQ(fake.played.back().file, File(SoundId::WallHit));

    // The next quietest is now the one at 70 units.
    gSound.Play(SoundId::PistolShot);
    ASSERT_EQ(fake.played.size(), size_t(SoundSystem::kVoices) + 2);
    EXPECT_EQ(fake.played.back().voice, fake.played[6].voice);

    // Once they have all ended, a quiet sound finds a voice again.
    fake.ticks += 1000;
    gSound.Play(SoundId::Explosion, {0, 0, -85});
    EXPECT_EQ(fake.played.size(), size_t(SoundSystem::kVoices) + 3);
}

TEST_F(SoundTest, ALoopLastsWhileItsOwnerAsksEveryStep) {
    OpenSound();
    gSound.SetListener({0, 0, 0}, 0);
    const int rocket = 0, other = 0;
    gSound.Loop(SoundId::RocketFlight, &rocket, {0, 0, -10});
    gSound.Loop(SoundId::RocketFlight, &other, {10, 0, 0});
    gSound.EndStep();
    ASSERT_EQ(fake.played.size(), 2u);
    EXPECT_TRUE(fake.played[0].loop);
    const int voice = fake.played[0].voice;

    // Moving to the left: the same voice, new volumes, no restart.
    gSound.Loop(SoundId::RocketFlight, &rocket, {-20, 0, 0});
    gSound.Loop(SoundId::RocketFlight, &other, {10, 0, 0});
    gSound.EndStep();
    EXPECT_EQ(fake.played.size(), 2u);
    ASSERT_EQ(fake.volumeChanges.size(), 1u) << "the one that stood still is not sent again";
    EXPECT_EQ(fake.volumeChanges[0].voice, voice);
    EXPECT_GT(fake.volumeChanges[0].left, fake.volumeChanges[0].right);

    // A step without its call (the rocket exploded) stops it; the other goes on.
    gSound.Loop(SoundId::RocketFlight, &other, {10, 0, 0});
    gSound.EndStep();
    EXPECT_EQ(fake.stopped, std::vector<int>{voice});

    // Paused: every loop stops.
    gSound.StopLoops();
    EXPECT_EQ(fake.stopped.size(), 2u);
    // A one-shot is never started as a loop, nor a loop as a one-shot.
    gSound.Loop(SoundId::Explosion, &rocket);
    gSound.Play(SoundId::RocketFlight);
    EXPECT_EQ(fake.played.size(), 2u);
}

// Minimised, the loop runs no steps: the loops must not sound on until the
// window comes back.
TEST_F(SoundTest, MinimisedTheLoopsStop) {
    OpenSound();
    gSound.SetListener({0, 0, 0}, 0);
    const int gun = 0;
    gSound.Loop(SoundId::MiniGunShot, &gun);
    gSound.EndStep();
    ASSERT_EQ(fake.played.size(), 1u);
    active = false;
    RunMainLoop();  // minimised: the wait finds nothing but the end of the game
    EXPECT_EQ(fake.stopped, std::vector<int>{fake.played[0].voice});
}

TEST_F(SoundTest, ThePlayersCryDoesNotRestartWhileItSounds) {
    fake.soundLengthMs = 300;
    OpenSound();
    for (int i = 0; i < 5; ++i) gSound.Play(SoundId::PlayerHurt);
    EXPECT_EQ(fake.played.size(), 1u);
    fake.ticks += 300;
    gSound.Play(SoundId::PlayerHurt);
    EXPECT_EQ(fake.played.size(), 2u);
    // Other sounds repeat freely.
    gSound.Play(SoundId::PistolShot);
    gSound.Play(SoundId::PistolShot);
    EXPECT_EQ(fake.played.size(), 4u);
}

TEST_F(SoundTest, CloseStopsTheDeviceAndAReopenStartsClean) {
    OpenSound();
    gSound.Play(SoundId::Win);
    gSound.Close();
    EXPECT_FALSE(fake.audioOpen);
    EXPECT_FALSE(gSound.IsOpen());
    gSound.Play(SoundId::Win);
    EXPECT_EQ(fake.played.size(), 1u);
    OpenSound();
    EXPECT_EQ(fake.openAudioCalls, 2);
    gSound.Play(SoundId::Win);
    EXPECT_EQ(fake.played.size(), 2u);
}

}  // namespace
