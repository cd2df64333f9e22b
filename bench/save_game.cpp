// What a save and a load cost, on a play far fuller than the largest
// shipped level (the laboratory holds some forty objects): N enemies, N
// projectiles, 2N effects and N pick-ups. Writing the body and the file's
// bytes, parsing and proving a body on a scratch play (the whole of a
// load but the level's own start), and the atomic write to the disk,
// flush and rename included. A save is meant to take no visible time:
// well under a frame (16 ms) at the shipped levels' sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "actors/enemy.h"
#include "base/keyed_file.h"
#include "base/log_file.h"
#include "base/platform/platform.h"
#include "effects/sprite.h"
#include "play/play_state.h"
#include "play/save_game.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"
#include "weapons/bonus.h"
#include "weapons/bullet.h"

namespace {

struct Session {
    FakePlatform fake{false};
    Session() {
        SetPlatform(&fake);
        MakeScratchDir();
        gLogFile.Open("main.log", " - bench");
        gLogFile.enabled = false;
    }
};

// A scratch play with n of each kind of object, spread over a large area.
void Fill(PlayState& play, int n) {
    for (int i = 0; i < n; ++i) {
        auto* e = new gameEnemy();
        e->body.position = e->body.nextPosition = {float(i % 40) * 10, 0, -float(i / 40) * 10};
        e->name = "grunt";
        e->defPath = "Data/Enemies/grunt.def";
        e->target = &play.player;
        play.actors.Add(e);
        auto* b = new weBullRocket();
        b->body.position = e->body.position;
        b->owner = e;
        play.bullets.Add(b);
        for (int k = 0; k < 2; ++k) {
            auto* s = new specSprite();
            s->position = e->body.position;
            play.effects.Add(s);
        }
        auto* a = new weAmmo();
        a->body.position = e->body.position;
        a->weaponSlot = 4;
        a->amount = 50;
        play.bonuses.Add(a);
    }
}

// The play written whole and wrapped as a save file.
std::string SavedFile(const PlayState& play) {
    std::string body, why;
    WritePlayState(play, body, why);
    SaveHeader h;
    h.levelPath = "Data/Levels/lab.lev";
    return FormatSave(h, body);
}

void BM_WriteSave(benchmark::State& state) {
    static Session session;
    PlayState play;
    Fill(play, int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SavedFile(play));
}
BENCHMARK(BM_WriteSave)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ParseAndProve(benchmark::State& state) {
    static Session session;
    PlayState play;
    Fill(play, int(state.range(0)));
    const std::string file = SavedFile(play);
    state.counters["bytes"] = double(file.size());
    std::string why;
    for (auto _ : state) {
        const ParsedSave p = ParseSave(file);
        PlayState scratch;
        benchmark::DoNotOptimize(ReadPlayState(p.body, scratch, false, why));
    }
}
BENCHMARK(BM_ParseAndProve)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_WriteToDisk(benchmark::State& state) {
    static Session session;
    PlayState play;
    Fill(play, int(state.range(0)));
    const std::string file = SavedFile(play);
    for (auto _ : state) benchmark::DoNotOptimize(WriteFileAtomically("bench.sav", file));
}
BENCHMARK(BM_WriteToDisk)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
