// The shipped levels that fill the item lists (arsenal.lev, outpost.lev):
// the level parser reads them whole as intended, the item
// lists follow their line patterns and name files that exist, and the
// layout is playable: closed walls that both neighbours see, the player
// looking into the level, the exit reachable, nothing solid on the start
// or the exit.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "world/level_data.h"

namespace {

// One shipped level and what it must hold. The header is compared with what ParseLevel returns;
// the sets and the enemy type count are compared with what the tests read from the item lines
// themselves, so the parser cannot hide its own mistakes there.
struct PackCase {
    const char* file;
    LevelHeader header;  // what the header must give
    // What the item lists must hold.
    std::set<int> weaponTypes;
    // Checked twice: against the number of type lines, and against the number of different types
    // the enemy lines use.
    int enemyTypes;
    std::set<int> bonusKinds;
};

// Arguments go by position, with the pick-up count second among the counts, ahead of the enemy
// ones. The outpost row's 3, 7, 3, 5, 6 thus means 3 weapons, 7 pick-ups, 3 enemy types, 5 enemies
// and 6 static objects. The win-all, lose-all and lose fields are the same for each pack and are
// fixed here.
LevelHeader Header(const char* name, uint32_t rows, uint32_t cols, uint32_t weapons, uint32_t bonuses,
                   uint32_t enemyTypes, uint32_t enemies, uint32_t statObjs, uint32_t start, uint32_t winFlags,
                   uint32_t winBlock, uint32_t startAngle = 0) {
    LevelHeader h;
    h.name = name;
    h.rows = rows;
    h.cols = cols;
    h.weapCount = weapons;
    h.bonusCount = bonuses;
    h.enemyTypeCount = enemyTypes;
    h.enemyCount = enemies;
    h.statObjCount = statObjs;
    h.playerStartPos = start;
    h.playerStartAngle = startAngle;
    h.winAll = 0;
    h.loseAll = 0;
    h.winFlags = winFlags;
    h.winBlock = winBlock;
    h.loseFlags = 8;
    h.loseBlock = 0;
    return h;
}

const PackCase kPacks[] = {
    {"Data/Levels/arsenal.lev", Header("Zbrojownia", 9, 3, 7, 7, 0, 0, 0, 1, 2, 25), {0, 1, 3, 4, 5, 7, 9}, 0,
     {1, 2, 3}},
    {"Data/Levels/outpost.lev", Header("Posterunek", 5, 5, 3, 7, 3, 5, 6, 2, 3, 22, 90), {1, 4, 5}, 3, {1, 2, 3}},
    {"Data/Levels/arena.lev", Header("Arena", 5, 4, 2, 4, 2, 3, 0, 1, 1, 0), {4, 7}, 2, {1, 2, 3}},
};

// GoogleTest finds this overload by argument lookup and prints the path for a failing case instead
// of the struct's raw bytes.
void PrintTo(const PackCase& c, std::ostream* os) { *os << c.file; }

// The level reader's significant lines: empty lines and lines whose first
// non-blank character is '#' or '/' are skipped.
std::vector<std::string> SignificantLines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline still counts; start then passes the end of the text and
        // the loop stops.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const size_t first = line.find_first_not_of(" \t");
        // A line of nothing but blanks is neither empty nor a comment, so it is kept and will fail
        // whatever pattern is expected at that place.
        if (line.empty() || (first != std::string::npos && (line[first] == '#' || line[first] == '/'))) continue;
        out.push_back(line);
    }
    return out;
}

bool Exists(const std::string& path) { return std::filesystem::is_regular_file(SourcePath(path)); }

class LevelPackTest : public ::testing::TestWithParam<PackCase> {
protected:
    // A fatal failure here keeps the test body from running, so no test works on an unreadable
    // file.
    void SetUp() override {
        text = ReadFile(SourcePath(GetParam().file));
        ASSERT_FALSE(text.empty());
        data = ParseLevel(text);
        cells = int(data.header.rows * data.header.cols);
    }
    bool InGrid(int cell) const { return cell >= 0 && cell < cells; }

    std::string text;
    LevelData data;
    int cells = 0;
};

TEST_P(LevelPackTest, ParsesWholeAsIntended) {
    const PackCase& c = GetParam();
    // SignificantLines splits at '\n' alone, so a carriage return would stay on its line and "END
    // WALLS" would no longer match.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(data.stop, LevelStop::None) << (data.error ? data.error : "");
    EXPECT_FALSE(data.endMissing);
    EXPECT_EQ(data.weapons.size(), c.header.weapCount);
    EXPECT_EQ(data.enemyTypes.size(), c.header.enemyTypeCount);
    EXPECT_EQ(data.enemies.size(), c.header.enemyCount);
    EXPECT_EQ(data.statObjs.size(), c.header.statObjCount);
    EXPECT_EQ(data.bonuses.size(), c.header.bonusCount);
    EXPECT_EQ(data.version, 1u);
    EXPECT_EQ(data.header, c.header);
    for (const std::string& texture : data.textures) EXPECT_TRUE(Exists(texture)) << texture;
    EXPECT_EQ(data.wallBits.size(), size_t(cells));
}

