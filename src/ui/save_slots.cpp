/*
 * Saves the running level to a file and resumes one from it, by path, by slot or by console
 * command. RunSaveCommand turns a command into a slot, SaveToSlot and LoadFromSlot turn the slot
 * into a path, and SaveGameFile and LoadGameFile do the work on gPlay, gLevel and gGUI. A refused
 * save or load is reported on the console, in the log and on the screen. SetSaveFolder must come
 * first: while the folder is empty, slots are refused. SlotText words the slots for the menu from
 * a cache that SaveToSlot clears.
 */
#include "ui/save_slots.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

#include "base/frame_clock.h"
#include "base/keyed_file.h"
#include "base/log_file.h"
#include "base/text.h"
#include "base/translation.h"
#include "play/outcome.h"
#include "play/play_state.h"
#include "play/save_game.h"
#include "ui/console.h"
#include "ui/gui.h"
#include "weapons/bullet.h"

namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

// The menu's texts of the slots, read from the files once and after every
// save to them.
struct SlotCache {
    // False means the file has still to be looked at; assigning {} to an entry brings it back to
    // that.
    bool read = false;
    std::string text;
};
// The slot is the index and is not checked here: callers first make sure of it through ValidSlot
// or a non-empty SlotPath.
SlotCache& CacheOf(int slot) {
    static SlotCache cache[kSaveSlots + 1];
    return cache[slot];
}

bool ValidSlot(int slot) { return slot >= kQuickSlot && slot <= kSaveSlots; }

// A line on the console and in the log, and the short form on the screen.
void Report(const std::string& line, const std::string& screen, bool error) {
    gGUI.console.Print(line);
    if (error) gLogFile.Error(line);
    else gLogFile.Message(line);
    gGUI.AddMessage(screen, 2500, -1, -1, 1.5f, 1.5f, 1, error ? 0.4f : 1, error ? 0.4f : 1);
}

void RefuseSave(const std::string& why) {
    Report(CP("Nie można zapisać gry: ") + why, TR("Nie można zapisać gry"), true);
}

void RefuseLoad(const std::string& path, const std::string& why) {
    Report(CP("Nie można wczytać gry ") + path + ": " + why, TR("Nie można wczytać gry"), true);
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Short enough for the menu's page: "Laboratorium 18.12 07:30 3:12" (the
// level's name cut at 12 characters, the day and time saved, the time played).
std::string HeaderText(const SaveHeader& h) {
    const std::time_t t = std::time_t(h.savedAt);
    std::tm local{};
    localtime_r(&t, &local);
    // 192000 ms gives 192 seconds, shown as "3:12". Minutes are not carried into hours: 75 minutes
    // read "75:00".
    const uint32_t seconds = h.playMs / 1000;
    return h.levelName.substr(0, 12) + " " + TwoDigits(local.tm_mday) + "." + TwoDigits(local.tm_mon + 1) + " " +
           TwoDigits(local.tm_hour) + ":" + TwoDigits(local.tm_min) + " " + std::to_string(seconds / 60) + ":" +
           TwoDigits(int(seconds % 60));
}

std::string Fixed(float v) {
    char b[32];
    // snprintf cuts a huge value to 31 characters instead of running past the buffer.
    std::snprintf(b, sizeof b, "%.3f", double(v));
    return b;
}

std::string At(const mathVector& p) { return Fixed(p.x) + " " + Fixed(p.z); }

bool SlotArgument(const std::string& a, int& slot) {
    char* end = nullptr;
    const long n = std::strtol(a.c_str(), &end, 10);
    // The whole argument must be a number: `*end` refuses "3x". The empty text needs its own test,
    // as strtol reads it as 0 with nothing left over. The range is tested on the long, before
    // narrowing, and `slot` is left alone on failure.
    if (a.empty() || *end || n < kQuickSlot || n > kSaveSlots) return false;
    slot = int(n);
    return true;
}

}  // namespace

void SetSaveFolder(std::string folder) {
    Folder() = std::move(folder);
    // The cached texts describe files of the previous folder.
    for (int s = kQuickSlot; s <= kSaveSlots; ++s) CacheOf(s) = {};
}

