// The heads-up display and the overlay drawn last in every frame.
#include <GL/gl.h>

#include <cmath>

#include "base/frame_clock.h"
#include "base/screen.h"
#include "base/settings.h"
#include "base/translation.h"
#include "res/textured_quad.h"
#include "ui/gui.h"

namespace {

// Health and armour show without their fraction (99.9 reads 99, -3.5 reads
// -3); values beyond the int range are held at its ends instead of being
// undefined. 2^31 is the first float past INT32_MAX; every float below it
// (the largest is 2147483520) converts exactly.
int32_t WholePart(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

std::string Num(int64_t v) { return std::to_string(v); }

HudText Text(std::string text, float x, float y, float scale) { return {std::move(text), x, y, scale, false, {}}; }

HudText Coloured(std::string text, float x, float y, float scale, Colour4 c) {
    return {std::move(text), x, y, scale, true, c};
}

// Four short red strokes on the crosshair's diagonals, just outside it,
// added onto the picture like the crosshair itself.
void DrawHitMark(float cx, float cy) {
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 0.25f, 0.15f, 1);
    glLineWidth(3);
    glBegin(GL_LINES);
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            glVertex2f(sx * cx * 1.3f, sy * cy * 1.3f);
            glVertex2f(sx * cx * 2.2f, sy * cy * 2.2f);
        }
    glEnd();
    glLineWidth(1);
    glColor4f(1, 1, 1, 1);
    glEnable(GL_TEXTURE_2D);
}

} // namespace

std::vector<HudText> GUI::HudTexts() const {
    std::vector<HudText> t;
    // With widescreen the texts of the left and right corners move out to
    // the window's edges; the level name stays centred. Classically both
    // shifts are 0.
    const OverlayView v = CurrentOverlayView();
    const float l = v.left, r = v.Right() - 800, b = v.Bottom() - 600, tp = v.top;
    t.push_back(Coloured(TRF("FPS: %d", Num(gFrameClock.fps)), 5 + l, 5 + tp, 1, {1, 1, 1, 1}));
    t.push_back(Text(TRF("CZAS: %d:%d:%d", Num(gFrameClock.clockHours), Num(gFrameClock.clockMinutes), Num(gFrameClock.clockSeconds)), 5 + l, 25 + tp, 1));
    const std::string& name = Tr(levelName);
    t.push_back(Text(name, 400 - 7 * float(name.size()), 5 + tp, 1));
    t.push_back(Coloured(TRF("PUNKTY: %d", Num(score)), 600 + r, 5 + tp, 1.3f, {0.8f, 1.0f, 0.2f, 1.0f}));
    t.push_back(Coloured(TRF("Z: %d", Num(WholePart(hudHealth))), 5 + l, 570 + b, 1.5f, {1.0f, 0.3f, 0.3f, 1.0f}));
    t.push_back(Coloured(TRF("P: %d", Num(WholePart(hudArmour))), 150 + l, 570 + b, 1.5f, {0, 1, 1, 1}));
    t.push_back(Coloured(TRF("BRON: %s", Tr(hudWeaponName)), 530 + r, 540 + b, 1.3f, {0.2f, 1.0f, 0.2f, 1.0f}));
    t.push_back(Text(hudRounds == -1 ? TR("AMUNICJA: INF") : TRF("AMUNICJA: %d", Num(hudRounds)), 500 + r, 570 + b, 1.3f));
    if (hudMagazines != -1) t.push_back(Text("/" + Num(hudMagazines), 710 + r, 570 + b, 1.3f));
    return t;
}

void GUI::DrawHud() {
    font.Begin();
    font.SetColour(1, 1, 1, 1);
    for (const HudText& t : HudTexts()) {
        if (t.setColour) font.SetColour(t.colour.r, t.colour.g, t.colour.b, t.colour.a);
        font.Print(t.x, t.y, t.text, t.scale, t.scale);
    }
    DrawMessages();
    font.End();

    gScreen.ApplyOrtho();
    // The crosshair adds light, mirrored left to right: 5 % of the half
    // width and 6 % of the half height around the centre.
    crosshairTexture.Bind(static_cast<unsigned>(gSettings.texDetail));
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_BLEND);
    // With widescreen the crosshair keeps its 4:3 proportions: its half
    // extents in -1..1 space shrink by the share of the units the window shows.
    const OverlayView view = CurrentOverlayView();
    const float cx = 0.05f * (800 / view.width), cy = 0.06f * (600 / view.height);
    DrawMirroredQuad(cx, cy);
    if (gSettings.feedback && hitMarkFrames > 0) DrawHitMark(cx, cy);

    if (flashColour.a > 0) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_TEXTURE_2D);
        glColor4f(flashColour.r, flashColour.g, flashColour.b, flashColour.a);
        glBegin(GL_TRIANGLE_STRIP);
        glVertex3f(-1, 1, 0);
        glVertex3f(-1, -1, 0);
        glVertex3f(1, 1, 0);
        glVertex3f(1, -1, 0);
        glEnd();
        glEnable(GL_TEXTURE_2D);
    }
    glDisable(GL_BLEND);
}

void GUI::DrawOverlay() {
    // The overlay is drawn filled even in wireframe mode.
    if (gSettings.wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (gameRunning && hudShown) DrawHud();
    if (IsBannerShown()) {
        DrawBanner();
    } else {
        console.Draw();
        menu.Draw();
    }
    if (gSettings.wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
}
