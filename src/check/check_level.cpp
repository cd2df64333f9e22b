// The level check: ParseLevel as GLevel::Load reads the file, then what the
// file means: the counts against the lines there, the grid (walls on both
// sides, a way out of the grid, start and goal cells, items the player can
// walk to), and every file the level names.
#include <cstdio>
#include <deque>
#include <memory>

#include "actors/player.h"  // the arsenal: its slots and their weapons
#include "base/file_handle.h"
#include "base/text.h"
#include "check/check.h"
#include "check/check_util.h"
#include "base/line_reader.h"
#include "world/level_data.h"

using namespace check_detail;

namespace {

struct NumberedLine {
    uint32_t number;
    std::string text;
};

// The lines the level reader sees (comments and empty lines skipped).
std::vector<NumberedLine> SignificantLines(FILE* f) {
    std::vector<NumberedLine> lines;
    std::rewind(f);
    LineReader in(f, kLevelLines);
    std::string_view line;
    while (in.Next(line)) lines.push_back({in.LineNumber(), std::string(line)});
    return lines;
}

// An item list (or the walls): its keyword, its end line, the header key
// that counts its lines, and that count.
struct Section {
    const char* keyword;
    const char* end;
    const char* countKey;
    uint64_t count;
    uint32_t countLine;
    LevelStop missingEnd;
};

class LevelCheck {
public:
    LevelCheck(const std::string& path, CheckReport& report, CheckVerdict& v, const LevelData& d)
        : path(path), report(report), v(v), d(d), h(d.header), cells(uint64_t(h.rows) * h.cols) {}

    void Problem(uint32_t line, std::string message) {
        report.Add(path, line, std::move(message));
        v.clean = false;
    }

    // Why a list (or the walls) lacks its end line, when its count and the
    // lines between its keyword and end line disagree; and a list that is
    // in the file while its count keeps it from being read.
    void Counts(const std::vector<NumberedLine>& lines) {
        const Section sections[] = {
            {"WALLS", "END WALLS", "ROWS x COLS", cells, h.rows ? d.lines.rows : d.lines.cols, LevelStop::Walls},
            {"WEAPLIST", "END WEAPLIST", "WEAPCOUNT", h.weapCount, d.lines.weapCount, LevelStop::WeapListEnd},
            {"ENEMYTYPELIST", "END ENEMYTYPELIST", "ENEMYTYPECOUNT", h.enemyTypeCount, d.lines.enemyTypeCount,
             LevelStop::EnemyTypeListEnd},
            {"ENEMYLIST", "END ENEMYLIST", "ENEMYCOUNT", h.enemyCount, d.lines.enemyCount, LevelStop::EnemyListEnd},
            {"STATOBJLIST", "END STATOBJLIST", "STATOBJ", h.statObjCount, d.lines.statObjCount,
             LevelStop::StatObjListEnd},
            {"BONUSLIST", "END BONUSLIST", "BONUSCOUNT", h.bonusCount, d.lines.bonusCount, LevelStop::BonusListEnd},
        };
        for (const Section& s : sections) {
            if (d.stop != s.missingEnd) continue;
            // The section's keyword line at or before where the parse
            // stopped, and its end line after that.
            size_t begin = lines.size();
            for (size_t i = 0; i < lines.size() && lines[i].number <= d.lines.last; ++i)
                if (lines[i].text == s.keyword) begin = i;
            if (begin == lines.size()) continue;
            for (size_t i = begin + 1; i < lines.size(); ++i) {
                if (lines[i].text != s.end) continue;
                const uint64_t found = i - begin - 1;
                if (found != s.count)
                    Problem(s.countLine ? s.countLine : lines[begin].number,
                            std::string(s.countKey) + " is " + std::to_string(s.count) + ", but " + s.keyword +
                                " holds " + std::to_string(found) + (found == 1 ? " line" : " lines"));
                break;
            }
        }
        // The line the parse stopped at may be a list whose count is 0.
        const struct {
            const char* keyword;
            const char* countKey;
            bool read;
        } lists[] = {{"WEAPLIST", "WEAPCOUNT", h.weapCount > 0},
                     {"ENEMYTYPELIST", "ENEMYTYPECOUNT", h.enemyTypeCount > 0},
                     {"ENEMYLIST", h.enemyCount == 0 ? "ENEMYCOUNT" : "ENEMYTYPECOUNT",
                      h.enemyCount > 0 && h.enemyTypeCount > 0},
                     {"STATOBJLIST", "STATOBJ", h.statObjCount > 0},
                     {"BONUSLIST", "BONUSCOUNT", h.bonusCount > 0}};
        if (d.stop < LevelStop::WeapList) return;
        for (const NumberedLine& l : lines) {
            if (l.number != d.lines.last) continue;
            for (const auto& list : lists)
                if (!list.read && l.text == list.keyword)
                    Problem(l.number, std::string(list.keyword) + " is in the file, but " + list.countKey +
                                          " is 0, so the list is not read");
        }
    }

