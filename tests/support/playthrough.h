// The fixture of the play-throughs: levels played through the real frames
// by a scripted player that acts only through its commands (the autopilot).
// Helpers walk, turn, fight and wait in whole frames, and read the banners
// and the menu back from the game itself.
#pragma once

#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "actors/actor_list.h"
#include "actors/player.h"
#include "app/entry.h"
#include "app/main_loop.h"
#include "base/difficulty.h"
#include "base/frame_clock.h"
#include "base/game_random.h"
#include "base/text.h"
#include "support/autopilot.h"
#include "support/fixtures.h"
#include "support/screen_text.h"
#include "ui/gui.h"
#include "ui/main_menu.h"
#include "world/level.h"

// The difficulty a play-through binary plays: test_playthrough the classic
// one, test_playthrough_hard (built with this set) hard.
#ifndef KWARNEL_PLAYTHROUGH_DIFFICULTY
#define KWARNEL_PLAYTHROUGH_DIFFICULTY kDifficultyNormal
#endif

// The campaign, in the menu's order.
inline const char* const kCampaignLevels[] = {
    "Data/Levels/training.lev",  "Data/Levels/arsenal.lev", "Data/Levels/warehouse.lev",
    "Data/Levels/outpost.lev",   "Data/Levels/lab.lev",     "Data/Levels/colosseum.lev",
};

class PlaythroughTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_EQ(chdir(SourcePath("").c_str()), 0);
        gFrameClock = FrameClock{};  // fps 0: every frame runs 60 steps
    }
    void TearDown() override {
        ASSERT_EQ(chdir(dir.c_str()), 0);
        GLTest::TearDown();
    }
    void Start(const std::string& level) {
        gRandom.Seed(2026);
        StartLevel(level);
        ASSERT_TRUE(gLevel.IsLoaded());
        gGUI.menu.Hide();
        gGUI.console.consoleShown = false;
        gPlayer.SetArmour(100);  // what the engine's start gives the player
        commandSource = &pilot;
    }
    // The level page of the game's menu: the campaign in order.
    static const MenuPage* LevelPage(const MenuData& menu) {
        for (const MenuPage& p : menu.pages)
            if (p.title == CP("Wybierz poziom")) return &p;
        return nullptr;
    }
    // Starts `level` as a click on its item of the level page does: the
    // item's command goes through the console. The same seed and start as
    // Start.
    void StartFromMenu(const std::string& level) {
        const MenuData menu = ParseMenu(ReadFile("Data/menu.mnu"));
        const MenuPage* page = LevelPage(menu);
        ASSERT_NE(page, nullptr);
        const MenuItem* item = nullptr;
        for (const MenuItem& i : page->items)
            if (i.action == "LoadLevel " + level) item = &i;
        ASSERT_NE(item, nullptr) << level << " is not in the menu";
        gGUI.levelStarter = StartLevel;
        gGUI.menu.Show();
        gRandom.Seed(2026);
        gGUI.console.Print(item->action, true);
        ASSERT_TRUE(gLevel.IsLoaded()) << level;
        ASSERT_EQ(gLevel.fileName, level);
        EXPECT_FALSE(gGUI.menu.IsVisible()) << "the level replaces the menu";
        gGUI.console.consoleShown = false;
        gPlayer.SetArmour(100);
        commandSource = &pilot;
    }
    // The texts the overlay prints in this frame.
    static std::vector<PrintedText> Overlay() {
        return CaptureTexts([] { gGUI.DrawOverlay(); });
    }
    // Plays until the level is won or lost or `limit` steps have passed.
    bool PlayUntilOver(int limit) { return StepsUntil(limit, [] { return gGUI.won || gGUI.lost; }); }
    static int DeadEnemies() {
        int dead = 0;
        for (size_t i = 0; i < gActorList.Size(); ++i)
            dead += gActorList[i]->kind == kKindEnemy && gActorList[i]->dead;
        return dead;
    }
    static int Enemies() {
        int n = 0;
        for (size_t i = 0; i < gActorList.Size(); ++i) n += gActorList[i]->kind == kKindEnemy;
        return n;
    }
    // The end every campaign play-through must reach: the win banner on the
    // screen, the player alive, then the menu.
    void ExpectWonOnScreen() {
        ASSERT_TRUE(gGUI.won) << "health " << gPlayer.health;
        if (!gGUI.font.built) gGUI.font.Build(&gGUI.fontTexture);  // the glyph lists the banner calls
        const std::vector<PrintedText> texts = Overlay();
        EXPECT_TRUE(Printed(texts, "WYGRALES"));
        EXPECT_FALSE(Printed(texts, "PRZEGRALES"));
        EXPECT_GT(gPlayer.health, 0.0f);
        EXPECT_FALSE(gPlayer.dead);
        EXPECT_TRUE(FramesUntil(400, [] { return gGUI.menu.IsVisible(); })) << "the banner gives way to the menu";
    }
    // Runs frames until `done` holds or `limit` frames have passed; true
    // when it held.
    template <class Done>
    bool FramesUntil(int limit, Done done) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            RunFrame();
            ++framesRun;
        }
        return done();
    }
    // Frames of one step each (a steady 60 frames a second), until `done`.
    template <class Done>
    bool StepsUntil(int limit, Done done) {
        gFrameClock.fps = 60;
        const bool held = FramesUntil(limit, done);
        gFrameClock.fps = 0;
        return held;
    }
    bool Walk(uint32_t cell, int limit = 4000) {
        pilot.GoTo(cell);
        return StepsUntil(limit, [&] { return pilot.Arrived(); });
    }
    bool Turn(float heading, int fireSteps = 0) {
        pilot.Face(heading, fireSteps);
        return StepsUntil(1000, [&] { return pilot.Still(); });
    }
    // The world as the frame draws it, without the overlay, read back.
    std::vector<std::array<uint8_t, 4>> World() {
        RenderScene();
        std::vector<std::array<uint8_t, 4>> image(kSize * kSize);
        glFinish();
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, image.data());  // rows from the bottom
        return image;
    }
    static bool HasMessage(const std::string& text) {
        for (const ScreenMessage& m : gGUI.messages)
            if (m.text == text) return true;
        return false;
    }
    Autopilot pilot;
    int framesRun = 0;
};
