// A model read from a GLM file: numbered parts, each compiled into one
// display list when the file is loaded, so drawing a part is one list call.
// Models are made and shared by ModelManager; callers only draw them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "res/glm_commands.h"

class ioTexture;
struct GLUquadric;
class GlmLineReader;

// GLU clamps slices to a small cache but loops over stacks and loops as
// often as it is told, so a forged count would keep the loader busy for
// hours. Real models use a few dozen.
inline constexpr int32_t kMaxQuadricDivisions = 1000;
// Within that, one shape of 1000 x 1000 pieces still takes tens of
// milliseconds and megabytes to compile, so a file of many such lines would
// fill memory. A model gets this many pieces (slices x stacks or loops) in
// all; real ones use a few thousand.
inline constexpr uint64_t kMaxQuadricPieces = 4000000;

// Whether the glCallList calls compiled into MODEL sections, as pairs
// (calling section, called section), keep every part's expansion within
// what GL can run: a model that calls itself without bound is refused.
bool SectionCallsAreBounded(std::vector<std::pair<uint32_t, uint32_t>> calls);

// Reserving display lists costs memory per name in the driver, so a
// section count is never taken on trust: how many of `count` lists to
// reserve with `remaining` bytes of the file left to read (-1: unknown, a
// pipe; then a count up to 65 536 is reserved whole and a larger one not).
uint32_t ListsToReserve(uint32_t count, long long remaining);

// Mesa walks the whole tree of lists under a called list, with no nesting
// limit and without remembering what it has seen, when it compiles a call
// between glBegin and glEnd, and it walks the tree under every call of a
// list when the list ends if it keeps that list to be replayed command by
// command (after such a call, after a colour, normal or texture coordinate
// first given after a primitive's vertex, and on states of its own vertex
// store that a model cannot foresee). A list that reaches itself (section
// 1 calling 1, or 0 and 1 calling each other) overflows its stack, a tree of
// a few dozen levels that each call the next twice takes hours, and so do
// thousands of calls of one big tree. So every call must reach a tree free
// of cycles, at most kMaxCallDepth deep (kMaxPrimitiveCallDepth inside a
// primitive) and of at most kMaxTreeLists lists, and a model's calls may
// make Mesa walk at most kMaxModelWalk lists in all.
inline constexpr uint32_t kMaxCallDepth = 1024;
inline constexpr uint32_t kMaxPrimitiveCallDepth = 64;
inline constexpr uint64_t kMaxTreeLists = 1 << 16;
inline constexpr uint64_t kMaxModelWalk = 1 << 22;

// The tree of lists under a section: how many lists it holds and how many
// levels deep it goes (the section's own included), each saturated just
// above its limit; a cycle is too big in both.
struct CallTree {
    uint64_t lists;
    uint32_t height;
};

// The tree under `section`, given the calls compiled so far (pairs as
// above, in the order of their calling sections). The calls of section
// `compiling`, whose list is being compiled, are not followed: Mesa still
// sees that list's old, empty content.
CallTree CalledTree(const std::vector<std::pair<uint32_t, uint32_t>>& calls, uint32_t section, int64_t compiling,
                    uint32_t maxDepth);

// What the lists of one model may call and draw, as above. Once a list
// holds a call inside a primitive, every call of it, before and after, keeps
// to the primitive's depth. A call inside a primitive may only reach
// sections already compiled that draw no primitive of their own: a
// glBegin reached inside a glBegin is GL's error, and on it Mesa's replay
// of the called list left GL believing a primitive open, so that
// glGenLists failed from then on. A section calling itself inside its own
// primitive, and a GLU shape inside a primitive, are refused: they could
// only ever draw GL's error for a glBegin inside a glBegin (and on the
// shape's, Mesa reads past its vertex store). The loader and the checker
// both keep to it; one rule serves a whole model.
class PrimitiveCallRule {
public:
    // A new list: `section` is the MODEL section it holds, or -1 for a frame.
    void StartList(int64_t section);
    // Whether a call of `callee` may be compiled here, with or without an
    // open glBegin; a call that may counts towards the model's walk.
    bool Allow(const std::vector<std::pair<uint32_t, uint32_t>>& calls, uint32_t callee, bool primitiveOpen);
    // Whether any other command may be compiled here; `primitiveOpen` is
    // the state before it. A glBegin or shape that may marks the section.
    bool Allow(const GlmCommand& c, bool primitiveOpen);

private:
    // Whether every section under `callee` is compiled and draws no
    // primitive.
    bool OnlyVertices(const std::vector<std::pair<uint32_t, uint32_t>>& calls, uint32_t callee);

