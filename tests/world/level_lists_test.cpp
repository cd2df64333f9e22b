// The level's item lists as a load makes them: weapons and pick-ups in the
// world lists at the centres of their cells, in file order; what a failing
// list leaves behind; and a reload that empties the lists of the old level
// but leaves projectiles in flight.
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "actors/actor_list.h"
#include "actors/enemy.h"
#include "actors/stat_obj.h"
#include "base/log_file.h"
#include "base/text.h"
#include "actors/player.h"
#include "support/fixtures.h"
#include "weapons/bonus.h"
#include "weapons/bonus_list.h"
#include "weapons/bullet.h"
#include "weapons/bullet_list.h"
#include "weapons/weapon.h"
#include "weapons/weapon_list.h"
#include "world/level.h"

namespace {

std::string Tex(const char* name) { return SourcePath(std::string("Data/Textures/") + name); }

// A 4 x 4 grid without walls whose header sets the five list counts
// (weapons, enemy types, enemies, static objects, pick-ups), then `lists`.
std::string LevelWith(const uint32_t (&counts)[5], const std::string& lists,
                      const std::string& tail = "END KWRNLEV\n") {
    std::string text = "KWRNLEV=1\nHEADER\nNAME=Lists\nROWS=4\nCOLS=4\nWEAPCOUNT=" + std::to_string(counts[0]) +
                       "\nENEMYTYPECOUNT=" + std::to_string(counts[1]) + "\nENEMYCOUNT=" + std::to_string(counts[2]) +
                       "\nSTATOBJ=" + std::to_string(counts[3]) + "\nBONUSCOUNT=" + std::to_string(counts[4]) +
                       "\nEND HEADER\nTEXTURES\nWALL=" + Tex("wall.tga") + "\nCEILING=" + Tex("ceiling.tga") +
                       "\nFLOOR=" + Tex("floor.tga") + "\nEND TEXTURES\nWALLS\n";
    for (int i = 0; i < 16; ++i) text += "0\n";
    return text + "END WALLS\n" + lists + tail;
}

// Cell n of the 4 x 4 grid: its centre.
mathVector Centre(uint32_t n) { return {10.0f * float(n % 4) + 5, 0, -(10.0f * float(n / 4) + 5)}; }

void ExpectAt(const mathVector& p, const mathVector& want) {
    EXPECT_FLOAT_EQ(p.x, want.x);
    EXPECT_FLOAT_EQ(p.y, want.y);
    EXPECT_FLOAT_EQ(p.z, want.z);
}

class LevelListsTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        gLevel.Free();
        gLevel = GLevel();
    }
    bool LoadText(const std::string& text, const std::string& name = "lists.lev") {
        WriteFile(name, text);
        return gLevel.Load(name);
    }
    // A model of our own for the pick-ups, by its path in the repository.
    static std::string Model() { return SourcePath("Data/Missle.glm"); }
};

