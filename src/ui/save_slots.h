// The player's saved games: a quick slot (the quick save and quick load
// keys) and three slots of the menu's "Zapisz grę" and "Wczytaj grę"
// pages, each a file of play/save_game.h in the saves folder beside the
// player's settings. The console commands SaveGame and LoadGame take the
// slot's number (0 the quick slot).
//
// Saving is allowed while a level is played (also paused behind the menu
// or the console), never during a win or lose banner or without a level.
// A save that cannot be loaded (another version, a level file changed
// since, cut short, not a save at all) is refused with one line on the
// console and in the log, and the game running before goes on untouched.
#pragma once

#include <array>
#include <string>

class Console;

inline constexpr int kQuickSlot = 0;
inline constexpr int kSaveSlots = 3;  // besides the quick slot

// The folder saves go to from now on; empty turns saving off (a test, or a
// game never started through the entry).
void SetSaveFolder(std::string folder);
const std::string& SaveFolder();
// The file of a slot: quick.sav, save1.sav ...; empty for a slot that is
// not one or with saving off.
std::string SlotPath(int slot);

// Both print their line on the console and in the log, and a short
// message on the screen; true when done.
bool SaveToSlot(int slot);
bool LoadFromSlot(int slot);
// The same for any file (the tests' and the checker's way in).
bool SaveGameFile(const std::string& path);
bool LoadGameFile(const std::string& path);

// The play's state in one log line: "STAN( krok N ): " with the player,
// every projectile and every enemy, and " skrót " with the checksum of the
// bytes a save of the play would hold (16 hex digits; "-" when the play
// cannot be saved). A save and a load log it, and with STATELOG in
// config.ini's [KWARNEL] every that many steps: equal lines, equal plays.
std::string PlayStateLine();

// What the menu shows after a slot's title: "Posterunek 18.12 07:30 3:12"
// (level, day and time saved, time played) or "pusty"; kept from the last
// look at the file until a save.
std::string SlotText(int slot);

// The names a player types: the console completes them (typing "Zap" or
// "Zal" fills in the rest), and no classic command's completion changes, as
// no classic name holds a capital Z. Menu files may also name them SaveGame
// and LoadGame, which cannot be typed in full: "Sa" and "Lo" complete to
// SaveRndInfo and LoadLevel first.
inline const std::array<std::string, 2>& SaveCommandNames() {
    static const std::array<std::string, 2> names = {"Zapisz", "Zaladuj"};
    return names;
}
inline bool IsSaveCommand(const std::string& word) {
    return word == "SaveGame" || word == "LoadGame" || word == SaveCommandNames()[0] || word == SaveCommandNames()[1];
}
// Saves or loads a slot for any of the names above: false for another word.
bool RunSaveCommand(Console& console, const std::string& word, const std::string& argument);
