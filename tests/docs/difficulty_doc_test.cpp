// The README tells players what each difficulty changes in a table; it is
// read here and must say what the game does.
#include <cstdio>
#include <sstream>
#include <string>

#include "base/difficulty.h"
#include "support/fixtures.h"

namespace {

TEST(DifficultyDoc, TheReadmesTableIsTheGamesTable) {
    std::istringstream in(ReadFile(SourcePath("README.md")));
    std::string line;
    bool seen[3] = {};
    while (std::getline(in, line)) {
        // A row: "| name (n) | × a | × b | × c |".
        int level = -1;
        float damage = 0, interval = 0, health = 0;
        const size_t open = line.find(" (");
        if (!line.starts_with("| ") || open == std::string::npos) continue;
        if (std::sscanf(line.c_str() + open, " (%d) | × %f | × %f | × %f |", &level, &damage, &interval, &health) != 4)
            continue;
        SCOPED_TRACE(line);
        ASSERT_TRUE(level >= 0 && level <= 2);
        const DifficultyRow& row = DifficultyOf(level);
        EXPECT_EQ(damage, row.enemyDamage);
        EXPECT_EQ(interval, row.fireInterval);
        EXPECT_EQ(health, row.healthGain);
        seen[level] = true;
    }
    for (int level = 0; level < 3; ++level) EXPECT_TRUE(seen[level]) << "a row for " << level;
}

}  // namespace
