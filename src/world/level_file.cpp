// GLevel::Load: the level file reader. Every line goes through ReadLine, so
// comments and empty lines may stand anywhere. Every failure writes one
// error line "GLEVEL( <file> ): <text>" and leaves the level empty.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>

#include "actors/actor_list.h"
#include "actors/player.h"
#include "app/log_file.h"
#include "app/text.h"
#include "res/tex_manager.h"
#include "res/texture.h"
#include "ui/gui.h"
#include "world/level.h"

namespace {

// No more lines will come: the end of the file, or a read error, after
// which every read would return "" forever.
bool AtEnd(FILE* f) { return std::feof(f) || std::ferror(f); }

// The blanks of the comment rule.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The numeric part of a "KEY=%u" / "KEY=%d" pattern: white space skipped,
// an optional sign, at least one digit; whatever follows is ignored. The
// value wraps modulo 2^32, so "-1" read as unsigned is 4294967295 and a
// number too long for 32 bits never overflows.
bool ParseNumber(std::string_view s, uint32_t& out) {
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    uint32_t v = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        v = v * 10u + static_cast<uint32_t>(s[i++] - '0');
    out = negative ? 0u - v : v;
    return true;
}

// "KEY=" at the very start of the line, then a number.
bool ReadKeyNumber(const std::string& line, std::string_view key, uint32_t& out) {
    if (line.compare(0, key.size(), key) != 0 || line.size() <= key.size() || line[key.size()] != '=')
        return false;
    return ParseNumber(std::string_view(line).substr(key.size() + 1), out);
}

struct HeaderKey {
    const char* key;
    const char* error;  // UTF-8; converted when logged
    enum Kind { Text, Unsigned, Signed } kind;
};

// Tested in this order; every key found anywhere in a line is read.
const HeaderKey kHeaderKeys[] = {
    {"NAME", "", HeaderKey::Text},
    {"ROWS", "Nie można odczytać liczby wierszy!", HeaderKey::Unsigned},
    {"COLS", "Nie można odczytać liczby kolumn!", HeaderKey::Unsigned},
    {"WEAPCOUNT", "Nie można odczytać liczby broni!", HeaderKey::Unsigned},
    {"BONUSCOUNT", "Nie można odczytać liczby broni!", HeaderKey::Unsigned},
    {"ENEMYTYPECOUNT", "Nie można odczytać liczby typów wroga!", HeaderKey::Unsigned},
    {"ENEMYCOUNT", "Nie można odczytać liczby wrogów!", HeaderKey::Unsigned},
    {"PLAYERSTARTPOS", "Nie można odczytać pozycji startowej gracza!", HeaderKey::Unsigned},
    {"PLAYERSTARTANGLE", "Nie można odczytać obrotu startowego gracza!", HeaderKey::Unsigned},
    {"STATOBJ", "Nie można odczytać liczby objektów statycznych!", HeaderKey::Unsigned},
    {"WINALL", "Nie można odczytać flagi!", HeaderKey::Signed},
    {"LOSEALL", "Nie można odczytać flagi!", HeaderKey::Signed},
    {"WINFLAGS", "Nie można odczytać flagi!", HeaderKey::Unsigned},
    {"WINBLOCK", "Nie można odczytać flagi!", HeaderKey::Unsigned},
    {"LOSEFLAGS", "Nie można odczytać flagi!", HeaderKey::Unsigned},
    {"LOSEBLOCK", "Nie można odczytać flagi!", HeaderKey::Unsigned},
};

}  // namespace

std::string GLevel::ReadLine(FILE* f) {
    for (;;) {
        // At most 1023 characters at a time: a longer line comes in pieces.
        std::string line;
        int ch = 0;
        while (line.size() < 1023 && (ch = std::getc(f)) != EOF) {
            line.push_back(static_cast<char>(ch));
            if (ch == '\n') break;
        }
        if (line.empty()) return "";  // end of file
        // Files written on Windows: the carriage return never reaches us.
        if (line.size() >= 2 && line[line.size() - 1] == '\n' && line[line.size() - 2] == '\r')
            line.erase(line.size() - 2, 1);
        if (line[0] == '\n') continue;
        bool comment = false;
        for (char c : line) {
            if (IsBlank(c)) continue;
            comment = c == '#' || c == '/';
            break;
        }
        if (comment) continue;
        if (line.back() == '\n') line.pop_back();
        return line;
    }
}

std::string GLevel::ValueOf(std::string line) {
    size_t eq = line.find('=');
    return eq == std::string::npos ? "" : line.substr(eq + 1);
}

void GLevel::LogError(const std::string& text) { gLogFile.Error("GLEVEL( " + fileName + " ): " + text); }

bool GLevel::FailLoad(FILE* f, const std::string& text) {
    LogError(text);
    // The empty state Free leaves, whether or not this load got as far as
    // marking the level loaded. Nothing was compiled yet, so no lists.
    MakeEmpty();
    std::fclose(f);
    return false;
}

