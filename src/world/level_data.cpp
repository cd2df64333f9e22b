#include "world/level_data.h"

#include <algorithm>
#include <new>

#include "base/line_reader.h"
#include "base/number_scanner.h"

namespace {

// "KEY=" at the very start of the line, then a number: blanks skipped, a
// sign, digits, the rest ignored. The value wraps modulo 2^32, so "-1" read
// as unsigned is 4294967295 and a number too long for 32 bits never
// overflows.
bool ReadKeyNumber(std::string_view line, std::string_view key, uint32_t& out) {
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=') return false;
    return ScanInteger(line.substr(key.size() + 1), false, IntOverflow::Wrap, out);
}

struct HeaderKey {
    const char* key;
    const char* error;
    uint32_t LevelHeader::*unsignedField;
    int32_t LevelHeader::*signedField;
    uint32_t LevelLines::*lineField;
};

// Tested in this order; every key found anywhere in a line is read. NAME,
// the first, takes the text after the first "=" and cannot fail.
const HeaderKey kHeaderKeys[] = {
    {"ROWS", "Nie można odczytać liczby wierszy!", &LevelHeader::rows, nullptr, &LevelLines::rows},
    {"COLS", "Nie można odczytać liczby kolumn!", &LevelHeader::cols, nullptr, &LevelLines::cols},
    {"WEAPCOUNT", "Nie można odczytać liczby broni!", &LevelHeader::weapCount, nullptr, &LevelLines::weapCount},
    {"BONUSCOUNT", "Nie można odczytać liczby broni!", &LevelHeader::bonusCount, nullptr, &LevelLines::bonusCount},
    {"ENEMYTYPECOUNT", "Nie można odczytać liczby typów wroga!", &LevelHeader::enemyTypeCount, nullptr, &LevelLines::enemyTypeCount},
    {"ENEMYCOUNT", "Nie można odczytać liczby wrogów!", &LevelHeader::enemyCount, nullptr, &LevelLines::enemyCount},
    {"PLAYERSTARTPOS", "Nie można odczytać pozycji startowej gracza!", &LevelHeader::playerStartPos, nullptr, &LevelLines::playerStartPos},
    {"PLAYERSTARTANGLE", "Nie można odczytać obrotu startowego gracza!", &LevelHeader::playerStartAngle, nullptr, &LevelLines::playerStartAngle},
    {"STATOBJ", "Nie można odczytać liczby objektów statycznych!", &LevelHeader::statObjCount, nullptr, &LevelLines::statObjCount},
    {"WINALL", "Nie można odczytać flagi!", nullptr, &LevelHeader::winAll, &LevelLines::winAll},
    {"LOSEALL", "Nie można odczytać flagi!", nullptr, &LevelHeader::loseAll, &LevelLines::loseAll},
    {"WINFLAGS", "Nie można odczytać flagi!", &LevelHeader::winFlags, nullptr, &LevelLines::winFlags},
    {"WINBLOCK", "Nie można odczytać flagi!", &LevelHeader::winBlock, nullptr, &LevelLines::winBlock},
    {"LOSEFLAGS", "Nie można odczytać flagi!", &LevelHeader::loseFlags, nullptr, &LevelLines::loseFlags},
    {"LOSEBLOCK", "Nie można odczytać flagi!", &LevelHeader::loseBlock, nullptr, &LevelLines::loseBlock},
};

class Parser {
public:
    Parser(LineReader& in, LevelData& d) : in(in), d(d) {}

    void FirstLine() {
        Read();
        uint32_t version = 0;
        if (!ReadKeyNumber(line, "KWRNLEV", version)) return Stop(LevelStop::Magic, "Nieprawidłowy plik poziomu!");
        d.version = version;
        if (version > 100) return Stop(LevelStop::Version, "Zbyt wysoka wersja pliku!");
    }

    void Body(const LevelHeader& start) {
        d.header = start;
        if (!Read() || line != "HEADER")
            return Stop(LevelStop::Header, "Brak nagłówka, lub w nieodpowiednim miejscu!");
        if (const char* error = Header()) return Stop(LevelStop::HeaderValue, error);
        if (!Read() || line != "TEXTURES") return Stop(LevelStop::Textures, "Brak listy tekstur!");
        // A missing line reads as "", so its texture name is "".
        for (int i = 0; i < 3; ++i) {
            d.textures[i] = Read() ? LevelValueOf(line) : "";
            d.lines.textures[i] = in.LineNumber();
        }
        if (!Read() || line != "END TEXTURES")
            return Stop(LevelStop::TexturesEnd, "Brak zakończenia liczby tesktur!");
        if (const char* error = Walls()) return Stop(LevelStop::Walls, error);
        if (const Failure f = ItemLists(); f.text) return Stop(f.where, f.text);
        d.endMissing = !Read() || line != "END KWRNLEV";
    }

private:
    // The next line into `line`; false, with `line` empty, at the end.
    bool Read() {
        const bool got = in.Next(line);
        if (!got) line = {};
        d.lines.last = in.LineNumber();
        return got;
    }

