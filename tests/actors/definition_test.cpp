// The enemy and static object definition files: what each line gives, the
// line rules (256- and 512-byte buffers, CR LF, NUL, end of file), and the
// loaders' log lines, byte for byte.
#include "actors/definition_file.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/enemy.h"
#include "actors/stat_obj.h"
#include "base/text.h"
#include "base/line_reader.h"
#include "support/fixtures.h"

namespace {

// Goes through the same line settings as the enemy files, which cut a line after 255 characters;
// the static object helper below has its own, which cut after 511.
EnemyDefinition ParseEnemy(const std::string& text) {
    LineReader in(text, kEnemyDefLines);
    return ParseEnemyDefinition(in);
}

StatObjDefinition ParseStatObj(const std::string& text) {
    LineReader in(text, kStatObjDefLines);
    return ParseStatObjDefinition(in);
}

// Thirteen lines; `line11` is the behaviour line.
std::string EnemyFile(const std::string& line11 = "34") {
    return "Ork\nstary ork\n1\n2.5\n5\n1.5\n0.5\n-30\n250\n20\n" + line11 + "\nork.glm\n40\n";
}

// No two lines hold the same value, so a field filled from a neighbour's line shows up as a
// mismatch.
TEST(DefinitionParse, EveryLineOfAnEnemyFileGoesToItsField) {
    const EnemyDefinition d = ParseEnemy(EnemyFile());
    EXPECT_EQ(d.name, "Ork");
    EXPECT_EQ(d.unused, "stary ork");
    EXPECT_EQ(d.rotatingPart, 1);
    EXPECT_FLOAT_EQ(d.radius, 2.5f);
    EXPECT_EQ(d.weaponType, 5);
    EXPECT_FLOAT_EQ(d.muzzleDistance, 1.5f);
    EXPECT_FLOAT_EQ(d.muzzleHeight, 0.5f);
    EXPECT_FLOAT_EQ(d.muzzleAngle, -30);
    EXPECT_FLOAT_EQ(d.health, 250);
    EXPECT_FLOAT_EQ(d.armour, 20);
    EXPECT_EQ(d.behaviour, 34u);
    EXPECT_EQ(d.modelPath, "ork.glm");
    EXPECT_FLOAT_EQ(d.fireInterval, 40);
}

// Text that does not start with a number gives 0 instead of an error, and whatever follows the
// number is ignored. The wrapping case is 2^32 + 34 = 4294967330, which leaves 34.
TEST(DefinitionParse, NumbersAreReadFromTheStartOfTheirLine) {
    struct Case {
        const char* line;
        uint32_t behaviour;
    } cases[] = {
        {"34", 34},
        {"34 word", 34},       // the number, then a blank and a word
        {"x34", 0},            // a letter first: no number
        {"  34", 34},          // leading blanks skipped
        {"\t+34", 34},
        {"", 0},
        {"3.9", 3},            // an integer line stops at the point
        {"4294967330", 34},    // atoi's wrap: the low 32 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ParseEnemy(EnemyFile(c.line)).behaviour, c.behaviour);
    }
    struct Decimal {
        const char* line;
        float radius;
    } decimals[] = {{"2.5", 2.5f}, {" 2.5 metra", 2.5f}, {"-.5", -0.5f}, {"1e1", 10}, {"r2", 0}, {"", 0}};
    for (const auto& c : decimals) {
        SCOPED_TRACE(c.line);
        EXPECT_FLOAT_EQ(ParseEnemy("a\nb\n0\n" + std::string(c.line) + "\n").radius, c.radius);
        EXPECT_FLOAT_EQ(ParseStatObj("m.glm\nb\n" + std::string(c.line) + "\n").radius, c.radius);
    }
}

// Fields are found by line position alone, so a line that is split or left empty decides what all
// later fields receive. Four fields are enough to see such a shift.
TEST(DefinitionParse, LineRules) {
    // The lengths sit on either side of the limit: 254 characters, the line feed and the closing
    // NUL make 256 bytes, while 255 characters and the NUL already do. In that second case the
    // name takes the 255, the next line is empty, "x" lands on rotatingPart as 0 and "3" on the
    // radius. The case with a NUL inside passes its length explicitly, because a string built from
    // the bare literal would stop at that NUL.
    const std::string a255(255, 'a'), a254(254, 'a');
    struct Case {
        const char* what;
        std::string text;
        std::string name, unused;
        int32_t rotatingPart;
        float radius;
    } cases[] = {
        {"CR LF ends a line like LF", "Ork\r\nx\r\n3\r\n2.5\r\n", "Ork", "x", 3, 2.5f},
        {"a CR elsewhere stays", "O\rk\nx\n3\n", "O\rk", "x", 3, 0},
        {"blanks are kept", " Ork \n\n3\n", " Ork ", "", 3, 0},
        {"no line is skipped", "# Ork\n\n7\n", "# Ork", "", 7, 0},
        {"cut mid-line at the end", "Ork\nx\n3\n2.", "Ork", "x", 3, 2},
        {"empty file", "", "", "", 0, 0},
        {"a NUL ends the line", std::string("Or\0k\nx\n3\n", 10), "Or", "x", 3, 0},
        // 254 characters and the line feed fill the 256-byte buffer.
        {"254 characters are one line", a254 + "\nx\n3\n", a254, "x", 3, 0},
        // 255 characters fill it without the line feed, which comes alone
        // as the next (empty) line: everything after moves down one line.
        {"255 characters leave the line feed a line of its own", a255 + "\nx\n3\n", a255, "", 0, 3},
        {"a longer line goes on as the next", a255 + "rest\n5\n9\n", a255, "rest", 5, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EnemyDefinition d = ParseEnemy(c.text);
        EXPECT_EQ(d.name, c.name);
        EXPECT_EQ(d.unused, c.unused);
        EXPECT_EQ(d.rotatingPart, c.rotatingPart);
        EXPECT_FLOAT_EQ(d.radius, c.radius);
    }
    // Static object files take 511 characters a line.
    const std::string m511(511, 'm');
    // An enemy file would cut these 300 characters after 255; here they stay one line.
    EXPECT_EQ(ParseStatObj(std::string(300, 'm') + "\nx\n4\n").modelPath, std::string(300, 'm'));
    const StatObjDefinition s = ParseStatObj(m511 + "x\ny\n4\n");
    EXPECT_EQ(s.modelPath, m511);
    EXPECT_EQ(s.unused, "x");
    EXPECT_FLOAT_EQ(s.radius, 0) << "line 3 is \"y\"";
}

// The loaders' log lines, as code page 1250 bytes.
class DefinitionLoadTest : public EngineTest {
protected:
    // The log lines written after the header line.
    std::vector<std::string> Lines() {
        // The header is dropped only when there is one, as erasing from an empty vector is
        // undefined.
        auto t = LogTexts();
        if (!t.empty()) t.erase(t.begin());
        return t;
    }
};

// A line names the definition the enemy held before the call, or "-" when it held none. Failures
// carry the "[!]" mark and leave defPath as it was; a successful reload is logged without the mark
// and moves defPath to the new file.
TEST_F(DefinitionLoadTest, EnemyLoaderLogLines) {
    WriteFile("a.def", EnemyFile());
    WriteFile("b.def", "Goblin\n");
    // The name exists but is a folder, and it must be reported just like a missing file.
    std::filesystem::create_directory("folder.def");
    struct Case {
        const char* what;
        std::vector<std::string> loads;  // in order; the last one is checked
        bool result;
        std::string line;                // "" for none
        std::string defPath;
    } cases[] = {
        {"empty path, new enemy", {""}, false, "[!]ENEMY( -" + cp1250(" ): Ciąg znaków jest pusty"), "-"},
        {"no such file", {"nope.def"}, false,
         "[!]ENEMY( -" + cp1250(" ): Niewłaściwa ścieżka, lub plik nie istnieje"), "-"},
        {"a folder", {"folder.def"}, false,
         "[!]ENEMY( -" + cp1250(" ): Niewłaściwa ścieżka, lub plik nie istnieje"), "-"},
        {"no such file after a load names the loaded one", {"a.def", "nope.def"}, false,
         "[!]ENEMY( a.def" + cp1250(" ): Niewłaściwa ścieżka, lub plik nie istnieje"), "a.def"},
        {"empty path after a load", {"a.def", ""}, false, "[!]ENEMY( a.def" + cp1250(" ): Ciąg znaków jest pusty"),
         "a.def"},
        {"a first load is silent", {"a.def"}, true, "", "a.def"},
        {"a reload is a plain message", {"a.def", "b.def"}, true, "ENEMY( a.def" + cp1250(" ): Przeładowanie na: ") + "b.def",
         "b.def"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gameEnemy e;
        // Runs all loads but the last, to bring the enemy into its starting state. Writing i + 1 <
        // size avoids subtracting from an unsigned size.
        for (size_t i = 0; i + 1 < c.loads.size(); ++i) e.LoadDefinition(c.loads[i]);
        // Taken after the preparing loads, so that only lines written by the load under test are
        // looked at.
        const size_t before = Lines().size();
        EXPECT_EQ(e.LoadDefinition(c.loads.back()), c.result);
        // The model cache writes its own lines (b.def names no model).
        std::vector<std::string> fresh;
        auto lines = Lines();
        for (size_t i = before; i < lines.size(); ++i)
            if (lines[i].find("ENEMY(") != std::string::npos) fresh.push_back(lines[i]);
        // The whole list is compared, so a message written twice fails as well as a missing one.
        if (c.line.empty())
            EXPECT_TRUE(fresh.empty());
        else
            EXPECT_EQ(fresh, std::vector<std::string>{c.line});
        EXPECT_EQ(e.defPath, c.defPath);
    }
}

// The model file is absent, yet the load succeeds and leaves the model null; a static object in
// the same position fails to load. Health has its own test below, because the reset matters there.
TEST_F(DefinitionLoadTest, EnemyFileFillsTheEnemy) {
    WriteFile("ork.def", EnemyFile());
    gameEnemy e;
    ASSERT_TRUE(e.LoadDefinition("ork.def"));
    EXPECT_TRUE(e.defLoaded);
    EXPECT_EQ(e.name, "Ork");
    EXPECT_EQ(e.EnemyName(), "Ork");
    EXPECT_EQ(e.rotatingPart, 1);
    EXPECT_FLOAT_EQ(e.body.radius, 2.5f);
    EXPECT_EQ(e.weaponType, 5);
    EXPECT_FLOAT_EQ(e.muzzleDistance, 1.5f);
    EXPECT_FLOAT_EQ(e.muzzleHeight, 0.5f);
    EXPECT_FLOAT_EQ(e.muzzleAngle, -30);
    EXPECT_FLOAT_EQ(e.armour, 20);
    EXPECT_EQ(e.behaviour, 34u);
    EXPECT_EQ(e.model, nullptr) << "ork.glm does not exist";
    EXPECT_FLOAT_EQ(e.fireInterval, 40);
    EXPECT_FLOAT_EQ(e.fireTimer, 40) << "primed: the first attack fires at once";
    // Not set by the file: the new enemy's values.
    EXPECT_FLOAT_EQ(e.maxArmour, 0);
    EXPECT_FLOAT_EQ(e.speed, 0.1f);
    EXPECT_FLOAT_EQ(e.turnRate, 1);
    EXPECT_FLOAT_EQ(e.deathDelay, 60);
    EXPECT_EQ(e.kind, kKindEnemy);
}

// Line 9 sets health; the reset that follows a level's load fills health
// up to maxHealth, so a positive health line sets maxHealth too. Lines that
// would leave an enemy dead or unkillable at the start keep 100.
TEST_F(DefinitionLoadTest, HealthLineSurvivesTheResetWhenPositive) {
    // After the load, health is whatever the line says, even -5 or infinity. After the reset it
    // shows maxHealth: 40 gives 40, while 0, an empty line, -5 and inf leave maxHealth at 100 and
    // the enemy comes back with that.
    struct Case {
        const char* line;
        float afterLoad, afterReset;
    } cases[] = {
        {"250", 250, 250}, {"40", 40, 40}, {"0", 0, 100}, {"", 0, 100}, {"-5", -5, 100}, {"inf", INFINITY, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        WriteFile("h.def", "Ork\nx\n0\n2\n1\n0\n0\n0\n" + std::string(c.line) + "\n0\n34\n\n10\n");
        gameEnemy e;
        ASSERT_TRUE(e.LoadDefinition("h.def"));
        EXPECT_FLOAT_EQ(e.health, c.afterLoad);
        // Reset is what copies maxHealth into health, so a load alone would not show which maximum
        // was kept.
        e.Reset();
        EXPECT_FLOAT_EQ(e.health, c.afterReset);
        EXPECT_FALSE(e.dead);
    }
}

TEST_F(DefinitionLoadTest, ShortAndEmptyEnemyFilesLoadWithEmptyTextAndZeros) {
    for (const std::string& text : {std::string(), std::string("Ork\nx\n2\n"), std::string("\n\n\n\n\n")}) {
        SCOPED_TRACE(text);
        WriteFile("s.def", text);
        gameEnemy e;
        EXPECT_TRUE(e.LoadDefinition("s.def"));
        EXPECT_EQ(e.behaviour, 0u);
        EXPECT_FLOAT_EQ(e.body.radius, 0);
        EXPECT_FLOAT_EQ(e.fireInterval, 0);
        EXPECT_EQ(e.model, nullptr);
        EXPECT_EQ(e.weaponType, 0);
    }
}

// Here a model that cannot be loaded fails the whole load, so even an empty file is refused: its
// first line gives an empty model name, and the message ends after the colon. Each object is new,
// which is why every line names "-", with the offending path or model added at the end where there
// is one.
TEST_F(DefinitionLoadTest, StatObjLoaderLogLines) {
    WriteFile("empty.def", "");
    WriteFile("nomodel.def", "brak.glm\nx\n4\n");
    struct Case {
        const char* what;
        std::string path;
        std::string line;
    } cases[] = {
        {"empty path", "", "[!]STATOBJ( -" + cp1250(" ): Pusty ciąg znaków!")},
        {"no such file", "nope.def", "[!]STATOBJ( -" + cp1250(" ): Nieprawidłowa ścieżka, lub plik nie istnieje: ") + "nope.def"},
        {"model does not load", "nomodel.def", "[!]STATOBJ( -" + cp1250(" ): Nieudane wczytanie modelu: ") + "brak.glm"},
        {"empty file: no model named", "empty.def", "[!]STATOBJ( -" + cp1250(" ): Nieudane wczytanie modelu: ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gameStatObj s;
        // The log keeps growing through the loop, so earlier cases' lines are left out by position
        // and other writers' lines by the "STATOBJ" text.
        const size_t before = Lines().size();
        EXPECT_FALSE(s.LoadDefinition(c.path));
        std::vector<std::string> ours;
        auto lines = Lines();
        for (size_t i = before; i < lines.size(); ++i)
            if (lines[i].find("STATOBJ") != std::string::npos) ours.push_back(lines[i]);
        EXPECT_EQ(ours, std::vector<std::string>{c.line});
        EXPECT_EQ(s.model, nullptr);
        // The file nomodel.def gives a radius of 4, and the body still has 2: the radius from the
        // file is not taken over when the model fails.
        EXPECT_FLOAT_EQ(s.body.radius, 2) << "a failed load keeps the default radius";
        EXPECT_EQ(s.defPath, "-");
    }
}

}  // namespace
