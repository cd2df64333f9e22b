// The player's settings file: what it reads, what it skips (one log line
// for the whole file), that it is written when a setting changes and that
// a failed write leaves the old file whole.
#include <filesystem>
#include <functional>

#include "audio/sound.h"
#include "base/comfort_settings.h"
#include "base/frame_clock.h"
#include "base/keyed_file.h"
#include "base/settings.h"
#include "base/text.h"
#include "support/fixtures.h"
#include "ui/gui.h"
#include "ui/user_settings.h"

namespace {

class UserSettingsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gSettings = GameSettings();
        gComfort = ComfortSettings();
        gFrameClock.steadyRate = false;
        SetUserSettingsPath("");
    }
    void TearDown() override {
        SetUserSettingsPath("");
        gSettings = GameSettings();
        gComfort = ComfortSettings();
        gFrameClock.steadyRate = false;
        EngineTest::TearDown();
    }
    size_t ErrorLines() {
        size_t n = 0;
        for (const std::string& t : LogTexts())
            if (t.starts_with("[!]USTAWIENIA")) ++n;
        return n;
    }
};

const std::string kHead = "KWARNEL SETTINGS 1\n";

UserSettings Full() {
    UserSettings s;
    s.reflections = true;
    s.motionBlur = false;
    s.smoke = false;
    s.fullScreen = true;
    s.vsync = false;
    s.steadyRate = true;
    s.widescreen = true;
    s.texDetail = 1;
    s.windowWidth = 1280;
    s.windowHeight = 1024;
    s.masterVolume = 0;
    s.effectsVolume = 55;
    s.mouseSensitivity = 0.15f;
    s.difficulty = 2;
    s.language = Language::English;
    s.feedback = true;
    return s;
}

TEST(UserSettingsFile, EveryValueSurvivesAWriteAndARead) {
    const UserSettings s = Full();
    const ParsedUserSettings back = ParseUserSettings(FormatUserSettings(s));
    EXPECT_TRUE(back.headerOk);
    EXPECT_EQ(back.badLines, 0u);
    EXPECT_EQ(back.values, s);
    // Only what is set is written.
    EXPECT_EQ(FormatUserSettings(UserSettings()), kHead);
}

