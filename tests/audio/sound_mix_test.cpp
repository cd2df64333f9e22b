// The mix as the device plays it: the real platform (SDL2_mixer) with SDL's
// disk audio driver, which writes the samples it would send to a sound card
// into a file. A fight in a small room, where the player's shots, their
// hits on the wall close by, enemy fire and a rocket's blast all sound at
// once, never reaches full scale; and a lone shot is still loud.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "app/main_loop.h"
#include "audio/sound.h"
#include "base/log_file.h"
#include "base/platform/sdl_platform.h"
#include "support/fixtures.h"
#include "weapons/weapon.h"
#include "world/grid_fixture.h"

namespace {

constexpr int kFullScale = 32767;

class SoundMixTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetPlatform(&sdl);
        ResetGameState();
        MakeScratchDir();
        gLogFile.Open("main.log", " - Kwarnel Log");
        output = std::filesystem::current_path().string() + "/audio.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    }
    void TearDown() override {
        ResetGameState();  // closes the device
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        SetPlatform(nullptr);
    }
    size_t FileSize() const {
        std::error_code ec;
        const auto n = std::filesystem::file_size(output, ec);
        return ec ? 0 : size_t(n);
    }
    // Lets the device write about `seconds` more (the disk driver writes
    // at the pace a sound card plays: 16-bit stereo, at the mixer's 44.1
    // kHz the platform asks for), then closes it.
    void Drain(double seconds) {
        const size_t want = FileSize() + size_t(seconds * 44100) * 4;
        for (int i = 0; i < 1000 && FileSize() < want; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        gSound.Close();
    }
    // The largest sample written, as a magnitude: full scale is 32767 up
    // and 32768 down.
    int Peak() const {
        const std::string raw = ReadFile(output);
        int peak = 0;
        for (size_t i = 0; i + 2 <= raw.size(); i += 2) {
            int16_t v;
            std::memcpy(&v, raw.data() + i, 2);
            peak = std::max(peak, std::abs(int(v)));
        }
        return peak;
    }
    static void Own(int32_t slot) {
        weWeapon* w = gPlayer.WeaponAt(slot);
        w->Init();
        w->owned = true;
        w->owner = &gPlayer;
    }
    static gameEnemy* Enemy(mathVector at) {
        auto* e = new gameEnemy();
        e->behaviour = 2 + 8;  // finds the player and shoots
        e->weaponType = kEnemyBullet;
        e->fireInterval = 5;
        e->SetStartPosition(at);
        e->SetStartAngle(0);
        e->Reset();
        e->health = 1;
        gActorList.Add(e);
        return e;
    }
    // Update steps at the game's pace, so that the sounds overlap as they
    // do in play.
    static void Play(int steps, const PlayerCommand& cmd = {}) {
        for (int i = 0; i < steps; ++i) {
            UpdateStep(cmd);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    static PlayerCommand Fire(int32_t slot) {
        PlayerCommand c;
        c.fireHeld = true;
        c.slot = slot;
        return c;
    }

    SdlPlatform sdl;
    std::string output;
};

TEST_F(SoundMixTest, ALonePistolShotIsAboveAThirdOfFullScale) {
    ASSERT_TRUE(gSound.Open(SourcePath("Data/Sounds")));
    gSound.Play(SoundId::PistolShot);
    Drain(0.6);
    const int peak = Peak();
    EXPECT_GT(peak, kFullScale / 3);
    EXPECT_LT(peak, kFullScale);
}

TEST_F(SoundMixTest, AFightInASmallRoomStaysBelowFullScale) {
    ASSERT_TRUE(gSound.Open(SourcePath("Data/Sounds")));
    EXPECT_EQ(LogTexts().size(), 1u) << "every sound file loads";
    // A closed room of 2 x 2 cells, 20 units across; the player in its
    // middle looks at the wall 10 units ahead, two enemies beside it.
    MakeGrid(2, 2, {6, 10, 5, 9});
    gPlayer.body.position = gPlayer.body.nextPosition = {10, 0, -10};
    gPlayer.angle = 0;
    gPlayer.SetArmour(100);
    Enemy({4, 0, -4});
    Enemy({16, 0, -15});
    Own(kSlotPistol);
    Own(kSlotRocketLuncher);
    weWeapon* pistol = gPlayer.WeaponAt(kSlotPistol);
    weWeapon* rockets = gPlayer.WeaponAt(kSlotRocketLuncher);
    const int pistolRounds = pistol->ammo, rocketRounds = rockets->ammo;

    Play(90, Fire(kSlotPistol));       // shots and their hits on the wall, under enemy fire
    Play(30, Fire(kSlotRocketLuncher));  // a rocket at the wall: its blast, the enemies' deaths
    Play(30);
    ASSERT_LT(pistol->ammo, pistolRounds - 1) << "the pistol fired more than once";
    ASSERT_LT(rockets->ammo, rocketRounds) << "the rocket was fired";
    EXPECT_LT(gPlayer.health + gPlayer.armour, 200.0f) << "the player was hurt in it";
    Drain(1.0);
    const int peak = Peak();
    EXPECT_GT(peak, kFullScale / 3) << "the fight is heard";
    // The output limiter keeps every sample under full scale whatever it is
    // given, so that alone proves nothing: a mix the mixer itself clamped
    // comes out of the limiter at its ceiling, 31 092 (0.5 + 0.45 tanh(1.5 /
    // 0.45) of full scale). Staying under that value is the headroom.
    constexpr int kClampedMixOut = 31092;
    EXPECT_LT(peak, kClampedMixOut) << "the mixer clamped the sum of the voices";
    EXPECT_LT(peak, kFullScale) << "the mix clips";
}

}  // namespace
