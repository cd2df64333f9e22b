/*
 * Turns key, text and mouse events into edits of one level and keeps its history, prompt, drag and
 * status message in step. A key press goes to the open prompt or else through a table of bindings,
 * whose edits run through Change: it copies the level, applies the edit and records the copy only
 * if something differs. Mouse drags write to the level directly instead; the press keeps a copy
 * and the release records the whole stroke as one step. Saving, opening, playing and quitting only
 * set a request for the caller to take. Shortcuts act at the pointer position left by the last
 * mouse event.
 */
#include "edit/editor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "base/platform/key_codes.h"

namespace {

// A path without a slash comes back whole, and one that ends in a slash gives an empty name.
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Accepts only text that is a number to its end: "12x" stops strtoll at the x and fails. Empty
// text needs its own test, because there the end pointer already stands on the terminator. `out`
// keeps its old value on failure.
bool ParseNumber(const std::string& text, int64_t lo, int64_t hi, int64_t& out) {
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Indexed by the same number as the level's `textures` and the argument of SetTexture, so the
// order must not change.
const char* const kTextureNames[3] = {"wall", "ceiling", "floor"};

}  // namespace

std::string ItemName(const LevelData& d, ItemRef item) {
    if (!ValidItem(d, item)) return "?";
    switch (item.kind) {
        case ItemKind::Weapon: return "weapon " + std::to_string(d.weapons[item.index].type);
        case ItemKind::Enemy: {
            const LevelEnemy& e = d.enemies[item.index];
            // An enemy's type is an index into the level's own list of definitions. A negative
            // index or one past the end is shown as a bare number rather than looked up.
            const bool known = e.type >= 0 && size_t(e.type) < d.enemyTypes.size();
            return "enemy " + (known ? BaseName(d.enemyTypes[size_t(e.type)]) : std::to_string(e.type));
        }
        case ItemKind::StatObj: return "object " + BaseName(d.statObjs[item.index].path);
        case ItemKind::Bonus: {
            const LevelBonus& b = d.bonuses[item.index];
            if (b.kind == kBonusAmmo) return "ammo " + std::to_string(b.weaponSlot);
            if (b.kind == kBonusHealth) return "health";
            if (b.kind == kBonusArmour) return "armour";
            return "pick-up " + std::to_string(b.kind);
        }
    }
    return "?";
}

// The level is normalized before Layout, which reads its rows and columns.
Editor::Editor(LevelData l, std::string p) : level(std::move(l)), path(std::move(p)) {
    Normalize(level);
    Layout(width, height);
}

// Fits the grid by its tighter direction. A 20 by 20 level in an 800 by 600 window has 768 by 422
// pixels to fill, so a cell is floor(21.1) = 21, left is 190 and top is 17. It must run again
// whenever the window or the grid size changes, or Pick would answer for the old grid.
void Editor::Layout(int w, int h) {
    width = std::max(w, 1);
    height = std::max(h, 1);
    const float rows = float(std::max<uint32_t>(level.header.rows, 1));
    const float cols = float(std::max<uint32_t>(level.header.cols, 1));
    const float margin = 16;
    const float areaW = float(width) - 2 * margin, areaH = float(height) - kFooter - 2 * margin;
    // The floor of 4 pixels lets a large grid spill out of its area instead of shrinking to
    // nothing; Pick divides by this value, so it must stay above zero.
    layout.cell = std::max(4.0f, std::floor(std::min(areaW / cols, areaH / rows)));
    layout.left = std::floor((float(width) - layout.cell * cols) / 2);
    layout.top = margin + std::floor(std::max(0.0f, areaH - layout.cell * rows) / 2);
}

PointerPick Editor::Pick(float x, float y) const {
    PointerPick pick;
    const LevelHeader& h = level.header;
    const float gx = (x - layout.left) / layout.cell, gy = (y - layout.top) / layout.cell;
    const float slack = 0.25f;
    // A point just outside the grid can still pick an outer side, though it gets no cell.
    if (gx < -slack || gy < -slack || gx > float(h.cols) + slack || gy > float(h.rows) + slack) return pick;
    if (gx >= 0 && gy >= 0 && gx < float(h.cols) && gy < float(h.rows))
        pick.cell = uint32_t(gy) * h.cols + uint32_t(gx);
    // The nearer grid line within the slack: a vertical one gives a left or
    // right side, a horizontal one a side toward the row above or below.
    const float vx = std::round(gx), hy = std::round(gy);
    const float dv = std::fabs(gx - vx), dh = std::fabs(gy - hy);
    if (std::min(dv, dh) > slack) return pick;
    // At equal distance, as at a corner, the vertical line wins.
    if (dv <= dh) {
        // Beside the slack strip above or below the grid there is no row for a vertical line to
        // belong to; the test also keeps a negative value out of the unsigned cast.
        if (gy < 0 || gy >= float(h.rows)) return pick;
        const uint32_t row = uint32_t(gy), line = uint32_t(vx);
        if (line < h.cols) pick.side = SidePick{row * h.cols + line, Side::Left};
        else pick.side = SidePick{row * h.cols + line - 1, Side::Right};
    } else {
        if (gx < 0 || gx >= float(h.cols)) return pick;
        const uint32_t col = uint32_t(gx), line = uint32_t(hy);
        // The bottom border likewise belongs to the last row, as its lower side.
        if (line < h.rows) pick.side = SidePick{line * h.cols + col, Side::Up};
        else pick.side = SidePick{(line - 1) * h.cols + col, Side::Down};
    }
    return pick;
}

// Picked afresh on each call, so it follows a layout that changed under a pointer at rest.
std::optional<uint32_t> Editor::Hovered() const { return Pick(pointerX, pointerY).cell; }

// False means either that `change` refused or that it left an equal level. Both cases leave
// history, `dirty` and the status message alone, so a caller that wants to explain a refusal must
// call Say itself.
bool Editor::Change(const std::function<bool(LevelData&)>& change, const std::string& what) {
    LevelData before = level;
    if (!change(level) || level == before) {
        // A change that gave up halfway may already have altered the level; the copy undoes that.
        level = std::move(before);
        return false;
    }
    history.Record(before);
    dirty = true;
    Say(what);
    // The change may have resized the grid.
    Layout(width, height);
    return true;
}

bool Editor::Undo() {
    // A held drag records its whole stroke when the button comes up, on top
    // of the level it started from: stepping the history under it would
    // lose the step or record the stroke over a state no longer there.
    if (drag != Drag::None) {
        Say("Finish the drag first");
        return false;
    }
    if (!history.Undo(level)) {
        Say("Nothing to undo");
        return false;
    }
    // An undo counts as an edit, even when it returns to the state last saved.
    dirty = true;
    Say("Undone");
    Layout(width, height);
    return true;
}

// Held back during a drag for the same reason as Undo.
bool Editor::Redo() {
    if (drag != Drag::None) {
        Say("Finish the drag first");
        return false;
    }
    if (!history.Redo(level)) {
        Say("Nothing to redo");
        return false;
    }
    dirty = true;
    Say("Redone");
    Layout(width, height);
    return true;
}

void Editor::Replace(LevelData l, std::string newPath) {
    level = std::move(l);
    Normalize(level);
    path = std::move(newPath);
    // The old states belong to the level just replaced; undoing into them would bring that level
    // back under the new path.
    history.Clear();
    dirty = false;
    Layout(width, height);
}

// The history stays, so changes made before a save can still be undone after it.
void Editor::Saved(const std::string& written) {
    path = written;
    dirty = false;
}

// There is one slot, so a request made before the last one was taken replaces it.
Editor::Request Editor::TakeRequest() { return std::exchange(request, Request::None); }

// The caret keeps its default, which Caret() cuts down to the end of the text. An empty text has
// nothing to select. With Ctrl held nothing is swallowed, and the first text event reaches the
// prompt.
void Editor::Ask(std::string label, std::string text, std::function<bool(Editor&, const std::string&)> apply) {
    prompt = Prompt{std::move(label), std::move(text), std::move(apply)};
    prompt->selected = !prompt->text.empty();
    // The key that opened the prompt types its character next: not into it.
    swallowText = !ctrl;
}

// Inserts at the caret: "X" typed into "abcd" at 2 gives "abXcd" and moves the caret to 3. Control
// characters are dropped, and the cast keeps code page 1250 letters above 127 from counting as
// negative and being dropped with them.
void Editor::Prompt::Type(const std::string& typed) {
    std::string kept;
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 32) kept += c;
    // Must come before the selection is handled, or a lone control character would wipe the
    // selected text.
    if (kept.empty()) return;
    if (selected) {
        text.clear();
        selected = false;
    }
    const size_t at = Caret();
    text.insert(at, kept);
    caret = at + kept.size();
}