    // Keys that GLevel::Free does not reset: a level that leaves one out
    // plays with the value of the level played before it.
    void CarriedOver(uint32_t endHeaderLine) {
        headerEnd = endHeaderLine;
        const struct {
            const char* key;
            uint32_t line;
            bool needed;
        } keys[] = {
            {"WEAPCOUNT", d.lines.weapCount, true},
            {"BONUSCOUNT", d.lines.bonusCount, true},
            {"ENEMYTYPECOUNT", d.lines.enemyTypeCount, true},
            {"ENEMYCOUNT", d.lines.enemyCount, true},
            {"STATOBJ", d.lines.statObjCount, true},
            {"PLAYERSTARTPOS", d.lines.playerStartPos, true},
            {"PLAYERSTARTANGLE", d.lines.playerStartAngle, true},
            {"WINALL", d.lines.winAll, (h.winFlags & (h.winFlags - 1)) != 0},
            {"LOSEALL", d.lines.loseAll, (h.loseFlags & (h.loseFlags - 1)) != 0},
            {"WINBLOCK", d.lines.winBlock, (h.winFlags & 2) != 0},
            {"LOSEBLOCK", d.lines.loseBlock, (h.loseFlags & 2) != 0},
        };
        for (const auto& k : keys)
            if (k.needed && k.line == 0)
                Problem(endHeaderLine, std::string("the header does not set ") + k.key +
                                           ": the value of the level played before stays");
        if (d.lines.rows == 0 || d.lines.cols == 0 || cells == 0)
            Problem(endHeaderLine, "the grid has no cells (ROWS=" + std::to_string(h.rows) +
                                       ", COLS=" + std::to_string(h.cols) + ")");
    }

    // The line of entry i of a list; the parse keeps one per entry, but
    // should memory have failed between the two, the line it stopped at.
    uint32_t LineOf(const std::vector<uint32_t>& lines, size_t i) const {
        return i < lines.size() ? lines[i] : LastLine(d.lines.last);
    }

    bool InGrid(int64_t cell) const { return cell >= 0 && uint64_t(cell) < cells; }

    void CellInGrid(uint32_t line, const std::string& what, int64_t cell) {
        if (!InGrid(cell))
            Problem(line ? line : headerEnd, what + " " + std::to_string(cell) + " is outside the grid of " + std::to_string(h.rows) +
                              " x " + std::to_string(h.cols) + " cells");
    }

    // An item the player can never walk to, like a goal cell it can never
    // reach, is a level that cannot be played as written: a weapon or a
    // pick-up there is never taken, and an enemy there is never met (the
    // walls round it are closed) yet still counts for the goal of no enemy
    // near the player.
    void CellReached(uint32_t line, const std::string& what, int64_t cell) {
        if (InGrid(cell) && !reached.empty() && !reached[size_t(cell)])
            Problem(line, what + " " + std::to_string(cell) + " cannot be reached from the start");
    }

    // Walls: each side has its own bit, seen from inside its cell, so a
    // wall between two cells the player can reach needs the bit on both
    // sides; no cell the player can reach may be open to the outside of
    // the grid; and the goal cell must be reachable. The player walks from
    // cell to cell through sides open on both.
    void Grid() {
        if (cells == 0 || d.wallBits.size() != cells) return;
        const uint64_t cols = h.cols;
        struct Side {
            int bit, opposite;
            const char* name;
            const char* oppositeName;
        };
        // 1: -z, toward row + 1; 2: +z, toward row - 1; 4: -x, toward
        // column - 1; 8: +x, toward column + 1.
        static const Side kSides[] = {{1, 2, "-z", "+z"}, {2, 1, "+z", "-z"}, {4, 8, "-x", "+x"}, {8, 4, "+x", "-x"}};
        auto neighbour = [&](uint64_t n, int bit) -> int64_t {
            const uint64_t row = n / cols, col = n % cols;
            switch (bit) {
            case 1: return row + 1 < h.rows ? int64_t(n + cols) : -1;
            case 2: return row > 0 ? int64_t(n - cols) : -1;
            case 4: return col > 0 ? int64_t(n - 1) : -1;
            default: return col + 1 < cols ? int64_t(n + 1) : -1;
            }
        };
        // What the player can walk to from the start; without a start in
        // the grid, every cell counts as reached.
        const bool start = InGrid(h.playerStartPos);
        reached.assign(cells, !start);
        std::deque<uint64_t> queue;
        if (start) {
            queue.push_back(h.playerStartPos);
            reached[h.playerStartPos] = true;
        }
        while (!queue.empty()) {
            const uint64_t n = queue.front();
            queue.pop_front();
            for (const Side& s : kSides) {
                if (d.wallBits[n] & s.bit) continue;
                const int64_t m = neighbour(n, s.bit);
                if (m < 0) {
                    Problem(LineOf(d.lines.walls, n), "cell " + std::to_string(n) + " is open on its " + s.name +
                                                  " side to the outside of the grid, and the player can walk there");
                    continue;
                }
                if ((d.wallBits[size_t(m)] & s.opposite) || reached[size_t(m)]) continue;
                reached[size_t(m)] = true;
                queue.push_back(uint64_t(m));
            }
        }
        for (uint64_t n = 0; n < cells; ++n) {
            for (const Side& s : kSides) {
                const int64_t m = neighbour(n, s.bit);
                // A wall that only a cell of solid rock lacks is no fault:
                // nobody stands there to see or cross it.
                if (m < 0 || !(d.wallBits[n] & s.bit) || (d.wallBits[size_t(m)] & s.opposite) || !reached[size_t(m)])
                    continue;
                Problem(LineOf(d.lines.walls, n), "cell " + std::to_string(n) + " has a wall on its " + s.name + " side, but cell " +
                                              std::to_string(m) + " has none on its " + s.oppositeName + " side");
            }
        }
        if ((h.winFlags & 2) && InGrid(h.winBlock) && !reached[h.winBlock])
            Problem(d.lines.winBlock ? d.lines.winBlock : headerEnd, "WINBLOCK " + std::to_string(h.winBlock) + " cannot be reached from the start");
    }

