#include "res/glm_parse.h"

#include <algorithm>
#include <climits>

#include "base/line_reader.h"
#include "base/text.h"
#include "res/glm_reader.h"

// A complete section takes at least "MODEL0\n" and "END MODEL" (16 bytes),
// and section i is only begun once sections 0 ... i - 1 are complete, so a
// file with `remaining` bytes left begins at most remaining / 16 + 1
// sections. A count beyond that then fails at its first missing section,
// with that section's order error, as a smaller one does.
namespace {
constexpr uint32_t kAlwaysAllowedLists = 65536;
constexpr long long kMinSectionBytes = 16;
} // namespace

uint32_t ListsToReserve(uint32_t count, long long remaining) {
    if (remaining < 0) return count <= kAlwaysAllowedLists ? count : 0;
    const long long usable = std::min<long long>(remaining / kMinSectionBytes + 1, INT_MAX);
    return count <= usable ? count : uint32_t(usable);
}

namespace {

// The first of the calls section `s` makes, in `calls` sorted by caller.
std::vector<std::pair<uint32_t, uint32_t>>::const_iterator FirstCallOf(
    const std::vector<std::pair<uint32_t, uint32_t>>& calls, uint32_t s) {
    return std::lower_bound(calls.begin(), calls.end(), s,
                            [](const std::pair<uint32_t, uint32_t>& call, uint32_t caller) { return call.first < caller; });
}

}  // namespace

void PrimitiveCallRule::StartList(int64_t listSection) {
    section = listSection;
    trees.clear();
    vertexOnly.clear();
    hasPrimitiveCall = false;
    deepestCallee = 0;
}

bool PrimitiveCallRule::Allow(const std::vector<std::pair<uint32_t, uint32_t>>& calls, uint32_t callee,
                              bool primitiveOpen) {
    if (primitiveOpen && int64_t(callee) == section) return false;
    // While this list compiles, only its own calls are added, and Mesa does
    // not follow them: the tree under a callee stays what it was.
    auto [it, fresh] = trees.try_emplace(callee);
    if (fresh) it->second = CalledTree(calls, callee, section, kMaxCallDepth);
    const CallTree t = it->second;
    if (t.lists > kMaxTreeLists || t.height > kMaxCallDepth) return false;
    if (primitiveOpen && !OnlyVertices(calls, callee)) return false;
    if (primitiveOpen || hasPrimitiveCall) {
        if (t.height > kMaxPrimitiveCallDepth) return false;
        if (!hasPrimitiveCall && deepestCallee > kMaxPrimitiveCallDepth) return false;
    }
    // Mesa may walk the tree as the list ends, and inside a primitive
    // walks it as it compiles the call too.
    const uint64_t walk = t.lists * (primitiveOpen ? 2 : 1);
    if (walk > kMaxModelWalk - walked) return false;
    walked += walk;
    if (primitiveOpen) hasPrimitiveCall = true;
    deepestCallee = std::max(deepestCallee, t.height);
    return true;
}

bool PrimitiveCallRule::Allow(const GlmCommand& c, bool primitiveOpen) {
    const bool shape =
        c.op == GlmOp::Sphere || c.op == GlmOp::Cylinder || c.op == GlmOp::Disk || c.op == GlmOp::PartialDisk;
    if (shape && primitiveOpen) return false;
    if ((shape || c.op == GlmOp::Begin) && section >= 0) drawing.insert(uint32_t(section));
    return true;
}

bool PrimitiveCallRule::OnlyVertices(const std::vector<std::pair<uint32_t, uint32_t>>& calls, uint32_t callee) {
    // While this list compiles, only it is marked or given calls, and it
    // is never counted as compiled here: the answer stays.
    auto [it, fresh] = vertexOnly.try_emplace(callee);
    if (!fresh) return it->second;
    // A frame's calls come after every MODEL section is compiled.
    const uint64_t compiledBelow = section >= 0 ? uint64_t(section) : UINT64_MAX;
    std::unordered_set<uint32_t> seen;
    std::vector<uint32_t> todo{callee};
    while (!todo.empty()) {
        const uint32_t s = todo.back();
        todo.pop_back();
        if (!seen.insert(s).second) continue;
        if (s >= compiledBelow || drawing.count(s)) return it->second = false;
        for (auto e = FirstCallOf(calls, s); e != calls.end() && e->first == s; ++e) todo.push_back(e->second);
    }
    return it->second = true;
}

