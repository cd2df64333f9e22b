// How long a fight with each enemy type lasts: every type, loaded from its
// definition file as a level loads it, is shot with each of the player's
// weapons until it falls, one shot at a time through the game's own steps
// (the weapon fires, its projectile flies and strikes, a rocket bursts).
// The counts must be the table in Data/Enemies/README.md, which is what
// level makers tune the definitions by.
#include <unistd.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "actors/actor_list.h"
#include "actors/player.h"
#include "app/main_loop.h"
#include "base/game_random.h"
#include "play/level_spawn.h"
#include "support/fixtures.h"
#include "weapons/bullet_list.h"
#include "weapons/weapon.h"
#include "weapons/weapon_list.h"
#include "world/grid_fixture.h"

namespace {

// The README's columns: the weapon's name there and its type in a level file.
const std::pair<const char*, int32_t> kWeapons[] = {
    {"saw", 0}, {"pistol", 1}, {"mini phazer", 3}, {"minigun", 4}, {"rocket launcher", 5}, {"phazer", 7},
};
const char* const kEnemyTypes[] = {"grunt", "rocketeer", "sentry"};

// The weapons whose damage is a roll, made to show their roll: the dice
// states that give a weapon its lowest and its highest damage are found by
// asking the weapon itself.
template <class W>
struct Roller : W {
    using W::RandomDamage;
};

// Dice states giving the lowest and the highest damage roll of weapon type
// `type`; equal for the weapons that roll nothing.
std::pair<uint64_t, uint64_t> ExtremeRolls(int32_t type) {
    auto search = [](auto&& weapon) {
        weapon.Init();
        uint64_t low = 0, high = 0;
        float lowest = 0, highest = 0;
        // Far more states than any weapon has rolls: every roll comes up.
        for (uint64_t s = 0; s < 2000; ++s) {
            gRandom.SetState(s);
            const float d = weapon.RandomDamage();
            if (s == 0 || d < lowest) lowest = d, low = s;
            if (s == 0 || d > highest) highest = d, high = s;
        }
        return std::pair{low, high};
    };
    switch (type) {
    case 3: return search(Roller<weMiniPhazer>{});
    case 5: return search(Roller<weRocketLuncher>{});
    case 7: return search(Roller<wePhazer>{});
    default: return {0, 0};
    }
}

// The README's "Hits to kill" table: enemy type -> weapon name -> the cell's
// text ("8", or "1-2" for a rolled damage: hits at the highest roll, then
// at the lowest).
std::map<std::string, std::map<std::string, std::string>> ReadmeTable() {
    std::istringstream in(ReadFile(SourcePath("Data/Enemies/README.md")));
    std::map<std::string, std::map<std::string, std::string>> table;
    std::vector<std::string> columns;
    std::string line;
    auto cells = [](const std::string& row) {
        std::vector<std::string> out;
        std::istringstream r(row);
        std::string cell;
        std::getline(r, cell, '|');  // before the first bar
        while (std::getline(r, cell, '|')) {
            const size_t b = cell.find_first_not_of(' '), e = cell.find_last_not_of(' ');
            out.push_back(b == std::string::npos ? "" : cell.substr(b, e - b + 1));
        }
        if (!out.empty() && out.back().empty()) out.pop_back();
        return out;
    };
    bool inSection = false;
    while (std::getline(in, line)) {
        if (line.starts_with("## ")) inSection = line == "## Hits to kill";
        if (!inSection || !line.starts_with("|") || line.starts_with("|---")) continue;
        const std::vector<std::string> row = cells(line);
        if (row.empty()) continue;
        if (row[0] == "enemy") {
            columns = row;
            continue;
        }
        for (size_t i = 1; i < row.size() && i < columns.size(); ++i) table[row[0]][columns[i]] = row[i];
    }
    return table;
}

class HitsToKillTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_EQ(chdir(SourcePath("").c_str()), 0);  // the definitions name models under Data/
    }
    void TearDown() override {
        ASSERT_EQ(chdir(dir.c_str()), 0);
        GLTest::TearDown();
    }

    // Shots of weapon `type` that fell enemy `enemy`, each launched with the
    // dice at `dice`; -1 when a shot missed or nothing fell in time.
    int HitsToKill(const std::string& enemy, int32_t type, uint64_t dice) {
        PlaySpawner spawner;
        spawner.ClearObjects();
        gBulletList.Clear();
        // A closed corridor along +x; the player at its west end faces east.
        MakeGrid(1, 6, {7, 3, 3, 3, 3, 11});
        const mathVector start = gLevel.CellPosition(0);
        spawner.PlacePlayer(start, 90);
        spawner.AddWeapon(LevelWeapon{0, type}, start);
        // The saw reaches 5 units, and a player walking up to an enemy is
        // stopped short of that; everything else shoots from two cells off.
        const mathVector at = type == 0 ? start + mathVector(4.5f, 0, 0) : gLevel.CellPosition(2);
        spawner.AddEnemy(LevelEnemy{0, 0, 270}, "Data/Enemies/" + enemy + ".def", at);
        gameThing* target = gActorList[gActorList.Size() - 1];
        // It neither walks nor fires back: only its toughness is measured.
        target->behaviour = 0;
        UpdateStep(PlayerCommand{});  // the weapon is picked up
        gWeaponList.Clear();          // and no more rounds come from the floor
        const weWeapon* weapon = gPlayer.WeaponAt(gPlayer.currentSlot);
        if (!weapon || !weapon->owned) return -1;

        int shots = 0;
        while (!target->dying && shots < 500) {
            // Hold the trigger until one shot leaves: a round is used, or,
            // for the saw, which strikes in every step it is held, at once.
            const int32_t rounds = weapon->Rounds();
            const float health = target->health;
            bool fired = false;
            for (int i = 0; i < 400 && !fired; ++i) {
                gRandom.SetState(dice);
                PlayerCommand fire;
                fire.fireHeld = fire.firePressed = true;
                UpdateStep(fire);
                fired = type == 0 || weapon->Rounds() != rounds;
            }
            if (!fired) return -1;
            ++shots;
            // Then let it fly and burst.
            for (int i = 0; i < 400 && gBulletList.Size() > 0; ++i) UpdateStep(PlayerCommand{});
            if (target->health >= health) return -1;  // a miss would count a shot for nothing
        }
        return target->dying ? shots : -1;
    }
};

