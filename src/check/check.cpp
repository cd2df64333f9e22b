#include "check/check.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include <sys/stat.h>

#include "actors/definition_file.h"
#include "base/line_reader.h"
#include "base/number_scanner.h"
#include "base/text.h"
#include "check/check_util.h"
#include "res/glm_commands.h"
#include "res/glm_parse.h"
#include "res/glm_reader.h"
#include "res/tga_file.h"
#include "ui/save_slots.h"
#include "ui/comfort_commands.h"
#include "ui/console_commands.h"
#include "ui/main_menu.h"
#include "ui/campaign.h"
#include "ui/option_values.h"

using namespace check_detail;

namespace check_detail {

std::string LogLine(std::string_view text) { return utf8FromCp1250(text); }

std::string Quoted(std::string_view text) { return "'" + utf8FromCp1250(text) + "'"; }

std::string VerdictKey(const std::string& kind, const std::string& path) {
    // "Data/x.tga" and "./Data/x.tga" are one file to the checker (the game
    // would load it twice, which is no fault of the data).
    return kind + ":" + std::filesystem::path(path).lexically_normal().string();
}

void ReportReference(CheckReport& report, const std::string& file, uint32_t line, const CheckVerdict& verdict,
                     const std::string& what, const std::string& path, const std::string& notLoading,
                     CheckVerdict& into) {
    if (!verdict.loads) {
        report.Add(file, line, notLoading.empty() ? what + " " + Quoted(path) + " does not load" : LogLine(notLoading));
        into.clean = false;
    } else if (!verdict.clean) {
        report.Add(file, line, what + " " + Quoted(path) + " does not pass its check");
        into.clean = false;
    }
}

// Data files are small; a larger one is no data file the game is meant to
// read, and reading it would only stall the check.
constexpr long long kLargestDataFile = 64ll << 20;

std::string NotAFileToRead(const std::string& path) {
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0) return "";
    if (S_ISDIR(st.st_mode)) return "";  // OpenForReading refuses it as the game does
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    if (st.st_size > kLargestDataFile)
        return "the file is " + std::to_string(st.st_size) + " bytes: more than a data file may be (64 MiB)";
    return "";
}

size_t LongestLine(const LineRules& r, LineEnd end) {
    switch (end) {
    // A piece holds maxPiece bytes with its line feed; a line one byte
    // longer leaves the line feed alone for the next piece, which only a
    // reader that skips empty lines drops.
    case LineEnd::Lf: return r.skipEmpty ? r.maxPiece : r.maxPiece - 1;
    // Cut between CR and LF: joined again, or the CR stays on the line.
    case LineEnd::CrLf: return r.joinCrLfAtLimit ? r.maxPiece : r.maxPiece - 1;
    case LineEnd::None: break;
    }
    return r.maxPiece;
}

namespace {

std::vector<std::string> ReadLines(std::string_view text, const LineRules& rules) {
    LineReader in(text, rules);
    std::vector<std::string> lines;
    std::string_view line;
    while (in.Next(line)) lines.emplace_back(line);
    return lines;
}

}  // namespace

// A line is too long when the reader gives back something else than it
// would with no limit on a piece. That is not simply every line past
// LongestLine: a CR LF line one byte longer than the CR-dropping case
// leaves its CR LF for a piece of its own, which a reader that skips empty
// lines drops, and a comment cut into pieces whose rest is a line end or
// another comment is still skipped.
std::vector<LongLine> LinesTooLong(std::string_view bytes, const LineRules& rules) {
    std::vector<LongLine> lines;
    LineRules unlimited = rules;
    unlimited.maxPiece = bytes.size() + 1;
    uint32_t number = 1;
    for (size_t at = 0; at < bytes.size(); ++number) {
        const size_t lf = bytes.find('\n', at);
        const size_t length = (lf == std::string_view::npos ? bytes.size() : lf) - at;
        // Shorter lines, with their line feed, fit one piece.
        if (length >= rules.maxPiece) {
            const LineEnd end = lf == std::string_view::npos               ? LineEnd::None
                                : length > 0 && bytes[lf - 1] == '\r' ? LineEnd::CrLf
                                                                         : LineEnd::Lf;
            const std::string_view text = bytes.substr(at, (lf == std::string_view::npos ? bytes.size() : lf + 1) - at);
            const std::vector<std::string> read = ReadLines(text, rules), meant = ReadLines(text, unlimited);
            if (read != meant) {
                const bool crStays = read.size() == 1 && meant.size() == 1 && read[0] == meant[0] + "\r";
                lines.push_back({number, length, LongestLine(rules, end), crStays});
            }
        }
        if (lf == std::string_view::npos) break;
        at = lf + 1;
    }
    return lines;
}

