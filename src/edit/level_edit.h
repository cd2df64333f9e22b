// The level editor's operations: plain functions on the values of a level
// file (LevelData), with no GL, no window and no global, so that every edit
// can be tested on its own and the editor's view only decides which to call.
//
// Cells are indices n = row x cols + column as in the file. An operation
// given a cell outside the grid changes nothing and returns false.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "world/level.h"
#include "world/level_data.h"

// A cell side, as the wall bits of the file name them: toward row + 1 (-z),
// toward row - 1 (+z), toward column - 1 (-x), toward column + 1 (+x).
enum class Side : int32_t { Down = 1, Up = 2, Left = 4, Right = 8 };

// The largest grid the editor makes: enough for any level we ship many
// times over, and small enough to draw a line per side every frame.
constexpr uint32_t kMaxEditSide = 128;

// A fresh level: rows x cols open cells closed by walls round the outside,
// the shipped textures, the start in cell 0 looking along -z, won by
// reaching no exit yet (no win flags) and lost by dying.
LevelData NewLevel(uint32_t rows, uint32_t cols);

// The level as the editor keeps it: the header's counts follow the lists,
// and enemies are only kept while there are enemy types (the file reads no
// enemy list without them). Opening a file does this once; every edit
// keeps it so.
void Normalize(LevelData& d);

bool InGrid(const LevelData& d, int64_t cell);
// The neighbouring cell across `side`, or none at the grid's edge.
std::optional<uint32_t> Neighbour(const LevelData& d, uint32_t cell, Side side);
Side Opposite(Side side);

bool HasWall(const LevelData& d, uint32_t cell, Side side);
// Sets or clears the wall on one side of a cell and the matching wall of the
// neighbour across it, so the two faces always agree.
bool SetWall(LevelData& d, uint32_t cell, Side side, bool on);

// A new grid size, 1 to kMaxEditSide each way. Cells keep their row and
// column (and their walls); new cells are open. What lay in a cut-off cell
// is removed; a start or a goal cell that was cut off moves to cell 0.
bool Resize(LevelData& d, uint32_t rows, uint32_t cols);

// Texture 0 is the walls', 1 the ceiling's, 2 the floor's.
bool SetTexture(LevelData& d, int which, std::string path);

// Why a text cannot stand in a line of the file as given, or "" when it
// can: a line feed or a carriage return ends the line, a line of more than
// 1000 bytes is read in pieces, and a text starting with blanks and "#" or
// "/" is a comment. `header` adds the header's own trap: a name holding a
// header key (ROWS, say) makes the game read that key from the name line.
std::string TextProblem(std::string_view text, bool header);
// The level's name; false, with nothing changed, when TextProblem finds one.
bool SetName(LevelData& d, std::string name);

// The goal bits (kGoalNoneNear ... of world/level.h) and their cells.
void SetGoalFlags(LevelData& d, bool win, uint32_t flags);
void SetGoalAll(LevelData& d, bool win, bool all);
// Sets the goal cell and its bit.
bool SetGoalCell(LevelData& d, bool win, uint32_t cell);

bool SetPlayerStart(LevelData& d, uint32_t cell);
// Any whole number of degrees; kept in 0..359.
void SetPlayerHeading(LevelData& d, int32_t degrees);

// What lies in a level, one kind per item list.
enum class ItemKind : uint8_t { Weapon, Enemy, StatObj, Bonus };
struct ItemRef {
    ItemKind kind = ItemKind::Weapon;
    size_t index = 0;
    bool operator==(const ItemRef&) const = default;
};

// Places an item in `cell`; returns where it went in its list. An enemy of
// the definition `type` adds that file to the enemy types when it is not
// there yet.
std::optional<ItemRef> PlaceWeapon(LevelData& d, uint32_t cell, int32_t type);
std::optional<ItemRef> PlaceEnemy(LevelData& d, uint32_t cell, const std::string& type, int32_t heading);
std::optional<ItemRef> PlaceStatObj(LevelData& d, uint32_t cell, const std::string& path, int32_t heading);
std::optional<ItemRef> PlaceAmmo(LevelData& d, uint32_t cell, int32_t slot, int32_t rounds, const std::string& model);
// kind is kBonusHealth or kBonusArmour.
std::optional<ItemRef> PlaceSupply(LevelData& d, uint32_t cell, int32_t kind, int32_t amount,
                                   const std::string& model);

bool ValidItem(const LevelData& d, ItemRef item);
int32_t ItemCell(const LevelData& d, ItemRef item);
// The items lying in a cell, weapons first, then enemies, static objects,
// pick-ups; each list in its order.
std::vector<ItemRef> ItemsAt(const LevelData& d, uint32_t cell);
bool MoveItem(LevelData& d, ItemRef item, uint32_t cell);
// Enemies and static objects have a heading; weapons and pick-ups none
// (false). The heading stays in -359..359 as the file's numbers do.
bool TurnItem(LevelData& d, ItemRef item, int32_t degrees);
// Removes an item; an enemy type no enemy uses any more goes with its last
// enemy, and the types after it move up.
bool DeleteItem(LevelData& d, ItemRef item);
