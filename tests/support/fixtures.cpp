#include "support/fixtures.h"

#include <GL/gl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/game_random.h"
#include "actors/actor_list.h"
#include "actors/player.h"
#include "base/comfort_settings.h"
#include "base/frame_clock.h"
#include "app/gl_window.h"
#include "app/input.h"
#include "base/my_ini_file.h"
#include "base/log_file.h"
#include "app/main_loop.h"
#include "base/platform/platform.h"
#include "base/settings.h"
#include "audio/sound.h"
#include "effects/effect_list.h"
#include "effects/motion_blur.h"
#include "effects/sprite.h"
#include "res/model_manager.h"
#include "res/tex_manager.h"
#include "res/texture.h"
#include "ui/gui.h"
#include "weapons/bonus_list.h"
#include "weapons/bullet_list.h"
#include "weapons/weapon_list.h"
#include "world/level.h"
#include "play/outcome.h"

namespace {

// Removes the scratch directories when the test process ends, so repeated
// runs leave nothing behind. remove_all does not follow symbolic links.
struct ScratchDirs {
    std::vector<std::string> dirs;
    ~ScratchDirs() {
        std::error_code ignored;
        for (auto& d : dirs) std::filesystem::remove_all(d, ignored);
    }
};

} // namespace

std::string MakeScratchDir() {
    static ScratchDirs made;
    std::string templ = (std::filesystem::temp_directory_path() / "kwarnel-test-XXXXXX").string();
    char* d = mkdtemp(templ.data());
    if (!d || chdir(d) != 0) ADD_FAILURE() << "cannot make a scratch directory";
    if (d) made.dirs.push_back(d);
    return d ? d : "";
}

std::string SourcePath(const std::string& name) { return std::string(KWARNEL_SOURCE_DIR) + "/" + name; }

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<LogLine> ReadLog(const std::string& path) {
    std::vector<LogLine> lines;
    std::istringstream in(ReadFile(path));
    std::string line;
    while (std::getline(in, line)) {
        size_t close = line.find(']');
        if (line.empty() || line[0] != '[' || close == std::string::npos) {
            lines.push_back({"?", line});
            continue;
        }
        lines.push_back({line.substr(1, close - 1), line.substr(close + 1)});
    }
    return lines;
}

std::vector<std::string> LogTexts(const std::string& path) {
    std::vector<std::string> texts;
    for (auto& l : ReadLog(path)) texts.push_back(l.text);
    return texts;
}

void ResetGameState() {
    // What holds GL objects or points into the caches goes first, the caches
    // last: the GUI's cursor, the level's textures, the models' texture
    // tables and the menu model all point into them.
    gGUI.Reset();
    // Stops its voices on the installed platform before forgetting them.
    gSound.Close();
    gSound = SoundSystem();
    // Projectiles point into the model cache and the actors (as owners).
    gBulletList.Clear();
    gLevel.Reset();
    gEffectList.Clear();
    gActorList.RemoveNonPlayers();
    gActorList.deadCount = gActorList.nearAliveCount = gActorList.actorCount = 0;
    // Weapons and pick-ups point into the model cache. A new player replaces
    // the old one's weapons with a fresh unowned set.
    gWeaponList.Clear();
    gBonusList.Clear();
    gPlayer = gamePlayer();
    menuModel = nullptr;
    gParticleTexture.Free();
    gMotionBlurBuffer.Free();
    gModelManager.Clear();
    gTexManager.Clear();
    if (gGLWindow.IsCreated()) gGLWindow.Destroy();
    gGLWindow = GLWindow();

    gSettings = GameSettings();
    gComfort = ComfortSettings();
    gFrameClock = FrameClock();
    gPlayerInput.Reset();
    std::memset(keyState, 0, sizeof keyState);
    slowMotion = false;
    levelOutcomePending = true;
    levelOutcome = LevelOutcome::None;
    specSprite::cameraYaw = 0;
    active = true;
    menuAngle = 0;
    commandRecording = nullptr;
    commandSource = nullptr;
    gLogFile = LogFile();
    gRandom.Seed(1);
}

void EngineTest::SetUp() {
    SetPlatform(&fake);
    ResetGameState();
    dir = MakeScratchDir();
    gLogFile.Open("main.log", " - Kwarnel Log");
}

void EngineTest::TearDown() {
    ResetGameState();
    // The fake dies with the test: nothing may reach it afterwards.
    SetPlatform(nullptr);
}

void GLTest::SetUp() {
    EngineTest::SetUp();
    ASSERT_TRUE(gGLWindow.Create("Kwarnel test", kSize, kSize, false)) << "no GL context (is there a display?)";
}

void GLTest::PlainView() {
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
}

std::array<uint8_t, 4> GLTest::Pixel(int x, int y) {
    std::array<uint8_t, 4> p{};
    glFinish();
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return p;
}

void ReadClassicSettings(MyIniFile& ini) {
    ini.GetInt("GRAPHIC", "WIDTH", 640);
    ini.GetInt("GRAPHIC", "HEIGHT", 480);
    ini.GetBool("GRAPHIC", "FULLSCREEN", false);
    ini.GetInt("SPECIAL", "MAXCOUNT", 0);
    ini.GetBool("SPECIAL", "SMOKE", true);
}
