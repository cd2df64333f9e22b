// The editor's answers to input, without a window: pointer positions in
// window pixels and the game's key codes go in, the level comes out.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/platform/key_codes.h"
#include "edit/editor.h"
#include "edit/editor_app.h"
#include "edit/level_writer.h"
#include "support/fixtures.h"

namespace {

class EditorInput : public ::testing::Test {
protected:
    EditorInput() : e(NewLevel(4, 4), "test.lev") { e.Layout(800, 600); }
    // Window pixels of a point in cells from the grid's top left.
    float X(float col) const { return e.layout.left + col * e.layout.cell; }
    float Y(float row) const { return e.layout.top + row * e.layout.cell; }
    void Hover(uint32_t col, uint32_t row) { e.MouseMove(X(col + 0.5f), Y(row + 0.5f)); }
    void Press(int key) {
        e.KeyDown(key);
        e.KeyUp(key);
    }
    void Chord(int modifier, int key) {
        e.KeyDown(modifier);
        Press(key);
        e.KeyUp(modifier);
    }
    void Drag(float c0, float r0, float c1, float r1) {
        e.MouseDown(vk::kLeftButton, X(c0), Y(r0));
        e.MouseMove(X(c1), Y(r1));
        e.MouseUp(vk::kLeftButton, X(c1), Y(r1));
    }
    static int Letter(char c) { return vk::kA + (c - 'A'); }
    Editor e;
};

// Where the pointer is: a cell, and a side when near a grid line.
TEST_F(EditorInput, PickFindsTheCellAndTheNearestSide) {
    struct Case {
        float col, row;
        std::optional<uint32_t> cell;
        std::optional<SidePick> side;
    };
    const Case cases[] = {
        {1.5f, 1.5f, 5, std::nullopt},                // the middle of a cell: no side
        {1.5f, 1.1f, 5, SidePick{5, Side::Up}},       // near its top
        {1.5f, 0.9f, 1, SidePick{5, Side::Up}},       // the same side from the cell above
        {2.05f, 1.5f, 6, SidePick{6, Side::Left}},
        {4.0f, 1.5f, std::nullopt, SidePick{7, Side::Right}},  // the grid's right edge
        {1.5f, 4.1f, std::nullopt, SidePick{13, Side::Down}},
        {6.0f, 1.5f, std::nullopt, std::nullopt},     // well outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + ", " + std::to_string(c.row));
        const PointerPick p = e.Pick(X(c.col), Y(c.row));
        EXPECT_EQ(p.cell, c.cell);
        EXPECT_EQ(p.side, c.side);
    }
}

TEST_F(EditorInput, ADragDrawsEverySideAlongItAsOneStep) {
    Drag(0.1f, 2, 3.9f, 2);  // the whole line between rows 1 and 2
    for (uint32_t col = 0; col < 4; ++col) {
        EXPECT_TRUE(HasWall(e.level, 8 + col, Side::Up)) << col;
        EXPECT_TRUE(HasWall(e.level, 4 + col, Side::Down)) << col;
    }
    EXPECT_TRUE(e.dirty);
    // Dragging over the drawn line again clears it; each drag undoes whole.
    Drag(1.1f, 2, 2.9f, 2);
    EXPECT_FALSE(HasWall(e.level, 9, Side::Up));
    EXPECT_FALSE(HasWall(e.level, 10, Side::Up));
    EXPECT_TRUE(HasWall(e.level, 8, Side::Up));
    ASSERT_TRUE(e.Undo());
    EXPECT_TRUE(HasWall(e.level, 9, Side::Up));
    ASSERT_TRUE(e.Undo());
    EXPECT_FALSE(HasWall(e.level, 8, Side::Up));
    EXPECT_FALSE(e.Undo());
}

TEST_F(EditorInput, AClickOnAWallOnlyOneCellHasMakesItWhole) {
    e.level.wallBits[5] |= int32_t(Side::Right);  // cell 5 has it, cell 6 not
    e.MouseDown(vk::kLeftButton, X(2), Y(1.5f));
    e.MouseUp(vk::kLeftButton, X(2), Y(1.5f));
    EXPECT_TRUE(HasWall(e.level, 5, Side::Right));
    EXPECT_TRUE(HasWall(e.level, 6, Side::Left));
}

// Each key over a cell, and what it leaves in the level.
TEST_F(EditorInput, KeysOverACellPlaceWhatTheyName) {
    struct Case {
        int key;
        bool shift;
        std::function<bool(const LevelData&)> placed;
    };
    const Case cases[] = {
        {Letter('P'), false, [](const LevelData& d) { return d.header.playerStartPos == 6; }},
        {Letter('X'), false, [](const LevelData& d) { return d.header.winBlock == 6 && (d.header.winFlags & 2); }},
        {Letter('L'), false, [](const LevelData& d) { return d.header.loseBlock == 6 && (d.header.loseFlags & 2); }},
        {vk::kDigit0 + 5, false, [](const LevelData& d) { return d.weapons == std::vector<LevelWeapon>{{6, 5}}; }},
        {Letter('E'), false, [](const LevelData& d) { return d.enemies.size() == 1 && d.enemies[0].cell == 6; }},
        {Letter('O'), false, [](const LevelData& d) { return d.statObjs.size() == 1 && d.statObjs[0].cell == 6; }},
        {Letter('H'), false, [](const LevelData& d) { return d.bonuses.size() == 1 && d.bonuses[0].kind == kBonusHealth; }},
        {Letter('A'), false, [](const LevelData& d) { return d.bonuses.size() == 1 && d.bonuses[0].kind == kBonusArmour; }},
        {Letter('M'), false, [](const LevelData& d) { return d.bonuses.size() == 1 && d.bonuses[0].kind == kBonusAmmo; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        e.Replace(NewLevel(4, 4), "test.lev");
        Hover(2, 1);
        Press(c.key);
        EXPECT_TRUE(c.placed(e.level));
        EXPECT_TRUE(e.Undo());
        EXPECT_EQ(e.level, NewLevel(4, 4));
    }
    // Outside the grid a key places nothing.
    e.MouseMove(1, 1);
    Press(vk::kDigit0 + 5);
    EXPECT_TRUE(e.level.weapons.empty());
}

TEST_F(EditorInput, TurnDeleteAndMoveActOnTheItemOnTop) {
    Hover(1, 1);
    Press(Letter('E'));
    Press(Letter('O'));
    Press(Letter('R'));  // the object, placed last, is on top
    EXPECT_EQ(e.level.statObjs[0].heading, 45);
    EXPECT_EQ(e.level.enemies[0].heading, 0);
    Press(vk::kDelete);
    EXPECT_TRUE(e.level.statObjs.empty());
    Press(Letter('R'));
    EXPECT_EQ(e.level.enemies[0].heading, 45);
    // Dragged from the middle of its cell to another cell.
    e.MouseDown(vk::kLeftButton, X(1.5f), Y(1.5f));
    e.MouseUp(vk::kLeftButton, X(3.5f), Y(2.5f));
    EXPECT_EQ(e.level.enemies[0].cell, 11);
    // With nothing left there the start turns (it stands in cell 0).
    Hover(0, 0);
    e.KeyDown(vk::kShift);
    Press(Letter('R'));
    e.KeyUp(vk::kShift);
    EXPECT_EQ(e.level.header.playerStartAngle, 315u);
}

TEST_F(EditorInput, ThePromptTakesTypedTextAndRefusesABadName) {
    Press(Letter('N'));
    ASSERT_TRUE(e.prompt);
    e.Text("n");  // the key that opened it types nothing into it
    EXPECT_EQ(e.prompt->text, e.level.header.name);
    e.prompt->text.clear();
    e.Text("Big ROWS");
    Press(vk::kEnter);
    ASSERT_TRUE(e.prompt) << "a refused name keeps the prompt open";
    EXPECT_NE(e.status.find("ROWS"), std::string::npos);
    for (int i = 0; i < 4; ++i) Press(vk::kBackspace);  // "Big "
    e.Text("Hall");
    Press(vk::kEnter);
    EXPECT_FALSE(e.prompt);
    EXPECT_EQ(e.level.header.name, "Big Hall");
    // Escape drops a prompt without a change.
    Press(Letter('N'));
    e.Text("x");
    e.Text("y");
    Press(vk::kEscape);
    EXPECT_EQ(e.level.header.name, "Big Hall");
}

// A prompt opens with its current text selected, as a file dialog does:
// the first character typed replaces all of it, and the editing keys
// either act on the selection or leave it for a caret at one of its ends.
TEST_F(EditorInput, APromptOpensWithItsTextSelected) {
    struct Step {
        int key;           // pressed first, unless 0
        const char* text;  // then typed, unless empty
    };
    const Step backspace{vk::kBackspace, ""}, del{vk::kDelete, ""}, left{vk::kLeft, ""}, right{vk::kRight, ""},
        home{vk::kHome, ""}, end{vk::kEnd, ""};
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* text;  // in the prompt after the steps ("test.lev" before them)
    };
    const Case cases[] = {
        {"typing replaces it", {{0, "/home/me/mylevel.lev"}}, "/home/me/mylevel.lev"},
        {"backspace clears it", {backspace}, ""},
        {"delete clears it", {del, {0, "a"}}, "a"},
        {"end keeps it, caret after", {end, {0, "x"}}, "test.levx"},
        {"right keeps it, caret after", {right, {0, "x"}}, "test.levx"},
        {"home keeps it, caret before", {home, {0, "x"}}, "xtest.lev"},
        {"left keeps it, caret before", {left, {0, "x"}}, "xtest.lev"},
        {"then backspace takes one", {end, backspace, backspace, backspace, {0, "map"}}, "test.map"},
        {"and delete the one after", {home, del, {0, "b"}}, "best.lev"},
        {"the caret walks both ways", {end, left, left, left, left, backspace, {0, "T"}, right, {0, "!"}}, "tesT.!lev"},
        {"and stops at each end", {home, left, left, {0, "<"}, end, right, {0, ">"}}, "<test.lev>"},
        {"backspace at the start, delete at the end", {home, backspace, end, del}, "test.lev"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e.prompt.reset();
        Chord(vk::kCtrl, Letter('O'));
        ASSERT_TRUE(e.prompt);
        ASSERT_EQ(e.prompt->text, "test.lev");
        for (const Step& step : c.steps) {
            if (step.key) Press(step.key);
            // A character comes as its key, then its text.
            for (const char* t = step.text; *t; ++t) {
                const char upper = char(std::toupper(static_cast<unsigned char>(*t)));
                if (upper >= 'A' && upper <= 'Z') e.KeyDown(Letter(upper));
                e.Text(std::string(1, *t));
                if (upper >= 'A' && upper <= 'Z') e.KeyUp(Letter(upper));
            }
        }
        EXPECT_EQ(e.prompt->text, c.text);
    }
    // The name's prompt too: the first text typed replaces the name.
    e.prompt.reset();
    Press(Letter('N'));
    e.Text("n");  // the key that opened it
    e.Text("Hall");
    EXPECT_EQ(e.prompt->text, "Hall");
}

// A save to another file makes it the level's file only once written: a
// path that cannot be written is reported and forgotten, and the next
// plain save goes to the file the level had.
TEST_F(EditorInput, ASaveAsThatFailsKeepsTheFileTheLevelHad) {
    MakeScratchDir();
    const SavedLevelCheck check = [](const std::string&) { return std::string(); };
    auto saveAs = [&](const std::string& typed) {
        e.KeyDown(vk::kCtrl);
        e.KeyDown(vk::kShift);
        Press(Letter('S'));
        e.KeyUp(vk::kShift);
        e.KeyUp(vk::kCtrl);
        ASSERT_TRUE(e.prompt);
        e.Text(typed);
        Press(vk::kEnter);
        ASSERT_EQ(e.TakeRequest(), Editor::Request::Save);
        SaveRequested(e, check);
    };
    Chord(vk::kCtrl, Letter('S'));
    ASSERT_EQ(e.TakeRequest(), Editor::Request::Save);
    SaveRequested(e, check);
    EXPECT_EQ(e.status, "Saved test.lev; the check passes");

    Hover(1, 1);
    Press(vk::kDigit0 + 3);
    ASSERT_TRUE(e.dirty);
    saveAs("no-such-folder/mine.lev");
    EXPECT_EQ(e.status.rfind("Not saved: ", 0), 0u) << e.status;
    EXPECT_NE(e.status.find("no-such-folder/mine.lev"), std::string::npos) << e.status;
    EXPECT_EQ(e.path, "test.lev");
    EXPECT_TRUE(e.dirty);
    EXPECT_NE(e.StateLine().find("test.lev *"), std::string::npos) << e.StateLine();

    Chord(vk::kCtrl, Letter('S'));
    ASSERT_EQ(e.TakeRequest(), Editor::Request::Save);
    SaveRequested(e, check);
    EXPECT_EQ(e.status, "Saved test.lev; the check passes");
    EXPECT_FALSE(e.dirty);
    LevelData read;
    std::string why;
    ASSERT_TRUE(LoadLevelFile("test.lev", read, why)) << why;
    EXPECT_EQ(read.weapons.size(), 1u);

    saveAs("mine.lev");
    EXPECT_EQ(e.status, "Saved mine.lev; the check passes");
    EXPECT_EQ(e.path, "mine.lev");
    EXPECT_TRUE(std::filesystem::exists("mine.lev"));
}

TEST_F(EditorInput, ResizeUndoRedoAndRequests) {
    Chord(vk::kCtrl, vk::kRight);
    Chord(vk::kCtrl, vk::kDown);
    EXPECT_EQ(e.level.header.cols, 5u);
    EXPECT_EQ(e.level.header.rows, 5u);
    Chord(vk::kCtrl, Letter('Z'));
    EXPECT_EQ(e.level.header.rows, 4u);
    Chord(vk::kCtrl, Letter('Y'));
    EXPECT_EQ(e.level.header.rows, 5u);
    EXPECT_EQ(e.TakeRequest(), Editor::Request::None);
    Chord(vk::kCtrl, Letter('S'));
    EXPECT_EQ(e.TakeRequest(), Editor::Request::Save);
    EXPECT_EQ(e.TakeRequest(), Editor::Request::None);
    Press(vk::kF5);
    EXPECT_EQ(e.TakeRequest(), Editor::Request::Play);
    // Without a file, saving asks where.
    e.Replace(NewLevel(2, 2), "");
    Chord(vk::kCtrl, Letter('S'));
    ASSERT_TRUE(e.prompt);
    e.Text("new.lev");
    Press(vk::kEnter);
    EXPECT_EQ(e.savePath, "new.lev");
    EXPECT_EQ(e.path, "") << "the level's file once written there";
    EXPECT_EQ(e.TakeRequest(), Editor::Request::Save);
}

// Undo or redo pressed with the button still held would step the history
// under the stroke, which then records itself over a state no longer there:
// they wait until the drag is done.
TEST_F(EditorInput, UndoAndRedoWaitWhileADragIsHeld) {
    struct Case {
        const char* name;
        std::vector<int> chord;  // modifiers then the key, all held together
    };
    const Case cases[] = {
        {"Ctrl+Z", {vk::kCtrl, Letter('Z')}},
        {"Ctrl+Y", {vk::kCtrl, Letter('Y')}},
        {"Ctrl+Shift+Z", {vk::kCtrl, vk::kShift, Letter('Z')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e.Replace(NewLevel(4, 4), "test.lev");
        Chord(vk::kCtrl, vk::kRight);  // a step before the drag: 4 x 5
        // Something to redo as well: resize, undo it, so redo has a step.
        Chord(vk::kCtrl, vk::kDown);
        Chord(vk::kCtrl, Letter('Z'));
        ASSERT_EQ(e.level.header.rows, 4u);
        e.MouseDown(vk::kLeftButton, X(0.1f), Y(2));
        e.MouseMove(X(1.5f), Y(2));
        for (int k : c.chord) e.KeyDown(k);
        for (auto k = c.chord.rbegin(); k != c.chord.rend(); ++k) e.KeyUp(*k);
        e.MouseMove(X(2.9f), Y(2));
        e.MouseUp(vk::kLeftButton, X(2.9f), Y(2));
        // The earlier step and the whole stroke are both there...
        EXPECT_EQ(e.level.header.cols, 5u);
        EXPECT_EQ(e.level.header.rows, 4u);
        for (uint32_t col = 0; col < 3; ++col) EXPECT_TRUE(HasWall(e.level, 10 + col, Side::Up)) << col;
        // ...and undo takes them back one at a time, to the start.
        ASSERT_TRUE(e.Undo());
        EXPECT_FALSE(HasWall(e.level, 10, Side::Up));
        EXPECT_EQ(e.level.header.cols, 5u);
        ASSERT_TRUE(e.Undo());
        EXPECT_EQ(e.level.header.cols, 4u);
        EXPECT_FALSE(e.Undo());
    }
    // An item dragged to another cell, with undo pressed on the way.
    e.Replace(NewLevel(4, 4), "test.lev");
    Hover(0, 0);
    Press(vk::kDigit0 + 3);
    ASSERT_EQ(e.level.weapons.size(), 1u);
    e.MouseDown(vk::kLeftButton, X(0.5f), Y(0.5f));
    Chord(vk::kCtrl, Letter('Z'));
    e.MouseUp(vk::kLeftButton, X(2.5f), Y(1.5f));
    ASSERT_EQ(e.level.weapons.size(), 1u);
    EXPECT_EQ(e.level.weapons[0].cell, 6);
    ASSERT_TRUE(e.Undo());
    ASSERT_EQ(e.level.weapons.size(), 1u);
    EXPECT_EQ(e.level.weapons[0].cell, 0);
    ASSERT_TRUE(e.Undo());
    EXPECT_TRUE(e.level.weapons.empty());
    EXPECT_FALSE(e.Undo());
}

// Every key the editor answers is named in its help line: each case names
// the text, presses the keys, and checks they did what the text says.
TEST_F(EditorInput, TheHelpLineNamesEveryShortcut) {
    struct Case {
        const char* text;
        std::vector<int> chord;  // modifiers then the key
        std::function<bool(Editor&)> done;
    };
    const auto request = [](Editor::Request r) { return [r](Editor& ed) { return ed.TakeRequest() == r; }; };
    const Case cases[] = {
        {"Ctrl+Q quit", {vk::kCtrl, Letter('Q')}, request(Editor::Request::Quit)},
        {"Ctrl+S save", {vk::kCtrl, Letter('S')}, request(Editor::Request::Save)},
        {"F5 play", {vk::kF5}, request(Editor::Request::Play)},
        {"Ctrl+O open", {vk::kCtrl, Letter('O')}, [](Editor& ed) { return bool(ed.prompt); }},
        {"Del/Backspace delete", {vk::kBackspace}, [](Editor& ed) { return ed.level.weapons.empty(); }},
        {"Del/", {vk::kDelete}, [](Editor& ed) { return ed.level.weapons.empty(); }},
        {"Tab/Shift+E enemy type", {vk::kShift, Letter('E')},
         [](Editor& ed) { return ed.enemyChoice == 1; }},
        {"Tab/", {vk::kTab}, [](Editor& ed) { return ed.enemyChoice == 1; }},
        {"Ctrl+Z undo", {vk::kCtrl, Letter('Z')}, [](Editor& ed) { return ed.level.weapons.empty(); }},
        {"Ctrl+Y/Ctrl+Shift+Z redo", {vk::kCtrl, vk::kShift, Letter('Z')},
         [](Editor& ed) { return ed.level.weapons.size() == 2; }},
        {"Ctrl+Y/", {vk::kCtrl, Letter('Y')}, [](Editor& ed) { return ed.level.weapons.size() == 2; }},
        {"Ctrl+arrows resize", {vk::kCtrl, vk::kRight}, [](Editor& ed) { return ed.level.header.cols == 5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NE(e.HelpLine().find(c.text), std::string::npos);
        // A known state: one weapon under the pointer, and a second one
        // undone, so delete, undo and redo each have something to do.
        e.Replace(NewLevel(4, 4), "test.lev");
        e.enemyTypes = {"a.def", "b.def"};
        e.enemyChoice = 0;
        Hover(1, 1);
        Press(vk::kDigit0 + 1);
        Hover(2, 2);
        Press(vk::kDigit0 + 2);
        Chord(vk::kCtrl, Letter('Z'));
        Hover(1, 1);
        ASSERT_EQ(e.level.weapons.size(), 1u);
        ASSERT_EQ(e.TakeRequest(), Editor::Request::None);
        for (int k : c.chord) e.KeyDown(k);
        for (auto k = c.chord.rbegin(); k != c.chord.rend(); ++k) e.KeyUp(*k);
        EXPECT_TRUE(c.done(e));
        e.prompt.reset();
    }
}

}  // namespace
