/*
 * Keeps two snapshots of the settings, what the file holds and what the game held at the last read
 * or write, and writes a live value only when it has moved away from the second. ReadUserSettings
 * applies the file and fills both; SettleWindowSettings then corrects the window part. After that
 * StoreUserSettings captures the globals, merges them with the snapshots and rewrites the whole
 * file if anything differs. They share one static Store, so the calls must come in that order.
 */
#include "ui/user_settings.h"

#include <charconv>
#include <filesystem>
#include <vector>

#include "audio/sound.h"
#include "base/comfort_settings.h"
#include "base/frame_clock.h"
#include "base/keyed_file.h"
#include "base/log_file.h"
#include "base/screen.h"
#include "base/settings.h"
#include "base/text.h"

namespace {

// Inclusive bounds that only the whole-number ReadValue looks at. An int32_t key listed with the
// default Range{} would accept nothing but 0, so it needs real bounds.
struct Range {
    int32_t lo = 0, hi = 0;
};

// The one list of keys: parsing, writing and merging all walk it.
template <class F>
void VisitFields(F&& f) {
    // The member pointer's type differs from row to row, so f must be generic; the optional's type
    // then picks the ReadValue or WriteValue overload.
    f("REFLECTIONS", &UserSettings::reflections, Range{});
    f("MOTIONBLUR", &UserSettings::motionBlur, Range{});
    f("SMOKE", &UserSettings::smoke, Range{});
    f("TEXDETAIL", &UserSettings::texDetail, Range{0, 2});
    f("FULLSCREEN", &UserSettings::fullScreen, Range{});
    f("WIDTH", &UserSettings::windowWidth, Range{160, 16384});
    f("HEIGHT", &UserSettings::windowHeight, Range{120, 16384});
    f("VSYNC", &UserSettings::vsync, Range{});
    f("STEADYRATE", &UserSettings::steadyRate, Range{});
    f("WIDESCREEN", &UserSettings::widescreen, Range{});
    f("MASTERVOLUME", &UserSettings::masterVolume, Range{0, 100});
    f("EFFECTSVOLUME", &UserSettings::effectsVolume, Range{0, 100});
    f("MOUSESENSITIVITY", &UserSettings::mouseSensitivity, Range{});
    f("DIFFICULTY", &UserSettings::difficulty, Range{0, 2});
    f("LANGUAGE", &UserSettings::language, Range{});
    f("FEEDBACK", &UserSettings::feedback, Range{});
}

// Values are strict: a value with anything more than the number (or the
// 0 / 1 of a switch) is not the game's own and is skipped.
bool ReadValue(std::string_view v, std::optional<bool>& out, Range) {
    if (v != "0" && v != "1") return false;
    out = v == "1";
    return true;
}

// Overflow is refused through ec and trailing text through end, which for "80x" stops at the x. On
// failure out is left alone, so an earlier good line for the same key still counts.
bool ReadValue(std::string_view v, std::optional<int32_t>& out, Range r) {
    int32_t n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n < r.lo || n > r.hi) return false;
    out = n;
    return true;
}

bool ReadValue(std::string_view v, std::optional<float>& out, Range) {
    float x = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
    // The range test is a negation so that NaN, which from_chars can parse and which fails both
    // comparisons, is refused too.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !(x > 0 && x <= 10)) return false;
    out = x;
    return true;
}

bool ReadValue(std::string_view v, std::optional<Language>& out, Range) {
    out = LanguageFromCode(v);
    return out.has_value();
}

std::string WriteValue(bool b) { return b ? "1" : "0"; }
std::string WriteValue(int32_t n) { return std::to_string(n); }
std::string WriteValue(Language l) { return LanguageCode(l); }
std::string WriteValue(float x) {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, x);  // shortest exact form
    return std::string(buffer, r.ptr);
}

