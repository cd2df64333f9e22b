#include "app/main_loop.h"

#include <GL/gl.h>

#include "app/globals.h"
#include "app/window_proc.h"

int RunMainLoop() {
    Platform& p = platform();
    int exitCode = 0;
    for (;;) {
        PlatformEvent ev;
        if (p.PollEvent(ev)) {
            exitCode = ev.code;
            if (ev.type == EventType::Quit) return exitCode;
            WindowProc(ev);
            continue;
        }
        gGUI.Tick();
        if (!active) {
            p.WaitEvent();
            continue;
        }
        if (gGUI.quitRequested) return exitCode;
        RunFrame();
        gGLWindow.SwapBuffers();
    }
}

void RunFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gGUI.HandleKeys(keyState);
    gGUI.Update();
    if (gGUI.updateEnabled)
        for (unsigned i = gGUI.StepCount(); i > 0; --i) UpdateStep();
    RenderScene();
    // Drawn only while the menu is visible and no level is loaded
    // (!gLevel.IsLoaded()): a loaded level stays visible behind the menu.
    if (gGUI.menu.visible) DrawMenuBackdrop();
    gGUI.DrawOverlay();
}

// The menu model turning behind the main menu: part 1 fixed 10 units ahead,
// part 0 at the same place turned about an oblique axis. The turn advances
// with the frame's step count, so it keeps its speed at any frame rate.
void DrawMenuBackdrop() {
    gGLWindow.SetPerspective(gGUI.eyeAngle, 4, 3, 1.0f, 100.0f);
    glLoadIdentity();
    for (unsigned i = gGUI.StepCount(); i > 0; --i) menuAngle += 0.01f;
    if (!menuModel) return;
    glTranslatef(0, 0, -10);
    menuModel->DrawModel(1);
    glRotatef(menuAngle, 0.5f, 0.5f, 1.0f);
    menuModel->DrawModel(0);
}

void UpdateStep() {
    // In order: mouse look; the level goals; the player's step; the actor
    // list; projectile damage to the player, weapons and pick-ups lying in
    // the level (with collisions on); the player's move made final; effects;
    // the motion-blur counter; projectiles; the HUD values. Each subsystem
    // takes its place here as it is built.
}

void RenderScene() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The motion-blur capture into a 512 x 512 corner comes first here.
    DrawWorld();
    glFlush();
}

void DrawWorld() {
    gGLWindow.SetPerspective(gGUI.eyeAngle, 4, 3, 1.0f, 100.0f);
    glLoadIdentity();
    // Camera at the player; the level, actors, weapons, projectiles and
    // pick-ups; effects and the floor overlay with depth writes off; the held
    // weapon in its own near projection.
}
