// The game in English and, by default, in Polish exactly as it always was:
// the real menu file, frames and HUD read back from what the font draws;
// the catalogue checked against the game's data and the font; the log of
// a level start the same whatever the language.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "actors/player.h"
#include "app/entry.h"
#include "app/main_loop.h"
#include "base/line_reader.h"
#include "base/platform/key_codes.h"
#include "base/settings.h"
#include "base/text.h"
#include "base/translation.h"
#include "res/tga_file.h"
#include "support/fixtures.h"
#include "support/screen_text.h"
#include "ui/gui.h"
#include "ui/main_menu.h"
#include "weapons/bonus.h"
#include "weapons/weapon.h"
#include "weapons/weapon_table.h"

namespace {

struct CatalogueEntry {
    std::string id, text;  // UTF-8, as the .po file has them
};

// The compiled catalogue beside the test program, as the game finds it.
std::string BuiltCatalogue() {
    const auto here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return (here / "locale/en/LC_MESSAGES/kwarnel.mo").string();
}

// The entries of a .mo file but its header (the empty id).
std::vector<CatalogueEntry> ReadCatalogue(const std::string& path) {
    const std::string b = ReadFile(path);
    auto word = [&b](size_t at) -> uint32_t {
        uint32_t v = 0;
        if (at + 4 <= b.size()) std::memcpy(&v, b.data() + at, 4);
        return v;
    };
    auto string = [&](size_t table, uint32_t i) {
        const uint32_t length = word(table + 8 * size_t(i)), offset = word(table + 8 * size_t(i) + 4);
        return offset + size_t(length) <= b.size() ? b.substr(offset, length) : std::string("\x01broken");
    };
    EXPECT_EQ(word(0), 0x950412deu) << path << " is no catalogue in this machine's byte order";
    std::vector<CatalogueEntry> entries;
    for (uint32_t i = 0; i < word(8); ++i) {
        CatalogueEntry e{string(word(12), i), string(word(16), i)};
        if (!e.id.empty()) entries.push_back(e);
    }
    return entries;
}

// Which codes of code page 1250 the font sheet draws something for.
std::array<bool, 256> FontGlyphs() {
    std::array<bool, 256> drawn{};
    const FileHandle f = OpenForReading(SourcePath("Data/Font.tga"), "rb");
    TgaInfo info;
    if (!f || !ReadTgaHeader(f.get(), info) || !TgaImageUsable(info)) {
        ADD_FAILURE() << "cannot read Data/Font.tga";
        return drawn;
    }
    const auto pixels = ReadTgaPixels(f.get(), info);
    const unsigned bytes = info.bits / 8, cell = info.width / 16;
    for (unsigned y = 0; y < info.height; ++y)
        for (unsigned x = 0; x < info.width; ++x) {
            const unsigned char* p = &pixels[(size_t(y) * info.width + x) * bytes];
            if (p[0] < 64 && p[1] < 64 && p[2] < 64) continue;
            const unsigned row = (info.height - 1 - y) / cell, column = x / cell;  // rows from the top
            drawn[32 + 16 * row + column] = true;
        }
    return drawn;
}

TEST(EnglishCatalogue, EveryEntryIsFoundByTheGamesBytesAndDrawnByTheFont) {
    const std::vector<CatalogueEntry> entries = ReadCatalogue(BuiltCatalogue());
    ASSERT_GT(entries.size(), 100u);
    const std::array<bool, 256> glyphs = FontGlyphs();
    ASSERT_TRUE(SetLanguage(Language::English));
    for (const CatalogueEntry& e : entries) {
        SCOPED_TRACE(e.id);
        // The key must be a text the game can hold in code page 1250.
        const std::string polish = cp1250(e.id);
        EXPECT_EQ(utf8FromCp1250(polish), e.id);
        const std::string english = cp1250(e.text);
        EXPECT_EQ(utf8FromCp1250(english), e.text) << "a character code page 1250 lacks";
        EXPECT_EQ(Tr(polish), english);
        for (unsigned char c : english)
            EXPECT_TRUE(c == ' ' || glyphs[c]) << "the font draws nothing for code " << int(c);
    }
    SetLanguage(Language::Polish);
}

TEST(EnglishCatalogue, HoldsEveryTitleOfTheMenuAndEveryLevelsName) {
    std::vector<std::string> texts;
    const MenuData menu = ParseMenu(ReadFile(SourcePath("Data/menu.mnu")));
    for (const MenuPage& p : menu.pages) {
        texts.push_back(p.title);
        for (const MenuItem& item : p.items) texts.push_back(item.title);
    }
    for (const auto& level : std::filesystem::directory_iterator(SourcePath("Data/Levels"))) {
        if (level.path().extension() != ".lev") continue;
        const std::string bytes = ReadFile(level.path().string());
        const size_t at = bytes.find("\nNAME=");
        ASSERT_NE(at, std::string::npos) << level.path();
        texts.push_back(bytes.substr(at + 6, bytes.find_first_of("\r\n", at + 6) - (at + 6)));
    }
    for (const WeaponNumbers& w : kWeaponTable) texts.push_back(w.name);
    std::vector<std::string> ids;
    for (const CatalogueEntry& e : ReadCatalogue(BuiltCatalogue())) ids.push_back(cp1250(e.id));
    for (const std::string& t : texts)
        EXPECT_NE(std::find(ids.begin(), ids.end(), t), ids.end()) << utf8FromCp1250(t) << " is not translated";
}

// The shipped menu and data, started as the game starts them.
class LanguageTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_EQ(symlink(SourcePath("Data").c_str(), "Data"), 0);
        InitEngine();
    }
    std::vector<std::string> Drawn(const std::function<void()>& draw) {
        std::vector<std::string> out;
        for (const PrintedText& t : CaptureTexts(draw)) out.push_back(t.text);
        return out;
    }
    std::vector<std::string> MenuPageTexts(uint32_t page) {
        gGUI.menu.currentPage = page;
        return Drawn([] { gGUI.menu.Draw(); });
    }
    std::string Reply(const std::string& line) {
        gGUI.console.Execute(line);
        return gGUI.console.consoleHistory.back();
    }
    // A click at a point of the 800 x 600 menu screen, acted on by a step.
    void ClickMenu(float x, float y) {
        gGUI.menu.Click(int(x * kSize / 800) + 1, int(y * kSize / 600) + 1, kSize, kSize);
        gGUI.menu.Step();
    }
    void RunFrames(int n) {
        fake.swaps = 0;
        fake.closeAfterSwaps = n;
        RunMainLoop();
        gSettings.quitRequested = false;
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }
    static bool HasStart(const std::vector<std::string>& texts, const std::string& start) {
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.starts_with(start); });
    }
};

