// The player's settings and progress files on arbitrary bytes, without GL.
// The readers must never count more bad lines than the file has, and what
// they accept must come back unchanged through the writer: a value the
// game writes and then cannot read would be lost at the next start. The
// same bytes are tried as both files, one header first each, so the
// fuzzer need not find the header to reach the lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "ui/campaign.h"
#include "ui/user_settings.h"

namespace {

size_t Lines(std::string_view bytes) {
    size_t n = 1;
    for (char ch : bytes) n += ch == '\n';
    return n;
}

void Settings(std::string_view bytes) {
    const ParsedUserSettings p = ParseUserSettings(bytes);
    FUZZ_CHECK(p.badLines <= Lines(bytes));
    FUZZ_CHECK((p.badLines == 0) == (p.firstBadLine == 0));
    if (!p.headerOk) FUZZ_CHECK(p.values == UserSettings());
    const ParsedUserSettings back = ParseUserSettings(FormatUserSettings(p.values));
    FUZZ_CHECK(back.headerOk && back.badLines == 0);
    FUZZ_CHECK(back.values == p.values);
}

void Progress(std::string_view bytes) {
    const ParsedProgress p = ParseProgress(bytes);
    FUZZ_CHECK(p.badLines <= Lines(bytes));
    FUZZ_CHECK(p.progress.won.size() <= Lines(bytes));
    for (const LevelRecord& r : p.progress.won) FUZZ_CHECK(!r.level.empty() && r.level.find('\n') == std::string::npos);
    const ParsedProgress back = ParseProgress(FormatProgress(p.progress));
    FUZZ_CHECK(back.headerOk && back.badLines == 0);
    FUZZ_CHECK(back.progress == p.progress);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Settings(bytes);
    Progress(bytes);
    Settings(std::string(kUserSettingsHeader) + "\n" + std::string(bytes));
    Progress(std::string(kProgressHeader) + "\n" + std::string(bytes));
    return 0;
}
