// Weapons lying in the level and the player's side of weapons: the default
// set, picking up in two steps with its messages, the HUD counters, firing
// from the player's command and the weapon goal.
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>

#include "actors/player.h"
#include "app/input.h"
#include "base/platform/key_codes.h"
#include "ui/gui.h"
#include "weapons/bullet_fixture.h"
#include "weapons/weapon.h"
#include "weapons/weapon_list.h"
#include "world/level.h"
#include "play/goals.h"

namespace {

// The player stands still in the middle of an open 10 x 10 grid and each test calls the pick-up or
// the player's step itself. Both sides are globals, gPlayer and gWeaponList, so loops over several
// cases must clear or replace them between rows.
class WeaponPickUpTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MakeGrid(10, 10, {});
        gPlayer.body.position = gPlayer.body.nextPosition = {50, 0, -50};
        gPlayer.angle = 0;
    }
    // A weapon lying at `at`, initialised as the level loader makes it.
    template <class W>
    W* Lay(mathVector at, int32_t ammo = -2) {
        // -2 stands for "keep the rounds Init gave", since -1 already means unlimited and 0 is an
        // empty weapon. The test never deletes the weapon: once it is in the list, the pointer may
        // be read only while the list still holds it.
        auto* w = new W();
        w->Init();
        w->body.position = w->body.nextPosition = at;
        if (ammo != -2) w->ammo = ammo;
        gWeaponList.Add(w);
        return w;
    }
    void ExpectMessage(size_t i, const std::string& text, float red, float green, float blue) {
        // Guards the index below. A fatal assertion in a helper ends only the helper, not the
        // calling test, so callers that go on to use the messages assert the size themselves.
        ASSERT_LT(i, gPlayer.notices.messages.size());
        const ScreenMessage& m = gPlayer.notices.messages[i];
        EXPECT_EQ(m.text, text);
        EXPECT_EQ(m.durationMs, 4000u);
        EXPECT_FLOAT_EQ(m.x, 10);
        EXPECT_FLOAT_EQ(m.y, -1);
        EXPECT_FLOAT_EQ(m.scaleX, 1.5f);
        EXPECT_FLOAT_EQ(m.scaleY, 1.5f);
        EXPECT_FLOAT_EQ(m.red, red);
        EXPECT_FLOAT_EQ(m.green, green);
        EXPECT_FLOAT_EQ(m.blue, blue);
    }
    void Step(uint8_t* keys) { gPlayer.Step(gPlayerInput.Build(keys, false)); }
};

TEST_F(WeaponPickUpTest, PlayerHoldsTheDefaultSetUnownedInSlotsZeroOneThreeFourFiveSevenNine) {
    const struct {
        int slot;
        const std::type_info* type;
    } slots[] = {
        {0, &typeid(weSaw)},         {1, &typeid(wePistol)},  {2, nullptr},
        {3, &typeid(weMiniPhazer)},  {4, &typeid(weMiniGun)}, {5, &typeid(weRocketLuncher)},
        {6, nullptr},                {7, &typeid(wePhazer)},  {8, nullptr},
        {9, &typeid(weAtomBomb)},
    };
    // A new player, a reset one and one assigned over an owning player.
    gPlayer.WeaponAt(1)->Init();
    // Both players are dirtied first, this one by an initialised and owned pistol, the other by an
    // owned phazer; otherwise the checks below would pass even if assignment or Reset left the
    // weapons alone.
    gPlayer.WeaponAt(1)->owned = true;
    gamePlayer reset;
    reset.WeaponAt(7)->owned = true;
    reset.currentSlot = 3;
    reset.Reset();
    EXPECT_EQ(reset.currentSlot, 3) << "a reset keeps the slot";
    gPlayer = gamePlayer();
    for (const gamePlayer* p : {&gPlayer, &reset}) {
        for (const auto& s : slots) {
            SCOPED_TRACE(s.slot);
            weWeapon* w = p->WeaponAt(s.slot);
            // Slots 2, 6 and 8 are in range but hold no weapon, so code that walks the slots has
            // to expect null there as well as for an index outside 0 to 9.
            if (!s.type) {
                EXPECT_EQ(w, nullptr);
                continue;
            }
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(typeid(*w), *s.type);
            EXPECT_FALSE(w->owned);
            EXPECT_FALSE(w->initialised);
        }
    }
    EXPECT_EQ(gPlayer.WeaponAt(-1), nullptr);
    EXPECT_EQ(gPlayer.WeaponAt(10), nullptr);
}