TEST_F(LanguageTest, TheMenuTheHudAndTheBannerSpeakEnglishAtOnce) {
    EXPECT_EQ(Reply("Jezyk en"), "Language set to English");
    const auto main = MenuPageTexts(0);
    for (const char* t : {"KWARNEL", "New game", "Options", "Quit", "Continue"}) EXPECT_TRUE(Has(main, t)) << t;
    const auto options = MenuPageTexts(2);
    for (const char* t : {"Options", "Floor reflections: off", "Detail: high", "Less detail", "Back"})
        EXPECT_TRUE(Has(options, t)) << t;

    // The language item, last on the sound and controls page, switches back
    // to Polish, and the page is Polish from the next drawing on.
    const auto sound = MenuPageTexts(3);
    EXPECT_TRUE(Has(sound, "Sound and controls"));
    EXPECT_TRUE(Has(sound, "Language: English"));
    gGUI.menu.Show();
    ClickMenu(110, 465);
    EXPECT_EQ(CurrentLanguage(), Language::Polish);
    EXPECT_EQ(gGUI.console.consoleHistory.back(), "Jezyk ustawiony na polski");
    const auto polish = MenuPageTexts(3);
    EXPECT_TRUE(Has(polish, CP("Dźwięk i sterowanie")));
    EXPECT_TRUE(Has(polish, CP("Język: polski")));

    // A level in English: the console's lines, the HUD and the pick-ups.
    ASSERT_EQ(Reply("Jezyk en"), "Language set to English");
    gGUI.console.Execute("LoadLevel Data/Levels/training.lev");
    ASSERT_TRUE(gGUI.gameRunning);
    EXPECT_TRUE(Has(gGUI.console.consoleHistory, "Loading level: Data/Levels/training.lev"));
    weWeapon* pistol = gPlayer.WeaponAt(kSlotPistol);
    pistol->PickUp(*pistol, gPlayer);
    gPlayer.SelectSlot(kSlotPistol);
    RunFrames(2);
    const auto hud = Drawn([] { gGUI.DrawOverlay(); });
    // Health and armour share a line close enough to read as one text.
    for (const char* t : {"Training", "SCORE: 0", "TIME: 0:0:0", "WEAPON: Pistol", "AMMO: 50", "H: 100A: 100",
                          "Picked up: Pistol"})
        EXPECT_TRUE(Has(hud, t)) << t;
    EXPECT_TRUE(HasStart(hud, "FPS: "));

    gGUI.won = true;
    EXPECT_TRUE(Has(Drawn([] { gGUI.DrawBanner(); }), "YOU WON"));
    gGUI.won = false;
    gGUI.lost = true;
    EXPECT_TRUE(Has(Drawn([] { gGUI.DrawBanner(); }), "YOU LOST"));
}