// Takes the caret clamped to the text, then drops the selection up front; only the default case
// puts it back.
void Editor::Prompt::Edit(int key) {
    const size_t at = Caret();
    const bool wasSelected = std::exchange(selected, false);
    switch (key) {
        case vk::kBackspace:
        case vk::kDelete:
            if (wasSelected) {
                text.clear();
                caret = 0;
            } else if (key == vk::kBackspace && at > 0) {
                text.erase(at - 1, 1);
                caret = at - 1;
            } else if (key == vk::kDelete && at < text.size()) {
                text.erase(at, 1);
            }
            break;
        // Off a selection, the arrows go to its start or end.
        case vk::kLeft: caret = wasSelected ? 0 : at - (at > 0); break;
        // The comparison adds 1 or 0, so the caret stops at the end of the text.
        case vk::kRight: caret = wasSelected ? text.size() : at + (at < text.size()); break;
        case vk::kHome: caret = 0; break;
        case vk::kEnd: caret = text.size(); break;
        // Other keys edit nothing; a character key's text comes with its
        // own event, and must still replace the selection.
        default: selected = wasSelected; break;
    }
}

// Drops one whole text event after a key that opened a prompt. Without a prompt text does nothing,
// since shortcuts work from key presses.
void Editor::Text(const std::string& typed) {
    if (swallowText) {
        swallowText = false;
        return;
    }
    if (prompt) prompt->Type(typed);
}

