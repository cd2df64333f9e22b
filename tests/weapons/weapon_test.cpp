// The weapons' constants and firing state machines, driven the way the
// player drives them: a pull while the fire key is held, then an update.
#include "weapons/weapon.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/settings.h"
#include "weapons/bullet_fixture.h"
#include "world/collision.h"

namespace {

// Weapons are stepped by hand against a plain `owner` rather than a player, and what they fire is
// found in the global gBulletList. The owner looks along -z from the middle of an open grid, so
// shots have no wall close by unless a test builds its own grid.
class WeaponTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MakeGrid(10, 10, {});
        owner.body.position = owner.body.nextPosition = {50, 0, -50};
        owner.body.direction = {0, 0, -1};
    }

    // A weapon picked up by `owner`: initialised and owned.
    template <class W>
    std::unique_ptr<W> Held() {
        auto w = std::make_unique<W>();
        w->Init();
        w->owned = true;
        w->owner = &owner;
        // The muzzle lies to the owner's right, below and ahead. No player step runs here to place
        // the weapon, so the position has to be set by hand.
        w->body.position = owner.body.position + mathVector(1.2f, -1, -0.8f);
        return w;
    }

    // One step of the owner; the projectiles the weapon made in it.
    std::vector<weBullet*> StepWeapon(weWeapon& w, bool fire) {
        // New projectiles are recognised as the entries added beyond the old size. This works
        // because nothing steps the bullets here, so none leaves the list in between. The returned
        // pointers refer to the list's entries and should be used before the next Clear.
        const size_t before = gBulletList.Size();
        // The pull has to come before the update: it latches the trigger, and the update acts on
        // it in the same step.
        if (fire) w.PullTrigger();
        w.Update();
        std::vector<weBullet*> made;
        for (size_t i = before; i < gBulletList.Size(); ++i) made.push_back(gBulletList[i]);
        return made;
    }

    // The steps (counted from 1) in which `fire(step)` made a projectile.
    std::vector<int> ShotSteps(weWeapon& w, int steps, const std::function<bool(int)>& fire) {
        // A step is listed once, however many projectiles it made.
        std::vector<int> shots;
        for (int i = 1; i <= steps; ++i)
            if (!StepWeapon(w, fire(i)).empty()) shots.push_back(i);
        return shots;
    }

    // Weapons keep a bare pointer to this. As a member of the fixture it outlives the weapons that
    // the tests hold in local variables.
    gameThing owner;
};

// Returns the weapon as constructed, without Init or an owner. Slots without a case of their own,
// including the empty 2, 6 and 8, give the bomb, so callers should pass only the seven filled
// slots.
std::unique_ptr<weWeapon> Make(int slot) {
    switch (slot) {
    case kSlotSaw: return std::make_unique<weSaw>();
    case kSlotPistol: return std::make_unique<wePistol>();
    case kSlotMiniPhazer: return std::make_unique<weMiniPhazer>();
    case kSlotMiniGun: return std::make_unique<weMiniGun>();
    case kSlotRocketLuncher: return std::make_unique<weRocketLuncher>();
    case kSlotPhazer: return std::make_unique<wePhazer>();
    default: return std::make_unique<weAtomBomb>();
    }
}

TEST_F(WeaponTest, ConstructionLeavesEverythingEmpty) {
    for (int slot : {0, 1, 3, 4, 5, 7, 9}) {
        SCOPED_TRACE(slot);
        auto w = Make(slot);
        // The slot is 0 for each class until Init, although 0 is also the saw's slot; it tells
        // nothing about an uninitialised weapon.
        EXPECT_EQ(w->slot, 0);
        EXPECT_EQ(w->ammo, 0);
        EXPECT_EQ(w->maxAmmo, 0);
        EXPECT_FLOAT_EQ(w->damageMin, 0);
        EXPECT_FLOAT_EQ(w->damageMax, 1.0f);
        EXPECT_FALSE(w->initialised);
        EXPECT_FALSE(w->owned);
        EXPECT_FALSE(w->triggered);
        EXPECT_EQ(w->owner, nullptr);
        EXPECT_EQ(w->model, nullptr);
        EXPECT_EQ(w->name, "");
        EXPECT_FLOAT_EQ(w->body.radius, 3.0f);
    }
}

