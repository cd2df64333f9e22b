// Console::Execute: one line, one command word and one argument. Every
// outcome is a console line, a log line or a change of state; replies that
// quote the argument quote it as typed.
#include "ui/console_commands.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "base/file_handle.h"
#include "base/screen.h"
#include "base/log_file.h"
#include "base/settings.h"
#include "base/text.h"
#include "base/translation.h"
#include "ui/comfort_commands.h"
#include "ui/save_slots.h"
#include "ui/gui.h"
#include "ui/user_settings.h"
#include "base/number_scanner.h"

namespace {

using Handler = void (*)(Console&, const std::string&);

GUI& G() { return gGUI; }

// Switches: no argument toggles silently, "1" turns on, anything else off.
void Switch(Console& c, const std::string& arg, bool& value, const std::string& on, const std::string& off) {
    if (arg.empty()) {
        value = !value;
        return;
    }
    value = arg == "1";
    c.Print(value ? on : off);
}

void SetPolygonMode() { glPolygonMode(GL_FRONT_AND_BACK, gSettings.wireframe ? GL_LINE : GL_FILL); }

void Speed(Console& c, const std::string& a) {
    // Every movement and timer is scaled by the speed: a value that is no
    // finite float (C reads "nan" and "inf", and 1e39 overflows a float)
    // would make every position in the game not a number, and so would one
    // so large that a few steps' movements overflow (1e38). A thousand
    // times the normal speed either way is far past any that plays.
    const double v = AtoF(a);
    if (!std::isfinite(v) || std::fabs(v) > kMaxGameSpeed) {
        c.Print(TR("Bledne polecenie..."));
        return;
    }
    gSettings.gameSpeed = static_cast<float>(v);
    c.Print(TRF("Szybkosc ustawiona na %s", a));
}

void MotionBlur(Console& c, const std::string& a) {
    Switch(c, a, gSettings.motionBlur, TR("Motion Blur wlaczony"), TR("Motion Blur wylaczony"));
}

void MBKeyFrames(Console& c, const std::string& a) {
    int32_t v = AtoI(a);
    if (v != 0) gSettings.mbKeyFrames = v;
    c.Print(TRF("MBKeyFrames ustawiony na %s", a));
}

void Reflection(Console& c, const std::string& a) {
    Switch(c, a, gSettings.reflections, TR("Odbicia wlaczone"), TR("Odbicia wylaczone"));
}

void RefLevel(Console& c, const std::string& a) {
    gSettings.floorOpacity = static_cast<float>(1.0 - AtoF(a));
    c.Print(TRF("Stopien Odbicia ustawiony na %s", a));
}

void WireFrame(Console& c, const std::string& a) {
    Switch(c, a, gSettings.wireframe, TR("Siatka widoczna"), TR("Siatka niewidoczna"));
    SetPolygonMode();
}

void Note(Console& c, const std::string& a) {
    c.Print(TR("Notatka zapisana"));
    gLogFile.Note(a);
}

void SaveRndInfo(Console& c, const std::string& a) {
    // A menu file is data that may come from anywhere, and this truncates
    // what it opens: its commands write only inside the working directory.
    if (c.dataCommand && !IsPathInsideWorkingDir(a)) {
        c.Print(TR("Nieprawidlowa sciezka"));
        return;
    }
    const FileHandle f(std::fopen(a.c_str(), "w"));
    if (!f) {
        c.Print(TR("Nieprawidlowa sciezka"));
        return;
    }
    for (unsigned index : {1u, 0u, 2u, 3u}) {
        std::string line = gScreen.GetInfo(index) + "\n";
        std::fwrite(line.data(), 1, line.size(), f.get());
    }
    c.Print(TR("Informacje zapisane..."));
    gLogFile.Report("Zapis inforamcji do pliku: " + a);
}

void SearchExt(Console& c, const std::string& a) {
    bool found = gScreen.GetInfo(3).find(a) != std::string::npos;
    c.Print(found ? TRF("Rozszerzenie %s jest obslugiwane", a) : TRF("Rozszerzenie %s nie jest obslugiwane", a));
}

void GetRndInfo(Console& c, const std::string&) {
    c.Print(TRF("Wersja OpenGL: %s", gScreen.GetInfo(0)));
    c.Print(TRF("Sterownik OpenGL: %s", gScreen.GetInfo(1)));
    c.Print(TRF("Dostawca OpenGL: %s", gScreen.GetInfo(2)));
}

void GetExtList(Console& c, const std::string&) {
    for (const std::string& line : ExtensionLines(gScreen.GetInfo(3))) c.Print(line);
}

// A failed start leaves a running game running: the level starter only
// starts the game on success, so the earlier state is put back here.
void LoadLevel(Console&, const std::string& a) { G().StartLevelFile(a); }

void EyeAngle(Console& c, const std::string& a) {
    gSettings.eyeAngle = static_cast<float>(AtoF(a));
    c.Print(TRF("Kat oka ustawiony na %s", a));
}

void TexDLevel(Console& c, const std::string& a) {
    int32_t v = AtoI(a);
    if (v >= 0 && v <= gSettings.texDetailMax) gSettings.texDetail = v;
    c.Print(TRF("Poziom detali textur ustawiony na %s", a));
}

void UpTexDLevel(Console& c, const std::string&) {
    if (gSettings.texDetail < gSettings.texDetailMax) ++gSettings.texDetail;
    c.Print(TRF("Poziom deteli textur zwiekszony do %d", gSettings.texDetail));
}

void DownTexDLevel(Console& c, const std::string&) {
    if (gSettings.texDetail > 0) --gSettings.texDetail;
    c.Print(TRF("Poziom deteli textur zmniejszony do %d", gSettings.texDetail));
}

void Cliping(Console& c, const std::string& a) {
    gSettings.collisions = a == "1";
    c.Print(gSettings.collisions ? TR("Kolizje wlaczone") : TR("Kolizje wylaczone"));
}

void EnableEngine(Console& c, const std::string&) {
    G().StartGame();
    c.Print(TR("Glowny silnik wlaczony"));
}

void DisableEngine(Console& c, const std::string&) {
    G().StopGame();
    c.Print(TR("Glowny silnik wylaczony"));
}

void Quit(Console&, const std::string&) { gSettings.quitRequested = true; }
void EnableGUI(Console&, const std::string&) { G().hudShown = true; }
void DisableGUI(Console&, const std::string&) { G().hudShown = false; }
void EnableFullScreen(Console&, const std::string&) { gScreen.EnableFullScreen(); }
void DisableFullScreen(Console&, const std::string&) { gScreen.DisableFullScreen(); }

void Smoke(Console& c, const std::string& a) {
    Switch(c, a, gSettings.smoke, TR("Sprite'y włączone"), TR("Sprite'y wyłączone"));
}

void MaxSpecial(Console& c, const std::string& a) {
    gSettings.maxEffects = AtoI(a);
    c.Print(TRF("Maksimum efektów ustawiony na %s", a));
}

void ShowAITarget(Console& c, const std::string& a) {
    Switch(c, a, gSettings.showAITarget, TR("Cele AI widoczne"), TR("Cele AI niewidoczne"));
}

struct Command {
    std::string_view name;
    Handler run;
};

// The one list of names and what they do, in completion order.
constexpr Command kCommands[kCommandCount] = {
    {"Speed", Speed},
    {"MotionBlur", MotionBlur},
    {"MBKeyFrames", MBKeyFrames},
    {"Reflection", Reflection},
    {"RefLevel", RefLevel},
    {"WireFrame", WireFrame},
    {"Note", Note},
    {"SaveRndInfo", SaveRndInfo},
    {"SearchExt", SearchExt},
    {"GetRndInfo", GetRndInfo},
    {"GetExtList", GetExtList},
    {"LoadLevel", LoadLevel},
    {"EyeAngle", EyeAngle},
    {"TexDLevel", TexDLevel},
    {"UpTexDLevel", UpTexDLevel},
    {"DownTexDLevel", DownTexDLevel},
    {"Cliping", Cliping},
    {"EnableEngine", EnableEngine},
    {"DisableEngine", DisableEngine},
    {"Quit", Quit},
    {"EnableGUI", EnableGUI},
    {"DisableGUI", DisableGUI},
    {"EnableFullScreen", EnableFullScreen},
    {"DisableFullScreen", DisableFullScreen},
    {"Smoke", Smoke},
    {"MaxSpecial", MaxSpecial},
    {"ShowAITarget", ShowAITarget},
};

} // namespace

