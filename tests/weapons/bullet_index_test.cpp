// The damage query narrows its walk with a grid of the projectiles' reach.
// Whatever it leaves out must be exactly what could not strike: the sums
// (bit for bit), the strikes' side effects and the projectiles spent must be
// those of asking every projectile from the last to the first.
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "base/game_random.h"
#include "base/settings.h"
#include "weapons/bullet_fixture.h"

namespace {

using Cloud = std::vector<std::unique_ptr<weBullet>>;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

float Coord(GameRandom& r, float span) { return float(r.Below(int32_t(span * 100))) / 100.0f; }

// A mixed cloud over about 200 x 200 units, the same for the same seed: every
// kind of projectile, segments of every length, blasts of odd radii.
Cloud MakeCloud(uint32_t seed, int count, bool withBombs, gameThing* owner) {
    GameRandom r;
    r.Seed(seed);
    Cloud cloud;
    for (int i = 0; i < count; ++i) {
        const mathVector at(Coord(r, 200), Coord(r, 4) - 2, -Coord(r, 200));
        const int kind = r.Below(withBombs ? 6 : 5);
        std::unique_ptr<weBullet> b;
        if (kind == 0 || kind == 1) {
            b = std::make_unique<weBullet>();
            // Lengths from none to across the whole cloud (a ray's).
            const float len = kind == 0 ? Coord(r, 4) : Coord(r, 300);
            b->body.position = at;
            b->body.nextPosition = at + mathVector(len - Coord(r, 2 * len + 1), 0, Coord(r, len));
        } else if (kind == 2) {
            b = std::make_unique<weBullRay>();
            b->body.position = at;
            b->body.nextPosition = at + mathVector(Coord(r, 60) - 30, 0, Coord(r, 60) - 30);
        } else if (kind == 3) {
            auto* e = new weBullExplode();
            const float radii[] = {0, 1, 7.5f, 15, -4, 250, kNaN};
            e->body.position = e->body.nextPosition = at;
            e->blastRadius = radii[r.Below(7)];
            b.reset(e);
        } else if (kind == 4) {
            b = std::make_unique<weBullSaw>();
            b->body.position = b->body.nextPosition = at;
        } else {
            b = std::make_unique<weBullBomb>();
            b->body.position = b->body.nextPosition = at;
        }
        b->damage = 1 + float(r.Below(50)) / 7.0f;  // sums that round
        if (r.Below(5) == 0) b->owner = owner;
        cloud.push_back(std::move(b));
    }
    return cloud;
}

// The walk the index must reproduce: every projectile from the last to the
// first, the spent ones removed at once.
float FullWalk(Cloud& cloud, const mathBody* target, float armour) {
    float sum = 0;
    for (size_t i = cloud.size(); i-- > 0;) {
        sum += cloud[i]->Hit(target, armour);
        if (cloud[i]->dead) cloud.erase(cloud.begin() + long(i));
    }
    return sum;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class BulletIndexTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gSettings.maxEffects = 0;  // count every strike's sprite
    }
    void AddToList(uint32_t seed, int count, bool withBombs) {
        for (auto& b : MakeCloud(seed, count, withBombs, &owner)) gBulletList.Add(b.release());
    }
    // One question to the list and the same to the reference, compared.
    void Ask(Cloud& reference, const mathBody& t, float armour) {
        const size_t before = gEffectList.Count();
        const float got = gBulletList.DamageTo(&t, armour);
        const size_t between = gEffectList.Count();
        const float want = FullWalk(reference, &t, armour);
        ASSERT_TRUE(SameBits(got, want)) << got << " vs " << want;
        ASSERT_EQ(between - before, gEffectList.Count() - between) << "the rays' sprites";
        ASSERT_EQ(gBulletList.Size(), reference.size()) << "the spent saws";
    }
    gameThing owner;
};

TEST_F(BulletIndexTest, EveryQueryGivesTheFullWalksSumStrikesAndRemovals) {
    MakeGrid(20, 20, {});
    const uint32_t seed = 77;
    Cloud reference = MakeCloud(seed, 3000, true, &owner);
    AddToList(seed, 3000, true);
    owner.body = Target({100, 0, -100}, 2);

    GameRandom r;
    r.Seed(3);
    const float radii[] = {0, 0.5f, 2, 3, -3, 40, 1e30f, kNaN, kInf};
    for (int q = 0; q < 600; ++q) {
        mathVector at(Coord(r, 260) - 30, 0, -Coord(r, 260) + 30);
        if (q % 97 == 0) at.x = kNaN;
        if (q % 89 == 0) at.z = -kInf;
        mathBody t = Target(at, radii[q % 9]);
        ASSERT_NO_FATAL_FAILURE(Ask(reference, t, float(q % 3) * 50)) << "query " << q;
        if (q % 50 == 0) {
            ASSERT_NO_FATAL_FAILURE(Ask(reference, owner.body, 0)) << "the owner, query " << q;
        }
        if (q == 300) {
            // Shots fired in the middle of a step (enemies act between the
            // questions) are not in the index yet and still count.
            Cloud extra = MakeCloud(seed + 1, 200, true, &owner);
            for (auto& b : extra) reference.emplace_back(b.release());
            AddToList(seed + 1, 200, true);
        }
    }
    EXPECT_LT(reference.size(), 3200u) << "some saws were spent, so the index was rebuilt on the way";
}