    void Header() {
        CellInGrid(d.lines.playerStartPos, "PLAYERSTARTPOS", h.playerStartPos);
        if (h.winFlags & 2) CellInGrid(d.lines.winBlock, "WINBLOCK", h.winBlock);
        if (h.loseFlags & 2) CellInGrid(d.lines.loseBlock, "LOSEBLOCK", h.loseBlock);
    }

    void Textures() {
        for (int i = 0; i < 3; ++i) {
            const std::string& texture = d.textures[i];
            const CheckVerdict tv = texture.empty() ? CheckVerdict{false, false} : CheckImage(texture, report);
            if (texture.empty()) {
                report.Add(path, d.lines.textures[i], LogLine(CP("TEXMANAGER(): Pusty ciąg znaków!")));
                v.clean = false;
            }
            // The game stops at the first texture that does not load.
            ReportReference(report, path, d.lines.textures[i], tv, "texture", texture,
                            "GLEVEL( " + path + CP(" ): Błędny plik graficzny!"), v);
            if (!tv.loads) v.loads = false;
        }
    }

    void Items() {
        for (size_t i = 0; i < d.weapons.size(); ++i) {
            const LevelWeapon& w = d.weapons[i];
            const uint32_t line = LineOf(d.lines.weapons, i);
            CellInGrid(line, "the weapon's cell", w.cell);
            if (w.type < 0 || w.type > 9 || w.type == 2)
                Problem(line, "weapon type " + std::to_string(w.type) + " makes no weapon: the line is skipped");
            else
                CellReached(line, "the weapon's cell", w.cell);
        }
        for (size_t i = 0; i < d.enemyTypes.size(); ++i) {
            const std::string& def = d.enemyTypes[i];
            if (def.empty()) {
                Problem(LineOf(d.lines.enemyTypes, i), LogLine(CP("ENEMY( - ): Ciąg znaków jest pusty")));
                continue;
            }
            ReportReference(report, path, LineOf(d.lines.enemyTypes, i), CheckEnemyDefinition(def, report),
                            "enemy definition", def, "", v);
        }
        for (size_t i = 0; i < d.enemies.size(); ++i) {
            const LevelEnemy& e = d.enemies[i];
            const uint32_t line = LineOf(d.lines.enemies, i);
            CellInGrid(line, "the enemy's cell", e.cell);
            if (e.type < 0 || size_t(e.type) >= d.enemyTypes.size())
                Problem(line, LogLine("GLEVEL( " + path + " ): " + CP("Pominięto wroga nieznanego typu: ") +
                                      std::to_string(e.type)));
            else
                CellReached(line, "the enemy's cell", e.cell);
        }
        for (size_t i = 0; i < d.statObjs.size(); ++i) {
            const LevelStatObj& s = d.statObjs[i];
            const uint32_t line = LineOf(d.lines.statObjs, i);
            CellInGrid(line, "the static object's cell", s.cell);
            if (s.path.empty()) {
                Problem(line, LogLine(CP("STATOBJ( - ): Pusty ciąg znaków!")));
                continue;
            }
            ReportReference(report, path, line, CheckStatObjDefinition(s.path, report), "static object definition",
                            s.path, "", v);
        }
        for (size_t i = 0; i < d.bonuses.size(); ++i) {
            const LevelBonus& b = d.bonuses[i];
            const uint32_t line = LineOf(d.lines.bonuses, i);
            CellInGrid(line, "the pick-up's cell", b.cell);
            if (b.kind < kBonusAmmo || b.kind > kBonusArmour) {
                Problem(line, "pick-up kind " + std::to_string(b.kind) + " makes nothing: the line is skipped");
                continue;
            }
            CellReached(line, "the pick-up's cell", b.cell);
            if (b.kind == kBonusAmmo) AmmoSlot(line, b.weaponSlot);
            if (b.model.empty()) {
                Problem(line, LogLine(CP("MODELMANAGER(): Pusty ciąg znaków!")));
                continue;
            }
            ReportReference(report, path, line, CheckModel(b.model, report), "model", b.model,
                            CP("MODELMANAGER(): Nieudane załadowanie modelu: ") + b.model, v);
        }
    }