void Editor::KeyUp(int key) {
    if (key == vk::kCtrl) ctrl = false;
    if (key == vk::kShift) shift = false;
}

void Editor::KeyDown(int key) {
    if (key == vk::kCtrl) ctrl = true;
    if (key == vk::kShift) shift = true;
    // Modifiers return before the flag below is cleared, so pressing Shift between a key that
    // opened a prompt and its character does not let that character in.
    if (key == vk::kCtrl || key == vk::kShift) return;
    // A new key press means the awaited character is past or did not come; this key's own text
    // must get through.
    swallowText = false;
    if (prompt) {
        if (key == vk::kEscape) {
            prompt.reset();
            Say("Cancelled");
        } else if (key == vk::kEnter) {
            // The prompt is closed before `apply` runs, so that `apply` may open the next one
            // through Ask. It comes back, with the text as typed, only if `apply` refused and
            // opened no other.
            Prompt p = std::move(*prompt);
            prompt.reset();
            if (!p.apply(*this, p.text) && !prompt) prompt = std::move(p);
        } else {
            prompt->Edit(key);
        }
        // An open prompt takes every key, so no shortcut runs behind it.
        return;
    }
    Shortcut(key);
}

void Editor::Shortcut(int key) {
    // Which modifiers a key asks for. Everything without Ctrl is one group,
    // where a key bound with Shift and without it does two things, and one
    // bound "either way" ignores Shift.
    enum class Held { Ctrl, Either, Shift, NoShift };
    using Act = void (*)(Editor& e, uint32_t cell, int key);
    struct Binding {
        int key;
        Held held;
        bool onCell;  // acts on the cell under the pointer: nothing without one
        Act act;
    };
    static constexpr auto letter = [](char c) { return vk::kA + (c - 'A'); };
    // Static, like the helpers below, so the table's lambdas can use it without a capture: only a
    // lambda that captures nothing converts to the plain Act pointer.
    static const auto saveAs = [](Editor& e) {
        e.Ask("Save as: ", e.path, [](Editor& ed, const std::string& t) {
            if (t.empty()) return false;
            ed.savePath = t;
            ed.request = Request::Save;
            return true;
        });
    };
    // The prompt outlives this call, so its lambda copies `set`, a plain function pointer, and
    // gets the editor as an argument. The five flags add up to 31; 18 asks for 2 and 16 together.
    static const auto flagsPrompt = [](Editor& e, std::string label, uint32_t current,
                                       void (*set)(LevelData&, uint32_t)) {
        e.Ask(std::move(label), std::to_string(current), [set](Editor& ed, const std::string& t) {
            int64_t v = 0;
            if (!ParseNumber(t, 0, 31, v)) {
                ed.Say("A number from 0 to 31, please");
                return false;
            }
            ed.Change([&](LevelData& d) {
                set(d, uint32_t(v));
                return true;
            }, "Goal flags set");
            // True even when the flags were the same already: the prompt closes, and Change
            // records nothing.
            return true;
        });
    };
    // The three textures in turn, each prompt opening the next.
    struct TextureChain {
        // Each accepted texture is its own undo step. A refusal keeps the prompt at the same
        // texture; Escape ends the chain and leaves the ones already set.
        static void Open(Editor& e, int which) {
            e.Ask(std::string(kTextureNames[which]) + " texture: ", e.level.textures[which],
                  [which](Editor& ed, const std::string& t) {
                      if (!TextProblem(t, false).empty()) {
                          ed.Say("Texture refused: " + TextProblem(t, false));
                          return false;
                      }
                      // The game refuses a whole level whose texture is not
                      // there: every save after it would be a level that
                      // does not load.
                      std::error_code ec;
                      // The overload with an error code gives false instead of throwing when the
                      // path cannot be examined. A relative name is looked up from the working
                      // directory.
                      if (!std::filesystem::is_regular_file(t, ec)) {
                          ed.Say("Texture refused: no file " + t);
                          return false;
                      }
                      ed.Change([&](LevelData& d) { return SetTexture(d, which, t); },
                                std::string(kTextureNames[which]) + " texture set");
                      if (which < 2) Open(ed, which + 1);
                      // Ask has just set this flag for a key that types a character, but this
                      // prompt was opened by Enter, whose character Type drops anyway. Left set,
                      // it would eat text that arrives without a key press before it.
                      ed.swallowText = false;
                      return true;
                  });
        }
    };
    static const auto cycleEnemy = [](Editor& e, uint32_t, int) {
        // The test for an empty list also keeps the remainder from dividing by zero.
        if (!e.enemyTypes.empty()) e.enemyChoice = (e.enemyChoice + 1) % e.enemyTypes.size();
        e.Say("Enemy type: " + (e.enemyTypes.empty() ? std::string("none") : e.enemyTypes[e.enemyChoice]));
    };
    static const auto deleteHovered = [](Editor& e, uint32_t, int) { e.DeleteHovered(); };

    // The first binding that matches the key and the modifiers held acts.
    // kDigit0 stands for every digit key; the action gets the key pressed.
    static const Binding kBindings[] = {
        {letter('Z'), Held::Ctrl, false, [](Editor& e, uint32_t, int) { e.shift ? e.Redo() : e.Undo(); }},
        {letter('Y'), Held::Ctrl, false, [](Editor& e, uint32_t, int) { e.Redo(); }},
        {letter('S'), Held::Ctrl, false, [](Editor& e, uint32_t, int) {
             // The file becomes the level's own only once written there.
             if (e.path.empty() || e.shift) {
                 saveAs(e);
             } else {
                 // `path` and `dirty` stay as they are until Saved is called, so a failed save
                 // changes neither.
                 e.savePath = e.path;
                 e.request = Request::Save;
             }
         }},
        {letter('Q'), Held::Ctrl, false, [](Editor& e, uint32_t, int) { e.request = Request::Quit; }},
        {letter('O'), Held::Ctrl, false, [](Editor& e, uint32_t, int) {
             e.Ask("Open level file: ", e.path, [](Editor& ed, const std::string& t) {
                 ed.openPath = t;
                 ed.request = Request::Open;
                 return true;
             });
         }},
        {vk::kRight, Held::Ctrl, false, [](Editor& e, uint32_t, int) { e.ResizeBy(0, 1); }},
        {vk::kLeft, Held::Ctrl, false, [](Editor& e, uint32_t, int) { e.ResizeBy(0, -1); }},
        {vk::kDown, Held::Ctrl, false, [](Editor& e, uint32_t, int) { e.ResizeBy(1, 0); }},
        {vk::kUp, Held::Ctrl, false, [](Editor& e, uint32_t, int) { e.ResizeBy(-1, 0); }},

        {vk::kF5, Held::Either, false, [](Editor& e, uint32_t, int) { e.request = Request::Play; }},
        {letter('N'), Held::Either, false, [](Editor& e, uint32_t, int) {
             e.Ask("Level name: ", e.level.header.name, [](Editor& ed, const std::string& t) {
                 if (const std::string why = TextProblem(t, true); !why.empty()) {
                     ed.Say("Name refused: " + why);
                     return false;
                 }
                 ed.Change([&](LevelData& d) { return SetName(d, t); }, "Name set");
                 return true;
             });
         }},
        {letter('T'), Held::Either, false, [](Editor& e, uint32_t, int) { TextureChain::Open(e, 0); }},
        {letter('G'), Held::Shift, false, [](Editor& e, uint32_t, int) {
             // Passes on whether the flag is zero now, which switches it either way. SetGoalAll
             // gives no result to return, so Change's own comparison decides whether there is a
             // step to record.
             e.Change([](LevelData& d) { SetGoalAll(d, true, d.header.winAll == 0); return true; },
                      "Win: all/any switched");
         }},
        {letter('G'), Held::NoShift, false, [](Editor& e, uint32_t, int) {
             flagsPrompt(e, "Win flags (1 no enemy near, 2 exit cell, 4 weapon, 8 dead, 16 enemy dead): ",
                         e.level.header.winFlags, [](LevelData& d, uint32_t f) { SetGoalFlags(d, true, f); });
         }},
        {letter('K'), Held::Shift, false, [](Editor& e, uint32_t, int) {
             e.Change([](LevelData& d) { SetGoalAll(d, false, d.header.loseAll == 0); return true; },
                      "Lose: all/any switched");
         }},
        {letter('K'), Held::NoShift, false, [](Editor& e, uint32_t, int) {
             flagsPrompt(e, "Lose flags (1 no enemy near, 2 lose cell, 4 weapon, 8 dead, 16 enemy dead): ",
                         e.level.header.loseFlags, [](LevelData& d, uint32_t f) { SetGoalFlags(d, false, f); });
         }},
        {vk::kTab, Held::Either, false, cycleEnemy},
        {letter('E'), Held::Shift, false, cycleEnemy},
        {letter('O'), Held::Shift, false, [](Editor& e, uint32_t, int) {
             if (!e.statObjTypes.empty()) e.statObjChoice = (e.statObjChoice + 1) % e.statObjTypes.size();
             e.Say("Object: " + (e.statObjTypes.empty() ? std::string("none") : e.statObjTypes[e.statObjChoice]));
         }},
        {letter('M'), Held::Shift, false, [](Editor& e, uint32_t, int) {
             // Runs from 1 to 9 and round again: 9 % 9 + 1 is 1.
             e.ammoSlot = e.ammoSlot % 9 + 1;
             e.Say("Ammunition for slot " + std::to_string(e.ammoSlot));
         }},

        {vk::kDigit0, Held::Either, true, [](Editor& e, uint32_t c, int k) {
             const int32_t type = k - vk::kDigit0;
             // An empty result means nothing was placed; Change then restores the level and says
             // nothing. The other placing keys work the same way.
             e.Change([&](LevelData& d) { return PlaceWeapon(d, c, type).has_value(); },
                      "Weapon " + std::to_string(type) + " placed");
         }},
        {letter('E'), Held::NoShift, true, [](Editor& e, uint32_t c, int) {
             if (e.enemyTypes.empty()) return;
             const std::string type = e.enemyTypes[e.enemyChoice];
             e.Change([&](LevelData& d) { return PlaceEnemy(d, c, type, 0).has_value(); }, "Enemy placed: " + type);
         }},
        {letter('O'), Held::NoShift, true, [](Editor& e, uint32_t c, int) {
             if (e.statObjTypes.empty()) return;
             const std::string type = e.statObjTypes[e.statObjChoice];
             e.Change([&](LevelData& d) { return PlaceStatObj(d, c, type, 0).has_value(); }, "Object placed: " + type);
         }},
        {letter('H'), Held::Either, true, [](Editor& e, uint32_t c, int) {
             e.Change([&](LevelData& d) {
                 return PlaceSupply(d, c, kBonusHealth, 25, "Data/Models/health.glm").has_value();
             }, "Health placed");
         }},
        {letter('A'), Held::Either, true, [](Editor& e, uint32_t c, int) {
             e.Change([&](LevelData& d) {
                 return PlaceSupply(d, c, kBonusArmour, 50, "Data/Models/armour.glm").has_value();
             }, "Armour placed");
         }},
        {letter('M'), Held::NoShift, true, [](Editor& e, uint32_t c, int) {
             const int32_t slot = e.ammoSlot;
             e.Change([&](LevelData& d) { return PlaceAmmo(d, c, slot, 50, "Data/Models/ammo.glm").has_value(); },
                      "Ammunition placed for slot " + std::to_string(slot));
         }},
        {letter('P'), Held::Either, true, [](Editor& e, uint32_t c, int) {
             e.Change([&](LevelData& d) { return SetPlayerStart(d, c); }, "Start placed");
         }},
        {letter('X'), Held::Either, true, [](Editor& e, uint32_t c, int) {
             // The flag picks the goal: true for winning, false for losing, as in SetGoalFlags and
             // SetGoalAll.
             e.Change([&](LevelData& d) { return SetGoalCell(d, true, c); }, "Exit placed (win flag 2)");
         }},
        {letter('L'), Held::Either, true, [](Editor& e, uint32_t c, int) {
             e.Change([&](LevelData& d) { return SetGoalCell(d, false, c); }, "Lose cell placed (lose flag 2)");
         }},
        {letter('R'), Held::Either, true, [](Editor& e, uint32_t, int) { e.TurnHovered(e.shift ? -45 : 45); }},
        {vk::kDelete, Held::Either, true, deleteHovered},
        {vk::kBackspace, Held::Either, true, deleteHovered},
    };

    // Ctrl bindings ignore Shift here; Z and S look at it themselves. "Either" still excludes
    // Ctrl, which keeps O and Ctrl+O apart.
    const auto held = [this](Held h) {
        switch (h) {
            case Held::Ctrl: return ctrl;
            case Held::Either: return !ctrl;
            case Held::Shift: return !ctrl && shift;
            case Held::NoShift: return !ctrl && !shift;
        }
        return false;
    };
    // Folds the ten digit keys into one binding; the real key is passed on below, so digit 7 still
    // places weapon 7.
    const int bound = key >= vk::kDigit0 && key <= vk::kDigit0 + 9 ? vk::kDigit0 : key;
    for (const Binding& b : kBindings) {
        if (b.key != bound || !held(b.held)) continue;
        const auto cell = Hovered();
        // The key is spoken for even without a cell, so the search ends instead of trying later
        // bindings.
        if (b.onCell && !cell) return;
        // The 0 only fills the argument for bindings that do not act on a cell, and those ignore
        // it.
        b.act(*this, cell.value_or(0), key);
        return;
    }
}

