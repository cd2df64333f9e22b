// The update step's cost with many actors near the player and many live
// projectiles, and how it grows when either count doubles. Every actor asks
// for its projectile damage; the list answers from a grid of the
// projectiles' reach, so the share grows with the sum of the counts, not
// their product: "per_pair" (time per actor-projectile pair) falls as the
// counts grow.
//
// Then thinking enemies, 10, 100 and 1000 of them near the player: the
// whole actor-list step and the enemies' collision with the other actors,
// each as time per enemy ("per_enemy"), which stays flat when the cost
// grows linearly with the crowd.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdint>
#include <utility>
#include <vector>

#include "actors/actor_list.h"
#include "actors/enemy.h"
#include "actors/player.h"
#include "actors/player_command.h"
#include "actors/stat_obj.h"
#include "base/game_random.h"
#include "base/log_file.h"
#include "app/main_loop.h"
#include "base/platform/platform.h"
#include "audio/sound.h"
#include "effects/effect_list.h"
#include "weapons/bullet.h"
#include "weapons/bullet_list.h"
#include "weapons/weapon.h"
#include "actors/actor_collision.h"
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

// The i-th projectile of a spread over the level: odd ones bullets flying
// at speed 1 in one of 16 directions (they die on an actor or on leaving
// the level), even ones blasts growing by 0.5 a step up to 15 (they die
// after 24 steps). None does damage.
weBullet* MakeProjectile(int64_t i) {
    // 97 and 41 are prime to the 80 columns and rows: the spread repeats a
    // place only after 6 400 projectiles.
    const mathVector at(20 + float(i * 97 % 80) * 2, 0, -20 - float(i * 41 / 80 % 80) * 2);
    weBullet* b;
    if (i % 2) {
        const float turn = float(i % 16) * 0.3927f;  // 16 directions round the circle
        b = new weBullet();
        b->Init(at, {std::cos(turn), 0, std::sin(turn)}, 1);
    } else {
        auto* blast = new weBullExplode();
        blast->maxRadius = 15;
        blast->Init(at, {0, 0, 0}, 0.5f);
        b = blast;
    }
    b->damage = 0;
    return b;
}

// Tops the live projectiles up to `projectiles`, as fresh shots replace
// the ones that died: the count stays the same in every step measured.
// Returns how many it added.
int64_t gNextProjectile = 0;

int64_t KeepProjectiles(int64_t projectiles) {
    int64_t& next = gNextProjectile;
    int64_t added = 0;
    for (; gBulletList.Size() < size_t(projectiles); ++added) gBulletList.Add(MakeProjectile(next++));
    return added;
}

// Every scene starts its spread from the first place, whichever ran before.
void AddProjectiles(int64_t projectiles) {
    gNextProjectile = 0;
    KeepProjectiles(projectiles);
    gEffectList.Clear();  // the blasts' spheres so far: only those of the steps count
}

Session& TheSession() {
    static Session session;
    return session;
}

// An open 20 x 20 level with the player in the middle, `actors` still
// actors around it within reach, and `projectiles` (AddProjectiles).
void Populate(int64_t actors, int64_t projectiles) {
    TheSession();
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
    AddProjectiles(projectiles);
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
        KeepProjectiles(state.range(1));
        benchmark::DoNotOptimize(total);
    }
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

// `enemies` thinking enemies around the player in an open 20 x 20 level,
// all within reach and sight, among 10 static objects: half hunt and close
// in (they end up turning and "shooting" a weapon that fires nothing, so no
// projectiles pile up), half wander from cell to cell.
void PopulateEnemies(int64_t enemies) {
    Populate(0, 0);
    gRandom.Seed(7);
    for (int64_t i = 0; i < 10; ++i) {
        auto* s = new gameStatObj();
        s->body.radius = 2;
        s->body.position = s->body.nextPosition = {75 + float(i) * 5, 0, -85};
        gActorList.Add(s);
    }
    // Round the player within 6 to 40 units, the i-th enemy at the same
    // place whatever the count (golden-angle turns, radii spread evenly):
    // a larger crowd is the smaller one with more enemies among it, at the
    // same distances, so the step's growth is the count's alone.
    for (int64_t i = 0; i < enemies; ++i) {
        auto* e = new gameEnemy();
        e->behaviour = i % 2 ? 2 + 16 + 32 : 32;
        e->weaponType = 0;
        e->body.radius = 2;
        const float turn = float(i) * 2.39996323f, spread = float(i) * 0.618034f;
        const float radius = 6 + 34 * (spread - std::floor(spread));
        e->SetStartPosition({100 + radius * std::cos(turn), 0, -100 + radius * std::sin(turn)});
        e->SetStartAngle(float(i * 37 % 360));
        e->Reset();
        gActorList.Add(e);
    }
}

