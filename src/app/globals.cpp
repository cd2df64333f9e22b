// Every long-lived object of the game, defined here in the one order they
// must be built (C++ leaves the order across files open) and destroyed in
// reverse. Each is declared by its own subsystem's header. No constructor
// among them logs or touches GL. Later subsystems take the places marked.
#include "actors/actor_list.h"
#include "actors/player.h"
#include "base/comfort_settings.h"
#include "base/frame_clock.h"
#include "base/game_random.h"
#include "app/gl_window.h"
#include "app/input.h"
#include "base/log_file.h"
#include "app/main_loop.h"
#include "base/settings.h"
#include "audio/sound.h"
#include "effects/effect_list.h"
#include "effects/motion_blur.h"
#include "res/model_manager.h"
#include "res/tex_manager.h"
#include "res/texture.h"
#include "ui/console_commands.h"
#include "ui/gui.h"
#include "weapons/bonus_list.h"
#include "weapons/bullet_list.h"
#include "weapons/weapon_list.h"
#include "world/level.h"
#include "play/outcome.h"

// Plain values first: nothing depends on their order.
bool active = true;
float menuAngle = 0;
GLModel* menuModel = nullptr;
std::vector<PlayerCommand>* commandRecording = nullptr;
CommandSource* commandSource = nullptr;
uint8_t keyState[256] = {};
bool slowMotion = false;
bool levelOutcomePending = true;
LevelOutcome levelOutcome = LevelOutcome::None;
GameRandom gRandom;
ComfortSettings gComfort;  // [KWARNEL] settings: plain values and the key bindings

gamePlayer gPlayer;               // 1. the player
ActorList gActorList;             // 2.
WeaponList gWeaponList;           // 3.
ModelManager gModelManager;       // 4.
GameSettings gSettings;           // 5. the GUI, with the settings it shows
FrameClock gFrameClock;           //    and the frame clock it reads
PlayerInput gPlayerInput;         //    and the input it gathers for the player
GUI gGUI;
const CommandNameTable gCommandNames = MakeCommandNames();  // 6. console command names
GLevel gLevel;                    // 7.
void (*levelPrint)(std::string) = [](std::string text) { gGUI.console.Print(std::move(text)); };
LogFile gLogFile;                 // 8.
GLWindow gGLWindow;               // 9.
GameScreen& gScreen = gGLWindow;  //    the window as the GUI sees it (bound, not built)
EffectList gEffectList;           // 10.
ioTexture gParticleTexture;       // 11. ParticleTexture
MotionBlurBuffer gMotionBlurBuffer;  // 12.
TexManager gTexManager;           // 13.
BulletList gBulletList;           // 14.
BonusList gBonusList;             // 15.
SoundSystem gSound;               // 16. the sound effects, closed until the start opens them
