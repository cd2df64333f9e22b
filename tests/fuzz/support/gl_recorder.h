// A stand-in for the GL and GLU calls the model and texture loaders make,
// linked into the fuzz targets that run without a context so that they do
// millions of inputs where a real driver manages a few dozen a second. It
// keeps what a driver keeps (display-list names and contents, texture names
// and their level-0 pixels, the unpack alignment, quadrics) and reads every
// pixel buffer it is handed to its full size, as GL would (and the pixel
// past it that GLU's mipmap scaler reads), so that a buffer too short for
// what is read of it is the address sanitizer's to find. Uses the
// loaders must never make (a list begun inside a list, a list ended inside
// glBegin, a GLU shape inside glBegin, deleting names that are not live)
// abort at once.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace glrec {

struct TextureImage {
    int width = 0, height = 0;
    unsigned format = 0;
    std::vector<uint8_t> pixels;  // level 0, rows packed tightly
};

struct State {
    // Live list names as ranges [first, end), each from one glGenLists.
    std::map<uint32_t, uint32_t> listRanges;
    // The glCallList names compiled into each list that has been compiled.
    std::map<uint32_t, std::vector<uint32_t>> listCalls;
    uint32_t compiling = 0;  // the list between glNewList and glEndList
    std::set<uint32_t> listsWithPrimitive;  // compiled with a glBegin or GLU shape
    bool primitiveOpen = false;
    // In the open primitive: a vertex given (or a call made), and a colour,
    // normal or texture coordinate given after the last vertex.
    bool vertexInPrimitive = false, valueAfterVertex = false;
    // The open primitive's mode, its vertices, and whether it made a call.
    unsigned primitiveMode = 0;
    uint32_t primitiveVertices = 0;
    bool primitiveCall = false;
    uint64_t commandsCompiled = 0;
    std::map<uint32_t, TextureImage> textures;
    uint32_t nextTexture = 1;
    uint32_t boundTexture = 0;
    int unpackAlignment = 4;
    int quadrics = 0;  // made and not yet deleted
    uint64_t quadricPieces = 0;
};

State& Get();
// Forgets everything; the next input starts from a fresh driver.
void Reset();
bool IsLiveList(uint32_t name);
// Runs list `name` as GL does, nested at most 64 deep, and returns how many
// list runs that takes, stopping once past `budget`.
uint64_t RunList(uint32_t name, uint64_t budget);
// Judges the walk Mesa makes of the tree of lists under each of `roots`
// when it compiles a call of it inside glBegin, or replays a list's calls
// as the list ends: false when one of those walks would not end or would
// take too long.
bool WalkLikeMesa(const std::vector<uint32_t>& roots);
// Whether a list in the tree under `name` draws a primitive of its own.
bool TreeHasPrimitive(uint32_t name);

}  // namespace glrec
