// The main loop and one frame: GUI work, update steps, the 3-D pass and the
// overlay. The order of an update step and of the world's drawing are each
// written once, in UpdateStep and DrawWorld.
#pragma once

#include <vector>

#include "actors/player_command.h"

class GLModel;

extern bool active;         // false while minimised: no frames run
extern float menuAngle;     // turn of the menu backdrop, degrees
extern GLModel* menuModel;  // drawn behind the main menu; null when it failed to load

// When set, every player command the frames build is appended here, so a
// run can be replayed step for step through UpdateStep.
extern std::vector<PlayerCommand>* commandRecording;

// Where a game's commands can come from instead of the keys and the mouse:
// a recording played back, or a scripted player. Asked once per update step
// while the game runs (not while the console or the menu pauses it).
class CommandSource {
public:
    virtual ~CommandSource() = default;
    virtual PlayerCommand Next() = 0;
};
// When set, the frames take the player's commands from it.
extern CommandSource* commandSource;

// Drains events and runs frames until the quit event or quitRequested.
// Returns the code of the last event taken (0 after a close).
int RunMainLoop();
void RunFrame();
// One update step of the game, steered by `cmd`.
void UpdateStep(const PlayerCommand& cmd);
void RenderScene();
void DrawWorld();
// The menu model behind the main menu (the caller checks the menu is up).
void DrawMenuBackdrop();