// Walks the raw lines after the walls with one shared cursor, `at`. The section calls below must
// therefore stand in file order, and the parsed header's counts decide how many lines each one
// takes.
TEST_P(LevelPackTest, ItemListsFollowTheirPatternsAndNameFilesThatExist) {
    const PackCase& c = GetParam();
    const LevelHeader& h = data.header;
    const std::vector<std::string> lines = SignificantLines(text);
    size_t at = 0;
    while (at < lines.size() && lines[at] != "END WALLS") ++at;
    ASSERT_LT(at, lines.size());
    ++at;
    // Past the last line it gives a marker that equals no keyword, so a file that is too short
    // fails a comparison instead of reading out of range.
    auto next = [&]() -> std::string { return at < lines.size() ? lines[at++] : std::string("<end of file>"); };
    // One section: its keyword, `count` lines each checked by `item`, its end.
    auto section = [&](const char* name, uint32_t count, const std::function<void(const std::string&)>& item) {
        // An empty list has no keyword or end line in the file, so nothing is consumed.
        if (count == 0) return;
        SCOPED_TRACE(name);
        // A fatal assertion leaves only this lambda. The test goes on with the cursor where it
        // stopped, so later sections may fail as a consequence; the first failure is the one to
        // look at.
        ASSERT_EQ(next(), name);
        for (uint32_t i = 0; i < count; ++i) {
            const std::string line = next();
            SCOPED_TRACE(line);
            item(line);
        }
        ASSERT_EQ(next(), "END " + std::string(name));
    };
    // Weapons and pick-ups are not entered, so they may share a cell with each other or with a
    // solid thing.
    std::set<int> solid;  // cells holding an enemy or a static object
    auto place = [&](int cell) {
        EXPECT_TRUE(InGrid(cell));
        EXPECT_TRUE(solid.insert(cell).second) << "two solid things in cell " << cell;
    };
    // `rest` is where a pattern's match ended; the pattern's last literal
    // must have matched for it to be set.
    std::set<int> weaponTypes;
    section("WEAPLIST", h.weapCount, [&](const std::string& line) {
        int cell = 0, type = 0, rest = -1;
        // %n is not counted in the result: "4=7" gives 2 and sets rest to 3, the line's length.
        // Trailing text makes the two differ.
        ASSERT_EQ(std::sscanf(line.c_str(), "%d=%d%n", &cell, &type, &rest), 2);
        EXPECT_EQ(size_t(rest), line.size());
        EXPECT_TRUE(InGrid(cell));
        weaponTypes.insert(type);
    });
    EXPECT_EQ(weaponTypes, c.weaponTypes);
    std::vector<std::string> types;
    section("ENEMYTYPELIST", h.enemyTypeCount, [&](const std::string& line) {
        EXPECT_TRUE(Exists(line));
        types.push_back(line);
    });
    EXPECT_EQ(int(types.size()), c.enemyTypes);
    std::set<int> enemyTypesUsed;
    if (h.enemyTypeCount > 0)
        section("ENEMYLIST", h.enemyCount, [&](const std::string& line) {
            int cell = 0, type = 0, heading = 0, rest = -1;
            ASSERT_EQ(std::sscanf(line.c_str(), "%d=%d,%d%n", &cell, &type, &heading, &rest), 3);
            EXPECT_EQ(size_t(rest), line.size());
            EXPECT_GE(type, 0);
            EXPECT_LT(type, int(types.size()));
            enemyTypesUsed.insert(type);
            place(cell);
        });
    // The indices were checked against the type list, so an equal count of different ones means
    // that each type is used.
    EXPECT_EQ(int(enemyTypesUsed.size()), c.enemyTypes) << "an enemy type nobody uses";
    section("STATOBJLIST", h.statObjCount, [&](const std::string& line) {
        int cell = 0, heading = 0, rest = -1;
        // The result is 2 even when '=' is missing, which is why rest is tested separately.
        ASSERT_EQ(std::sscanf(line.c_str(), "%d,%d=%n", &cell, &heading, &rest), 2);
        ASSERT_GT(rest, 0) << "no '=' after the heading";
        EXPECT_TRUE(Exists(line.substr(line.find('=') + 1)));
        place(cell);
    });
    std::set<int> kinds;
    section("BONUSLIST", h.bonusCount, [&](const std::string& line) {
        int cell = 0, kind = 0, a = 0, b = 0, rest = -1;
        // The kind is read first because it decides the rest of the line: kind 1 has a slot and an
        // amount, the others one number. "13,2/5,20=" fails below, since a comma stands where '='
        // is expected.
        ASSERT_EQ(std::sscanf(line.c_str(), "%d,%d/", &cell, &kind), 2);
        if (kind == 1) {
            ASSERT_EQ(std::sscanf(line.c_str(), "%d,%d/%d,%d=%n", &cell, &kind, &a, &b, &rest), 4);
            EXPECT_TRUE(std::set<int>({1, 3, 4, 5, 7, 9}).count(a)) << "no ammunition for slot " << a;
            EXPECT_GT(b, 0);
        } else {
            ASSERT_EQ(std::sscanf(line.c_str(), "%d,%d/%d=%n", &cell, &kind, &a, &rest), 3);
            EXPECT_GT(a, 0);
        }
        ASSERT_GT(rest, 0) << "no '=' before the model";
        EXPECT_TRUE(InGrid(cell));
        EXPECT_TRUE(Exists(line.substr(line.find('=') + 1)));
        kinds.insert(kind);
    });
    EXPECT_EQ(kinds, c.bonusKinds);
    EXPECT_EQ(next(), "END KWRNLEV");
    EXPECT_EQ(at, lines.size()) << "lines after the end";
    // Nothing solid where the player starts or must get to.
    EXPECT_EQ(solid.count(int(h.playerStartPos)), 0u);
    EXPECT_EQ(solid.count(int(h.winBlock)), 0u);
}

