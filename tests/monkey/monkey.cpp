// The monkey: a careless, curious player with a seeded random generator. It
// starts the game through its real entry (KwarnelMain: config.ini, the
// window, the engine, the main loop) in a scratch copy of the game's folder
// and drives it only with what a person can do: keys pressed, held and
// tapped, the mouse moved and clicked anywhere (the menu included), Escape,
// the function keys, Alt+Enter, the console with every command and hostile
// arguments (huge, negative and non-numbers, long words, folders, missing,
// broken and shipped files, levels cut short), window resizes, minimising
// and restoring, a game controller plugged in and out. When the game quits
// it is started again, as a player would.
//
// After every frame it checks that the player, every actor and every
// projectile has a finite position, heading and health, and that the
// effects stay within their cap. At the end it checks that nothing was
// written outside the game's folder but main.log, screenshots/, the
// settings and progress files and its own scratch files, and (in a long run, without AddressSanitizer) that the
// resident memory did not grow with the run. Run under LeakSanitizer it
// shows that nothing of ours is left unfreed.
//
//   kwarnel_monkey [--seed N]... [--seeds-file FILE] [--frames N] [--sdl]
//                  [--replay-check] [--source DIR]
//
// Every run prints its seed; the same seed replays the same run: the ticks
// are the monkey's own (the game seeds its generator from them), and no
// wall clock is read. With --sdl the game runs on the SDL platform itself
// (real full-screen switches), with the monkey's events and ticks put in
// front of it; the X server's own events may then differ between runs.
// Without --seed one is made from the time and printed.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "actors/actor_list.h"
#include "actors/player.h"
#include "actors/thing.h"
#include "app/entry.h"
#include "app/gl_window.h"
#include "base/platform/key_codes.h"
#include "base/platform/platform.h"
#include "base/platform/sdl_platform.h"
#include "base/settings.h"
#include "base/text.h"
#include "effects/effect_list.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"
#include "support/process_memory.h"
#include "ui/comfort_commands.h"
#include "ui/console_commands.h"
#include "ui/gui.h"
#include "ui/save_slots.h"
#include "weapons/bullet_list.h"
#include "world/level.h"

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;  // its shadow and quarantine dwarf our memory
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

namespace fs = std::filesystem;

namespace {

constexpr long kJudgeMemoryFrom = 6000;  // frames

struct Options {
    struct Seed {
        uint64_t seed;
        long frames;  // 0: the run's --frames
    };
    std::vector<Seed> seeds;
    long frames = 3000;
    bool sdl = false;
    bool replayCheck = false;  // run the first seed twice and compare the end states
    std::string source = KWARNEL_SOURCE_DIR;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--sdl") o.sdl = true;
        else if (name == "--replay-check") o.replayCheck = true;
        else if (i + 1 >= argc) return false;
        else if (name == "--seed") o.seeds.push_back({std::strtoull(argv[++i], nullptr, 10), 0});
        else if (name == "--frames") o.frames = std::atol(argv[++i]);
        else if (name == "--source") o.source = argv[++i];
        else if (name == "--seeds-file") {
            // One seed a line, with the frames it needs when more than the
            // run's; '#' starts a note (what the seed found).
            std::ifstream in(argv[++i]);
            if (!in) return false;
            for (std::string line; std::getline(in, line);) {
                line = line.substr(0, line.find('#'));
                char* end = nullptr;
                const uint64_t seed = std::strtoull(line.c_str(), &end, 10);
                if (end != line.c_str()) o.seeds.push_back({seed, std::atol(end)});
            }
        } else return false;
    }
    return o.frames > 0;
}

// --- the game's folder and what was written in and around it ---

// What a file looked like: its size and time of change.
struct FileStamp {
    uintmax_t size = 0;
    fs::file_time_type time;
    bool operator==(const FileStamp&) const = default;
};
using Tree = std::map<std::string, FileStamp>;

Tree Snapshot(const fs::path& root) {
    Tree t;
    std::error_code e;
    for (auto it = fs::recursive_directory_iterator(root, e); !e && it != fs::recursive_directory_iterator();
         it.increment(e)) {
        std::error_code e2;
        if (it->is_symlink(e2) || !it->is_regular_file(e2)) continue;
        t[fs::relative(it->path(), root, e2).string()] = {it->file_size(e2), it->last_write_time(e2)};
    }
    return t;
}