// One actor-list step with thinking enemies; "per_enemy" flat across the
// counts means the step grows linearly.
void BM_ThinkingEnemies(benchmark::State& state) {
    PopulateEnemies(state.range(0));
    for (auto _ : state) gActorList.UpdateAll();
    state.counters["per_enemy"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                                 benchmark::Counter::kInvert);
    ResetGameState();
}

// Only the actor part of the enemies' collision (Collide with actors, the
// walls of an open cell cost nothing), for every enemy once: the share that
// would grow with the square of the count if every enemy looked at every
// other actor.
void BM_EnemyActorCollide(benchmark::State& state) {
    PopulateEnemies(state.range(0));
    for (auto _ : state) {
        int corrected = 0;
        for (size_t i = 0; i < gActorList.Size(); ++i) {
            gameThing* a = gActorList[i];
            if (a->kind != kKindEnemy) continue;
            mathBody b = a->body;
            b.nextPosition = b.position + mathVector(0.1f, 0, 0);
            corrected += Collide(b, gLevel.CellAt(b.position), true);
        }
        benchmark::DoNotOptimize(corrected);
    }
    state.counters["per_enemy"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                                 benchmark::Counter::kInvert);
    ResetGameState();
}

// Whole update steps (goals, player, actors, projectile damage, weapons,
// pick-ups, effects, projectiles) with thinking enemies and live
// projectiles around the player.
void BM_UpdateStep(benchmark::State& state) {
    PopulateEnemies(state.range(0));
    AddProjectiles(state.range(1));
    const PlayerCommand idle;
    for (auto _ : state) {
        UpdateStep(idle);
        KeepProjectiles(state.range(1));
    }
    ResetGameState();
}

// The scenes every step figure is measured in: enemies, then projectiles.
void StepScenes(benchmark::internal::Benchmark* b) {
    for (auto [enemies, projectiles] : {std::pair{10, 0}, {100, 0}, {1000, 0}, {200, 2000}, {400, 2000}, {200, 4000}})
        b->Args({enemies, projectiles});
    b->ArgNames({"enemies", "projectiles"});
}

BENCHMARK(BM_UpdateStep)->Apply(StepScenes);
// Sound on: the same steps with the sound system open on the fake
// platform, which plays nothing and records nothing, so what is measured is
// the game's side: the events' calls, placing, voices and loops. Compare
// with BM_UpdateStep of the same counts.
void BM_UpdateStepSound(benchmark::State& state) {
    PopulateEnemies(state.range(0));
    AddProjectiles(state.range(1));
    TheSession().fake.recordSounds = false;
    gSound.Open("Sounds");
    const PlayerCommand idle;
    for (auto _ : state) {
        UpdateStep(idle);
        KeepProjectiles(state.range(1));
    }
    ResetGameState();
}

BENCHMARK(BM_UpdateStepSound)->Apply(StepScenes);

// The scaling grid: 10, 100 and 1 000 enemies near the player by 100,
// 1 000 and 10 000 live projectiles, each step whole; the largest scene
// must fit one 60 Hz step (16.7 ms). How a step grows when either count
// doubles (at most twice the time for linear growth) is BM_StepDoubling's.
void StepGrid(benchmark::internal::Benchmark* b) {
    for (int enemies : {10, 100, 1000})
        for (int projectiles : {100, 1000, 10000}) b->Args({enemies, projectiles});
    b->ArgNames({"enemies", "projectiles"})->Unit(benchmark::kMillisecond);
}

// Projectiles fly, hit and die as in play; each step ends with the dead
// replaced (that allocation is part of the figure, as fresh shots are in
// play).
void BM_StepGrid(benchmark::State& state) {
    PopulateEnemies(state.range(0));
    AddProjectiles(state.range(1));
    const PlayerCommand idle;
    // Five seconds of play first: the hunters have closed in and the
    // wanderers spread, so every count is measured in the same settled
    // scene however many steps the measurement takes.
    for (int i = 0; i < 300; ++i) {
        UpdateStep(idle);
        KeepProjectiles(state.range(1));
    }
    int64_t replaced = 0;
    for (auto _ : state) {
        UpdateStep(idle);
        replaced += KeepProjectiles(state.range(1));
    }
    // Projectiles that died and were replaced, per step on average: the
    // proof they live.
    state.counters["replaced"] = benchmark::Counter(double(replaced), benchmark::Counter::kAvgIterations);
    state.counters["effects"] = double(gEffectList.Count());
    ResetGameState();
}

