// What a player changes in the game, kept between starts in a settings file
// of our own beside the player's config.ini (which is only ever read). At
// start the file is read after config.ini and wins over it; a value the
// player changes is written back at once (StoreUserSettings), whether it
// came from the menu, the console or a function key.
//
// The file: a first line "KWARNEL SETTINGS 1", then KEY=VALUE lines. Only
// the values the player has set are in it, so the rest keep following
// config.ini. A missing file is the first start (silent); an unreadable or
// foreign file, and each bad line or value, is logged in one line for the
// whole file and skipped: one bad value costs only that value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/translation.h"

struct UserSettings {
    std::optional<bool> reflections, motionBlur, smoke, fullScreen, vsync, steadyRate, widescreen, feedback;
    std::optional<int32_t> texDetail, windowWidth, windowHeight, masterVolume, effectsVolume;
    std::optional<float> mouseSensitivity;
    std::optional<int32_t> difficulty;  // 0 easy, 1 normal, 2 hard
    // "pl" or "en" in the file.
    std::optional<Language> language;

    bool operator==(const UserSettings&) const = default;
};

inline constexpr std::string_view kUserSettingsHeader = "KWARNEL SETTINGS 1";
inline constexpr const char* kUserSettingsFile = "settings.ini";

struct ParsedUserSettings {
    UserSettings values;
    bool headerOk = false;
    // Lines skipped: malformed, unknown keys and values out of range.
    uint32_t badLines = 0, firstBadLine = 0;
};

// Pure: no log, no globals.
ParsedUserSettings ParseUserSettings(std::string_view bytes);
std::string FormatUserSettings(const UserSettings& s);

// Every setting as the game holds it now (all fields set but the reserved
// language and vsync while the driver's default is in force).
UserSettings CaptureUserSettings();
// Sets what `s` holds, except the window's size and form, which the
// window is created with (ReadUserSettings hands them out).
void ApplyUserSettings(const UserSettings& s);

// Where the player's files live: the folder of the config.ini the game
// reads (followed through a link, as the installed game has it), or the
// working directory.
std::string UserFolder();

// At start, after config.ini: reads the file from UserFolder(), applies it
// and overrides the window's size and form with what it holds. Also
// turns storing on (a game never started through here, such as a test,
// writes no file unless it calls SetUserSettingsPath).
void ReadUserSettings(int& width, int& height, bool& fullscreen);
// Once the window is made: its size and form as it really came out are
// the start's own, not a change of the player's. A refused full-screen
// mode falls back to a window; that fallback is not written down.
void SettleWindowSettings();
// Stores to `path` from now on; empty turns storing off and forgets what
// was read.
void SetUserSettingsPath(std::string path);
// Writes the file when a setting differs from what was last read or
// written; a failed write is logged once and retried at the next change.
void StoreUserSettings();