TEST_F(HitsToKillTest, EveryEnemyFallsToTheHitsTheReadmeGives) {
    const auto table = ReadmeTable();
    ASSERT_FALSE(table.empty()) << "no Hits to kill table in Data/Enemies/README.md";
    for (const char* enemy : kEnemyTypes) {
        ASSERT_TRUE(table.count(enemy)) << "a row for " << enemy;
        for (const auto& [name, type] : kWeapons) {
            SCOPED_TRACE(std::string(enemy) + " and " + name);
            const auto [low, high] = ExtremeRolls(type);
            const int most = HitsToKill(enemy, type, low), fewest = HitsToKill(enemy, type, high);
            ASSERT_GT(most, 0);
            ASSERT_GT(fewest, 0);
            const std::string measured =
                fewest == most ? std::to_string(most) : std::to_string(fewest) + "-" + std::to_string(most);
            const auto cell = table.at(enemy).find(name);
            ASSERT_NE(cell, table.at(enemy).end()) << "a column for " << name;
            EXPECT_EQ(cell->second, measured);
        }
    }
}

// What the tuning promises, whatever the table says: a grunt falls to a
// handful of pistol shots or a short minigun burst, a rocketeer outlasts
// it and a sentry outlasts both.
TEST_F(HitsToKillTest, GruntsFallFirstAndSentriesLast) {
    constexpr int32_t kPistol = 1, kMinigun = 4;
    const int grunt = HitsToKill("grunt", kPistol, 0);
    EXPECT_GE(grunt, 6);
    EXPECT_LE(grunt, 10);
    EXPECT_LE(HitsToKill("grunt", kMinigun, 0), 10) << "bullets: a sixth of a second of fire";
    const int rocketeer = HitsToKill("rocketeer", kPistol, 0);
    EXPECT_GT(rocketeer, grunt);
    EXPECT_GT(HitsToKill("sentry", kPistol, 0), rocketeer);
}

}  // namespace