TEST_F(LevelListsTest, WeaponsAndPickUpsLieAtTheirCellCentresInFileOrder) {
    const std::string lists =
        "WEAPLIST\n0=0\n1=1\n2=2\n3=3\n4=4\n5=5\n6=6\n7=7\n8=8\n9=9\n10=10\n11=-1\nEND WEAPLIST\n"
        "ENEMYTYPELIST\nData/a.def\nData/b.def\nEND ENEMYTYPELIST\n"
        "ENEMYLIST\n3=1,90\nEND ENEMYLIST\n"
        "STATOBJLIST\n4,10=Data/lamp.def\nEND STATOBJLIST\n"
        "BONUSLIST\n12,1/5,20=" + Model() + "\n13,2/25=" + Model() + "\n14,7/1=x\n15,3/50=nope.glm\nEND BONUSLIST\n";
    ASSERT_TRUE(LoadText(LevelWith({12, 2, 1, 1, 4}, lists)));

    // Types 2, 10 and -1 make nothing; 6 and 8 make the phazer and the bomb.
    const struct {
        uint32_t cell;
        const std::type_info* type;
        int32_t ammo;
    } weapons[] = {
        {0, &typeid(weSaw), -1},           {1, &typeid(wePistol), 50},  {3, &typeid(weMiniPhazer), 20},
        {4, &typeid(weMiniGun), 1000},     {5, &typeid(weRocketLuncher), 20},
        {6, &typeid(wePhazer), 5},         {7, &typeid(wePhazer), 5},   {8, &typeid(weAtomBomb), 1},
        {9, &typeid(weAtomBomb), 1},
    };
    ASSERT_EQ(gWeaponList.Size(), std::size(weapons));
    for (size_t i = 0; i < std::size(weapons); ++i) {
        SCOPED_TRACE(i);
        const weWeapon& w = *gWeaponList[i];
        EXPECT_EQ(typeid(w), *weapons[i].type);
        EXPECT_TRUE(w.initialised);
        EXPECT_FALSE(w.owned);
        EXPECT_EQ(w.ammo, weapons[i].ammo);
        ExpectAt(w.body.position, Centre(weapons[i].cell));
        ExpectAt(w.body.nextPosition, Centre(weapons[i].cell));
    }

    // Kind 7 makes nothing; a model that does not load leaves none.
    ASSERT_EQ(gBonusList.Size(), 3u);
    auto* ammo = dynamic_cast<weAmmo*>(gBonusList[0]);
    auto* health = dynamic_cast<weHealth*>(gBonusList[1]);
    auto* armour = dynamic_cast<weArmor*>(gBonusList[2]);
    ASSERT_TRUE(ammo && health && armour);
    EXPECT_EQ(ammo->kind, 1);
    EXPECT_EQ(ammo->weaponSlot, 5);
    EXPECT_EQ(ammo->amount, 20);
    EXPECT_NE(ammo->model, nullptr);
    EXPECT_EQ(health->kind, 2);
    EXPECT_FLOAT_EQ(health->amount, 25);
    EXPECT_EQ(health->model, ammo->model) << "one shared model";
    EXPECT_EQ(armour->kind, 3);
    EXPECT_FLOAT_EQ(armour->amount, 50);
    EXPECT_EQ(armour->model, nullptr);
    for (uint32_t i = 0; i < 3; ++i) {
        const weBonus& b = *gBonusList[i];
        ExpectAt(b.body.position, Centre(i == 2 ? 15 : 12 + i));
        EXPECT_FLOAT_EQ(b.spinAngle, 0);
        EXPECT_FALSE(b.taken);
    }

    // The level keeps the enemy types until it is freed.
    EXPECT_EQ(gLevel.enemyTypes, (std::vector<std::string>{"Data/a.def", "Data/b.def"}));
    EXPECT_EQ(gActorList.Size(), 2u) << "an enemy and a static object between the lists";
    gLevel.Free();
    EXPECT_TRUE(gLevel.enemyTypes.empty());
}

