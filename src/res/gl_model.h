// A model read from a GLM file: numbered parts, each compiled into one
// display list when the file is loaded, so drawing a part is one list call.
// Models are made and shared by ModelManager; callers only draw them.
// Reading the file is ParseGlm's (res/glm_parse.h); the model compiles what
// the parse hands it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "res/glm_commands.h"
#include "res/glm_parse.h"

class ioTexture;
struct GLUquadric;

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
    // Turns one body line into its GL or GLU call, outside the compiling of
    // a section: the GLU commands, which need the section quadric, do
    // nothing.
    void Execute(const std::string& line);
    // Calls part `part`'s display list; nothing when not loaded or out of range.
    void DrawModel(unsigned part);

    uint32_t GetModelCount() const { return header.modelCount; }
    std::string GetName() const { return fileName; }
    bool IsLoaded() const { return loaded; }
    bool IsAnimated() const { return header.animated; }
    uint32_t GetTextureCount() const { return header.textureCount; }
    uint32_t GetFrameCount() const { return header.frameCount; }
    unsigned ModelListBase() const { return modelBase; }
    unsigned FrameListBase() const { return frameBase; }
    // Entry i of the texture table; null for a texture that did not load or
    // a name the list never reached.
    ioTexture* TextureAt(uint32_t i) const { return i < textures.size() ? textures[i] : nullptr; }

private:
    // What ParseGlm hands over goes to the steps below.
    class Compiler;

    void LogError(const std::string& text) const;
    void StartLoad(const std::string& file);
    bool AddTexture(const std::string& name);
    bool BeginBlock(bool frames, uint32_t lists);
    bool BeginList(bool frames, uint32_t index);
    void EndList();
    void EndBlock();
    void Perform(const GlmCommand& c);
    void SendVertexCommand(const GlmCommand& c);
    void ClosePrimitive();

    // The counts as the last load's header left them.
    GlmHeader header;
    // The table grows as names are read; entries past its end count as null
    // up to the texture count, so a huge TEXCOUNT costs nothing until it is
    // used.
    std::vector<ioTexture*> textures;
    // The first list of each block, and how many names were reserved from
    // it: fewer than the count while a file too short for its count is
    // read, so that Free after a failure deletes those and no others.
    unsigned modelBase = 0;
    uint32_t modelLists = 0;
    unsigned frameBase = 0;
    uint32_t frameLists = 0;
    bool loaded = false;
    std::string fileName = "-";
    GLUquadric* quadric = nullptr;
    // The lists of the block being compiled, and whether a section's list
    // is being compiled now.
    uint32_t blockLists = 0;
    bool compilingList = false;
    // A glBegin without its glEnd yet in the section being compiled.
    bool primitiveOpen = false;
    // In a list, the vertices, values and calls of the open primitive, held
    // until its glEnd (see ClosePrimitive), and the primitive's mode.
    bool holdingPrimitive = false;
    int32_t heldMode = 0;
    std::vector<GlmCommand> heldPrimitive;
};
