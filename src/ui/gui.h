// The GUI object: the 2-D interface. It shows and changes the run-time
// settings (base/settings.h) and reads the frame clock (base/frame_clock.h),
// but owns neither. Its per-step work is in gui_timer.cpp; the font,
// messages, banner, flash and overlay in gui.cpp; the console in console.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "actors/player_notices.h"
#include "res/texture.h"
#include "ui/console.h"
#include "ui/gui_font.h"
#include "ui/main_menu.h"

// One text of the HUD as the overlay prints it; `setColour` tells whether
// the font colour changes to `colour` before it.
struct HudText {
    std::string text;
    float x = 0, y = 0, scale = 1;
    bool setColour = false;
    Colour4 colour;
};

// How a won level went, for the result page of the campaign.
struct LevelResult {
    std::string levelName;
    uint32_t timeMs = 0;
    int32_t killed = 0, enemies = 0;
    float health = 0;
};

class GUI {
public:
    GUI() = default;
    ~GUI() { font.Free(); }
    GUI(const GUI&) = delete;
    GUI& operator=(const GUI&) = delete;

    // Once per frame: the GUI's step work on step frames (gui_timer.cpp).
    void Update();

    // Back to the GUI of a program that has not started: the font's lists
    // and the GUI's own textures are freed in the current GL context, the
    // shared cursor is let go (the texture cache owns it), and every other
    // field takes its starting value. The game itself never needs this; it
    // is for an engine started again in the same process, before the GL
    // context its images live in goes away.
    void Reset();

    // Once a frame, before the overlay: takes what the game recorded for the
    // player (new messages, a new flash, the status bar values) and starts
    // the banner of an outcome decided since.
    void ReadPlay(PlayerNotices& notices);

    // Per-step GUI work called by Update, and the per-frame key handling.
    void ExpireMessages();
    void BannerStep();
    void HandleKeys(uint8_t* keys);
    void DrawOverlay();
    void FinalInit();
    void StartGame();
    void StopGame();
    void SetFlash(float r, float g, float b, float a);
    void ShowWin(float duration, std::string text);
    void ShowLose(float duration, std::string text);
    bool IsBannerShown() const { return won || lost; }
    void DrawBanner();

    // Timed screen messages; DrawMessages runs between font Begin and End.
    void AddMessage(std::string text, uint32_t durationMs, float x, float y, float scaleX,
                    float scaleY, float red, float green, float blue);
    void DrawMessages();

    // The HUD texts of this frame, in drawing order (hud.cpp).
    std::vector<HudText> HudTexts() const;

    // Starts a level as LoadLevel does: a game that ran before goes on when
    // the start fails. A level started here is timed, and a win records it
    // in the campaign's progress. A level started to play the campaign on
    // ("Kontynuuj") leads, once won, to the next one; any other start ends
    // in the main menu, as the game always has.
    void StartLevelFile(const std::string& path, bool campaignPlay = false);

    // Starts a level by file name (set by the entry; LoadLevel calls it).
    std::function<void(std::string)> levelStarter;

    // --- game state, banner and flash ---
    bool gameRunning = false;
    bool hudShown = true;
    bool won = false, lost = false;
    float bannerDuration = 0, bannerElapsed = 0;
    Colour4 bannerColour;
    std::string winText, loseText;
    Colour4 flashColour;
    int32_t hitMarkFrames = 0;  // frames left of the hit mark on the crosshair
    bool outcomeShown = false;  // the banner of the play's outcome has started
    // The level started by StartLevelFile, the milliseconds played in it
    // (not paused) and the campaign level the win banner leads to.
    std::string levelFile;
    bool campaignPlay = false;
    uint32_t levelPlayMs = 0, playTick = 0;
    std::string levelAfterBanner;
    // The last won level's result, and the campaign level its page's
    // "Dalej" starts (empty after the campaign's last).
    LevelResult result;
    std::string levelAfterResult;

    // --- HUD values ---
    float hudHealth = 100, hudArmour = 100;
    int32_t score = 0;
    std::string hudWeaponName;
    int32_t hudRounds = 0, hudMagazines = 0;
    std::string levelName;

    // --- images and text ---
    ioTexture fontTexture;
    ioTexture crosshairTexture;
    GUIFont font;
    ioTexture* cursorTexture = nullptr;  // shared through the texture cache
    std::vector<ScreenMessage> messages; // oldest first

    Console console;
    MainMenu menu;

private:
    // The page of the menu that shows a result (it holds an item valued
    // "ResultLevel"), or -1 when the menu has none.
    int32_t ResultPage() const;
    void DrawHud();
    void ShowOutcome(bool win, float duration, std::string text);
    void StartBanner(bool win, Colour4 colour, float duration, std::string text);
};

extern GUI gGUI;