CallTree CalledTree(const std::vector<std::pair<uint32_t, uint32_t>>& calls, uint32_t section, int64_t compiling,
                    uint32_t maxDepth) {
    // Each section's tree, saturated just above the limits. A section
    // already walked is met again on other paths, maybe deeper ones, so its
    // height is kept with its size; a cycle counts as too big in both.
    const CallTree tooBig{kMaxTreeLists + 1, maxDepth + 1};
    std::unordered_map<uint32_t, CallTree> trees;
    std::unordered_set<uint32_t> onPath;
    auto tree = [&](auto& self, uint32_t s) -> CallTree {
        if (int64_t(s) == compiling) return CallTree{1, 1};
        if (auto it = trees.find(s); it != trees.end()) return it->second;
        if (onPath.size() == maxDepth || onPath.count(s)) return tooBig;
        onPath.insert(s);
        CallTree t{1, 1};
        for (auto e = FirstCallOf(calls, s);
             e != calls.end() && e->first == s && t.lists <= kMaxTreeLists && t.height <= maxDepth; ++e) {
            const CallTree below = self(self, e->second);
            t.lists += below.lists;
            t.height = std::max(t.height, below.height + 1);
        }
        onPath.erase(s);
        return trees[s] = CallTree{std::min(t.lists, kMaxTreeLists + 1), std::min(t.height, maxDepth + 1)};
    };
    return tree(tree, section);
}

// GL runs nested display lists to a depth of 64, so sections that call
// themselves twice, or a chain of sections that each call the next twice,
// would make one draw run 2^64 lists. A part may expand to at most this
// many list runs.
bool SectionCallsAreBounded(std::vector<std::pair<uint32_t, uint32_t>> sectionCalls) {
    constexpr int kListNesting = 64;
    constexpr uint64_t kMaxListRuns = 1 << 16;
    if (sectionCalls.empty()) return true;
    std::sort(sectionCalls.begin(), sectionCalls.end());
    std::unordered_map<uint64_t, uint64_t> memo;
    // Lists run when `section` is called at nesting depth `depth`, saturated
    // just above the limit.
    auto runs = [&](auto& self, uint32_t section, int depth) -> uint64_t {
        if (depth == kListNesting) return 0;
        const uint64_t key = uint64_t(section) << 7 | unsigned(depth);
        if (auto it = memo.find(key); it != memo.end()) return it->second;
        uint64_t total = 1;
        auto e = std::lower_bound(sectionCalls.begin(), sectionCalls.end(), std::pair<uint32_t, uint32_t>(section, 0));
        for (; e != sectionCalls.end() && e->first == section && total <= kMaxListRuns; ++e)
            total += self(self, e->second, depth + 1);
        return memo[key] = std::min(total, kMaxListRuns + 1);
    };
    for (const auto& call : sectionCalls)
        if (runs(runs, call.first, 0) > kMaxListRuns) return false;
    return true;
}

bool GlmIndexInRange(const GlmCommand& c, uint32_t textures, uint32_t modelLists) {
    if (c.op == GlmOp::BindTexture) return c.n[0] >= 0 && uint32_t(c.n[0]) < textures;
    if (c.op == GlmOp::CallList) return c.n[0] >= 0 && uint32_t(c.n[0]) < modelLists;
    return true;
}

std::string GlmBadParameter(std::string_view command) {
    return CP(" ): Błędny parametr polecenia: ") + std::string(command);
}

GlmFile OpenGlm(const std::string& file, GlmSink& sink) {
    if (file.empty()) {
        sink.Problem(0, CP(" ): Pusty ciąg nazwy pliku!"));
        return nullptr;
    }
    GlmFile f(std::fopen(file.c_str(), "r"));
    if (!f) sink.Problem(0, " ): plik " + file + CP(" nie istnieje lub ścieżka niewłaściwa."));
    return f;
}

namespace {

bool IsShape(GlmOp op) {
    return op == GlmOp::Sphere || op == GlmOp::Cylinder || op == GlmOp::Disk || op == GlmOp::PartialDisk;
}

// One parse: the file's order of parts, and the checks the loader makes on
// the commands of the sections before it performs them.
class GlmParser {
public:
    GlmParser(LineReader& in, const std::string& file, GlmHeader& header, GlmSink& sink)
        : in(in), file(file), header(header), sink(sink) {}

