// Undo and redo for the editor: the level as it was before each change.
// Levels are small (a few thousand cells at most), so whole copies are
// simpler and safer than undoing each operation by hand.
#pragma once

#include <cstddef>
#include <vector>

#include "world/level_data.h"

class EditHistory {
public:
    // Call before a change with the level as it is: the change can then be
    // undone. Drops what could be redone, and the oldest state past `limit`.
    void Record(const LevelData& before);
    // Swaps `current` with the state before the last change; false when
    // there is none.
    bool Undo(LevelData& current);
    bool Redo(LevelData& current);
    bool CanUndo() const { return !undo.empty(); }
    bool CanRedo() const { return !redo.empty(); }
    void Clear();

    size_t limit = 500;

private:
    std::vector<LevelData> undo, redo;
};
