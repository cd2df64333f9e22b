// A game in progress as bytes, and back. A save holds everything the next
// update step reads, so that a loaded game plays on exactly as the saved
// one would have: the player, every actor, the weapons and pick-ups lying
// in the level, the projectiles in flight, the effects, the goals'
// actors, the outcome, the dice, the step counter and the settings that
// change the game. Models are kept by file name and the pointers between
// objects (targets, owners) by index: -1 none, 0 the player, 1 + i the
// actor list's entry i.
//
// The file: the magic "KWRNSAVE", a version, the header (the level file,
// its name, when it was saved, the time played, and the size and checksum
// of the level and of every definition and model file it names), the
// body, and a checksum of all of it. Every number is little-endian of a
// fixed width; floats are kept as their bits, so a loaded game is the
// saved one to the bit.
//
// Loading: ParseSave and CheckSaveFiles take the file apart and compare it
// with the files present without touching the play; ReadPlayState then
// proves the body whole on a scratch play before the real one is touched.
// Only then does the caller start the level from its file afresh (which
// builds its GL resources and loads its models) and ReadPlayState puts the
// saved objects in place of the fresh ones.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PlayState;

inline constexpr char kSaveMagic[8] = {'K', 'W', 'R', 'N', 'S', 'A', 'V', 'E'};
inline constexpr uint32_t kSaveVersion = 1;
// Larger than any save of a level within the cell limit; a larger file is
// not ours.
inline constexpr size_t kMaxSaveBytes = 64u << 20;

struct SavedFile {
    std::string path;
    uint64_t size = 0;
    uint64_t checksum = 0;  // FNV-1a, 64 bits
    bool operator==(const SavedFile&) const = default;
};

struct SaveHeader {
    std::string levelPath;   // as the level was started
    std::string levelName;   // as the level calls itself (code page 1250)
    int64_t savedAt = 0;     // seconds since 1970, UTC
    uint32_t playMs = 0;     // the time played in the level when saved
    bool campaignPlay = false;  // started by Kontynuuj: a win leads on
    std::vector<SavedFile> files;  // the level first
    bool operator==(const SaveHeader&) const = default;
};

struct ParsedSave {
    bool ok = false;
    std::string error;       // why not, in code page 1250
    SaveHeader header;
    std::string_view body;   // into the bytes given to ParseSave
};

// The FNV-1a checksum of `bytes`.
uint64_t SaveChecksum(std::string_view bytes);

// The level file and the definition and model files it names, each read
// now; files that cannot be read are left out (the level then did not
// load them either).
std::vector<SavedFile> LevelFiles(const std::string& levelPath);

// The play as bytes (the body of a save). False, with `why` set, when the
// play holds something a save cannot keep (an object of a kind the game
// does not make, a value no game reaches).
bool WritePlayState(const PlayState& play, std::string& body, std::string& why);
// A whole save file of `play` with `header`.
std::string FormatSave(const SaveHeader& header, std::string_view body);

// Pure: no log, no globals, no file. The magic, the version, the header
// and the closing checksum; the body is checked by ReadPlayState.
ParsedSave ParseSave(std::string_view bytes);
// Compares the header's files with the files present; empty when all
// match, else the reason in code page 1250.
std::string CheckSaveFiles(const SaveHeader& header);

// Reads `body` into `into`. With `live` false, `into` is a scratch play
// (models are not looked up): false and `why` when the body is not whole
// and sound. With `live` true, `into` holds the level freshly started from
// the save's level file; its objects are replaced by the saved ones and
// their models looked up by name. A body a scratch read accepted is never
// refused live.
bool ReadPlayState(std::string_view body, PlayState& into, bool live, std::string& why);