// The files the game may write in a monkey's run: its log, its screenshots,
// the player's settings, campaign progress and saved games beside
// config.ini (never a half-written one left behind), and what the monkey itself asked to be
// written or made (its scratch folder, where SaveRndInfo writes and the cut
// levels lie).
bool MayBeWritten(const std::string& rel) {
    static const std::string saves[] = {"game/saves/quick.sav", "game/saves/save1.sav", "game/saves/save2.sav",
                                        "game/saves/save3.sav"};
    return rel == "game/main.log" || rel == "game/settings.ini" || rel == "game/progress.ini" ||
           std::find(std::begin(saves), std::end(saves), rel) != std::end(saves) ||
           rel.rfind("game/screenshots/", 0) == 0 || rel.rfind("game/monkey/", 0) == 0;
}

// Whether a file is what SaveRndInfo writes (the renderer's name first):
// the console writes it wherever the player names, and a line typed with
// erasures and completions can name any file in the game's folder.
bool RendererInfo(const fs::path& root, const std::string& rel, const std::string& renderer) {
    std::ifstream in(root / rel, std::ios::binary);
    std::string first;
    return rel.rfind("game/", 0) == 0 && !renderer.empty() && std::getline(in, first) && first == renderer;
}

// The folder of a run: game/ (a copy of Data and a config.ini for a small
// window) and home/ (HOME and the per-user folders point there).
struct Scratch {
    fs::path root, game, home;
    bool Make(const std::string& source) {
        std::string templ = (fs::temp_directory_path() / "kwarnel-monkey-XXXXXX").string();
        if (!mkdtemp(templ.data())) return false;
        root = templ;
        game = root / "game";
        home = root / "home";
        std::error_code e;
        fs::create_directories(game / "monkey", e);
        fs::create_directories(home, e);
        fs::copy(fs::path(source) / "Data", game / "Data", fs::copy_options::recursive, e);
        if (e) return false;
        // A small window: the software renderer draws every frame.
        std::ofstream(game / "config.ini") << "[GRAPHIC]\nWIDTH=320\nHEIGHT=240\nFULLSCREEN=0\n"
                                              "[SPECIAL]\nMAXCOUNT=0\nSMOKE=1\n";
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
        return chdir(game.c_str()) == 0;
    }
};

// --- the player ---

// The state a replay of the seed must reach again, after its last frame.
std::string EndState(long frame, uint32_t ticks) {
    char s[256];
    std::snprintf(s, sizeof s, "frames %ld ticks %u player (%.6g, %.6g) heading %.6g health %.6g actors %zu", frame,
                  ticks, gPlayer.body.position.x, gPlayer.body.position.z, gPlayer.angle, gPlayer.GetHealth(),
                  gActorList.Size());
    return s;
}

constexpr int kConsoleArgumentKinds = 6;

class Monkey {
public:
    Monkey(uint64_t seed, long frames, bool sdl) : rng(seed), frames(frames), sdl(sdl) {
        ticks = 1000 + uint32_t(seed % 100000);
    }

    std::mt19937_64 rng;
    long frames;
    bool sdl;
    long frame = 0;
    uint32_t ticks;
    int cursorX = 0, cursorY = 0, motionX = 0, motionY = 0;
    bool controllerConnected = false;
    ControllerState controller;
    bool refuseDisplayMode = false;  // the fake display has no such mode
    std::set<int> held;
    std::vector<std::string> levels, cutLevels;
    std::vector<std::string> failures;
    long starts = 0, linesTyped = 0, loads = 0, boxes = 0, framesInPlay = 0;
    std::map<std::string, long> boxCaptions;
    // Resident memory and the console's history (which by design only
    // grows) at the middle and at the end of the run.
    long residentAtHalf = -1, residentAtEnd = -1;
    size_t historyAtHalf = 0, historyAtEnd = 0;
    size_t effectsBefore = 0;
    std::string renderer;  // the first line of what SaveRndInfo writes
    std::string endState;
    bool done = false;
    size_t traced = 0;  // history lines traced
    bool trace = std::getenv("KWARNEL_MONKEY_TRACE") != nullptr;  // the state after every frame

    uint32_t Next(uint32_t n) { return n ? uint32_t(rng() % n) : 0; }
    bool Chance(uint32_t percent) { return Next(1000) < percent * 10; }
    bool ChancePerMille(uint32_t perMille) { return Next(1000) < perMille; }