TEST(UserSettingsFile, EachBrokenFormCostsOnlyItsOwnValue) {
    struct Case {
        const char* name;
        std::string bytes;
        bool headerOk;
        uint32_t badLines, firstBad;
        std::function<bool(const UserSettings&)> holds;
    } cases[] = {
        {"empty", "", false, 0, 0, [](const UserSettings& s) { return s == UserSettings(); }},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0REFLECTIONS=1\n", 24), false, 0, 0,
         [](const UserSettings& s) { return !s.reflections; }},
        {"someone else's file", "[GRAPHIC]\nREFLECTIONS=1\n", false, 0, 0,
         [](const UserSettings& s) { return !s.reflections; }},
        {"a newer version", "KWARNEL SETTINGS 2\nREFLECTIONS=1\n", false, 0, 0,
         [](const UserSettings& s) { return !s.reflections; }},
        {"cut in the header", "KWARNEL SETT", false, 0, 0, [](const UserSettings& s) { return s == UserSettings(); }},
        // A file cut short may have cut its last value: 1280 read as 12.
        {"cut in the last line", kHead + "SMOKE=0\nWIDTH=12", true, 1, 3,
         [](const UserSettings& s) { return s.smoke == false && !s.windowWidth; }},
        {"a bad switch", kHead + "REFLECTIONS=yes\nSMOKE=0\n", true, 1, 2,
         [](const UserSettings& s) { return !s.reflections && s.smoke == false; }},
        {"out of range", kHead + "MASTERVOLUME=101\nEFFECTSVOLUME=-1\nTEXDETAIL=3\nWIDTH=100000\nHEIGHT=50\nVSYNC=1\n",
         true, 5, 2, [](const UserSettings& s) {
             return !s.masterVolume && !s.effectsVolume && !s.texDetail && !s.windowWidth && !s.windowHeight &&
                    s.vsync == true;
         }},
        {"trailing text", kHead + "TEXDETAIL=2x\nMOUSESENSITIVITY=0.2 \nMOUSESENSITIVITY=0\nWIDESCREEN=1\n", true, 3, 2,
         [](const UserSettings& s) { return !s.texDetail && !s.mouseSensitivity && s.widescreen == true; }},
        // Difficulty is 0, 1 or 2 and nothing else; the bad ones leave the
        // game's own (the classic 1).
        {"a difficulty out of range or not a number", kHead + "DIFFICULTY=3\nDIFFICULTY=-1\nDIFFICULTY=hard\nDIFFICULTY=\nSMOKE=1\n",
         true, 4, 2, [](const UserSettings& s) { return !s.difficulty && s.smoke == true; }},
        {"easy", kHead + "DIFFICULTY=0\n", true, 0, 0, [](const UserSettings& s) { return s.difficulty == 0; }},
        {"hard", kHead + "DIFFICULTY=2\n", true, 0, 0, [](const UserSettings& s) { return s.difficulty == 2; }},
        {"unknown key, no equals sign, empty key", kHead + "COLOUR=5\nREFLECTIONS\n=1\nMOTIONBLUR=1\n", true, 3, 2,
         [](const UserSettings& s) { return !s.reflections && s.motionBlur == true; }},
        {"CR LF and empty lines", "KWARNEL SETTINGS 1\r\n\r\nSTEADYRATE=1\r\n\nMOUSESENSITIVITY=0.5\r\n", true, 0, 0,
         [](const UserSettings& s) { return s.steadyRate == true && s.mouseSensitivity == 0.5f; }},
        {"a later line wins", kHead + "TEXDETAIL=0\nTEXDETAIL=1\n", true, 0, 0,
         [](const UserSettings& s) { return s.texDetail == 1; }},
        // Only the languages the game has; a code in another case is none.
        {"languages", kHead + "LANGUAGE=de\nLANGUAGE=EN\nLANGUAGE=\nLANGUAGE=en\n", true, 3, 2,
         [](const UserSettings& s) { return s.language == Language::English; }},
        {"Polish", kHead + "LANGUAGE=pl\n", true, 0, 0,
         [](const UserSettings& s) { return s.language == Language::Polish; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedUserSettings p = ParseUserSettings(c.bytes);
        EXPECT_EQ(p.headerOk, c.headerOk);
        EXPECT_EQ(p.badLines, c.badLines);
        EXPECT_EQ(p.firstBadLine, c.firstBad);
        EXPECT_TRUE(c.holds(p.values));
    }
}

TEST_F(UserSettingsTest, TheStartReadsTheFileAfterConfigIniAndLogsABrokenOneOnce) {
    struct Case {
        const char* name;
        std::string bytes;  // empty: no file
        size_t errors;
        bool reflections;
        int width;
    } cases[] = {
        {"no file: as config.ini says, silently", "", 0, false, 640},
        {"good", kHead + "REFLECTIONS=1\nWIDTH=800\nHEIGHT=600\nFULLSCREEN=1\n", 0, true, 800},
        {"garbage", "\x01\x02garbage\xff\n\n=\n", 1, false, 640},
        {"three bad lines and a good one", kHead + "WIDTH=abc\nHEIGHT=x\nFOO=1\nREFLECTIONS=1\n", 1, true, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gSettings = GameSettings();
        std::filesystem::remove("settings.ini");
        if (!c.bytes.empty()) WriteFile("settings.ini", c.bytes);
        const size_t before = ErrorLines();
        int width = 640, height = 480;
        bool fullscreen = false;
        ReadUserSettings(width, height, fullscreen);
        EXPECT_EQ(ErrorLines() - before, c.errors);
        EXPECT_EQ(gSettings.reflections, c.reflections);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(fullscreen, c.width == 800);
        // Reading never writes.
        EXPECT_EQ(std::filesystem::exists("settings.ini"), !c.bytes.empty());
    }
    // Applied values reach where the game reads them.
    WriteFile("settings.ini",
              kHead + "MASTERVOLUME=30\nMOUSESENSITIVITY=0.25\nVSYNC=0\nSTEADYRATE=1\nTEXDETAIL=0\nDIFFICULTY=2\n");
    int w = 640, h = 480;
    bool f = false;
    ReadUserSettings(w, h, f);
    EXPECT_EQ(gSound.MasterVolume(), 30);
    EXPECT_EQ(gSound.EffectsVolume(), 100);
    EXPECT_EQ(gComfort.mouseSensitivity, 0.25f);
    EXPECT_EQ(gComfort.vsync, 0);
    EXPECT_TRUE(gFrameClock.steadyRate);
    EXPECT_EQ(gSettings.texDetail, 0);
    EXPECT_EQ(gSettings.difficulty, 2);
}

TEST_F(UserSettingsTest, AnUnreadableFileIsLoggedOnceAndTheStartGoesOn) {
    std::filesystem::create_directory("settings.ini");
    int w = 640, h = 480;
    bool f = false;
    ReadUserSettings(w, h, f);
    EXPECT_EQ(ErrorLines(), 1u);
    EXPECT_EQ(w, 640);
}

TEST_F(UserSettingsTest, ACommandThatChangesASettingWritesOnlyWhatThePlayerChanged) {
    SetUserSettingsPath("settings.ini");
    gGUI.console.Execute("Note nic");  // changes no setting: no file
    EXPECT_FALSE(std::filesystem::exists("settings.ini"));
    gGUI.console.Execute("Reflection 1");
    EXPECT_EQ(ReadFile("settings.ini"), kHead + "REFLECTIONS=1\n");
    gGUI.console.Execute("Volume 40");
    EXPECT_EQ(ReadFile("settings.ini"), kHead + "REFLECTIONS=1\nMASTERVOLUME=40\n");
    // Back to where it started, a value stays in the file: config.ini may
    // say otherwise next time.
    gGUI.console.Execute("Reflection 0");
    EXPECT_EQ(ReadFile("settings.ini"), kHead + "REFLECTIONS=0\nMASTERVOLUME=40\n");
    gGUI.console.Execute("Hardness 0");
    EXPECT_EQ(ReadFile("settings.ini"), kHead + "REFLECTIONS=0\nMASTERVOLUME=40\nDIFFICULTY=0\n");
    EXPECT_FALSE(std::filesystem::exists("settings.ini.new"));
    // What was written reads back as the game holds it.
    gSettings = GameSettings();
    int w = 640, h = 480;
    bool f = false;
    ReadUserSettings(w, h, f);
    EXPECT_FALSE(gSettings.reflections);
    EXPECT_EQ(gSound.MasterVolume(), 40);
    EXPECT_EQ(gSettings.difficulty, 0);
}

TEST_F(UserSettingsTest, TheLanguageIsReadAppliedAndWrittenAndAMissingCatalogueKeepsTheChoice) {
    WriteFile("settings.ini", kHead + "LANGUAGE=en\n");
    int w = 640, h = 480;
    bool f = false;
    ReadUserSettings(w, h, f);
    SettleWindowSettings();  // the start's window, as it came out (none here)
    EXPECT_EQ(CurrentLanguage(), Language::English);
    gGUI.console.Execute("Jezyk pl");
    EXPECT_EQ(ReadFile("settings.ini"), kHead + "LANGUAGE=pl\n");
    gGUI.console.Execute("Jezyk");
    EXPECT_EQ(ReadFile("settings.ini"), kHead + "LANGUAGE=en\n");

    // Where the catalogue cannot be found the game stays Polish, says so
    // once, and the player's choice stays in the file for a start that
    // finds it.
    ASSERT_TRUE(SetLanguage(Language::Polish));
    SetCatalogueFolder(dir);
    WriteFile("settings.ini", kHead + "LANGUAGE=en\n");
    ReadUserSettings(w, h, f);
    SettleWindowSettings();
    EXPECT_EQ(CurrentLanguage(), Language::Polish);
    size_t refused = 0;
    for (const std::string& t : LogTexts()) refused += t.starts_with(CP("[!]JĘZYK( en ): "));
    EXPECT_EQ(refused, 1u);
    gGUI.console.Execute("Reflection 1");
    EXPECT_EQ(ReadFile("settings.ini"), kHead + "REFLECTIONS=1\nLANGUAGE=en\n");
}

TEST_F(UserSettingsTest, AWindowTheDisplayWouldNotGiveIsNotWrittenAsThePlayersChoice) {
    // Full screen asked by config.ini, then by the file; the window comes
    // out as a window both times (no window is made here at all). Only the
    // player's own change is written, and the file's choice stays.
    struct Case {
        const char* name;
        std::string bytes;  // empty: no file
        std::string after;
    } cases[] = {
        {"config.ini's full screen refused", "", kHead + "REFLECTIONS=1\n"},
        {"the file's full screen refused", kHead + "FULLSCREEN=1\n", kHead + "REFLECTIONS=1\nFULLSCREEN=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gSettings = GameSettings();
        std::filesystem::remove("settings.ini");
        if (!c.bytes.empty()) WriteFile("settings.ini", c.bytes);
        int w = 640, h = 480;
        bool f = true;
        ReadUserSettings(w, h, f);
        SettleWindowSettings();
        StoreUserSettings();
        EXPECT_EQ(ReadFile("settings.ini"), c.bytes);
        gGUI.console.Execute("Reflection 1");
        EXPECT_EQ(ReadFile("settings.ini"), c.after);
    }
    // A value changed and changed back is written back too.
    gGUI.console.Execute("Reflection 0");
    EXPECT_EQ(ReadFile("settings.ini"), kHead + "REFLECTIONS=0\nFULLSCREEN=1\n");
}

TEST_F(UserSettingsTest, SlowMotionsMotionBlurIsNotKept) {
    SetUserSettingsPath("settings.ini");
    slowMotion = true;
    gSettings.motionBlur = true;
    StoreUserSettings();
    slowMotion = false;
    gSettings.motionBlur = false;
    StoreUserSettings();
    EXPECT_FALSE(std::filesystem::exists("settings.ini"));
}

TEST_F(UserSettingsTest, AFailedWriteLeavesTheOldFileAndIsLoggedOnce) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
    } cases[] = {
        // The new file cannot be made (as in a folder that is not ours to
        // write; a folder in its place fails even for root).
        {"the new file cannot be created", [] { std::filesystem::create_directory("settings.ini.new"); }},
        // The disk fills up mid-write.
        {"the disk is full", [] { std::filesystem::create_symlink("/dev/full", "settings.ini.new"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all("settings.ini.new");
        const std::string old = kHead + "SMOKE=0\n";
        WriteFile("settings.ini", old);
        gSettings = GameSettings();
        int w = 640, h = 480;
        bool f = false;
        ReadUserSettings(w, h, f);
        SetUserSettingsPath("settings.ini");
        c.spoil();
        const size_t before = ErrorLines();
        gGUI.console.Execute("Reflection 1");
        gGUI.console.Execute("Reflection 0");
        EXPECT_EQ(ReadFile("settings.ini"), old);
        EXPECT_EQ(ErrorLines() - before, 1u) << "one line, not one per try";
        std::filesystem::remove_all("settings.ini.new");  // a failed write removes what it made
        c.spoil();
        EXPECT_FALSE(WriteFileAtomically("settings.ini", "x"));
        EXPECT_EQ(ReadFile("settings.ini"), old);
        std::filesystem::remove_all("settings.ini.new");
    }
    EXPECT_TRUE(WriteFileAtomically("settings.ini", "new"));
    EXPECT_EQ(ReadFile("settings.ini"), "new");
}

TEST_F(UserSettingsTest, TheUserFolderIsWhereConfigIniReallyIs) {
    EXPECT_EQ(UserFolder(), ".");  // no config.ini: the working directory
    std::filesystem::create_directory("player");
    WriteFile("player/config.ini", "[GRAPHIC]\n");
    std::filesystem::create_symlink("player/config.ini", "config.ini");
    EXPECT_EQ(UserFolder(), std::filesystem::canonical("player").string());
}

} // namespace