bool GLevel::ReadHeader(FILE* f) {
    std::string line;
    do {
        if (AtEnd(f)) return FailLoad(f, CP("Brak końca nagłówka!"));
        line = ReadLine(f);
        uint32_t* unsignedFields[] = {nullptr, &rows, &cols, &weapCount, &bonusCount, &enemyTypeCount,
                                      &enemyCount, &playerStartPos, &playerStartAngle, &statObjCount,
                                      nullptr, nullptr, &winGoal.flags, &winGoal.block, &loseGoal.flags,
                                      &loseGoal.block};
        int32_t* signedFields[] = {&winAll, &loseAll};
        int signedIndex = 0;
        for (size_t k = 0; k < std::size(kHeaderKeys); ++k) {
            const HeaderKey& key = kHeaderKeys[k];
            bool found = line.find(key.key) != std::string::npos;
            if (key.kind == HeaderKey::Text) {
                if (found) name = ValueOf(line);
                continue;
            }
            int32_t* signedField = key.kind == HeaderKey::Signed ? signedFields[signedIndex++] : nullptr;
            if (!found) continue;
            uint32_t value = 0;
            if (!ReadKeyNumber(line, key.key, value)) return FailLoad(f, cp1250(key.error));
            if (signedField)
                *signedField = static_cast<int32_t>(value);
            else
                *unsignedFields[k] = value;
        }
    } while (line != "END HEADER");
    gLogFile.Message("GLEVEL( " + fileName + " ): " + CP("Nazwa poziomu: ") + name);
    return true;
}

bool GLevel::ReadTextures(FILE* f) {
    if (ReadLine(f) != "TEXTURES") return FailLoad(f, CP("Brak listy tekstur!"));
    for (ioTexture** slot : {&wallTexture, &ceilingTexture, &floorTexture}) {
        *slot = gTexManager.Get(ValueOf(ReadLine(f)));
        if (!*slot) return FailLoad(f, CP("Błędny plik graficzny!"));
    }
    if (ReadLine(f) != "END TEXTURES") return FailLoad(f, CP("Brak zakończenia liczby tesktur!"));
    return true;
}

bool GLevel::ReadWalls(FILE* f) {
    if (ReadLine(f) != "WALLS") return FailLoad(f, CP("Brak listy ścian!"));
    uint64_t count = static_cast<uint64_t>(rows) * cols;
    if (count > kMaxLevelCells) return FailLoad(f, CP("Zbyt duży rozmiar poziomu!"));
    // A grid without cells has no rows or columns either, so that nothing
    // that walks the grid row by row spends billions of steps on a file
    // saying ROWS=4294967295 and COLS=0.
    if (count == 0) rows = cols = 0;
    // Within the limit the array may still not fit in memory: a failed load,
    // not an exception out of the loader.
    try {
        cells.assign(static_cast<size_t>(count), GLevelCell{});
    } catch (const std::bad_alloc&) {
        return FailLoad(f, CP("Zbyt duży rozmiar poziomu!"));
    }
    for (GLevelCell& cell : cells) {
        // A cut file: every remaining cell would read "", so stop here and
        // let the end-of-list check fail.
        if (AtEnd(f)) break;
        uint32_t bits = 0;
        // A line with no number leaves the cell without walls.
        cell.wallBits = ParseNumber(ReadLine(f), bits) ? static_cast<int32_t>(bits) : 0;
        cell.postCount = 0;
    }
    if (ReadLine(f) != "END WALLS") return FailLoad(f, CP("Brak końca listy ścian!"));
    return true;
}

bool GLevel::ReadItemLists(FILE* f) {
    // The weapons, enemies, static objects and pick-ups a level lists have
    // no classes to be created as yet: a level that lists any of them fails
    // at the first such section, with that section's text, rather than load
    // without them.
    if (weapCount > 0) return FailLoad(f, CP("Brak listy broni!"));
    if (enemyTypeCount > 0) return FailLoad(f, CP("Brak listy typów wroga!"));
    if (statObjCount > 0) return FailLoad(f, CP("Brak listy statycznych objektów!"));
    if (bonusCount > 0) return FailLoad(f, CP("Brak listy bonusów!"));
    return true;
}

bool GLevel::Load(std::string path) {
    if (path.empty()) {
        LogError(CP("Łańcuch znaków jest pusty!"));
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) {
        LogError(CP("Plik nie istnieje, lub podana ścieżka jest błędna: ") + path);
        return false;
    }
    std::string magic = ReadLine(f);
    uint32_t fileVersion = 0;
    if (!ReadKeyNumber(magic, "KWRNLEV", fileVersion)) {
        LogError(CP("Nieprawidłowy plik poziomu!"));
        std::fclose(f);
        return false;
    }
    version = fileVersion;
    if (version > 100) {
        LogError(CP("Zbyt wysoka wersja pliku!"));
        std::fclose(f);
        return false;
    }
    if (loaded) {
        gLogFile.Report("GLEVEL( " + fileName + " ): " + CP("Przeładowanie poziomu na : ") + path);
        Free();
        gActorList.RemoveNonPlayers();
        // WeaponList and BonusList are emptied here too once they exist.
        gPlayer.Reset();
    }
    gLogFile.Message("GLEVEL( " + fileName + " ): " + CP("Wczytywanie poziomu: ") + path);
    gGUI.console.Print(CP("Wczytywanie poziomu: ") + path);
    fileName = path;

    if (ReadLine(f) != "HEADER") return FailLoad(f, CP("Brak nagłówka, lub w nieodpowiednim miejscu!"));
    if (!ReadHeader(f) || !ReadTextures(f) || !ReadWalls(f) || !ReadItemLists(f)) return false;
    if (ReadLine(f) != "END KWRNLEV") LogError(CP("Brak końca pliku!"));  // still loads
    std::fclose(f);

    gPlayer.SetStartPosition(CellPosition(playerStartPos));
    gPlayer.SetStartAngle(static_cast<float>(playerStartAngle));
    gPlayer.Reset();
    loaded = true;
    return true;
}