TEST_F(WeaponPickUpTest, NewWeaponIsTakenInTwoStepsWithBothMessages) {
    // Starts on a slot other than the pistol's, so that the switch to slot 1 can be seen.
    gPlayer.currentSlot = 7;
    wePistol* ground = Lay<wePistol>({51, 0, -50});
    // The ground pistol is 1 unit away, well within reach. This first call only makes the player's
    // own pistol owned, with the 50 rounds of its Init; the 50 on the ground stay for the next
    // call.
    gWeaponList.UpdateAndPickUp(gPlayer);
    weWeapon* mine = gPlayer.WeaponAt(1);
    EXPECT_TRUE(mine->owned);
    EXPECT_TRUE(mine->initialised);
    EXPECT_EQ(mine->owner, &gPlayer);
    EXPECT_EQ(mine->ammo, 50);
    EXPECT_EQ(gPlayer.currentSlot, 1) << "a new kind becomes the current weapon";
    ASSERT_EQ(gWeaponList.Size(), 1u);
    EXPECT_EQ(ground->ammo, 50) << "the ground weapon is not changed in the first step";
    ASSERT_EQ(gPlayer.notices.messages.size(), 1u);
    ExpectMessage(0, "Podniosles: Pistol", 1.0f, 0.5f, 0.5f);

    // The kind is now owned, so this call moves rounds: 50 + 50 = 100. That leaves 0 on the ground
    // and the weapon drops out of the list, which is why `ground` is not read again.
    gWeaponList.UpdateAndPickUp(gPlayer);
    EXPECT_EQ(mine->ammo, 100);
    EXPECT_EQ(gWeaponList.Size(), 0u) << "emptied and gone";
    ASSERT_EQ(gPlayer.notices.messages.size(), 2u);
    ExpectMessage(1, "Podniosles 50 amunicji.", 0.5f, 1.0f, 0.5f);
}