void ReportLongLines(CheckReport& report, const std::string& file, std::string_view bytes, const LineRules& rules,
                     CheckVerdict& into) {
    for (const LongLine& l : LinesTooLong(bytes, rules)) {
        report.Add(file, l.line, "the line is " + std::to_string(l.length) + " bytes long, but the reader takes " +
                                     std::to_string(l.longest) + " at most (before the line feed): " +
                                     (l.crStays ? "the CR of its CR LF stays on the line"
                                                : "the rest is read as a line of its own"));
        into.clean = false;
    }
}

std::string ReadAll(FILE* f) {
    std::string bytes;
    std::rewind(f);
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::rewind(f);
    return bytes;
}

}  // namespace check_detail

namespace {

// A verdict that is remembered when the check ends, however it ends. Set
// before the check reads anything, so a file that names itself (through
// others) is taken as it stands rather than checked without end.
class Verdict {
public:
    Verdict(CheckReport& report, std::string kind, std::string path)
        : report(report), kind(std::move(kind)), path(std::move(path)) {
        report.Remember(this->kind, this->path, v);
    }
    ~Verdict() { report.Remember(kind, path, v); }
    Verdict(const Verdict&) = delete;
    Verdict& operator=(const Verdict&) = delete;

    // A problem of the file itself.
    void Problem(uint32_t line, std::string message, bool failsLoad = false) {
        report.Add(path, line, std::move(message));
        v.clean = false;
        if (failsLoad) v.loads = false;
    }
    CheckVerdict v;
    CheckReport& report;

private:
    std::string kind, path;
};

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Extension(const std::string& path) { return Lower(std::filesystem::path(path).extension().string()); }

bool PowerOfTwo(unsigned n) { return n != 0 && (n & (n - 1)) == 0; }

// Whether a definition line holds a number where the loader reads one:
// after blanks, an optional sign, then a digit (or a point and a digit for
// a decimal). Anything else reads as 0.
bool HoldsNumber(std::string_view line, bool decimal) {
    size_t i = line.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string_view::npos) return false;
    if (line[i] == '+' || line[i] == '-') ++i;
    if (i < line.size() && decimal && line[i] == '.') ++i;
    return i < line.size() && line[i] >= '0' && line[i] <= '9';
}

// A model named by a data file, checked the way ModelManager::Get loads it.
CheckVerdict ModelReference(CheckReport& report, const std::string& file, uint32_t line, const std::string& model,
                            CheckVerdict& into) {
    if (model.empty()) {
        report.Add(file, line, LogLine(CP("MODELMANAGER(): Pusty ciąg znaków!")));
        into.clean = false;
        return {false, false};
    }
    const CheckVerdict v = CheckModel(model, report);
    ReportReference(report, file, line, v, "model", model, CP("MODELMANAGER(): Nieudane załadowanie modelu: ") + model,
                    into);
    return v;
}

// The lines of a file that skips nothing (a definition), with where each
// begins; reading stops past `keep` lines, counting one more.
struct PlainLines {
    std::vector<std::string> text;
    std::vector<uint32_t> numbers;
    uint32_t lastLine = 0;
};

PlainLines ReadPlainLines(FILE* f, const LineRules& rules, size_t keep) {
    PlainLines p;
    LineReader in(f, rules, 4096);
    std::string_view line;
    while (p.text.size() <= keep && in.Next(line)) {
        p.text.emplace_back(line);
        p.numbers.push_back(in.LineNumber());
    }
    if (p.text.size() <= keep) p.lastLine = in.LineNumber();
    return p;
}

// What a definition's line count says: lines missing (read as empty or 0)
// or lines the loader never reads.
void CheckLineCount(Verdict& v, const PlainLines& p, size_t expected) {
    if (p.text.size() < expected) {
        v.Problem(LastLine(p.lastLine), "the file ends after " + std::to_string(p.text.size()) + " of the " +
                                            std::to_string(expected) +
                                            " lines the loader reads: the missing lines read as empty texts and as 0");
    } else if (p.text.size() > expected) {
        v.Problem(p.numbers[expected], "this line and those after it are never read (the loader reads " +
                                           std::to_string(expected) + " lines)");
    }
}

}  // namespace