    // The events of one frame, planned after the frame before it ran.
    void PlanFrame(std::deque<PlatformEvent>& q);
    // What happens while the window is down on the task bar.
    void PlanWhileMinimised(std::deque<PlatformEvent>& q);
    // The checks after every frame.
    void Check();

private:
    static PlatformEvent Event(EventType t, int key = 0) {
        PlatformEvent ev;
        ev.type = t;
        ev.key = key;
        return ev;
    }
    void KeyDown(std::deque<PlatformEvent>& q, int k) {
        q.push_back(Event(EventType::KeyDown, k));
        held.insert(k);
    }
    void KeyUp(std::deque<PlatformEvent>& q, int k) {
        q.push_back(Event(EventType::KeyUp, k));
        held.erase(k);
    }
    void Tap(std::deque<PlatformEvent>& q, int k) {
        KeyDown(q, k);
        KeyUp(q, k);
    }
    int AnyKey();
    std::string Number();
    std::string Word(size_t maxLength);
    std::string Path();
    std::string Argument();
    std::string ConsoleLine();
    void TypeLine(std::deque<PlatformEvent>& q, const std::string& line, bool edits = true, bool clear = false,
                  int tries = 3);
    void TypeInto(std::deque<PlatformEvent>& q, const std::string& line, bool edits, bool clear);
    // What the coming frames do, one a frame, before anything at random.
    std::deque<std::function<void(std::deque<PlatformEvent>&)>> script;
    void Mouse(std::deque<PlatformEvent>& q);
    void Controller();
    void Fail(const std::string& what);
};

int Monkey::AnyKey() {
    static const int keys[] = {
        vk::kW, vk::kS, vk::kA, vk::kD, vk::kUp, vk::kDown, vk::kLeft, vk::kRight, vk::kSpace, vk::kCtrl,
        vk::kShift, vk::kAlt, vk::kEnter, vk::kTab, vk::kBackspace, vk::kEscape, vk::kConsole,
        vk::kDigit0 + 1, vk::kDigit0 + 3, vk::kDigit0 + 4, vk::kDigit0 + 5, vk::kDigit0 + 7, vk::kDigit0 + 9,
        vk::kDigit0, vk::kDigit0 + 2, vk::kNumpad0, vk::kNumpadPlus, vk::kNumpadMinus, vk::kPageUp, vk::kHome,
        vk::kF1, vk::kF4, vk::kF5, vk::kF6, vk::kF7, vk::kF8, vk::kF1 + 8, vk::kF1 + 9, vk::kF1 + 10,
        vk::kDelete, vk::kInsert, vk::kPause, vk::kSemicolon, vk::kSlash};
    // Now and then any code at all, as a keyboard with odd keys may send.
    if (Chance(3)) return int(Next(256));
    return keys[Next(sizeof keys / sizeof keys[0])];
}

std::string Monkey::Number() {
    static const char* numbers[] = {"0", "1", "-1", "2", "3", "45", "0.5", "-0", "2147483647", "-2147483648",
                                    "4294967296", "99999999999999999999999", "1e38", "1e39", "-1e39", "1e308",
                                    "1e309", "-1e309", "nan", "NaN", "-nan", "inf", "-inf", "infinity",
                                    "0x10", "1e-45", "1e-320", "12abc", "abc", "+", "-", ".", "1.5.5", ""};
    if (Chance(30)) return std::to_string(int(Next(400)) - 200);
    return numbers[Next(sizeof numbers / sizeof numbers[0])];
}

// A run of bytes of code page 1250, now and then very long, blanks and
// control characters included.
std::string Monkey::Word(size_t maxLength) {
    std::string w(Next(uint32_t(maxLength)) + 1, ' ');
    for (char& c : w) c = char(Chance(70) ? 'a' + Next(26) : Next(256));
    return w;
}

std::string Monkey::Path() {
    static const char* paths[] = {"",
                                  ".",
                                  "..",
                                  "/",
                                  "Data",
                                  "Data/Levels",
                                  "Data/Levels/",
                                  "missing.lev",
                                  "Data/Levels/missing.lev",
                                  "/nonexistent/folder/x.lev",
                                  "Data/menu.mnu",
                                  "Data/Font.tga",
                                  "Data/menumodel.glm",
                                  "monkey",
                                  "monkey/random.lev",
                                  "monkey/empty.lev",
                                  "/dev/null",
                                  "config.ini",
                                  "main.log"};
    const uint32_t pick = Next(10);
    if (pick < 4 && !levels.empty()) return levels[Next(uint32_t(levels.size()))];
    if (pick < 7 && !cutLevels.empty()) return cutLevels[Next(uint32_t(cutLevels.size()))];
    if (pick < 8) return Word(40);
    return paths[Next(sizeof paths / sizeof paths[0])];
}

std::string Monkey::Argument() {
    switch (Next(kConsoleArgumentKinds)) {
    case 0: return "";
    case 1: return "1";
    case 2:
    case 3: return Number();
    case 4: return Word(Chance(20) ? 700 : 12);
    default: return Path();
    }
}