CommandNameTable MakeCommandNames() {
    CommandNameTable names;
    for (size_t i = 0; i < kCommandCount; ++i) names[i] = std::string(kCommands[i].name);
    return names;
}

std::vector<std::string> ExtensionLines(const std::string& extensions) {
    std::vector<std::string> lines;
    std::string line;
    int blanks = 0;
    for (char ch : extensions) {
        line += ch;
        if (ch == ' ' && ++blanks == 3) {
            lines.push_back(std::move(line));
            line.clear();
            blanks = 0;
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

bool IsPathInsideWorkingDir(const std::string& path) {
    const std::string_view p(path.c_str());
    if (p.empty() || p[0] == '/' || p[0] == '\\') return false;
    // A drive ("C:\x", "C:x") names a place outside, wherever the game runs.
    const auto letter = [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); };
    if (p.size() >= 2 && letter(p[0]) && p[1] == ':') return false;
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = p.size();
        if (p.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    // A level pack unpacked into the game's folder may bring a link that
    // points out of it: the place the path really names must be inside too.
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::canonical(fs::current_path(ec), ec);
    if (ec) return false;
    const fs::path target = fs::weakly_canonical(base / std::string(p), ec);
    if (ec) return false;
    const auto mismatch = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    return mismatch.first == base.end();
}

CommandLine SplitCommandLine(const std::string& line) {
    CommandLine out;
    size_t sep = line.find_first_of(" \n\t");
    out.word = line.substr(0, sep);
    if (sep == std::string::npos) return out;
    size_t start = sep + 1;
    size_t end = line.find(' ', start);
    out.argument = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return out;
}

void Console::Execute(std::string line) {
    CommandLine cmd = SplitCommandLine(line);
    // The global table is built from kCommands, so index i names kCommands[i].
    for (size_t i = 0; i < kCommandCount; ++i)
        if (gCommandNames[i] == cmd.word) {
            kCommands[i].run(*this, cmd.argument);
            StoreUserSettings();  // what a command changes, the next start keeps
            return;
        }
    if (RunComfortCommand(*this, cmd.word, cmd.argument)) {
        StoreUserSettings();
        return;
    }
    if (RunSaveCommand(*this, cmd.word, cmd.argument)) return;
    Print(TR("Bledne polecenie..."));
}
