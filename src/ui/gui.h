// The GUI object: the 2-D interface and most run-time settings. The frame
// timer and step scheduling live in gui_timer.cpp; the font, messages,
// banner, flash and overlay in gui.cpp; the console in console.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/console.h"
#include "ui/main_menu.h"

struct Colour4 {
    float r = 0, g = 0, b = 0, a = 0;
};

class GUI {
public:
    // Frame timer (main loop). Starts from the tick count given here; the
    // entry function calls it once the platform clock is in force.
    void StartTimer(uint32_t now);
    void Tick();
    unsigned StepCount();
    void Update();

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

    // --- frame timer ---
    uint32_t lastFrameTick = 0;
    uint32_t lastSecondTick = 0;
    uint32_t framesThisSecond = 0;
    uint32_t fps = 0;
    uint32_t updateDivider = 0;
    uint16_t clockSeconds = 0, clockMinutes = 0, clockHours = 0;
    bool updateEnabled = false;

    // --- run-time settings (console commands and function keys) ---
    float gameSpeed = 1.0f;
    float eyeAngle = 45.0f;
    bool motionBlur = false;
    int32_t mbKeyFrames = 1;
    bool reflections = false;
    bool wireframe = false;
    int32_t texDetail = 2;
    int32_t texDetailMax = 2;
    bool collisions = true;
    bool smoke = true;
    int32_t maxEffects = 0;
    bool showAITarget = false;
    bool quitRequested = false;
    std::function<void(std::string)> levelStarter;

    // --- level drawing settings ---
    float wallRepeat = 2.0f;
    float floorRepeat = 1.0f;
    float ceilingRepeat = 4.0f;
    float floorOpacity = 0.5f;

    // --- game state, banner and flash ---
    bool gameRunning = false;
    bool hudShown = true;
    bool won = false, lost = false;
    float bannerDuration = 0, bannerElapsed = 0;
    Colour4 bannerColour;
    std::string winText, loseText;
    Colour4 flashColour;
    int32_t weaponHand = 0;
    float cameraYaw = 0;

    // --- HUD values ---
    float hudHealth = 100, hudArmour = 100;
    int32_t score = 0;
    std::string hudWeaponName;
    int32_t hudRounds = 0, hudMagazines = 0;
    std::string levelName;

    Console console;
    MainMenu menu;
};
