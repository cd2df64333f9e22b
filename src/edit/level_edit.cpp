/*
 * Changes a level in memory, one editing step per function, and keeps its parts in agreement.
 * Steps that can refuse their input test it before they touch anything and answer with false or an
 * empty optional. Cells are numbered row by row and checked against both the header and the wall
 * list. Items are named by kind and position in their list, so a reference is good only until
 * something is erased from that list. Steps that change the length of a list end in Normalize,
 * which derives the header's counts from the lists.
 */
#include "edit/level_edit.h"

#include <algorithm>
#include <array>

namespace {

const std::array<Side, 4> kSides = {Side::Down, Side::Up, Side::Left, Side::Right};

// Keeps a file's heading a small number of the same direction.
int32_t WrapDegrees(int64_t degrees, bool unsignedRange) {
    // The remainder keeps its sign: -450 becomes -90, or 270 in the unsigned range. The 64-bit
    // input leaves room for the sum of a heading and a turn.
    int64_t h = degrees % 360;
    if (unsignedRange && h < 0) h += 360;
    return static_cast<int32_t>(h);
}

// Every item's cell, in one place for the operations that walk them all.
template <typename F>
void ForEachItem(LevelData& d, F&& f) {
    // The callback gets positions, not the items, and must not add or erase any while the walk
    // goes on.
    for (size_t i = 0; i < d.weapons.size(); ++i) f(ItemRef{ItemKind::Weapon, i});
    for (size_t i = 0; i < d.enemies.size(); ++i) f(ItemRef{ItemKind::Enemy, i});
    for (size_t i = 0; i < d.statObjs.size(); ++i) f(ItemRef{ItemKind::StatObj, i});
    for (size_t i = 0; i < d.bonuses.size(); ++i) f(ItemRef{ItemKind::Bonus, i});
}

// Does not check the index: callers go through ValidItem first. The pointer is good until the list
// next changes its length.
int32_t* CellOf(LevelData& d, ItemRef item) {
    switch (item.kind) {
        case ItemKind::Weapon: return &d.weapons[item.index].cell;
        case ItemKind::Enemy: return &d.enemies[item.index].cell;
        case ItemKind::StatObj: return &d.statObjs[item.index].cell;
        case ItemKind::Bonus: return &d.bonuses[item.index].cell;
    }
    return nullptr;
}

template <typename T>
void EraseAt(std::vector<T>& v, size_t i) {
    // The order is kept, so whatever came after i moves down by one.
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
}

// Drops an enemy type nobody uses and renumbers the enemies after it.
void DropTypeIfUnused(LevelData& d, int32_t type) {
    // A file may give an enemy a type outside the list; there is nothing to drop then.
    if (type < 0 || static_cast<size_t>(type) >= d.enemyTypes.size()) return;
    for (const LevelEnemy& e : d.enemies)
        if (e.type == type) return;
    EraseAt(d.enemyTypes, static_cast<size_t>(type));
    // With types 0, 1 and 2 and type 1 dropped, enemies of type 2 become type 1 and go on naming
    // the same definition.
    for (LevelEnemy& e : d.enemies)
        if (e.type > type) --e.type;
}

// Needs a list that is not empty; it is called just after an item was added.
ItemRef Last(ItemKind kind, size_t size) { return ItemRef{kind, size - 1}; }

}  // namespace

// Brings a size out of range to the nearest allowed one, where Resize refuses it.
LevelData NewLevel(uint32_t rows, uint32_t cols) {
    LevelData d;
    d.version = 1;
    rows = std::clamp<uint32_t>(rows, 1, kMaxEditSide);
    cols = std::clamp<uint32_t>(cols, 1, kMaxEditSide);
    d.header.name = "Nowy poziom";
    d.header.rows = rows;
    d.header.cols = cols;
    d.header.loseFlags = kGoalPlayerDead;
    d.textures[0] = "Data/Textures/wall.tga";
    d.textures[1] = "Data/Textures/ceiling.tga";
    d.textures[2] = "Data/Textures/floor.tga";
    // The list must have its full size before the loop, because InGrid checks against it and
    // SetWall would otherwise do nothing.
    d.wallBits.assign(size_t(rows) * cols, 0);
    // Walls go just where there is no neighbour, which is the border: cell 0 of an 8 x 8 grid gets
    // Up and Left, an inner cell none.
    for (uint32_t n = 0; n < rows * cols; ++n)
        for (Side s : kSides)
            if (!Neighbour(d, n, s)) SetWall(d, n, s, true);
    return d;
}

