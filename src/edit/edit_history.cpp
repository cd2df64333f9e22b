/*
 * Keeps whole copies of the level on two stacks, newest at the back; Undo and Redo each push the
 * current level onto the opposite stack before taking their own, and Record empties redo.
 */
#include "edit/edit_history.h"

#include <utility>

void EditHistory::Record(const LevelData& before) {
    undo.push_back(before);
    if (undo.size() > limit) undo.erase(undo.begin());
    redo.clear();
}

bool EditHistory::Undo(LevelData& current) {
    if (undo.empty()) return false;
    redo.push_back(std::move(current));
    current = std::move(undo.back());
    undo.pop_back();
    return true;
}

bool EditHistory::Redo(LevelData& current) {
    if (redo.empty()) return false;
    undo.push_back(std::move(current));
    current = std::move(redo.back());
    redo.pop_back();
    return true;
}

void EditHistory::Clear() {
    undo.clear();
    redo.clear();
}