// The names the console completes after the classic ones: the comfort
// commands and the saved games' two.
const std::vector<std::string>& LaterNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all(ComfortCommandNames().begin(), ComfortCommandNames().end());
        all.insert(all.end(), SaveCommandNames().begin(), SaveCommandNames().end());
        return all;
    }();
    return names;
}

// A console line: every command, the comfort commands and the saves', with
// random and hostile arguments; now and then a word that is no command.
std::string Monkey::ConsoleLine() {
    const auto& later = LaterNames();
    if (Chance(5)) return Word(30);
    std::string word;
    const uint32_t pick = Next(uint32_t(kCommandCount + later.size()));
    word = pick < kCommandCount ? gCommandNames[pick] : later[pick - kCommandCount];
    if (word == "LoadLevel") {
        ++loads;
        return word + " " + Path();
    }
    // SaveRndInfo writes where it is told: inside the game's folder only,
    // into the monkey's own scratch folder or at a place that cannot be
    // written (a folder, a missing folder).
    if (word == "SaveRndInfo") {
        static const char* targets[] = {"monkey/info.txt", "monkey", "monkey/missing/x.txt", "Data", "", "."};
        return word + " " + targets[Next(sizeof targets / sizeof targets[0])];
    }
    if (word == "Quit" && !Chance(20)) return "Note quit-spared";  // quitting often leaves little play
    std::string line = word;
    if (!Chance(10)) line += Chance(5) ? "\t" : " ";
    line += Argument();
    if (Chance(10)) line += " " + Argument();  // words after the argument are ignored
    return line;
}

// What a player types for a line: the console completes a command name as
// soon as the typed part is found in no other name, adding one blank, so
// the player types that much of the name and then the argument.
std::string AsTyped(const std::string& line) {
    const CommandLine c = SplitCommandLine(line);
    const auto& comfort = LaterNames();
    const bool known = std::find(gCommandNames.begin(), gCommandNames.end(), c.word) != gCommandNames.end() ||
                       std::find(comfort.begin(), comfort.end(), c.word) != comfort.end();
    for (size_t n = 1; known && n <= c.word.size(); ++n) {
        const std::string part = c.word.substr(0, n);
        size_t found = 0;
        for (const std::string& name : gCommandNames) found += name.find(part) != std::string::npos;
        for (const std::string& name : comfort) found += ComfortCommandMatches(name, part);
        if (found == 1) return part + line.substr(std::min(line.size(), c.word.size() + 1));
    }
    return line;
}

// Opens the console unless open and types the line in the next frame (the
// console opens when the frame reads its key, and takes text only then).
void Monkey::TypeLine(std::deque<PlatformEvent>& q, const std::string& line, bool edits, bool clear, int tries) {
    if (gGUI.console.consoleShown) {
        TypeInto(q, edits && Chance(20) ? line : AsTyped(line), edits, clear);
        return;
    }
    if (tries == 0) return;
    Tap(q, vk::kConsole);
    if (Chance(30)) {  // the console key's own character arrives as text
        PlatformEvent t = Event(EventType::Text);
        t.text = "`";
        q.push_back(t);
    }
    script.push_back([=, this](std::deque<PlatformEvent>& next) { TypeLine(next, line, edits, clear, tries - 1); });
}

// Types the line in pieces as a fast typist's text events arrive, sometimes
// completes or erases (unless the line must arrive as written), and enters
// it. With `clear` it first erases what an earlier line left typed.
void Monkey::TypeInto(std::deque<PlatformEvent>& q, const std::string& line, bool edits, bool clear) {
    if (clear)
        for (size_t i = gGUI.console.consoleInput.size(); i > 0; --i) Tap(q, vk::kBackspace);
    size_t at = 0;
    while (at < line.size()) {
        const size_t n = std::min(line.size() - at, size_t(1 + Next(12)));
        PlatformEvent t = Event(EventType::Text);
        t.text = line.substr(at, n);
        q.push_back(t);
        at += n;
        if (edits && Chance(3)) Tap(q, vk::kBackspace);
        if (edits && Chance(3)) Tap(q, vk::kTab);
    }
    Tap(q, vk::kEnter);
    ++linesTyped;
    if (Chance(85)) Tap(q, vk::kConsole);  // and closes it again
}

