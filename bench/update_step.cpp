// The update step's cost with many actors near the player and many live
// projectiles, and how it grows when either count doubles. The damage
// queries are one per actor per projectile, so their share should grow with
// the product; "per_pair" (time per actor-projectile pair) staying flat
// across the runs says it grows no faster.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "actors/actor_list.h"
#include "actors/player.h"
#include "app/log_file.h"
#include "app/platform/platform.h"
#include "effects/effect_list.h"
#include "weapons/bullet.h"
#include "weapons/bullet_list.h"
#include "support/fixtures.h"
#include "world/grid_fixture.h"

namespace {

struct Session {
    FakePlatform fake{false};
    Session() {
        SetPlatform(&fake);
        MakeScratchDir();
        gLogFile.Open("main.log", " - bench");
    }
};

// An open 20 x 20 level with the player in the middle, `actors` enemies
// around it within reach, and `projectiles` that stay alive for the whole
// run: half bullets at rest (their segment test runs like any other), half
// blasts that never grow.
void Populate(int64_t actors, int64_t projectiles) {
    static Session session;
    ResetGameState();
    MakeGrid(20, 20, {});
    gPlayer.body.position = gPlayer.body.nextPosition = {100, 0, -100};
    for (int64_t i = 0; i < actors; ++i) {
        auto* a = new gameThing();
        a->kind = kKindEnemy;
        a->speed = 0;
        mathVector at(60 + float(i % 20) * 4, 0, -60 - float(i / 20 % 20) * 4);
        a->body.position = a->body.nextPosition = a->startPosition = at;
        gActorList.Add(a);
    }
    for (int64_t i = 0; i < projectiles; ++i) {
        mathVector at(20 + float(i % 80) * 2, 0, -20 - float(i / 80 % 80) * 2);
        weBullet* b;
        if (i % 2) {
            b = new weBullet();
            b->Init(at, {1, 0, 0}, 0);
        } else {
            auto* blast = new weBullExplode();
            blast->maxRadius = 15;
            blast->Init(at, {0, 0, 0}, 0);
            b = blast;
        }
        b->damage = 0;
        gBulletList.Add(b);
    }
    gEffectList.Clear();  // the blasts' spheres are not what is measured
}

void SetCounters(benchmark::State& state) {
    state.counters["per_pair"] = benchmark::Counter(double(state.range(0) * state.range(1)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

// The projectiles' share of a step: every actor near the player asks for its
// damage, then every projectile takes its step.
void BM_ProjectileShare(benchmark::State& state) {
    Populate(state.range(0), state.range(1));
    for (auto _ : state) {
        float total = 0;
        for (size_t i = 0; i < gActorList.Size(); ++i) {
            gameThing* a = gActorList[i];
            if (DistanceSq(a->body.position, gPlayer.body.position) <= kActorReachSq)
                total += gBulletList.DamageTo(&a->body, a->armour);
        }
        total += gBulletList.DamageTo(&gPlayer.body, gPlayer.armour);
        gBulletList.UpdateAll();
        benchmark::DoNotOptimize(total);
    }
    if (gBulletList.Size() != size_t(state.range(1))) state.SkipWithError("projectiles died during the run");
    SetCounters(state);
    ResetGameState();
}

// The actor list's own step with the same crowd and projectiles present,
// for scale: its cost is the actors' (and, once the list asks for the
// projectiles' damage itself, that share too).
void BM_ActorListStep(benchmark::State& state) {
    Populate(state.range(0), state.range(1));
    for (auto _ : state) gActorList.UpdateAll();
    ResetGameState();
}

// 200 actors and 2 000 projectiles, then each count doubled.
void Counts(benchmark::internal::Benchmark* b) {
    b->Args({200, 2000})->Args({400, 2000})->Args({200, 4000})->Args({400, 4000});
    b->ArgNames({"actors", "projectiles"});
}

BENCHMARK(BM_ProjectileShare)->Apply(Counts);
BENCHMARK(BM_ActorListStep)->Apply(Counts);

}  // namespace

BENCHMARK_MAIN();