TEST_F(WeaponTest, InitSetsEachClassesConstantsOnceAndLeavesTheHolderAlone) {
    const struct {
        int slot;
        const char* name;
        int32_t ammo, maxAmmo;
        float damageMin, damageMax;
    } cases[] = {
        {0, "SAW", -1, -1, 0, 1},
        {1, "Pistol", 50, 999, 2, 1},
        {3, "MiniPhazer", 20, 500, 40, 60},
        {4, "MiniGun", 1000, 6000, 0.5f, 1},
        {5, "Wyrzutnia Rakiet", 20, 100, 5, 15},
        {7, "Phazer", 5, 50, 80, 120},
        {9, "NUKE", 1, 99, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = Make(c.slot);
        // The holder's fields are given values before Init so that an Init that reset them would
        // be noticed.
        w->owned = true;
        w->owner = &owner;
        w->hand = 2;
        w->Init();
        EXPECT_TRUE(w->initialised);
        EXPECT_EQ(w->slot, c.slot);
        EXPECT_EQ(w->name, c.name);
        EXPECT_EQ(w->ammo, c.ammo);
        EXPECT_EQ(w->maxAmmo, c.maxAmmo);
        EXPECT_FLOAT_EQ(w->damageMin, c.damageMin);
        EXPECT_FLOAT_EQ(w->damageMax, c.damageMax);
        EXPECT_EQ(w->model, nullptr) << "no model files in the scratch directory";
        EXPECT_TRUE(w->owned);
        EXPECT_EQ(w->owner, &owner);
        EXPECT_EQ(w->hand, 2);
        // A second Init changes nothing.
        w->ammo = 3;
        // 3 is no class's starting count, so a second run that set the rounds again would show up
        // in the check below.
        w->Init();
        EXPECT_EQ(w->ammo, 3);
    }
    // The per-class constants and start values.
    weSaw saw;
    saw.Init();
    EXPECT_FLOAT_EQ(saw.bladeSpeed, 0.1f);
    EXPECT_FLOAT_EQ(saw.bladeAngle, 0);
    EXPECT_FLOAT_EQ(saw.bladeOffset, 0);
    wePistol pistol;
    pistol.Init();
    EXPECT_FLOAT_EQ(pistol.fireDelay, 30);
    weMiniPhazer mini;
    mini.Init();
    wePhazer phazer;
    phazer.Init();
    weRocketLuncher rockets;
    rockets.Init();
    EXPECT_FLOAT_EQ(mini.cycleTime, 60);
    EXPECT_FLOAT_EQ(mini.kickAmplitude, 1);
    EXPECT_FLOAT_EQ(phazer.cycleTime, 60);
    EXPECT_FLOAT_EQ(phazer.kickAmplitude, 2);
    EXPECT_FLOAT_EQ(rockets.cycleTime, 120);
    EXPECT_FLOAT_EQ(rockets.kickAmplitude, 2);
    weMiniGun minigun;
    minigun.Init();
    EXPECT_FLOAT_EQ(minigun.fireInterval, 1.0f);
}

TEST_F(WeaponTest, HeldTriggerFiresOnEachClassesSchedule) {
    const struct {
        const char* what;
        int slot;
        float speed;
        int steps;
        // The pistol adds the game speed to its held time each step, so a delay of 30 takes 30
        // steps at speed 1 and 15 at speed 2. A phazer's cycle begun in step 1 ends in step 61,
        // and the next pull can fire in step 62; the launcher's 120 gives 1 and 122 likewise.
        std::vector<int> shots;
        // The minigun spends 10 rounds a shot: 1000 - 4 x 10 = 960. The others with limited rounds
        // spend one, so the pistol goes from 50 to 47 in three shots.
        int32_t ammoAfter;
    } cases[] = {
        {"saw strikes in every step", 0, 1, 4, {1, 2, 3, 4}, -1},
        {"pistol every 30 steps", 1, 1, 90, {30, 60, 90}, 47},
        {"pistol at game speed 2", 1, 2, 45, {15, 30, 45}, 47},
        {"mini phazer: cycle of 60, then a new pull", 3, 1, 130, {1, 62, 123}, 17},
        {"phazer: cycle of 60", 7, 1, 130, {1, 62, 123}, 2},
        {"rocket launcher: cycle of 120", 5, 1, 250, {1, 122, 243}, 17},
        {"minigun from rest: from the 31st step on", 4, 1, 34, {31, 32, 33, 34}, 960},
        {"one NUKE per pull", 9, 1, 20, {1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The speed is a global setting, so each row sets it, the rows at 1 included; the one
        // after the pistol at speed 2 would otherwise run twice as fast.
        gSettings.gameSpeed = c.speed;
        auto w = Make(c.slot);
        w->Init();
        w->owned = true;
        w->owner = &owner;
        EXPECT_EQ(ShotSteps(*w, c.steps, [](int) { return true; }), c.shots);
        EXPECT_EQ(w->ammo, c.ammoAfter);
    }
}

TEST_F(WeaponTest, ProjectilesHaveTheClassesKindDamageAndOwner) {
    const struct {
        const char* what;
        int slot;
        // Plain bullets are checked with typeid because the other kinds are weBullets too, and a
        // dynamic_cast to the base would accept them as well.
        std::function<bool(weBullet*)> isKind;
        // A range 0.01 wide pins a single value: 2 for the pistol, 0.5 for the saw, 5 for the
        // minigun. The phazers and the launcher draw from their own minimum up to, but not
        // including, their maximum.
        float damageLow, damageHigh;  // [low, high)
        bool owned, visible;
    } cases[] = {
        {"saw", 0, [](weBullet* b) { return dynamic_cast<weBullSaw*>(b) != nullptr; }, 0.5f, 0.51f, true, true},
        {"pistol", 1, [](weBullet* b) { return typeid(*b) == typeid(weBullet); }, 2, 2.01f, true, true},
        {"mini phazer", 3, [](weBullet* b) { return dynamic_cast<weBullRay*>(b) != nullptr; }, 40, 60, true, true},
        {"minigun", 4, [](weBullet* b) { return typeid(*b) == typeid(weBullet); }, 5, 5.01f, true, false},
        {"rocket launcher", 5, [](weBullet* b) { return dynamic_cast<weBullRocket*>(b) != nullptr; }, 5, 15, true,
         true},
        {"phazer", 7, [](weBullet* b) { return dynamic_cast<weBullRay*>(b) != nullptr; }, 80, 120, true, true},
        {"NUKE: a bomb nobody owns", 9, [](weBullet* b) { return dynamic_cast<weBullBomb*>(b) != nullptr; }, 10,
         10.01f, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gBulletList.Clear();
        auto w = Make(c.slot);
        w->Init();
        w->owned = true;
        w->owner = &owner;
        // Replaces the starting rounds, since the NUKE has 1 and the phazer 5. The minigun still
        // gets only three shots out of 30 rounds at 10 a shot.
        w->ammo = 30;
        // Enough separate pulls to see several random damages.
        std::vector<weBullet*> made;
        // The loop ends at 20 projectiles or 400 steps, whichever comes first; the launcher, at
        // 121 steps a shot, makes 4. The NUKE needs the key released between bombs, so its slot
        // pulls in every second step only.
        for (int i = 0; i < 400 && made.size() < 20; ++i) {
            auto step = StepWeapon(*w, i % 2 == 0 || c.slot != 9);
            made.insert(made.end(), step.begin(), step.end());
        }
        ASSERT_FALSE(made.empty());
        for (weBullet* b : made) {
            EXPECT_TRUE(c.isKind(b));
            EXPECT_GE(b->damage, c.damageLow);
            EXPECT_LT(b->damage, c.damageHigh);
            // Doubling before the floor lets halves through, so 0.5 passes and 40.3 would not.
            EXPECT_EQ(b->damage, std::floor(b->damage * 2) / 2) << "whole numbers (the saw's half)";
            EXPECT_EQ(b->owner, c.owned ? &owner : nullptr);
            EXPECT_EQ(b->visible, c.visible);
        }
    }
}

TEST_F(WeaponTest, PistolCountsHeldTimeAcrossReleasesAndNeedsRounds) {
    auto p = Held<wePistol>();
    // A single-step pull fires nothing.
    EXPECT_TRUE(StepWeapon(*p, true).empty());
    // 28 more held steps (29 in all), a release, and the next pull fires at once.
    EXPECT_EQ(ShotSteps(*p, 28, [](int) { return true; }), std::vector<int>{});
    EXPECT_TRUE(StepWeapon(*p, false).empty());
    // This is the 30th held step: 1 + 28 + 1. The released step in between neither counts nor
    // clears the time gathered so far.
    EXPECT_EQ(StepWeapon(*p, true).size(), 1u);
    // The step after a shot cannot latch the trigger.
    p->PullTrigger();
    EXPECT_FALSE(p->triggered);
    p->Update();
    EXPECT_FALSE(p->recoiling);

    const struct {
        int32_t ammo;
        bool fires;
        int32_t after;
    } rounds[] = {{0, false, 0}, {1, true, 0}, {-1, true, -1}};
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.ammo);
        auto q = Held<wePistol>();
        q->ammo = r.ammo;
        // A new pistol held for 30 steps reaches its delay exactly once, so one shot at most is
        // due.
        EXPECT_EQ(ShotSteps(*q, 30, [](int) { return true; }).size(), r.fires ? 1u : 0u);
        EXPECT_EQ(q->ammo, r.after);
    }
}

TEST_F(WeaponTest, PhazerCycleRunsToItsEndWhateverTheKeyDoes) {
    auto m = Held<weMiniPhazer>();
    // One pull, then the key alternates: no second shot within the cycle.
    std::vector<int> shots = ShotSteps(*m, 61, [](int i) { return i == 1 || i % 3 == 0; });
    EXPECT_EQ(shots, std::vector<int>{1});
    EXPECT_FALSE(m->triggered) << "the cycle ended in step 61";
    EXPECT_FALSE(m->cycling);
    EXPECT_FLOAT_EQ(m->kick, 0);

    // The kick: back by A / 12 a step while the cycle's timer is below a
    // fifth (11 steps), forward by A / 48 a step from then on (timer 12..59),
    // and 0 again when the cycle ends.
    auto p = Held<wePhazer>();
    StepWeapon(*p, true);
    float peak = 0;
    // After the firing step, 59 released steps cover the rest of the cycle: 11 back and 48
    // forward. With A = 2 the kick rises to 11 x 2 / 12 = 1.83, then falls by 48 x 2 / 48 = 2 to
    // about -0.17.
    for (int i = 0; i < 59; ++i) {
        StepWeapon(*p, false);
        EXPECT_TRUE(p->triggered) << "still latched in step " << i + 2;
        peak = std::max(peak, p->kick);
    }
    EXPECT_NEAR(peak, 2.0f * 11 / 12, 1e-4f);
    EXPECT_NEAR(p->kick, 2.0f * 11 / 12 - 2.0f, 1e-4f);
    StepWeapon(*p, false);
    EXPECT_FALSE(p->triggered);
    // Compared exactly, because the end of the cycle puts the kick to 0 from about -0.17 instead
    // of moving it there in steps.
    EXPECT_EQ(p->kick, 0);

    // No rounds, no cycle; unlimited rounds stay unlimited.
    auto empty = Held<weRocketLuncher>();
    empty->ammo = 0;
    EXPECT_TRUE(StepWeapon(*empty, true).empty());
    EXPECT_FALSE(empty->cycling);
    auto unlimited = Held<weMiniPhazer>();
    unlimited->ammo = -1;
    EXPECT_EQ(StepWeapon(*unlimited, true).size(), 1u);
    EXPECT_EQ(unlimited->ammo, -1);
}

TEST_F(WeaponTest, MinigunSpinsUpInSinglePrecisionAndCanOverdrawItsRounds) {
    auto g = Held<weMiniGun>();
    // Rounding leaves the sum of 28 steps just under 1, so it takes a 29th to reach it. The 30th
    // cuts the value back to exactly 1 and the first shot comes in the 31st.
    for (int i = 0; i < 28; ++i) StepWeapon(*g, true);
    EXPECT_LT(g->spinUp, 1.0f) << "28 additions of 1/28 fall short";
    EXPECT_FLOAT_EQ(g->barrelSpeed, 15);
    StepWeapon(*g, true);
    EXPECT_GE(g->spinUp, 1.0f);
    StepWeapon(*g, true);
    EXPECT_EQ(g->spinUp, 1.0f);
    EXPECT_EQ(StepWeapon(*g, true).size(), 1u) << "step 31";
    // Let go: barrels and spin-up run down and the next pull starts over.
    for (int i = 0; i < 40; ++i) StepWeapon(*g, false);
    EXPECT_EQ(g->barrelSpeed, 0);
    EXPECT_EQ(g->spinUp, 0);

    const struct {
        int32_t ammo;
        // Each shot takes 10 rounds without checking that 10 are left: 5 - 10 = -5 stops the gun,
        // but 9 - 10 = -1 is the mark for unlimited, so one more shot goes out and leaves -11.
        std::vector<int32_t> afterEachShot;
        int32_t afterNextPull;
    } rounds[] = {
        {5, {-5}, 0},            // -5 shows until the next pull sets 0
        {9, {-1, -11}, 0},       // -1 reads as unlimited for one shot
        {20, {10, 0}, 0},
    };
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.ammo);
        auto m = Held<weMiniGun>();
        // 30 steps bring the gun to full spin without a shot. The rounds are set only afterwards,
        // so the next held step fires from exactly that count.
        for (int i = 0; i < 30; ++i) StepWeapon(*m, true);
        m->ammo = r.ammo;
        std::vector<int32_t> after;
        for (int i = 0; i < 10; ++i)
            if (!StepWeapon(*m, true).empty()) after.push_back(m->ammo);
        EXPECT_EQ(after, r.afterEachShot);
        // The ten held steps outlast the rounds in each row, so a later pull has already turned a
        // negative count into 0.
        EXPECT_EQ(m->Rounds(), r.afterNextPull);
        EXPECT_FALSE(m->triggered);
    }
}