    GlmStop Run() {
        int32_t version = 0;
        if (!Next() || !MatchSigned(line, "GLM", version)) {
            Problem(CP(" ): Nieprawidłowa pierwsza linia pliku ") + file + "!");
            return GlmStop::FirstLine;
        }
        header.version = version;
        if (version > 100) {
            Problem(CP(" ): Zbyt wysoka wersja pliku!"));
            return GlmStop::FirstLine;
        }
        sink.FileAccepted();
        if (!ReadHeader() || (counts.animated && !ReadAnimHeader())) return GlmStop::Header;
        if (counts.textureCount > 0 && !ReadTextureList()) return GlmStop::Textures;
        if (counts.modelCount > 0 && !ReadSections(false)) return GlmStop::Sections;
        if (counts.animated && counts.frameCount > 0 && !ReadSections(true)) return GlmStop::Sections;
        if (!Next() || line != "END GLM") {
            Problem(CP(" ): Brak końca pliku!"));
            return GlmStop::End;
        }
        return GlmStop::None;
    }

private:
    bool Next() { return in.Next(line); }
    // The line read last; at the end of the file its last line.
    uint32_t Line() const { return std::max<uint32_t>(in.LineNumber(), 1); }
    void Problem(const std::string& text) { sink.Problem(Line(), text); }

    // A value line's number into `count` and the caller's `shown` alike; a
    // line that does not match leaves both.
    bool Value(std::string_view keyword, uint32_t& count, uint32_t& shown) {
        if (!Next() || !MatchUnsigned(line, keyword, count)) return false;
        shown = count;
        return true;
    }

    bool ReadHeader() {
        if (!Next() || line != "HEADER") {
            Problem(CP(" ): Brak nagłówka!"));
            return false;
        }
        uint32_t animation = 0;
        const char* error = nullptr;
        if (!Value("TEXCOUNT", counts.textureCount, header.textureCount))
            error = " ): Nie można odczytać liczby tekstur!";
        else if (!Value("LISTCOUNT", counts.modelCount, header.modelCount))
            error = " ): Nie można odczytać liczby obiektów!";
        else if (!Next() || !MatchUnsigned(line, "ANIMATION", animation))
            error = " ): Nie można odczytać animacji!";
        else if ((header.animated = counts.animated = animation != 0), !Next() || line != "END HEADER")
            error = " ): Brak końca nagłówka!";
        if (!error) return true;
        Problem(cp1250(error));
        Problem(CP(" ): Błąd w nagłówku!"));
        return false;
    }

    bool ReadAnimHeader() {
        if (!Next() || line != "ANIMHEADER") {
            Problem(CP(" ): Brak nagłówka animacji!"));
            return false;
        }
        const char* error = nullptr;
        if (!Value("FRAMECOUNT", counts.frameCount, header.frameCount))
            error = " ): Nie można odczytać liczby klatek animacji!";
        else if (!Next() || line != "END ANIMHEADER")
            error = " ): Brak końca nagłówka animacji!";
        if (!error) return true;
        Problem(cp1250(error));
        Problem(CP(" ): Błąd w nagłówku animacji!"));
        return false;
    }

    bool ReadTextureList() {
        if (!Next() || line != "TEXLIST") {
            Problem(CP(" ): Brak listy tekstur!"));
            return false;
        }
        for (uint32_t i = 0; i < counts.textureCount; ++i) {
            // End of file where a name is due: the list was cut off.
            if (!Next()) {
                Problem(CP(" ): Brak końca listy tekstur!"));
                return false;
            }
            // The texture manager is asked for every name, "END TEXLIST"
            // included, before the list is seen to end early.
            const std::string name(line);
            if (!sink.Texture(Line(), name)) Problem(CP(" ): Błąd przy ładowaniu tekstury!"));
            if (name == "END TEXLIST") {
                Problem(CP(" ): Przedwczesny koniec listy tekstur!"));
                return true;
            }
        }
        if (!Next() || line != "END TEXLIST") {
            Problem(CP(" ): Brak końca listy tekstur!"));
            return false;
        }
        return true;
    }