    void Stop(LevelStop where, const char* error) {
        d.stop = where;
        d.error = error;
    }

    // Until "END HEADER", which is itself tested against the keys too.
    const char* Header() {
        do {
            if (!Read()) return "Brak końca nagłówka!";
            if (line.find("NAME") != std::string_view::npos) {
                d.header.name = LevelValueOf(line);
                d.lines.name = in.LineNumber();
            }
            for (const HeaderKey& key : kHeaderKeys) {
                if (line.find(key.key) == std::string_view::npos) continue;
                uint32_t value = 0;
                if (!ReadKeyNumber(line, key.key, value)) return key.error;
                d.lines.*key.lineField = in.LineNumber();
                if (key.signedField)
                    d.header.*key.signedField = static_cast<int32_t>(value);
                else
                    d.header.*key.unsignedField = value;
            }
        } while (line != "END HEADER");
        return nullptr;
    }

    const char* Walls() {
        if (!Read() || line != "WALLS") return "Brak listy ścian!";
        LevelHeader& h = d.header;
        const uint64_t count = uint64_t(h.rows) * h.cols;
        if (count > kMaxLevelCells) return "Zbyt duży rozmiar poziomu!";
        // A grid without cells has no rows or columns either, so that nothing
        // that walks the grid row by row spends billions of steps on a file
        // saying ROWS=4294967295 and COLS=0.
        if (count == 0) h.rows = h.cols = 0;
        // The array grows as lines come, so a file that promises many cells
        // and holds few costs no more than its lines.
        try {
            const long long left = in.Remaining();
            const size_t expected = size_t(std::min<uint64_t>(count, left >= 0 ? uint64_t(left) / 2 + 1 : 4096));
            d.wallBits.reserve(expected);
            d.lines.walls.reserve(expected);
            for (uint64_t n = 0; n < count; ++n) {
                if (!Read()) return "Brak końca listy ścian!";
                uint32_t bits = 0;
                // A line with no number leaves the cell without walls.
                if (!ScanInteger(line, true, IntOverflow::Wrap, bits)) bits = 0;
                d.wallBits.push_back(static_cast<int32_t>(bits));
                d.lines.walls.push_back(in.LineNumber());
            }
        } catch (const std::bad_alloc&) {
            d.wallBits.clear();
            d.wallBits.shrink_to_fit();
            d.lines.walls.clear();
            d.lines.walls.shrink_to_fit();
            return "Zbyt duży rozmiar poziomu!";
        }
        if (!Read() || line != "END WALLS") return "Brak końca listy ścian!";
        return nullptr;
    }

    struct Failure {
        LevelStop where = LevelStop::None;
        const char* text = nullptr;
    };

