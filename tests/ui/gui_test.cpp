// The GUI's logic without drawing: screen messages, the banner, the keys it
// reads each frame, mouse look, the HUD texts and what the font will print.
#include <functional>
#include <limits>

#include "base/frame_clock.h"
#include "app/gl_window.h"
#include "app/input.h"
#include "base/settings.h"
#include "base/text.h"
#include "ui/gui.h"
#include "app/mouse_look.h"
#include "base/platform/key_codes.h"
#include "support/fixtures.h"
#include "play/outcome.h"

namespace {

using Lines = std::vector<std::string>;

// Shared fixture for the tests of messages, banner, flash and HUD. They act on the global gGUI and
// on gFrameClock, so a test moves time by writing lastFrameTick itself, and nothing expires until
// it calls ExpireMessages, Update or the like.
class GuiTest : public EngineTest {
protected:
    struct Step {
        uint32_t now;
        float alpha;  // negative: removed
    };
    // Expires the one message at each frame tick and checks its alpha.
    template <size_t N>
    void FollowOneMessage(const Step (&steps)[N]) {
        // The steps build on each other: a message removed at one step stays gone, so a row with a
        // negative alpha belongs at the end of the table.
        for (const Step& s : steps) {
            gFrameClock.lastFrameTick = s.now;
            gGUI.ExpireMessages();
            if (s.alpha < 0) {
                EXPECT_TRUE(gGUI.messages.empty()) << s.now;
            } else {
                // The check guards the index on the next line. ASSERT leaves only this helper, not
                // the test that called it, so code placed after a call to FollowOneMessage would
                // still run on failure.
                ASSERT_EQ(gGUI.messages.size(), 1u) << s.now;
                EXPECT_NEAR(gGUI.messages[0].alpha, s.alpha, 1e-5) << s.now;
            }
        }
    }
};

TEST_F(GuiTest, MessageFadesOverItsSecondHalfAndIsRemovedAtItsEnd) {
    gFrameClock.lastFrameTick = 10000;
    // Alpha starts at 2 and falls in a straight line to 0 over the lifetime, 2 * (1 - age / 4000).
    // It passes 1 at age 2000, so the text stays at full strength for the first half. At tick
    // 13000 the age is 3000 and alpha 0.5; at 13999 it is 2 * 1 / 4000 = 0.0005. An age equal to
    // the lifetime already removes the message.
    gGUI.AddMessage("+10", 4000, -1, -1, 1.5f, 1.5f, 1, 1, 0);
    ASSERT_EQ(gGUI.messages.size(), 1u);
    EXPECT_EQ(gGUI.messages[0].startTick, 10000u);
    EXPECT_FLOAT_EQ(gGUI.messages[0].alpha, 2);
    const Step steps[] = {{10000, 2}, {12000, 1}, {13000, 0.5f}, {13999, 0.0005f}, {14000, -1}};
    FollowOneMessage(steps);
}

TEST_F(GuiTest, MessagesExpireIndependentlyInOrder) {
    gFrameClock.lastFrameTick = 0;
    gGUI.AddMessage("long", 5000, 0, 0, 1, 1, 1, 1, 1);
    gGUI.AddMessage("short", 1000, 0, 0, 1, 1, 1, 1, 1);
    gGUI.AddMessage("zero", 0, 0, 0, 1, 1, 1, 1, 1);  // no lifetime: gone at the first step
    // Stored right behind the message that goes first, so a removal that skipped or reordered the
    // next entry would show up in the lists below.
    gGUI.AddMessage("mid", 3000, 0, 0, 1, 1, 1, 1, 1);
    gGUI.ExpireMessages();
    // Reads the texts in stored order, so each comparison checks both who is left and that the
    // survivors kept their places.
    auto texts = [] {
        Lines t;
        for (auto& m : gGUI.messages) t.push_back(m.text);
        return t;
    };
    EXPECT_EQ(texts(), (Lines{"long", "short", "mid"}));
    // The age of "short" is now exactly its lifetime of 1000, which is enough to remove it from
    // between two messages that stay.
    gFrameClock.lastFrameTick = 1000;
    gGUI.ExpireMessages();
    EXPECT_EQ(texts(), (Lines{"long", "mid"}));
    gFrameClock.lastFrameTick = 3500;
    gGUI.ExpireMessages();
    EXPECT_EQ(texts(), (Lines{"long"}));
}

// The age has to come from unsigned subtraction, which stays right across the wrap: 0x000000F4 -
// 0xFFFFFF00 is 500, half of 1000, so alpha is 1. Comparing the tick with a precomputed end would
// fail, because start + 1000 wraps to 0x000002E8 and the message would look expired the moment it
// was added.
TEST_F(GuiTest, MessageAcrossTheTickCounterWrap) {
    gFrameClock.lastFrameTick = 0xFFFFFF00u;  // 256 ms before the counter wraps
    gGUI.AddMessage("wrap", 1000, 0, 0, 1, 1, 1, 1, 1);
    const Step steps[] = {
        {0xFFFFFF00u + 100, 1.8f},  // still before the wrap
        {0xFFFFFFFFu, 1.49f},       // the last tick before it
        {0x00000000u, 1.488f},      // the counter has wrapped
        {0x000000F4u, 1.0f},        // half time
        {0x000002E7u, 0.002f},      // 999 ms
        {0x000002E8u, -1},          // 1000 ms: gone
    };
    FollowOneMessage(steps);
}

TEST_F(GuiTest, WinAndLoseBanner) {
    struct Case {
        bool win;
        Colour4 colour;
    } cases[] = {{true, {0.5f, 1.0f, 0.5f, 0}}, {false, {0.1f, 0.1f, 0.1f, 0}}};
    for (const Case& c : cases) {
        // The pending flag lets one outcome through and ShowWin or ShowLose clears it. The first
        // case also ends with the game stopped and the menu up, so all three values are set again
        // for the second.
        levelOutcomePending = true;
        gGUI.gameRunning = true;
        gGUI.menu.Hide();
        if (c.win) gGUI.ShowWin(300, "brawo");
        else gGUI.ShowLose(300, "koniec");
        EXPECT_EQ(gGUI.won, c.win);
        EXPECT_EQ(gGUI.lost, !c.win);
        EXPECT_TRUE(gGUI.IsBannerShown());
        EXPECT_FALSE(levelOutcomePending);
        EXPECT_FLOAT_EQ(gGUI.bannerColour.r, c.colour.r);
        EXPECT_FLOAT_EQ(gGUI.bannerColour.g, c.colour.g);
        EXPECT_EQ(c.win ? gGUI.winText : gGUI.loseText, c.win ? "brawo" : "koniec");

        // A second outcome in the same level is dropped.
        gGUI.ShowLose(10, "x");
        gGUI.ShowWin(10, "y");
        // Both calls are tried, so neither the same outcome nor the opposite one can replace the
        // banner; the duration still being 300 rather than 10 shows that a dropped call leaves the
        // timing alone too.
        EXPECT_EQ(gGUI.won, c.win);
        EXPECT_FLOAT_EQ(gGUI.bannerDuration, 300);

        // At normal speed each step adds 1 / duration to the banner's alpha, here 1 / 300.
        gGUI.BannerStep();
        EXPECT_FALSE(gGUI.gameRunning);  // the game stops while it shows
        EXPECT_NEAR(gGUI.bannerColour.a, 1.0f / 300, 1e-6);
        // With the step above this makes 299 of the 300 steps, the last moment at which the banner
        // is still up and the menu still hidden.
        for (int i = 1; i < 299; ++i) gGUI.BannerStep();
        EXPECT_TRUE(gGUI.IsBannerShown());
        EXPECT_FALSE(gGUI.menu.IsVisible());
        gGUI.BannerStep();  // the last step: fully opaque, then the menu
        EXPECT_NEAR(gGUI.bannerColour.a, 1.0f, 1e-3);
        EXPECT_FALSE(gGUI.IsBannerShown());
        EXPECT_TRUE(gGUI.menu.IsVisible());
        EXPECT_FALSE(gGUI.gameRunning);

        // No game to go back to: Escape leaves the menu up.
        keyState[vk::kEscape] = 1;
        // The finished banner left gameRunning false, and that is what makes Escape keep the menu
        // here.
        gGUI.HandleKeys(keyState);
        EXPECT_TRUE(gGUI.menu.IsVisible());
    }
}

// The game records for the player; the GUI takes it once a frame: new lines
// after those it shows, in order and each once; a flash only when a new one
// was asked for; the status values as they stand; and the banner of an
// outcome once, again only after a new play cleared it.
TEST_F(GuiTest, ReadPlayTakesTheNoticesAndShowsEachOutcomeOnce) {
    // A message and a half-faded flash are already on screen, so the read below has something it
    // could wrongly overwrite.
    gGUI.AddMessage("old", 1000, 0, 0, 1, 1, 1, 1, 1);
    gGUI.flashColour = {0, 0, 1, 0.3f};
    PlayerNotices n;
    gFrameClock.lastFrameTick = 500;
    n.AddMessage("a", 4000, 10, -1, 1.5f, 1.5f, 1, 0, 0);
    n.AddMessage("b", 4000, 10, -1, 1.5f, 1.5f, 0, 1, 0);
    n.score = 4;
    n.weaponName = "Pistol";
    n.rounds = 12;
    // A count of -1 has to arrive unchanged, since the HUD texts treat it as a special value.
    n.magazines = -1;
    n.health = 61.5f;
    n.armour = 7;
    gGUI.ReadPlay(n);
    ASSERT_EQ(gGUI.messages.size(), 3u);
    EXPECT_EQ(gGUI.messages[1].text, "a");
    EXPECT_EQ(gGUI.messages[2].text, "b");
    EXPECT_EQ(gGUI.messages[2].startTick, 500u) << "the tick it was recorded at";
    // Reading empties the recorded list. That is what keeps the next read from showing the same
    // lines again.
    EXPECT_TRUE(n.messages.empty());
    EXPECT_FLOAT_EQ(gGUI.flashColour.a, 0.3f) << "no new flash: the old one fades on";
    EXPECT_EQ(gGUI.score, 4);
    EXPECT_EQ(gGUI.hudWeaponName, "Pistol");
    EXPECT_EQ(gGUI.hudRounds, 12);
    EXPECT_EQ(gGUI.hudMagazines, -1);
    EXPECT_FLOAT_EQ(gGUI.hudHealth, 61.5f);
    EXPECT_FLOAT_EQ(gGUI.hudArmour, 7);
    EXPECT_FALSE(gGUI.IsBannerShown());

    n.SetFlash(1, 1, 0, 0.5f);
    gGUI.ReadPlay(n);
    EXPECT_EQ(gGUI.messages.size(), 3u) << "taken once";
    EXPECT_FLOAT_EQ(gGUI.flashColour.g, 1);
    EXPECT_FLOAT_EQ(gGUI.flashColour.a, 0.5f);
    // Stands for a flash that has faded a little. If the request were still set in the notices,
    // the next read would put alpha back to 0.5.
    gGUI.flashColour.a = 0.2f;
    gGUI.ReadPlay(n);
    EXPECT_FLOAT_EQ(gGUI.flashColour.a, 0.2f) << "a flash is taken once";

    RecordOutcome(false);
    gGUI.ReadPlay(n);
    EXPECT_TRUE(gGUI.lost);
    EXPECT_FLOAT_EQ(gGUI.bannerDuration, 300);
    EXPECT_FLOAT_EQ(gGUI.bannerColour.r, 0.1f);
    // Ends the banner by hand instead of running its 300 steps. The recorded outcome still says
    // lost, so the next read must remember that it has already shown it.
    gGUI.won = gGUI.lost = false;  // the banner is over
    gGUI.ReadPlay(n);
    EXPECT_FALSE(gGUI.IsBannerShown()) << "one outcome, one banner";

    levelOutcomePending = true;  // a new play
    levelOutcome = LevelOutcome::None;
    // This read happens while no outcome is recorded, between the loss and the win, as it would in
    // the frames of a new play. After it the win gets a banner of its own.
    gGUI.ReadPlay(n);
    RecordOutcome(true);
    gGUI.ReadPlay(n);
    EXPECT_TRUE(gGUI.won);
    EXPECT_FLOAT_EQ(gGUI.bannerColour.g, 1.0f);
}

TEST_F(GuiTest, BannerRunsOnTheSpeedFactor) {
    levelOutcomePending = true;
    // Each banner step counts for the game speed, so a duration of 300 at speed 2 ends after 300 /
    // 2 = 150 steps: still up after 149, gone after one more.
    gSettings.gameSpeed = 2;
    gGUI.ShowWin(300, "");
    for (int i = 0; i < 149; ++i) gGUI.BannerStep();
    EXPECT_TRUE(gGUI.IsBannerShown());
    gGUI.BannerStep();
    EXPECT_FALSE(gGUI.IsBannerShown());
}

// BannerStep stops the game and finally opens the menu, so with neither won nor lost set it must
// return before touching either.
TEST_F(GuiTest, BannerStepWithoutBannerChangesNothing) {
    gGUI.gameRunning = true;
    gGUI.BannerStep();
    EXPECT_TRUE(gGUI.gameRunning);
    EXPECT_FALSE(gGUI.menu.IsVisible());
}

TEST_F(GuiTest, FlashFadesInGuiSteps) {
    gGUI.SetFlash(1, 0, 0, 0.5f);
    // One step takes 0.01 off the flash's alpha, 0.5 to 0.49, and leaves its colour as it was.
    gFrameClock.fps = 60;  // one GUI step per frame
    gGUI.Update();
    EXPECT_NEAR(gGUI.flashColour.a, 0.49f, 1e-6);
    EXPECT_FLOAT_EQ(gGUI.flashColour.r, 1);
}

// --- keys read once per frame ---

class KeysTest : public EngineTest {
protected:
    // Holds a key down for one frame and expects HandleKeys to clear it, so that one press acts
    // once. It suits only keys the GUI takes in its current state; tests of keys that must stay
    // held write keyState themselves.
    void Press(int vk) {
        keyState[vk] = 1;
        gGUI.HandleKeys(keyState);
        EXPECT_EQ(keyState[vk], 0) << "key " << vk << " is consumed";
    }
};

// The rows run in order and each starts from the settings the one before left, so they can't be
// moved or dropped alone. F6 goes from 1 to 0.01, but from 0.01 or the 0.4 of slow motion it goes
// back to 1. Escape comes last because the menu it opens makes the GUI ignore the function keys.
TEST_F(KeysTest, FunctionKeysInTheGameView) {
    struct Case {
        int key;
        std::function<bool()> holds;
        const char* what;
    } cases[] = {
        {vk::kF8, [] { return gSettings.texDetail == 2; }, "F8 at the top stays"},
        {vk::kF7, [] { return gSettings.texDetail == 1; }, "F7 down"},
        {vk::kF7, [] { return gSettings.texDetail == 0; }, "F7 down"},
        {vk::kF7, [] { return gSettings.texDetail == 0; }, "F7 at the bottom stays"},
        {vk::kF8, [] { return gSettings.texDetail == 1; }, "F8 up"},
        {vk::kF4, [] { return gSettings.reflections; }, "F4 on"},
        {vk::kF4, [] { return !gSettings.reflections; }, "F4 off"},
        {vk::kF6, [] { return gSettings.gameSpeed == 0.01f; }, "F6 freezes"},
        {vk::kF6, [] { return gSettings.gameSpeed == 1.0f; }, "F6 again thaws"},
        {vk::kF5, [] { return slowMotion && gSettings.motionBlur && gSettings.mbKeyFrames == 4 && gSettings.eyeAngle == 100 &&
                           gSettings.gameSpeed == 0.4f; }, "F5 slow motion"},
        {vk::kF6, [] { return gSettings.gameSpeed == 1.0f; }, "F6 after F5 gives 1"},
        {vk::kF6, [] { return gSettings.gameSpeed == 0.01f; }, "F6 again gives 0.01"},
        {vk::kF5, [] { return !slowMotion && !gSettings.motionBlur && gSettings.eyeAngle == 60 && gSettings.gameSpeed == 1.0f; },
         "F5 off leaves the view at 60"},
        {vk::kConsole, [] { return gGUI.console.consoleShown; }, "console key opens"},
        {vk::kConsole, [] { return !gGUI.console.consoleShown; }, "console key closes"},
        {vk::kEscape, [] { return gGUI.menu.IsVisible() && !gGUI.hudShown; }, "Escape shows the menu, hides the HUD"},
    };
    gGUI.gameRunning = true;
    for (const Case& c : cases) {
        Press(c.key);
        EXPECT_TRUE(c.holds()) << c.what;
    }
}

// The player reads its own keys in the update steps: the frame's key
// handling leaves them held, in the game view and in the menu alike.
TEST_F(KeysTest, PlayerKeysAreLeftForThePlayer) {
    gGUI.gameRunning = true;
    for (bool menu : {false, true}) {
        gGUI.menu.visible = menu;
        for (int key : {vk::kW, vk::kS, vk::kA, vk::kD, vk::kLeft, vk::kUp, vk::kRight, vk::kDown, vk::kCtrl,
                        vk::kDigit0, vk::kDigit0 + 9, vk::kRightButton}) {
            keyState[key] = 1;
            gGUI.HandleKeys(keyState);
            EXPECT_EQ(keyState[key], 1) << "key " << key << (menu ? " in the menu" : " in play");
            // Released by the test, since HandleKeys leaves it held; otherwise the next key would
            // be tried with this one still down.
            keyState[key] = 0;
        }
    }
    gGUI.menu.visible = false;
    // Kept out of the list above because its handling depends on the menu: there the GUI takes it
    // as a click, in play it must stay held and set no click.
    keyState[1] = 1;  // the left button fires during play
    gGUI.HandleKeys(keyState);
    EXPECT_EQ(keyState[1], 1);
    EXPECT_FALSE(gGUI.menu.clicked);
}

TEST_F(KeysTest, KeysInTheMenu) {
    gGUI.menu.Show();
    gGUI.hudShown = false;
    const bool reflections = gSettings.reflections;
    for (int key : {vk::kF4, vk::kF5, vk::kF6, vk::kF7, vk::kF8}) {
        keyState[key] = 1;
        gGUI.HandleKeys(keyState);
        EXPECT_EQ(keyState[key], 1) << "the menu leaves function key " << key << " alone";
        keyState[key] = 0;
    }
    EXPECT_EQ(gSettings.reflections, reflections);
    // F7 was among the keys pressed, so a detail still at 2 shows that the menu did not act on it.
    EXPECT_EQ(gSettings.texDetail, 2);
    Press(vk::kConsole);
    EXPECT_TRUE(gGUI.console.consoleShown);
    // Escape goes back to the game the menu pauses; with none to go back to
    // (at start-up, after a level was won or lost) the menu stays.
    for (bool running : {false, true}) {
        // False has to come first: that Escape leaves the menu up for the second pass. The other
        // way round, the menu would already be hidden when the case without a game began.
        gGUI.gameRunning = running;
        Press(vk::kEscape);
        EXPECT_EQ(gGUI.menu.IsVisible(), !running) << running;
        EXPECT_EQ(gGUI.hudShown, running) << running;
    }
}

// The menu works in 800 x 600 units whatever the window's size, so the cursor is scaled: 512 * 800
// / 1024 = 400 and 384 * 600 / 768 = 300. Moving the pointer alone must not count as a click.
TEST_F(KeysTest, PointerAndClickInTheMenu) {
    gGUI.menu.Show();
    fake.ticks = 0;
    ASSERT_TRUE(gGLWindow.Create("t", 1024, 768, false));
    fake.cursorX = 512;
    fake.cursorY = 384;
    gGUI.HandleKeys(keyState);
    EXPECT_FLOAT_EQ(gGUI.menu.pointerX, 400);
    EXPECT_FLOAT_EQ(gGUI.menu.pointerY, 300);
    EXPECT_FALSE(gGUI.menu.clicked);
    fake.cursorX = 0;
    Press(1);
    EXPECT_TRUE(gGUI.menu.clicked);
    EXPECT_FLOAT_EQ(gGUI.menu.pointerX, 0);
}

// Relative mouse mode needs a running game with both menu and console closed. The row that turns
// it on comes first, so the second one shows that it is also turned off again.
TEST_F(KeysTest, PointerIsFreeUnlessPlaying) {
    struct Case {
        bool gameRunning, menuVisible, consoleShown, relative;
    } cases[] = {
        {true, false, false, true},  {true, true, false, false}, {true, false, true, false},
        {false, false, false, false}, {false, true, false, false},
    };
    for (const Case& c : cases) {
        gGUI.gameRunning = c.gameRunning;
        gGUI.menu.visible = c.menuVisible;
        gGUI.console.consoleShown = c.consoleShown;
        gGUI.HandleKeys(keyState);
        EXPECT_EQ(fake.relative, c.relative) << c.gameRunning << c.menuVisible << c.consoleShown;
    }
}

// The turn is the horizontal distance from the centre divided by 10: (330 - 320) / 10 = 1 and (0 -
// 320) / 10 = -32. The height has no effect, as the row at 320, 100 shows. Putting the cursor back
// each time keeps one frame's movement from being counted again in the next.
TEST_F(KeysTest, MouseLookRecentresTheCursor) {
    ASSERT_TRUE(gGLWindow.Create("t", 641, 480, false));
    fake.relative = false;
    struct Case {
        int x, y;
        float turn;
    } cases[] = {{330, 240, 1.0f}, {320, 100, 0}, {300, 500, -2.0f}, {320, 240, 0}, {0, 0, -32.0f}};
    for (const Case& c : cases) {
        fake.cursorX = c.x;
        fake.cursorY = c.y;
        EXPECT_FLOAT_EQ(MouseLook(), c.turn) << c.x;
        EXPECT_EQ(fake.cursorX, 320);  // 641 / 2 truncated
        EXPECT_EQ(fake.cursorY, 240);
    }
}

// Relative mode uses the same divisor of 10 on the reported motion and keeps the fraction, so -25
// gives -2.5. The cursor's position plays no part and isn't recentred, which is why it stays at 7.
TEST_F(KeysTest, MouseLookInRelativeMode) {
    fake.relative = true;
    fake.motionX = 10;
    fake.motionY = 50;  // dropped: the view never pitches
    fake.cursorX = 7;
    EXPECT_FLOAT_EQ(MouseLook(), 1.0f);
    EXPECT_FLOAT_EQ(MouseLook(), 0.0f);  // the motion is taken once
    fake.motionX = -25;
    EXPECT_FLOAT_EQ(MouseLook(), -2.5f);
    EXPECT_EQ(fake.cursorX, 7);
}

// --- HUD texts ---

TEST_F(GuiTest, HudTextsAtStart) {
    gFrameClock.fps = 59;
    gFrameClock.clockMinutes = 5;
    gFrameClock.clockSeconds = 7;
    gGUI.levelName = "Baza";
    std::vector<HudText> t = gGUI.HudTexts();
    struct Expect {
        std::string text;
        float x, y, scale;
    } expected[] = {
        {"FPS: 59", 5, 5, 1},       {"CZAS: 0:5:7", 5, 25, 1},    {"Baza", 372, 5, 1},
        {"PUNKTY: 0", 600, 5, 1.3f}, {"Z: 100", 5, 570, 1.5f},     {"P: 100", 150, 570, 1.5f},
        {"BRON: ", 530, 540, 1.3f},  {"AMUNICJA: 0", 500, 570, 1.3f}, {"/0", 710, 570, 1.3f},
    };
    // The loop below indexes both lists by the same number, so a different count has to end the
    // test here.
    ASSERT_EQ(t.size(), std::size(expected));
    for (size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].text, expected[i].text);
        EXPECT_FLOAT_EQ(t[i].x, expected[i].x) << expected[i].text;
        EXPECT_FLOAT_EQ(t[i].y, expected[i].y) << expected[i].text;
        EXPECT_FLOAT_EQ(t[i].scale, expected[i].scale) << expected[i].text;
    }
    // Colours change before FPS, PUNKTY, Z, P and BRON only.
    const bool setsColour[] = {true, false, false, true, true, true, true, false, false};
    // Order matters for the colours: a text that sets none is drawn after one that does, as CZAS
    // follows FPS and AMUNICJA follows BRON.
    for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].setColour, setsColour[i]) << t[i].text;
    EXPECT_FLOAT_EQ(t[3].colour.r, 0.8f);
    EXPECT_FLOAT_EQ(t[4].colour.g, 0.3f);
    EXPECT_FLOAT_EQ(t[5].colour.r, 0.0f);
    EXPECT_FLOAT_EQ(t[6].colour.r, 0.2f);
}