// A list that fails ends the load, but the objects made before it stay in
// the world lists: those of the earlier lists, and those of the lines a list
// without its end line had.
TEST_F(LevelListsTest, ObjectsMadeBeforeAFailingListStay) {
    const std::string weapons = "WEAPLIST\n0=1\n1=5\nEND WEAPLIST\n";
    const std::string bonuses = "BONUSLIST\n2,2/10=x.glm\n3,3/10=x.glm\n";
    const struct {
        const char* what;
        std::string text;
        size_t weapons, bonuses;
    } cases[] = {
        {"no pick-up list", LevelWith({2, 0, 0, 0, 2}, weapons), 2, 0},
        {"pick-up list without its end", LevelWith({2, 0, 0, 0, 2}, weapons + bonuses), 2, 2},
        {"weapon list without its end", LevelWith({3, 0, 0, 0, 2}, weapons + bonuses), 3, 0},
        {"no static object list", LevelWith({2, 0, 0, 1, 2}, weapons + bonuses), 2, 0},
        {"a file cut inside the weapons", LevelWith({9, 0, 0, 0, 0}, "WEAPLIST\n0=1\n1=5\n", ""), 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gWeaponList.Clear();
        gBonusList.Clear();
        gLevel.Free();
        EXPECT_FALSE(LoadText(c.text));
        EXPECT_FALSE(gLevel.loaded);
        EXPECT_TRUE(gLevel.cells.empty());
        EXPECT_EQ(gWeaponList.Size(), c.weapons);
        EXPECT_EQ(gBonusList.Size(), c.bonuses);
    }
}

// Replacing a loaded level destroys its weapons and pick-ups before the new
// file is read; projectiles in flight carry over.
TEST_F(LevelListsTest, AReloadEmptiesTheWeaponAndPickUpLists) {
    const std::string full = LevelWith({2, 0, 0, 0, 1}, "WEAPLIST\n0=1\n1=5\nEND WEAPLIST\nBONUSLIST\n2,2/10=x.glm\nEND BONUSLIST\n");
    ASSERT_TRUE(LoadText(full));
    gWeaponList[0]->ammo = 7;  // marks the old weapon
    auto* flying = new weBullet;
    flying->Init({5, 0, -5}, {0, 0, -1}, 0.1f);
    gBulletList.Add(flying);

    ASSERT_TRUE(LoadText(full));  // the same file again
    ASSERT_EQ(gWeaponList.Size(), 2u);
    EXPECT_EQ(gWeaponList[0]->ammo, 50) << "a new pistol";
    EXPECT_EQ(gBonusList.Size(), 1u);
    ASSERT_EQ(gBulletList.Size(), 1u);
    EXPECT_EQ(gBulletList[0], flying);

    // A file without lists leaves them empty; so does one that fails after
    // the old level was dropped.
    ASSERT_TRUE(LoadText(LevelWith({0, 0, 0, 0, 0}, "")));
    EXPECT_EQ(gWeaponList.Size(), 0u);
    EXPECT_EQ(gBonusList.Size(), 0u);
    ASSERT_TRUE(LoadText(full));
    EXPECT_FALSE(LoadText(LevelWith({1, 0, 0, 0, 0}, "")));
    EXPECT_EQ(gWeaponList.Size(), 0u);
    EXPECT_EQ(gBonusList.Size(), 0u);
    EXPECT_EQ(gBulletList.Size(), 1u);
}

// The objects are made where their lines stand in the file, so what goes
// wrong with one is logged in file order among the level's own errors: a
// bad enemy definition before a skipped type and a static object after it,
// and all of them before the error that ends the load.
TEST_F(LevelListsTest, ObjectErrorsAreLoggedInFileOrderBeforeTheLoadFails) {
    const std::string lists =
        "ENEMYTYPELIST\nmissing.def\nEND ENEMYTYPELIST\n"
        "ENEMYLIST\n5=0,0\n6=3,0\n7=0,0\nEND ENEMYLIST\n"
        "STATOBJLIST\n10,0=nothing.def\nEND STATOBJLIST\n"
        "BONUSLIST\n2,2/10=" + Model() + "\n";
    WriteFile(gLogFile.fileName, "");
    EXPECT_FALSE(LoadText(LevelWith({0, 1, 3, 1, 1}, lists)));
    EXPECT_EQ(gActorList.Size(), 3u) << "the objects made before the failure stay";

    std::vector<std::string> errors;
    for (const std::string& t : LogTexts(gLogFile.fileName))
        if (t.starts_with("[!]")) errors.push_back(t);
    const std::string badEnemy = "[!]ENEMY( - ): " + cp1250("Niewłaściwa ścieżka, lub plik nie istnieje");
    const std::vector<std::string> want = {
        badEnemy,
        "[!]GLEVEL( lists.lev ): " + cp1250("Pominięto wroga nieznanego typu: 3"),
        badEnemy,
        "[!]STATOBJ( - ): " + cp1250("Nieprawidłowa ścieżka, lub plik nie istnieje: nothing.def"),
        "[!]GLEVEL( lists.lev ): " + cp1250("Brak końca listy bonusów!"),
    };
    EXPECT_EQ(errors, want);
}

}  // namespace

