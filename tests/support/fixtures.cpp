#include "support/fixtures.h"

#include <GL/gl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/globals.h"
#include "app/gl_window.h"
#include "base/log_file.h"
#include "base/my_ini_file.h"
#include "base/platform/platform.h"
#include "play/play_state.h"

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
    // last: the GUI's cursor and the menu model (the shell), the level's
    // textures and the models' texture tables (the play) all point into
    // them.
    ResetShell();
    gPlay.Reset();
    ResetServices();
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
