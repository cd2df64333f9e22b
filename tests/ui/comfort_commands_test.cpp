// The console commands of the comfort settings, and that adding them left
// the 27 classic commands' completion and listing exactly as they were.
#include <algorithm>
#include <functional>
#include <set>

#include "base/comfort_settings.h"
#include "base/settings.h"
#include "base/frame_clock.h"
#include "base/log_file.h"
#include "base/text.h"
#include "support/fixtures.h"
#include "ui/comfort_commands.h"
#include "ui/console_commands.h"
#include "ui/gui.h"

namespace {

// Runs commands on the global console and hands back what they printed. The settings they change
// are globals as well, so commands within one test build on each other.
class ComfortCommandTest : public EngineTest {
protected:
    std::vector<std::string> Run(const std::string& line) {
        auto& h = gGUI.console.consoleHistory;
        // The size before the command marks where its own lines begin; this holds as long as the
        // history only grows at its end.
        const size_t before = h.size();
        gGUI.console.Execute(line);
        return {h.begin() + static_cast<std::ptrdiff_t>(before), h.end()};
    }
};

TEST_F(ComfortCommandTest, EveryTextThatMatchesAClassicNameCompletesAndListsAsBefore) {
    // Every prefix of every classic name, and beyond that every piece of
    // one (typing "e" lists every name holding an "e"): what the classic
    // table alone gives, in its order, and the same completion.
    Console& c = gGUI.console;
    // A set, because many names share pieces such as "e", and each text needs to be tried once.
    std::set<std::string> texts;
    for (const std::string& name : gCommandNames)
        for (size_t from = 0; from < name.size(); ++from)
            for (size_t n = 1; from + n <= name.size(); ++n) texts.insert(name.substr(from, n));
    for (const std::string& name : gCommandNames) ASSERT_TRUE(texts.count(name.substr(0, 1))) << "prefixes included";
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // The expected list is worked out here from the classic table alone, so a newer name
        // slipping into the matches, or a changed order, fails the comparison.
        std::vector<std::string> classic;
        for (const std::string& other : gCommandNames)
            if (other.find(text) != std::string::npos) classic.push_back(other);
        c.consoleInput = text;
        c.Complete(false);
        EXPECT_EQ(c.consoleMatches, classic);
        // The input is set again because completing may rewrite it; both forms have to start from
        // the same text.
        c.consoleInput = text;
        c.Complete(true);
        // One match is written out with a blank ready for the argument, and the list is emptied.
        // With several matches the typed text stays: "TexDLevel", though a full name, is also part
        // of UpTexDLevel and DownTexDLevel, so it is listed and gets no blank.
        if (classic.size() == 1) {
            EXPECT_EQ(c.consoleInput, classic[0] + " ");
            EXPECT_TRUE(c.consoleMatches.empty());
        } else {
            EXPECT_EQ(c.consoleInput, text);
            EXPECT_EQ(c.consoleMatches, classic);
        }
    }
}

TEST_F(ComfortCommandTest, TheNewNamesCompleteFromTheirFirstLetters) {
    Console& c = gGUI.console;
    // None of the typed texts occurs in a classic name, so here the newer names answer. They are
    // matched by their beginning and by exact case, unlike the classic ones, which match anywhere
    // in the name.
    struct Case {
        const char* typed;
        std::string input;
        std::vector<std::string> matches;
    } cases[] = {
        {"V", "V", {"Vsync", "Volume", "VolumeEffects", "VideoMode", "VideoFull"}},
        {"Vs", "Vsync ", {}},
        {"VideoF", "VideoFull ", {}},
        {"Y", "Yaw ", {}},
        {"P", "P", {"Pacing", "Panorama", "Play"}},
        {"Pl", "Play ", {}},
        {"Pan", "Panorama ", {}},
        {"J", "Jezyk ", {}},
        {"H", "H", {"Hardness", "Hints"}},
        {"Ha", "Hardness ", {}},
        {"Hi", "Hints ", {}},
        {"Z", "Z", {"Zapisz", "Zaladuj"}},  // the saved games' two
        {"Zap", "Zapisz ", {}},
        {"Zal", "Zaladuj ", {}},
        {"hard", "hard", {}},
        {"sync", "sync", {}},  // only from the start of the name
        {"vsync", "vsync", {}},
    };
    for (const Case& k : cases) {
        c.consoleInput = k.typed;
        c.Complete(true);
        // The list is empty both for a single match and for none, so the input has to be checked
        // too: "Vs" becomes "Vsync " while "vsync" stays as typed.
        EXPECT_EQ(c.consoleInput, k.input) << k.typed;
        EXPECT_EQ(c.consoleMatches, k.matches) << k.typed;
    }
}

