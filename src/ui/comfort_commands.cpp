#include "ui/comfort_commands.h"

#include "base/comfort_settings.h"
#include "base/frame_clock.h"
#include "base/log_file.h"
#include "base/platform/platform.h"
#include "base/number_scanner.h"
#include "ui/console.h"

namespace {

// The switches print their state in every form: typed in the console or
// chosen in the menu, the player sees what the setting now is. Empty
// toggles, "1" turns on, anything else off.
bool SwitchValue(const std::string& arg, bool value) { return arg.empty() ? !value : arg == "1"; }

// Yaw d: d degrees of turn per pixel of horizontal mouse motion, from just
// above 0 up to 10 (0.1 is the classic feel).
void Yaw(Console& c, const std::string& a) {
    if (!ScanSensitivity(a, gComfort.mouseSensitivity)) {
        c.Print("Czulosc myszy musi byc wieksza od 0 i nie wieksza od 10");
        return;
    }
    c.Print("Czulosc myszy ustawiona na " + a);
}

void Vsync(Console& c, const std::string& a) {
    const bool on = SwitchValue(a, gComfort.vsync != 0);  // unset counts as on, as the driver starts
    // What the driver refuses is not kept, so the next switch starts from
    // what holds.
    if (!platform().SetSwapInterval(on ? 1 : 0)) {
        ApplyVsyncRefused();
        c.Print("Sterownik nie pozwala zmienic synchronizacji pionowej");
        return;
    }
    gComfort.vsync = on ? 1 : 0;
    c.Print(on ? "Synchronizacja pionowa wlaczona" : "Synchronizacja pionowa wylaczona");
}

void Pacing(Console& c, const std::string& a) {
    gFrameClock.steadyRate = SwitchValue(a, gFrameClock.steadyRate);
    c.Print(gFrameClock.steadyRate ? "Stale tempo gry wlaczone" : "Stale tempo gry wylaczone");
}

void Panorama(Console& c, const std::string& a) {
    gComfort.widescreen = SwitchValue(a, gComfort.widescreen);
    c.Print(gComfort.widescreen ? "Obraz panoramiczny wlaczony" : "Obraz panoramiczny wylaczony");
}

using Handler = void (*)(Console&, const std::string&);
constexpr Handler kHandlers[kComfortCommandCount] = {Yaw, Vsync, Pacing, Panorama};

} // namespace

const std::array<std::string, kComfortCommandCount>& ComfortCommandNames() {
    static const std::array<std::string, kComfortCommandCount> names = {"Yaw", "Vsync", "Pacing", "Panorama"};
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
