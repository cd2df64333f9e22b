#include "ui/comfort_commands.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/comfort_settings.h"
#include "base/frame_clock.h"
#include "base/log_file.h"
#include "base/platform/platform.h"
#include "base/number_scanner.h"
#include "audio/sound.h"
#include "base/screen.h"
#include "base/settings.h"
#include "base/translation.h"
#include "ui/campaign.h"
#include "ui/gui.h"
#include "ui/option_values.h"
#include "ui/console.h"

namespace {

// The switches print their state in every form: typed in the console or
// chosen in the menu, the player sees what the setting now is. Empty
// toggles, "1" turns on, anything else off.
bool SwitchValue(const std::string& arg, bool value) { return arg.empty() ? !value : arg == "1"; }

// Yaw d: d degrees of turn per pixel of horizontal mouse motion, from just
// above 0 up to 10 (0.1 is the classic feel).
// The steps "Yaw +" and "Yaw -" move through (a menu click cycles).
constexpr float kSensitivitySteps[] = {0.05f, 0.1f, 0.15f, 0.2f, 0.3f, 0.5f, 0.75f, 1.0f};

float NextSensitivity(float now, bool up) {
    if (up) {
        for (float s : kSensitivitySteps)
            if (s > now) return s;
        return kSensitivitySteps[0];  // past the last: round again from the first
    }
    float below = kSensitivitySteps[0];
    for (float s : kSensitivitySteps)
        if (s < now) below = s;
    return below;
}

void Yaw(Console& c, const std::string& a) {
    if (a == "+" || a == "-") {
        gComfort.mouseSensitivity = NextSensitivity(gComfort.mouseSensitivity, a == "+");
        c.Print(TRF("Czulosc myszy ustawiona na %s", OptionValueText("Yaw", "")));
        return;
    }
    if (!ScanSensitivity(a, gComfort.mouseSensitivity)) {
        c.Print(TR("Czulosc myszy musi byc wieksza od 0 i nie wieksza od 10"));
        return;
    }
    c.Print(TRF("Czulosc myszy ustawiona na %s", a));
}

void Vsync(Console& c, const std::string& a) {
    const bool on = SwitchValue(a, gComfort.vsync != 0);  // unset counts as on, as the driver starts
    // What the driver refuses is not kept, so the next switch starts from
    // what holds.
    if (!platform().SetSwapInterval(on ? 1 : 0)) {
        ApplyVsyncRefused();
        c.Print(TR("Sterownik nie pozwala zmienic synchronizacji pionowej"));
        return;
    }
    gComfort.vsync = on ? 1 : 0;
    c.Print(on ? TR("Synchronizacja pionowa wlaczona") : TR("Synchronizacja pionowa wylaczona"));
}

void Pacing(Console& c, const std::string& a) {
    gFrameClock.steadyRate = SwitchValue(a, gFrameClock.steadyRate);
    c.Print(gFrameClock.steadyRate ? TR("Stale tempo gry wlaczone") : TR("Stale tempo gry wylaczone"));
}

void Panorama(Console& c, const std::string& a) {
    gComfort.widescreen = SwitchValue(a, gComfort.widescreen);
    c.Print(gComfort.widescreen ? TR("Obraz panoramiczny wlaczony") : TR("Obraz panoramiczny wylaczony"));
}

// A volume: a number from 0 to 100 sets it, "-" lowers it by 10 and "+"
// or nothing raises it by 10, from 100 round to 0 (a menu click cycles).
// Anything else leaves it and says what is allowed.
bool NewVolume(const std::string& a, int now, int& out) {
    if (a.empty() || a == "+") out = now >= 100 ? 0 : std::min(100, now + 10);
    else if (a == "-") out = std::max(0, now - 10);
    else {
        const int v = ScanInt(a);
        if (v < 0 || v > 100 || a.find_first_not_of("0123456789") != std::string::npos) return false;
        out = v;
    }
    return true;
}

void Volume(Console& c, const std::string& a) {
    int v = 0;
    if (!NewVolume(a, gSound.MasterVolume(), v)) {
        c.Print(TR("Glosnosc musi byc liczba od 0 do 100"));
        return;
    }
    gSound.SetVolumes(v, gSound.EffectsVolume());
    c.Print(TRF("Glosnosc ustawiona na %d", v));
}

void VolumeEffects(Console& c, const std::string& a) {
    int v = 0;
    if (!NewVolume(a, gSound.EffectsVolume(), v)) {
        c.Print(TR("Glosnosc musi byc liczba od 0 do 100"));
        return;
    }
    gSound.SetVolumes(gSound.MasterVolume(), v);
    c.Print(TRF("Glosnosc efektow ustawiona na %d", v));
}

// VideoMode WxH sets the window's size (or the full-screen mode's); with
// no argument it moves to the next smaller size the display offers, from
// the smallest round to the largest.
void VideoMode(Console& c, const std::string& a) {
    int w = 0, h = 0;
    if (a.empty()) {
        const auto sizes = platform().DisplaySizes();
        if (sizes.empty()) {
            c.Print(TR("Ekran nie podaje dostepnych rozmiarow"));
            return;
        }
        size_t next = 0;
        for (size_t i = 0; i < sizes.size(); ++i)
            if (sizes[i] == std::pair{gScreen.GetWidth(), gScreen.GetHeight()}) next = (i + 1) % sizes.size();
        w = sizes[next].first;
        h = sizes[next].second;
    } else {
        const size_t x = a.find('x');
        if (x != std::string::npos) {
            w = ScanInt(a.substr(0, x));
            h = ScanInt(a.substr(x + 1));
        }
    }
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    if (w < 160 || h < 120 || w > 16384 || h > 16384 || !gScreen.SetSize(w, h)) {
        c.Print(TRF("Nie mozna ustawic rozmiaru %s", a.empty() ? size : a));
        return;
    }
    c.Print(TRF("Rozmiar obrazu ustawiony na %s", size));
}

// Full screen as one switch, for the menu's one item.
void VideoFull(Console& c, const std::string& a) {
    const bool on = SwitchValue(a, gScreen.IsFullScreen());
    if (on) gScreen.EnableFullScreen();
    else gScreen.DisableFullScreen();
    c.Print(gScreen.IsFullScreen() ? TR("Pelny ekran wlaczony") : TR("Pelny ekran wylaczony"));
}

// Hardness 0, 1 or 2 sets the difficulty (easy, normal, hard); with no
// argument or "+" it moves to the next, from hard round to easy (a menu
// click cycles). It holds from the next enemy shot and health pick-up on.
void Hardness(Console& c, const std::string& a) {
    if (a.empty() || a == "+") {
        gSettings.difficulty = (std::clamp(gSettings.difficulty, 0, 2) + 1) % 3;
    } else if (a == "0" || a == "1" || a == "2") {
        gSettings.difficulty = a[0] - '0';
    } else {
        c.Print(TR("Poziom trudnosci musi byc liczba od 0 do 2"));
        return;
    }
    c.Print(TRF("Poziom trudnosci ustawiony na %s", OptionValueText("Hardness", "")));
}

// Play: the campaign from where the player left it. "Play next": the
// level after the one whose result page is shown.
void Play(Console& c, const std::string& a) {
    if (a == "next") {
        if (gGUI.levelAfterResult.empty()) {
            c.Print(TR("Nie ma nastepnego poziomu"));
            return;
        }
        StartCampaignLevel(std::exchange(gGUI.levelAfterResult, std::string()));
        return;
    }
    const std::string level = ContinueLevel(CampaignLevels(), gProgress);
    if (level.empty()) {
        c.Print(TR("Menu nie ma kampanii"));
        return;
    }
    StartCampaignLevel(level);
}

// Jezyk pl or en: the language of the menu, the HUD and the replies; with
// no argument the other one (a menu click switches). The reply already
// comes in the new language.
void Jezyk(Console& c, const std::string& a) {
    const std::optional<Language> want =
        a.empty() ? (CurrentLanguage() == Language::Polish ? Language::English : Language::Polish) : LanguageFromCode(a);
    if (!want) {
        c.Print(TR("Jezyk musi byc pl albo en"));
        return;
    }
    if (!SetLanguage(*want)) {
        c.Print(TRF("Nie mozna wlaczyc jezyka %s", LanguageName(*want)));
        return;
    }
    c.Print(TRF("Jezyk ustawiony na %s", LanguageName(*want)));
}

// Hints: the goal line at a level's start and the fight's feedback.
void Hints(Console& c, const std::string& a) {
    gSettings.feedback = SwitchValue(a, gSettings.feedback);
    c.Print(gSettings.feedback ? TR("Wskazowki i efekty wlaczone") : TR("Wskazowki i efekty wylaczone"));
}

using Handler = void (*)(Console&, const std::string&);
constexpr Handler kHandlers[kComfortCommandCount] = {Yaw,       Vsync,     Pacing, Panorama, Volume,   VolumeEffects,
                                                     VideoMode, VideoFull, Play,   Jezyk,    Hardness, Hints};

} // namespace

const std::array<std::string, kComfortCommandCount>& ComfortCommandNames() {
    static const std::array<std::string, kComfortCommandCount> names = {"Yaw",          "Vsync",     "Pacing",
                                                                              "Panorama",     "Volume",    "VolumeEffects",
                                                                              "VideoMode",    "VideoFull", "Play",
                                                                              "Jezyk",     "Hardness", "Hints"};
    return names;
}

bool ComfortCommandMatches(const std::string& name, const std::string& text) {
    return name.compare(0, text.size(), text) == 0;
}

bool RunComfortCommand(Console& console, const std::string& word, const std::string& argument) {
    const auto& names = ComfortCommandNames();
    for (size_t i = 0; i < kComfortCommandCount; ++i)
        if (names[i] == word) {
            kHandlers[i](console, argument);
            return true;
        }
    return false;
}