TEST_F(WeaponTest, NukeNeedsASeparatePullForEachBomb) {
    auto b = Held<weAtomBomb>();
    b->ammo = 5;
    // Held 1-4, released 5-6, held 7-9, released 10, held 11.
    auto held = [](int i) { return i <= 4 || (i >= 7 && i <= 9) || i == 11; };
    // Each bomb drops in the first step of a pull; holding on adds none. Five rounds are needed to
    // show it, because with the usual single round an empty weapon would look the same.
    EXPECT_EQ(ShotSteps(*b, 11, held), (std::vector<int>{1, 7, 11}));
    EXPECT_EQ(b->ammo, 2);
    // The bomb lies at the owner's next position.
    ExpectNearVec(gBulletList[gBulletList.Size() - 1]->body.position, owner.body.nextPosition);

    auto none = Held<weAtomBomb>();
    none->ammo = 0;
    EXPECT_TRUE(StepWeapon(*none, true).empty());
}

TEST_F(WeaponTest, SawSpinsUpWhileHeldAndRunsDownAfter) {
    auto s = Held<weSaw>();
    // While held, the blade gains 0.4 a step from its start of 0.1, giving 2.1 after five steps.
    // The sway stays at 0 during that time and returns once the key is let go.
    for (int i = 0; i < 5; ++i) StepWeapon(*s, true);
    EXPECT_NEAR(s->bladeSpeed, 0.1f + 5 * 0.4f, 1e-5f);
    EXPECT_NEAR(s->bladeOffset, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(s->swayX, 0);
    StepWeapon(*s, true);
    EXPECT_NEAR(s->bladeOffset, -1.0f, 1e-5f) << "no further than -1";
    for (int i = 0; i < 100; ++i) StepWeapon(*s, false);
    // The tolerance accepts a resting speed between 0.19 and 0.41, so the blade slows down but
    // does not have to stop.
    EXPECT_NEAR(s->bladeSpeed, 0.3f, 0.11f);
    EXPECT_GE(s->bladeOffset, 0);
    EXPECT_NEAR(s->swayX, std::sin(s->spinAngle / 10) / 20, 1e-6f);
    // An unowned saw never fires, even with the trigger latched.
    weSaw lying;
    lying.Init();
    // The saw's rounds are unlimited after Init, so it is the missing owner and not a lack of
    // rounds that keeps it from striking.
    EXPECT_TRUE(StepWeapon(lying, true).empty());
}

TEST_F(WeaponTest, TurnAndSwayFollowTheSpinAngle) {
    // Lying weapons only turn, by 0.5 x s a step, back to 0 at 360.
    wePistol lying;
    lying.Init();
    lying.spinAngle = 359.6f;
    lying.Update();
    // 359.6 + 0.5 would be 360.1; the angle restarts at 0 and the 0.1 left over is dropped.
    EXPECT_FLOAT_EQ(lying.spinAngle, 0);
    lying.Update();
    EXPECT_FLOAT_EQ(lying.spinAngle, 0.5f);
    EXPECT_FLOAT_EQ(lying.swayX, 0) << "no sway on the floor";

    auto pistol = Held<wePistol>();
    auto phazer = Held<wePhazer>();
    for (int i = 0; i < 70; ++i) {
        StepWeapon(*pistol, false);
        StepWeapon(*phazer, false);
    }
    // One angle serves for both weapons, as they have taken the same 70 steps at the same rate.
    // The divisors differ by class and, for the phazer, between x and y.
    const float a = pistol->spinAngle;
    EXPECT_NEAR(pistol->swayX, std::sin(a / 10) / 15, 1e-6f);
    EXPECT_NEAR(pistol->swayY, std::cos(a / 10) / 15, 1e-6f);
    EXPECT_NEAR(phazer->swayX, std::sin(a / 20) / 10, 1e-6f);
    EXPECT_NEAR(phazer->swayY, std::cos(a / 10) / 20, 1e-6f);
}

TEST_F(WeaponTest, AimedShotsConvergeOnTheWallAheadOfTheOwner) {
    // One row of cells with a wall on the far -z side of the first cell;
    // the muzzle sits to the owner's right: the shot turns left toward the
    // point straight ahead of the owner.
    MakeGrid(1, 1, {kWallMinusZ});
    owner.body.position = owner.body.nextPosition = {5, 0, -2};
    auto p = Held<wePistol>();
    p->body.position = {6.2f, -1, -2};
    std::vector<weBullet*> shot;
    for (int i = 0; i < 30 && shot.empty(); ++i) shot = StepWeapon(*p, true);
    ASSERT_EQ(shot.size(), 1u);
    const mathVector v = shot[0]->velocity;
    EXPECT_NEAR(v.Length(), 4.0f, 1e-4f);
    // The owner's ray meets the wall near (5, 0, -10) and the muzzle is at (6.2, -1, -2), so the
    // shot has to go about (-1.2, 1, -8): left, up and ahead.
    EXPECT_LT(v.x, 0);
    EXPECT_LT(v.z, 0);
    EXPECT_GT(v.y, 0) << "up from the muzzle's height to the eye's";
}

// Each class's shot leaves at its own speed (the NUKE is placed with its
// fuse) and, when aimed, from the muzzle toward the point on the wall
// straight ahead of the owner. (Which ray step each class probes with
// hardly moves that point, so this does not tell the steps apart.)
TEST_F(WeaponTest, ShotsLeaveAtTheClassesSpeedTowardTheWallAhead) {
    const struct {
        const char* what;
        int slot;
        bool aimed;
        // For the beams the velocity is just a unit direction, so its length is 1. The saw's
        // strike and the NUKE do not move at all.
        float speed;  // the length of the velocity
        float fuse;
    } cases[] = {
        {"saw", 0, false, 0, 0},
        {"pistol", 1, true, 4.0f, 0},
        {"mini phazer: a beam, whatever the speed", 3, true, 1, 0},
        {"minigun", 4, true, 4.0f, 0},
        {"rocket launcher", 5, true, 0.5f, 0},
        {"phazer", 7, true, 1, 0},
        {"NUKE", 9, false, 0, 300},
    };
    MakeGrid(1, 1, {kWallMinusZ});
    owner.body.position = owner.body.nextPosition = {5, 0, -2};
    const mathVector muzzle{6.2f, -1, -2};
    const mathVector toWall = CastRay(owner.body.position, owner.body.direction, 0.5f, gLevel) - muzzle;
    // The expected unit direction, about (-0.15, 0.12, -0.98). It is worked out from the owner's
    // ray and not from a weapon, so one value serves for the aimed classes.
    const mathVector want = toWall / toWall.Length();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gBulletList.Clear();
        auto w = Make(c.slot);
        w->Init();
        w->owned = true;
        w->owner = &owner;
        w->body.position = muzzle;
        std::vector<weBullet*> shot;
        // 40 steps are enough for the slowest first shots, the pistol's in step 30 and the
        // minigun's in step 31.
        for (int i = 0; i < 40 && shot.empty(); ++i) shot = StepWeapon(*w, true);
        ASSERT_EQ(shot.size(), 1u);
        const mathVector v = shot[0]->velocity;
        EXPECT_NEAR(v.Length(), c.speed, 1e-4f);
        // The saw and the NUKE are left out here also because their velocity is zero and could not
        // be divided by its length.
        if (c.aimed) {
            const mathVector got = v / v.Length();
            EXPECT_NEAR(got.x, want.x, 1e-4f);
            EXPECT_NEAR(got.y, want.y, 1e-4f);
            EXPECT_NEAR(got.z, want.z, 1e-4f);
        }
        if (c.fuse > 0) {
            auto* bomb = dynamic_cast<weBullBomb*>(shot[0]);
            ASSERT_NE(bomb, nullptr);
            EXPECT_FLOAT_EQ(bomb->fuse, c.fuse);
        }
    }
}

TEST_F(WeaponTest, AddAmmoOnlyFillsAnInitialisedLimitedWeaponUpToItsMaximum) {
    const struct {
        bool init;
        int32_t ammo, add;
        // Tells whether any rounds went in, not whether all did: 995 + 10 is cut to 999 and still
        // counts as added, while a full, unlimited or uninitialised weapon refuses and keeps its
        // count.
        bool added;
        int32_t after;
    } cases[] = {
        {true, 50, 10, true, 60},     {true, 995, 10, true, 999}, {true, 999, 10, false, 999},
        {true, -1, 10, false, -1},    {false, 0, 10, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ammo);
        wePistol p;
        if (c.init) p.Init();
        // Set after Init, which would otherwise put the pistol's 50 rounds in its place.
        p.ammo = c.ammo;
        EXPECT_EQ(p.AddAmmo(c.add), c.added);
        EXPECT_EQ(p.ammo, c.after);
    }
}

}  // namespace