// Health and armour lose their fraction towards zero: 99.9 reads 99, -3.5 reads -3 and -0.9 reads
// 0 without a sign. Values outside the int range must be clamped first, because converting them
// directly is undefined in C++. Rounds of exactly -1 read INF while -2 prints as a number, and
// magazines of -1 drop the "/n" text altogether, which makes that list one shorter.
TEST_F(GuiTest, HudNumberFormats) {
    struct Case {
        float health, armour;
        int32_t score, rounds, magazines;
        std::string weapon;
        Lines texts;  // from PUNKTY on, in drawing order
    } cases[] = {
        {99.9f, 0.5f, 12, 30, -1, "Pistolet", {"PUNKTY: 12", "Z: 99", "P: 0", "BRON: Pistolet", "AMUNICJA: 30"}},
        {-3.5f, 250, -4, -1, -1, "Pila", {"PUNKTY: -4", "Z: -3", "P: 250", "BRON: Pila", "AMUNICJA: INF"}},
        {0, 100, 0, -2, 3, "---", {"PUNKTY: 0", "Z: 0", "P: 100", "BRON: ---", "AMUNICJA: -2", "/3"}},
        {1e12f, -1e12f, 0, 0, 0, "", {"PUNKTY: 0", "Z: 2147483647", "P: -2147483648", "BRON: ", "AMUNICJA: 0", "/0"}},
        // The largest float below 2^31 is still an int and reads as itself;
        // 2^31 and beyond are held at the ends, NaN reads 0.
        {2147483520.0f, -2147483520.0f, 0, 0, 0, "",
         {"PUNKTY: 0", "Z: 2147483520", "P: -2147483520", "BRON: ", "AMUNICJA: 0", "/0"}},
        {2147483648.0f, -2147483648.0f, 0, 0, 0, "",
         {"PUNKTY: 0", "Z: 2147483647", "P: -2147483648", "BRON: ", "AMUNICJA: 0", "/0"}},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, "",
         {"PUNKTY: 0", "Z: 2147483647", "P: 0", "BRON: ", "AMUNICJA: 0", "/0"}},
        {-0.9f, 1.9999f, INT32_MIN, INT32_MAX, INT32_MIN, "",
         {"PUNKTY: -2147483648", "Z: 0", "P: 1", "BRON: ", "AMUNICJA: 2147483647", "/-2147483648"}},
    };
    // Each row sets all six values, so no result depends on the row before.
    for (const Case& c : cases) {
        gGUI.hudHealth = c.health;
        gGUI.hudArmour = c.armour;
        gGUI.score = c.score;
        gGUI.hudRounds = c.rounds;
        gGUI.hudMagazines = c.magazines;
        gGUI.hudWeaponName = c.weapon;
        std::vector<HudText> t = gGUI.HudTexts();
        Lines got;
        // Skips the FPS, clock and level name texts, which these values don't affect.
        for (size_t i = 3; i < t.size(); ++i) got.push_back(t[i].text);
        EXPECT_EQ(got, c.texts) << c.health;
    }
}

