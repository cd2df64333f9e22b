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
#include "res/glm_parse.h"

class ioTexture;
struct GLUquadric;
class GlmLineReader;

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
