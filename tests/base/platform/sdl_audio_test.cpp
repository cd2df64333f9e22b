// The sound through the real platform (SDL2_mixer) with SDL's disk audio
// driver, which writes what the device would play into a file: a weapon
// fired in an update step is heard, a sound on the player's left is louder
// in the left channel, and a machine without a device or with bad files
// stays silent with its log lines.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "actors/actor_list.h"
#include "actors/enemy.h"
#include "actors/player.h"
#include "base/log_file.h"
#include "app/main_loop.h"
#include "base/platform/sdl_platform.h"
#include "audio/sound.h"
#include "support/fixtures.h"
#include "weapons/weapon.h"
#include "world/grid_fixture.h"

namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetPlatform(&sdl);
        ResetGameState();
        dir = MakeScratchDir();
        gLogFile.Open("main.log", " - Kwarnel Log");
        output = dir + "/audio.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        MakeGrid(5, 5, {});
        gPlayer.body.position = gPlayer.body.nextPosition = {25, 0, -25};
        gPlayer.angle = 0;  // looking along -z: -x is on its left
    }
    void TearDown() override {
        ResetGameState();  // closes the device
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        SetPlatform(nullptr);
    }
    static size_t FileSize(const std::string& path) {
        std::error_code ec;
        const auto n = std::filesystem::file_size(path, ec);
        return ec ? 0 : size_t(n);
    }
    // Lets the device write `seconds` more of its output (the disk driver
    // writes at the pace a sound card would play), then closes it.
    void Drain(double seconds) {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_TRUE(Mix_QuerySpec(&freq, &format, &channels));
        ASSERT_EQ(format, AUDIO_S16SYS);
        ASSERT_EQ(channels, 2);
        const size_t want = FileSize(output) + size_t(seconds * freq) * 4;
        for (int i = 0; i < 1000 && FileSize(output) < want; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        gSound.Close();
    }
    // The summed loudness of each channel of what the device played.
    void Channels(double& left, double& right) {
        const std::string raw = ReadFile(output);
        left = right = 0;
        for (size_t i = 0; i + 4 <= raw.size(); i += 4) {
            int16_t l, r;
            std::memcpy(&l, raw.data() + i, 2);
            std::memcpy(&r, raw.data() + i + 2, 2);
            left += std::abs(int(l));
            right += std::abs(int(r));
        }
    }
    SdlPlatform sdl;
    std::string dir, output;
};

TEST_F(SdlAudioTest, FiringAWeaponWritesSound) {
    ASSERT_TRUE(gSound.Open(SourcePath("Data/Sounds")));
    EXPECT_EQ(LogTexts().size(), 1u) << "every sound file loads";
    weWeapon* pistol = gPlayer.WeaponAt(kSlotPistol);
    pistol->Init();
    pistol->owned = true;
    pistol->owner = &gPlayer;
    PlayerCommand fire;
    fire.fireHeld = true;
    fire.slot = kSlotPistol;
    for (int i = 0; i < 30; ++i) UpdateStep(fire);
    ASSERT_EQ(pistol->ammo, 49) << "the pistol fired once";
    Drain(0.5);
    double left = 0, right = 0;
    Channels(left, right);
    EXPECT_GT(left, 0) << "the shot is heard";
    // The player's own shot is centred.
    EXPECT_NEAR(left / right, 1.0, 0.05);
}

TEST_F(SdlAudioTest, ASoundOnThePlayersLeftIsLouderInTheLeftChannel) {
    ASSERT_TRUE(gSound.Open(SourcePath("Data/Sounds")));
    auto* e = new gameEnemy();
    e->weaponType = kEnemyBullet;
    e->fireInterval = 0;
    e->SetStartPosition({5, 0, -25});  // 20 units to the player's left
    e->Reset();
    gActorList.Add(e);
    gSound.SetListener(gPlayer.body.position, gPlayer.angle);
    e->FireAt(gPlayer.body.position);
    Drain(0.5);
    double left = 0, right = 0;
    Channels(left, right);
    EXPECT_GT(left, 0);
    EXPECT_GT(left, 3 * right);
}

// When all voices are busy the loudest sounds take the voices of quieter
// ones: a sound put on a busy voice keeps its side and volume.
TEST_F(SdlAudioTest, ASoundOnABusyVoiceKeepsItsPlace) {
    std::string error;
    ASSERT_TRUE(sdl.OpenAudio(SoundSystem::kVoices, error)) << error;
    uint32_t ms = 0;
    const int sound = sdl.LoadSound(SourcePath("Data/Sounds/explosion.wav"), ms, error);
    ASSERT_GE(sound, 0) << error;
    sdl.PlaySound(0, sound, 1.0f, 1.0f, true);   // a loop: the voice is surely busy
    sdl.PlaySound(0, sound, 1.0f, 0.0f, false);  // taken by a sound on the left
    Drain(0.5);
    sdl.CloseAudio();
    double left = 0, right = 0;
    Channels(left, right);
    EXPECT_GT(left, 0);
    EXPECT_GT(left, 3 * right);
}

TEST_F(SdlAudioTest, WithoutADeviceOneLogLineAndTheGameGoesOn) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(gSound.Open(SourcePath("Data/Sounds")));
    const auto log = LogTexts();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].rfind("[!]DZWIEK(): ", 0), 0u) << log[1];
    weWeapon* rockets = gPlayer.WeaponAt(kSlotRocketLuncher);
    rockets->Init();
    rockets->owned = true;
    rockets->owner = &gPlayer;
    PlayerCommand fire;
    fire.fireHeld = true;
    fire.slot = kSlotRocketLuncher;
    for (int i = 0; i < 60; ++i) UpdateStep(fire);
    EXPECT_EQ(rockets->ammo, 19);
    int soundLines = 0;  // the missing models of the scratch folder have their own lines
    for (const auto& line : LogTexts()) soundLines += line.find("DZWIEK") != std::string::npos;
    EXPECT_EQ(soundLines, 1) << "nothing more is logged while playing";
}

TEST_F(SdlAudioTest, AMissingOrBrokenFileIsOneLineEachAndTheRestPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string folder = dir + "/Sounds";
    std::filesystem::create_directory(folder);
    for (size_t i = 0; i < size_t(SoundId::Count); ++i) {
        const std::string name = SoundFileName(SoundId(i));
        if (name != "pistol-shot.wav" && name != "explosion.wav")
            std::filesystem::copy_file(SourcePath("Data/Sounds/" + name), folder + "/" + name);
    }
    // pistol-shot.wav is missing; explosion.wav is a RIFF header and nothing more.
    WriteFile(folder + "/explosion.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16));
    ASSERT_TRUE(gSound.Open(folder));
    const auto log = LogTexts();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].rfind("[!]DZWIEK( " + folder + "/pistol-shot.wav ): ", 0), 0u) << log[1];
    EXPECT_EQ(log[2].rfind("[!]DZWIEK( " + folder + "/explosion.wav ): ", 0), 0u) << log[2];
    gSound.Play(SoundId::PistolShot);
    gSound.Play(SoundId::Explosion, {0, 0, 0});
    gSound.Play(SoundId::RocketShot);
    EXPECT_EQ(Mix_Playing(-1), 1) << "only the good sound plays";
}

}  // namespace