std::string FormatProblem(const CheckProblem& p) { return p.file + ":" + std::to_string(p.line) + ": " + p.message; }

void CheckReport::Add(const std::string& file, uint32_t line, std::string message) {
    problems.push_back({file, line, std::move(message)});
}

const CheckVerdict* CheckReport::Known(const std::string& kind, const std::string& path) const {
    auto it = verdicts.find(VerdictKey(kind, path));
    return it == verdicts.end() ? nullptr : &it->second;
}

void CheckReport::Remember(const std::string& kind, const std::string& path, CheckVerdict verdict) {
    verdicts[VerdictKey(kind, path)] = verdict;
}


// ioTexture::Load without the upload: the same file reads, in the same
// order, with the same log lines. Nothing here needs a GL context.
CheckVerdict CheckImage(const std::string& path, CheckReport& report) {
    if (const CheckVerdict* known = report.Known("tga", path)) return *known;
    Verdict v(report, "tga", path);
    auto line = [&](const std::string& name, const std::string& text) { return LogLine("TGATEX( " + name + text); };
    if (const std::string why = NotAFileToRead(path); !why.empty()) {
        v.Problem(0, why, true);
        return v.v;
    }
    FileHandle f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        v.Problem(0, line("-", CP(" ): Nieprawidłowa ścieżka lub plik nie istnieje!")), true);
        return v.v;
    }
    TgaInfo info;
    if (!ReadTgaHeader(f.get(), info)) {
        v.Problem(1, line("-", CP(" ): Błąd z nagłówkiem pliku!")), true);
        return v.v;
    }
    if (!TgaImageUsable(info)) {
        v.Problem(1, line(path, CP(" ): Nieprawidłowy obraz w pliku TGA!")), true);
        return v.v;
    }
    if (!ReadTgaPixels(f.get(), info)) {
        v.Problem(1, line(path, CP(" ): Błąd pamięci!")), true);
        return v.v;
    }
    // The game asks for nothing newer than OpenGL 1.1, where only such
    // sizes give usable nearest and linear variants.
    if (!PowerOfTwo(info.width) || !PowerOfTwo(info.height))
        v.Problem(1, "the image is " + std::to_string(info.width) + " x " + std::to_string(info.height) +
                         ": OpenGL 1.1 needs sizes that are powers of two");
    return v.v;
}

namespace {

// ParseMenu reads as fgets does with a 512-byte buffer and drops a piece
// that is only a line end; a CR LF is a line end only within one piece.
constexpr LineRules kMenuLines{511, true, false, true, false, true};

// A menu action runs through the console, which knows the classic commands,
// the comfort ones after them, and the saved games' two.
bool IsConsoleCommand(const std::string& word) {
    const auto& comfort = ComfortCommandNames();
    return std::find(gCommandNames.begin(), gCommandNames.end(), word) != gCommandNames.end() ||
           std::find(comfort.begin(), comfort.end(), word) != comfort.end() || IsSaveCommand(word);
}

// MENUITEMVALUE names a value the game knows how to show; the campaign's
// mark belongs on an item that loads a level.
void CheckMenuValue(const MenuItem& item, const MenuItemLines& lines, Verdict& v) {
    if (item.value.empty()) return;
    const auto& names = OptionValueNames();
    if (std::find(names.begin(), names.end(), item.value) == names.end()) {
        std::string known;
        for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
        v.Problem(lines.value, "MENUITEMVALUE " + Quoted(item.value) + " is no value the game shows (" + known + ")");
    } else if (item.value == "Level" && LoadedLevel(item.action).empty()) {
        v.Problem(lines.value, "MENUITEMVALUE Level on an item that loads no level: it would show nothing");
    } else if (item.value == "Slot" && !IsSaveCommand(SplitCommandLine(item.action).word)) {
        v.Problem(lines.value, "MENUITEMVALUE Slot on an item that neither saves nor loads a game: it would show nothing");
    }
}

// One MODEL or FRAME section's pairing of glBegin / glEnd and
// glPushMatrix / glPopMatrix, and the calls GL refuses between glBegin and
// glEnd. Only commands the loader performs count.
class SectionBalance {
public:
    SectionBalance(Verdict& v, std::string section) : v(v), section(std::move(section)) {}

