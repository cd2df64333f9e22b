// Takes a picture of the level editor as it draws a level, for the modding
// guide: the editor's own view on the real platform (SDL, a real GL
// context), the frame read back and written as an 8-bit RGB PNG.
//
//   editor_screenshot [--size WxH] [--hover CELL] [--prompt TEXT] LEVEL OUTPUT.png
//     --hover CELL   the pointer over that cell (its sides' highlight and
//                    the cell number in the state line)
//     --prompt TEXT  the level-name prompt open with TEXT typed
//
// Run it from the game's folder, where Data/ lies. Exit status: 0 with the
// picture written, 1 when the window, the level or the file failed, 2 on a
// usage error.
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/frame_clock.h"
#include "app/gl_window.h"
#include "base/log_file.h"
#include "base/platform/sdl_platform.h"
#include "base/text.h"
#include "edit/editor.h"
#include "edit/editor_view.h"
#include "edit/level_writer.h"
#include "res/png_file.h"
#include "res/texture.h"
#include "ui/gui_font.h"

namespace {

int Usage(const char* why) {
    std::fprintf(stderr, "editor_screenshot: %s\n", why);
    std::fprintf(stderr, "usage: editor_screenshot [--size WxH] [--hover CELL] [--prompt TEXT] LEVEL OUTPUT.png\n");
    return 2;
}

std::vector<std::string> Definitions(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".def") found.push_back(folder + "/" + e.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 800, height = 600;
    std::optional<uint32_t> hover;
    std::optional<std::string> prompt;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!arg.starts_with("--")) {
            paths.push_back(arg);
            continue;
        }
        if (i + 1 >= argc) return Usage(("missing value after " + arg).c_str());
        const char* value = argv[++i];
        if (arg == "--size") {
            if (std::sscanf(value, "%dx%d", &width, &height) != 2 || width < 320 || height < 240 || width > 4096 ||
                height > 4096)
                return Usage("--size wants WxH, 320x240 to 4096x4096");
        } else if (arg == "--hover") {
            hover = uint32_t(std::strtoul(value, nullptr, 10));
        } else if (arg == "--prompt") {
            prompt = value;
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
    }
    if (paths.size() != 2) return Usage("give one level and one output file");

    LevelData level;
    std::string why;
    if (!LoadLevelFile(paths[0], level, why)) {
        std::fprintf(stderr, "editor_screenshot: %s\n", why.c_str());
        return 1;
    }
    SetPlatform(new SdlPlatform);  // never destroyed, as in the game
    gFrameClock.StartTimer(platform().Ticks());
    gLogFile.Open("kwarnel-edit.log", " - Kwarnel Edit Log");
    if (!gGLWindow.Create("Kwarnel Edit", width, height, false)) {
        std::fprintf(stderr, "editor_screenshot: no window (is there a display?)\n");
        return 1;
    }
    ioTexture fontTexture;
    GUIFont font;
    if (fontTexture.Load("Data/Font.tga")) font.Build(&fontTexture);
    Editor editor(std::move(level), paths[0]);
    if (auto found = Definitions("Data/Enemies"); !found.empty()) editor.enemyTypes = found;
    if (auto found = Definitions("Data/Objects"); !found.empty()) editor.statObjTypes = found;
    editor.Layout(width, height);
    editor.Say("Opened " + paths[0]);
    if (hover && InGrid(editor.level, *hover)) {
        const uint32_t cols = editor.level.header.cols;
        editor.MouseMove(editor.layout.left + (float(*hover % cols) + 0.5f) * editor.layout.cell,
                         editor.layout.top + (float(*hover / cols) + 0.5f) * editor.layout.cell);
    }
    if (prompt) editor.prompt = Editor::Prompt{"Level name: ", cp1250(*prompt), nullptr};

    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    // A few frames, as the editor draws them, the last one read back.
    for (int frame = 0; frame < 3; ++frame) {
        PlatformEvent ev;
        while (platform().PollEvent(ev)) {
        }
        DrawEditor(editor, font);
        if (frame == 2) {
            glFinish();
            glReadBuffer(GL_BACK);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        }
        gGLWindow.SwapBuffers();
    }
    font.Free();
    fontTexture.Free();
    gGLWindow.Destroy();
    if (!WritePng(paths[1], width, height, 3, rgb, PngRows::BottomFirst)) {
        std::fprintf(stderr, "editor_screenshot: cannot write %s\n", paths[1].c_str());
        return 1;
    }
    return 0;
}
