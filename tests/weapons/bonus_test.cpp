// Pick-ups: their set-up and turn, the player's test for taking one with
// its messages, and the list's step: what is near turns and is offered to
// the player, what is taken goes, what cannot be taken stays.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/player.h"
#include "base/settings.h"
#include "support/fixtures.h"
#include "ui/gui.h"
#include "weapons/bonus.h"
#include "weapons/bonus_list.h"
#include "weapons/weapon.h"

namespace {

const mathVector kPlayerAt = {50, 0, -50};

template <class B>
std::unique_ptr<B> Make(float amount, mathVector at = kPlayerAt) {
    auto b = std::make_unique<B>();
    b->Setup(amount, "");
    b->body.position = at;
    return b;
}

std::unique_ptr<weAmmo> Ammo(int32_t slot, int32_t rounds, mathVector at = kPlayerAt) {
    auto b = std::make_unique<weAmmo>();
    b->Setup(slot, rounds, "");
    b->body.position = at;
    return b;
}

class BonusTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The pick-ups test against the player's next position.
        gPlayer.body.position = {0, 0, 0};
        gPlayer.body.nextPosition = kPlayerAt;
    }
    // The player holds the weapon of `slot` with `ammo` rounds.
    static weWeapon* Hold(int32_t slot, int32_t ammo) {
        weWeapon* w = gPlayer.WeaponAt(slot);
        w->PickUp(*w, gPlayer);
        w->ammo = ammo;
        gPlayer.notices.messages.clear();
        return w;
    }
    static std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const ScreenMessage& m : gPlayer.notices.messages) texts.push_back(m.text);
        return texts;
    }
    static void ExpectMessage(const std::string& text, float red, float green, float blue) {
        ASSERT_EQ(gPlayer.notices.messages.size(), 1u);
        const ScreenMessage& m = gPlayer.notices.messages[0];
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
};

TEST_F(BonusTest, SetUpGivesKindAndValuesAndTheTurnFollowsTheGameSpeedUnwrapped) {
    weBonus bare;
    EXPECT_EQ(bare.kind, 0);
    EXPECT_EQ(bare.model, nullptr);
    EXPECT_FALSE(bare.taken);
    auto ammo = Ammo(5, 20);
    EXPECT_EQ(ammo->kind, 1);
    EXPECT_EQ(ammo->weaponSlot, 5);
    EXPECT_EQ(ammo->amount, 20);
    auto health = Make<weHealth>(12.5f);
    EXPECT_EQ(health->kind, 2);
    EXPECT_FLOAT_EQ(health->amount, 12.5f);
    auto armour = Make<weArmor>(50);
    EXPECT_EQ(armour->kind, 3);
    EXPECT_FLOAT_EQ(armour->amount, 50);
    // A model that does not load leaves none.
    armour->Setup(50, "no/such-model.glm");
    EXPECT_EQ(armour->model, nullptr);

    for (int i = 0; i < 400; ++i) health->Update();
    EXPECT_FLOAT_EQ(health->spinAngle, 400) << "never wrapped";
    gSettings.gameSpeed = 2.5f;
    health->Update();
    EXPECT_FLOAT_EQ(health->spinAngle, 402.5f);
}