TEST_F(ComfortCommandTest, CommandsSetTheSettingsAndSayWhatTheyNowAre) {
    // The order of the cases matters, since each starts from the state the one before left. The
    // refused Yaw values are checked against the 0.25 set first, and a switch without an argument
    // flips what the previous case set. With an argument, "1" turns it on and another value, such
    // as the 2 given to Pacing, turns it off.
    struct Case {
        const char* line;
        const char* reply;
        std::function<bool()> holds;
    } cases[] = {
        {"Yaw 0.25", "Czulosc myszy ustawiona na 0.25", [] { return gComfort.mouseSensitivity == 0.25f; }},
        {"Yaw 0", "Czulosc myszy musi byc wieksza od 0 i nie wieksza od 10",
         [] { return gComfort.mouseSensitivity == 0.25f; }},
        {"Yaw", "Czulosc myszy musi byc wieksza od 0 i nie wieksza od 10",
         [] { return gComfort.mouseSensitivity == 0.25f; }},
        {"Yaw 11", "Czulosc myszy musi byc wieksza od 0 i nie wieksza od 10",
         [] { return gComfort.mouseSensitivity == 0.25f; }},
        // Above zero, but 0 as a float: the mouse would stop turning.
        {"Yaw 1e-50", "Czulosc myszy musi byc wieksza od 0 i nie wieksza od 10",
         [] { return gComfort.mouseSensitivity == 0.25f; }},
        {"Yaw 0.1", "Czulosc myszy ustawiona na 0.1", [] { return MouseTurnFor(7) == 7 / 10.0f; }},
        {"Pacing", "Stale tempo gry wlaczone", [] { return gFrameClock.steadyRate; }},
        {"Pacing", "Stale tempo gry wylaczone", [] { return !gFrameClock.steadyRate; }},
        {"Pacing 1", "Stale tempo gry wlaczone", [] { return gFrameClock.steadyRate; }},
        {"Pacing 2", "Stale tempo gry wylaczone", [] { return !gFrameClock.steadyRate; }},
        {"Panorama 1", "Obraz panoramiczny wlaczony", [] { return gComfort.widescreen; }},
        {"Panorama", "Obraz panoramiczny wylaczony", [] { return !gComfort.widescreen; }},
        {"Hints", "Wskazowki i efekty wlaczone", [] { return gSettings.feedback; }},
        {"Hints 0", "Wskazowki i efekty wylaczone", [] { return !gSettings.feedback; }},
        // With no result page up there is no level to go on to.
        {"Play next", "Nie ma nastepnego poziomu", [] { return !gSettings.feedback; }},
        {"Vsync", "Synchronizacja pionowa wylaczona", [] { return gComfort.vsync == 0; }},
        {"Vsync 1", "Synchronizacja pionowa wlaczona", [] { return gComfort.vsync == 1; }},
        // Names are case-sensitive like the classic ones.
        {"panorama 1", "Bledne polecenie...", [] { return !gComfort.widescreen; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Run(c.line), std::vector<std::string>{c.reply});
        EXPECT_TRUE(c.holds());
    }
    // The last Vsync case that ran was "Vsync 1", so 1 is what should have reached the platform,
    // not just the settings.
    EXPECT_EQ(fake.swapInterval, 1) << "the driver was asked";
}

TEST_F(ComfortCommandTest, ARefusedVsyncIsSaidAndLogged) {
    // Makes the test platform turn down the change, which stands in for a driver that does not
    // allow it.
    fake.refuseSwapInterval = true;
    EXPECT_EQ(Run("Vsync 0"), std::vector<std::string>{"Sterownik nie pozwala zmienic synchronizacji pionowej"});
    // The log entry differs from the console reply: it carries the error mark, is spelled with
    // Polish letters and adds that the game goes on.
    EXPECT_EQ(LogTexts().back(),
              "[!]" + CP("Sterownik nie pozwala zmienić synchronizacji pionowej, gra działa dalej"));
    // What the driver refused is not kept: the next switch starts from what holds.
    const int before = gComfort.vsync;
    Run("Vsync");
    // The driver still refuses here, so the switch without an argument must leave the setting
    // alone too.
    EXPECT_EQ(gComfort.vsync, before);
    fake.refuseSwapInterval = false;
    // Once the change is allowed the same command succeeds, so an earlier refusal does not block
    // later tries.
    EXPECT_EQ(Run("Vsync 0"), std::vector<std::string>{"Synchronizacja pionowa wylaczona"});
    EXPECT_EQ(gComfort.vsync, 0);
}

} // namespace
