// GLevel::Load on arbitrary text, over a level that is already loaded. A
// file rejected by its first line leaves that level untouched; every other
// failure leaves the empty level; a success holds rows x cols cells within
// the limit and three textures, and builds, draws and checks its goals.
// Whatever happens, the world lists hold no more weapons and pick-ups than
// the file's counts, and the pick-ups are drawn.
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "res/model_manager.h"
#include "res/tex_manager.h"
#include "res/texture.h"
#include "weapons/bonus_list.h"
#include "weapons/weapon_list.h"
#include "world/level.h"
#include "play/goals.h"

namespace {

// Header fields a file leaves out keep the previous level's values, so this
// one sets them all.
const char kStartLevel[] =
    "KWRNLEV=1\nHEADER\nNAME=Start\nROWS=2\nCOLS=3\nWEAPCOUNT=0\nBONUSCOUNT=0\nENEMYTYPECOUNT=0\nENEMYCOUNT=0\n"
    "STATOBJ=0\nPLAYERSTARTPOS=4\nPLAYERSTARTANGLE=0\nWINALL=0\nWINFLAGS=2\nWINBLOCK=5\nLOSEALL=0\n"
    "LOSEFLAGS=8\nLOSEBLOCK=0\nEND HEADER\n"
    "TEXTURES\nWALL=t.tga\nCEILING=t.tga\nFLOOR=t.tga\nEND TEXTURES\nWALLS\n6\n2\n10\n5\n1\n9\nEND WALLS\n"
    "END KWRNLEV\n";

void CheckEmpty() {
    FUZZ_CHECK(!gLevel.loaded && gLevel.cells.empty() && gLevel.rows == 0 && gLevel.cols == 0);
    FUZZ_CHECK(!gLevel.wallTexture && !gLevel.ceilingTexture && !gLevel.floorTexture);
    FUZZ_CHECK(gLevel.GetName() == "UNKNOWN LEVEL");
    FUZZ_CHECK(gLevel.CellAt({5, 0, -5}) == nullptr);
}

void CheckStartLevel() {
    FUZZ_CHECK(gLevel.loaded && gLevel.GetName() == "Start" && gLevel.rows == 2 && gLevel.cols == 3);
    FUZZ_CHECK(gLevel.cells.size() == 6 && gLevel.cells[2].wallBits == 10);
    FUZZ_CHECK(gLevel.wallList != 0 && glIsList(gLevel.wallList));
}

void CheckLoaded() {
    FUZZ_CHECK(gLevel.loaded);
    const uint64_t count = uint64_t(gLevel.rows) * gLevel.cols;
    FUZZ_CHECK(count <= kMaxLevelCells && gLevel.cells.size() == count);
    for (ioTexture* t : {gLevel.wallTexture, gLevel.ceilingTexture, gLevel.floorTexture})
        FUZZ_CHECK(t != nullptr && t->IsLoaded());
    BuildLevel();
    for (unsigned list : {gLevel.floorList, gLevel.ceilingList, gLevel.wallList})
        FUZZ_CHECK(list != 0 && glIsList(list));
    for (const GLevelGoal* goal : {&gLevel.winGoal, &gLevel.loseGoal})
        if (goal->flags & kGoalInBlock)
            FUZZ_CHECK(goal->blockCell == (goal->block < count ? &gLevel.cells[goal->block] : nullptr));
    // Every cell is found at its own centre.
    for (uint32_t n = 0; n < count && n < 4096; ++n)
        FUZZ_CHECK(gLevel.CellAt(gLevel.CellPosition(n)) == &gLevel.cells[n]);
    glViewport(0, 0, 64, 64);
    gLevel.Draw();
    gLevel.DrawFloorOverlay();
    glFinish();
    CheckGoals();
    fuzz::ResetGL();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup(true);
    // The shipped levels name these textures; give them small stand-ins so
    // that copies of real levels load.
    FUZZ_CHECK(mkdir("Data", 0755) == 0 && mkdir("Data/Textures", 0755) == 0);
    for (const char* name : {"Data/Textures/wall.tga", "Data/Textures/ceiling.tga", "Data/Textures/floor.tga"})
        fuzz::WriteSmallTexture(name);
    fuzz::WriteBytes("start.lev", reinterpret_cast<const uint8_t*>(kStartLevel), sizeof kStartLevel - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::Input(data, size, "input.lev");
    gLevel.Free();
    CheckEmpty();
    // Nothing holds a texture or model now but the lists of the last input.
    if (fuzz::TimeToEmptyTextureCache()) {
        gWeaponList.Clear();
        gBonusList.Clear();
        gTexManager.Clear();
        gModelManager.Clear();
    }
    FUZZ_CHECK(gLevel.Load("start.lev"));
    BuildLevel();
    CheckStartLevel();

    // The start level lists nothing, and its load replaced no level.
    gWeaponList.Clear();
    gBonusList.Clear();
    if (gLevel.Load(path)) {
        CheckLoaded();
    } else if (gLevel.loaded) {
        CheckStartLevel();  // refused by its first line
    } else {
        CheckEmpty();
    }
    FUZZ_CHECK(gWeaponList.Size() <= gLevel.weapCount && gBonusList.Size() <= gLevel.bonusCount);
    gBonusList.DrawAll();
    fuzz::ResetGL();
    gLevel.Free();
    CheckEmpty();
    return 0;
}