struct Store {
    std::string path;
    UserSettings kept;      // what the file holds (read or last written)
    UserSettings baseline;  // what the game held right after start-up
    bool writeFailed = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string Tag(const std::string& path) { return "USTAWIENIA( " + path + " ): "; }

// A key stays in the file once there; a value the player changed joins it.
UserSettings Merge(const UserSettings& kept, const UserSettings& baseline, const UserSettings& now) {
    UserSettings out;
    // With MASTERVOLUME absent from kept and a baseline of 80, a live 80 leaves it absent and a
    // live 60 puts 60 in. Optionals are compared, so going from unset to set is a change as well.
    VisitFields([&](const char*, auto member, Range) {
        // What moved since the last read or write is the player's; the rest
        // stays as kept (a window the display would not give as asked is
        // not the player's choice).
        out.*member = now.*member != baseline.*member ? now.*member : kept.*member;
    });
    return out;
}

} // namespace

ParsedUserSettings ParseUserSettings(std::string_view bytes) {
    ParsedUserSettings out;
    const KeyedFile file = ParseKeyedFile(bytes, kUserSettingsHeader);
    out.headerOk = file.headerOk;
    out.badLines = file.badLines;
    out.firstBadLine = file.firstBadLine;
    for (const KeyedLine& line : file.lines) {
        bool used = false;
        VisitFields([&](const char* key, auto member, Range r) {
            if (!used && line.key == key) used = ReadValue(line.value, out.values.*member, r);
        });
        if (used) continue;
        if (out.badLines++ == 0 || line.lineNumber < out.firstBadLine) out.firstBadLine = line.lineNumber;
    }
    return out;
}

std::string FormatUserSettings(const UserSettings& s) {
    std::vector<KeyedLine> lines;
    VisitFields([&](const char* key, auto member, Range) {
        if ((s.*member).has_value()) lines.push_back({key, WriteValue(*(s.*member)), 0});
    });
    return FormatKeyedFile(kUserSettingsHeader, lines);
}

UserSettings CaptureUserSettings() {
    UserSettings s;
    s.reflections = gSettings.reflections;
    s.motionBlur = gSettings.motionBlur;
    s.smoke = gSettings.smoke;
    s.texDetail = gSettings.texDetail;
    s.fullScreen = gScreen.IsFullScreen();
    s.windowWidth = gScreen.GetWidth();
    s.windowHeight = gScreen.GetHeight();
    // Leaving a negative value unset keeps the driver's default from being written down as a
    // choice.
    if (gComfort.vsync >= 0) s.vsync = gComfort.vsync != 0;
    s.steadyRate = gFrameClock.steadyRate;
    s.widescreen = gComfort.widescreen;
    s.masterVolume = gSound.MasterVolume();
    s.effectsVolume = gSound.EffectsVolume();
    s.mouseSensitivity = gComfort.mouseSensitivity;
    s.language = CurrentLanguage();
    s.difficulty = gSettings.difficulty;
    s.feedback = gSettings.feedback;
    return s;
}

void ApplyUserSettings(const UserSettings& s) {
    if (s.reflections) gSettings.reflections = *s.reflections;
    if (s.motionBlur) gSettings.motionBlur = *s.motionBlur;
    if (s.smoke) gSettings.smoke = *s.smoke;
    // A level above texDetailMax is ignored, not clamped, yet stays in the file: with 2 stored and
    // a maximum of 1, the live value equals the baseline, so Merge returns the kept 2.
    if (s.texDetail && *s.texDetail <= gSettings.texDetailMax) gSettings.texDetail = *s.texDetail;
    if (s.vsync) gComfort.vsync = *s.vsync ? 1 : 0;
    if (s.steadyRate) gFrameClock.steadyRate = *s.steadyRate;
    if (s.widescreen) gComfort.widescreen = *s.widescreen;
    if (s.masterVolume || s.effectsVolume)
        gSound.SetVolumes(s.masterVolume.value_or(gSound.MasterVolume()),
                          s.effectsVolume.value_or(gSound.EffectsVolume()));
    if (s.mouseSensitivity) gComfort.mouseSensitivity = *s.mouseSensitivity;
    if (s.language) SetLanguage(*s.language);  // a catalogue that cannot be read is logged
    if (s.difficulty) gSettings.difficulty = *s.difficulty;
    if (s.feedback) gSettings.feedback = *s.feedback;
}

