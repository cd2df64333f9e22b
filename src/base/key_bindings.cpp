#include "base/key_bindings.h"

#include <cctype>
#include <vector>

#include "base/platform/key_codes.h"

namespace {

struct ActionInfo {
    std::string_view key;
    int slot;
    std::array<uint8_t, KeyBindings::kKeysPerAction> defaults;
};

constexpr uint8_t D(int digit) { return uint8_t(vk::kDigit0 + digit); }

// The classic map: W or the up arrow forward, S or down back, A and D step,
// the arrows turn, the left button or Ctrl fire, the digits choose slots.
constexpr ActionInfo kActions[kActionCount] = {
    {"KEY_FORWARD", -1, {vk::kW, vk::kUp}},
    {"KEY_BACK", -1, {vk::kS, vk::kDown}},
    {"KEY_STEPLEFT", -1, {vk::kA}},
    {"KEY_STEPRIGHT", -1, {vk::kD}},
    {"KEY_TURNLEFT", -1, {vk::kLeft}},
    {"KEY_TURNRIGHT", -1, {vk::kRight}},
    {"KEY_FIRE", -1, {vk::kLeftButton, vk::kCtrl}},
    {"KEY_SLOT0", 0, {D(0)}},
    {"KEY_SLOT1", 1, {D(1)}},
    {"KEY_SLOT3", 3, {D(3)}},
    {"KEY_SLOT4", 4, {D(4)}},
    {"KEY_SLOT5", 5, {D(5)}},
    {"KEY_SLOT7", 7, {D(7)}},
    {"KEY_SLOT9", 9, {D(9)}},
    // F2 and F3, as save and load have been in shooters since the early
    // nineties; the other function keys are the game's own.
    {"KEY_QUICKSAVE", -1, {vk::kF1 + 1}},
    {"KEY_QUICKLOAD", -1, {vk::kF1 + 2}},
};

struct NamedKey {
    std::string_view name;
    int code;
};

// Names beyond the letters, digits and numeric-pad digits, which are made
// on the fly. Both Ctrl keys are one key code to the game, as are both
// Shift keys; Alt is left out because keys pressed with it are system keys.
constexpr NamedKey kNames[] = {
    {"Left", vk::kLeft}, {"Right", vk::kRight}, {"Up", vk::kUp}, {"Down", vk::kDown},
    {"Space", vk::kSpace}, {"Return", vk::kEnter}, {"Enter", vk::kEnter}, {"Tab", vk::kTab},
    {"Backspace", vk::kBackspace}, {"Ctrl", vk::kCtrl}, {"Left Ctrl", vk::kCtrl},
    {"Right Ctrl", vk::kCtrl}, {"Shift", vk::kShift}, {"Left Shift", vk::kShift},
    {"Right Shift", vk::kShift}, {"CapsLock", vk::kCapsLock}, {"Pause", vk::kPause},
    {"PageUp", vk::kPageUp}, {"PageDown", vk::kPageDown}, {"End", vk::kEnd}, {"Home", vk::kHome},
    {"Insert", vk::kInsert}, {"Delete", vk::kDelete}, {"Keypad *", vk::kNumpadMultiply},
    {"Keypad +", vk::kNumpadPlus}, {"Keypad -", vk::kNumpadMinus}, {"Keypad .", vk::kNumpadPeriod},
    {"Keypad /", vk::kNumpadDivide}, {";", vk::kSemicolon}, {"=", vk::kEquals}, {",", vk::kComma},
    {"-", vk::kMinus}, {".", vk::kPeriod}, {"/", vk::kSlash}, {"[", vk::kLeftBracket},
    {"\\", vk::kBackslash}, {"]", vk::kRightBracket}, {"'", vk::kApostrophe},
    {"Mouse Left", vk::kLeftButton}, {"Mouse Right", vk::kRightButton},
    // The function keys the game does not read itself.
    {"F2", vk::kF1 + 1}, {"F3", vk::kF1 + 2}, {"F9", vk::kF1 + 8}, {"F10", vk::kF1 + 9}, {"F11", vk::kF1 + 10},
};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

} // namespace

std::string_view ActionKeyName(GameAction a) { return kActions[size_t(a)].key; }
int ActionSlot(GameAction a) { return kActions[size_t(a)].slot; }

int KeyCodeByName(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z') return vk::kA + (c - 'a');
        if (c >= 'A' && c <= 'Z') return vk::kA + (c - 'A');
        if (c >= '0' && c <= '9') return vk::kDigit0 + (c - '0');
    }
    if (name.size() == 8 && SameName(name.substr(0, 7), "Keypad ") && name[7] >= '0' && name[7] <= '9')
        return vk::kNumpad0 + (name[7] - '0');
    for (const NamedKey& k : kNames)
        if (SameName(name, k.name)) return k.code;
    return 0;
}

KeyBindings::KeyBindings() {
    for (size_t i = 0; i < kActionCount; ++i) keys[i] = kActions[i].defaults;
}

bool KeyBindings::Held(const uint8_t* state, GameAction a) const {
    for (uint8_t code : Of(a))
        if (code && (state[code] & kKeyHeld)) return true;
    return false;
}

bool KeyBindings::TakePress(uint8_t* state, GameAction a) const {
    bool pressed = false;
    for (uint8_t code : Of(a))
        if (code && (state[code] & kKeyPressed)) {
            pressed = true;
            state[code] &= kKeyHeld;
        }
    return pressed;
}

bool KeyBindings::Consume(uint8_t* state, GameAction a) const {
    bool any = false;
    for (uint8_t code : Of(a))
        if (code && state[code]) {
            any = true;
            state[code] = 0;
        }
    return any;
}

bool KeyBindings::Bind(GameAction a, std::string_view names, std::string& bad) {
    std::array<uint8_t, kKeysPerAction> codes{};
    size_t n = 0;
    // A comma is itself a key name: "," alone, or an empty item between two
    // commas, cannot be told from a separator, so a lone "," binds the comma key.
    if (Trim(names) == ",") names = Trim(names);
    std::vector<std::string_view> items;
    if (names == ",") {
        items.push_back(names);
    } else {
        size_t start = 0;
        for (;;) {
            size_t comma = names.find(',', start);
            items.push_back(Trim(names.substr(start, comma == std::string_view::npos ? names.npos : comma - start)));
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    }
    for (std::string_view item : items) {
        const int code = KeyCodeByName(item);
        if (code == 0 || n == kKeysPerAction) {
            bad = code == 0 ? std::string(item) : std::string(names);
            return false;
        }
        codes[n++] = uint8_t(code);
    }
    keys[size_t(a)] = codes;
    return true;
}