const std::string& SaveFolder() { return Folder(); }

// An empty path stands for an unknown slot or for saving being off, and callers test for it. With
// the folder "saves", slot 1 is "saves/save1.sav" and the quick slot "saves/quick.sav".
std::string SlotPath(int slot) {
    if (!ValidSlot(slot) || Folder().empty()) return "";
    return Folder() + "/" + (slot == kQuickSlot ? std::string("quick") : "save" + std::to_string(slot)) + ".sav";
}

bool SaveGameFile(const std::string& path) {
    if (!gLevel.IsLoaded()) {
        RefuseSave(CP("żadna gra nie trwa"));
        return false;
    }
    if (!gGUI.gameRunning) {
        RefuseSave(CP("gra jest zatrzymana"));
        return false;
    }
    if (gGUI.IsBannerShown() || levelOutcome != LevelOutcome::None) {
        RefuseSave(CP("poziom jest już rozstrzygnięty"));
        return false;
    }
    std::string body, why;
    // The body is built before anything touches the disk, so a play that cannot be written leaves
    // an existing save as it was.
    if (!WritePlayState(gPlay, body, why)) {
        RefuseSave(why);
        return false;
    }
    SaveHeader h;
    h.levelPath = gLevel.fileName;
    h.levelName = gLevel.GetName();
    h.savedAt = int64_t(std::time(nullptr));
    h.playMs = gGUI.levelPlayMs;
    h.campaignPlay = gGUI.campaignPlay;
    // Goes into the header that LoadGameFile later passes to CheckSaveFiles; an empty list would
    // leave nothing to compare.
    h.files = LevelFiles(h.levelPath);
    if (h.files.empty()) {
        RefuseSave(CP("nie można odczytać pliku poziomu ") + h.levelPath);
        return false;
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // With `ec` a failure does not throw. It needs no test of its own: without the folder the
    // write below fails and is reported.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!WriteFileAtomically(path, FormatSave(h, body))) {
        RefuseSave(CP("nie można zapisać pliku ") + path);
        return false;
    }
    Report(CP("Zapisano grę: ") + path, TR("Gra zapisana"), false);
    gLogFile.Message(PlayStateLine());
    return true;
}

// The file is read, parsed, compared with the level's files and tried on a scratch play before
// StartLevelFile is called, so a refusal up to there leaves the running game alone.
bool LoadGameFile(const std::string& path) {
    std::string bytes;
    const ReadResult read = ReadWholeFile(path, bytes, kMaxSaveBytes);
    if (read != ReadResult::Ok) {
        RefuseLoad(path, read == ReadResult::Missing ? CP("nie ma takiego zapisu") : CP("nie można odczytać pliku"));
        return false;
    }
    const ParsedSave save = ParseSave(bytes);
    if (!save.ok) {
        RefuseLoad(path, save.error);
        return false;
    }
    if (const std::string changed = CheckSaveFiles(save.header); !changed.empty()) {
        RefuseLoad(path, changed);
        return false;
    }
    // The whole body on a scratch play first: the play running now is not
    // touched by a save that would fail half-way.
    std::string why;
    // The scratch play is made on the heap and is gone again once this condition has been
    // evaluated.
    if (!ReadPlayState(save.body, *std::make_unique<PlayState>(), false, why)) {
        RefuseLoad(path, CP("zapis uszkodzony (") + why + ")");
        return false;
    }
    gGUI.StartLevelFile(save.header.levelPath, save.header.campaignPlay);
    // StartLevelFile's success is judged by its effects. Comparing the path catches the case where
    // a level is loaded but not the one saved.
    if (!gGUI.gameRunning || !gLevel.IsLoaded() || gLevel.fileName != save.header.levelPath) {
        RefuseLoad(path, CP("poziom się nie wczytał"));
        return false;
    }
    // Must follow the level start, whose fresh play it overwrites with the saved one. The same
    // body has already been read through above, so the result is not tested again.
    ReadPlayState(save.body, gPlay, true, why);
    // Set after the level start, so that nothing done there can replace the saved play time.
    gGUI.levelPlayMs = save.header.playMs;
    gGUI.playTick = gFrameClock.lastFrameTick;
    Report(CP("Wczytano grę: ") + path, TR("Gra wczytana"), false);
    // SaveGameFile logs this line too, so the state after loading can be compared with the one
    // saved.
    gLogFile.Message(PlayStateLine());
    return true;
}