TEST_F(WeaponPickUpTest, GroundRoundsMoveOverOnlyAsFarAsTheyFit) {
    const struct {
        const char* what;
        // The pistol holds at most 999. With 990 held, 999 - 990 = 9 of the 50 rounds move and 41
        // stay on the ground; with 999 held nothing moves and no message appears.
        int32_t held, ground;
        int32_t heldAfter, groundAfter;
        bool stays;
        const char* message;  // null for none
    } cases[] = {
        {"all fit", 100, 50, 150, 0, false, "Podniosles 50 amunicji."},
        {"nine fit", 990, 50, 999, 41, true, "Podniosles 9 amunicji."},
        {"full", 999, 50, 999, 50, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gWeaponList.Clear();
        gPlayer.notices.messages.clear();
        weWeapon* mine = gPlayer.WeaponAt(1);
        // From the second row on this Init does nothing, because the same pistol is already
        // initialised; the held rounds therefore have to be set after it. Being owned makes the
        // call below go straight to moving rounds.
        mine->Init();
        mine->owned = true;
        mine->ammo = c.held;
        gPlayer.currentSlot = 4;
        wePistol* ground = Lay<wePistol>({50, 0, -50}, c.ground);
        gWeaponList.UpdateAndPickUp(gPlayer);
        EXPECT_EQ(mine->ammo, c.heldAfter);
        EXPECT_EQ(gPlayer.currentSlot, 4) << "a held kind does not switch the slot";
        ASSERT_EQ(gWeaponList.Size(), c.stays ? 1u : 0u);
        // A weapon that was used up has left the list, so its pointer is followed only in the rows
        // where it stays.
        if (c.stays) {
            EXPECT_EQ(ground->ammo, c.groundAfter);
        }
        if (c.message) {
            ASSERT_EQ(gPlayer.notices.messages.size(), 1u);
            ExpectMessage(0, c.message, 0.5f, 1.0f, 0.5f);
        } else {
            EXPECT_TRUE(gPlayer.notices.messages.empty());
        }
    }
}

TEST_F(WeaponPickUpTest, GroundSawIsNeverUsedUp) {
    Lay<weSaw>({50, 0, -50});
    // The first call gives the saw, the other four find it already owned. Unlimited rounds (-1)
    // have nothing to move over, so the ground saw is never emptied and no ammunition message
    // follows.
    for (int i = 0; i < 5; ++i) gWeaponList.UpdateAndPickUp(gPlayer);
    EXPECT_TRUE(gPlayer.WeaponAt(0)->owned);
    EXPECT_EQ(gPlayer.WeaponAt(0)->ammo, -1);
    EXPECT_EQ(gWeaponList.Size(), 1u);
    ASSERT_EQ(gPlayer.notices.messages.size(), 1u) << "only the first pick-up is announced";
    EXPECT_EQ(gPlayer.notices.messages[0].text, "Podniosles: SAW");
}

TEST_F(WeaponPickUpTest, ReachIsTheSquaredDistanceAgainstTheSumOfRadii) {
    // Two radii of 3: 3 x 3 + 3 + 3 = 15, compared with the squared distance.
    const struct {
        // The limit is a distance of about 3.87. The last row, 6, is the plain sum of the two
        // radii and is still out of reach; the margins of 0.001 keep rounding from deciding the
        // rows at the limit.
        float dx;
        bool reached;
    } cases[] = {{0, true}, {std::sqrt(15.0f) - 1e-3f, true}, {std::sqrt(15.0f) + 1e-3f, false}, {6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        // A fresh player makes slot 5 unowned again, so an earlier row's pick-up cannot count for
        // this one.
        gPlayer = gamePlayer();
        gPlayer.body.position = {50, 0, -50};
        gWeaponList.Clear();
        weRocketLuncher* ground = Lay<weRocketLuncher>({50 + c.dx, 0, -50});
        gWeaponList.UpdateAndPickUp(gPlayer);
        EXPECT_EQ(gPlayer.WeaponAt(5)->owned, c.reached);
        EXPECT_FLOAT_EQ(ground->spinAngle, 0.5f) << "every lying weapon turns";
    }
}

TEST_F(WeaponPickUpTest, PlayerStepPlacesUpdatesAndReportsTheHeldWeapon) {
    uint8_t keys[256] = {};
    weWeapon* pistol = gPlayer.WeaponAt(1);
    // Passing the weapon to itself is enough, because taking an unowned weapon runs the first step
    // only: it is initialised and owned with its own 50 rounds.
    pistol->PickUp(*pistol, gPlayer);  // any weapon of the class will do
    ASSERT_TRUE(pistol->owned);
    gPlayer.currentSlot = 1;
    Step(keys);
    EXPECT_EQ(gPlayer.notices.weaponName, "Pistol");
    EXPECT_EQ(gPlayer.notices.rounds, 50);
    EXPECT_EQ(gPlayer.notices.magazines, -1);
    // The muzzle: 1.2 from the player at heading + 50, one unit down.
    const float a = 50 * kDegToRad;
    // With heading 0 the offset is sin 50° x 1.2 = 0.92 along x and cos 50° x 1.2 = 0.77 along -z,
    // so the pistol ends near (50.92, -1, -50.77).
    ExpectNearVec(pistol->body.position, {50 + std::sin(a) * 1.2f, -1, -50 - std::cos(a) * 1.2f});
    EXPECT_FLOAT_EQ(pistol->spinAngle, 0.5f) << "updated once";

    // Ctrl held: the pistol's first shot comes in the 30th step.
    keys[vk::kCtrl] = 1;
    for (int i = 0; i < 29; ++i) Step(keys);
    EXPECT_EQ(gBulletList.Size(), 0u);
    Step(keys);
    EXPECT_EQ(gBulletList.Size(), 1u);
    EXPECT_EQ(gPlayer.notices.rounds, 49);

    // A slot not picked up: "---", the rounds keep the last value.
    keys[vk::kCtrl] = 0;
    // Selects the mini phazer's slot, which is still unowned.
    keys[vk::kDigit0 + 3] = 1;
    Step(keys);
    EXPECT_EQ(gPlayer.notices.weaponName, "---");
    EXPECT_EQ(gPlayer.notices.rounds, 49);

    // The saw's unlimited rounds read -1.
    weWeapon* saw = gPlayer.WeaponAt(0);
    saw->PickUp(*saw, gPlayer);
    // The key for slot 3 is still down from the step before, and the step nevertheless ends on the
    // saw.
    keys[vk::kDigit0] = 1;
    Step(keys);
    EXPECT_EQ(gPlayer.notices.weaponName, "SAW");
    EXPECT_EQ(gPlayer.notices.rounds, -1);
}

TEST_F(WeaponPickUpTest, PickedUpWeaponTakesThePlayersHand) {
    for (int32_t hand : {0, 1, 2, 3}) {
        SCOPED_TRACE(hand);
        gPlayer = gamePlayer();
        // Set before the pick-up, because that is when the weapon takes over the hand.
        gPlayer.hand = hand;
        weWeapon* w = gPlayer.WeaponAt(7);
        w->PickUp(*w, gPlayer);
        EXPECT_EQ(w->hand, hand);
    }
}

TEST_F(WeaponPickUpTest, WeaponGoalHoldsOnceThatSlotsWeaponIsPickedUp) {
    GLevelGoal goal;
    goal.flags = kGoalWeapon;
    const struct {
        // Slot 2 exists without a weapon and -1 is out of range; WeaponAt gives null for both, and
        // the goal must then read as not reached. Rows that pick up name filled slots only, so `w`
        // below is not null.
        int32_t slot;
        bool pickUp;
        bool holds;
    } cases[] = {{0, false, false}, {0, true, true}, {9, true, true}, {2, false, false}, {-1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        gPlayer = gamePlayer();
        goal.weaponSlot = c.slot;
        if (c.pickUp) {
            weWeapon* w = gPlayer.WeaponAt(c.slot);
            w->PickUp(*w, gPlayer);
        }
        EXPECT_EQ(GoalHolds(goal, 1), c.holds);
        EXPECT_EQ(GoalHolds(goal, 0), c.holds);
    }
}

}  // namespace