    void Command(const GlmCommand& c, uint32_t line) {
        const std::string name(c.name);
        switch (c.op) {
        case GlmOp::Begin:
            if (beginLine)
                v.Problem(line, "glBegin before the glEnd of the glBegin on line " + std::to_string(beginLine));
            beginLine = line;
            return;
        case GlmOp::End:
            if (!beginLine) v.Problem(line, "glEnd without a glBegin in " + section);
            beginLine = 0;
            return;
        case GlmOp::Vertex3: case GlmOp::Normal3: case GlmOp::TexCoord2: case GlmOp::Color3: case GlmOp::Color4:
        case GlmOp::CallList: case GlmOp::QuadricDrawStyle: case GlmOp::QuadricNormals:
        case GlmOp::QuadricOrientation: case GlmOp::QuadricTexture:
            return;
        default: break;
        }
        if (beginLine)
            v.Problem(line, name + " between glBegin (line " + std::to_string(beginLine) +
                                ") and glEnd, where OpenGL refuses it");
        if (c.op == GlmOp::PushMatrix) {
            pushes.push_back(line);
        } else if (c.op == GlmOp::PopMatrix) {
            if (pushes.empty())
                v.Problem(line, "glPopMatrix without a glPushMatrix in " + section);
            else
                pushes.pop_back();
        }
    }

    // At the section's end line.
    void End() {
        if (beginLine) v.Problem(beginLine, "glBegin without a glEnd in " + section);
        for (uint32_t push : pushes) v.Problem(push, "glPushMatrix without a glPopMatrix in " + section);
    }

private:
    Verdict& v;
    std::string section;
    uint32_t beginLine = 0;
    std::vector<uint32_t> pushes;
};

}  // namespace

namespace {

// The checker's side of the model parse: the loader's problems as the game
// logs them, each texture checked as an image, and each section's pairing
// of commands.
class ModelCheck final : public GlmSink {
public:
    ModelCheck(Verdict& v, const std::string& path) : v(v), path(path) {}

    void Problem(uint32_t line, const std::string& text) override {
        v.Problem(line, LogLine("GLMODEL( " + name + text));
    }
    void FileAccepted() override { name = path; }
    bool Texture(uint32_t line, const std::string& texture) override {
        CheckVerdict tv{false, false};
        if (texture.empty()) {
            v.report.Add(path, line, LogLine(CP("TEXMANAGER(): Pusty ciąg znaków!")));
        } else {
            tv = CheckImage(texture, v.report);
            if (!tv.loads) v.report.Add(path, line, LogLine(CP("TEXMANAGER(): Nieudane załadowanie tekstury: ") + texture));
        }
        // A texture that does not load leaves its entry empty (the parse
        // reports it); the model still loads.
        if (tv.loads && !tv.clean) ReportReference(v.report, path, line, tv, "texture", texture, "", v.v);
        return tv.loads;
    }
    bool BeginBlock(bool, uint32_t, uint32_t) override { return true; }
    bool BeginSection(bool frames, uint32_t index) override {
        balance.emplace(v, std::string(frames ? "FRAME " : "MODEL ") + std::to_string(index));
        return true;
    }
    void Command(uint32_t line, const GlmCommand& c) override { balance->Command(c, line); }
    void EndSection(bool complete) override {
        if (complete) balance->End();
        balance.reset();
    }
    void EndBlock(bool) override {}

private:
    Verdict& v;
    const std::string& path;
    std::string name = "-";  // the model's name in the loader's lines
    std::optional<SectionBalance> balance;
};

}  // namespace

// GLModel::Load without GL: the same parse, so the same order, checks and
// log lines, with the textures checked as images and the sections' pairing
// of commands checked as well.
CheckVerdict CheckModel(const std::string& path, CheckReport& report) {
    if (const CheckVerdict* known = report.Known("glm", path)) return *known;
    Verdict v(report, "glm", path);
    if (const std::string why = NotAFileToRead(path); !why.empty()) {
        v.Problem(0, why, true);
        return v.v;
    }
    ModelCheck check(v, path);
    GlmFile f = OpenGlm(path, check);
    if (f) {
        ReportLongLines(report, path, ReadAll(f.get()), kGlmLines, v.v);
        GlmLineReader in(f.get());
        GlmHeader header;
        if (ParseGlm(in, path, header, check) == GlmStop::None) return v.v;
    }
    v.v.loads = false;
    return v.v;
}