TEST_F(BonusTest, HealthAndArmourAreTakenBelowTheirMaximumWhateverTheChangeAdds) {
    struct Case {
        const char* what;
        bool health;  // else armour
        float amount, before, after;
        const char* message;  // null: stays
    } cases[] = {
        {"25 health at 90", true, 25, 90, 100, "Podniosles: 25 Zdrowia"},
        {"12.5 health at 50", true, 12.5f, 50, 62.5f, "Podniosles: 12.5 Zdrowia"},
        {"a float as a stream writes it", true, 1234567, 1, 100, "Podniosles: 1.23457e+06 Zdrowia"},
        {"0.1 health", true, 0.1f, 50, 50.1f, "Podniosles: 0.1 Zdrowia"},
        {"health at full", true, 25, 100, 100, nullptr},
        {"50 armour at 120 of 150", false, 50, 120, 150, "Podniosles: 50 Pancerza"},
        {"armour at none", false, 7.25f, 0, 7.25f, "Podniosles: 7.25 Pancerza"},
        {"armour at full", false, 50, 150, 150, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gPlayer.notices.messages.clear();
        gPlayer.health = c.health ? c.before : 100;
        gPlayer.armour = c.health ? 100 : c.before;
        std::unique_ptr<weBonus> b;
        if (c.health) b = Make<weHealth>(c.amount);
        else b = Make<weArmor>(c.amount);
        gPlayer.TakeBonus(*b);
        EXPECT_EQ(b->taken, c.message != nullptr);
        EXPECT_FLOAT_EQ(c.health ? gPlayer.health : gPlayer.armour, c.after);
        if (c.message) {
            ExpectMessage(c.message, 1.0f, 0.3f, 0.3f);
        } else {
            EXPECT_TRUE(gPlayer.notices.messages.empty());
        }
    }
}

TEST_F(BonusTest, AmmunitionIsTakenOnlyByAHeldWeaponThatCanHoldMore) {
    auto rockets = Ammo(5, 20);
    // Never picked up: the pick-up stays, however often it is tried.
    gPlayer.TakeBonus(*rockets);
    gPlayer.TakeBonus(*rockets);
    EXPECT_FALSE(rockets->taken);
    EXPECT_TRUE(gPlayer.notices.messages.empty());
    // Held and not full: taken, and filled only up to the maximum.
    weWeapon* launcher = Hold(5, 95);
    gPlayer.TakeBonus(*rockets);
    EXPECT_TRUE(rockets->taken);
    EXPECT_EQ(launcher->ammo, 100);
    ExpectMessage("Podniosles: 20 Amunicji", 0.5f, 0.5f, 0.5f);
    // Full: stays.
    gPlayer.notices.messages.clear();
    auto more = Ammo(5, 20);
    gPlayer.TakeBonus(*more);
    EXPECT_FALSE(more->taken);
    EXPECT_TRUE(gPlayer.notices.messages.empty());
    // The saw's rounds are unlimited: never taken, held or not.
    Hold(0, -1);
    auto saw = Ammo(0, 10);
    gPlayer.TakeBonus(*saw);
    EXPECT_FALSE(saw->taken);
    EXPECT_TRUE(gPlayer.notices.messages.empty());
}

// Slots that hold no weapon and slots outside the player's array name
// nothing to fill: the pick-up simply stays, and nothing is read out of
// bounds (the sanitizer build checks that).
TEST_F(BonusTest, AmmunitionForASlotWithoutAWeaponStays) {
    for (int32_t slot : {2, 6, 8, -1, 10, 1000000, INT32_MIN}) {
        SCOPED_TRACE(slot);
        auto b = Ammo(slot, 10);
        gPlayer.TakeBonus(*b);
        EXPECT_FALSE(b->taken);
        EXPECT_TRUE(gPlayer.notices.messages.empty());
    }
}

// Only the kinds 1, 2 and 3 do anything, and only on the object of their
// class; anything else stays for ever.
TEST_F(BonusTest, AnUnknownKindOrAKindNotMatchingItsObjectStays) {
    gPlayer.health = 50;
    gPlayer.armour = 0;
    Hold(1, 10);
    weBonus bare;
    bare.body.position = kPlayerAt;
    auto healthAsAmmo = Make<weHealth>(25);
    healthAsAmmo->kind = 1;
    auto ammoAsHealth = Ammo(1, 10);
    ammoAsHealth->kind = 2;
    auto armourAsHealth = Make<weArmor>(25);
    armourAsHealth->kind = 2;
    auto healthAsNothing = Make<weHealth>(25);
    healthAsNothing->kind = 7;
    for (weBonus* b : {&bare, static_cast<weBonus*>(healthAsAmmo.get()), static_cast<weBonus*>(ammoAsHealth.get()),
                       static_cast<weBonus*>(armourAsHealth.get()), static_cast<weBonus*>(healthAsNothing.get())}) {
        gPlayer.TakeBonus(*b);
        EXPECT_FALSE(b->taken);
    }
    EXPECT_FLOAT_EQ(gPlayer.health, 50);
    EXPECT_FLOAT_EQ(gPlayer.armour, 0);
    EXPECT_EQ(gPlayer.WeaponAt(1)->ammo, 10);
    EXPECT_TRUE(gPlayer.notices.messages.empty());
}

// Reach: strictly within the player's radius (3) of its next position.
TEST_F(BonusTest, APickUpIsTakenOnlyStrictlyWithinThePlayersRadius) {
    struct Case {
        mathVector offset;
        bool taken;
    } cases[] = {
        {{3, 0, 0}, false}, {{0, 0, -3}, false}, {{2.99f, 0, 0}, true}, {{1.8f, 0, 2.3f}, true}, {{2.2f, 0, 2.2f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset.x);
        gPlayer.health = 50;
        auto b = Make<weHealth>(10, kPlayerAt + c.offset);
        gPlayer.TakeBonus(*b);
        EXPECT_EQ(b->taken, c.taken);
    }
    // The current position does not count, only the next one.
    gPlayer.body.position = kPlayerAt;
    gPlayer.body.nextPosition = kPlayerAt + mathVector(20, 0, 0);
    auto b = Make<weHealth>(10);
    gPlayer.TakeBonus(*b);
    EXPECT_FALSE(b->taken);
}

// The list's step: pick-ups within 90 units of the player's next position
// turn and are offered to the player, from the last to the first; a taken
// one is destroyed at once; the rest keep their order.
TEST_F(BonusTest, TheListTurnsWhatIsNearAndDropsWhatIsTaken) {
    gPlayer.health = 50;
    gPlayer.armour = 0;
    weBonus* far = Make<weHealth>(10, kPlayerAt + mathVector(90.1f, 0, 0)).release();
    weBonus* edge = Make<weHealth>(10, kPlayerAt + mathVector(0, 0, 90)).release();
    weBonus* health = Make<weHealth>(10).release();
    weBonus* armour = Make<weArmor>(20).release();
    weBonus* full = Ammo(5, 20).release();  // the launcher is not held: stays
    for (weBonus* b : {far, edge, health, armour, full}) gBonusList.Add(b);
    gBonusList.Add(nullptr);
    EXPECT_EQ(gBonusList.Size(), 5u);

    gBonusList.UpdateAll(gPlayer);
    ASSERT_EQ(gBonusList.Size(), 3u);
    EXPECT_EQ(gBonusList[0], far);
    EXPECT_EQ(gBonusList[1], edge);
    EXPECT_EQ(gBonusList[2], full);
    EXPECT_FLOAT_EQ(far->spinAngle, 0) << "90.1 units away: neither turned nor tested";
    EXPECT_FLOAT_EQ(edge->spinAngle, 1) << "90 units away still turns";
    EXPECT_FLOAT_EQ(full->spinAngle, 1);
    // Walked from the last: the armour was taken before the health.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Podniosles: 20 Pancerza", "Podniosles: 10 Zdrowia"}));
    EXPECT_FLOAT_EQ(gPlayer.health, 60);
    EXPECT_FLOAT_EQ(gPlayer.armour, 20);

    // What could not be taken is tried again in every step.
    Hold(5, 10);
    gBonusList.UpdateAll(gPlayer);
    EXPECT_EQ(gBonusList.Size(), 2u);
    EXPECT_EQ(gPlayer.WeaponAt(5)->ammo, 30);
    EXPECT_FLOAT_EQ(edge->spinAngle, 2);

    gBonusList.Clear();
    EXPECT_EQ(gBonusList.Size(), 0u);
}

}  // namespace
