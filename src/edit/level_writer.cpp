#include "edit/level_writer.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>

#include "edit/level_edit.h"
#include "base/file_handle.h"
#include "base/line_reader.h"

namespace {

void Line(std::string& out, const std::string& text) {
    out += text;
    out += '\n';
}

void Key(std::string& out, const char* key, int64_t value) { Line(out, std::string(key) + "=" + std::to_string(value)); }

// Each list's keyword, lines and end line; nothing when the list is empty,
// since a list of count 0 must not be in the file at all.
template <typename T, typename F>
void List(std::string& out, const char* keyword, const std::vector<T>& items, F&& line) {
    if (items.empty()) return;
    Line(out, keyword);
    for (const T& item : items) Line(out, line(item));
    Line(out, std::string("END ") + keyword);
}

std::string Num(int32_t v) { return std::to_string(v); }

}  // namespace

std::string WriteLevelText(const LevelData& in) {
    LevelData d = in;
    Normalize(d);
    const LevelHeader& h = d.header;
    std::string out;
    Line(out, "# Written by kwarnel-edit. Rows run toward -z, columns toward +x;");
    Line(out, "# walls: 1 toward row + 1, 2 toward row - 1, 4 toward column - 1, 8 toward column + 1.");
    Key(out, "KWRNLEV", d.version);
    Line(out, "HEADER");
    Line(out, "NAME=" + h.name);
    Key(out, "ROWS", h.rows);
    Key(out, "COLS", h.cols);
    Key(out, "WEAPCOUNT", h.weapCount);
    Key(out, "BONUSCOUNT", h.bonusCount);
    Key(out, "ENEMYTYPECOUNT", h.enemyTypeCount);
    Key(out, "ENEMYCOUNT", h.enemyCount);
    Key(out, "STATOBJ", h.statObjCount);
    Key(out, "PLAYERSTARTPOS", h.playerStartPos);
    Key(out, "PLAYERSTARTANGLE", h.playerStartAngle);
    Key(out, "WINALL", h.winAll);
    Key(out, "WINFLAGS", h.winFlags);
    Key(out, "WINBLOCK", h.winBlock);
    Key(out, "LOSEALL", h.loseAll);
    Key(out, "LOSEFLAGS", h.loseFlags);
    Key(out, "LOSEBLOCK", h.loseBlock);
    Line(out, "END HEADER");
    Line(out, "TEXTURES");
    Line(out, "WALL=" + d.textures[0]);
    Line(out, "CEILING=" + d.textures[1]);
    Line(out, "FLOOR=" + d.textures[2]);
    Line(out, "END TEXTURES");
    Line(out, "WALLS");
    for (size_t n = 0; n < d.wallBits.size(); ++n) {
        if (h.cols && n % h.cols == 0) Line(out, "# row " + std::to_string(n / h.cols));
        Line(out, Num(d.wallBits[n]));
    }
    Line(out, "END WALLS");
    List(out, "WEAPLIST", d.weapons, [](const LevelWeapon& w) { return Num(w.cell) + "=" + Num(w.type); });
    List(out, "ENEMYTYPELIST", d.enemyTypes, [](const std::string& t) { return t; });
    List(out, "ENEMYLIST", d.enemies,
         [](const LevelEnemy& e) { return Num(e.cell) + "=" + Num(e.type) + "," + Num(e.heading); });
    List(out, "STATOBJLIST", d.statObjs,
         [](const LevelStatObj& s) { return Num(s.cell) + "," + Num(s.heading) + "=" + s.path; });
    List(out, "BONUSLIST", d.bonuses, [](const LevelBonus& b) {
        const std::string head = Num(b.cell) + "," + Num(b.kind) + "/";
        if (b.kind == kBonusAmmo) return head + Num(b.weaponSlot) + "," + Num(b.amount) + "=" + b.model;
        if (b.kind == kBonusHealth || b.kind == kBonusArmour) return head + Num(b.amount) + "=" + b.model;
        return head;  // a kind the game skips: only its place in the list
    });
    Line(out, "END KWRNLEV");
    return out;
}

namespace {

// Creates a new scratch file beside `path` and never opens one that is
// already there: with "x" the open fails on any existing name, a planted
// link among them, so nothing outside the folder is written through one.
// A name left by an earlier failed save, or by another editor saving the
// same level, is passed over for one with a random tail.
FILE* CreateScratch(const std::string& path, std::string& scratch) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        scratch = path + ".tmp";
        if (attempt > 0) scratch += "-" + std::to_string(random());
        if (FILE* f = std::fopen(scratch.c_str(), "wbx")) return f;
        if (errno != EEXIST) break;
    }
    return nullptr;
}

}  // namespace

bool SaveLevelFile(const std::string& path, const LevelData& d, std::string& why) {
    const std::string text = WriteLevelText(d);
    std::string scratch;
    {
        FileHandle f(CreateScratch(path, scratch));
        if (!f) {
            why = "cannot write " + scratch;
            return false;
        }
        if (std::fwrite(text.data(), 1, text.size(), f.get()) != text.size() || std::fflush(f.get()) != 0) {
            f.reset();
            std::remove(scratch.c_str());
            why = "cannot write " + scratch;
            return false;
        }
    }
    if (std::rename(scratch.c_str(), path.c_str()) != 0) {
        std::remove(scratch.c_str());
        why = "cannot replace " + path;
        return false;
    }
    return true;
}

bool LoadLevelFile(const std::string& path, LevelData& d, std::string& why) {
    // The loader's lines name the level loaded before until the file passed
    // its first line; the editor has none, as the game at its start.
    if (path.empty()) {
        why = "GLEVEL( - ): Łańcuch znaków jest pusty!";
        return false;
    }
    FileHandle f(OpenForReading(path));
    if (!f) {
        why = "GLEVEL( - ): Plik nie istnieje, lub podana ścieżka jest błędna: " + path;
        return false;
    }
    LineReader in(f.get(), kLevelLines);
    LevelData read = ParseLevel(in);
    if (read.stop == LevelStop::Magic || read.stop == LevelStop::Version) {
        why = std::string("GLEVEL( - ): ") + read.error;
        return false;
    }
    if (read.stop != LevelStop::None) {
        why = "GLEVEL( " + path + " ): " + read.error;
        return false;
    }
    Normalize(read);
    d = std::move(read);
    return true;
}

bool SameLevel(const LevelData& a, const LevelData& b) {
    LevelData x = a, y = b;
    x.lines = y.lines = {};
    x.endMissing = y.endMissing = false;
    return x == y;
}