    // The five lists in file order, each only when its count says it is
    // there. A list's lines grow its vector as they come: a count is never
    // trusted to size anything, and at the end of the file the list simply
    // has no more lines (then its end line is missing).
    Failure ItemLists() {
        const LevelHeader& h = d.header;
        LevelStop at = LevelStop::WeapListEnd;
        try {
            if (h.weapCount > 0) {
                if (!Expect("WEAPLIST", d.lines.weapList)) return {LevelStop::WeapList, "Brak listy broni!"};
                for (uint32_t n = 0; n < h.weapCount && Read(); ++n) {
                    int32_t v[2] = {};
                    ScanItem("%d=%d", v);
                    d.weapons.push_back({v[0], v[1]});
                    d.lines.weapons.push_back(in.LineNumber());
                }
                if (!Expect("END WEAPLIST")) return {LevelStop::WeapListEnd, "Brak końca listy broni!"};
            }
            at = LevelStop::EnemyTypeListEnd;
            if (h.enemyTypeCount > 0) {
                if (!Expect("ENEMYTYPELIST", d.lines.enemyTypeList)) return {LevelStop::EnemyTypeList, "Brak listy typów wroga!"};
                for (uint32_t n = 0; n < h.enemyTypeCount && Read(); ++n) {
                    d.enemyTypes.emplace_back(line);
                    d.lines.enemyTypes.push_back(in.LineNumber());
                }
                if (!Expect("END ENEMYTYPELIST"))
                    return {LevelStop::EnemyTypeListEnd, "Brak końca listy typów wroga!"};
            }
            at = LevelStop::EnemyListEnd;
            if (h.enemyCount > 0 && h.enemyTypeCount > 0) {
                if (!Expect("ENEMYLIST", d.lines.enemyList)) return {LevelStop::EnemyList, "Brak listy wrogów!"};
                for (uint32_t n = 0; n < h.enemyCount && Read(); ++n) {
                    int32_t v[3] = {};
                    ScanItem("%d=%d,%d", v);
                    d.enemies.push_back({v[0], v[1], v[2]});
                    d.lines.enemies.push_back(in.LineNumber());
                }
                if (!Expect("END ENEMYLIST")) return {LevelStop::EnemyListEnd, "Brak końca listy wrogów!"};
            }
            at = LevelStop::StatObjListEnd;
            if (h.statObjCount > 0) {
                if (!Expect("STATOBJLIST", d.lines.statObjList)) return {LevelStop::StatObjList, "Brak listy statycznych objektów!"};
                for (uint32_t n = 0; n < h.statObjCount && Read(); ++n) {
                    int32_t v[2] = {};
                    ScanItem("%d,%d=", v);
                    d.statObjs.push_back({v[0], v[1], std::string(LevelValueOf(line))});
                    d.lines.statObjs.push_back(in.LineNumber());
                }
                if (!Expect("END STATOBJLIST"))
                    return {LevelStop::StatObjListEnd, "Brak końca listy statycznych objektów!"};
            }
            at = LevelStop::BonusListEnd;
            if (h.bonusCount > 0) {
                if (!Expect("BONUSLIST", d.lines.bonusList)) return {LevelStop::BonusList, "Brak listy bonusów!"};
                for (uint32_t n = 0; n < h.bonusCount && Read(); ++n) {
                    d.bonuses.push_back(Bonus());
                    d.lines.bonuses.push_back(in.LineNumber());
                }
                if (!Expect("END BONUSLIST")) return {LevelStop::BonusListEnd, "Brak końca listy bonusów!"};
            }
        } catch (const std::bad_alloc&) {
            // Only a file of more lines than memory holds gets here; what
            // was read of the list stays, as for a missing end line.
            return {at, "Zbyt duży rozmiar poziomu!"};
        }
        return {};
    }

    // "cell,kind/" first; the kind then says what follows.
    LevelBonus Bonus() {
        int32_t v[4] = {};
        ScanItem("%d,%d/", v);
        LevelBonus b{v[0], v[1], 0, 0, {}};
        if (b.kind == kBonusAmmo) {
            ScanItem("%d,%d/%d,%d=", v);
            b.weaponSlot = v[2];
            b.amount = v[3];
        } else if (b.kind == kBonusHealth || b.kind == kBonusArmour) {
            ScanItem("%d,%d/%d=", v);
            b.amount = v[2];
        } else {
            return b;
        }
        b.model = LevelValueOf(line);
        return b;
    }

    // The current line read by a scanf pattern of "%d" fields and literal
    // characters: each "%d" (blanks skipped, a sign, digits, wrapping modulo
    // 2^32) goes into the next element of `out`; any other character must
    // come next in the line. Reading ends at the first mismatch, leaving the
    // fields not reached as they were.
    template <size_t N>
    void ScanItem(std::string_view pattern, int32_t (&out)[N]) {
        std::string_view rest = line;
        size_t field = 0;
        for (size_t i = 0; i < pattern.size(); ++i) {
            if (pattern.substr(i, 2) == "%d") {
                uint32_t value = 0;
                size_t end = 0;
                if (field >= N || !ScanInteger(rest, true, IntOverflow::Wrap, value, &end)) return;
                out[field++] = static_cast<int32_t>(value);
                rest.remove_prefix(end);
                ++i;
            } else {
                if (rest.empty() || rest.front() != pattern[i]) return;
                rest.remove_prefix(1);
            }
        }
    }

    // The next line is exactly `keyword`.
    bool Expect(std::string_view keyword) { return Read() && line == keyword; }
    bool Expect(std::string_view keyword, uint32_t& lineNumber) {
        const bool found = Expect(keyword);
        if (found) lineNumber = in.LineNumber();
        return found;
    }

    LineReader& in;
    LevelData& d;
    std::string_view line;
};

}  // namespace

std::string_view LevelValueOf(std::string_view line) {
    const size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
}

LevelData ParseLevelStart(LineReader& in) {
    LevelData d;
    Parser(in, d).FirstLine();
    return d;
}

void ParseLevelBody(LineReader& in, const LevelHeader& start, LevelData& data) { Parser(in, data).Body(start); }

LevelData ParseLevel(LineReader& in, const LevelHeader& start) {
    LevelData d = ParseLevelStart(in);
    d.header = start;
    if (d.stop == LevelStop::None) ParseLevelBody(in, start, d);
    return d;
}

LevelData ParseLevel(std::string_view text, const LevelHeader& start) {
    LineReader in(text, kLevelLines);
    return ParseLevel(in, start);
}
