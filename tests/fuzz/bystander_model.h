// The model both model targets load once and keep: a fuzzed load or free
// must never touch its lists. Every thousandth input the shared texture
// cache is emptied (see fuzz::TimeToEmptyTextureCache), and the bystander,
// which holds a texture from it, is loaded again.
#pragma once

#include <cstdint>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "res/gl_model.h"
#include "res/tex_manager.h"

namespace fuzz {

// Two parts: a textured triangle, and a call of it.
inline const char kBystanderModel[] =
    "GLM\t1\nHEADER\nTEXCOUNT\t1\nLISTCOUNT\t2\nANIMATION\t0\nEND HEADER\nTEXLIST\nt.tga\nEND TEXLIST\n"
    "MODEL\t0\nglBindTexture(0)\nglBegin(GL_TRIANGLES)\nglVertex3(0, 0, 0)\nglVertex3(1, 0, 0)\n"
    "glVertex3(0, 1, 0)\nglEnd()\nEND MODEL\nMODEL\t1\nglCallList(0)\nEND MODEL\nEND GLM\n";

inline std::unique_ptr<GLModel>& Bystander() {
    static std::unique_ptr<GLModel> model;
    return model;
}

// Called from LLVMFuzzerInitialize, after Setup.
inline void LoadBystander() {
    WriteBytes("bystander.glm", reinterpret_cast<const uint8_t*>(kBystanderModel), sizeof kBystanderModel - 1);
    Bystander() = std::make_unique<GLModel>();
    FUZZ_CHECK(Bystander()->Load("bystander.glm"));
}

// Called at the start of every input.
inline void EmptyTextureCacheNowAndThen() {
    if (!TimeToEmptyTextureCache()) return;
    Bystander().reset();
    gTexManager.Clear();
    LoadBystander();
}

}  // namespace fuzz