void Normalize(LevelData& d) {
    // An enemy's type is an index into the type list, so with no types no enemy can be kept. Done
    // before the counts are taken.
    if (d.enemyTypes.empty()) d.enemies.clear();
    LevelHeader& h = d.header;
    h.weapCount = static_cast<uint32_t>(d.weapons.size());
    h.enemyTypeCount = static_cast<uint32_t>(d.enemyTypes.size());
    h.enemyCount = static_cast<uint32_t>(d.enemies.size());
    h.statObjCount = static_cast<uint32_t>(d.statObjs.size());
    h.bonusCount = static_cast<uint32_t>(d.bonuses.size());
    // The header's size wins: missing cells are added without walls, surplus ones are cut from the
    // end.
    if (uint64_t(h.rows) * h.cols != d.wallBits.size()) d.wallBits.resize(uint64_t(h.rows) * h.cols, 0);
    // What was noted about the level before the edit is cleared, so it does not stay attached to
    // the changed one.
    d.endMissing = false;
    d.stop = LevelStop::None;
    d.error = nullptr;
    d.lines = {};
}

// The wide signed type lets callers pass an item's cell as it is, -1 included. Both limits are
// tested because the header and the wall list may differ in size until Normalize has run.
bool InGrid(const LevelData& d, int64_t cell) {
    return cell >= 0 && uint64_t(cell) < uint64_t(d.header.rows) * d.header.cols && uint64_t(cell) < d.wallBits.size();
}

std::optional<uint32_t> Neighbour(const LevelData& d, uint32_t cell, Side side) {
    // Also makes sure that the column count is not zero before the division.
    if (!InGrid(d, cell)) return std::nullopt;
    const uint32_t cols = d.header.cols, row = cell / cols, col = cell % cols;
    switch (side) {
        case Side::Down: if (row + 1 < d.header.rows) return cell + cols; break;
        case Side::Up: if (row > 0) return cell - cols; break;
        case Side::Left: if (col > 0) return cell - 1; break;
        // Tested by column, not by index: in a grid 8 wide, cell 7 has no right neighbour, though
        // cell 8 exists at the start of the next row.
        case Side::Right: if (col + 1 < cols) return cell + 1; break;
    }
    return std::nullopt;
}

Side Opposite(Side side) {
    switch (side) {
        case Side::Down: return Side::Up;
        case Side::Up: return Side::Down;
        case Side::Left: return Side::Right;
        case Side::Right: return Side::Left;
    }
    return side;
}

bool HasWall(const LevelData& d, uint32_t cell, Side side) {
    // A Side's value is its bit in the cell's wall number. A cell outside the grid has no walls.
    return InGrid(d, cell) && (d.wallBits[cell] & static_cast<int32_t>(side)) != 0;
}

bool SetWall(LevelData& d, uint32_t cell, Side side, bool on) {
    if (!InGrid(d, cell)) return false;
    auto set = [&](uint32_t n, Side s) {
        const int32_t bit = static_cast<int32_t>(s);
        d.wallBits[n] = on ? (d.wallBits[n] | bit) : (d.wallBits[n] & ~bit);
    };
    set(cell, side);
    // A wall between two cells is stored in both, so both halves change together. On the border
    // there is only the one.
    if (const auto other = Neighbour(d, cell, side)) set(*other, Opposite(side));
    return true;
}

// The header and the old walls stay as they are until everything has been moved, since remap reads
// them to place each old cell.
bool Resize(LevelData& d, uint32_t rows, uint32_t cols) {
    if (rows < 1 || cols < 1 || rows > kMaxEditSide || cols > kMaxEditSide) return false;
    const uint32_t oldCols = d.header.cols;
    // The cell of an old index in the new grid, or -1 when it is cut off.
    auto remap = [&](int64_t cell) -> int64_t {
        if (!InGrid(d, cell)) return -1;
        const uint32_t row = uint32_t(cell) / oldCols, col = uint32_t(cell) % oldCols;
        // From 8 to 10 columns, cell 19 (row 2, column 3) becomes 23; with only 3 columns it is
        // cut off.
        return row < rows && col < cols ? int64_t(row) * cols + col : -1;
    };
    std::vector<int32_t> walls(size_t(rows) * cols, 0);
    for (size_t n = 0; n < d.wallBits.size(); ++n)
        if (const int64_t to = remap(int64_t(n)); to >= 0) walls[size_t(to)] = d.wallBits[n];
    // Items: remap or drop, from the back so indices stay good.
    auto keep = [&](auto& list) {
        // The test also does the move: an item that stays gets its new cell on the way.
        std::erase_if(list, [&](auto& item) {
            const int64_t to = remap(item.cell);
            if (to < 0) return true;
            item.cell = int32_t(to);
            return false;
        });
    };
    keep(d.weapons);
    keep(d.statObjs);
    keep(d.bonuses);
    keep(d.enemies);
    // Enemies cut off may leave types without users. Going from the last type to the first, a
    // removal shifts only types already tested.
    for (int32_t t = int32_t(d.enemyTypes.size()) - 1; t >= 0; --t) DropTypeIfUnused(d, t);
    // The header's cells cannot be dropped like items, so one that is cut off goes to cell 0. The
    // goal flags are left as they are.
    auto place = [&](uint32_t& cell) {
        const int64_t to = remap(cell);
        cell = to < 0 ? 0 : uint32_t(to);
    };
    place(d.header.playerStartPos);
    place(d.header.winBlock);
    place(d.header.loseBlock);
    // From here on remap would give wrong answers, as the old grid is gone.
    d.wallBits = std::move(walls);
    d.header.rows = rows;
    d.header.cols = cols;
    Normalize(d);
    return true;
}

