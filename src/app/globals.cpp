// Every long-lived object of the game, defined here in the one order they
// must be built (C++ leaves the order across files open) and destroyed in
// reverse. Each is declared by its own subsystem's header. No constructor
// among them logs or touches GL.
//
// They fall in three groups by how long they live: the services (log,
// window, caches, sound), which everything else uses; the shell around the
// game (GUI, clock, input, settings); and the play, one play of a level,
// which a test or a new game sets back whole. The play is built last, so
// it is destroyed first, while the caches its weapons, actors, pick-ups
// and level point into, and the log and console, still stand.
#include "app/globals.h"

#include <cstring>

#include "app/gl_window.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "audio/sound.h"
#include "base/comfort_settings.h"
#include "base/frame_clock.h"
#include "base/log_file.h"
#include "base/settings.h"
#include "base/translation.h"
#include "effects/motion_blur.h"
#include "effects/sprite.h"
#include "play/play_state.h"
#include "res/model_manager.h"
#include "res/tex_manager.h"
#include "res/texture.h"
#include "ui/save_slots.h"
#include "ui/campaign.h"
#include "ui/console_commands.h"
#include "ui/gui.h"
#include "ui/user_settings.h"

// --- The services: they outlive the play and the shell. ---
LogFile gLogFile;
GLWindow gGLWindow;
GameScreen& gScreen = gGLWindow;  // the window as the GUI sees it (bound, not built)
ModelManager gModelManager;
TexManager gTexManager;
ioTexture gParticleTexture;  // ParticleTexture
MotionBlurBuffer gMotionBlurBuffer;
SoundSystem gSound;  // the sound effects, closed until the start opens them

// --- The shell: the GUI with its console and menu, and what feeds it. ---
bool active = true;
float menuAngle = 0;
GLModel* menuModel = nullptr;
std::vector<PlayerCommand>* commandRecording = nullptr;
CommandSource* commandSource = nullptr;
uint8_t keyState[256] = {};
bool slowMotion = false;
ComfortSettings gComfort;  // [KWARNEL] settings: plain values and the key bindings
GameSettings gSettings;    // the settings the GUI shows
FrameClock gFrameClock;    // the frame clock it reads
PlayerInput gPlayerInput;  // the input it gathers for the player
GUI gGUI;
const CommandNameTable gCommandNames = MakeCommandNames();  // console command names
void (*levelPrint)(std::string) = [](std::string text) { gGUI.console.Print(std::move(text)); };

// --- The play: one play of a level. ---
PlayState gPlay;
gamePlayer& gPlayer = gPlay.player;
ActorList& gActorList = gPlay.actors;
WeaponList& gWeaponList = gPlay.weapons;
GLevel& gLevel = gPlay.level;
EffectList& gEffectList = gPlay.effects;
BulletList& gBulletList = gPlay.bullets;
BonusList& gBonusList = gPlay.bonuses;
GameRandom& gRandom = gPlay.random;
bool& levelOutcomePending = gPlay.outcomePending;
LevelOutcome& levelOutcome = gPlay.outcome;
LevelSpawner& levelSpawner = gPlay.spawner;

void ResetShell() {
    // Holds GL objects and points into the caches: first.
    gGUI.Reset();
    menuModel = nullptr;
    gSettings = GameSettings();
    gComfort = ComfortSettings();
    gFrameClock = FrameClock();
    gPlayerInput.Reset();
    std::memset(keyState, 0, sizeof keyState);
    slowMotion = false;
    specSprite::cameraYaw = 0;  // the view the last frame drew
    active = true;
    menuAngle = 0;
    commandRecording = nullptr;
    commandSource = nullptr;
    // The player's files: a start turned storing on; the next one reads
    // them again. Nothing of one start's settings or progress carries over.
    SetUserSettingsPath("");
    SetProgressPath("");
    SetLanguage(Language::Polish);
    SetCatalogueFolder("");
    SetSaveFolder("");
}

void ResetServices() {
    // Stops its voices on the installed platform before forgetting them.
    gSound.Close();
    gSound = SoundSystem();
    gParticleTexture.Free();
    gMotionBlurBuffer.Free();
    gModelManager.Clear();
    gTexManager.Clear();
    if (gGLWindow.IsCreated()) gGLWindow.Destroy();
    gGLWindow = GLWindow();
    gLogFile = LogFile();
}