TEST_F(LanguageTest, TheCommandTakesPlOrEnAndSaysWhatElseIsWrong) {
    const struct {
        const char* line;
        const char* reply;
        Language after;
    } cases[] = {
        {"Jezyk de", "Jezyk musi byc pl albo en", Language::Polish},
        {"Jezyk", "Language set to English", Language::English},
        {"Jezyk EN", "Language must be pl or en", Language::English},
        {"Jezyk en", "Language set to English", Language::English},
        {"Jezyk pl", "Jezyk ustawiony na polski", Language::Polish},
        {"Jezyk pl", "Jezyk ustawiony na polski", Language::Polish},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Reply(c.line), c.reply);
        EXPECT_EQ(CurrentLanguage(), c.after);
    }
    // Without the catalogue English cannot come: the reply says so in Polish.
    SetCatalogueFolder(dir);
    EXPECT_EQ(Reply("Jezyk en"), "Nie mozna wlaczyc jezyka English");
    EXPECT_EQ(CurrentLanguage(), Language::Polish);
}

// With the default language, and after a trip to English and back, every
// text is the Polish one, byte for byte.
TEST_F(LanguageTest, WithTheDefaultEveryTextIsThePolishOneByteForByte) {
    // Start-up lines, printed before any trip.
    const auto& history = gGUI.console.consoleHistory;
    for (const char* t : {"=====KWARNEL ENGINE=====", "INICJALIZACJA GLOWNA", "Ustawianie OpenGL...", "Zakonczono",
                          "Inicjalizacja silnika...", "INICJALIZACJA GLOWNA ZAKONCZONA"})
        EXPECT_TRUE(Has(history, t)) << t;
    EXPECT_TRUE(HasStart(history, "STEROWNIK: "));
    ASSERT_TRUE(SetLanguage(Language::English));
    ASSERT_TRUE(SetLanguage(Language::Polish));

    const struct {
        const char* line;
        std::string reply;
    } replies[] = {
        {"Speed 2", "Szybkosc ustawiona na 2"},
        {"MotionBlur 1", "Motion Blur wlaczony"},
        {"MBKeyFrames 3", "MBKeyFrames ustawiony na 3"},
        {"Reflection 0", "Odbicia wylaczone"},
        {"RefLevel 0.5", "Stopien Odbicia ustawiony na 0.5"},
        {"WireFrame 0", "Siatka niewidoczna"},
        {"Note x", "Notatka zapisana"},
        {"SearchExt GL_nothing_of_the_kind", "Rozszerzenie GL_nothing_of_the_kind nie jest obslugiwane"},
        {"EyeAngle 50", "Kat oka ustawiony na 50"},
        {"TexDLevel 7", "Poziom detali textur ustawiony na 7"},
        {"UpTexDLevel", "Poziom deteli textur zwiekszony do 2"},
        {"DownTexDLevel", "Poziom deteli textur zmniejszony do 1"},
        {"Cliping", "Kolizje wylaczone"},
        {"Smoke 1", CP("Sprite'y włączone")},
        {"MaxSpecial 5", CP("Maksimum efektów ustawiony na 5")},
        {"ShowAITarget 1", "Cele AI widoczne"},
        {"speed 1", "Bledne polecenie..."},
        {"Volume 40", "Glosnosc ustawiona na 40"},
        {"Volume 400", "Glosnosc musi byc liczba od 0 do 100"},
        {"Pacing 1", "Stale tempo gry wlaczone"},
        {"Yaw 0.5", "Czulosc myszy ustawiona na 0.5"},
        {"VideoMode 1x1", "Nie mozna ustawic rozmiaru 1x1"},
        {"LoadLevel no/such.lev", "Nie mozna znalesc pliku"},
        {"DisableEngine", "Glowny silnik wylaczony"},
    };
    for (const auto& r : replies) EXPECT_EQ(Reply(r.line), r.reply) << r.line;

    EXPECT_EQ(MenuPageTexts(0),
              (std::vector<std::string>{"KWARNEL", "Kontynuuj", "Nowa gra", "Opcje", CP("Wyjście"), CP("Zapisz grę"),
                                        CP("Wczytaj grę")}));
    const auto options = MenuPageTexts(2);
    for (const std::string& t : {CP("Odbicia podłogi: wył."), CP("Szczegóły: średnie"), CP("Mniej szczegółów"),
                                CP("Powrót"), CP("Dźwięk i sterowanie")})
        EXPECT_TRUE(Has(options, t)) << utf8FromCp1250(t);
    EXPECT_TRUE(Has(MenuPageTexts(3), CP("Język: polski")));

    gGUI.levelName = "Szkolenie";
    gGUI.score = 7;
    gGUI.hudHealth = 99.9f;
    gGUI.hudArmour = -3.5f;
    gGUI.hudWeaponName = "Wyrzutnia Rakiet";
    gGUI.hudRounds = -1;
    std::vector<std::string> hud;
    for (const HudText& t : gGUI.HudTexts()) hud.push_back(t.text);
    EXPECT_EQ(hud, (std::vector<std::string>{"FPS: 0", "CZAS: 0:0:0", "Szkolenie", "PUNKTY: 7", "Z: 99", "P: -3",
                                             "BRON: Wyrzutnia Rakiet", "AMUNICJA: INF", "/0"}));
    gGUI.won = true;
    EXPECT_TRUE(Has(Drawn([] { gGUI.DrawBanner(); }), "WYGRALES"));
    gGUI.won = false;
    gGUI.lost = true;
    EXPECT_TRUE(Has(Drawn([] { gGUI.DrawBanner(); }), "PRZEGRALES"));

    // The pick-up messages.
    gPlayer.notices.messages.clear();
    weWeapon* launcher = gPlayer.WeaponAt(kSlotRocketLuncher);
    launcher->PickUp(*launcher, gPlayer);
    launcher->ammo = 0;
    wePistol more;
    more.Init();
    more.ammo = 7;
    launcher->PickUp(more, gPlayer);
    gPlayer.health = 50;
    auto health = std::make_unique<weHealth>();
    health->Setup(12.5f, "");
    health->body.position = gPlayer.body.nextPosition;
    gPlayer.TakeBonus(*health);
    std::vector<std::string> picked;
    for (const ScreenMessage& m : gPlayer.notices.messages) picked.push_back(m.text);
    EXPECT_EQ(picked, (std::vector<std::string>{"Podniosles: Wyrzutnia Rakiet", "Podniosles 7 amunicji.",
                                                "Podniosles: 12.5 Zdrowia"}));
}

