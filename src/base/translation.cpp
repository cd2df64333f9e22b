#include "base/translation.h"

#include <libintl.h>
#include <locale.h>

#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include "base/log_file.h"

// glibc's counter of catalogue changes: raised, it drops the translations
// gettext has cached, as a new LANGUAGE needs.
extern "C" int _nl_msg_cat_cntr;

namespace {

constexpr const char* kDomain = "kwarnel";

struct State {
    Language language = Language::Polish;
    std::string folder;  // set by SetCatalogueFolder; empty: the default places
    // The locale gettext reads through: any but "C" lets it follow LANGUAGE.
    locale_t messages = nullptr;
    // The translations found so far, keyed by the Polish text; the map's
    // nodes stay put, so Tr can hand out references.
    std::unordered_map<std::string, std::string> translations;
};

State& TheState() {
    static State state;
    return state;
}

// Runs gettext under our own messages locale, whatever the process uses.
class MessagesScope {
public:
    explicit MessagesScope(locale_t l) : before_(uselocale(l)) {}
    ~MessagesScope() { uselocale(before_); }
    MessagesScope(const MessagesScope&) = delete;
    MessagesScope& operator=(const MessagesScope&) = delete;

private:
    locale_t before_;
};

// A locale for the messages category other than "C" (in "C" gettext never
// translates). C.UTF-8 comes with current glibc; the others are for an
// older one that has them generated.
locale_t MessagesLocale() {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8", "en_GB.UTF-8"})
        if (locale_t l = newlocale(LC_MESSAGES_MASK, name, nullptr)) return l;
    return nullptr;
}

// The catalogue folders to try, in order: in the build tree the catalogues
// are compiled to `locale` beside the program; installed, the program lies
// in libexec/kwarnel and the catalogues in share/locale (the path between
// them comes from the build, so a moved install still finds them).
std::vector<std::string> CatalogueFolders() {
    const State& s = TheState();
    if (!s.folder.empty()) return {s.folder};
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path here = program.parent_path();
    return {(here / "locale").string(), (here / KWARNEL_ENGINE_TO_LOCALE).lexically_normal().string()};
}

std::string CatalogueFile(const std::string& folder, const char* code) {
    return folder + "/" + code + "/LC_MESSAGES/" + kDomain + ".mo";
}

std::string Tag(const char* code) { return CP("JĘZYK( ") + code + " ): "; }

} // namespace

std::optional<Language> LanguageFromCode(std::string_view code) {
    if (code == "pl") return Language::Polish;
    if (code == "en") return Language::English;
    return std::nullopt;
}

const char* LanguageCode(Language language) { return language == Language::English ? "en" : "pl"; }

const char* LanguageName(Language language) { return language == Language::English ? "English" : "polski"; }

Language CurrentLanguage() { return TheState().language; }

void SetCatalogueFolder(std::string folder) { TheState().folder = std::move(folder); }

bool SetLanguage(Language language) {
    State& s = TheState();
    if (language == s.language) return true;
    if (language == Language::Polish) {
        s.language = language;
        s.translations.clear();
        return true;
    }
    const char* code = LanguageCode(language);
    std::string folder;
    for (const std::string& f : CatalogueFolders()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(CatalogueFile(f, code), ec)) {
            folder = f;
            break;
        }
    }
    if (folder.empty()) {
        gLogFile.Error(Tag(code) + CP("nie ma katalogu tłumaczeń, język się nie zmienia"));
        return false;
    }
    if (!s.messages) s.messages = MessagesLocale();
    if (!s.messages) {
        gLogFile.Error(Tag(code) + CP("system nie ma locale dla tłumaczeń, język się nie zmienia"));
        return false;
    }
    bindtextdomain(kDomain, folder.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
    // The game's own choice replaces whatever the player's LANGUAGE says.
    setenv("LANGUAGE", code, 1);
    ++_nl_msg_cat_cntr;
    // A catalogue gettext has read answers the empty text with its header.
    const char* header = nullptr;
    {
        MessagesScope scope(s.messages);
        header = dgettext(kDomain, "");
    }
    const std::string file = CatalogueFile(folder, code);
    if (!header || !*header) {
        gLogFile.Error(Tag(code) + CP("nie można odczytać katalogu ") + file + CP(", język się nie zmienia"));
        return false;
    }
    s.language = language;
    s.translations.clear();
    gLogFile.Message(Tag(code) + CP("tłumaczenie z ") + file);
    return true;
}

const std::string& Tr(const std::string& text) {
    State& s = TheState();
    // A C string ends at a NUL: such a text could only find another one.
    if (s.language == Language::Polish || text.empty() || text.find('\0') != std::string::npos) return text;
    if (const auto it = s.translations.find(text); it != s.translations.end()) return it->second;
    // The catalogues are UTF-8, the game's texts code page 1250.
    const std::string key = utf8FromCp1250(text);
    const char* found = nullptr;
    {
        MessagesScope scope(s.messages);
        found = dgettext(kDomain, key.c_str());
    }
    if (!found || found == key.c_str()) return text;
    return s.translations.emplace(text, cp1250(found)).first->second;
}

std::string FormatText(std::string_view f, const std::vector<FormatArg>& args) {
    std::string out;
    size_t next = 0;  // the argument a plain %s takes
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') {
            out += f[i];
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        size_t j = i + 1, number = 0;
        while (j < f.size() && j < i + 4 && f[j] >= '0' && f[j] <= '9') number = number * 10 + size_t(f[j++] - '0');
        size_t index = next;
        const bool positional = j > i + 1;
        if (positional) {
            if (j >= f.size() || f[j] != '$' || number == 0) {
                out += f[i];
                continue;
            }
            index = number - 1;
            ++j;
        }
        if (j >= f.size() || (f[j] != 's' && f[j] != 'd')) {
            out += f[i];  // not a conversion of ours: kept as written
            continue;
        }
        if (!positional) ++next;
        if (index < args.size()) out += args[index].text;
        i = j;
    }
    return out;
}

std::string TrFormat(const std::string& format, const std::vector<FormatArg>& args) {
    return FormatText(Tr(format), args);
}