    // gamePlayer::TakeBonus gives ammunition to the weapon of its slot
    // through AddAmmo. A slot outside the arsenal, or one that holds no
    // weapon, has none to give it to (WeaponAt is null); the saw counts no
    // rounds (its ammunition is -1), so AddAmmo refuses. Either way the
    // pick-up lies there for ever.
    void AmmoSlot(uint32_t line, int32_t slot) {
        const std::string what = "ammunition for weapon slot " + std::to_string(slot);
        if (slot < 0 || slot >= gamePlayer::kSlots) {
            Problem(line, what + ", which is not 0 to 9: it can never be picked up");
            return;
        }
        switch (slot) {
        case kSlotSaw:
            Problem(line, what + ", the saw, which uses none: it can never be picked up");
            return;
        case kSlotPistol: case kSlotMiniPhazer: case kSlotMiniGun: case kSlotRocketLuncher: case kSlotPhazer:
        case kSlotAtomBomb:
            return;
        default:
            Problem(line, what + ", which holds no weapon: it can never be picked up");
        }
    }

private:
    const std::string& path;
    CheckReport& report;
    CheckVerdict& v;
    const LevelData& d;
    const LevelHeader& h;
    const uint64_t cells;
    uint32_t headerEnd = 0;
    // The cells the player can walk to from the start, once the walls are
    // read (Grid); empty before, or when they could not be.
    std::vector<bool> reached;
};

}  // namespace

CheckVerdict CheckLevel(const std::string& path, CheckReport& report) {
    if (const CheckVerdict* known = report.Known("lev", path)) return *known;
    CheckVerdict v;
    report.Remember("lev", path, v);
    auto finish = [&] {
        report.Remember("lev", path, v);
        return v;
    };
    auto fail = [&](uint32_t line, const std::string& text) {
        report.Add(path, line, LogLine(text));
        v.loads = v.clean = false;
    };
    if (path.empty()) {
        fail(0, CP("GLEVEL( - ): Łańcuch znaków jest pusty!"));
        return finish();
    }
    if (const std::string why = NotAFileToRead(path); !why.empty()) {
        report.Add(path, 0, why);
        v.loads = v.clean = false;
        return finish();
    }
    FileHandle f(OpenForReading(path));
    if (!f) {
        fail(0, CP("GLEVEL( - ): Plik nie istnieje, lub podana ścieżka jest błędna: ") + path);
        return finish();
    }
    ReportLongLines(report, path, ReadAll(f.get()), kLevelLines, v);
    LevelData d;
    {
        LineReader in(f.get(), kLevelLines);
        d = ParseLevel(in);
    }
    const uint32_t at = LastLine(d.lines.last);
    if (d.stop == LevelStop::Magic || d.stop == LevelStop::Version) {
        fail(at, "GLEVEL( - ): " + cp1250(d.error));
        return finish();
    }
    if (d.stop != LevelStop::None) fail(at, "GLEVEL( " + path + " ): " + cp1250(d.error));
    LevelCheck check(path, report, v, d);
    const std::vector<NumberedLine> lines = SignificantLines(f.get());
    f.reset();
    check.Counts(lines);
    auto reached = [&](LevelStop s) { return d.stop == LevelStop::None || d.stop > s; };
    if (!reached(LevelStop::HeaderValue)) return finish();
    uint32_t endHeader = at;
    for (const NumberedLine& l : lines)
        if (l.text == "END HEADER") {
            endHeader = l.number;
            break;
        }
    check.CarriedOver(endHeader);
    check.Header();
    if (reached(LevelStop::Textures)) check.Textures();
    if (reached(LevelStop::Walls)) check.Grid();
    check.Items();
    // A missing end line is logged, and the level still loads.
    if (d.endMissing) check.Problem(at, LogLine("GLEVEL( " + path + CP(" ): Brak końca pliku!")));
    return finish();
}