void Monkey::Mouse(std::deque<PlatformEvent>& q) {
    const int w = 320, h = 240;
    cursorX = int(Next(w + 40)) - 20;
    cursorY = int(Next(h + 40)) - 20;
    const int button = Chance(70) ? vk::kLeftButton : vk::kRightButton;
    PlatformEvent down = Event(EventType::MouseDown, button);
    down.x = cursorX;
    down.y = cursorY;
    if (held.count(button)) {
        PlatformEvent up = down;
        up.type = EventType::MouseUp;
        q.push_back(up);
        held.erase(button);
        return;
    }
    q.push_back(down);
    held.insert(button);
    if (Chance(60)) {  // a click, not a hold
        PlatformEvent up = down;
        up.type = EventType::MouseUp;
        q.push_back(up);
        held.erase(button);
    }
}

void Monkey::Controller() {
    if (Chance(20)) controllerConnected = !controllerConnected;
    auto axis = [&] {
        static const float odd[] = {0, 1, -1, 0.29f, 0.31f, 1.5f, -7, 1e30f, -1e30f};
        return Chance(20) ? odd[Next(sizeof odd / sizeof odd[0])] : float(int(Next(201)) - 100) / 100.0f;
    };
    controller.leftX = axis();
    controller.leftY = axis();
    controller.rightX = axis();
    controller.rightY = axis();
    controller.leftTrigger = std::fabs(axis());
    controller.rightTrigger = std::fabs(axis());
    controller.leftShoulder = Chance(30);
    controller.rightShoulder = Chance(30);
}

void Monkey::PlanFrame(std::deque<PlatformEvent>& q) {
    // Mostly about 60 frames a second, now and then a stall, a burst or a
    // frame with no time at all.
    if (ChancePerMille(5)) ticks += 500 + Next(3000);
    else if (Chance(5)) ticks += Next(3);
    else ticks += 10 + Next(15);
    if (frame >= frames) {
        // The end of the run: the window is closed, as the player leaves.
        q.push_back(Event(EventType::Close));
        done = true;
        return;
    }
    if (!script.empty()) {
        auto step = std::move(script.front());
        script.pop_front();
        step(q);
        return;
    }
    // Keep a level going most of the time: the menu alone plays nothing.
    if (!gGUI.gameRunning && !levels.empty() && Chance(10)) {
        TypeLine(q, "LoadLevel " + levels[Next(uint32_t(levels.size()))], false, true);
        return;
    }
    // Back to the game from the menu or the console after a while.
    if (gGUI.gameRunning && gGUI.menu.IsVisible() && Chance(8)) Tap(q, vk::kEscape);
    if (gGUI.console.consoleShown && Chance(8)) Tap(q, vk::kConsole);
    const uint32_t actions = Chance(40) ? 0 : 1 + Next(3);
    for (uint32_t i = 0; i < actions; ++i) {
        const uint32_t what = Next(1000);
        if (what < 350) {
            const int k = AnyKey();
            if (held.count(k)) KeyUp(q, k);
            else if (Chance(50)) Tap(q, k);
            else KeyDown(q, k);
        } else if (what < 450 && !held.empty()) {
            auto it = held.begin();
            std::advance(it, Next(uint32_t(held.size())));
            const int k = *it;
            if (k == vk::kLeftButton || k == vk::kRightButton) {
                PlatformEvent up = Event(EventType::MouseUp, k);
                q.push_back(up);
                held.erase(k);
            } else {
                KeyUp(q, k);
            }
        } else if (what < 600) {
            const int big = Chance(5) ? 100000 : 200;
            motionX = int(Next(2 * big + 1)) - big;
            motionY = int(Next(2 * big + 1)) - big;
        } else if (what < 700) {
            Mouse(q);
        } else if (what < 780) {
            // A line that writes a file arrives as written: an erased or
            // completed one could name any file.
            const std::string line = ConsoleLine();
            TypeLine(q, line, line.rfind("SaveRndInfo", 0) != 0);
        } else if (what < 810) {
            Tap(q, vk::kEscape);
        } else if (what < 830) {
            Tap(q, vk::kF1 + int(Next(11)));  // F12 (a screenshot) is rarer, below
        } else if (what < 835) {
            Tap(q, vk::kF12);
        } else if (what < 850) {
            q.push_back(Event(EventType::SystemKey, Chance(70) ? vk::kEnter : AnyKey()));  // Alt+Enter
        } else if (what < 870) {
            PlatformEvent r = Event(EventType::Resize);
            const bool odd = Chance(20);
            r.width = odd ? int(Next(3)) : 100 + int(Next(900));
            r.height = odd ? int(Next(5000)) : 80 + int(Next(700));
            q.push_back(r);
        } else if (what < 880) {
            PlatformEvent m = Event(EventType::Activate);
            m.minimized = true;
            q.push_back(m);
        } else if (what < 890) {
            PlatformEvent m = Event(EventType::Activate);
            m.minimized = false;  // a restore of a window that was not down
            q.push_back(m);
        } else if (what < 930) {
            Controller();
        } else if (what < 940) {
            refuseDisplayMode = !refuseDisplayMode;
        } else if (what < 950) {
            PlatformEvent t = Event(EventType::Text);
            t.text = Word(20);
            q.push_back(t);
        }
    }
}

