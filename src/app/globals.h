// Every long-lived object of the game. They are all defined in globals.cpp,
// in one fixed order (C++ leaves the order across files open), and are
// destroyed in reverse. No constructor among them logs or touches GL.
#pragma once

#include <cstdint>

#include "app/gl_window.h"
#include "app/log_file.h"
#include "app/platform/platform.h"
#include "actors/actor_list.h"
#include "actors/player.h"
#include "app/text.h"
#include "res/model_manager.h"
#include "res/tex_manager.h"
#include "res/texture.h"
#include "ui/console_commands.h"
#include "ui/gui.h"
#include "world/level.h"

extern gamePlayer gPlayer;
extern ActorList gActorList;
extern ModelManager gModelManager;
extern GUI gGUI;
extern const CommandNameTable gCommandNames;
extern GLevel gLevel;
extern LogFile gLogFile;
extern GLWindow gGLWindow;
extern ioTexture gParticleTexture;   // every particle sprite draws it
extern TexManager gTexManager;

// Plain state shared by the loop, the window procedure and the GUI.
extern bool active;                  // false while minimised: no frames run
extern uint8_t keyState[256];        // held keys by virtual-key code; 1, 2 = mouse buttons
extern bool slowMotion;              // the F5 switch
extern bool levelOutcomePending;     // a level may still be won or lost
extern float menuAngle;              // turn of the menu backdrop, degrees
extern GLModel* menuModel;           // drawn behind the main menu; null when it failed to load
