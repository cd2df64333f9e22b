// The language layer: Polish hands every text back untouched, English looks
// it up in the built catalogue by its Polish bytes and answers in the bytes
// the font draws, only the setting (never the environment) chooses, and a
// catalogue that cannot be found leaves the game Polish with one log line.
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "base/text.h"
#include "base/translation.h"
#include "support/fixtures.h"

namespace {

// The player's environment as the process got it, put back after a test
// that plays another one.
class SavedEnvironment {
public:
    SavedEnvironment() {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    ~SavedEnvironment() {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i]) setenv(kNames[i], saved_[i]->c_str(), 1);
            else unsetenv(kNames[i]);
        }
    }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

class TranslationTest : public EngineTest {
protected:
    size_t LanguageLines(const char* marker) {
        size_t n = 0;
        for (const std::string& t : LogTexts()) n += t.starts_with(std::string(marker) + CP("JĘZYK( en ): "));
        return n;
    }
};

TEST(FormatText, FillsItsConversionsAndKeepsTheRest) {
    const struct {
        const char* format;
        std::vector<FormatArg> args;
        std::string out;
    } cases[] = {
        {"Szybkosc ustawiona na %s", {"2.5"}, "Szybkosc ustawiona na 2.5"},
        {"CZAS: %d:%d:%d", {0, 5, 7}, "CZAS: 0:5:7"},
        {"PUNKTY: %d", {-12}, "PUNKTY: -12"},
        {"%s, %d pkt", {"1:23", 4500}, "1:23, 4500 pkt"},
        // A translation may put its arguments in another order.
        {"%2$d pts (%1$s)", {"1:23", 4500}, "4500 pts (1:23)"},
        {"100%% %s", {"x"}, "100% x"},
        // An argument is put in as it is, never read as a format.
        {"Rozszerzenie %s jest", {"%s%d%%"}, "Rozszerzenie %s%d%% jest"},
        // What a broken catalogue could hold: too many conversions, foreign
        // ones, positions past the arguments, a lone % at the end.
        {"%s %s %s", {"a"}, "a  "},
        {"%x %5d %s", {"a"}, "%x %5d a"},
        {"%0$s %9$s %123456$s", {"a"}, "%0$s  %123456$s"},
        {"koniec %", {}, "koniec %"},
        {"", {"a"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatText(c.format, c.args), c.out);
    }
}

TEST(LanguageCodes, OnlyPlAndEnAreLanguages) {
    EXPECT_EQ(LanguageFromCode("pl"), Language::Polish);
    EXPECT_EQ(LanguageFromCode("en"), Language::English);
    for (const char* bad : {"", "PL", "En", "de", "en_GB", "pl "}) EXPECT_FALSE(LanguageFromCode(bad)) << bad;
    for (Language l : {Language::Polish, Language::English}) EXPECT_EQ(LanguageFromCode(LanguageCode(l)), l);
}

TEST_F(TranslationTest, PolishHandsBackTheVeryTextItWasGiven) {
    // Also after a trip to English: the way back leaves nothing behind.
    ASSERT_TRUE(SetLanguage(Language::English));
    ASSERT_TRUE(SetLanguage(Language::Polish));
    for (const std::string& text : {CP("Odbicia podłogi"), std::string("Bledne polecenie..."), CP("Język"),
                                   std::string("WYGRALES"), std::string("Nie ma takiego tekstu"), std::string()}) {
        EXPECT_EQ(&Tr(text), &text);
        EXPECT_EQ(TrFormat(text + " %s", {"1"}), text + " 1");
    }
}

TEST_F(TranslationTest, EnglishIsFoundByThePolishBytesAndComesBackInTheFontsBytes) {
    ASSERT_TRUE(SetLanguage(Language::English));
    EXPECT_EQ(CurrentLanguage(), Language::English);
    EXPECT_EQ(LanguageLines(""), 1u) << "the catalogue used is logged";
    const struct {
        std::string polish, english;
    } cases[] = {
        {CP("Odbicia podłogi"), "Floor reflections"},
        {CP("Dźwięk i sterowanie"), "Sound and controls"},
        {CP("Sprite'y wyłączone"), "Sprites off"},
        {"Wyrzutnia Rakiet", "Rocket Launcher"},
        {"WYGRALES", "YOU WON"},
    };
    for (const auto& c : cases) EXPECT_EQ(Tr(c.polish), c.english);
    EXPECT_EQ(TRF("Szybkosc ustawiona na %s", "3"), "Speed set to 3");
    EXPECT_EQ(TRF("CZAS: %d:%d:%d", 1, 2, 3), "TIME: 1:2:3");
    // The same text in UTF-8 is not the game's text: it is not looked up as one.
    const std::string utf8 = "Odbicia podłogi";
    EXPECT_EQ(&Tr(utf8), &utf8);
    // Texts the catalogue does not hold (a level pack's own menu) stay as
    // they are, and so does the empty text, whose key names the header.
    for (const std::string& text : {std::string("Moja plansza"), std::string(), std::string("WYGRALES\0x", 10)})
        EXPECT_EQ(&Tr(text), &text);
}

TEST_F(TranslationTest, ThePlayersEnvironmentNeverChoosesTheLanguage) {
    SavedEnvironment saved;
    const struct {
        const char *language, *lcAll, *lang;
    } environments[] = {
        {"en", "en_US.UTF-8", "en_US.UTF-8"},
        {"de:fr", "de_DE.UTF-8", "de_DE.UTF-8"},
        {"pl", "pl_PL.UTF-8", "pl_PL.UTF-8"},
        {"", "C", "C"},
    };
    for (const auto& e : environments) {
        SCOPED_TRACE(e.language);
        setenv("LANGUAGE", e.language, 1);
        setenv("LC_ALL", e.lcAll, 1);
        setenv("LANG", e.lang, 1);
        ASSERT_TRUE(SetLanguage(Language::Polish));
        EXPECT_EQ(Tr(CP("Odbicia podłogi")), CP("Odbicia podłogi"));
        ASSERT_TRUE(SetLanguage(Language::English));
        EXPECT_EQ(Tr(CP("Odbicia podłogi")), "Floor reflections");
    }
}

TEST_F(TranslationTest, WithoutItsCatalogueEnglishIsRefusedAndLoggedAndPolishStays) {
    const std::string empty = dir + "/no-catalogues";
    std::filesystem::create_directory(empty);
    SetCatalogueFolder(empty);
    EXPECT_FALSE(SetLanguage(Language::English));
    EXPECT_EQ(CurrentLanguage(), Language::Polish);
    EXPECT_EQ(LanguageLines("[!]"), 1u);
    const std::string text = CP("Odbicia podłogi");
    EXPECT_EQ(&Tr(text), &text);

    // A file in the catalogue's place that gettext cannot read.
    std::filesystem::create_directories(empty + "/en/LC_MESSAGES");
    WriteFile(empty + "/en/LC_MESSAGES/kwarnel.mo", "not a catalogue");
    EXPECT_FALSE(SetLanguage(Language::English));
    EXPECT_EQ(CurrentLanguage(), Language::Polish);
    EXPECT_EQ(LanguageLines("[!]"), 2u);
}

} // namespace