BENCHMARK(BM_StepGrid)->Apply(StepGrid);

// Settles a scene as BM_StepGrid does, then times `steps` steps of it:
// thread CPU seconds.
double TimedSteps(int64_t enemies, int64_t projectiles, int steps) {
    PopulateEnemies(enemies);
    AddProjectiles(projectiles);
    const PlayerCommand idle;
    for (int i = 0; i < 300; ++i) {
        UpdateStep(idle);
        KeepProjectiles(projectiles);
    }
    timespec t0{}, t1{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
    for (int i = 0; i < steps; ++i) {
        UpdateStep(idle);
        KeepProjectiles(projectiles);
    }
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
    ResetGameState();
    return double(t1.tv_sec - t0.tv_sec) + double(t1.tv_nsec - t0.tv_nsec) * 1e-9;
}

// Each doubling of the grid as a pair: the scene and the scene with one
// count doubled, built and measured in turn in the same process, each pair
// in the other order from the last. How fast a step runs swings by up to a
// half between processes and over minutes on this kind of machine, by
// where its data lie in memory and what the host does; in turn, both sides
// meet the same. base_ms, doubled_ms and ratio are the figures.
void BM_StepDoubling(benchmark::State& state) {
    const int64_t enemies = state.range(0), projectiles = state.range(1);
    const bool moreEnemies = state.range(2) == 0;
    const int64_t e2 = moreEnemies ? 2 * enemies : enemies, p2 = moreEnemies ? projectiles : 2 * projectiles;
    // The same number of measured steps on both sides, fewer for larger
    // scenes (from about 20 ms of stepping per side and pair for the
    // smallest to about 0.1 s for the largest), after 300 settling steps.
    const int steps = int(std::clamp<int64_t>(2'000'000 / (20 * e2 + 10 * p2 + 200), 20, 2000));
    double base = 0, doubled = 0;
    bool baseFirst = true;
    for (auto _ : state) {
        if (baseFirst) {
            base += TimedSteps(enemies, projectiles, steps);
            doubled += TimedSteps(e2, p2, steps);
        } else {
            doubled += TimedSteps(e2, p2, steps);
            base += TimedSteps(enemies, projectiles, steps);
        }
        baseFirst = !baseFirst;
    }
    const double n = double(state.iterations()) * steps;
    state.counters["base_ms"] = base * 1e3 / n;
    state.counters["doubled_ms"] = doubled * 1e3 / n;
    state.counters["ratio"] = base > 0 ? doubled / base : 0;
}

void Doublings(benchmark::internal::Benchmark* b) {
    for (int enemies : {10, 100, 1000})
        for (int projectiles : {100, 1000, 10000})
            for (int which : {0, 1}) b->Args({enemies, projectiles, which});
    b->ArgNames({"enemies", "projectiles", "double"})->Iterations(4)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_StepDoubling)->Apply(Doublings);

// Steps full of sounds: the player holds the minigun's trigger at a wall
// 50 units ahead (a shot, the rattle and spin loops, and a bullet on the wall
// in every step) among 100 enemies; sound off (0) and on (1).
void BM_MinigunStep(benchmark::State& state) {
    PopulateEnemies(100);
    std::vector<int32_t> bits(400, 0);
    for (size_t c = 0; c < 20; ++c) {
        bits[14 * 20 + c] = kWallMinusZ;  // a wall across the level at z = -150
        bits[15 * 20 + c] = kWallPlusZ;
    }
    MakeGrid(20, 20, bits);
    TheSession().fake.recordSounds = false;
    if (state.range(0)) gSound.Open("Sounds");
    gPlayer.angle = 0;
    weWeapon* minigun = gPlayer.WeaponAt(kSlotMiniGun);
    minigun->Init();
    minigun->owned = true;
    minigun->owner = &gPlayer;
    minigun->ammo = 6000;
    PlayerCommand fire;
    fire.fireHeld = true;
    fire.slot = kSlotMiniGun;
    for (int i = 0; i < 40; ++i) UpdateStep(fire);  // spun up, bullets in flight
    for (auto _ : state) {
        minigun->ammo = 6000;
        UpdateStep(fire);
    }
    ResetGameState();
}

BENCHMARK(BM_MinigunStep)->Arg(0)->Arg(1)->ArgName("sound");
BENCHMARK(BM_ThinkingEnemies)->Arg(10)->Arg(100)->Arg(1000)->ArgName("enemies");
BENCHMARK(BM_EnemyActorCollide)->Arg(10)->Arg(100)->Arg(1000)->ArgName("enemies");

}  // namespace

BENCHMARK_MAIN();