void Monkey::PlanWhileMinimised(std::deque<PlatformEvent>& q) {
    ticks += 100 + Next(5000);
    // Keys are still pressed and typed behind the task bar now and then;
    // the window comes back in the end.
    if (Chance(30)) Tap(q, AnyKey());
    PlatformEvent m = Event(EventType::Activate);
    m.minimized = Chance(20);
    q.push_back(m);
    if (m.minimized) {  // a second minimise arrives: restore again
        m.minimized = false;
        q.push_back(m);
    }
}

void Monkey::Fail(const std::string& what) {
    if (failures.size() < 20) {
        failures.push_back("frame " + std::to_string(frame) + ": " + what);
        std::printf("FAIL: %s\n", failures.back().c_str());
        std::fflush(stdout);
    }
}

bool Finite(const mathVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void Monkey::Check() {
    auto body = [&](const char* who, size_t i, const mathBody& b) {
        if (!Finite(b.position) || !Finite(b.nextPosition))
            Fail(std::string(who) + " " + std::to_string(i) + " at a position that is not finite");
    };
    body("the player", 0, gPlayer.body);
    if (!std::isfinite(gPlayer.angle) || !std::isfinite(gPlayer.GetHealth()))
        Fail("the player's heading or health is not finite");
    for (size_t i = 0; i < gActorList.Size(); ++i) {
        const gameThing* a = gActorList[i];
        body("actor", i, a->body);
        if (!std::isfinite(a->angle) || !std::isfinite(a->GetHealth()))
            Fail("actor " + std::to_string(i) + ": heading or health not finite");
    }
    for (size_t i = 0; i < gBulletList.Size(); ++i) body("projectile", i, gBulletList[i]->body);
    // Under a cap the list never grows past it; lowering the cap leaves
    // what lives (it dies in its own time) but lets nothing new in.
    const int32_t cap = gSettings.maxEffects;
    const size_t effects = gEffectList.Count();
    if (cap > 0 && effects > size_t(cap) && effects > effectsBefore)
        Fail(std::to_string(effects) + " effects under a cap of " + std::to_string(cap));
    effectsBefore = effects;
    if (gGUI.gameRunning && !gGUI.menu.IsVisible() && !gGUI.console.consoleShown) ++framesInPlay;
    if (renderer.empty()) renderer = gGLWindow.GetInfo(1);
    if (trace)
        std::printf("%ld: running %d menu %d console %d level %d input \"%s\"\n", frame, gGUI.gameRunning,
                    gGUI.menu.IsVisible(), gGUI.console.consoleShown, gLevel.IsLoaded(),
                    gGUI.console.consoleInput.c_str());
    for (size_t i = traced; trace && i < gGUI.console.consoleHistory.size(); ++i)
        std::printf("  history: %s\n", gGUI.console.consoleHistory[i].c_str());
    traced = gGUI.console.consoleHistory.size();
    ++frame;
    if (frame == frames / 2 || frame == frames) {
        size_t history = 0;
        for (const std::string& l : gGUI.console.consoleHistory) history += l.size() + sizeof l;
        (frame == frames ? residentAtEnd : residentAtHalf) = ResidentKiB();
        (frame == frames ? historyAtEnd : historyAtHalf) = history;
        if (frame == frames) endState = EndState(frame, ticks);
    }
}

// The platform with the monkey in front: its ticks, its events before the
// platform's own, its controller and cursor. The game's loop asks for events
// until there are none, then runs a frame: the monkey checks the frame
// before and plans the next one at the first ask after it.
template <class Base>
class MonkeyPlatform : public Base {
public:
    template <class... A>
    explicit MonkeyPlatform(Monkey& m, A... a) : Base(a...), monkey(m) {}

    uint32_t Ticks() override { return monkey.ticks; }
    LocalDateTime Now() override { return {2024, 5, 17, 9, 3, 7}; }
    MsgResult MessageBox(const std::string& caption, const std::string& text, MsgIcon, MsgButtons buttons) override {
        ++monkey.boxes;
        ++monkey.boxCaptions[caption + ": " + text.substr(0, 60)];
        // The last word of a start the player would not let run in a window.
        closingAnnounced = text == CP("Program zostanie zamknięty.");
        return buttons == MsgButtons::YesNo ? (monkey.Chance(90) ? MsgResult::Yes : MsgResult::No) : MsgResult::Ok;
    }
    bool ChangeDisplayMode(int w, int h) override {
        if (monkey.refuseDisplayMode) return false;
        return Base::ChangeDisplayMode(w, h);
    }
    bool PollEvent(PlatformEvent& ev) override {
        if (Base::PollEvent(ev)) return true;  // quits the game posted, and the X server's own
        if (queue.empty() && !planned) {
            // The driver is loaded once the loop runs; it must stay for the
            // leak check at exit (KeepLoadedLibraries).
            if (!librariesKept) KeepLoadedLibraries();
            librariesKept = true;
            if (framesSeen++ > 0) monkey.Check();
            monkey.PlanFrame(queue);
            planned = true;
        }
        if (queue.empty()) {
            planned = false;  // now the frame runs
            return false;
        }
        ev = queue.front();
        queue.pop_front();
        return true;
    }
    void WaitEvent() override {
        monkey.PlanWhileMinimised(queue);
        planned = true;
    }
    void GetCursorPos(int& x, int& y) override {
        x = monkey.cursorX;
        y = monkey.cursorY;
    }
    void SetCursorPos(int x, int y) override {
        monkey.cursorX = x;
        monkey.cursorY = y;
    }
    void TakeMouseMotion(int& dx, int& dy) override {
        dx = monkey.motionX;
        dy = monkey.motionY;
        monkey.motionX = monkey.motionY = 0;
    }
    bool GetController(ControllerState& state) override {
        state = monkey.controllerConnected ? monkey.controller : ControllerState{};
        return monkey.controllerConnected;
    }
    // A new start of the game: the frames seen so far are checked already.
    void Restart() {
        closingAnnounced = false;
        queue.clear();
        planned = false;
        framesSeen = 0;
    }

    bool closingAnnounced = false;

private:
    Monkey& monkey;
    std::deque<PlatformEvent> queue;
    bool planned = false;
    long framesSeen = 0;
    bool librariesKept = false;
};

// The game's levels, and copies of them cut short at random lengths (and
// one of random bytes, one empty) in the monkey's scratch folder.
void MakeLevels(Monkey& m) {
    std::vector<std::string> shipped;
    for (const auto& e : fs::directory_iterator("Data/Levels"))
        if (e.path().extension() == ".lev") shipped.push_back("Data/Levels/" + e.path().filename().string());
    std::sort(shipped.begin(), shipped.end());
    m.levels = shipped;
    int n = 0;
    for (const std::string& level : shipped) {
        std::ifstream in(level, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (int cut = 0; cut < 3; ++cut) {
            const std::string name = "monkey/cut" + std::to_string(n++) + ".lev";
            std::ofstream(name, std::ios::binary) << bytes.substr(0, m.Next(uint32_t(bytes.size()) + 1));
            m.cutLevels.push_back(name);
        }
    }
    std::string noise(m.Next(4000), ' ');
    for (char& c : noise) c = char(m.Next(256));
    std::ofstream("monkey/random.lev", std::ios::binary) << noise;
    std::ofstream("monkey/empty.lev");
}

template <class P>
std::string RunGame(Monkey& m, P& p) {
    SetPlatform(&p);
    while (!m.done) {
        ++m.starts;
        p.Restart();
        const int code = KwarnelMain();
        // Full screen kept from an earlier start that the display refuses
        // now, and "No" to a window instead: the game closes as it says it
        // will, and the player starts it again.
        const bool playerClosed = code == 1 && p.closingAnnounced;
        if (code != 0 && !playerClosed && !m.done)
            m.failures.push_back("the game ended with exit code " + std::to_string(code));
        if (code != 0 && !playerClosed) break;
        // A quit before the end: the player starts the game again, as a
        // new process would find it.
        if (!m.done) ResetGameState();
    }
    ResetGameState();
    SetPlatform(nullptr);
    return m.endState;
}

std::string RunSeed(const Options& o, uint64_t seed, const fs::path& repoSource, std::vector<std::string>& failures,
                    long& residentHalf, long& residentEnd, size_t& historyGrowth) {
    Scratch s;
    if (!s.Make(repoSource.string())) {
        failures.push_back("cannot make the game's folder");
        return "";
    }
    const Tree before = Snapshot(s.root);
    Monkey m(seed, o.frames, o.sdl);
    MakeLevels(m);
    const Tree made = Snapshot(s.root);
    (void)before;
    std::string end;
    if (o.sdl) {
        MonkeyPlatform<SdlPlatform> p(m);
        end = RunGame(m, p);
    } else {
        MonkeyPlatform<FakePlatform> p(m, true);
        p.recordSounds = false;  // a record of every sound would grow with the run
        end = RunGame(m, p);
    }
    residentEnd = m.residentAtEnd;
    residentHalf = m.residentAtHalf;
    historyGrowth = m.historyAtEnd > m.historyAtHalf ? m.historyAtEnd - m.historyAtHalf : 0;
    std::printf("seed %llu: %ld frames (%ld in play), %ld starts, %ld console lines (%ld level loads), "
                "%ld message boxes\n",
                (unsigned long long)seed, m.frame, m.framesInPlay, m.starts, m.linesTyped, m.loads, m.boxes);
    for (const auto& [box, n] : m.boxCaptions) std::printf("  %ld x box \"%s\"\n", n, box.c_str());
    std::printf("seed %llu: end state %s\n", (unsigned long long)seed, end.c_str());
    for (auto& f : m.failures) failures.push_back(f);
    // Nothing written outside the game's folder, nor inside it but where
    // the game writes its log and screenshots and where the monkey asked.
    const Tree after = Snapshot(s.root);
    for (const auto& [rel, stamp] : after) {
        auto was = made.find(rel);
        if ((was == made.end() || !(was->second == stamp)) && !MayBeWritten(rel) &&
            !RendererInfo(s.root, rel, m.renderer))
            failures.push_back("written outside the game's own files: " + rel);
    }
    for (const auto& [rel, stamp] : made)
        if (!after.count(rel)) failures.push_back("removed: " + rel);
    std::error_code e;
    fs::current_path(repoSource, e);
    fs::remove_all(s.root, e);
    return end;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr, "usage: kwarnel_monkey [--seed N]... [--seeds-file FILE] [--frames N] [--sdl] [--replay-check] "
                             "[--source DIR]\n");
        return 2;
    }
    if (o.seeds.empty())
        o.seeds.push_back({uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000007u, 0});
    // In a run long enough for its memory to be judged, softpipe, as the
    // soak: llvmpipe keeps a compiled shader for every new combination of
    // state it meets, which would hide our own memory.
    if (o.frames >= kJudgeMemoryFrom) setenv("GALLIUM_DRIVER", "softpipe", 0);
    setenv("KWARNEL_NO_DIALOGS", "1", 1);
    const fs::path source = fs::absolute(o.source);
    int failed = 0;
    for (const Options::Seed& s : o.seeds) {
        const uint64_t seed = s.seed;
        Options run = o;
        if (s.frames > 0) run.frames = s.frames;
        std::printf("monkey seed %llu, %ld frames%s\n", (unsigned long long)seed, run.frames,
                    o.sdl ? ", SDL platform" : "");
        std::fflush(stdout);
        std::vector<std::string> failures;
        long half = -1, end = -1;
        size_t history = 0;
        const std::string state = RunSeed(run, seed, source, failures, half, end, history);
        if (o.replayCheck && &s == &o.seeds.front()) {
            std::vector<std::string> again;
            long h2, e2;
            size_t g2;
            const std::string replayed = RunSeed(run, seed, source, again, h2, e2, g2);
            if (replayed != state) failures.push_back("the replay of the seed ended elsewhere: " + replayed);
        }
        // The resident memory of a long run, from its middle to its end,
        // must not grow with the frames played.
        // The console's history only grows, by design: what it took is
        // not counted.
        if (run.frames >= kJudgeMemoryFrom && !kUnderAddressSanitizer && half > 0 && end > 0) {
            const long own = end - long(history / 1024);
            const double growth = 100.0 * double(own - half) / double(half);
            std::printf("seed %llu: resident memory at the middle %ld KiB, at the end %ld KiB, %zu KiB of it the "
                        "console's history grown since (%+.2f %% without it)\n",
                        (unsigned long long)seed, half, end, history / 1024, growth);
            if (growth >= 5.0) failures.push_back("resident memory grew by 5 % or more");
        }
        for (const std::string& f : failures) std::printf("FAIL (seed %llu): %s\n", (unsigned long long)seed, f.c_str());
        if (!failures.empty()) failed = 1;
        std::fflush(stdout);
    }
    std::printf(failed ? "monkey FAILED\n" : "monkey passed\n");
    return failed;
}