// 0 is the wall, 1 the ceiling and 2 the floor, as NewLevel fills them.
bool SetTexture(LevelData& d, int which, std::string path) {
    if (which < 0 || which > 2 || !TextProblem(path, false).empty()) return false;
    d.textures[which] = std::move(path);
    return true;
}

// Returns the reason a text cannot be stored, or an empty string when it can. The limit counts
// bytes, and exactly 1000 still pass.
std::string TextProblem(std::string_view text, bool header) {
    if (text.find_first_of("\r\n") != std::string_view::npos) return "no line breaks";
    if (text.size() > 1000) return "at most 1000 characters";
    if (header) {
        static const char* const keys[] = {"ROWS", "COLS", "WEAPCOUNT", "BONUSCOUNT", "ENEMYTYPECOUNT", "ENEMYCOUNT",
                                           "PLAYERSTARTPOS", "PLAYERSTARTANGLE", "STATOBJ", "WINALL", "LOSEALL",
                                           "WINFLAGS", "WINBLOCK", "LOSEFLAGS", "LOSEBLOCK", "END HEADER"};
        // A key is found anywhere in the text, even inside a word, and in capitals only: "ARROWS"
        // is refused for its ROWS, "Arrows" is not.
        for (const char* key : keys)
            if (text.find(key) != std::string_view::npos) return std::string("the word ") + key + " is a header key";
    }
    return "";
}

bool SetName(LevelData& d, std::string name) {
    if (!TextProblem(name, true).empty()) return false;
    d.header.name = std::move(name);
    return true;
}

// Replaces the whole set, so a flag missing from the new value is switched off, the one for the
// goal cell included.
void SetGoalFlags(LevelData& d, bool win, uint32_t flags) { (win ? d.header.winFlags : d.header.loseFlags) = flags; }

void SetGoalAll(LevelData& d, bool win, bool all) { (win ? d.header.winAll : d.header.loseAll) = all ? 1 : 0; }

// Choosing a cell also switches its flag on, leaving the other goal flags alone; without the flag
// the cell would have no effect.
bool SetGoalCell(LevelData& d, bool win, uint32_t cell) {
    if (!InGrid(d, cell)) return false;
    (win ? d.header.winBlock : d.header.loseBlock) = cell;
    (win ? d.header.winFlags : d.header.loseFlags) |= kGoalInBlock;
    return true;
}

bool SetPlayerStart(LevelData& d, uint32_t cell) {
    if (!InGrid(d, cell)) return false;
    d.header.playerStartPos = cell;
    return true;
}

void SetPlayerHeading(LevelData& d, int32_t degrees) {
    // Stored unsigned, so -90 has to become 270 here.
    d.header.playerStartAngle = static_cast<uint32_t>(WrapDegrees(degrees, true));
}

std::optional<ItemRef> PlaceWeapon(LevelData& d, uint32_t cell, int32_t type) {
    if (!InGrid(d, cell)) return std::nullopt;
    d.weapons.push_back({int32_t(cell), type});
    Normalize(d);
    return Last(ItemKind::Weapon, d.weapons.size());
}

std::optional<ItemRef> PlaceEnemy(LevelData& d, uint32_t cell, const std::string& type, int32_t heading) {
    // An empty type is refused, while PlaceStatObj lets an empty path through.
    if (!InGrid(d, cell) || type.empty() || !TextProblem(type, false).empty()) return std::nullopt;
    // The whole line is the path, so it must not read as a comment either.
    const size_t first = type.find_first_not_of(" \t");
    if (first == std::string::npos || type[first] == '#' || type[first] == '/') return std::nullopt;
    auto at = std::find(d.enemyTypes.begin(), d.enemyTypes.end(), type);
    // Enemies with the same path share one entry. The insert may move the list in memory, so its
    // returned position replaces the old one before the index is taken from it.
    if (at == d.enemyTypes.end()) at = d.enemyTypes.insert(at, type);
    d.enemies.push_back({int32_t(cell), int32_t(at - d.enemyTypes.begin()), WrapDegrees(heading, false)});
    // The enemies survive this, since the type list now holds at least the type just used.
    Normalize(d);
    return Last(ItemKind::Enemy, d.enemies.size());
}

