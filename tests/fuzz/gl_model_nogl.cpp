// GLModel::Load on arbitrary text against the recording stand-in for GL and
// GLU, so that it runs millions of inputs (gl_model runs the same loader in
// a real Mesa context, a few dozen a second). Beyond what gl_model checks,
// the stand-in sees what a driver would be asked to do: no list begun inside
// another or ended inside glBegin, no quadric left behind, no more list names
// reserved than the file can fill, quadric pieces within the model's limit,
// and every part of a loaded model runs (nested 64 deep, as GL does) in a
// bounded number of list runs, whatever its glCallList lines build.
#include <cstddef>
#include <cstdint>
#include <map>

#include "fuzz/bystander_model.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/support/gl_recorder.h"
#include "res/gl_model.h"
#include "res/tex_manager.h"

namespace {

// The runs one draw of a part may take; the loader's own bound is 2^16.
constexpr uint64_t kRunBudget = uint64_t(1) << 16;

struct Outcome {
    bool ok;
    uint32_t models, frames, textures;
    bool operator==(const Outcome&) const = default;
};

// The block at `base` is one reservation of exactly `count` names.
bool OwnsBlock(unsigned base, uint32_t count) {
    const auto& ranges = glrec::Get().listRanges;
    auto it = ranges.find(base);
    return it != ranges.end() && it->second - it->first == count;
}

Outcome Check(GLModel& m, bool ok, size_t size, uint64_t piecesBefore) {
    const glrec::State& gl = glrec::Get();
    FUZZ_CHECK(ok == m.IsLoaded());
    FUZZ_CHECK(gl.compiling == 0 && !gl.primitiveOpen && gl.quadrics == 0);
    FUZZ_CHECK(gl.quadricPieces - piecesBefore <= kMaxQuadricPieces);
    const unsigned modelBase = m.ModelListBase(), frameBase = m.FrameListBase();
    // A section takes at least 16 bytes, so a file of `size` bytes never
    // has more list names reserved for it than it can fill, plus one.
    for (auto [base, count] : {std::pair{modelBase, m.GetModelCount()}, std::pair{frameBase, m.GetFrameCount()}}) {
        if (base == 0) continue;
        FUZZ_CHECK(OwnsBlock(base, count));
        FUZZ_CHECK(count <= size / 16 + 1);
    }
    if (ok) {
        FUZZ_CHECK((modelBase != 0) == (m.GetModelCount() > 0));
        FUZZ_CHECK(!m.IsAnimated() || (frameBase != 0) == (m.GetFrameCount() > 0));
        for (uint32_t i = 0; i < m.GetModelCount() && i < 16; ++i)
            FUZZ_CHECK(glrec::RunList(modelBase + i, kRunBudget) <= kRunBudget);
    }
    for (uint32_t i = 0; i < m.GetTextureCount() && i < 64; ++i)
        if (ioTexture* t = m.TextureAt(i)) FUZZ_CHECK(t->IsLoaded());
    return {ok, m.GetModelCount(), m.GetFrameCount(), m.GetTextureCount()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup(false);
    fuzz::LoadBystander();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EmptyTextureCacheNowAndThen();
    const std::string path = fuzz::Input(data, size, "input.glm");
    // Every list name live now (the bystander's) is live again afterwards,
    // and no other.
    const std::map<uint32_t, uint32_t> before = glrec::Get().listRanges;
    GLModel m;
    uint64_t pieces = glrec::Get().quadricPieces;
    bool ok = m.Load(path);
    const Outcome first = Check(m, ok, size, pieces);
    // A reload frees the first load's lists and reads the file again.
    pieces = glrec::Get().quadricPieces;
    ok = m.Load(path);
    const Outcome second = Check(m, ok, size, pieces);
    FUZZ_CHECK(second == first);
    m.Free();
    FUZZ_CHECK(!m.IsLoaded() && m.ModelListBase() == 0 && m.FrameListBase() == 0 && m.GetTextureCount() == 0);
    FUZZ_CHECK(glrec::Get().listRanges == before);
    FUZZ_CHECK(fuzz::Bystander()->IsLoaded() && OwnsBlock(fuzz::Bystander()->ModelListBase(), 2));
    FUZZ_CHECK(glrec::RunList(fuzz::Bystander()->ModelListBase() + 1, kRunBudget) == 2);
    return 0;
}
