#include "edit/editor_app.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/frame_clock.h"
#include "app/gl_window.h"
#include "base/log_file.h"
#include "base/platform/child_process.h"
#include "base/platform/sdl_platform.h"
#include "base/text.h"
#include "edit/editor.h"
#include "edit/editor_view.h"
#include "edit/level_writer.h"
#include "edit/play_runner.h"
#include "res/texture.h"
#include "ui/gui_font.h"

namespace {

struct Options {
    int width = 1024, height = 768;
    std::string file;
};

int Usage(const char* why) {
    if (why) std::fprintf(stderr, "kwarnel-edit: %s\n", why);
    std::fprintf(why ? stderr : stdout, "usage: kwarnel-edit [--size WxH] [file.lev]\n");
    return why ? 2 : 0;
}

// -1 when the options are good, else the exit status.
int Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") return Usage(nullptr);
        if (arg == "--size" && i + 1 < argc) {
            int w = 0, h = 0;
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w < 320 || h < 240 || w > 8192 || h > 8192)
                return Usage("--size wants WxH, at least 320x240");
            o.width = w;
            o.height = h;
        } else if (arg.starts_with("--")) {
            return Usage(("unknown option " + arg).c_str());
        } else if (o.file.empty()) {
            o.file = arg;
        } else {
            return Usage("give at most one level file");
        }
    }
    return -1;
}

// The definition files of a folder of the game, sorted: what the enemy and
// object keys offer.
std::vector<std::string> Definitions(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".def") found.push_back(folder + "/" + e.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

// Texts for the screen are code page 1250; messages and paths are UTF-8.
std::string Screen(const std::string& utf8Text) { return cp1250(utf8Text); }

class EditorApp {
public:
    EditorApp(Editor& e, const SavedLevelCheck& check) : e(e), check(check) {}

    void Save() { SaveRequested(e, check); }

    void Open() {
        LevelData level;
        std::string why;
        const std::string file = utf8FromCp1250(e.openPath);
        if (!LoadLevelFile(file, level, why)) {
            e.Say(Screen(why));
            std::fprintf(stderr, "kwarnel-edit: %s\n", why.c_str());
            return;
        }
        e.Replace(std::move(level), e.openPath);
        e.Say(Screen("Opened " + file));
    }

    // Saved to a scratch file and played in a game process of its own; the
    // editor waits for it and takes over again when the level is over.
    void Play() {
        // In a folder of its own: two editors never share a scratch file,
        // and no one else can put a file or a link where it goes.
        const std::string folder = MakePrivateTempDir("kwarnel-edit-play-");
        if (folder.empty()) {
            e.Say("Cannot play: no folder for the scratch level");
            return;
        }
        const std::string scratch = folder + "/play.lev";
        std::string why;
        if (!SaveLevelFile(scratch, e.level, why)) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
            e.Say(Screen("Cannot play: " + why));
            return;
        }
        const std::string runner = ExecutableDir() + "/kwarnel-play";
        const ChildOutcome outcome = RunChildProcess({runner, scratch});
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        e.Say(Screen(PlayedLine(outcome, runner)));
    }

private:
    Editor& e;
    const SavedLevelCheck& check;
};

}  // namespace

void SaveRequested(Editor& e, const SavedLevelCheck& check) {
    std::string why;
    const std::string file = utf8FromCp1250(e.savePath);
    if (!SaveLevelFile(file, e.level, why)) {
        e.Say(Screen("Not saved: " + why));
        return;
    }
    e.Saved(e.savePath);
    // The checker's verdict on what was written, so a level that the
    // game would refuse or play oddly says so at once.
    const std::string problem = check ? check(file) : "";
    if (problem.empty())
        e.Say(Screen("Saved " + file + "; the check passes"));
    else
        e.Say(Screen("Saved " + file + "; " + problem));
}

int RunEditor(int argc, char** argv, const SavedLevelCheck& check) {
    Options o;
    if (const int status = Parse(argc, argv, o); status >= 0) return status;

    LevelData level = NewLevel(8, 8);
    std::string path, status = "New level";
    if (!o.file.empty()) {
        std::string why;
        std::error_code ec;
        if (!std::filesystem::exists(o.file, ec)) {
            path = o.file;  // a new level, to be saved there
            status = "New level: " + o.file;
        } else if (LoadLevelFile(o.file, level, why)) {
            path = o.file;
            status = "Opened " + o.file;
        } else {
            // Nothing opened: a new level without a file, so a save never
            // overwrites the file that could not be read.
            std::fprintf(stderr, "kwarnel-edit: %s\n", why.c_str());
            status = why;
        }
    }

    SetPlatform(new SdlPlatform);  // never destroyed, as in the game
    Platform& p = platform();
    gFrameClock.StartTimer(p.Ticks());
    gLogFile.Open("kwarnel-edit.log", " - Kwarnel Edit Log");
    if (!gGLWindow.Create("Kwarnel Edit", o.width, o.height, false)) {
        std::fprintf(stderr, "kwarnel-edit: no window (is there a display?)\n");
        return 1;
    }
    ioTexture fontTexture;
    GUIFont font;
    if (fontTexture.Load("Data/Font.tga")) font.Build(&fontTexture);

    Editor editor(std::move(level), cp1250(path));
    editor.Say(Screen(status));
    if (auto found = Definitions("Data/Enemies"); !found.empty()) editor.enemyTypes = found;
    if (auto found = Definitions("Data/Objects"); !found.empty()) editor.statObjTypes = found;
    EditorApp app(editor, check);
    int w = o.width, h = o.height;
    p.DrawableSize(w, h);
    editor.Layout(w, h);
    bool drawn = false;
    uint32_t printed = 0;
    for (;;) {
        PlatformEvent ev;
        int x = 0, y = 0;
        while (p.PollEvent(ev)) {
            switch (ev.type) {
                case EventType::Quit:
                case EventType::Close: goto done;
                case EventType::KeyDown:
                    // A key acts on the cell under the pointer: where it is now.
                    p.GetCursorPos(x, y);
                    editor.MouseMove(float(x), float(y));
                    editor.KeyDown(ev.key);
                    break;
                case EventType::KeyUp: editor.KeyUp(ev.key); break;
                case EventType::Text: editor.Text(ev.text); break;
                case EventType::MouseDown: editor.MouseDown(ev.key, float(ev.x), float(ev.y)); break;
                case EventType::MouseUp: editor.MouseUp(ev.key, float(ev.x), float(ev.y)); break;
                case EventType::Resize: editor.Layout(ev.width, ev.height); break;
                default: break;
            }
        }
        p.GetCursorPos(x, y);
        editor.MouseMove(float(x), float(y));
        switch (editor.TakeRequest()) {
            case Editor::Request::Save: app.Save(); break;
            case Editor::Request::Open: app.Open(); break;
            case Editor::Request::Play: app.Play(); break;
            case Editor::Request::Quit: goto done;
            case Editor::Request::None: break;
        }
        DrawEditor(editor, font);
        gGLWindow.SwapBuffers();
        // Every new message goes to the standard output too, so a script
        // driving the editor can follow it; "ready" after the first frame.
        if (!drawn) std::printf("kwarnel-edit: ready\n");
        drawn = true;
        if (editor.messages != printed) {
            printed = editor.messages;
            std::printf("kwarnel-edit: %s\n", utf8FromCp1250(editor.status).c_str());
        }
        std::fflush(stdout);
        p.WaitEvent();
    }
done:
    font.Free();
    fontTexture.Free();
    gGLWindow.Destroy();
    return 0;
}
