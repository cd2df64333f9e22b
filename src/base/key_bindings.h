// Which keys steer the player. Every game action of the key map can be bound
// to other keys by name in config.ini's [KWARNEL] section; the names are the
// ones a keyboard shows ("W", "Left", "Space", "Left Ctrl"), matched without
// regard to case. The console key (left of 1) and the keys the GUI reads
// itself (Escape, the function keys it uses) are not bindable: they keep
// their places so that the console and the menu always answer. The quick
// save and load keys are actions like the others (F2 and F3 by default).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum class GameAction {
    Forward, Back, StepLeft, StepRight, TurnLeft, TurnRight, Fire,
    Slot0, Slot1, Slot3, Slot4, Slot5, Slot7, Slot9,
    QuickSave, QuickLoad,
    Count
};
constexpr size_t kActionCount = static_cast<size_t>(GameAction::Count);

// The bits of one key in a key table (keyState, app/input.h). kKeyHeld is
// set while the key is down. kKeyPressed is set by every key-down and stays,
// also after the release, until a reader takes the press: a tap that goes
// down and up between two frames would otherwise leave nothing behind.
constexpr uint8_t kKeyHeld = 1;
constexpr uint8_t kKeyPressed = 2;

// The config.ini key of each action ("KEY_FORWARD", ...), in enum order.
std::string_view ActionKeyName(GameAction a);
// The weapon slot an action selects, or -1 for the other actions.
int ActionSlot(GameAction a);

// The key code (base/platform/key_codes.h) of a key name, 0 for a name that
// is not known or not bindable.
int KeyCodeByName(std::string_view name);

struct KeyBindings {
    // Up to kKeysPerAction codes per action; 0 marks an unused place.
    static constexpr size_t kKeysPerAction = 4;
    std::array<std::array<uint8_t, kKeysPerAction>, kActionCount> keys{};

    KeyBindings();  // the classic key map
    const std::array<uint8_t, kKeysPerAction>& Of(GameAction a) const { return keys[size_t(a)]; }
    // Whether any key of the action is down in `state`.
    bool Held(const uint8_t* state, GameAction a) const;
    // Whether any key of the action was pressed since its press was last
    // taken; takes the presses and leaves the keys held as they are.
    bool TakePress(uint8_t* state, GameAction a) const;
    // Whether any key of the action is down or has a press not yet taken;
    // consumes its keys (sets them to 0), so a held key acts once per
    // key-down.
    bool Consume(uint8_t* state, GameAction a) const;
    // Binds the action to the keys of a comma-separated list of names
    // ("W, Up"). False, with the action's keys unchanged, when a name is
    // unknown, the list is empty or longer than kKeysPerAction; `bad` then
    // holds the offending name (or the whole value).
    bool Bind(GameAction a, std::string_view names, std::string& bad);
};
