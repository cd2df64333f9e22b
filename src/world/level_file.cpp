// GLevel::Load: the level file reader. ParseLevel reads the file into plain
// values; this file makes the level of them (textures, cells), has the
// play's spawner make the objects of the item lists and place the player,
// and writes the log lines, in the order of the file. Every failure writes
// one error line "GLEVEL( <file> ): <text>" and leaves the level empty;
// objects already handed to the spawner stay in the play's lists.
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>

#include "base/log_file.h"
#include "base/text.h"
#include "base/translation.h"
#include "res/tex_manager.h"
#include "res/texture.h"
#include "base/line_reader.h"
#include "world/level.h"
#include "world/level_spawner.h"

std::string GLevel::ReadLine(FILE* f) {
    // One line through a reader of its own, which then hands the bytes it
    // read ahead back to the file: the next call starts where this one ended.
    LineReader in(f, kLevelLines, 1024);
    std::string_view line;
    std::string result = in.Next(line) ? std::string(line) : std::string();
    in.ReturnUnread();
    return result;
}

std::string GLevel::ValueOf(std::string line) { return std::string(LevelValueOf(line)); }

void GLevel::LogError(const std::string& text) { gLogFile.Error("GLEVEL( " + fileName + " ): " + text); }

bool GLevel::FailLoad(const char* text) {
    LogError(cp1250(text));
    // The empty state Free leaves, whether or not this load got as far as
    // marking the level loaded. Nothing was compiled yet, so no lists.
    MakeEmpty();
    return false;
}

LevelHeader GLevel::Header() const {
    LevelHeader h;
    h.name = name;
    h.rows = rows;
    h.cols = cols;
    h.weapCount = weapCount;
    h.bonusCount = bonusCount;
    h.enemyTypeCount = enemyTypeCount;
    h.enemyCount = enemyCount;
    h.playerStartPos = playerStartPos;
    h.playerStartAngle = playerStartAngle;
    h.statObjCount = statObjCount;
    h.winAll = winAll;
    h.loseAll = loseAll;
    h.winFlags = winGoal.flags;
    h.winBlock = winGoal.block;
    h.loseFlags = loseGoal.flags;
    h.loseBlock = loseGoal.block;
    return h;
}

void GLevel::SetHeader(const LevelHeader& h) {
    name = h.name;
    rows = h.rows;
    cols = h.cols;
    weapCount = h.weapCount;
    bonusCount = h.bonusCount;
    enemyTypeCount = h.enemyTypeCount;
    enemyCount = h.enemyCount;
    playerStartPos = h.playerStartPos;
    playerStartAngle = h.playerStartAngle;
    statObjCount = h.statObjCount;
    winAll = h.winAll;
    loseAll = h.loseAll;
    winGoal.flags = h.winFlags;
    winGoal.block = h.winBlock;
    loseGoal.flags = h.loseFlags;
    loseGoal.block = h.loseBlock;
}

bool GLevel::Load(std::string path) {
    if (path.empty()) {
        LogError(CP("Łańcuch znaków jest pusty!"));
        return false;
    }
    // A folder is no level file: refused like a missing one.
    const FileHandle f = OpenForReading(path);
    if (!f) {
        LogError(CP("Plik nie istnieje, lub podana ścieżka jest błędna: ") + path);
        return false;
    }
    LineReader in(f.get(), kLevelLines);
    LevelData data = ParseLevelStart(in);
    if (data.stop != LevelStop::None) {
        if (data.stop == LevelStop::Version) version = data.version;
        LogError(cp1250(data.error));
        return false;
    }
    version = data.version;
    // Only a file that passed its first line replaces the level. The rest is
    // read after that, from the header fields the replacement left: those
    // the file does not set carry over.
    if (loaded) {
        gLogFile.Report("GLEVEL( " + fileName + " ): " + CP("Przeładowanie poziomu na : ") + path);
        Free();
        levelSpawner.ClearObjects();
    }
    ParseLevelBody(in, Header(), data);
    return Apply(data, path);
}

