// The difficulty: what one enemy shot deals, how long an enemy waits
// between shots and what a health pick-up gives, on each level. The middle
// level is the classic game to the last bit: its numbers are written out
// here, not taken from the table.
#include <cstdint>
#include <typeinfo>

#include "actors/enemy.h"
#include "actors/player.h"
#include "base/settings.h"
#include "support/fixtures.h"
#include "weapons/bonus.h"
#include "weapons/bullet.h"
#include "weapons/bullet_list.h"
#include "world/grid_fixture.h"

namespace {

class DifficultyTest : public EngineTest {
protected:
    // Calls of FireAt from an empty timer until the enemy's first shot
    // (at game speed 1), or 0 when none came in 100; the shot is left in
    // the bullet list.
    static int CallsToFirstShot(gameEnemy& e) {
        gBulletList.Clear();
        e.fireTimer = 0;
        for (int call = 1; call <= 100; ++call) {
            e.FireAt({35, 0.5f, -5});
            if (gBulletList.Size() > 0) return call;
        }
        return 0;
    }
    static gameEnemy Enemy(int32_t weaponType) {
        gameEnemy e;
        e.body.position = {15, 0, -5};
        e.weaponType = weaponType;
        e.fireInterval = 10;
        return e;
    }
    // Health after a pick-up of 20 taken at health 10, and its message.
    static float HealthAfterPickUp(std::string& message) {
        gPlayer.body.nextPosition = {50, 0, -50};
        gPlayer.health = 10;
        gPlayer.notices.messages.clear();
        weHealth heal;
        heal.Setup(20, "");
        heal.body.position = gPlayer.body.nextPosition;
        gPlayer.TakeBonus(heal);
        EXPECT_TRUE(heal.taken);
        message = gPlayer.notices.messages.empty() ? "" : gPlayer.notices.messages.back().text;
        return gPlayer.health;
    }
};

TEST_F(DifficultyTest, EachLevelScalesShotsIntervalsAndHealthAndNothingElse) {
    MakeGrid(1, 4, {});
    struct Case {
        int32_t level;
        float bullet, ray, rocket;  // damage of one shot of each kind
        int calls;                  // to the first shot with an interval of 10
        float health;               // after 20 taken at 10
        const char* message;
    } cases[] = {
        {0, 0.5f, 25, 5, 15, 40, "Podniosles: 30 Zdrowia"},
        {1, 1, 50, 10, 10, 30, "Podniosles: 20 Zdrowia"},  // the classic numbers
        {2, 1.1f, 55, 11, 8, 25, "Podniosles: 15 Zdrowia"},
        // Out of range plays as the nearest level.
        {-3, 0.5f, 25, 5, 15, 40, "Podniosles: 30 Zdrowia"},
        {7, 1.1f, 55, 11, 8, 25, "Podniosles: 15 Zdrowia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Set in the middle of a level, it holds from the next shot and
        // pick-up on.
        gSettings.difficulty = c.level;
        const struct {
            int32_t weaponType;
            float damage;
        } shots[] = {{kEnemyBullet, c.bullet}, {kEnemyRay, c.ray}, {kEnemyRay2, c.ray}, {kEnemyRocket, c.rocket}};
        for (const auto& s : shots) {
            SCOPED_TRACE(s.weaponType);
            gameEnemy e = Enemy(s.weaponType);
            EXPECT_EQ(CallsToFirstShot(e), c.calls);
            ASSERT_EQ(gBulletList.Size(), 1u);
            EXPECT_EQ(gBulletList[0]->damage, s.damage);
            EXPECT_EQ(e.fireInterval, 10) << "the enemy's own number stays";
            EXPECT_EQ(CallsToFirstShot(e), c.calls) << "and so does every later interval";
        }
        std::string message;
        EXPECT_EQ(HealthAfterPickUp(message), c.health);
        EXPECT_EQ(message, c.message);
    }
}

}  // namespace