std::string UserFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path config = fs::canonical("config.ini", ec);
    if (ec) return ".";
    return config.parent_path().string();
}

void SetUserSettingsPath(std::string path) {
    Store& store = TheStore();
    store = Store();
    store.path = std::move(path);
    store.baseline = CaptureUserSettings();
}

void ReadUserSettings(int& width, int& height, bool& fullscreen) {
    const std::string path = UserFolder() + "/" + kUserSettingsFile;
    UserSettings kept;
    std::string bytes;
    const ReadResult read = ReadWholeFile(path, bytes);
    if (read == ReadResult::Unreadable) {
        gLogFile.Error(Tag(path) + CP("nie można odczytać pliku, zostają ustawienia z config.ini"));
    } else if (read == ReadResult::Ok) {
        const ParsedUserSettings parsed = ParseUserSettings(bytes);
        if (!parsed.headerOk) {
            gLogFile.Error(Tag(path) + CP("to nie jest plik ustawień gry, zostają ustawienia z config.ini"));
        } else {
            if (parsed.badLines > 0)
                gLogFile.Error(Tag(path) + CP("pominięte błędne wiersze: ") + std::to_string(parsed.badLines) +
                               CP(", pierwszy w wierszu ") + std::to_string(parsed.firstBadLine));
            kept = parsed.values;
        }
    }
    ApplyUserSettings(kept);
    // Must follow ApplyUserSettings: captured earlier, the file's own values would look like
    // changes made by the player.
    const UserSettings baseline = CaptureUserSettings();
    // The size counts only as a pair; with just one of WIDTH and HEIGHT in the file, the caller's
    // values stand.
    if (kept.windowWidth && kept.windowHeight) {
        width = *kept.windowWidth;
        height = *kept.windowHeight;
    }
    if (kept.fullScreen) fullscreen = *kept.fullScreen;
    // This resets the whole Store, so kept and baseline have to be filled in after it.
    SetUserSettingsPath(path);
    Store& store = TheStore();
    store.kept = kept;
    // The window is not made yet: its values come from what it will be.
    store.baseline = baseline;
    store.baseline.windowWidth = width;
    store.baseline.windowHeight = height;
    store.baseline.fullScreen = fullscreen;
}

void SettleWindowSettings() {
    Store& store = TheStore();
    const UserSettings now = CaptureUserSettings();
    // Only the window fields move; replacing the whole baseline would hide any other setting
    // changed since the read.
    store.baseline.fullScreen = now.fullScreen;
    store.baseline.windowWidth = now.windowWidth;
    store.baseline.windowHeight = now.windowHeight;
}

void StoreUserSettings() {
    Store& store = TheStore();
    // Slow motion turns motion blur on for its while only.
    if (store.path.empty() || slowMotion) return;
    const UserSettings merged = Merge(store.kept, store.baseline, CaptureUserSettings());
    if (merged == store.kept) return;
    if (!WriteFileAtomically(store.path, FormatUserSettings(merged))) {
        if (!store.writeFailed) gLogFile.Error(Tag(store.path) + CP("nie można zapisać ustawień"));
        // kept and baseline stay as they were, so the next call finds the same difference and
        // tries again. The flag only silences repeated log lines until a write succeeds.
        store.writeFailed = true;
        return;
    }
    store.writeFailed = false;
    store.kept = merged;
    // Later changes are measured from here. Without it, a volume taken from 80 to 60 and back to
    // 80 would equal the old baseline, and the file would stay at 60.
    store.baseline = CaptureUserSettings();
}
