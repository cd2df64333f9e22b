// The enemy and static object definition files on arbitrary bytes, without
// GL. The parsers must give the same result from memory and from a file
// read through a buffer of any size, with lines no longer than their
// buffers allow; the loaders must take any file and leave an object that
// is safe to run: a few update steps of the enemy in a small level keep
// every position finite, whatever numbers the file held.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "actors/actor_list.h"
#include "actors/definition_file.h"
#include "actors/enemy.h"
#include "actors/player.h"
#include "actors/stat_obj.h"
#include "effects/effect_list.h"
#include "fuzz/fuzz_support.h"
#include "base/line_reader.h"
#include "weapons/bullet_list.h"
#include "world/level.h"

namespace {

bool SameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool SameEnemy(const EnemyDefinition& a, const EnemyDefinition& b) {
    return a.name == b.name && a.unused == b.unused && a.rotatingPart == b.rotatingPart && SameFloat(a.radius, b.radius) &&
           a.weaponType == b.weaponType && SameFloat(a.muzzleDistance, b.muzzleDistance) &&
           SameFloat(a.muzzleHeight, b.muzzleHeight) && SameFloat(a.muzzleAngle, b.muzzleAngle) &&
           SameFloat(a.health, b.health) && SameFloat(a.armour, b.armour) && a.behaviour == b.behaviour &&
           a.modelPath == b.modelPath && SameFloat(a.fireInterval, b.fireInterval);
}

void CheckLine(const std::string& s, size_t max) {
    FUZZ_CHECK(s.size() <= max);
    FUZZ_CHECK(s.find('\n') == std::string::npos && s.find('\0') == std::string::npos);
}

// A 3 x 3 open level with the player in the middle, once.
void MakeLevel() {
    gLevel.rows = gLevel.cols = 3;
    gLevel.cells.assign(9, GLevelCell{});
    gLevel.loaded = true;
    gLevel.BuildPhysical();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup(false);
    MakeLevel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LineReader enemyLines(bytes, kEnemyDefLines);
    const EnemyDefinition enemy = ParseEnemyDefinition(enemyLines);
    LineReader statLines(bytes, kStatObjDefLines);
    const StatObjDefinition stat = ParseStatObjDefinition(statLines);
    for (const std::string* s : {&enemy.name, &enemy.unused, &enemy.modelPath}) CheckLine(*s, 255);
    for (const std::string* s : {&stat.modelPath, &stat.unused}) CheckLine(*s, 511);

    if (size > 0) {
        // A buffer of 1 to 64 bytes puts the refills anywhere in a line.
        const size_t buffer = 1 + data[size - 1] % 64;
        FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "r");
        FUZZ_CHECK(f != nullptr);
        {
            LineReader in(f, kEnemyDefLines, buffer);
            FUZZ_CHECK(SameEnemy(ParseEnemyDefinition(in), enemy));
        }
        std::rewind(f);
        {
            LineReader in(f, kStatObjDefLines, buffer);
            const StatObjDefinition again = ParseStatObjDefinition(in);
            FUZZ_CHECK(again.modelPath == stat.modelPath && again.unused == stat.unused && SameFloat(again.radius, stat.radius));
        }
        std::fclose(f);
    }

    // The loaders, on the file. A model path that names an existing file
    // (the log, the input itself, a device) would be read as a model and
    // need GL; the model loader has a target of its own.
    const std::string path = fuzz::Input(data, size, "input.def");
    std::error_code ignored;
    if (!enemy.modelPath.empty() && std::filesystem::exists(enemy.modelPath, ignored)) return 0;
    if (!stat.modelPath.empty() && std::filesystem::exists(stat.modelPath, ignored)) return 0;

    auto* e = new gameEnemy;
    e->SetStartPosition({15, 0, -15});
    e->SetStartAngle(90);
    FUZZ_CHECK(e->LoadDefinition(path));
    FUZZ_CHECK(e->defLoaded && e->defPath == path && e->model == nullptr);
    FUZZ_CHECK(e->name == enemy.name && e->behaviour == enemy.behaviour && SameFloat(e->body.radius, enemy.radius));
    FUZZ_CHECK(e->maxHealth == 100 || e->maxHealth == enemy.health);
    e->Reset();
    gActorList.Add(e);

    auto* s = new gameStatObj;
    FUZZ_CHECK(!s->LoadDefinition(path));  // its model never loads here
    FUZZ_CHECK(s->model == nullptr && s->body.radius == 2.0f);
    s->body.position = s->body.nextPosition = {15, 0, -15};
    gActorList.Add(s);

    gPlayer.body.position = gPlayer.body.nextPosition = {5, 0, -5};
    for (int step = 0; step < 20; ++step) {
        gActorList.UpdateAll();
        gBulletList.UpdateAll();
    }
    FUZZ_CHECK(std::isfinite(e->body.position.x) && std::isfinite(e->body.position.z));
    FUZZ_CHECK(std::isfinite(e->angle));
    FUZZ_CHECK(s->body.position.x == 15 && s->body.position.z == -15);
    gActorList.RemoveNonPlayers();
    gBulletList.Clear();
    gEffectList.Clear();
    return 0;
}
