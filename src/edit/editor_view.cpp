/*
 * Paints the editor's state as flat shapes and text in window pixels, reading the level and
 * changing nothing in it. A View made for one frame sets up the GL state, then paints back to
 * front: floor cells, goals, walls, items, the start arrow and last the texts. Positions come from
 * the cell index and the editor's layout. Item symbols that need a number leave a label in a list,
 * which the text step prints, so items must be drawn before texts. The prompt is worked out in
 * whole characters, so its caret and selection line up with the letters.
 */
#include "edit/editor_view.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "edit/editor.h"
#include "ui/gui_font.h"

namespace {

struct Colour {
    float r, g, b;
};
// Some colours serve twice: kFloor also hollows out the exit mark, kWall draws the heading strokes
// and kHoverSide frames the prompt.
constexpr Colour kFloor{0.13f, 0.13f, 0.16f}, kGridLine{0.25f, 0.25f, 0.3f}, kWall{0.95f, 0.95f, 0.9f},
    kHalfWall{1.0f, 0.45f, 0.1f}, kHover{0.2f, 0.3f, 0.45f}, kHoverSide{0.2f, 0.9f, 1.0f},
    kStart{0.2f, 0.95f, 0.3f}, kExit{0.3f, 1.0f, 0.4f}, kLoseCell{1.0f, 0.2f, 0.2f}, kWeapon{1.0f, 0.85f, 0.1f},
    kEnemy{0.95f, 0.15f, 0.15f}, kObject{0.65f, 0.5f, 0.3f}, kHealth{1.0f, 1.0f, 1.0f}, kArmour{0.3f, 0.5f, 1.0f},
    kAmmo{0.9f, 0.7f, 0.2f}, kOther{0.5f, 0.5f, 0.5f};

constexpr float kPi = 3.14159265f;
// The font's advance at scale 1, in pixels: the prompt is drawn at it.
constexpr float kPromptAdvance = 14;

void SetColour(Colour c) { glColor3f(c.r, c.g, c.b); }

// Takes two opposite corners in either order: culling is off, so the winding does not matter.
void Quad(float x0, float y0, float x1, float y1) {
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

// The width is whatever the last glLineWidth set, so callers that need a thick line set it first
// and put it back to 1.
void Line(float x0, float y0, float x1, float y1) {
    glBegin(GL_LINES);
    glVertex2f(x0, y0);
    glVertex2f(x1, y1);
    glEnd();
}

// Sixteen points, one every pi/8 (22.5 degrees).
void Circle(float cx, float cy, float r, bool filled) {
    glBegin(filled ? GL_POLYGON : GL_LINE_LOOP);
    for (int i = 0; i < 16; ++i) glVertex2f(cx + r * std::cos(i * kPi / 8), cy + r * std::sin(i * kPi / 8));
    glEnd();
}

// A screen direction (x right, y down) for a heading. The player's heading 0
// looks along -z, 90 along +x; an enemy's or an object's 0 faces -z and 90
// faces -x. Rows run toward -z, and row 0 is drawn at the top, so -z is
// down the screen.
void PlayerDirection(float degrees, float& dx, float& dy) {
    // Heading 0 gives (0, 1), down the screen; 90 gives (1, 0), to the right.
    const float a = degrees * kPi / 180;
    dx = std::sin(a);
    dy = std::cos(a);
}
void ActorDirection(float degrees, float& dx, float& dy) {
    // Only the sign of x differs from the player's: 90 gives (-1, 0), to the left, while 0 and 180
    // come out the same for both.
    const float a = degrees * kPi / 180;
    dx = -std::sin(a);
    dy = std::cos(a);
}

// Lives for one frame and holds references into the editor, so the level must not be replaced
// while it draws.
class View {
public:
    View(const Editor& e, GUIFont& font) : e(e), d(e.level), h(e.level.header), font(font), s(e.layout.cell) {}

    void Draw() {
        glViewport(0, 0, e.width, e.height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Bottom is the height and top is 0, so y grows downward and one unit is one pixel, as in
        // the pointer positions and the layout.
        glOrtho(0, e.width, e.height, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // GL state lasts from frame to frame, so all that would disturb flat colours is switched
        // off each time and not assumed to be off.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glDisable(GL_FOG);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glClearColor(0.05f, 0.05f, 0.07f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The order decides what stays visible: the goals fill most of their cell and would hide
        // walls or items drawn earlier, and the start arrow goes over the items in its cell.
        Cells();
        Goals();
        Walls();
        Items();
        Start();
        Texts();
    }

private:
    // With 8 columns, cell 19 is column 3 and row 2. Both X and Y divide by the column count, so a
    // cell taken from the header has to pass InGrid first.
    float X(uint32_t cell) const { return e.layout.left + float(cell % h.cols) * s; }
    float Y(uint32_t cell) const { return e.layout.top + float(cell / h.cols) * s; }
    // The column test comes first because a grid without columns would make X and Y divide by
    // zero.
    bool InGrid(uint32_t cell) const { return h.cols && cell < d.wallBits.size(); }

    void Cells() {
        const PointerPick pick = e.Pick(e.pointerX, e.pointerY);
        for (uint32_t n = 0; n < d.wallBits.size(); ++n) {
            SetColour(pick.cell && *pick.cell == n ? kHover : kFloor);
            Quad(X(n), Y(n), X(n) + s, Y(n) + s);
        }
        SetColour(kGridLine);
        glLineWidth(1);
        const float right = e.layout.left + float(h.cols) * s, bottom = e.layout.top + float(h.rows) * s;
        // One line more than there are columns, to close the right edge: 8 columns take 9 lines.
        // The rows below work the same way.
        for (uint32_t c = 0; c <= h.cols; ++c) Line(e.layout.left + float(c) * s, e.layout.top, e.layout.left + float(c) * s, bottom);
        for (uint32_t r = 0; r <= h.rows; ++r) Line(e.layout.left, e.layout.top + float(r) * s, right, e.layout.top + float(r) * s);
        // Drawn after the grid lines so that they do not cover it. During a drag or an open prompt
        // only the cell stays lit.
        if (pick.side && e.drag == Editor::Drag::None && !e.prompt) {
            SetColour(kHoverSide);
            glLineWidth(3);
            Side(pick.side->cell, pick.side->side, 0);
        }
    }

    // The segment of a cell's side, moved `inset` pixels into the cell.
    void Side(uint32_t n, ::Side side, float inset) {
        // A positive inset always moves toward the middle of the cell. At 0 the line lies on the
        // shared edge, so two neighbours drawing the same wall hit the same pixels. The enum is
        // written ::Side because this method hides its name.
        const float x0 = X(n), y0 = Y(n), x1 = x0 + s, y1 = y0 + s;
        switch (side) {
            case ::Side::Up: Line(x0, y0 + inset, x1, y0 + inset); break;
            case ::Side::Down: Line(x0, y1 - inset, x1, y1 - inset); break;
            case ::Side::Left: Line(x0 + inset, y0, x0 + inset, y1); break;
            case ::Side::Right: Line(x1 - inset, y0, x1 - inset, y1); break;
        }
    }

    // A wall both cells agree on is one thick line on the side; a wall only
    // one cell has (a file written by hand may have them) is drawn inside
    // that cell in orange: the game draws it from that side only.
    void Walls() {
        // A tenth of the cell but at least 2 pixels: 5 for a cell of 50, 2 for a cell of 10.
        glLineWidth(std::max(2.0f, s / 10));
        for (uint32_t n = 0; n < d.wallBits.size(); ++n)
            for (::Side side : {::Side::Up, ::Side::Down, ::Side::Left, ::Side::Right}) {
                if (!HasWall(d, n, side)) continue;
                const auto other = Neighbour(d, n, side);
                // A side on the border of the grid has no neighbour to disagree with, so its wall
                // counts as matched.
                const bool matched = !other || HasWall(d, *other, Opposite(side));
                SetColour(matched ? kWall : kHalfWall);
                // In a cell of 40 pixels a one-sided wall stands 5 pixels inside the edge, which
                // shows the cell it belongs to.
                Side(n, side, matched ? 0 : s / 8);
            }
        glLineWidth(1);
    }

    void Goals() {
        glLineWidth(3);
        // The block number counts only while its flag is set, and a number outside the grid draws
        // nothing.
        if ((h.winFlags & kGoalInBlock) && InGrid(h.winBlock)) {
            SetColour(kExit);
            const float x = X(h.winBlock), y = Y(h.winBlock), m = s * 0.12f;
            Quad(x + m, y + m, x + s - m, y + s - m);
            // The middle is painted over in the floor colour, leaving a ring. In a cell of 50
            // pixels the ring runs from 6 to 12 pixels inside the edge, and the cross fills the
            // hole.
            SetColour(kFloor);
            Quad(x + 2 * m, y + 2 * m, x + s - 2 * m, y + s - 2 * m);
            SetColour(kExit);
            Line(x + 2 * m, y + 2 * m, x + s - 2 * m, y + s - 2 * m);
            Line(x + s - 2 * m, y + 2 * m, x + 2 * m, y + s - 2 * m);
        }
        // Just an outline, on the outer edge of the exit's ring, so a cell that is both goals
        // shows both marks.
        if ((h.loseFlags & kGoalInBlock) && InGrid(h.loseBlock)) {
            SetColour(kLoseCell);
            const float x = X(h.loseBlock), y = Y(h.loseBlock), m = s * 0.12f;
            glBegin(GL_LINE_LOOP);
            glVertex2f(x + m, y + m);
            glVertex2f(x + s - m, y + m);
            glVertex2f(x + s - m, y + s - m);
            glVertex2f(x + m, y + s - m);
            glEnd();
        }
        glLineWidth(1);
    }

    void Start() {
        if (!InGrid(h.playerStartPos)) return;
        float dx = 0, dy = 0;
        PlayerDirection(float(h.playerStartAngle), dx, dy);
        const float cx = X(h.playerStartPos) + s / 2, cy = Y(h.playerStartPos) + s / 2, r = s * 0.38f;
        SetColour(kStart);
        // The tip lies r ahead of the centre, the two rear corners 0.6 r behind it and 0.6 r to
        // either side, along (-dy, dx). For a cell of 50 pixels r is 19: heading 0 puts the tip 19
        // below the centre and the rear corners 11.4 above it.
        glBegin(GL_TRIANGLES);
        glVertex2f(cx + dx * r, cy + dy * r);
        glVertex2f(cx - dx * r * 0.6f - dy * r * 0.6f, cy - dy * r * 0.6f + dx * r * 0.6f);
        glVertex2f(cx - dx * r * 0.6f + dy * r * 0.6f, cy - dy * r * 0.6f - dx * r * 0.6f);
        glEnd();
    }

    // Up to four items share a cell as a 2 x 2 of small symbols; more are
    // drawn over the last place.
    void Items() {
        // One count per cell, shared by all four lists, so a weapon and an enemy in the same cell
        // get different places.
        std::vector<int> used(d.wallBits.size(), 0);
        // Gives the centre of the next free place in a cell, or false for a cell outside the grid,
        // whose item is then skipped. Negative cells are turned away before the cast to unsigned.
        auto slot = [&](int32_t cell, float& cx, float& cy) {
            if (cell < 0 || !InGrid(uint32_t(cell))) return false;
            // Places 0 to 3 run top left, top right, bottom left, bottom right; the fifth item
            // gets 3 again.
            const int k = std::min(used[size_t(cell)]++, 3);
            cx = X(uint32_t(cell)) + s * (k % 2 ? 0.72f : 0.28f);
            cy = Y(uint32_t(cell)) + s * (k / 2 ? 0.72f : 0.28f);
            return true;
        };
        // Centres are 0.44 of a cell apart and symbols 0.34 wide, so neighbouring symbols do not
        // touch.
        const float r = s * 0.17f;
        float cx = 0, cy = 0;
        for (const LevelWeapon& w : d.weapons)
            if (slot(w.cell, cx, cy)) {
                SetColour(kWeapon);
                glBegin(GL_QUADS);
                glVertex2f(cx, cy - r);
                glVertex2f(cx + r, cy);
                glVertex2f(cx, cy + r);
                glVertex2f(cx - r, cy);
                glEnd();
                // Kept for Texts, since the font prints between its own Begin and End with the
                // shapes already finished.
                labels.push_back({cx + r * 1.1f, cy - r, std::to_string(w.type)});
            }
        for (const LevelEnemy& en : d.enemies)
            if (slot(en.cell, cx, cy)) {
                SetColour(kEnemy);
                Circle(cx, cy, r, true);
                Heading(cx, cy, r, float(en.heading));
            }
        for (const LevelStatObj& o : d.statObjs)
            if (slot(o.cell, cx, cy)) {
                SetColour(kObject);
                Quad(cx - r, cy - r, cx + r, cy + r);
                Heading(cx, cy, r, float(o.heading));
            }
        for (const LevelBonus& b : d.bonuses)
            if (slot(b.cell, cx, cy)) Bonus(b, cx, cy, r);
    }

    // The stroke is 1.6 r long, so it sticks out even past the corner of an object's square, at
    // about 1.41 r. It leaves the wall colour set, so the next symbol has to choose its own.
    void Heading(float cx, float cy, float r, float degrees) {
        float dx = 0, dy = 0;
        ActorDirection(degrees, dx, dy);
        SetColour(kWall);
        glLineWidth(2);
        Line(cx, cy, cx + dx * r * 1.6f, cy + dy * r * 1.6f);
        glLineWidth(1);
    }

    void Bonus(const LevelBonus& b, float cx, float cy, float r) {
        switch (b.kind) {
            case kBonusHealth:
                SetColour(kHealth);
                Quad(cx - r, cy - r, cx + r, cy + r);
                // The cross is two overlapping bars on the white square.
                SetColour({0.9f, 0.1f, 0.1f});
                Quad(cx - r * 0.25f, cy - r * 0.8f, cx + r * 0.25f, cy + r * 0.8f);
                Quad(cx - r * 0.8f, cy - r * 0.25f, cx + r * 0.8f, cy + r * 0.25f);
                break;
            case kBonusArmour:
                SetColour(kArmour);
                glBegin(GL_POLYGON);
                glVertex2f(cx - r, cy - r);
                glVertex2f(cx + r, cy - r);
                glVertex2f(cx + r, cy);
                glVertex2f(cx, cy + r);
                glVertex2f(cx - r, cy);
                glEnd();
                break;
            case kBonusAmmo:
                SetColour(kAmmo);
                Quad(cx - r * 0.5f, cy - r, cx + r * 0.5f, cy + r);
                // The number is the weapon slot the ammunition is for, not the count of rounds.
                labels.push_back({cx + r * 0.7f, cy - r, std::to_string(b.weaponSlot)});
                break;
            // A kind not known here still gets a small grey dot, so the item can be seen in its
            // cell.
            default:
                SetColour(kOther);
                Circle(cx, cy, r * 0.5f, true);
        }
    }

    // Splits a text into lines of at most `perLine` characters at spaces.
    static std::vector<std::string> Wrap(const std::string& text, size_t perLine) {
        std::vector<std::string> lines;
        std::string rest = text;
        while (rest.size() > perLine) {
            // The search may land on index perLine itself, so a line can be exactly full: "hello
            // world again" at 11 gives "hello world" and "again".
            size_t cut = rest.rfind(' ', perLine);
            // Without a usable space the word is cut hard. A space at index 0 is not used, as it
            // would make an empty line.
            if (cut == std::string::npos || cut == 0) cut = perLine;
            lines.push_back(rest.substr(0, cut));
            // The space at the cut is dropped; after a hard cut no letter is lost.
            rest = rest.substr(cut + (rest[cut] == ' ' ? 1 : 0));
        }
        lines.push_back(rest);
        return lines;
    }

    void Texts() {
        // The dark box and the selection band are plain shapes and must lie under the letters, so
        // they come before the font starts.
        if (e.prompt) {
            SetColour({0.0f, 0.0f, 0.0f});
            Quad(4, float(e.height) / 2 - 16, float(e.width) - 4, float(e.height) / 2 + 8);
            // A selected text stands on a blue band, as in a file dialog.
            const PromptLine p = ShownPrompt();
            if (e.prompt->selected && p.textEnd > p.textStart) {
                SetColour({0.15f, 0.3f, 0.6f});
                Quad(8 + float(p.textStart) * kPromptAdvance, float(e.height) / 2 - 14,
                     8 + float(p.textEnd) * kPromptAdvance, float(e.height) / 2 + 6);
            }
        }
        // With no font the frame ends here: the prompt's dark box is already drawn, its text and
        // frame are left out.
        if (!font.built) return;
        // Passed on every frame, so the font follows a resized window.
        font.screenWidth = uint32_t(e.width);
        font.screenHeight = uint32_t(e.height);
        font.Begin();
        const float scale = 0.7f, advance = 14 * scale, lineHeight = 16 * scale + 2;
        // A window 1024 wide fits 102 characters: 1008 / 9.8, rounded down. The floor of 10 keeps
        // a very narrow window from giving a negative number to the cast, or a zero to Wrap.
        const size_t perLine = size_t(std::max(10.0f, (float(e.width) - 16) / advance));
        // Small labels beside the symbols (weapon types, ammunition slots);
        // the font adds light, so they are light on the dark floor.
        font.SetColour(1, 1, 1, 1);
        // Labels grow with the cells within limits: a cell of 36 pixels gives 0.6, and below 24 or
        // above 48 the scale stays put.
        const float labelScale = std::max(0.4f, std::min(0.8f, s / 60));
        for (const Label& l : labels) font.Print(l.x, l.y, l.text, labelScale, labelScale);
        // The footer strip is written from the top down, y moving on by one line height each time.
        // The status takes a single line and is not wrapped.
        float y = float(e.height) - Editor::kFooter + 6;
        font.SetColour(1, 1, 0.5f, 1);
        font.Print(8, y, e.status, scale, scale);
        y += lineHeight;
        font.SetColour(0.6f, 1, 0.6f, 1);
        for (const std::string& l : Wrap(e.StateLine(), perLine)) {
            font.Print(8, y, l, scale, scale);
            y += lineHeight;
        }
        font.SetColour(0.7f, 0.7f, 0.8f, 1);
        for (const std::string& l : Wrap(e.HelpLine(), perLine)) {
            font.Print(8, y, l, scale, scale);
            y += lineHeight;
        }
        if (e.prompt) {
            font.SetColour(1, 1, 1, 1);
            const float py = float(e.height) / 2 - 12;
            const PromptLine p = ShownPrompt();
            font.Print(8, py, p.text, 1, 1);
            // The caret: under the character typing goes before.
            font.Print(8 + float(p.caret) * kPromptAdvance, py, "_", 1, 1);
        }
        // The font has to be finished before PromptBox sets matrices and texturing for itself.
        font.End();
        if (e.prompt) PromptBox();
    }

    // The part of the prompt's line that fits the window, and where in it
    // the caret and the text after the label are (in characters).
    struct PromptLine {
        // The positions count from the first character shown, not from the start of the whole
        // line; textEnd is one past the last.
        std::string text;
        size_t caret, textStart, textEnd;
    };
    // Needs an open prompt, which both callers test for before calling.
    PromptLine ShownPrompt() const {
        const Editor::Prompt& p = *e.prompt;
        const std::string line = p.label + p.text;
        const size_t fit = size_t(std::max(10.0f, (float(e.width) - 16) / kPromptAdvance));
        // The caret stays in sight (and with it the end of a long text
        // while typing goes there); the line is cut on the left.
        const size_t caret = p.label.size() + p.Caret();
        // The cut puts the caret in the last column when it would fall outside: with room for 72
        // and the caret at 80, the line starts at 9 and the caret shows at 71. A caret at 20 needs
        // no cut.
        const size_t first = caret + 1 > fit ? caret + 1 - fit : 0;
        // Brings a position in the whole line into the visible part: left of the cut becomes 0,
        // beyond the right end becomes fit, so the selection band never leaves the shown text.
        auto shown = [&](size_t at) { return std::min(at > first ? at - first : 0, fit); };
        return {line.substr(first, fit), caret - first, shown(p.label.size()), shown(line.size())};
    }

    void PromptBox() {
        // A frame round the prompt line, over the dark box drawn before it.
        glMatrixMode(GL_PROJECTION);
        // Set again here because the font has drawn since Draw set them.
        glLoadIdentity();
        glOrtho(0, e.width, e.height, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_TEXTURE_2D);
        SetColour(kHoverSide);
        // The same top and height of 24 as the dark box in Texts; the two must change together.
        const float py = float(e.height) / 2 - 16;
        glBegin(GL_LINE_LOOP);
        glVertex2f(4, py);
        glVertex2f(float(e.width) - 4, py);
        glVertex2f(float(e.width) - 4, py + 24);
        glVertex2f(4, py + 24);
        glEnd();
    }

    struct Label {
        float x, y;
        std::string text;
    };

    const Editor& e;
    const LevelData& d;
    const LevelHeader& h;
    // Not const, because the window size is written into it.
    GUIFont& font;
    const float s;
    // Filled by Items and Bonus, printed by Texts. It is never emptied, as each frame has a new
    // View.
    std::vector<Label> labels;
};

}  // namespace

void DrawEditor(const Editor& editor, GUIFont& font) { View(editor, font).Draw(); }
