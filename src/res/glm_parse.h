// A GLM model file read without GL: the header, the animation header, the
// texture names and the checked commands of the MODEL and FRAME sections,
// each with its line, and every problem the loader reports, with its log
// text. GLModel::Load compiles the display lists from it and the data
// checker checks textures and the pairing of commands from it; neither
// reads a line of the file itself, so both take the file the same way.
//
// ParseGlm hands each piece to a GlmSink as it reads it rather than
// collecting the file: the loader fetches a texture while its name is
// read, so the texture manager's log lines fall among the model's in the
// order of the file, and a file of millions of lines costs no memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/file_handle.h"
#include "res/glm_commands.h"

class LineReader;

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
// shape's, Mesa reads past its vertex store). ParseGlm keeps to it; one
// rule serves a whole model.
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

// The header's values. ParseGlm sets each as its line is read; one whose
// line is not reached, or does not match, keeps what it held.
struct GlmHeader {
    int32_t version = 0;        // GLM
    uint32_t textureCount = 0;  // TEXCOUNT
    uint32_t modelCount = 0;    // LISTCOUNT
    bool animated = false;      // ANIMATION non-zero
    uint32_t frameCount = 0;    // FRAMECOUNT
};

// Where a parse stopped; everything before was handed to the sink.
enum class GlmStop : uint8_t {
    None,       // read to END GLM: the model loads
    File,       // no file name, or the file does not open (OpenGlm)
    FirstLine,  // not "GLM" and a number, or a version above 100
    Header,     // the header or the animation header
    Textures,   // the texture list
    Sections,   // a MODEL or FRAME section, the model's calls, or the sink refused a list
    End,        // no "END GLM" after the sections
};

// What a model file is handed to, piece by piece in the order of the file.
// Lines are 1-based lines of the file; a problem found at the end of the
// file stands on its last line (1 for an empty file), one of a file that
// does not open on line 0.
class GlmSink {
public:
    virtual ~GlmSink() = default;
    // A problem: `text` is the log line's text after "GLMODEL( " and the
    // model's name, in code page 1250.
    virtual void Problem(uint32_t line, const std::string& text) = 0;
    // The first line holds a version that is taken: the load of the file
    // begins, and the problems from here on are under the file's name.
    virtual void FileAccepted() {}
    // Entry i of the texture table, in order: the whole line. Returns
    // whether the texture loads; when not, the parse reports that.
    virtual bool Texture(uint32_t line, const std::string& name) = 0;
    // The MODEL sections (frames false) or the FRAME sections begin: the
    // header's count of them, of which the file can hold at most `lists`
    // (ListsToReserve; never more than the count). False stops the parse,
    // the sink having said why.
    virtual bool BeginBlock(bool frames, uint32_t count, uint32_t lists) = 0;
    // Section `index` of the block begins; false as above. The index
    // reaches `lists` only in a file that grew while it was read.
    virtual bool BeginSection(bool frames, uint32_t index) = 0;
    // A command of the section's body that passed its checks, to perform.
    virtual void Command(uint32_t line, const GlmCommand& c) = 0;
    // The section ended at its end line (complete) or at the end of the file.
    virtual void EndSection(bool complete) = 0;
    // Each block begun ends once, read whole (complete) or not.
    virtual void EndBlock(bool complete) = 0;
};

using GlmFile = FileHandle;

// Opens a model file as the loader does; null, with the problem told to
// `sink` (stop File), for an empty name or a file that does not open.
GlmFile OpenGlm(const std::string& file, GlmSink& sink);

// Reads the model file `file` from `in` (which must follow kGlmLines), the
// header's values into `header`. Every line is checked as the loader
// takes it, so a command handed to the sink is one the loader performs:
// its texture or section index in range, its calls within what GL can run
// (the rule above), its GLU shape within the model's pieces. A file that
// ends early or holds garbage only stops the parse.
GlmStop ParseGlm(LineReader& in, const std::string& file, GlmHeader& header, GlmSink& sink);

// Whether a glBindTexture or glCallList names an entry of a table of
// `textures` or one of the first `modelLists` MODEL lists; other commands
// name nothing and pass.
bool GlmIndexInRange(const GlmCommand& c, uint32_t textures, uint32_t modelLists);
// The problem of a command refused for its parameter (an index out of
// range, a call or shape the rules above refuse).
std::string GlmBadParameter(std::string_view command);
