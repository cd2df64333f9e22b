// ParseLevel on arbitrary bytes, without GL or any global: the parse must
// keep its promises (a result that loads has rows x cols wall values within
// the limit and every item list whole, no list outgrows its count, every
// stop has its text), and the same bytes read from a file
// through a buffer of any size, with refills falling anywhere in a line,
// must give the very same result as from memory. The line reader's own
// promises are checked on the way, for the level rules and config.ini's.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "base/line_reader.h"
#include "world/level_data.h"

namespace {

void CheckData(const LevelData& d) {
    FUZZ_CHECK((d.stop == LevelStop::None) == (d.error == nullptr));
    if (d.stop == LevelStop::Magic) FUZZ_CHECK(d.version == 0);
    if (d.stop == LevelStop::Version) FUZZ_CHECK(d.version > 100);
    const bool wallsRead = d.stop == LevelStop::None || d.stop >= LevelStop::WeapList;
    if (wallsRead) {
        const uint64_t cells = uint64_t(d.header.rows) * d.header.cols;
        FUZZ_CHECK(cells <= kMaxLevelCells && d.wallBits.size() == cells);
        FUZZ_CHECK((cells == 0) == (d.header.rows == 0 && d.header.cols == 0));
        FUZZ_CHECK(d.version <= 100);
    } else {
        FUZZ_CHECK(!d.endMissing);
    }
    // No list holds more lines than its count, and one that is not in the
    // file holds none; a file read to the end holds every list whole.
    const LevelHeader& h = d.header;
    const uint64_t enemies = h.enemyTypeCount > 0 ? h.enemyCount : 0;
    FUZZ_CHECK(d.weapons.size() <= h.weapCount && d.enemyTypes.size() <= h.enemyTypeCount);
    FUZZ_CHECK(d.enemies.size() <= enemies && d.statObjs.size() <= h.statObjCount);
    FUZZ_CHECK(d.bonuses.size() <= h.bonusCount);
    if (d.stop == LevelStop::None) {
        FUZZ_CHECK(d.weapons.size() == h.weapCount && d.enemyTypes.size() == h.enemyTypeCount);
        FUZZ_CHECK(d.enemies.size() == enemies && d.statObjs.size() == h.statObjCount);
        FUZZ_CHECK(d.bonuses.size() == h.bonusCount);
    }
    for (const LevelBonus& b : d.bonuses)
        if (b.kind != kBonusAmmo && b.kind != kBonusHealth && b.kind != kBonusArmour)
            FUZZ_CHECK(b.weaponSlot == 0 && b.amount == 0 && b.model.empty());
}

// Every line a reader yields obeys its rules; the reader accounts for
// every byte and stays at the end once there.
void CheckLines(std::string_view bytes, const LineRules& rules) {
    LineReader in(bytes, rules);
    std::string_view line;
    long long left = in.Remaining();
    FUZZ_CHECK(left == static_cast<long long>(bytes.size()));
    size_t lines = 0;
    while (in.Next(line)) {
        FUZZ_CHECK(line.size() <= rules.maxPiece);
        FUZZ_CHECK(line.find('\n') == std::string_view::npos);
        if (rules.cutAtNul) FUZZ_CHECK(line.find('\0') == std::string_view::npos);
        if (rules.skipComments) {
            const size_t visible = line.find_first_not_of(" \t");
            FUZZ_CHECK(visible == std::string_view::npos || (line[visible] != '#' && line[visible] != '/'));
        }
        const long long now = in.Remaining();
        FUZZ_CHECK(now < left);
        left = now;
        ++lines;
    }
    FUZZ_CHECK(in.Remaining() == 0 && in.AtEnd() && !in.Next(line));
    FUZZ_CHECK(lines <= bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const LevelData d = ParseLevel(bytes);
    CheckData(d);
    CheckLines(bytes, kLevelLines);
    CheckLines(bytes, kIniLines);

    if (size > 0) {
        FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "r");
        FUZZ_CHECK(f != nullptr);
        // A buffer of 1 to 64 bytes, taken from the input, puts the refills
        // at every offset the fuzzer cares to try.
        LineReader in(f, kLevelLines, 1 + data[size - 1] % 64);
        FUZZ_CHECK(ParseLevel(in) == d);
        std::fclose(f);
    }
    return 0;
}
