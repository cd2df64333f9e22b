// The editor's state and its answers to input: the level being edited, its
// history, the pointer, the tool lists and the text prompt. No GL and no
// window here: the view (editor_view) draws this state, and the program
// (editor_app) feeds it the platform's events and carries out its requests
// (save, play, open, quit). Texts shown on the screen are code page 1250.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "edit/edit_history.h"
#include "edit/level_edit.h"
#include "world/level_data.h"

// Where the grid lies in the window: the top-left corner of cell 0 and the
// side of a cell, in window pixels.
struct GridLayout {
    float left = 0, top = 0, cell = 32;
};

// A cell side picked by the pointer.
struct SidePick {
    uint32_t cell = 0;
    Side side = Side::Up;
    bool operator==(const SidePick&) const = default;
};

// What the pointer is over: a cell, and the cell side within a quarter of a
// cell of it, if any.
struct PointerPick {
    std::optional<uint32_t> cell;
    std::optional<SidePick> side;
};

class Editor {
public:
    enum class Request { None, Save, Play, Open, Quit };

    Editor(LevelData level, std::string path);

    // The window's drawable size: the grid is fitted into it above the
    // status and help lines.
    void Layout(int width, int height);
    PointerPick Pick(float x, float y) const;

    // Input, in window pixels and the game's key codes.
    void KeyDown(int key);
    void KeyUp(int key);
    void Text(const std::string& typed);
    void MouseDown(int button, float x, float y);
    void MouseMove(float x, float y);
    void MouseUp(int button, float x, float y);

    // What the program is asked to do; cleared by the call.
    Request TakeRequest();
    // Replaces the level (after an open): the history starts afresh.
    void Replace(LevelData level, std::string newPath);
    // The level was written to `written` (the savePath of the request):
    // that is its file from now on. A save that failed calls nothing, so
    // the file stays the last one written or opened.
    void Saved(const std::string& written);

    // One change to the level, recorded for undo. `change` returns false
    // when it changed nothing; the history then keeps no entry.
    bool Change(const std::function<bool(LevelData&)>& change, const std::string& what);
    bool Undo();
    bool Redo();

    // Lines for the screen.
    std::string HelpLine() const;
    std::string StateLine() const;

    LevelData level;
    std::string path;       // the level's file; empty until one is saved or opened
    std::string savePath;   // where a Save request writes
    std::string openPath;   // the path an Open request asks for
    EditHistory history;
    bool dirty = false;
    std::string status;     // the latest message
    uint32_t messages = 0;  // how many were said, so a repeated one is seen
    void Say(std::string message) {
        status = std::move(message);
        ++messages;
    }
    GridLayout layout;
    int width = 800, height = 600;
    float pointerX = -1, pointerY = -1;

    // The files offered for enemies and static objects; the current one is
    // placed. The program fills them from the game's folder.
    std::vector<std::string> enemyTypes = {"Data/Enemies/grunt.def"};
    std::vector<std::string> statObjTypes = {"Data/Objects/crate.def"};
    size_t enemyChoice = 0, statObjChoice = 0;
    int32_t ammoSlot = 1;  // the weapon slot the next ammunition is for

    // The text prompt: open while `prompt` is set. It opens with its text
    // (the current value) selected, as a file dialog does: the first
    // character typed replaces the whole of it, and a key that moves the
    // caret keeps it to edit.
    struct Prompt {
        std::string label;
        std::string text;
        std::function<bool(Editor&, const std::string&)> apply;  // false keeps it open
        size_t caret = std::string::npos;  // where typing goes; past the end is at the end
        bool selected = false;             // the whole text

        size_t Caret() const { return std::min(caret, text.size()); }
        void Type(const std::string& typed);
        // Backspace, Delete, the arrows, Home and End as in a text field;
        // other keys change nothing.
        void Edit(int key);
    };
    std::optional<Prompt> prompt;

    // A drag under way: walls drawn (all set or all cleared), or an item
    // (or the start, or a goal cell) carried to another cell.
    enum class Drag { None, Walls, Item, Start, WinCell, LoseCell };
    Drag drag = Drag::None;
    bool dragSets = true;
    std::optional<SidePick> lastSide;
    ItemRef dragItem;

    static constexpr float kFooter = 146;  // pixels under the grid: ten text lines fit an 800 wide window

private:
    void Shortcut(int key);
    void Ask(std::string label, std::string text, std::function<bool(Editor&, const std::string&)> apply);
    std::optional<uint32_t> Hovered() const;
    void PaintSide(const SidePick& side);
    void ResizeBy(int rows, int cols);
    void TurnHovered(int32_t degrees);
    void DeleteHovered();

    Request request = Request::None;
    bool ctrl = false, shift = false;
    bool swallowText = false;
    LevelData dragBefore;  // the level when the drag began, recorded if it changed
};

// The short name of an item for the status line ("weapon 5", "enemy grunt.def").
std::string ItemName(const LevelData& d, ItemRef item);
