#include "app/main_loop.h"

#include <GL/gl.h>

#include "actors/actor_list.h"
#include "actors/player.h"
#include "base/frame_clock.h"
#include "base/log_file.h"
#include "app/gl_window.h"
#include "app/input.h"
#include "base/platform/key_codes.h"
#include "app/screenshot.h"
#include "base/settings.h"
#include "app/window_proc.h"
#include "audio/sound.h"
#include "effects/effect_list.h"
#include "effects/motion_blur.h"
#include "effects/sprite.h"
#include "play/goals.h"
#include "play/play_state.h"
#include "res/gl_model.h"
#include "ui/gui.h"
#include "ui/save_slots.h"
#include "base/comfort_settings.h"
#include "weapons/bonus_list.h"
#include "weapons/bullet_list.h"
#include "weapons/weapon_list.h"
#include "world/level.h"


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
        gFrameClock.Tick();
        if (!active) {
            gSound.StopLoops();  // no step runs to keep them alive while minimised
            p.WaitEvent();
            gFrameClock.DropSteadyBacklog(p.Ticks());  // the time minimised is no backlog
            continue;
        }
        if (gSettings.quitRequested) return exitCode;
        RunFrame();
        gGLWindow.SwapBuffers();
    }
}

// The quick save and quick load keys, read like the function keys: once
// per key-down, not while the menu is up.
static void HandleSaveKeys() {
    if (gGUI.menu.IsVisible()) return;
    if (gComfort.keys.Consume(keyState, GameAction::QuickSave)) SaveToSlot(kQuickSlot);
    if (gComfort.keys.Consume(keyState, GameAction::QuickLoad)) LoadFromSlot(kQuickSlot);
}

void RunFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gGUI.HandleKeys(keyState);
    HandleSaveKeys();
    gGUI.Update();
    bool stepped = false;
    if (gFrameClock.updateEnabled)
        for (unsigned i = gFrameClock.StepCount(); i > 0; --i) {
            const bool paused = gGUI.console.consoleShown || gGUI.menu.IsVisible();
            PlayerCommand cmd = commandSource && !paused ? commandSource->Next()
                                                         : gPlayerInput.Build(keyState, paused);
            if (commandRecording) commandRecording->push_back(cmd);
            UpdateStep(cmd);
            stepped = true;
        }
    const bool paused = gGUI.console.consoleShown || gGUI.menu.IsVisible();
    // Paused behind the console or the menu, nothing keeps a loop going.
    if (paused) gSound.StopLoops();
    RenderScene();
    // A loaded level stays visible behind the menu instead of the backdrop.
    if (gGUI.menu.visible && !gLevel.IsLoaded()) DrawMenuBackdrop();
    gGUI.ReadPlay(gPlayer.notices);
    gGUI.DrawOverlay();
    // F12 takes the frame as the player sees it: drawn whole, not yet swapped.
    if (keyState[vk::kF12]) {
        keyState[vk::kF12] = 0;
        SaveScreenshot();
    }
    // Every reader of keys has looked, unless the game runs and this frame
    // had no step for it: then the player's presses wait for the next one.
    if (stepped || paused) ForgetPresses(keyState);
}

// The menu model turning behind the main menu: part 1 fixed 10 units ahead,
// part 0 at the same place turned about an oblique axis. The turn advances
// with the frame's step count, so it keeps its speed at any frame rate.
void DrawMenuBackdrop() {
    gGLWindow.SetWorldPerspective(gSettings.eyeAngle, 1.0f, 100.0f);
    glLoadIdentity();
    for (unsigned i = gFrameClock.StepCount(); i > 0; --i) menuAngle += 0.01f;
    if (!menuModel) return;
    glTranslatef(0, 0, -10);
    menuModel->DrawModel(1);
    glRotatef(menuAngle, 0.5f, 0.5f, 1.0f);
    menuModel->DrawModel(0);
}

void UpdateStep(const PlayerCommand& cmd) {
    // Sounds of this step are heard from where the player stood at its start.
    gSound.SetListener(gPlayer.body.position, gPlayer.angle);
    CheckGoals();
    gPlayer.Step(cmd);
    gActorList.UpdateAll();
    if (gSettings.collisions) {
        gPlayer.ChangeHealth(-gBulletList.DamageTo(&gPlayer.body, gPlayer.armour));
        gWeaponList.UpdateAndPickUp(gPlayer);
        gBonusList.UpdateAll(gPlayer);
    }
    gPlayer.body.position = gPlayer.body.nextPosition;
    gEffectList.UpdateAll();
    gMotionBlurBuffer.Tick();
    gBulletList.UpdateAll();
    gPlayer.RecordStatus();
    specSprite::cameraYaw = gPlayer.angle;
    gSound.EndStep();
    ++gPlay.steps;
    const uint32_t every = gComfort.stateLogSteps;
    if (every && gPlay.steps % every == 0) gLogFile.Message(PlayStateLine());
}

void RenderScene() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Motion blur draws the world twice: first into a 512 x 512 corner,
    // which the ring copies when a copy is due, then at full size under the
    // ring's overlay. Full size is the client area as it is now: a window
    // resized by its window manager, or a full screen that took the screen's
    // own mode, would otherwise show the world in a corner of itself.
    if (gSettings.motionBlur) {
        gGLWindow.Resize(MotionBlurBuffer::kCopySize, MotionBlurBuffer::kCopySize);
        DrawWorld();
        glFlush();
        gMotionBlurBuffer.Capture();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gGLWindow.Resize(gGLWindow.ClientWidth(), gGLWindow.ClientHeight());
    }
    DrawWorld();
    if (gSettings.motionBlur) gMotionBlurBuffer.DrawOverlay();
    glFlush();
}

// The cells the eye sees in this drawn world, from the projection just set:
// its width at depth 1 follows the eye angle and the shape of the view.
static void FindSeenCells() {
    GLfloat projection[16] = {};  // left as it is when there is no context: no culling
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    LevelVisibility::View view;
    view.x = gPlayer.body.position.x;
    view.z = gPlayer.body.position.z;
    view.yawDegrees = gPlayer.angle;
    view.tanHalfWidth = projection[0] != 0 ? 1.0f / projection[0] : 0;
    view.zNear = 1.0f;
    view.mirror = gSettings.reflections;
    view.lines = gSettings.wireframe;
    gLevel.visibility.Update(gLevel, view);
}

void DrawWorld() {
    gGLWindow.SetWorldPerspective(gSettings.eyeAngle, 1.0f, 100.0f);  // 4:3 unless widescreen is on
    glLoadIdentity();
    glRotatef(gPlayer.angle, 0, 1, 0);
    glTranslatef(-gPlayer.body.position.x, 0, -gPlayer.body.position.z);
    FindSeenCells();
    gLevel.Draw();
    gActorList.DrawAll();
    glColor4f(1, 1, 1, 1);
    gWeaponList.DrawAll();
    gBulletList.DrawAll();
    gBonusList.DrawAll();
    glDepthMask(GL_FALSE);
    gEffectList.DrawAll();
    gLevel.DrawFloorOverlay();
    gLevel.DrawWinMark();
    glDepthMask(GL_TRUE);
    gLevel.visibility.SeeAll();  // whatever draws the level next sees it whole
    gGLWindow.SetWorldPerspective(45, 1.0f, 10.0f);  // the held weapon, in the same aspect
    glClear(GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gPlayer.Draw();
}