void Editor::TurnHovered(int32_t degrees) {
    const auto cell = Hovered();
    if (!cell) return;
    // The last thing drawn in the cell is the one on top: turn that.
    const std::vector<ItemRef> items = ItemsAt(level, *cell);
    // Weapons and pick-ups are passed over, so an enemy or object beneath them still turns.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->kind == ItemKind::Enemy || it->kind == ItemKind::StatObj) {
            const ItemRef item = *it;
            Change([&](LevelData& d) { return TurnItem(d, item, degrees); }, ItemName(level, item) + " turned");
            return;
        }
    // Reached only when nothing in the cell could be turned: an enemy or object on the start cell
    // goes first.
    if (level.header.playerStartPos == *cell)
        Change([&](LevelData& d) {
            SetPlayerHeading(d, int32_t(d.header.playerStartAngle) + degrees);
            return true;
        }, "Start turned");
}

void Editor::DeleteHovered() {
    const auto cell = Hovered();
    if (!cell) return;
    const std::vector<ItemRef> items = ItemsAt(level, *cell);
    if (items.empty()) return;
    const ItemRef item = items.back();
    // Named before the deletion; afterwards the same index could mean another item or none.
    const std::string name = ItemName(level, item);
    Change([&](LevelData& d) { return DeleteItem(d, item); }, name + " deleted");
}