namespace {

// The start both definition checks share: an empty path, a path that is no
// file to read and a file that does not open each end the check with the
// loader's line (null returned); an open file has its over-long lines
// reported.
FileHandle OpenDefinition(Verdict& v, CheckReport& report, const std::string& path, const LineRules& rules,
                    const std::string& emptyLine, const std::string& missingLine) {
    if (path.empty()) {
        v.Problem(0, LogLine(emptyLine), true);
        return FileHandle(nullptr);
    }
    if (const std::string why = NotAFileToRead(path); !why.empty()) {
        v.Problem(0, why, true);
        return FileHandle(nullptr);
    }
    FileHandle f(OpenForReading(path));
    if (!f) {
        v.Problem(0, LogLine(missingLine), true);
        return f;
    }
    ReportLongLines(report, path, ReadAll(f.get()), rules, v.v);
    return f;
}

}  // namespace

// gameEnemy::LoadDefinition: the thirteen lines, their numbers and the model.
CheckVerdict CheckEnemyDefinition(const std::string& path, CheckReport& report) {
    if (const CheckVerdict* known = report.Known("enemy", path)) return *known;
    Verdict v(report, "enemy", path);
    FileHandle f = OpenDefinition(v, report, path, kEnemyDefLines, CP("ENEMY( - ): Ciąg znaków jest pusty"),
                            CP("ENEMY( - ): Niewłaściwa ścieżka, lub plik nie istnieje"));
    if (!f) return v.v;
    const PlainLines p = ReadPlainLines(f.get(), kEnemyDefLines, 13);
    std::rewind(f.get());
    LineReader in(f.get(), kEnemyDefLines, 4096);
    const EnemyDefinition d = ParseEnemyDefinition(in);
    CheckLineCount(v, p, 13);
    // Line (1-based) and whether it is a decimal, of each number.
    static const struct {
        int line;
        bool decimal;
        const char* what;
    } kNumbers[] = {{3, false, "the rotating part"}, {4, true, "the radius"},        {5, false, "the weapon type"},
                    {6, true, "the muzzle distance"}, {7, true, "the muzzle height"}, {8, true, "the muzzle angle"},
                    {9, true, "the health"},          {10, true, "the armour"},       {11, false, "the behaviour"},
                    {13, true, "the fire interval"}};
    for (const auto& n : kNumbers) {
        const size_t i = size_t(n.line - 1);
        if (i < p.text.size() && !HoldsNumber(p.text[i], n.decimal))
            v.Problem(p.numbers[i], std::string(n.what) + " holds no number: it reads as 0");
    }
    if (p.text.size() >= 12) ModelReference(report, path, p.numbers[11], d.modelPath, v.v);
    return v.v;
}

// gameStatObj::LoadDefinition: the model (which the load needs), and the
// three lines.
CheckVerdict CheckStatObjDefinition(const std::string& path, CheckReport& report) {
    if (const CheckVerdict* known = report.Known("statobj", path)) return *known;
    Verdict v(report, "statobj", path);
    FileHandle f = OpenDefinition(v, report, path, kStatObjDefLines, CP("STATOBJ( - ): Pusty ciąg znaków!"),
                            CP("STATOBJ( - ): Nieprawidłowa ścieżka, lub plik nie istnieje: ") + path);
    if (!f) return v.v;
    const PlainLines p = ReadPlainLines(f.get(), kStatObjDefLines, 3);
    std::rewind(f.get());
    LineReader in(f.get(), kStatObjDefLines, 4096);
    const StatObjDefinition d = ParseStatObjDefinition(in);
    CheckLineCount(v, p, 3);
    const uint32_t modelLine = p.text.empty() ? LastLine(p.lastLine) : p.numbers[0];
    CheckVerdict model{false, false};
    if (d.modelPath.empty()) {
        report.Add(path, modelLine, LogLine(CP("MODELMANAGER(): Pusty ciąg znaków!")));
    } else {
        model = CheckModel(d.modelPath, report);
    }
    if (!model.loads)
        v.Problem(modelLine, LogLine(CP("STATOBJ( - ): Nieudane wczytanie modelu: ") + d.modelPath), true);
    else if (!model.clean)
        ReportReference(report, path, modelLine, model, "model", d.modelPath, "", v.v);
    if (p.text.size() >= 3 && !HoldsNumber(p.text[2], true))
        v.Problem(p.numbers[2], "the radius holds no number: it reads as 0");
    return v.v;
}

