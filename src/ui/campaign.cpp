/*
 * Keeps the won levels in gProgress and works out from the menu's items which level to play next.
 * ReadProgress sets the path first and replaces gProgress when the file's header is right;
 * RecordLevelWin updates gProgress, then rewrites the whole file from it. Loaded records and new
 * wins both go through RecordWin, so they merge alike. Menu and progress meet in the level path
 * alone, compared character for character.
 */
#include "ui/campaign.h"

#include <algorithm>
#include <charconv>

#include "base/keyed_file.h"
#include "base/log_file.h"
#include "base/text.h"
#include "base/translation.h"
#include "ui/gui.h"
#include "ui/user_settings.h"

// Defined here rather than with the long-lived objects: nothing reads it
// before the entry runs, and a vector needs no order of construction.
CampaignProgress gProgress;

namespace {

// Empty until SetProgressPath gives it a value; while it is empty, Write returns at once and wins
// stay in memory.
std::string& ProgressPath() {
    static std::string path;
    return path;
}

std::string Tag(const std::string& path) { return "POSTEPY( " + path + " ): "; }

// The whole text must be the number: "12x" stops at the x and fails, as do an empty text, a
// leading space and a value too large for T.
template <class T>
bool ReadNumber(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// "<ms> <score> <path>": the path last, so it may hold any character.
bool ReadRecord(std::string_view v, LevelRecord& r) {
    // For "83000 4500 maps/a b" the spaces found are a = 5 and b = 10, so the level is everything
    // from 11 on, its own space included.
    const size_t a = v.find(' ');
    const size_t b = a == std::string_view::npos ? a : v.find(' ', a + 1);
    if (b == std::string_view::npos || b + 1 >= v.size()) return false;
    r.level = std::string(v.substr(b + 1));
    // A control character would not survive the line it is written on.
    for (unsigned char ch : r.level)
        if (ch < 0x20) return false;
    return ReadNumber(v.substr(0, a), r.bestTimeMs) && ReadNumber(v.substr(a + 1, b - a - 1), r.bestScore);
}

void Write(const std::string& path) {
    if (path.empty()) return;
    if (!WriteFileAtomically(path, FormatProgress(gProgress)))
        gLogFile.Error(Tag(path) + CP("nie można zapisać postępów"));
}

} // namespace

// The pointer leads into `won`, so it holds only until the vector next changes: a first win of
// another level may move the records.
const LevelRecord* CampaignProgress::Find(std::string_view level) const {
    for (const LevelRecord& r : won)
        if (r.level == level) return &r;
    return nullptr;
}

// Time and score improve separately, so a record may join two plays: 90000 ms with 4000 points,
// then 80000 ms with 3000, leaves 80000 and 4000.
void CampaignProgress::RecordWin(const std::string& level, uint32_t timeMs, int32_t score) {
    for (LevelRecord& r : won)
        if (r.level == level) {
            r.bestTimeMs = std::min(r.bestTimeMs, timeMs);
            r.bestScore = std::max(r.bestScore, score);
            return;
        }
    won.push_back({level, timeMs, score});
}

ParsedProgress ParseProgress(std::string_view bytes) {
    ParsedProgress out;
    const KeyedFile file = ParseKeyedFile(bytes, kProgressHeader);
    out.headerOk = file.headerOk;
    out.badLines = file.badLines;
    out.firstBadLine = file.firstBadLine;
    for (const KeyedLine& line : file.lines) {
        // A fresh record for each line, because ReadRecord may fail with some fields already
        // filled.
        LevelRecord r;
        if (line.key == "WON" && ReadRecord(line.value, r)) {
            out.progress.RecordWin(r.level, r.bestTimeMs, r.bestScore);
            continue;
        }
        if (out.badLines++ == 0 || line.lineNumber < out.firstBadLine) out.firstBadLine = line.lineNumber;
    }
    return out;
}

std::string FormatProgress(const CampaignProgress& p) {
    std::vector<KeyedLine> lines;
    for (const LevelRecord& r : p.won)
        lines.push_back({"WON", std::to_string(r.bestTimeMs) + " " + std::to_string(r.bestScore) + " " + r.level, 0});
    return FormatKeyedFile(kProgressHeader, lines);
}

void SetProgressPath(std::string path) {
    ProgressPath() = std::move(path);
    gProgress = CampaignProgress();
}

void ReadProgress() {
    const std::string path = UserFolder() + "/" + kProgressFile;
    // Done before the read, so every early return below leaves empty progress and a path that the
    // next win is written to.
    SetProgressPath(path);
    std::string bytes;
    const ReadResult read = ReadWholeFile(path, bytes);
    if (read == ReadResult::Missing) return;
    if (read == ReadResult::Unreadable) {
        gLogFile.Error(Tag(path) + CP("nie można odczytać pliku, gra zaczyna bez postępów"));
        return;
    }
    const ParsedProgress parsed = ParseProgress(bytes);
    if (!parsed.headerOk) {
        gLogFile.Error(Tag(path) + CP("to nie jest plik postępów gry, gra zaczyna bez postępów"));
        return;
    }
    if (parsed.badLines > 0)
        gLogFile.Error(Tag(path) + CP("pominięte błędne wiersze: ") + std::to_string(parsed.badLines) +
                       CP(", pierwszy w wierszu ") + std::to_string(parsed.firstBadLine));
    gProgress = parsed.progress;
}

void RecordLevelWin(const std::string& level, uint32_t timeMs, int32_t score) {
    gProgress.RecordWin(level, timeMs, score);
    Write(ProgressPath());
}

std::string LoadedLevel(std::string_view action) {
    constexpr std::string_view kLoad = "LoadLevel ";
    if (!action.starts_with(kLoad)) return {};
    // The console takes one word as the path.
    std::string_view path = action.substr(kLoad.size());
    // Without a space find gives npos and substr keeps the whole rest. A second space right after
    // "LoadLevel " gives an empty path, which CampaignLevels leaves out.
    path = path.substr(0, path.find(' '));
    return std::string(path);
}

std::vector<std::string> CampaignLevels(const std::vector<MenuPage>& pages) {
    std::vector<std::string> levels;
    for (const MenuPage& page : pages)
        for (const MenuItem& item : page.items) {
            if (item.value != "Level") continue;
            std::string level = LoadedLevel(item.action);
            if (!level.empty()) levels.push_back(std::move(level));
        }
    return levels;
}

std::vector<std::string> CampaignLevels() { return CampaignLevels(gGUI.menu.pages); }

// Goes by menu order, not by the latest win: with the first and third of three levels won, it
// returns the second.
std::string ContinueLevel(const std::vector<std::string>& levels, const CampaignProgress& p) {
    for (const std::string& level : levels)
        if (!p.Find(level)) return level;
    return levels.empty() ? std::string() : levels.front();
}

std::string LevelAfter(const std::vector<std::string>& levels, std::string_view level) {
    // Written as i + 1 < size so that an empty list does not wrap below zero. A level listed twice
    // is followed from its first place.
    for (size_t i = 0; i + 1 < levels.size(); ++i)
        if (levels[i] == level) return levels[i + 1];
    return {};
}

// Part seconds are dropped and minutes never turn into hours: 83999 ms gives "1:23", 3600000 ms
// gives "60:00".
std::string PlayTimeText(uint32_t ms) {
    const uint32_t seconds = ms / 1000;
    const uint32_t s = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

std::string LevelRecordText(const LevelRecord& r) {
    return TRF("%s, %d pkt", PlayTimeText(r.bestTimeMs), r.bestScore);
}

void StartCampaignLevel(const std::string& level) { gGUI.StartLevelFile(level, true); }