void GLevel::AddEnemy(const LevelEnemy& line) {
    // A type past the type list names no definition: the file has no error
    // for it, so the line is skipped and said so, and the level goes on.
    if (line.type < 0 || static_cast<size_t>(line.type) >= enemyTypes.size()) {
        LogError(CP("Pominięto wroga nieznanego typu: ") + std::to_string(line.type));
        return;
    }
    const mathVector at = CellPosition(static_cast<uint32_t>(line.cell));
    levelSpawner.AddEnemy(line, enemyTypes[static_cast<size_t>(line.type)], at);
}

bool GLevel::Apply(const LevelData& data, const std::string& path) {
    gLogFile.Message("GLEVEL( " + fileName + " ): " + CP("Wczytywanie poziomu: ") + path);
    levelPrint(TRF("Wczytywanie poziomu: %s", path));
    fileName = path;

    if (data.stop == LevelStop::Header) return FailLoad(data.error);
    SetHeader(data.header);
    if (data.stop == LevelStop::HeaderValue) return FailLoad(data.error);
    gLogFile.Message("GLEVEL( " + fileName + " ): " + CP("Nazwa poziomu: ") + name);

    if (data.stop == LevelStop::Textures) return FailLoad(data.error);
    ioTexture** slots[] = {&wallTexture, &ceilingTexture, &floorTexture};
    for (int i = 0; i < 3; ++i) {
        *slots[i] = gTexManager.Get(data.textures[i]);
        if (!*slots[i]) return FailLoad("Błędny plik graficzny!");
    }
    if (data.stop == LevelStop::TexturesEnd || data.stop == LevelStop::Walls) return FailLoad(data.error);

    // The parse read every wall line, so the cells are as many as the file
    // really holds; they may still not fit in memory: a failed load, not an
    // exception out of the loader.
    try {
        cells.assign(data.wallBits.size(), GLevelCell{});
    } catch (const std::bad_alloc&) {
        return FailLoad("Zbyt duży rozmiar poziomu!");
    }
    for (size_t n = 0; n < cells.size(); ++n) {
        cells[n].wallBits = data.wallBits[n];
        cells[n].postCount = 0;
    }

    // The item lists, in file order. A list whose end line is missing still
    // makes the objects of the lines it had, and those of the lists before
    // it: they stay in the world lists when the load then fails.
    auto at = [this](int32_t cell) { return CellPosition(static_cast<uint32_t>(cell)); };
    if (data.stop == LevelStop::WeapList) return FailLoad(data.error);
    for (const LevelWeapon& line : data.weapons) levelSpawner.AddWeapon(line, at(line.cell));
    if (data.stop == LevelStop::WeapListEnd || data.stop == LevelStop::EnemyTypeList) return FailLoad(data.error);
    enemyTypes = data.enemyTypes;
    if (data.stop == LevelStop::EnemyTypeListEnd) return FailLoad(data.error);

    if (data.stop == LevelStop::EnemyList) return FailLoad(data.error);
    for (const LevelEnemy& line : data.enemies) AddEnemy(line);
    if (data.stop == LevelStop::EnemyListEnd || data.stop == LevelStop::StatObjList) return FailLoad(data.error);
    for (const LevelStatObj& line : data.statObjs) levelSpawner.AddStatObj(line, at(line.cell));
    if (data.stop == LevelStop::StatObjListEnd) return FailLoad(data.error);

    if (data.stop == LevelStop::BonusList) return FailLoad(data.error);
    for (const LevelBonus& line : data.bonuses) levelSpawner.AddBonus(line, at(line.cell));
    if (data.stop == LevelStop::BonusListEnd) return FailLoad(data.error);
    if (data.endMissing) LogError(CP("Brak końca pliku!"));  // still loads

    levelSpawner.PlacePlayer(CellPosition(playerStartPos), static_cast<float>(playerStartAngle));
    loaded = true;
    return true;
}
