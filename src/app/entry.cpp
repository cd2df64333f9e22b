#include "app/entry.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "actors/player.h"
#include "base/comfort_settings.h"
#include "base/frame_clock.h"
#include "base/game_random.h"
#include "app/gl_window.h"
#include "app/input.h"
#include "base/log_file.h"
#include "base/platform/platform.h"
#include "base/settings.h"
#include "base/translation.h"
#include "app/sound_settings.h"
#include "audio/sound.h"
#include "effects/motion_blur.h"
#include "res/model_manager.h"
#include "res/texture.h"
#include "ui/gui.h"
#include "world/level.h"
#include "app/main_loop.h"
#include "base/my_ini_file.h"
#include "base/line_reader.h"
#include "play/play_state.h"
#include "ui/campaign.h"
#include "ui/save_slots.h"
#include "ui/user_settings.h"

namespace {

void SetGLState() {
    glShadeModel(GL_SMOOTH);
    glClearColor(0, 0, 0, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (GLenum hint : {GL_PERSPECTIVE_CORRECTION_HINT, GL_LINE_SMOOTH_HINT, GL_FOG_HINT,
                        GL_POINT_SMOOTH_HINT, GL_POLYGON_SMOOTH_HINT})
        glHint(hint, GL_NICEST);
}

void SetFog() {
    const GLfloat colour[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    glFogi(GL_FOG_MODE, GL_EXP2);
    glFogf(GL_FOG_DENSITY, 0.023f);
    glFogf(GL_FOG_START, 70.0f);
    glFogf(GL_FOG_END, 100.0f);
    glFogfv(GL_FOG_COLOR, colour);
    glEnable(GL_FOG);
}

// Set with an identity model-view matrix, so the planes are fixed in eye
// space; the camera never pitches and its eye is at height 0, so eye height
// is world height. Plane 0 keeps what is above the floor, plane 1 what is
// below it (the mirrored pass swaps them).
void SetClipPlanes() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const double pointY = -5.01;
    const GLdouble above[4] = {0, 1, 0, -(1 * pointY)};
    const GLdouble below[4] = {0, -1, 0, -(-1 * pointY)};
    glClipPlane(GL_CLIP_PLANE0, above);
    glClipPlane(GL_CLIP_PLANE1, below);
    glEnable(GL_CLIP_PLANE0);
}

} // namespace

bool InitEngine() {
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_TEXTURE_2D);
    gGUI.FinalInit();
    gGUI.levelStarter = StartLevel;
    Console& console = gGUI.console;
    console.Print("=====KWARNEL ENGINE=====");
    console.Print(TRF("STEROWNIK: %s", gGLWindow.GetInfo(1)));
    console.Print(TRF("WERSJA: %s", gGLWindow.GetInfo(0)));
    console.Print(TR("INICJALIZACJA GLOWNA"));
    console.Print(TR("Ustawianie OpenGL..."));
    SetGLState();
    SetFog();
    SetClipPlanes();
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_CULL_FACE);
    console.Print(TR("Zakonczono"));
    console.Print(TR("Inicjalizacja silnika..."));
    gMotionBlurBuffer.Init();
    // A missing particle texture or menu model is logged by its loader; the
    // game goes on and simply does not draw it.
    gParticleTexture.Load("Data/Part.tga");
    menuModel = gModelManager.Get("Data/menumodel.glm");
    gPlayer.SetArmour(100);
    gGUI.menu.Load("Data/menu.mnu");  // a bad or missing file is logged; the start goes on
    gRandom.Seed(platform().Ticks());
    console.Print(TR("Zakonczono"));
    console.Print(TR("INICJALIZACJA GLOWNA ZAKONCZONA"));
    gGUI.menu.Show();
    return true;
}

void StartLevel(std::string fileName) {
    // A folder opens on this system but is no level: it counts as not found.
    if (!OpenForReading(fileName)) {
        gGUI.console.Print(TR("Nie mozna znalesc pliku"));
        return;
    }
    gPlayerInput.Reset();  // a fire button held into the level is no new press
    gPlay.StartLevel(fileName);
    gGUI.levelName = gLevel.GetName();
    gGUI.StartGame();
    gGUI.hudShown = true;
    gFrameClock.DropSteadyBacklog(platform().Ticks());
}

int KwarnelMain() {
    gFrameClock.StartTimer(platform().Ticks());
    gLogFile.Open("main.log", " - Kwarnel Log");
    MyIniFile ini;
    ini.Load("config.ini");
    int width = ini.GetInt("GRAPHIC", "WIDTH", 640);
    int height = ini.GetInt("GRAPHIC", "HEIGHT", 480);
    bool fullscreen = ini.GetBool("GRAPHIC", "FULLSCREEN", false);
    gSettings.maxEffects = ini.GetInt("SPECIAL", "MAXCOUNT", 0);
    gSettings.smoke = ini.GetBool("SPECIAL", "SMOKE", true);
    ReadComfortSettings(ini);  // [KWARNEL]: silent when the section is absent
    ReadSoundSettings(ini);
    ReadUserSettings(width, height, fullscreen);  // the player's own choices win over config.ini
    ReadProgress();  // the campaign's won levels
    SetSaveFolder(UserFolder() + "/saves");
    ini.Close();
    // The start-up log names the step that hands the window a place for its
    // handle; SDL keeps the handle itself, so only the line remains.
    gLogFile.Message("Ustawianie uchwytu Okna");
    // A window that cannot be opened is a failure: exit code 1, not 0.
    if (!gGLWindow.Create("Kwarnel", width, height, fullscreen)) return 1;
    SettleWindowSettings();
    gLogFile.Message("Inicjalizacja OpenGL");
    ApplyVsync();
    InitEngine();
    gSound.Open();  // no device or a bad file: logged, and the game goes on (silent)
    int code = RunMainLoop();
    gLogFile.Message("Koniec pracy Aplikacji");
    gSound.Close();
    gGLWindow.Destroy();
    return code;
}