namespace {

// Enemies are made from their type's definition file at their cell centre
// with their start heading, reset to full health; static objects stand at
// their cell centre with their heading wrapped. Both go into the actor list
// in file order; a failed definition still makes its object, and an enemy
// naming a type past the type list is skipped with a log line.
TEST_F(LevelListsTest, EnemiesAndStaticObjectsStandAtTheirCellsInFileOrder) {
    const std::string model = Model();
    WriteFile("walker.def", "Wartownik\n-\n0\n2.5\n1\n1\n0\n0\n40\n10\n42\n" + model + "\n30\n");
    WriteFile("crate.def", model + "\n-\n1.5\n");
    const std::string lists =
        "ENEMYTYPELIST\nwalker.def\nmissing.def\nEND ENEMYTYPELIST\n"
        "ENEMYLIST\n5=0,90\n6=2,0\n7=1,-45\n9=-1,0\nEND ENEMYLIST\n"
        "STATOBJLIST\n10,450=crate.def\n11,-90=nothing.def\nEND STATOBJLIST\n";
    ASSERT_TRUE(LoadText(LevelWith({0, 2, 4, 2, 0}, lists)));

    ASSERT_EQ(gActorList.Size(), 4u) << "two of the four enemy lines name no type";
    auto* first = dynamic_cast<gameEnemy*>(gActorList[0]);
    auto* second = dynamic_cast<gameEnemy*>(gActorList[1]);
    auto* crate = dynamic_cast<gameStatObj*>(gActorList[2]);
    auto* bare = dynamic_cast<gameStatObj*>(gActorList[3]);
    ASSERT_TRUE(first && second && crate && bare);

    ExpectAt(first->body.position, Centre(5));
    ExpectAt(first->startPosition, Centre(5));
    EXPECT_EQ(first->angle, 90);
    EXPECT_EQ(first->name, "Wartownik");
    EXPECT_EQ(first->behaviour, 42u);
    EXPECT_FLOAT_EQ(first->body.radius, 2.5f);
    EXPECT_EQ(first->health, first->maxHealth) << "the reset after the definition fills it";
    EXPECT_NE(first->model, nullptr);

    ExpectAt(second->body.position, Centre(7));
    EXPECT_EQ(second->startAngle, -45) << "kept as given; the heading itself is wrapped by turning";
    EXPECT_EQ(second->model, nullptr) << "its definition file is missing";
    EXPECT_EQ(second->health, 100);

    ExpectAt(crate->body.position, Centre(10));
    ExpectAt(crate->body.nextPosition, Centre(10));
    EXPECT_EQ(crate->angle, 90) << "450 wrapped";
    EXPECT_FLOAT_EQ(crate->body.radius, 1.5f);
    EXPECT_NE(crate->model, nullptr);
    ExpectAt(bare->body.position, Centre(11));
    EXPECT_EQ(bare->angle, 270);
    EXPECT_FLOAT_EQ(bare->body.radius, 2.0f) << "the default when the file fails";
    EXPECT_EQ(bare->model, nullptr);

    std::vector<std::string> skipped;
    for (const std::string& t : LogTexts())
        if (t.find(cp1250("Pominięto wroga nieznanego typu: ")) != std::string::npos) skipped.push_back(t);
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_NE(skipped[0].find("GLEVEL( lists.lev ): "), std::string::npos) << skipped[0];
    EXPECT_NE(skipped[0].find("typu: 2"), std::string::npos) << skipped[0];
    EXPECT_NE(skipped[1].find("typu: -1"), std::string::npos) << skipped[1];

    // A reload empties the actor list of everything but the player.
    ASSERT_TRUE(LoadText(LevelWith({0, 0, 0, 0, 0}, "")));
    EXPECT_EQ(gActorList.Size(), 0u);
}

}  // namespace
