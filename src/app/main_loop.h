// The main loop and one frame: GUI work, update steps, the 3-D pass and the
// overlay.
#pragma once

// Drains events and runs frames until the quit event or quitRequested.
// Returns the code of the last event taken (0 after a close).
int RunMainLoop();
void RunFrame();
void UpdateStep();
void RenderScene();
void DrawWorld();
// The menu model behind the main menu (the caller checks the menu is up).
void DrawMenuBackdrop();