TEST_F(BulletIndexTest, StepsMoveTheProjectilesAndTheIndexFollows) {
    MakeGrid(20, 20, {});
    const uint32_t seed = 5;
    // No bombs: their blasts would be added to the global list by the
    // reference's own steps too.
    Cloud reference = MakeCloud(seed, 1500, false, &owner);
    AddToList(seed, 1500, false);
    for (auto* cloud : {&reference}) {
        for (auto& b : *cloud) b->velocity = (b->body.nextPosition - b->body.position) * 0.25f;
    }
    for (size_t i = 0; i < gBulletList.Size(); ++i)
        gBulletList[i]->velocity = (gBulletList[i]->body.nextPosition - gBulletList[i]->body.position) * 0.25f;

    GameRandom r;
    r.Seed(11);
    for (int step = 0; step < 20; ++step) {
        for (int q = 0; q < 40; ++q) {
            mathBody t = Target({Coord(r, 200), 0, -Coord(r, 200)}, 1 + float(q % 4));
            ASSERT_NO_FATAL_FAILURE(Ask(reference, t, 0)) << "step " << step << " query " << q;
        }
        gBulletList.UpdateAll();
        for (size_t i = reference.size(); i-- > 0;) {
            reference[i]->Update();
            if (reference[i]->dead) reference.erase(reference.begin() + long(i));
        }
        ASSERT_EQ(gBulletList.Size(), reference.size()) << "step " << step;
    }
}

TEST_F(BulletIndexTest, EachKindReachesExactlyAsFarAsItsOwnTest) {
    const struct {
        const char* what;
        int kind;  // 0 bullet from (40, -50) to (60, -50), 1 saw, 2 blast
        float blast;
        float radius;
        float dx;  // target centre from (60, -50) along +x
        bool strikes;
    } cases[] = {
        {"bullet, just inside its radius", 0, 0, 1, 0.99f, true},
        {"bullet, just outside", 0, 0, 1, 1.01f, false},
        {"bullet, a negative radius strikes as its size", 0, 0, -1, 0.99f, true},
        {"saw, within 5", 1, 0, 0, 4.99f, true},
        {"saw, at 5", 1, 0, 3, 5.0f, false},
        {"blast 10 on radius 2, inside", 2, 10, 2, 11.99f, true},
        {"blast 10 on radius 2, outside", 2, 10, 2, 12.01f, false},
        {"blast -4 on radius 6, inside", 2, -4, 6, 1.99f, true},
        {"blast -4 on radius 6, outside", 2, -4, 6, 2.01f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameState();
        // Far projectiles spread the grid over many cells.
        Launch<weBullSaw>({0, 0, 0}, {1, 0, 0}, 0, 0);
        Launch<weBullSaw>({400, 0, -400}, {1, 0, 0}, 0, 0);
        weBullet* b;
        if (c.kind == 0) {
            b = Launch<weBullet>({0, 0, 0}, {1, 0, 0}, 0, 1);
            b->body.position = {40, 0, -50};
        } else if (c.kind == 1) {
            b = Launch<weBullSaw>({60, 0, -50}, {1, 0, 0}, 0, 1);
        } else {
            auto* e = new weBullExplode();
            e->body.position = e->body.nextPosition = {60, 0, -50};
            e->blastRadius = c.blast;
            e->damage = 1;
            gBulletList.Add(e);
            b = e;
        }
        b->body.nextPosition = {60, 0, -50};
        mathBody far = Target({200, 0, -200});
        EXPECT_EQ(gBulletList.DamageTo(&far, 0), 0.0f) << "builds the index";
        mathBody t = Target({60 + c.dx, 0, -50}, c.radius);
        EXPECT_EQ(gBulletList.DamageTo(&t, 0) > 0, c.strikes);
    }
}

TEST_F(BulletIndexTest, AProjectileMovedByItsStepIsFoundWhereItWent) {
    MakeGrid(20, 20, {});
    auto* b = Launch<weBullet>({10, 0, -10}, {1, 0, 0}, 10, 1);
    Launch<weBullet>({150, 0, -150}, {1, 0, 0}, 0, 1);  // a second cell of the grid
    mathBody t = Target({50, 0, -11}, 2);
    EXPECT_EQ(gBulletList.DamageTo(&t, 0), 0.0f);
    for (int i = 0; i < 4; ++i) gBulletList.UpdateAll();
    ASSERT_EQ(gBulletList.Size(), 2u);
    ASSERT_LT(b->body.position.x, 50.0f);
    ASSERT_GT(b->body.nextPosition.x, 50.0f);
    EXPECT_EQ(gBulletList.DamageTo(&t, 0), 1.0f) << "the index follows the step";
}

TEST_F(BulletIndexTest, AnEmptyListAndNoBodyGiveNothing) {
    mathBody t = Target({5, 0, -5});
    EXPECT_EQ(gBulletList.DamageTo(&t, 0), 0.0f);
    Launch<weBullSaw>({5, 0, -5}, {1, 0, 0}, 0, 3);
    EXPECT_EQ(gBulletList.DamageTo(nullptr, 0), 0.0f);
    EXPECT_EQ(gBulletList.Size(), 1u) << "no body spends no saw";
    EXPECT_EQ(gBulletList.DamageTo(&t, 0), 3.0f);
    EXPECT_EQ(gBulletList.Size(), 0u);
}

}  // namespace