void Editor::ResizeBy(int rows, int cols) {
    // Signed 64-bit sums let one row less than 1 come out as 0 and be refused, where unsigned ones
    // would wrap to a huge size.
    const int64_t r = int64_t(level.header.rows) + rows, c = int64_t(level.header.cols) + cols;
    if (r < 1 || c < 1 || r > kMaxEditSide || c > kMaxEditSide) {
        Say("The grid stays between 1 and " + std::to_string(kMaxEditSide) + " each way");
        return;
    }
    Change([&](LevelData& d) { return Resize(d, uint32_t(r), uint32_t(c)); },
           "Grid " + std::to_string(r) + " x " + std::to_string(c));
}

// Skips the side painted last, which the close samples of MouseMove hit many times in a row. Every
// side gets the value chosen at the press, so crossing one again does not flip it. The level
// changes at once; MouseUp records it.
void Editor::PaintSide(const SidePick& side) {
    if (lastSide && *lastSide == side) return;
    lastSide = side;
    SetWall(level, side.cell, side.side, dragSets);
}

void Editor::MouseDown(int button, float x, float y) {
    // With no drag under way this only moves the pointer, so a stroke starts at the press and not
    // at the pointer's earlier place.
    MouseMove(x, y);
    if (button != vk::kLeftButton || prompt) return;
    const PointerPick pick = Pick(x, y);
    // Must be copied before PaintSide draws the first side, or undo would leave that side behind.
    dragBefore = level;
    lastSide.reset();
    // Sides come before cells, so things are picked up by the middle of their cell, more than a
    // quarter cell from any line.
    if (pick.side) {
        drag = Drag::Walls;
        // A side counts as walled only when both its faces are: a click on
        // a wall only one cell has makes it whole.
        const SidePick& side = *pick.side;
        // At the border there is no neighbour, and the one face decides alone.
        const auto other = Neighbour(level, side.cell, side.side);
        dragSets = !(HasWall(level, side.cell, side.side) && (!other || HasWall(level, *other, Opposite(side.side))));
        PaintSide(*pick.side);
        return;
    }
    if (!pick.cell) return;
    // The topmost item goes first, then the start, then the goal cells, which can be carried only
    // while their flag is set. If none is here, the drag stays None and the release records
    // nothing.
    const std::vector<ItemRef> items = ItemsAt(level, *pick.cell);
    if (!items.empty()) {
        drag = Drag::Item;
        dragItem = items.back();
    } else if (level.header.playerStartPos == *pick.cell) {
        drag = Drag::Start;
    } else if ((level.header.winFlags & kGoalInBlock) && level.header.winBlock == *pick.cell) {
        drag = Drag::WinCell;
    } else if ((level.header.loseFlags & kGoalInBlock) && level.header.loseBlock == *pick.cell) {
        drag = Drag::LoseCell;
    }
}

