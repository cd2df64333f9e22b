// The list of projectiles: ownership, the order of its walks, removal during
// them, many projectiles at once, and what a level load leaves alone.
#include "weapons/bullet_list.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/game_random.h"
#include "base/log_file.h"
#include "base/settings.h"
#include "weapons/bullet_fixture.h"

namespace {

using BulletListTest = EngineTest;

// Records the order of the calls it receives; dies on the steps asked.
class Recorder : public weBullet {
public:
    // The log is held by reference and the counter by pointer, and both belong to the test. The
    // destructor touches only the counter, so a recorder given one must be destroyed before that
    // counter leaves scope. One without it may outlive the log as long as its other methods are
    // not called.
    Recorder(int id, std::vector<int>& log, int* destroyed = nullptr) : id(id), log(log), destroyed(destroyed) {}
    ~Recorder() override {
        if (destroyed) ++*destroyed;
    }
    void Update() override {
        log.push_back(id);
        if (dieOnUpdate) dead = true;
        // The newcomer gets no counter and default flags, so it neither counts as destroyed nor
        // spawns in turn. Its id tells its parent: recorder 2 adds 102.
        if (spawnOnUpdate) gBulletList.Add(new Recorder(100 + id, log));
    }
    // Returning the id as damage makes the sum show who struck: 7 + 4 + 2 + 0 is 13. Id 0 adds
    // nothing to it, so only the log proves that recorder was called.
    float Hit(const mathBody*, float) override {
        log.push_back(id);
        if (dieOnHit) dead = true;
        return float(id);
    }
    void Draw() override { log.push_back(id); }
    int id;
    std::vector<int>& log;
    int* destroyed;
    bool dieOnHit = false, dieOnUpdate = false, spawnOnUpdate = false;
};

TEST_F(BulletListTest, WalksRunFromLastToFirstAndDropTheDeadKeepingTheOrder) {
    const struct {
        const char* what;
        bool update;
        std::vector<int> dying;
        std::vector<int> left;
    } cases[] = {
        {"hits, nobody dies", false, {}, {0, 1, 2, 3, 4}},
        {"hits, first, middle and last die", false, {0, 2, 4}, {1, 3}},
        {"hits, all die", false, {0, 1, 2, 3, 4}, {}},
        {"updates, nobody dies", true, {}, {0, 1, 2, 3, 4}},
        {"updates, two neighbours die", true, {1, 2}, {0, 3, 4}},
        {"updates, all die", true, {0, 1, 2, 3, 4}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gBulletList.Clear();
        std::vector<int> log;
        int destroyed = 0;
        for (int i = 0; i < 5; ++i) {
            auto* r = new Recorder(i, log, &destroyed);
            // Only the flag of the pass under test is set, and |= keeps a match from being erased
            // by later ids: with dying {0, 2, 4}, recorder 0 matches first and stays marked.
            for (int d : c.dying) (c.update ? r->dieOnUpdate : r->dieOnHit) |= d == i;
            gBulletList.Add(r);
        }
        mathBody t = Target({0, 0, 0});
        if (c.update) {
            gBulletList.UpdateAll();
        } else {
            EXPECT_FLOAT_EQ(gBulletList.DamageTo(&t, 0), 0 + 1 + 2 + 3 + 4) << "every hit counts, the last one's too";
        }
        EXPECT_EQ(log, (std::vector<int>{4, 3, 2, 1, 0}));
        EXPECT_EQ(destroyed, int(c.dying.size()));
        std::vector<int> left;
        for (size_t i = 0; i < gBulletList.Size(); ++i) left.push_back(static_cast<Recorder*>(gBulletList[i])->id);
        EXPECT_EQ(left, c.left);
        gBulletList.Clear();  // while `destroyed` still exists for their destructors
    }
}

// Within one step the spent leave gaps that close only at its end: the
// next target, a shot fired between two targets and the step's update must
// all see the survivors in their order, and the list outside sees no gap.
TEST_F(BulletListTest, WhatTheHitsOfAStepDestroyIsGoneForTheRestOfTheStep) {
    std::vector<int> log;
    int destroyed = 0;
    for (int i = 0; i < 5; ++i) {
        auto* r = new Recorder(i, log, &destroyed);
        // Entries 1 and 3 leave gaps between survivors, so a walk that failed to skip an empty
        // slot, or closed the gaps in the wrong order, would show in the log.
        r->dieOnHit = i == 1 || i == 3;
        gBulletList.Add(r);
    }
    mathBody first = Target({0, 0, 0}), second = Target({1, 0, 0});
    EXPECT_FLOAT_EQ(gBulletList.DamageTo(&first, 0), 0 + 1 + 2 + 3 + 4);
    gBulletList.Add(new Recorder(7, log, &destroyed));  // an enemy fires between two targets
    log.clear();
    EXPECT_FLOAT_EQ(gBulletList.DamageTo(&second, 0), 7 + 4 + 2 + 0) << "the spent strike no later target";
    EXPECT_EQ(log, (std::vector<int>{7, 4, 2, 0}));
    log.clear();
    gBulletList.UpdateAll();
    EXPECT_EQ(log, (std::vector<int>{7, 4, 2, 0}));
    EXPECT_EQ(destroyed, 2);
    std::vector<int> left;
    for (size_t i = 0; i < gBulletList.Size(); ++i) left.push_back(static_cast<Recorder*>(gBulletList[i])->id);
    EXPECT_EQ(left, (std::vector<int>{0, 2, 4, 7}));
    gBulletList.Clear();
}

// Recorders 0 and 2 spawn and die in the same update while 1 lives on. The walk reaches 2 first,
// so 102 is added before 100, and both land behind the survivor: {1, 102, 100}.
TEST_F(BulletListTest, ProjectilesAddedDuringAnUpdateWaitForTheNextStep) {
    std::vector<int> log;
    for (int i = 0; i < 3; ++i) {
        auto* r = new Recorder(i, log);
        r->dieOnUpdate = i != 1;
        r->spawnOnUpdate = i != 1;
        gBulletList.Add(r);
    }
    gBulletList.UpdateAll();
    EXPECT_EQ(log, (std::vector<int>{2, 1, 0}));
    std::vector<int> left;
    for (size_t i = 0; i < gBulletList.Size(); ++i) left.push_back(static_cast<Recorder*>(gBulletList[i])->id);
    EXPECT_EQ(left, (std::vector<int>{1, 102, 100}));
    log.clear();
    gBulletList.UpdateAll();
    EXPECT_EQ(log, (std::vector<int>{100, 102, 1}));
}

// The inner scope ends the local list's life with two projectiles in it, so its destructor must
// delete them. A null is dropped and takes no slot.
TEST_F(BulletListTest, OwnsWhatItHoldsAndIgnoresNull) {
    std::vector<int> log;
    int destroyed = 0;
    {
        BulletList list;
        list.Add(nullptr);
        EXPECT_EQ(list.Size(), 0u);
        list.Add(new Recorder(1, log, &destroyed));
        list.Add(new Recorder(2, log, &destroyed));
        EXPECT_EQ(list.Size(), 2u);
    }
    EXPECT_EQ(destroyed, 2);
    EXPECT_FLOAT_EQ(gBulletList.DamageTo(nullptr, 0), 0.0f) << "an empty list";
}

TEST_F(BulletListTest, ThousandsOfBulletsFlyHitAndLeaveTheGridCleanly) {
    // A 10 x 10 grid with walls scattered over it: bullets fired every way
    // from many points either strike a wall or leave the grid.
    std::vector<int32_t> bits(100, 0);
    // At most a third of the cells carry walls: cell 3 gets 21 % 16 = 5, cell 4 gets 0.
    for (int i = 0; i < 100; ++i) bits[i] = (i * 7) % 16 * (i % 3 == 0);
    MakeGrid(10, 10, bits);
    gRandom.Seed(7);
    const int kCount = 5000;
    for (int i = 0; i < kCount; ++i) {
        float a = float(i) * 0.7f;
        mathVector from(float(gRandom.Below(100)), 0, -float(gRandom.Below(100)));
        // The direction has length 1, so the step is set by the speed alone, from 0.5 to 6.5
        // units.
        Launch<weBullet>(from, {std::sin(a), 0, std::cos(a)}, 0.5f + float(i % 7), 1);
    }
    ASSERT_EQ(gBulletList.Size(), size_t(kCount));
    mathBody t = Target({50, 0, -50}, 10);
    size_t steps = 0;
    float total = 0;
    // Strikes come before the update, so a bullet gets one chance at the target in each step. The
    // limit only stops an endless loop: the slowest bullet crosses the 141-unit diagonal in about
    // 283 steps.
    while (gBulletList.Size() > 0 && steps < 1000) {
        total += gBulletList.DamageTo(&t, 0);
        gBulletList.UpdateAll();
        ++steps;
        for (size_t i = 0; i < gBulletList.Size(); ++i) ASSERT_NE(gBulletList[i], nullptr);
    }
    EXPECT_EQ(gBulletList.Size(), 0u) << "every bullet ends";
    EXPECT_GT(steps, 10u) << "the slow ones cross several cells";
    EXPECT_GT(total, 0.0f);
    EXPECT_LE(total, float(kCount)) << "each bullet strikes once in a step, and dies the next";
    EXPECT_EQ(gLevel.cells.size(), 100u);
}

TEST_F(BulletListTest, ThousandsOfStrikesInOneQuerySumAndDropTheSpent) {
    MakeGrid(1, 1, {});
    const int kCount = 4000;
    for (int i = 0; i < kCount; ++i) {
        if (i % 2) {
            auto* b = Launch<weBullet>({5, 0, -5}, {1, 0, 0}, 0, 0.5f);
            // Both ends are set by hand so that the segment from x 0 to 10 passes through the
            // target at x 5, since a bullet launched at speed 0 covers no distance.
            b->body.position = {0, 0, -5};
            b->body.nextPosition = {10, 0, -5};
        } else {
            Launch<weBullSaw>({4, 0, -5}, {1, 0, 0}, 0, 0.25f);
        }
    }
    mathBody t = Target({5, 0, -5});
    // 2000 x 0.5 + 2000 x 0.25 = 1500. Both fractions are exact in binary, so thousands of
    // additions lose nothing to rounding.
    EXPECT_FLOAT_EQ(gBulletList.DamageTo(&t, 0), kCount / 2 * 0.5f + kCount / 2 * 0.25f);
    EXPECT_EQ(gBulletList.Size(), size_t(kCount / 2)) << "the saws are spent";
    gBulletList.UpdateAll();
    EXPECT_EQ(gBulletList.Size(), 0u) << "the bullets that struck end in the next update";
}

// Loading needs the level's textures, hence a real GL context.
class BulletLevelTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // The log is named by dir, not by the working directory, which moves to the source tree
        // next so that the relative Data paths resolve.
        gLogFile.fileName = dir + "/main.log";
        ASSERT_EQ(chdir(SourcePath("").c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(dir.c_str()), 0);
        GLTest::TearDown();
    }
};

TEST_F(BulletLevelTest, RocketInFlightKeepsFlyingInTheNextLevel) {
    ASSERT_TRUE(gLevel.Load("Data/Levels/room.lev"));
    // Launched from the middle of the first cell, along -z into the level.
    auto* r = Launch<weBullRocket>({5, 0, -5}, {0, 0, -1}, 0.1f, 100);
    // The launch puts position three units out, at z -8, but nextPosition only one step from the
    // launcher, at z -5.1. This update gets past that offset, so the later comparison of positions
    // measures flight.
    gBulletList.UpdateAll();
    ASSERT_TRUE(gLevel.Load("Data/Levels/rooms.lev"));
    ASSERT_EQ(gBulletList.Size(), 1u);
    EXPECT_EQ(gBulletList[0], r);
    const mathVector before = r->body.position;
    gBulletList.UpdateAll();
    ASSERT_EQ(gBulletList.Size(), 1u);
    EXPECT_EQ(gBulletList[0], r);
    EXPECT_LT(r->body.position.z, before.z);
}

}  // namespace
