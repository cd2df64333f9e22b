/*
 * Checks the actor list with probes that count their own updates, draws and destruction in place
 * of real actors. A test adds probes of chosen kind, place and name, runs one of the list's
 * passes, then reads the probes' counters and the list's totals. Distance is measured from the
 * global player, so a test that depends on reach must place the player first.
 */
#include "actors/actor_list.h"

#include "actors/player.h"
#include "support/fixtures.h"
#include "world/grid_fixture.h"

namespace {

using ActorListTest = EngineTest;

class Probe : public gameThing {
public:
    // All three positions are set alike, so the distance to the probe is the same whichever of
    // them is measured. The destruction counter belongs to the test, since a member could not be
    // read once the probe is gone.
    Probe(int32_t k, mathVector at, std::string n = "", int* destroyed = nullptr)
        : name(std::move(n)), destroyedCount(destroyed) {
        kind = k;
        body.position = body.nextPosition = startPosition = at;
    }
    ~Probe() override {
        if (destroyedCount) ++*destroyedCount;
    }
    void Update() override { ++updates; }
    void Draw() override { ++draws; }
    std::string EnemyName() const override { return name; }
    std::string name;
    int* destroyedCount;
    int updates = 0, draws = 0;
};

// The player stands at the origin, so x is the distance. The limit is inclusive: 100 still updates
// and draws, 100.01 does neither, yet actorCount stays 1. A dead actor in reach is drawn but not
// updated, and counts as dead instead of near.
TEST_F(ActorListTest, ReachOfOneHundredUnitsDecidesUpdateDrawAndCount) {
    gPlayer.body.position = {0, 0, 0};
    struct Case {
        const char* what;
        float x;
        bool dead;
        int updates, draws;
        int32_t near, deadCount;
    } cases[] = {
        {"exactly 100 away", 100.0f, false, 1, 1, 1, 0},
        {"100.01 away is frozen", 100.01f, false, 0, 0, 0, 0},
        {"dead and near", 10.0f, true, 0, 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ActorList list;
        auto* a = new Probe(kKindEnemy, {c.x, 0, 0});
        a->dead = c.dead;
        list.Add(a);
        list.UpdateAll();
        list.DrawAll();
        EXPECT_EQ(a->updates, c.updates);
        EXPECT_EQ(a->draws, c.draws);
        EXPECT_EQ(list.nearAliveCount, c.near);
        EXPECT_EQ(list.deadCount, c.deadCount);
        EXPECT_EQ(list.actorCount, 1);
    }
}

TEST_F(ActorListTest, EmptyListLeavesCountersAtZero) {
    ActorList list;
    // Starting from 9 shows that UpdateAll clears the totals itself, even with no actor to visit.
    list.actorCount = list.deadCount = list.nearAliveCount = 9;
    list.UpdateAll();
    EXPECT_EQ(list.actorCount, 0);
    EXPECT_EQ(list.deadCount, 0);
    EXPECT_EQ(list.nearAliveCount, 0);
}

TEST_F(ActorListTest, RemoveNonPlayersDestroysEnemiesAndStaticObjects) {
    int destroyed = 0;
    ActorList list;
    list.Add(new Probe(kKindEnemy, {}, "a", &destroyed));
    list.Add(new Probe(kKindOther, {}, "", &destroyed));
    list.Add(new Probe(kKindPlayer, {}, "", &destroyed));
    list.Add(new Probe(kKindEnemy, {}, "b", &destroyed));
    list.RemoveNonPlayers();
    EXPECT_EQ(destroyed, 3);
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list[0]->kind, kKindPlayer);
}

TEST_F(ActorListTest, FindByNameTakesTheFirstEnemyWithThatExactName) {
    ActorList list;
    list.Add(new Probe(kKindOther, {}, "boss"));  // not an enemy
    auto* first = new Probe(kKindEnemy, {}, "boss");
    list.Add(first);
    list.Add(new Probe(kKindEnemy, {}, "boss"));
    // Both enemies match and the earlier one wins. Case matters, and since no probe here has an
    // empty name, "" finds nothing.
    EXPECT_EQ(list.FindByName("boss"), first);
    EXPECT_EQ(list.FindByName("Boss"), nullptr);
    EXPECT_EQ(list.FindByName(""), nullptr);
}

}  // namespace