void Editor::MouseMove(float x, float y) {
    const float fromX = pointerX, fromY = pointerY;
    pointerX = x;
    pointerY = y;
    if (drag != Drag::Walls) return;
    // The pointer may have jumped several cells since the last look (motion
    // is read once a frame): every side along the way is drawn, sampled at
    // a tenth of a cell.
    const float dx = x - fromX, dy = y - fromY;
    // With cells of 20 pixels a move of 60 takes 60 / 2 = 30 samples. At least one is taken even
    // without movement, and the cap bounds the work of a very long jump.
    const int steps = std::clamp(int(std::hypot(dx, dy) / (layout.cell / 10)), 1, 4000);
    // Starts at 1 because the point moved from was already looked at by the event before.
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        if (const PointerPick pick = Pick(fromX + dx * t, fromY + dy * t); pick.side) PaintSide(*pick.side);
    }
}

void Editor::MouseUp(int button, float x, float y) {
    // Runs while the drag is still on, so the last stretch of a wall stroke is drawn too.
    MouseMove(x, y);
    if (button != vk::kLeftButton) return;
    // Ends the drag wherever the button comes up; off the grid, a carried item stays where it was.
    const Drag was = std::exchange(drag, Drag::None);
    const auto cell = Pick(x, y).cell;
    // Walls need no case, being drawn already. The results of the moves are not looked at, because
    // the comparison below shows whether anything changed.
    if (cell) switch (was) {
        case Drag::Item: MoveItem(level, dragItem, *cell); break;
        case Drag::Start: SetPlayerStart(level, *cell); break;
        case Drag::WinCell: SetGoalCell(level, true, *cell); break;
        case Drag::LoseCell: SetGoalCell(level, false, *cell); break;
        default: break;
    }
    // Something dropped back where it was leaves an equal level and so no undo step.
    if (was != Drag::None && level != dragBefore) {
        history.Record(dragBefore);
        dirty = true;
        Say(was == Drag::Walls ? (dragSets ? "Walls drawn" : "Walls cleared") : "Moved");
    }
    // Lets go of the copy, which is of use only during a drag.
    dragBefore = {};
}

