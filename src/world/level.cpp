#include "world/level.h"

#include <GL/gl.h>

#include <cmath>

#include "base/settings.h"
#include "base/translation.h"
#include "res/texture.h"
#include "world/mirror.h"

mathVector GLevel::CellPosition(uint32_t n) const {
    // cols is 0 only while no level is loaded; the point is then meaningless
    // but must not be a division by zero.
    uint32_t c = cols ? cols : 1;
    return {10.0f * static_cast<float>(n % c) + 5, 0, -(10.0f * static_cast<float>(n / c) + 5)};
}

GLevelCell* GLevel::CellAt(const mathVector& p) {
    // Positions so far out that truncation to an integer is undefined are
    // simply outside the grid.
    constexpr float kFar = 1e9f;
    if (!(std::fabs(p.x) < kFar) || !(std::fabs(p.z) < kFar)) return nullptr;
    mathVector g = p.GridCell();
    uint32_t column = static_cast<uint32_t>(static_cast<int32_t>(g.x));
    uint32_t row = static_cast<uint32_t>(static_cast<int32_t>(g.z));
    if (row >= rows || column >= cols) return nullptr;
    size_t index = static_cast<size_t>(row) * cols + column;
    return index < cells.size() ? &cells[index] : nullptr;
}

GLevelCell* GLevel::CellByIndex(uint32_t n) {
    // Past the grid there is no cell: null, which no position ever matches.
    return n < cells.size() ? &cells[n] : nullptr;
}

void GLevel::Build() {
    if (!loaded) return;
    for (GLevelGoal* goal : {&winGoal, &loseGoal})
        if (goal->flags & kGoalInBlock) goal->blockCell = CellByIndex(goal->block);
    BuildVisual();
    BuildPhysical();
}

namespace {

struct Face {
    float normal[3];
    float v[4][3];
};

const Face kFloor = {{0, 1, 0}, {{-5, -5, -5}, {-5, -5, 5}, {5, -5, -5}, {5, -5, 5}}};
const Face kCeiling = {{0, -1, 0}, {{5, 5, -5}, {5, 5, 5}, {-5, 5, -5}, {-5, 5, 5}}};
// Walls by bit 1, 2, 4, 8; each faces into its own cell.
const Face kWalls[4] = {
    {{0, 0, 1}, {{-5, 5, -5}, {-5, -5, -5}, {5, 5, -5}, {5, -5, -5}}},
    {{0, 0, -1}, {{5, 5, 5}, {5, -5, 5}, {-5, 5, 5}, {-5, -5, 5}}},
    {{1, 0, 0}, {{-5, 5, 5}, {-5, -5, 5}, {-5, 5, -5}, {-5, -5, -5}}},
    {{-1, 0, 0}, {{5, 5, -5}, {5, -5, -5}, {5, 5, 5}, {5, -5, 5}}},
};

void EmitFace(const Face& face, float f) {
    const float tex[4][2] = {{f, f}, {f, 0}, {0, f}, {0, 0}};
    glBegin(GL_TRIANGLE_STRIP);
    glNormal3fv(face.normal);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2fv(tex[i]);
        glVertex3fv(face.v[i]);
    }
    glEnd();
}

}  // namespace

// Compiles one list: every cell's faces, placed at the cell's centre. With
// `firstCell`, each cell's faces go into a list of their own (cell n into
// firstCell + n), placed the same way once the caller has moved to the
// first cell's centre, and the whole list calls them: any set of them
// draws exactly what the whole list draws there, and the level's load
// compiles each face once.
template <typename EmitCell>
static void CompileGrid(unsigned list, unsigned firstCell, uint32_t rows, uint32_t cols, EmitCell emit) {
    auto emitAt = [&](uint32_t r, uint32_t c) {
        glPushMatrix();
        glTranslatef(10.0f * static_cast<float>(c), 0, -10.0f * static_cast<float>(r));
        emit(static_cast<size_t>(r) * cols + c);
        glPopMatrix();
    };
    if (firstCell)
        for (uint32_t r = 0; r < rows; ++r)
            for (uint32_t c = 0; c < cols; ++c) {
                glNewList(firstCell + r * cols + c, GL_COMPILE);
                emitAt(r, c);
                glEndList();
            }
    glNewList(list, GL_COMPILE);
    glPushMatrix();
    glTranslatef(5, 0, -5);
    for (uint32_t r = 0; r < rows; ++r)
        for (uint32_t c = 0; c < cols; ++c) {
            if (firstCell)
                glCallList(firstCell + r * cols + c);
            else
                emitAt(r, c);
        }
    glPopMatrix();
    glEndList();
}