// Cells are numbered row by row, so cell n lies in row n / cols and column n % cols.
TEST_P(LevelPackTest, WallsAreClosedAndTheExitIsReachable) {
    const int rows = int(data.header.rows), cols = int(data.header.cols);
    ASSERT_EQ(data.wallBits.size(), size_t(cells));
    // Side bit, the step to the neighbour, the neighbour's matching bit.
    struct Side {
        int bit, dRow, dCol, back;
    };
    // With 5 columns, bit 1 of cell 7 is its wall towards cell 12, which holds the same wall as
    // bit 2.
    const Side sides[] = {{1, 1, 0, 2}, {2, -1, 0, 1}, {4, 0, -1, 8}, {8, 0, 1, 4}};
    for (int n = 0; n < cells; ++n)
        for (const Side& s : sides) {
            // Row and column are stepped apart so that a step cannot wrap: with 5 columns, right
            // of cell 4 is column 5, outside the grid, and not cell 5.
            const int r = n / cols + s.dRow, col = n % cols + s.dCol;
            const bool wall = data.wallBits[n] & s.bit;
            if (r < 0 || r >= rows || col < 0 || col >= cols)
                EXPECT_TRUE(wall) << "cell " << n << " is open to the outside (bit " << s.bit << ")";
            else
                EXPECT_EQ(wall, bool(data.wallBits[r * cols + col] & s.back))
                    << "cells " << n << " and " << r * cols + col << " disagree about their wall";
        }
    // The player looks along a grid line (heading 0 along -z, 90 along +x,
    // 180 along +z, 270 along -x) into the next cell, not at a wall.
    const std::map<uint32_t, int> lookedAt = {{0, 1}, {90, 8}, {180, 2}, {270, 4}};
    // Must come before the lookup below, as at() throws for any other heading.
    ASSERT_TRUE(lookedAt.count(data.header.playerStartAngle)) << data.header.playerStartAngle;
    EXPECT_EQ(data.wallBits[data.header.playerStartPos] & lookedAt.at(data.header.playerStartAngle), 0);
    // The exit can be walked to.
    std::vector<bool> seen(size_t(cells), false);
    std::queue<int> open;
    open.push(int(data.header.playerStartPos));
    seen[data.header.playerStartPos] = true;
    while (!open.empty()) {
        const int n = open.front();
        open.pop();
        for (const Side& s : sides) {
            const int r = n / cols + s.dRow, col = n % cols + s.dCol;
            // The bounds are tested again because an open border found above does not end the
            // test, and the search would step out of the grid through it.
            if ((data.wallBits[n] & s.bit) || r < 0 || r >= rows || col < 0 || col >= cols) continue;
            // Marking a cell when it is queued, not when it is taken out, keeps it from being
            // queued twice.
            if (!seen[r * cols + col]) seen[r * cols + col] = true, open.push(r * cols + col);
        }
    }
    ASSERT_LT(data.header.winBlock, uint32_t(cells));
    EXPECT_TRUE(seen[data.header.winBlock]);
}

// Turns "Data/Levels/arsenal.lev" into "arsenal": the slash is at 11 and the dot at 19, which
// leaves 7 characters. GoogleTest needs these names to be unique and made of letters, digits and
// underscores, so a new level's file name must fit that.
std::string CaseName(const ::testing::TestParamInfo<PackCase>& info) {
    const std::string f = info.param.file;
    const size_t slash = f.rfind('/');
    return f.substr(slash + 1, f.find('.') - slash - 1);
}

INSTANTIATE_TEST_SUITE_P(Data, LevelPackTest, ::testing::ValuesIn(kPacks), CaseName);

}  // namespace
