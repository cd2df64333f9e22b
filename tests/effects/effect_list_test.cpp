/*
 * Checks how an effect list takes in, updates, draws and releases its effects. The tests fill it
 * mainly with counting effects, whose shared log shows the order of updates and draws and what was
 * destroyed. The cap comes from the global settings, so a test sets it before adding. Adding hands
 * over ownership: a refused effect is destroyed at once, a dead one during the update, the rest by
 * Clear or with the list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/settings.h"
#include "effects/effect.h"
#include "effects/effect_list.h"
#include "effects/sprite.h"
#include "counting_effect.h"
#include "support/fixtures.h"

namespace {

// The log is a fixture member and the lists are locals of the test bodies, so it outlives them and
// can still take the ids of effects destroyed along with a list.
class EffectListTest : public EngineTest {
protected:
    CountingEffect* Make(int id, int life = 1000000) { return new CountingEffect(log, id, life); }
    EffectLog log;
};

std::vector<int> Ids(const EffectList& list) {
    std::vector<int> ids;
    for (std::size_t i = 0; i < list.Count(); ++i) ids.push_back(static_cast<CountingEffect*>(list.At(i))->id);
    return ids;
}

TEST_F(EffectListTest, AddHonoursTheCapAndZeroOrLessMeansNoLimit) {
    struct Case {
        int maxEffects;
        int adds;
        std::size_t kept;
    } cases[] = {
        {3, 4, 3}, {1, 5, 1}, {3, 3, 3}, {0, 50, 50}, {-1, 50, 50}, {-100, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "maxEffects " << c.maxEffects << ", adds " << c.adds);
        EffectList list;
        // The previous case's list logged its remaining effects when it went out of scope, so the
        // counts restart here.
        log = EffectLog();
        gSettings.maxEffects = c.maxEffects;
        for (int i = 0; i < c.adds; ++i) list.Add(Make(i));
        ASSERT_EQ(list.Count(), c.kept);
        // The first ones are kept in order; every refused one is already gone.
        for (std::size_t i = 0; i < c.kept; ++i) EXPECT_EQ(static_cast<CountingEffect*>(list.At(i))->id, static_cast<int>(i));
        EXPECT_EQ(log.destroyed.size(), c.adds - c.kept);
    }
}

TEST_F(EffectListTest, ARefusedEffectLeavesNoTraceAndRoomReopensWhenOneDies) {
    gSettings.maxEffects = 3;
    EffectList list;
    list.Add(Make(0));
    list.Add(Make(1, 1));  // dies in its first update
    list.Add(Make(2));
    list.Add(Make(3));
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(log.destroyed, std::vector<int>{3});
    // Effect 1 has its single step and is removed, taking the count from 3 to 2. That lets 4 in at
    // the end, and 5 is refused because the list is full again.
    list.UpdateAll();
    EXPECT_EQ(log.updates, (std::vector<int>{2, 1, 0}));  // the refused one was never updated
    list.DrawAll();
    EXPECT_EQ(log.draws, (std::vector<int>{0, 2}));
    list.Add(Make(4));
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 2, 4}));
    list.Add(Make(5));
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 2, 4}));
}

TEST_F(EffectListTest, ANullEffectIsIgnored) {
    EffectList list;
    list.Add(static_cast<specEffect*>(nullptr));
    list.Add(std::unique_ptr<specEffect>());
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.At(0), nullptr);
}

TEST_F(EffectListTest, UpdateAllWalksBackwardsAndDestroysTheDeadInTheSameStep) {
    EffectList list;
    // Lifetimes in update steps; neighbours of dying ones must still be
    // updated exactly once per step.
    const int lives[] = {2, 1, 3, 1, 1, 2};
    for (int i = 0; i < 6; ++i) list.Add(Make(i, lives[i]));

    // Effects 1, 3 and 4 have one step to live. Going backwards, closing the gap of a removed
    // effect shifts just those already updated, so neither 2 nor 0 is skipped or updated twice.
    list.UpdateAll();
    EXPECT_EQ(log.updates, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 2, 5}));
    EXPECT_EQ(log.destroyed.size(), 3u);

    log.updates.clear();
    list.UpdateAll();
    EXPECT_EQ(log.updates, (std::vector<int>{5, 2, 0}));
    EXPECT_EQ(Ids(list), std::vector<int>{2});

    log.updates.clear();
    list.UpdateAll();
    EXPECT_EQ(log.updates, std::vector<int>{2});
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(log.destroyed.size(), 6u);

    list.UpdateAll();  // an empty list is fine
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(EffectListTest, DrawAllDrawsOnlyVisibleEffectsInListOrderOnceWithoutReflections) {
    EffectList list;
    for (int i = 0; i < 5; ++i) list.Add(Make(i));
    static_cast<CountingEffect*>(list.At(1))->visible = false;
    static_cast<CountingEffect*>(list.At(4))->visible = false;
    list.DrawAll();
    EXPECT_EQ(log.draws, (std::vector<int>{0, 2, 3}));
    // Drawing ages nothing.
    EXPECT_TRUE(log.updates.empty());
    EXPECT_EQ(list.Count(), 5u);
}

TEST_F(EffectListTest, ClearAndTheListsEndReleaseEveryEffect) {
    {
        EffectList list;
        for (int i = 0; i < 3; ++i) list.Add(Make(i));
        list.Clear();
        EXPECT_EQ(list.Count(), 0u);
        EXPECT_EQ(log.destroyed.size(), 3u);
        // An add after Clear shows that the list can be used again; the end of the block destroys
        // this effect too, making four.
        list.Add(Make(7));
    }
    EXPECT_EQ(log.destroyed.size(), 4u);
}

TEST_F(EffectListTest, ThousandsOfEffectsAgeAndDieAndTheCapHolds) {
    EffectList list;
    for (int i = 0; i < 6000; ++i) {
        switch (i % 3) {
        case 0: {
            auto* s = new specSprite;
            s->Init({static_cast<float>(i), 1, 0}, 1, 0.5f, 0.2f);
            list.Add(s);
            break;
        }
        case 1: {
            auto* e = new specExplode;
            e->Init({0, 0, static_cast<float>(i)}, 5, 0.5f);
            list.Add(e);
            break;
        }
        default:
            // i % 3 is 2 here, so i % 150 runs through 2, 5 and so on up to 149, and the lives
            // range from 3 to 150 steps.
            list.Add(Make(i, 1 + i % 150));
        }
    }
    EXPECT_EQ(list.Count(), 6000u);
    std::size_t before = list.Count();
    int steps = 0;
    while (list.Count() > 0 && steps < 1000) {
        list.UpdateAll();
        EXPECT_LE(list.Count(), before);
        before = list.Count();
        ++steps;
    }
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(steps, 150);  // the longest lives are the counting effects' 150 steps
    // Sprites and explosions do not write to the log, so it holds a third of the 6000.
    EXPECT_EQ(log.destroyed.size(), 2000u);

    gSettings.maxEffects = 1000;
    for (int i = 0; i < 5000; ++i) list.Add(new specSprite);
    EXPECT_EQ(list.Count(), 1000u);
}

}  // namespace
