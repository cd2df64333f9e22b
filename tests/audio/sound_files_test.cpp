// The shipped sound files as the game and the mix expect them: the format
// the generator promises, peaks near -1 dBFS so that no sound drowns the
// rest, and short: shots, hits, pick-ups and the menu under half a second,
// explosions, deaths and banners under two.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "audio/sound.h"
#include "support/fixtures.h"

namespace {

uint32_t U32(const std::string& b, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
uint16_t U16(const std::string& b, size_t at) {
    uint16_t v = 0;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

float LongestFor(SoundId id) {
    switch (id) {
    case SoundId::Explosion:
    case SoundId::Nuke:
    case SoundId::EnemyDeath:
    case SoundId::PlayerDeath:
    case SoundId::Win:
    case SoundId::Lose: return 2.0f;
    case SoundId::RocketFlight:
    case SoundId::MiniGunSpin: return 1.0f;  // loops: short is only a matter of size
    default: return 0.5f;
    }
}

TEST(SoundFiles, ShippedFilesAreShortMono16BitAndEvenlyLoud) {
    for (size_t i = 0; i < size_t(SoundId::Count); ++i) {
        const SoundId id = SoundId(i);
        SCOPED_TRACE(SoundFileName(id));
        const std::string b = ReadFile(SourcePath(std::string("Data/Sounds/") + SoundFileName(id)));
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(U16(b, 20), 1) << "PCM";
        EXPECT_EQ(U16(b, 22), 1) << "mono";
        EXPECT_EQ(U32(b, 24), 22050u);
        EXPECT_EQ(U16(b, 34), 16);
        ASSERT_EQ(b.substr(36, 4), "data");
        const uint32_t bytes = U32(b, 40);
        ASSERT_EQ(size_t(bytes) + 44, b.size());
        const float seconds = float(bytes / 2) / 22050.0f;
        EXPECT_GT(seconds, 0.02f);
        EXPECT_LT(seconds, LongestFor(id));
        int peak = 0;
        for (size_t at = 44; at + 2 <= b.size(); at += 2) {
            const int v = int16_t(U16(b, at));
            peak = std::max(peak, v < 0 ? -v : v);
        }
        EXPECT_NEAR(peak / 32767.0, 0.891, 0.01) << "about -1 dBFS";
        // A one-shot ends in silence, and every file starts at it.
        EXPECT_EQ(int16_t(U16(b, 44)), 0);
        if (!SoundLoops(id)) {
            EXPECT_EQ(int16_t(U16(b, b.size() - 2)), 0);
        }
    }
}

}  // namespace
