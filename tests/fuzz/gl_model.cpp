// GLModel::Load on arbitrary text. A failed load leaves the model unloaded
// and owning no lists, except when only END GLM was missing (then the
// compiled lists stay its own until Free); a loaded model owns exactly its
// counted lists. Loading never touches another model's lists, reloading the
// same file gives the same model, and drawing a loaded model finishes.
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>

#include "fuzz/bystander_model.h"
#include "fuzz/fuzz_support.h"
#include "res/gl_model.h"
#include "res/tex_manager.h"

namespace {

bool OwnsLists(unsigned base, uint32_t count) {
    return base != 0 && count > 0 && glIsList(base) && glIsList(base + count - 1);
}

void CheckBystander() {
    FUZZ_CHECK(fuzz::Bystander()->IsLoaded());
    FUZZ_CHECK(OwnsLists(fuzz::Bystander()->ModelListBase(), 2));
}

struct Outcome {
    bool ok;
    uint32_t models, frames, textures;
    bool operator==(const Outcome&) const = default;
};

Outcome Check(GLModel& m, bool ok) {
    FUZZ_CHECK(ok == m.IsLoaded());
    const unsigned modelBase = m.ModelListBase(), frameBase = m.FrameListBase();
    if (ok) {
        FUZZ_CHECK((modelBase != 0) == (m.GetModelCount() > 0));
        FUZZ_CHECK(m.GetModelCount() == 0 || OwnsLists(modelBase, m.GetModelCount()));
        FUZZ_CHECK(!m.IsAnimated() || (frameBase != 0) == (m.GetFrameCount() > 0));
        FUZZ_CHECK(frameBase == 0 || OwnsLists(frameBase, m.GetFrameCount()));
    } else {
        // Only a missing END GLM keeps what was compiled.
        FUZZ_CHECK(modelBase == 0 || OwnsLists(modelBase, m.GetModelCount()));
        FUZZ_CHECK(frameBase == 0 || OwnsLists(frameBase, m.GetFrameCount()));
    }
    for (uint32_t i = 0; i < m.GetTextureCount() && i < 64; ++i)
        if (ioTexture* t = m.TextureAt(i)) FUZZ_CHECK(t->IsLoaded());
    return {ok, m.GetModelCount(), m.GetFrameCount(), m.GetTextureCount()};
}

void CheckFreed(GLModel& m, unsigned modelBase, uint32_t models, unsigned frameBase, uint32_t frames) {
    m.Free();
    FUZZ_CHECK(!m.IsLoaded() && m.ModelListBase() == 0 && m.FrameListBase() == 0);
    FUZZ_CHECK(m.GetTextureCount() == 0);
    if (modelBase) FUZZ_CHECK(!glIsList(modelBase) && !glIsList(modelBase + models - 1));
    if (frameBase && frames) FUZZ_CHECK(!glIsList(frameBase) && !glIsList(frameBase + frames - 1));
}

void Draw(GLModel& m) {
    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (uint32_t i = 0; i < m.GetModelCount() && i < 4; ++i) m.DrawModel(i);
    glFinish();
    fuzz::ResetGL();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup(true);
    fuzz::LoadBystander();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EmptyTextureCacheNowAndThen();
    const std::string path = fuzz::Input(data, size, "input.glm");
    GLModel m;
    const Outcome first = Check(m, m.Load(path));
    fuzz::ResetGL();
    CheckBystander();
    if (first.ok) Draw(m);
    // A reload frees the first load's lists and reads the file again.
    const Outcome second = Check(m, m.Load(path));
    FUZZ_CHECK(second == first);
    fuzz::ResetGL();
    CheckFreed(m, m.ModelListBase(), m.GetModelCount(), m.FrameListBase(), m.GetFrameCount());
    CheckBystander();
    return 0;
}