    int64_t section = -1;
    // The trees under this list's callees so far, and whether they hold
    // only vertices.
    std::unordered_map<uint32_t, CallTree> trees;
    std::unordered_map<uint32_t, bool> vertexOnly;
    bool hasPrimitiveCall = false;
    uint32_t deepestCallee = 0;  // height of the deepest tree this list calls
    uint64_t walked = 0;         // lists Mesa may walk for the model's calls so far
    std::unordered_set<uint32_t> drawing;  // MODEL sections with a glBegin or GLU shape
};

class GLModel final {
public:
    GLModel() = default;
    ~GLModel();
    GLModel(const GLModel&) = delete;
    GLModel& operator=(const GLModel&) = delete;

    // Reads and compiles the whole file; false with the reason in the log.
    bool Load(std::string file);
    // Releases the display lists and the texture table (not the textures,
    // which belong to TexManager). The name and the animated flag stay.
    virtual void Free();
    // Turns one body line into its GL or GLU call. While a section is being
    // compiled the call is recorded into that section's display list.
    void Execute(const std::string& line);
    // Calls part `part`'s display list; nothing when not loaded or out of range.
    void DrawModel(unsigned part);

    uint32_t GetModelCount() const { return modelCount; }
    std::string GetName() const { return fileName; }
    bool IsLoaded() const { return loaded; }
    bool IsAnimated() const { return animated; }
    uint32_t GetTextureCount() const { return textureCount; }
    uint32_t GetFrameCount() const { return frameCount; }
    unsigned ModelListBase() const { return modelBase; }
    unsigned FrameListBase() const { return frameBase; }
    // Entry i of the texture table; null for a texture that did not load or
    // a name the list never reached.
    ioTexture* TextureAt(uint32_t i) const { return i < textures.size() ? textures[i] : nullptr; }

private:
    void LogError(const std::string& text) const;
    bool ReadHeader(GlmLineReader& in);
    bool ReadAnimHeader(GlmLineReader& in);
    bool ReadTextureList(GlmLineReader& in);
    bool CompileSections(GlmLineReader& in, bool frames);
    bool CompileBody(GlmLineReader& in, const char* endLine);
    void ExecuteLine(std::string_view line);
    void Perform(const GlmCommand& c);
    void SendVertexCommand(const GlmCommand& c);
    void ClosePrimitive();
    bool CallsAreBounded();

    // The table grows as names are read; entries past its end count as null
    // up to textureCount, so a huge TEXCOUNT costs nothing until it is used.
    std::vector<ioTexture*> textures;
    uint32_t textureCount = 0;
    unsigned modelBase = 0;
    uint32_t modelCount = 0;
    // The MODEL lists reserved so far: fewer than modelCount while a file
    // too short for its count is read. A call past them would name a list
    // that is not ours (or none, on which Mesa's list compiler crashes).
    uint32_t modelListsReserved = 0;
    unsigned frameBase = 0;
    uint32_t frameCount = 0;
    bool loaded = false;
    bool animated = false;
    std::string fileName = "-";
    GLUquadric* quadric = nullptr;
    // (caller, callee) of every glCallList compiled into a MODEL section,
    // kept until the FRAME sections are compiled too, and the MODEL section
    // being compiled (-1 outside them).
    std::vector<std::pair<uint32_t, uint32_t>> sectionCalls;
    int64_t compilingModel = -1;
    // A MODEL or FRAME section's list is being compiled, and what its calls
    // must keep to.
    bool compilingList = false;
    PrimitiveCallRule callRule;
    // A glBegin without its glEnd yet in the section being compiled.
    bool primitiveOpen = false;
    // In a list, the vertices, values and calls of the open primitive, held
    // until its glEnd (see ClosePrimitive), and the primitive's mode.
    bool holdingPrimitive = false;
    int32_t heldMode = 0;
    std::vector<GlmCommand> heldPrimitive;
    // Quadric pieces compiled by the current load, against a limit.
    uint64_t quadricPieces = 0;
};