std::optional<ItemRef> PlaceStatObj(LevelData& d, uint32_t cell, const std::string& path, int32_t heading) {
    if (!InGrid(d, cell) || !TextProblem(path, false).empty()) return std::nullopt;
    d.statObjs.push_back({int32_t(cell), WrapDegrees(heading, false), path});
    Normalize(d);
    return Last(ItemKind::StatObj, d.statObjs.size());
}

std::optional<ItemRef> PlaceAmmo(LevelData& d, uint32_t cell, int32_t slot, int32_t rounds, const std::string& model) {
    if (!InGrid(d, cell) || !TextProblem(model, false).empty()) return std::nullopt;
    d.bonuses.push_back({int32_t(cell), kBonusAmmo, slot, rounds, model});
    Normalize(d);
    return Last(ItemKind::Bonus, d.bonuses.size());
}

std::optional<ItemRef> PlaceSupply(LevelData& d, uint32_t cell, int32_t kind, int32_t amount,
                                   const std::string& model) {
    // Ammunition is refused here because it needs a weapon slot, which PlaceAmmo takes; supplies
    // store 0 for it.
    if (!InGrid(d, cell) || (kind != kBonusHealth && kind != kBonusArmour) || !TextProblem(model, false).empty())
        return std::nullopt;
    d.bonuses.push_back({int32_t(cell), kind, 0, amount, model});
    Normalize(d);
    return Last(ItemKind::Bonus, d.bonuses.size());
}

// Tests the range only: after a deletion an old reference may pass and name the item that moved
// into its place.
bool ValidItem(const LevelData& d, ItemRef item) {
    switch (item.kind) {
        case ItemKind::Weapon: return item.index < d.weapons.size();
        case ItemKind::Enemy: return item.index < d.enemies.size();
        case ItemKind::StatObj: return item.index < d.statObjs.size();
        case ItemKind::Bonus: return item.index < d.bonuses.size();
    }
    return false;
}

int32_t ItemCell(const LevelData& d, ItemRef item) {
    // The cast only lets CellOf serve a const level too; nothing is written through it.
    return ValidItem(d, item) ? *CellOf(const_cast<LevelData&>(d), item) : -1;
}

std::vector<ItemRef> ItemsAt(const LevelData& d, uint32_t cell) {
    std::vector<ItemRef> found;
    ForEachItem(const_cast<LevelData&>(d), [&](ItemRef item) {
        // Compared in 64 bits, so an item at -1 does not match a very large unsigned cell.
        if (ItemCell(d, item) == int64_t(cell)) found.push_back(item);
    });
    return found;
}

// The item keeps its place in the list, so the caller's reference stays good. Several items may
// share a cell.
bool MoveItem(LevelData& d, ItemRef item, uint32_t cell) {
    if (!ValidItem(d, item) || !InGrid(d, cell)) return false;
    *CellOf(d, item) = int32_t(cell);
    return true;
}

bool TurnItem(LevelData& d, ItemRef item, int32_t degrees) {
    if (!ValidItem(d, item)) return false;
    int32_t* heading = nullptr;
    if (item.kind == ItemKind::Enemy) heading = &d.enemies[item.index].heading;
    if (item.kind == ItemKind::StatObj) heading = &d.statObjs[item.index].heading;
    // Weapons and bonuses have no heading, so turning them is refused.
    if (!heading) return false;
    *heading = WrapDegrees(int64_t(*heading) + degrees, false);
    return true;
}

bool DeleteItem(LevelData& d, ItemRef item) {
    if (!ValidItem(d, item)) return false;
    switch (item.kind) {
        case ItemKind::Weapon: EraseAt(d.weapons, item.index); break;
        case ItemKind::Enemy: {
            // Read before the erase, while the index still names this enemy. The type is tested
            // after it, so that the deleted enemy no longer counts as a user.
            const int32_t type = d.enemies[item.index].type;
            EraseAt(d.enemies, item.index);
            DropTypeIfUnused(d, type);
            break;
        }
        case ItemKind::StatObj: EraseAt(d.statObjs, item.index); break;
        case ItemKind::Bonus: EraseAt(d.bonuses, item.index); break;
    }
    Normalize(d);
    return true;
}
