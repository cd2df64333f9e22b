#include "play/level_spawn.h"

#include <cstdint>
#include <memory>

#include "actors/actor_list.h"
#include "actors/enemy.h"
#include "actors/player.h"
#include "actors/stat_obj.h"
#include "weapons/bonus.h"
#include "weapons/bonus_list.h"
#include "weapons/weapon.h"
#include "weapons/weapon_list.h"

namespace {

// The weapon a level file's weapon type makes: the player's slot numbers,
// with 6 and 8 giving the phazer and the bomb of the slot above; 2 and
// everything outside 0..9 give none.
std::unique_ptr<weWeapon> MakeWeapon(int32_t type) {
    switch (type) {
        case 0: return std::make_unique<weSaw>();
        case 1: return std::make_unique<wePistol>();
        case 3: return std::make_unique<weMiniPhazer>();
        case 4: return std::make_unique<weMiniGun>();
        case 5: return std::make_unique<weRocketLuncher>();
        case 6:
        case 7: return std::make_unique<wePhazer>();
        case 8:
        case 9: return std::make_unique<weAtomBomb>();
        default: return nullptr;
    }
}

// The pick-up of a pick-up line, set up with its values; none for kinds
// other than ammunition, health and armour.
std::unique_ptr<weBonus> MakeBonus(const LevelBonus& line) {
    switch (line.kind) {
        case kBonusAmmo: {
            auto b = std::make_unique<weAmmo>();
            b->Setup(line.weaponSlot, line.amount, line.model);
            return b;
        }
        case kBonusHealth: {
            auto b = std::make_unique<weHealth>();
            b->Setup(static_cast<float>(line.amount), line.model);
            return b;
        }
        case kBonusArmour: {
            auto b = std::make_unique<weArmor>();
            b->Setup(static_cast<float>(line.amount), line.model);
            return b;
        }
        default: return nullptr;
    }
}

}  // namespace

void PlaySpawner::ClearObjects() {
    gActorList.RemoveNonPlayers();
    gWeaponList.Clear();
    gBonusList.Clear();
    gPlayer.Reset();
}

void PlaySpawner::AddWeapon(const LevelWeapon& line, mathVector position) {
    std::unique_ptr<weWeapon> w = MakeWeapon(line.type);
    if (!w) return;
    w->Init();
    w->body.position = w->body.nextPosition = position;
    gWeaponList.Add(w.release());
}

void PlaySpawner::AddEnemy(const LevelEnemy& line, const std::string& definition, mathVector position) {
    auto* e = new gameEnemy();
    e->SetStartPosition(position);
    e->SetStartAngle(static_cast<float>(line.heading));
    e->LoadDefinition(definition);  // a failure is logged there
    e->Reset();
    gActorList.Add(e);
}

void PlaySpawner::AddStatObj(const LevelStatObj& line, mathVector position) {
    auto* s = new gameStatObj();
    s->LoadDefinition(line.path);  // a failure is logged there; the object stays
    s->body.position = s->body.nextPosition = position;
    s->SetAngle(static_cast<float>(line.heading));
    gActorList.Add(s);
}

void PlaySpawner::AddBonus(const LevelBonus& line, mathVector position) {
    std::unique_ptr<weBonus> b = MakeBonus(line);
    if (!b) return;
    b->body.position = position;
    gBonusList.Add(b.release());
}

void PlaySpawner::PlacePlayer(mathVector position, float angle) {
    gPlayer.SetStartPosition(position);
    gPlayer.SetStartAngle(angle);
    gPlayer.Reset();
}