void GLevel::BuildVisual() {
    if (!loaded) return;
    levelPrint(TR("Poziom: Tworzenie czesci wizualnej..."));
    // A build over a level still built (a file that failed its first checks
    // keeps the level before it, and the start builds again) replaces its
    // lists instead of losing them.
    DeleteLists();
    ceilingList = glGenLists(1);
    wallList = glGenLists(1);
    floorList = glGenLists(1);
    // A grid larger than any level made for play (64 x 64 cells) is drawn
    // whole: three lists per cell would cost more to build and keep than
    // leaving hidden cells to the depth test saves.
    const size_t n = cells.size();
    if (n > 0 && n <= kMostCellLists) {
        floorCells = glGenLists(static_cast<GLsizei>(n));
        ceilingCells = floorCells ? glGenLists(static_cast<GLsizei>(n)) : 0;
        wallCells = ceilingCells ? glGenLists(static_cast<GLsizei>(n)) : 0;
        cellListCount = n;
        if (!wallCells) DeleteCellLists();
        drawNames.reserve(n);
    }
    // The repeat factors are read now: changing them later needs a rebuild.
    const float floorF = gSettings.floorRepeat, ceilingF = gSettings.ceilingRepeat, wallF = gSettings.wallRepeat;
    CompileGrid(floorList, floorCells, rows, cols, [&](size_t) { EmitFace(kFloor, floorF); });
    CompileGrid(ceilingList, ceilingCells, rows, cols, [&](size_t) { EmitFace(kCeiling, ceilingF); });
    CompileGrid(wallList, wallCells, rows, cols, [&](size_t n) {
        for (int b = 0; b < 4; ++b)
            if (cells[n].wallBits & (1 << b)) EmitFace(kWalls[b], wallF);
    });
    BuildWinMark();
}

void GLevel::BuildPhysical() {
    if (!loaded) return;
    levelPrint(TR("Poziom: Tworzenie czesci fizycznej..."));
    static const mathVector kNormals[4] = {{0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}};
    for (uint32_t r = 0; r < rows; ++r)
        for (uint32_t c = 0; c < cols; ++c) {
            GLevelCell& cell = cells[static_cast<size_t>(r) * cols + c];
            float x = 10.0f * static_cast<float>(c), z = -10.0f * static_cast<float>(r);
            cell.corners[0] = {x, 0, z - 10};
            cell.corners[1] = {x + 10, 0, z - 10};
            cell.corners[2] = {x + 10, 0, z};
            cell.corners[3] = {x, 0, z};
            for (int i = 0; i < 4; ++i) {
                cell.planes[i].normal = kNormals[i];
                cell.planes[i].offset = -cell.corners[i].Dot(kNormals[i]);
            }
        }
    // Posts need the neighbours' corners, hence the second pass.
    auto at = [&](uint32_t r, uint32_t c) { return &cells[static_cast<size_t>(r) * cols + c]; };
    for (uint32_t r = 0; r < rows; ++r)
        for (uint32_t c = 0; c < cols; ++c) {
            GLevelCell& cell = *at(r, c);
            GLevelCell* n0 = r + 1 < rows ? at(r + 1, c) : nullptr;
            GLevelCell* n1 = c + 1 < cols ? at(r, c + 1) : nullptr;
            GLevelCell* n2 = r > 0 ? at(r - 1, c) : nullptr;
            GLevelCell* n3 = c > 0 ? at(r, c - 1) : nullptr;
            auto has = [](GLevelCell* n, int32_t bit) { return n && (n->wallBits & bit); };
            cell.postCount = 0;
            auto post = [&](GLevelCell* a, int ai, GLevelCell* b, int bi) {
                cell.posts[cell.postCount++] = a ? a->corners[ai] : b->corners[bi];
            };
            if (has(n0, kWallPlusX) || has(n1, kWallMinusZ)) post(n0, 2, n1, 0);
            if (has(n1, kWallPlusZ) || has(n2, kWallPlusX)) post(n1, 3, n2, 1);
            if (has(n2, kWallMinusX) || has(n3, kWallPlusZ)) post(n2, 0, n3, 2);
            if (has(n3, kWallMinusZ) || has(n0, kWallMinusX)) post(n3, 1, n0, 3);
        }
}