// Where the player, the projectiles and the enemies are, readable, and a
// checksum of everything a save would keep, so that two lines are equal
// only when the plays are equal to the bit.
std::string PlayStateLine() {
    const weWeapon* held = gPlayer.WeaponAt(gPlayer.currentSlot);
    std::string s = "STAN( krok " + std::to_string(gPlay.steps) + " ): gracz " + At(gPlayer.body.position) + " " +
                    Fixed(gPlayer.angle) + ", zdrowie " + Fixed(gPlayer.health) + CP(", broń ") +
                    (held && held->owned ? held->name : "-") + "; pociski " + std::to_string(gBulletList.Size()) + ":";
    for (size_t i = 0; i < gBulletList.Size(); ++i)
        s += std::string(dynamic_cast<const weBullRocket*>(gBulletList[i]) ? " rakieta " : " pocisk ") +
             At(gBulletList[i]->body.position) + ";";
    s += " wrogowie:";
    for (size_t i = 0; i < gActorList.Size(); ++i)
        if (gActorList[i]->kind == kKindEnemy)
            s += " " + At(gActorList[i]->body.position) + " " + Fixed(gActorList[i]->health) + ";";
    std::string body, why;
    char sum[24] = "-";
    // Sums the same body a save would hold, without its header, so the time of saving does not
    // change the result. If the body cannot be written, the "-" stays.
    if (WritePlayState(gPlay, body, why))
        std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(SaveChecksum(body)));
    return s + CP(" skrót ") + sum;
}

bool SaveToSlot(int slot) {
    const std::string path = SlotPath(slot);
    if (path.empty()) {
        RefuseSave(CP("zapisywanie wyłączone"));
        return false;
    }
    const bool saved = SaveGameFile(path);
    // Cleared after a failed save as well; that costs one more read of the file and keeps the text
    // true to the disk.
    CacheOf(slot) = {};
    return saved;
}

bool LoadFromSlot(int slot) {
    const std::string path = SlotPath(slot);
    if (path.empty()) {
        RefuseLoad(path, CP("zapisywanie wyłączone"));
        return false;
    }
    return LoadGameFile(path);
}

std::string SlotText(int slot) {
    if (!ValidSlot(slot)) return "";
    SlotCache& c = CacheOf(slot);
    if (!c.read) {
        // Set before the read, so a missing or damaged file is not tried again each time the menu
        // asks, which it does for each item in both UpdateItems and Draw.
        c.read = true;
        std::string bytes;
        const std::string path = SlotPath(slot);
        if (path.empty() || ReadWholeFile(path, bytes, kMaxSaveBytes) != ReadResult::Ok) {
            c.text = N_("pusty");
        } else {
            // Only the file itself is parsed here. CheckSaveFiles is not called, so a slot that
            // shows a level can still be refused on loading.
            const ParsedSave save = ParseSave(bytes);
            c.text = save.ok ? HeaderText(save.header) : N_("uszkodzony");
        }
    }
    return Tr(c.text);  // "pusty" and "uszkodzony" in the language shown now
}

// True means the word was a save command, not that it succeeded: a bad argument or a refused save
// also gives true.
bool RunSaveCommand(Console& console, const std::string& word, const std::string& argument) {
    if (!IsSaveCommand(word)) return false;
    // "SaveGame" and the first of SaveCommandNames save, and every other save command loads, so
    // the order of that list matters.
    const bool save = word == "SaveGame" || word == SaveCommandNames()[0];
    // Without an argument the command means the quick slot.
    int slot = kQuickSlot;
    if (!argument.empty() && !SlotArgument(argument, slot)) {
        console.Print(TRF("Miejsce zapisu od 0 (szybki zapis) do %d", kSaveSlots));
        return true;
    }
    if (save) SaveToSlot(slot);
    else LoadFromSlot(slot);
    return true;
}
