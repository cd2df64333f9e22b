// The language of what the game shows: the menu, the HUD, the banners, the
// pick-up messages and the console's replies. Polish is the game's own:
// every text is the Polish code page 1250 string the code or the data
// holds, and with Polish chosen nothing is looked up at all, so every text
// is the very string it always was. Another language looks each text up in
// a GNU gettext catalogue (po/<code>.po, compiled to
// <locale>/<code>/LC_MESSAGES/kwarnel.mo), with the Polish text as the key.
//
// Only the setting chooses the language: the player's LANG, LC_ALL and
// LANGUAGE never do. Texts written to main.log never come through here:
// the log stays Polish, as the game's record for bug reports.
//
// Marking a text for the catalogue (scripts/update-po collects the marks):
//   TR("Notatka zapisana")                 a fixed text
//   TRF("Szybkosc ustawiona na %s", arg)   a format, translated before it is
//                                          filled; %s and %d take the next
//                                          argument, %1$s names one
//   N_("Pistol")                           a text translated where shown,
//                                          with Tr (weapon names)
// Texts from data files (menu titles, level names) are collected from the
// files themselves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/text.h"

enum class Language : uint8_t { Polish, English };

// "pl" and "en", the values of the LANGUAGE setting; nothing else is one.
std::optional<Language> LanguageFromCode(std::string_view code);
const char* LanguageCode(Language language);
// The language's own name as its speakers write it ("polski", "English").
const char* LanguageName(Language language);

// Polish always succeeds. Another language needs its catalogue: when it
// cannot be found or read, the choice is logged and the language stays as
// it was (false).
bool SetLanguage(Language language);
Language CurrentLanguage();
// Where the catalogues are looked for: empty (the default) is the folder
// `locale` beside the game's program, then the installed share/locale.
void SetCatalogueFolder(std::string folder);

// The text in the current language. With Polish, and for a text the
// catalogue does not hold, `text` itself (the same object). A translation
// lives as long as the language stays chosen.
const std::string& Tr(const std::string& text);

// One argument of a format: a text, or an integer written in decimal.
struct FormatArg {
    FormatArg(std::string_view s) : text(s) {}
    FormatArg(const std::string& s) : text(s) {}
    FormatArg(const char* s) : text(s) {}
    template <class I>
        requires std::is_integral_v<I>
    FormatArg(I n) : text(std::to_string(n)) {}
    std::string text;
};

// Fills `format`: %s and %d take the arguments in order, %N$s and %N$d the
// N-th (so a translation may reorder them), %% is one %. A missing argument
// is empty and anything else is kept as it stands: a broken catalogue
// cannot read past the arguments.
std::string FormatText(std::string_view format, const std::vector<FormatArg>& args);
// The format translated, then filled.
std::string TrFormat(const std::string& format, const std::vector<FormatArg>& args);

#define TR(literal) Tr(CP(literal))
#define TRF(literal, ...) TrFormat(CP(literal), {__VA_ARGS__})
#define N_(literal) literal