CheckVerdict CheckDefinition(const std::string& path, CheckReport& report) {
    FileHandle f(NotAFileToRead(path).empty() ? OpenForReading(path) : nullptr);
    if (f) {
        LineReader in(f.get(), kStatObjDefLines, 4096);
        std::string_view first;
        if (in.Next(first) && Extension(std::string(first)) == ".glm") {
            f.reset();
            return CheckStatObjDefinition(path, report);
        }
    }
    f.reset();
    return CheckEnemyDefinition(path, report);
}

// MainMenu::Load's reading with ParseMenu, then what a click would do:
// the page an item goes to must exist, and its action must be a command
// (a level it loads must load).
CheckVerdict CheckMenu(const std::string& path, CheckReport& report) {
    if (const CheckVerdict* known = report.Known("mnu", path)) return *known;
    Verdict v(report, "mnu", path);
    if (const std::string why = NotAFileToRead(path); !why.empty()) {
        v.Problem(0, why, true);
        return v.v;
    }
    std::string bytes;
    {
        FileHandle f(OpenForReading(path, "rb"));
        if (!f) {
            v.Problem(0, LogLine(CP("MAINMENU( - ): Błędna ścieżka")), true);
            return v.v;
        }
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes.append(buffer, n);
    }
    ReportLongLines(report, path, bytes, kMenuLines, v.v);
    const MenuData d = ParseMenu(bytes);
    for (const MenuFileProblem& p : d.problems) {
        const std::string what = MenuProblemText(p.kind);
        // The log line ends with the line's own line feed; one problem is
        // one line here.
        std::string quoted = p.line;
        while (!quoted.empty() && (quoted.back() == '\n' || quoted.back() == '\r')) quoted.pop_back();
        v.Problem(p.lineNumber, LogLine("MAINMENU( " + path + what + quoted));
    }
    if (d.pages.empty()) v.Problem(LastLine(uint32_t(std::count(bytes.begin(), bytes.end(), '\n'))), "the menu has no page");
    const size_t pageCount = d.pages.size();
    for (size_t pi = 0; pi < pageCount; ++pi) {
        for (size_t ii = 0; ii < d.pages[pi].items.size(); ++ii) {
            const MenuItem& item = d.pages[pi].items[ii];
            const MenuItemLines& lines = d.itemLines[pi][ii];
            if (item.gotoPage != -1 && (item.gotoPage < 0 || size_t(item.gotoPage) >= pageCount))
                v.Problem(lines.gotoPage, "MENUITEMGOTO names page " + std::to_string(item.gotoPage) + ", but the pages are 0 to " +
                                              std::to_string(pageCount - 1));
            CheckMenuValue(item, lines, v);
            if (item.action.empty()) continue;
            const CommandLine command = SplitCommandLine(item.action);
            if (!IsConsoleCommand(command.word)) {
                v.Problem(lines.action, "MENUITEMACTION " + Quoted(item.action) + " is no console command");
            } else if (command.word == "LoadLevel") {
                if (command.argument.empty())
                    v.Problem(lines.action, "LoadLevel names no level file");
                else
                    ReportReference(report, path, lines.action, CheckLevel(command.argument, report), "level",
                                    command.argument, "", v.v);
            } else if (command.word == "SaveRndInfo" && !IsPathInsideWorkingDir(command.argument)) {
                v.Problem(lines.action, "SaveRndInfo may not write " + Quoted(command.argument) +
                                            ": a menu writes only inside the game's folder");
            }
        }
    }
    return v.v;
}

bool IsCheckedFile(const std::string& path) {
    const std::string e = Extension(path);
    return e == ".lev" || e == ".glm" || e == ".def" || e == ".mnu" || e == ".tga" || e == ".sav";
}

CheckVerdict CheckFile(const std::string& path, CheckReport& report) {
    const std::string e = Extension(path);
    if (e == ".lev") return CheckLevel(path, report);
    if (e == ".glm") return CheckModel(path, report);
    if (e == ".def") return CheckDefinition(path, report);
    if (e == ".mnu") return CheckMenu(path, report);
    if (e == ".tga") return CheckImage(path, report);
    if (e == ".sav") return CheckSave(path, report);
    return {};
}
