// The campaign: the levels of the menu's level page, in their order, and
// the player's progress through them, kept between starts in a progress
// file beside the settings file. The level items that belong to the
// campaign are those whose value is "Level" (MENUITEMVALUE=Level) and whose
// command loads a level; a menu without them has no campaign, and then
// nothing here changes how the game plays.
//
// The file: a first line "KWARNEL PROGRESS 1", then one line per won level,
// WON=<best time in ms> <best score> <level path>. A missing file is a new
// player; a broken one is logged in one line and skipped line by line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct MenuPage;

struct LevelRecord {
    std::string level;        // the path the menu loads it by
    uint32_t bestTimeMs = 0;  // the shortest play that won it
    int32_t bestScore = 0;    // the highest score it was won with
    bool operator==(const LevelRecord&) const = default;
};

struct CampaignProgress {
    std::vector<LevelRecord> won;  // in the order first won

    const LevelRecord* Find(std::string_view level) const;
    // Adds the level, or improves its best time and best score.
    void RecordWin(const std::string& level, uint32_t timeMs, int32_t score);
    bool operator==(const CampaignProgress&) const = default;
};

inline constexpr std::string_view kProgressHeader = "KWARNEL PROGRESS 1";
inline constexpr const char* kProgressFile = "progress.ini";

struct ParsedProgress {
    CampaignProgress progress;
    bool headerOk = false;
    uint32_t badLines = 0, firstBadLine = 0;
};

// Pure: no log, no globals. A level listed twice keeps the best of both.
ParsedProgress ParseProgress(std::string_view bytes);
std::string FormatProgress(const CampaignProgress& p);

extern CampaignProgress gProgress;

// At start: reads the file from the player's folder and writes there from
// now on. SetProgressPath("") forgets the progress and writes nothing.
void ReadProgress();
void SetProgressPath(std::string path);
// Records a won level and writes the file (a failure is logged).
void RecordLevelWin(const std::string& level, uint32_t timeMs, int32_t score);

// The campaign's levels, in menu order: the path after "LoadLevel " of
// every item valued "Level".
std::vector<std::string> CampaignLevels(const std::vector<MenuPage>& pages);
// The same for the game's menu.
std::vector<std::string> CampaignLevels();
// The first level not won yet; the first level when all are won; empty
// without a campaign.
std::string ContinueLevel(const std::vector<std::string>& levels, const CampaignProgress& p);
// The level after `level` in the campaign; empty after the last or for a
// level outside it.
std::string LevelAfter(const std::vector<std::string>& levels, std::string_view level);
// A time of play as minutes and seconds: "1:23".
std::string PlayTimeText(uint32_t ms);
// How the level page shows a won level: "1:23, 4500 pkt".
std::string LevelRecordText(const LevelRecord& r);
// The level path an item's command loads, or empty.
std::string LoadedLevel(std::string_view action);

// Starts a level as the LoadLevel command does (the game running before
// goes on when the start fails) and starts timing its play.
void StartCampaignLevel(const std::string& level);