// Written by hand to match the table in Shortcut: a binding changed there must be changed here
// too.
std::string Editor::HelpLine() const {
    return "Drag on a side: walls. Over a cell: P start X exit L lose-cell 0-9 weapon E enemy O object "
           "H health A armour M ammo R/Shift+R turn Del/Backspace delete, drag to move. Tab/Shift+E enemy type, "
           "Shift+O object, Shift+M ammo slot. N name T textures G/K win/lose flags (Shift: all/any). "
           "Ctrl+arrows resize Ctrl+Z undo Ctrl+Y/Ctrl+Shift+Z redo Ctrl+S save (Shift: as) Ctrl+O open "
           "Ctrl+Q quit F5 play";
}

// The star marks unsaved changes. The choices index their lists unchecked except for an empty
// list, so code that refills a list must keep its choice below the new size.
std::string Editor::StateLine() const {
    const LevelHeader& h = level.header;
    std::string s = (path.empty() ? std::string("(unsaved)") : path) + (dirty ? " *" : "") + "  \"" + h.name +
                    "\"  " + std::to_string(h.rows) + "x" + std::to_string(h.cols) +
                    "  win " + std::to_string(h.winFlags) + (h.winAll ? " all" : "") + "  lose " +
                    std::to_string(h.loseFlags) + (h.loseAll ? " all" : "") + "  enemy: " +
                    (enemyTypes.empty() ? std::string("-") : BaseName(enemyTypes[enemyChoice])) +
                    "  object: " + (statObjTypes.empty() ? std::string("-") : BaseName(statObjTypes[statObjChoice])) +
                    "  ammo slot " + std::to_string(ammoSlot);
    if (const auto cell = Hovered()) s += "  cell " + std::to_string(*cell);
    return s;
}
