// A level file read into plain values, before anything is made of them.
// ParseLevel touches no GL, no texture and no global: it only reads, so it
// can be tested and fuzzed on its own. GLevel::Load then applies the result
// (textures, cells, the player, the log lines) in the order of the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LineReader;

// A level larger than this many cells is refused: it could not be drawn in
// any sensible time and a file must not make us allocate without bound.
constexpr uint64_t kMaxLevelCells = 1u << 20;

// The values the header keys set. A key the file leaves out keeps the value
// the parse started from, which is the level's current one: header fields
// carry over from one level to the next unless the new file sets them.
struct LevelHeader {
    std::string name = "UNKNOWN LEVEL";
    uint32_t rows = 0;
    uint32_t cols = 0;
    uint32_t weapCount = 0;
    uint32_t bonusCount = 0;
    uint32_t enemyTypeCount = 0;
    uint32_t enemyCount = 0;
    uint32_t playerStartPos = 0;
    uint32_t playerStartAngle = 0;
    uint32_t statObjCount = 0;
    int32_t winAll = 0;
    int32_t loseAll = 0;
    uint32_t winFlags = 0;
    uint32_t winBlock = 0;
    uint32_t loseFlags = 0;
    uint32_t loseBlock = 0;

    bool operator==(const LevelHeader&) const = default;
};

// Where a parse stopped, in the order of the file. Everything before that
// point was read and is in the result.
enum class LevelStop : uint8_t {
    None,         // read to the end
    Magic,        // the first line is not "KWRNLEV=" and a number
    Version,      // the version is above 100
    Header,       // no "HEADER" line
    HeaderValue,  // a key whose value cannot be read, or no "END HEADER"
    Textures,     // no "TEXTURES" line
    TexturesEnd,  // no "END TEXTURES" line after the three texture lines
    Walls,        // no "WALLS" line, a grid too large, or no "END WALLS" line
    ItemLists,    // an item list, which the game cannot fill yet
};

struct LevelData {
    uint32_t version = 0;        // read when the first line holds one
    LevelHeader header;          // as the header left it; rows and cols are
                                 // both 0 when the grid has no cells
    std::string textures[3];     // wall, ceiling, floor: the text after "="
    std::vector<int32_t> wallBits;  // one per cell in index order, rows x cols
                                    // of them when the walls were read
    bool endMissing = false;     // no "END KWRNLEV": the level still loads
    LevelStop stop = LevelStop::None;
    const char* error = nullptr;  // why it stopped (UTF-8), the text after " ): "

    bool operator==(const LevelData&) const = default;
};

// Reads a level file from `in`, which must follow kLevelLines, starting from
// the header values `start`. Never fails as such: a bad file gives the point
// where reading stopped and its error text.
LevelData ParseLevel(LineReader& in, const LevelHeader& start = {});
LevelData ParseLevel(std::string_view text, const LevelHeader& start = {});

// ParseLevel in two steps, for a loader whose starting header depends on
// whether the file is accepted at all: the first line (the version, or a
// stop at Magic or Version), then, when it passed, the rest of the file.
LevelData ParseLevelStart(LineReader& in);
void ParseLevelBody(LineReader& in, const LevelHeader& start, LevelData& data);

// The text after the first "=" of a line, or "" when it has none.
std::string_view LevelValueOf(std::string_view line);
