#include "base/comfort_settings.h"

#include <cstdlib>

#include "base/frame_clock.h"
#include "base/log_file.h"
#include "base/my_ini_file.h"
#include "base/platform/platform.h"
#include "base/text.h"
#include "base/translation.h"
#include "base/number_scanner.h"

namespace {

const char kSection[] = "KWARNEL";

std::string Tag(const MyIniFile& ini) { return "KWARNEL( " + ini.fileName + " ): "; }

} // namespace

bool ScanSensitivity(const std::string& text, float& out) {
    const float v = static_cast<float>(ScanFloat(text));
    if (!(v > 0 && v <= 10)) return false;
    out = v;
    return true;
}

float MouseTurnFor(int dx) {
    // A division by the pixels per degree: 1 / 0.1f is exactly 10.0f in
    // float, so the default keeps the classic dx / 10 to the last bit.
    return static_cast<float>(dx) / (1.0f / gComfort.mouseSensitivity);
}

void ReadComfortSettings(MyIniFile& ini) {
    ComfortSettings& c = gComfort;
    std::string value;
    if (ini.GetString(kSection, "MOUSESENSITIVITY", value)) {
        if (!ScanSensitivity(value, c.mouseSensitivity)) {
            gLogFile.Error(Tag(ini) + CP("Nieprawidłowa czułość myszy: ") + value + CP(", zostaje 0.1"));
        }
    }
    if (ini.GetString(kSection, "VSYNC", value)) c.vsync = ScanInt(value) != 0 ? 1 : 0;
    // The language may be set here as in the player's settings file (read
    // after, so the player's choice from the menu wins).
    if (ini.GetString(kSection, "LANGUAGE", value)) {
        if (const auto language = LanguageFromCode(value)) SetLanguage(*language);  // a missing catalogue is logged
        else gLogFile.Error(Tag(ini) + CP("Nieznany język: ") + value + CP(", zostaje polski"));
    }
    gFrameClock.steadyRate = ini.GetBool(kSection, "STEADYRATE", gFrameClock.steadyRate);
    c.widescreen = ini.GetBool(kSection, "WIDESCREEN", c.widescreen);
    if (ini.GetString(kSection, "STATELOG", value)) {
        char* end = nullptr;
        const long n = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end || n < 0 || n > long(ComfortSettings::kMaxStateLogSteps))
            gLogFile.Error(Tag(ini) + CP("Nieprawidłowy odstęp wierszy stanu: ") + value + ", zostaje 0");
        else
            c.stateLogSteps = uint32_t(n);
    }
    for (size_t i = 0; i < kActionCount; ++i) {
        const GameAction a = static_cast<GameAction>(i);
        const std::string key(ActionKeyName(a));
        if (!ini.GetString(kSection, key, value)) continue;
        std::string bad;
        if (!c.keys.Bind(a, value, bad))
            gLogFile.Error(Tag(ini) + CP("Nieznany klawisz: ") + bad + " (" + key + CP("), zostaje domyślny"));
    }
}

void ApplyVsync() {
    if (gComfort.vsync >= 0 && !platform().SetSwapInterval(gComfort.vsync)) ApplyVsyncRefused();
}

void ApplyVsyncRefused() {
    gLogFile.Error(CP("Sterownik nie pozwala zmienić synchronizacji pionowej, gra działa dalej"));
}