namespace {

void BindTexture(ioTexture* t) {
    if (t) t->Bind(static_cast<unsigned>(gSettings.texDetail));
}

}  // namespace

void GLevel::CallSeen(unsigned whole, unsigned firstCell, bool mirrored) {
    if (!firstCell || visibility.SeesAll(mirrored)) {
        glCallList(whole);
        return;
    }
    drawNames.clear();
    for (size_t i = 0; i < cells.size(); ++i)
        if (visibility.Seen(i, mirrored)) drawNames.push_back(firstCell + static_cast<unsigned>(i));
    if (drawNames.empty()) return;
    glPushMatrix();
    glTranslatef(5, 0, -5);
    glListBase(0);  // the font leaves its own base set
    glCallLists(static_cast<GLsizei>(drawNames.size()), GL_UNSIGNED_INT, drawNames.data());
    glPopMatrix();
}

void GLevel::Draw() {
    if (!loaded) return;
    BindTexture(ceilingTexture);
    CallSeen(ceilingList, ceilingCells, false);
    BindTexture(wallTexture);
    CallSeen(wallList, wallCells, false);
    if (!gSettings.reflections) {
        BindTexture(floorTexture);
        CallSeen(floorList, floorCells, false);
        return;
    }
    DrawMirrored([&] {
        BindTexture(ceilingTexture);
        CallSeen(ceilingList, ceilingCells, true);
        BindTexture(wallTexture);
        CallSeen(wallList, wallCells, true);
    });
}

void GLevel::DrawFloorOverlay() {
    if (!gSettings.reflections) return;
    glPushMatrix();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, gSettings.floorOpacity);
    glEnable(GL_BLEND);
    if (loaded) {
        BindTexture(floorTexture);
        CallSeen(floorList, floorCells, false);
    }
    glColor4f(1, 1, 1, 1);
    glDisable(GL_BLEND);
    glPopMatrix();
}

void GLevel::DeleteCellLists() {
    for (unsigned* first : {&floorCells, &ceilingCells, &wallCells}) {
        if (*first) glDeleteLists(*first, static_cast<GLsizei>(cellListCount));
        *first = 0;
    }
    cellListCount = 0;
}

void GLevel::Free() {
    if (!loaded) return;
    levelPrint(TR("Poziom: Zwalnianie pamieci..."));
    DeleteLists();
    FreeWinMark();
    MakeEmpty();
}

void GLevel::Reset() {
    DeleteLists();
    FreeWinMark();
    *this = GLevel();
}

void GLevel::DeleteLists() {
    for (unsigned* list : {&ceilingList, &wallList, &floorList}) {
        if (*list) glDeleteLists(*list, 1);
        *list = 0;
    }
    DeleteCellLists();
}

void GLevel::MakeEmpty() {
    cells.clear();
    cells.shrink_to_fit();
    enemyTypes.clear();
    rows = cols = 0;
    name = "UNKNOWN LEVEL";
    winGoal.flags = loseGoal.flags = 0;
    wallTexture = ceilingTexture = floorTexture = nullptr;
    loaded = false;
}