// Minutes and seconds print as plain numbers, so minute 0 reads "0" and not "00".
TEST_F(GuiTest, ClockHasNoLeadingZeros) {
    gFrameClock.clockHours = 12;
    gFrameClock.clockMinutes = 0;
    gFrameClock.clockSeconds = 59;
    EXPECT_EQ(gGUI.HudTexts()[1].text, "CZAS: 12:0:59");
}

// The text is cut to 255 characters, then codes below 32 are dropped. In the last row the cut
// keeps 254 x's and the line break, and the filter removes the break, leaving 254; filtering first
// would have let the "y" in. A zero byte is dropped like the others and doesn't end the text. The
// Polish letters lie above 127 and must pass, which a test on signed chars would get wrong.
TEST(GUIFontText, WhatPrintSends) {
    struct Case {
        std::string text, sent;
    } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {std::string("a\0b", 3), "ab"},
        {"\x01\x1F x\t", " x"},
        {CP("Zażółć"), CP("Zażółć")},
        {std::string(300, 'x'), std::string(255, 'x')},
        {std::string(254, 'x') + "\n" + "yz", std::string(254, 'x')},  // cut first, then filtered
    };
    for (const Case& c : cases) EXPECT_EQ(GUIFont::Printable(c.text), c.sent) << c.text.size();
}

} // namespace