// The log is the game's record for bug reports: a level start writes the
// same lines in every language, but the one that names the catalogue.
class LanguageLogTest : public EngineTest {
protected:
    LanguageLogTest() : EngineTest(true) {}
    std::vector<std::string> StartLevel(const std::string& settings) {
        ResetGameState();
        MakeScratchDir();
        EXPECT_EQ(symlink(SourcePath("Data").c_str(), "Data"), 0);
        WriteFile("config.ini", ReadFile(SourcePath("config.ini")));
        if (!settings.empty()) WriteFile("settings.ini", "KWARNEL SETTINGS 1\n" + settings);
        fake.events.clear();
        fake.Type("Lo");
        fake.Type("Data/Levels/training.lev");
        fake.Key(vk::kEnter, true);
        fake.Key(vk::kEnter, false);
        fake.swaps = 0;
        fake.closeAfterSwaps = 4;
        EXPECT_EQ(KwarnelMain(), 0);
        EXPECT_TRUE(gGUI.gameRunning);
        std::vector<std::string> lines;
        for (const std::string& t : LogTexts())
            if (!t.starts_with(CP("JĘZYK( en ): tłumaczenie z "))) lines.push_back(t);
        return lines;
    }
};

TEST_F(LanguageLogTest, ALevelStartLogsTheSameLinesInEveryLanguage) {
    // A first start in the process logs the GUI's images as never loaded
    // ("TGATEX( - )"), the later ones by their names from the start before:
    // the three compared all come after one.
    StartLevel("");
    const std::vector<std::string> unset = StartLevel("");
    const std::vector<std::string> polish = StartLevel("LANGUAGE=pl\n");
    const std::vector<std::string> english = StartLevel("LANGUAGE=en\n");
    EXPECT_EQ(CurrentLanguage(), Language::English);
    EXPECT_TRUE(std::find(gGUI.console.consoleHistory.begin(), gGUI.console.consoleHistory.end(),
                          "Loading level: Data/Levels/training.lev") != gGUI.console.consoleHistory.end())
        << "the start was in English";
    ASSERT_GT(unset.size(), 10u);
    EXPECT_EQ(polish, unset);
    EXPECT_EQ(english, unset);
}

} // namespace