    // One block of sections, MODEL or FRAME.
    bool ReadSections(bool frames) {
        const uint32_t count = frames ? counts.frameCount : counts.modelCount;
        const uint32_t lists = ListsToReserve(count, in.Remaining());
        if (!frames) modelLists = lists;
        if (!sink.BeginBlock(frames, count, lists)) return false;
        const bool read = ReadBlock(frames, count);
        sink.EndBlock(read);
        if (!read) return false;
        // The compiled calls cannot be taken back out of the lists, so a
        // model whose parts would expand without bound is refused whole.
        if (!frames && !SectionCallsAreBounded(calls)) {
            Problem(GlmBadParameter("glCallList"));
            return false;
        }
        return true;
    }

    bool ReadBlock(bool frames, uint32_t count) {
        const std::string_view keyword = frames ? "FRAME" : "MODEL";
        const std::string_view endLine = frames ? "END FRAME" : "END MODEL";
        for (uint32_t i = 0; i < count; ++i) {
            int32_t index = -1;
            if (!Next() || !MatchSigned(line, keyword, index) || index < 0 || uint32_t(index) != i) {
                Problem(frames ? CP(" ): Błąd, zła kolejność klatek!") : CP(" ): Błąd, zła kolejność modeli!"));
                return false;
            }
            if (!sink.BeginSection(frames, i)) return false;
            const bool complete = ReadBody(frames ? -1 : int64_t(i), endLine);
            sink.EndSection(complete);
            // End of file inside a body: the section, and so the file, has no end.
            if (!complete) {
                Problem(CP(" ): Brak końca pliku!"));
                return false;
            }
        }
        return true;
    }

    // `section`: the MODEL section, or -1 in a frame.
    bool ReadBody(int64_t section, std::string_view endLine) {
        callRule.StartList(section);
        primitiveOpen = false;
        while (Next()) {
            if (line == endLine) return true;
            BodyLine(section);
        }
        return false;
    }

    void BodyLine(int64_t section) {
        const uint32_t at = Line();
        GlmCommand c;
        errors.clear();
        const bool perform = ParseGlmCommand(line, c, errors);
        for (const std::string& e : errors) sink.Problem(at, e);
        if (!perform) return;
        if (!Allowed(c, section)) return sink.Problem(at, GlmBadParameter(c.name));
        // Inside a primitive a glBegin is GL's error and changes nothing.
        if (c.op == GlmOp::Begin) primitiveOpen = true;
        if (c.op == GlmOp::End) primitiveOpen = false;
        sink.Command(at, c);
    }

    bool Allowed(const GlmCommand& c, int64_t section) {
        if (!callRule.Allow(c, primitiveOpen)) return false;
        if (!GlmIndexInRange(c, counts.textureCount, modelLists)) return false;
        if (c.op == GlmOp::CallList) {
            const uint32_t callee = uint32_t(c.n[0]);
            if (!callRule.Allow(calls, callee, primitiveOpen)) return false;
            if (section >= 0) calls.emplace_back(uint32_t(section), callee);
            return true;
        }
        if (!IsShape(c.op)) return true;
        if (std::any_of(c.n, c.n + 6, [](int32_t n) { return n > kMaxQuadricDivisions; })) return false;
        // The two counts are the last two integers: n[1], n[2] of a sphere,
        // n[3], n[4] of a cylinder, n[2], n[3] of a disk.
        const int first = c.op == GlmOp::Sphere ? 1 : c.op == GlmOp::Cylinder ? 3 : 2;
        const uint64_t pieces = uint64_t(std::max(c.n[first], 0)) * uint64_t(std::max(c.n[first + 1], 0));
        if (pieces > kMaxQuadricPieces - quadricPieces) return false;
        quadricPieces += pieces;
        return true;
    }

    LineReader& in;
    const std::string& file;
    GlmHeader& header;
    GlmSink& sink;
    // The counts as this file gives them, whatever the caller does with
    // its header meanwhile.
    GlmHeader counts;
    std::string_view line;
    // The MODEL lists the file can fill; a call past them would name a
    // list that is not the model's (or none, on which Mesa's list compiler
    // crashes).
    uint32_t modelLists = 0;
    // (caller, callee) of every glCallList of the MODEL sections, kept
    // until the FRAME sections are read too.
    std::vector<std::pair<uint32_t, uint32_t>> calls;
    PrimitiveCallRule callRule;
    // A glBegin without its glEnd yet in the section being read.
    bool primitiveOpen = false;
    uint64_t quadricPieces = 0;
    std::vector<std::string> errors;
};

}  // namespace

GlmStop ParseGlm(LineReader& in, const std::string& file, GlmHeader& header, GlmSink& sink) {
    return GlmParser(in, file, header, sink).Run();
}
