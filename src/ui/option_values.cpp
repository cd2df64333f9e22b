/*
 * Looks up the present value of a setting by name and words it for the menu. MenuItemText is what
 * the menu calls: it translates the title, asks OptionValueText for the value and joins the two.
 * Values are read from the global objects on each call, so a changed setting shows without any
 * refresh; save slots differ, as SlotText keeps a cache. An empty text means there is no value to
 * show.
 */
#include "ui/option_values.h"

#include <algorithm>
#include <charconv>

#include "audio/sound.h"
#include "base/comfort_settings.h"
#include "base/frame_clock.h"
#include "base/screen.h"
#include "base/settings.h"
#include "base/text.h"
#include "base/translation.h"
#include "ui/campaign.h"
#include "ui/gui.h"
#include "ui/save_slots.h"

namespace {

std::string OnOff(bool on) { return on ? TR("wł.") : TR("wył."); }

std::string Level(int32_t detail) {
    switch (detail) {
    case 0: return TR("niskie");
    case 1: return TR("średnie");
    // Any value but 0 and 1 reads as high, negative ones included.
    default: return TR("wysokie");
    }
}

std::string Difficulty() {
    // Out of range plays as the nearest level (base/difficulty.h).
    if (gSettings.difficulty <= 0) return TR("łatwy");
    if (gSettings.difficulty >= 2) return TR("trudny");
    return TR("normalny");
}

std::string Sensitivity() {
    char buffer[32];
    // std::to_chars gives the shortest text that reads back as the same number, with a point in
    // any locale: 0.3 stays "0.3", where std::to_string would write "0.300000".
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, gComfort.mouseSensitivity);
    return std::string(buffer, r.ptr);
}

// Whole points of health as the status bar shows them, none below 0.
std::string HealthText(float h) {
    // The negated test sends NaN to "0" as well.
    if (!(h > 0)) return "0";
    // Capped before the conversion, so infinity cannot overflow the integer. The fraction is
    // dropped: 99.9 reads "99".
    return std::to_string(static_cast<int64_t>(std::min(h, 1e9f)));
}

} // namespace

// Kept by hand in step with the names compared in OptionValueText: a name added there must be
// added here too. The list is built on the first call and the reference stays valid afterwards.
const std::vector<std::string>& OptionValueNames() {
    static const std::vector<std::string> names = {
        "Reflection", "MotionBlur", "Smoke",         "WireFrame", "TexDLevel", "Vsync", "Pacing",
        "Panorama",   "Volume",     "VolumeEffects", "Yaw",       "VideoMode", "VideoFull", "Level",
        "Language",  "Hardness",  "Hints",     "ResultLevel", "ResultTime", "ResultKills", "ResultHealth", "Slot"};
    return names;
}

// `action` matters only for "Level" and "Slot", where the item's command tells which level or slot
// is meant.
std::string OptionValueText(const std::string& name, const std::string& action) {
    if (name == "Reflection") return OnOff(gSettings.reflections);
    if (name == "MotionBlur") return OnOff(gSettings.motionBlur);
    if (name == "Smoke") return OnOff(gSettings.smoke);
    if (name == "WireFrame") return OnOff(gSettings.wireframe);
    if (name == "TexDLevel") return Level(gSettings.texDetail);
    if (name == "Vsync") return OnOff(gComfort.vsync != 0);  // the driver's default is on
    if (name == "Pacing") return OnOff(gFrameClock.steadyRate);
    if (name == "Panorama") return OnOff(gComfort.widescreen);
    if (name == "Volume") return std::to_string(gSound.MasterVolume());
    if (name == "VolumeEffects") return std::to_string(gSound.EffectsVolume());
    if (name == "Yaw") return Sensitivity();
    if (name == "VideoMode") return std::to_string(gScreen.GetWidth()) + "x" + std::to_string(gScreen.GetHeight());
    if (name == "VideoFull") return OnOff(gScreen.IsFullScreen());
    // Each language by its own name, whatever language the menu is in.
    if (name == "Language") return LanguageName(CurrentLanguage());
    if (name == "Hardness") return Difficulty();
    if (name == "Hints") return OnOff(gSettings.feedback);
    if (name == "ResultLevel") return Tr(gGUI.result.levelName);  // as the HUD names it
    if (name == "ResultTime") return PlayTimeText(gGUI.result.timeMs);
    if (name == "ResultKills") return TRF("%d z %d", gGUI.result.killed, gGUI.result.enemies);
    if (name == "ResultHealth") return HealthText(gGUI.result.health);
    if (name == "Level") {
        const LevelRecord* r = gProgress.Find(LoadedLevel(action));
        return r ? LevelRecordText(*r) : std::string();
    }
    if (name == "Slot") {  // a save slot's item: "SaveGame 1", "LoadGame 0"
        const size_t blank = action.find(' ');
        // Takes all that follows the first blank and accepts a single digit: "SaveGame 1" asks for
        // slot 1, while "SaveGame" and "SaveGame 12" give no text.
        const std::string slot = blank == std::string::npos ? "" : action.substr(blank + 1);
        return slot.size() == 1 && slot[0] >= '0' && slot[0] <= '9' ? SlotText(slot[0] - '0') : std::string();
    }
    return {};
}

// UpdateItems measures this same text for the hover box that Draw prints, so a title of 5
// characters with a value of 3 counts as 10.
std::string MenuItemText(const std::string& title, const std::string& value, const std::string& action) {
    const std::string& shown = Tr(title);
    if (value.empty()) return shown;
    const std::string text = OptionValueText(value, action);
    return text.empty() ? shown : shown + ": " + text;
}
