// config.ini lookups on arbitrary bytes. Every lookup rewinds and scans the
// file, so the same question must always get the same answer, a found key
// must give the same value whatever the default, and a key not found must
// give the default back. The game's own [KWARNEL] section is then read as
// the start-up reads it, and every setting must come out usable.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/comfort_settings.h"
#include "base/frame_clock.h"
#include "base/my_ini_file.h"
#include "base/platform/key_codes.h"
#include "app/sound_settings.h"
#include "audio/sound.h"
#include "fuzz/fuzz_support.h"

namespace {

struct Query {
    const char* section;
    const char* key;
};

// What the game asks, plus questions that an input rarely answers.
const Query kQueries[] = {
    {"GRAPHIC", "WIDTH"}, {"GRAPHIC", "HEIGHT"}, {"GRAPHIC", "FULLSCREEN"}, {"SPECIAL", "MAXCOUNT"},
    {"SPECIAL", "SMOKE"}, {"", ""},           {"GRAPHIC", ""},            {"NO SUCH SECTION", "WIDTH"},
};

void CheckQuery(MyIniFile& ini, const Query& q) {
    const int32_t before = ini.valuesRead;
    const int32_t a = ini.GetInt(q.section, q.key, 1);
    const bool found = ini.valuesRead == before + 1;
    FUZZ_CHECK(found || ini.valuesRead == before);
    const int32_t b = ini.GetInt(q.section, q.key, 2);
    FUZZ_CHECK(ini.valuesRead == before + (found ? 2 : 0));
    if (found)
        FUZZ_CHECK(a == b);
    else
        FUZZ_CHECK(a == 1 && b == 2);
    FUZZ_CHECK(ini.GetBool(q.section, q.key, false) == (found && a != 0));
    FUZZ_CHECK(ini.GetBool(q.section, q.key, true) == (found ? a != 0 : true));
}

// A key the game reads itself can never be bound away from it: of the
// function keys, F2, F3 and F9 to F11 are free (the quick save and load
// take F2 and F3 by default).
bool Reserved(int code) {
    const bool freeFunctionKey = code == vk::kF1 + 1 || code == vk::kF1 + 2 || (code >= vk::kF1 + 8 && code <= vk::kF1 + 10);
    return code == vk::kEscape || code == vk::kConsole || code == vk::kAlt ||
           (code >= vk::kF1 && code < vk::kF1 + 12 && !freeFunctionKey);
}

// The game's own section, read as the start-up reads it: whatever the file
// holds, every setting lands where the game can use it, and a file without
// the section leaves every default.
void CheckGameSection(MyIniFile& ini, std::string_view bytes) {
    gComfort = ComfortSettings{};
    gFrameClock.steadyRate = false;
    gSound.SetVolumes(100, 100);
    ReadComfortSettings(ini);
    ReadSoundSettings(ini);
    const ComfortSettings& c = gComfort;
    FUZZ_CHECK(c.mouseSensitivity > 0 && c.mouseSensitivity <= 10);
    FUZZ_CHECK(c.vsync >= -1 && c.vsync <= 1);
    FUZZ_CHECK(gSound.MasterVolume() == std::clamp(ini.GetInt("KWARNEL", "MASTERVOLUME", 100), 0, 100));
    FUZZ_CHECK(gSound.EffectsVolume() == std::clamp(ini.GetInt("KWARNEL", "EFFECTSVOLUME", 100), 0, 100));
    // Every action keeps at least one key, packed from the front.
    for (const auto& codes : c.keys.keys) {
        FUZZ_CHECK(codes[0] != 0);
        bool ended = false;
        for (uint8_t code : codes) {
            FUZZ_CHECK(code == 0 || (!ended && !Reserved(code)));
            ended = ended || code == 0;
        }
    }
    if (bytes.find("[KWARNEL]") == std::string_view::npos) {
        FUZZ_CHECK(c.mouseSensitivity == ComfortSettings::kDefaultSensitivity && c.vsync == -1 && !c.widescreen);
        FUZZ_CHECK(c.keys.keys == KeyBindings{}.keys && !gFrameClock.steadyRate);
        FUZZ_CHECK(gSound.MasterVolume() == 100 && gSound.EffectsVolume() == 100);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::Input(data, size, "config.ini");
    MyIniFile ini;
    FUZZ_CHECK(ini.Load(path));
    FUZZ_CHECK(ini.isOpen && ini.file != nullptr && ini.valuesRead == 0 && ini.errorCount == 0);
    for (const Query& q : kQueries) CheckQuery(ini, q);
    // A section and key taken from the input itself: its first two lines.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t eol = text.find('\n');
    const std::string first = text.substr(0, eol);
    if (first.size() > 2 && first.front() == '[' && first.back() == ']' && eol != std::string::npos) {
        const std::string rest = text.substr(eol + 1);
        const size_t eq = rest.find('=');
        const size_t eol2 = rest.find('\n');
        if (eq != std::string::npos && eq < eol2 && eq < 511 && first.size() < 511) {
            const std::string section = first.substr(1, first.size() - 2);
            const std::string key = rest.substr(0, eq);
            // The key right under the header is found, unless the same key
            // cannot match (an embedded NUL ends the line early).
            if (section.find('\0') == std::string::npos && key.find('\0') == std::string::npos &&
                key.find('\r') == std::string::npos) {
                Query q{section.c_str(), key.c_str()};
                const int32_t before = ini.valuesRead;
                ini.GetInt(section, key, 0);
                FUZZ_CHECK(ini.valuesRead == before + 1);
                CheckQuery(ini, q);
            }
        }
    }
    CheckGameSection(ini, text);
    FUZZ_CHECK(ini.errorCount >= 0);
    ini.Close();
    FUZZ_CHECK(!ini.isOpen && ini.file == nullptr);
    return 0;
}
