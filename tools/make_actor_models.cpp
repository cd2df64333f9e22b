// Writes the GLM models of the enemies, the static objects and the pick-ups,
// and the one palette texture they all take their colours from:
//   make_actor_models [output folder]   (default Data/Models)
// A dying enemy is drawn with the current colour's alpha running down to 0,
// and that only shows on a model whose colours do not replace the current
// colour. So no face here sets a colour of its own: every face picks its
// colour from Data/Models/palette.tga through its texture coordinates, and
// the texture is modulated by the current colour. The palette holds 16 base
// colours (rows) in 16 shades each (columns, dark to bright), already shaded
// for one fixed light from above, left and behind, as the game draws
// without lighting. A face of one shade has one texture coordinate, so it
// shows that swatch exactly at any distance; a tube's faces run from shade
// to shade along one row.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "glm_write.h"
#include "tga_write.h"

namespace {

// The palette: row = base colour, column = shade.
constexpr int kShades = 16;
// Half a swatch, 4 texels, lies between a swatch's centre and its edge, so a lookup at the centre
// can blend neighbouring texels without picking up the next shade or paint.
constexpr int kSwatch = 8;  // texels per swatch side: 128 x 128 in all
// One side length serves both axes: columns are shades and rows are paints, which works because
// there are as many paints as shades.
constexpr int kPaletteSide = kShades * kSwatch;
const char* const kPaletteName = "Data/Models/palette.tga";

// Channels run from 0 to 1 here. They become bytes in WritePalette, after the shade factor is
// applied.
struct Rgb {
    double r, g, b;
};
// Each value is a row number, used both to index kPaints and to work out the second texture
// coordinate. Reordering the names without reordering kPaints the same way recolours the models.
enum Paint : int {
    kDark,      // near black: joints, soles, muzzles
    kGunmetal,  // dark blue-grey metal
    kSteel,     // bright metal
    kKhaki,     // the grunt's armour
    kMaroon,    // the rocketeer's armour
    kTeal,      // the sentry's head
    kRed,       // warning marks, the cross of the health kit
    kYellow,    // hazard stripes, cartridges
    kGlowBlue,  // the sentry's emitter, the armour's light
    kWhite,     // the health kit
    kWood,      // the crate
    kStone,     // the pillar
    kGreen,     // the barrel
    kBlue,      // the armour
    kOlive,     // the ammunition box
    kAmber,     // visors and lamps
    kPaintCount
};
// One entry for each Paint, in the enum's order. An entry left out at the end would compile and
// come out as zeros, that is a black row.
const Rgb kPaints[kPaintCount] = {
    {0.12, 0.12, 0.14}, {0.32, 0.34, 0.38}, {0.7, 0.72, 0.76},  {0.5, 0.48, 0.28},
    {0.55, 0.14, 0.11}, {0.15, 0.55, 0.6},  {0.85, 0.1, 0.08},  {0.95, 0.78, 0.1},
    {0.45, 0.85, 1.0},  {0.92, 0.92, 0.9},  {0.58, 0.38, 0.17}, {0.6, 0.58, 0.53},
    {0.2, 0.42, 0.22},  {0.15, 0.32, 0.85}, {0.3, 0.38, 0.18},  {1.0, 0.6, 0.12},
};
// WritePalette walks 16 swatch rows on the strength of this: with fewer paints it would read past
// the end of kPaints, with more the last ones would never be drawn.
static_assert(kPaintCount == kShades);

// Brightness of shade s: 0.42 (a face turned away from the light) to 1.04.
double ShadeFactor(int s) { return 0.42 + 0.62 * s / (kShades - 1); }

// Fills the square texel by texel, finding paint and shade by integer division, then hands it to
// WriteTGA. The result is false when the file could not be written.
bool WritePalette(const std::string& path) {
    std::vector<uint8_t> rgba(size_t(kPaletteSide) * kPaletteSide * 4);
    // Rows go in Paint order from the start of the buffer, the same direction in which Swatch
    // raises its second coordinate. Flipping one without the other would swap kDark with kAmber,
    // and so on.
    for (int y = 0; y < kPaletteSide; ++y)
        for (int x = 0; x < kPaletteSide; ++x) {
            // Integer division keeps 8 rows together: y = 20 gives 2, kSteel.
            const Rgb& c = kPaints[y / kSwatch];
            // The darkest column, x = 0 to 7, gets 0.42 and the brightest, x = 120 to 127, gets
            // 1.04.
            const double k = ShadeFactor(x / kSwatch);
            uint8_t* p = &rgba[(size_t(y) * kPaletteSide + x) * 4];
            // The brightest shades exceed full intensity, so the product is capped first. The red
            // of kAmber is 1.0 * 1.04 = 1.04, which would round to 265 and wrap to 9 in a byte
            // instead of staying 255.
            p[0] = uint8_t(std::lround(std::min(1.0, c.r * k) * 255));
            p[1] = uint8_t(std::lround(std::min(1.0, c.g * k) * 255));
            p[2] = uint8_t(std::lround(std::min(1.0, c.b * k) * 255));
            // Opaque throughout, so that under modulation the alpha drawn is that of the current
            // colour alone.
            p[3] = 255;
        }
    return WriteTGA(path, kPaletteSide, kPaletteSide, rgba, false);
}

// Faces take their colour from the palette through a texture coordinate.
class Glm : public GlmWriter<Paint> {
public:
    // `fades`: an enemy, drawn in the current colour (which fades it out);
    // anything else sets white so that no colour left by earlier drawing
    // tints it.
    Glm(std::vector<std::string> about, bool fades) : GlmWriter(std::move(about), {kPaletteName}), fades_(fades) {}

    // The palette swatch of paint p in shade s.
    void Swatch(Paint p, int s) {
        // The added half aims at the middle of a swatch. Shade 15 of kSteel gives 15.5 / 16
        // across, texel position 124 in the span 120 to 128, and 2.5 / 16 along the rows, position
        // 20 in the span 16 to 24.
        Line("glTexCoord2(" + N((s + 0.5) / kShades, 4) + ", " + N((int(p) + 0.5) / int(kPaintCount), 4) + ")");
    }
    // The shade a face with normal n gets from the fixed light.
    static int ShadeOf(V n) { return int(std::lround(LightOn(n) * (kShades - 1))); }

    // Something that shines: the brightest swatch, the same from every side.
    void Light(const std::string& what, Paint c, V at, double r) {
        // The sphere is drawn about the origin, so its place comes from a translation kept between
        // a push and a pop. Without the pop, whatever follows in the model would be shifted too.
        Note(what);
        Line("glPushMatrix()");
        Translate(at.x, at.y, at.z);
        // Set before the sphere because the quadric issues no texture coordinates of its own; the
        // whole ball keeps this one. ShadeOf is bypassed, so no side turns dark.
        Swatch(c, kShades - 1);
        Line("gluSphere(" + N(r) + ", 12, 8)");
        Line("glPopMatrix()");
    }

private:
    // The colour hook of the base class: a normal becomes a column through ShadeOf, and paint and
    // column become a texture coordinate. LightOn has to stay within 0 to 1, which maps to columns
    // 0 to 15; a larger or smaller value would point outside the paint's row.
    void Lit(const Paint& p, V n) override { Swatch(p, ShadeOf(n)); }
    void Opening() override {
        // The quadric setting is written with the first model alone, since it outlasts that model.
        // The first model must therefore be the first one run when the file is loaded.
        if (Models() == 1) {
            Note("GLU shapes take the palette coordinate set before them (one quadric for the whole file)");
            Line("gluQuadricTexture(GL_FALSE)");
        }
        Note("every colour comes from the palette, seen from both sides");
        Line("glEnable(GL_TEXTURE_2D)");
        Line("glBindTexture(0)");
        // Open tubes and flat marks show their back faces as well, for instance the inner wall of
        // the rocketeer's launcher, so culling has to be off.
        Line("glDisable(GL_CULL_FACE)");
        // Left out for an enemy: white would replace the current colour together with its falling
        // alpha, and the dying enemy would not fade.
        if (!fades_) Line("glColor3(1, 1, 1)");
    }
    // Culling is the one setting this puts back. The white colour and the enabled texture of
    // Opening are not undone here.
    void Closing() override {
        Note("leave the state as the rest of the frame expects it");
        Line("glEnable(GL_CULL_FACE)");
    }

    // Read when a model opens, so it holds for each part of the file alike.
    bool fades_;
};

const V kUp{0, 1, 0}, kDown{0, -1, 0}, kFront{0, 0, -1};

// ---- Enemies: part 0 stays, part 1 turns with the heading; front is -z.

Glm Grunt() {
    // The order of calls shapes the file: each Model() begins the next part, and the shapes after
    // it belong to that part. The other builders work the same way, and each returns its finished
    // writer by value without touching the disk.
    Glm m({"The grunt: a squat two-legged walker in khaki armour with a gun arm on",
           "its right. Part 0, the legs and hips, stays as placed; part 1, the torso",
           "with the gun, turns with the heading. Feet on y = -5, top at 1.6,",
           "within 2.5 units of the vertical axis (its definition's radius)."},
          true);
    m.Model("Part 0: the legs - two stubby legs on broad feet under a hip block");
    // With the front at -z and y up, the left side is -x, so side -1 is the left leg and +1 the
    // right.
    for (int side = -1; side <= 1; side += 2) {
        const double x = 1.0 * side;
        const std::string s = side < 0 ? "left" : "right";
        // The right foot spans x 0.4 to 1.6. Its farthest corner, (1.6, -1.3), is about 2.06 from
        // the axis, inside the 2.5 allowed.
        m.Box("the " + s + " foot", kDark, {x - 0.6, -5, -1.3}, {x + 0.6, -4.5, 0.9});
        m.Box("the " + s + " shin", kGunmetal, {x - 0.4, -4.5, -0.5}, {x + 0.4, -3.2, 0.3});
        // Sunk 0.15 into the shin's front and reaching from -3.6 to -2.9, so it hides the joint at
        // y = -3.2 where shin and thigh meet.
        m.Box("the " + s + " knee plate", kKhaki, {x - 0.5, -3.6, -0.75}, {x + 0.5, -2.9, -0.35});
        m.Box("the " + s + " thigh", kGunmetal, {x - 0.45, -3.2, -0.4}, {x + 0.45, -2.2, 0.4});
    }
    // Its underside at -2.4 is 0.2 below the top of the thighs, so the legs run into it without a
    // gap.
    m.Box("the hip block joining the legs", kDark, {-1.2, -2.4, -0.6}, {1.2, -1.8, 0.6});
    m.Model("Part 1: the torso - a khaki hull, an amber visor slit in front, the gun arm on the right");
    // The ring starts 0.1 inside the hip block and ends at the hull's underside, -1.6. Being
    // round, it meets the fixed legs alike at every heading.
    m.Tube("the waist ring it turns on", kDark, {0, -1.9, 0}, kUp, 0.3, 0.9, 0.9, 16);
    m.Box("the hull", kKhaki, {-1.3, -1.6, -1.1}, {1.3, 0.9, 1.0});
    m.Box("the sloped top plate", kKhaki, {-1.0, 0.9, -0.8}, {1.0, 1.3, 0.8});
    // It stands 0.06 out from the hull's front at z = -1.1. Lying in the same plane, the two
    // colours would flicker through each other.
    m.Box("the amber visor slit across the front", kAmber, {-0.8, 0.35, -1.16}, {0.5, 0.65, -1.1});
    m.Box("the back pack", kGunmetal, {-0.9, -1.2, 1.0}, {0.9, 0.6, 1.5});
    m.Box("the antenna on the back pack", kDark, {-0.75, 0.6, 1.2}, {-0.65, 1.6, 1.3});
    m.Box("the left shoulder pad", kGunmetal, {-1.7, -0.2, -0.6}, {-1.3, 0.8, 0.6});
    m.Box("the gun arm's shoulder on the right", kGunmetal, {1.3, -0.4, -0.6}, {1.7, 0.7, 0.6});
    m.Box("the gun body", kDark, {1.2, -0.25, -1.4}, {1.7, 0.35, 0.2});
    // Centred on the gun body's front face. It runs from z = -1.4 to -1.8, where the muzzle takes
    // over and ends at -1.88; lengthening it means moving the muzzle and checking the 2.5 radius
    // again.
    m.Tube("the gun barrel", kSteel, {1.45, 0.05, -1.4}, kFront, 0.4, 0.14, 0.14, 10);
    m.Tube("the muzzle", kDark, {1.45, 0.05, -1.8}, kFront, 0.08, 0.17, 0.17, 10);
    m.Box("the yellow stripe on the gun", kYellow, {1.19, 0.36, -1.1}, {1.71, 0.42, -0.8});
    return m;
}

Glm Rocketeer() {
    Glm m({"The rocketeer: a heavy walker in maroon armour with a rocket launcher on",
           "its left shoulder. Part 0, the legs, stays as placed; part 1, the torso",
           "and the launcher, turns with the heading. Feet on y = -5, the launcher's",
           "top at 3.5, within 3 units of the vertical axis (its definition's radius)."},
          true);
    m.Model("Part 0: the legs - two thick armoured legs on wide feet");
    for (int side = -1; side <= 1; side += 2) {
        const double x = 1.2 * side;
        const std::string s = side < 0 ? "left" : "right";
        // The toe guard below reaches farther than the foot: its corner (1.9, -1.9) is about 2.69
        // from the axis, against a limit of 3.
        m.Box("the " + s + " foot", kDark, {x - 0.8, -5, -1.6}, {x + 0.8, -4.4, 1.1});
        m.Box("the " + s + " toe guard", kMaroon, {x - 0.7, -4.6, -1.9}, {x + 0.7, -4.1, -1.4});
        m.Box("the " + s + " shin", kMaroon, {x - 0.6, -4.4, -0.7}, {x + 0.6, -2.6, 0.5});
        m.Box("the " + s + " knee", kGunmetal, {x - 0.5, -2.8, -0.9}, {x + 0.5, -2.2, -0.5});
        m.Box("the " + s + " thigh", kGunmetal, {x - 0.55, -2.6, -0.5}, {x + 0.55, -1.4, 0.5});
    }
    m.Box("the hip block", kDark, {-1.7, -1.6, -0.7}, {1.7, -0.9, 0.7});
    m.Model("Part 1: the torso - a broad maroon hull, a launcher tube on the left shoulder");
    m.Tube("the waist ring it turns on", kDark, {0, -1.0, 0}, kUp, 0.3, 1.1, 1.1, 16);
    m.Box("the hull", kMaroon, {-1.8, -0.7, -1.3}, {1.8, 2.0, 1.2});
    // Front details are layered: the hull ends at z = -1.3, this plate at -1.5 and the eye slit at
    // -1.56. Moving one layer means moving those in front of it.
    m.Box("the chest plate", kGunmetal, {-1.2, 0.0, -1.5}, {1.2, 1.6, -1.3});
    m.Box("the amber eye slit", kAmber, {-0.6, 1.1, -1.56}, {0.6, 1.35, -1.5});
    m.Box("the head hump", kMaroon, {-0.7, 2.0, -0.6}, {0.7, 2.6, 0.6});
    m.Box("the right arm", kGunmetal, {1.8, -0.5, -0.7}, {2.4, 1.6, 0.7});
    m.Box("the right fist", kDark, {1.85, -1.1, -0.5}, {2.35, -0.5, 0.3});
    m.Box("the launcher's mount on the left shoulder", kDark, {-2.0, 2.0, -0.4}, {-1.0, 2.4, 0.4});
    // The last argument, false, leaves the ends open. The tube runs from z = 1.3 forward to -2.1,
    // and its underside at 2.35 rests 0.05 deep in the mount.
    m.Tube("the launcher tube", kGunmetal, {-1.5, 2.9, 1.3}, kFront, 3.4, 0.55, 0.55, 16, false);
    m.Note("the inside of the tube, dark, seen through its open mouth");
    // Slightly narrower and 0.05 shorter than the outer tube, so its front edge stays hidden
    // behind the mouth.
    m.Tube("the tube's dark inside", kDark, {-1.5, 2.9, 1.3}, kFront, 3.35, 0.5, 0.5, 16, false);
    // Flush with the mouth at z = -2.1. Its outer side reaches x = -2.1, so the farthest point
    // stays below 2.97 from the axis; there is hardly any room left within the 3 units.
    m.Tube("the yellow band at the launcher's mouth", kYellow, {-1.5, 2.9, -1.8}, kFront, 0.3, 0.6, 0.6, 16, false);
    // The axis points backwards here, from z = 1.3 to 1.45, and the ends are closed by default,
    // which shuts the rear of the open tube.
    m.Tube("the back plate closing the tube", kDark, {-1.5, 2.9, 1.3}, {0, 0, 1}, 0.15, 0.6, 0.6, 16);
    m.Note("a rocket's red nose waiting inside the tube");
    // A second radius of 0 makes the tube a cone. Its tip is at z = -1.5, 0.6 behind the mouth,
    // and its base of 0.35 clears the dark wall at 0.5.
    m.Tube("the rocket's nose", kRed, {-1.5, 2.9, -1.0}, kFront, 0.5, 0.35, 0.0, 12);
    return m;
}

Glm Sentry() {
    Glm m({"The sentry: a turret on a fixed pedestal. Part 0, the pedestal, stands",
           "still; part 1, the teal head with its ray emitter, turns with the",
           "heading. Feet on y = -5, top at 1.6, within 2 units of the vertical",
           "axis (its definition's radius)."},
          true);
    m.Model("Part 0: the pedestal - a wide foot plate, a column and a yellow-black warning band");
    m.Tube("the foot plate", kDark, {0, -5, 0}, kUp, 0.4, 1.9, 1.7, 20);
    // The bolts sit on the diagonals, 1.4 from the axis: the first is centred near x = z = 0.99.
    // Their outer corners reach about 1.61, still on the plate's top of radius 1.7.
    for (int i = 0; i < 4; ++i) {
        const double t = M_PI / 4 + M_PI / 2 * i;
        m.Box("bolt " + std::to_string(i + 1) + " of the foot plate", kSteel,
              {1.4 * std::cos(t) - 0.15, -4.6, 1.4 * std::sin(t) - 0.15},
              {1.4 * std::cos(t) + 0.15, -4.45, 1.4 * std::sin(t) + 0.15});
    }
    // It tapers from 0.8 to 0.6 over 3.4 units, ending at y = -1.2 where the collar begins. The
    // bands taken from this slope need new radii if it changes.
    m.Tube("the column", kGunmetal, {0, -4.6, 0}, kUp, 3.4, 0.8, 0.6, 16, false);
    // At y = -3.6 the column's radius is about 0.74, so 0.77 lies just outside it. The black band
    // starts where this one ends, with the same radius of 0.76.
    m.Tube("the yellow warning band", kYellow, {0, -3.6, 0}, kUp, 0.35, 0.77, 0.76, 16, false);
    m.Tube("the black warning band", kDark, {0, -3.25, 0}, kUp, 0.35, 0.76, 0.75, 16, false);
    m.Tube("the bearing collar on top", kSteel, {0, -1.2, 0}, kUp, 0.3, 0.95, 0.95, 16);
    m.Model("Part 1: the head - a teal dome with an emitter barrel and a glowing blue lens in front");
    m.Tube("the head's drum", kTeal, {0, -0.9, 0}, kUp, 1.2, 1.3, 1.3, 20);
    // Centred on the drum's top with the drum's radius of 1.3, so the two surfaces meet without a
    // step.
    m.Ball("the dome on top", kTeal, {0, 0.3, 0}, 1.3, 0.9, 1.3, 20, 10, true);
    m.Box("the side sensor, left", kGunmetal, {-1.5, -0.5, -0.4}, {-1.2, 0.4, 0.4});
    m.Box("the side sensor, right", kGunmetal, {1.2, -0.5, -0.4}, {1.5, 0.4, 0.4});
    // Rooted 0.3 inside the drum, whose surface is 1.3 from the axis, and ending at z = -1.7.
    m.Tube("the emitter barrel", kSteel, {0, 0.0, -1.0}, kFront, 0.7, 0.35, 0.28, 14);
    m.Tube("the coil ring round the barrel", kGlowBlue, {0, 0.0, -1.3}, kFront, 0.12, 0.4, 0.4, 14);
    // Centred just beyond the barrel's mouth and narrower than its 0.28, so a steel rim stays
    // visible. It reaches z = -1.94, within the 2 units allowed.
    m.Light("the glowing lens at the barrel's mouth", kGlowBlue, {0, 0.0, -1.72}, 0.22);
    // The dome's surface is about 1.10 high at this x and z, so roughly half of the lamp shows.
    m.Light("the amber status lamp on the dome", kAmber, {0.5, 1.1, 0.3}, 0.12);
    return m;
}

// ---- Static objects: every part turns with the heading; base on the floor.

Glm Crate() {
    Glm m({"The crate: part 0, a wooden crate 3.4 units across and 3.4 high with dark",
           "edges and a stencilled yellow mark on every side, standing on the floor",
           "(y = -5); its corners reach 2.6 units from the vertical axis."},
          false);
    m.Model("Part 0: the crate");
    // h is half the crate's width and also sets its height: the top is at -5 + 3.4 = -1.6.
    const double h = 1.7, top = -5 + 2 * h;
    m.Box("the crate's body", kWood, {-h, -5, -h}, {h, top, h});
    m.Note("the dark battens along the edges, a little proud of the faces");
    // The two signs visit the four upright edges. Each batten is centred on its edge and stands
    // 0.18 out from the faces.
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2)
            m.Box("an upright batten", kDark, {sx * h - 0.18, -5, sz * h - 0.18}, {sx * h + 0.18, top, sz * h + 0.18});
    // Standing out only 0.08, it passes behind the uprights, so their surfaces do not share a
    // plane.
    m.Box("the batten round the foot", kDark, {-h - 0.08, -5, -h - 0.08}, {h + 0.08, -4.7, h + 0.08});
    // The top stays 0.02 below the lid so that wood and batten do not compete for one plane.
    m.Box("the batten round the top, just under the lid", kDark, {-h - 0.08, top - 0.32, -h - 0.08}, {h + 0.08, top - 0.02, h + 0.08});
    m.Note("a yellow diamond stencilled on each side");
    const double s = 0.7;
    // A quarter turn per side: i = 0 faces the front with out = (0, 0, -1) and across = (1, 0, 0),
    // i = 1 faces +x with across = (0, 0, 1).
    for (int i = 0; i < 4; ++i) {
        const double t = M_PI / 2 * i;
        const V out{std::sin(t), 0, -std::cos(t)};
        const V across{std::cos(t), 0, std::sin(t)};
        // The middle of the side, 0.03 off the wood; on the front this is (0, -3.3, -1.73).
        const V c = out * (h + 0.03) + V{0, -5 + h, 0};
        m.Note("the diamond on side " + std::to_string(i + 1));
        // The corners go round the outline: top, one side, bottom, other side. Another order could
        // cross the edges and spoil the diamond.
        m.Flat(kYellow, {c + kUp * s, c + across * s, c + kDown * s, c + across * -s});
    }
    return m;
}

Glm Pillar() {
    Glm m({"The pillar: part 0, a stone column from the floor (y = -5) to the",
           "ceiling (y = +5), 2 units thick, on a square base under a square capital",
           "whose corners reach 2.05 units from the vertical axis."},
          false);
    m.Model("Part 0: the pillar");
    // The pieces are stacked end to end at y = -4.3, -3.9, 3.9 and 4.3, so a change of one height
    // has to be carried on to the next piece.
    m.Box("the square base block", kStone, {-1.45, -5, -1.45}, {1.45, -4.3, 1.45});
    m.Tube("the base's round step", kStone, {0, -4.3, 0}, kUp, 0.4, 1.4, 1.2, 20);
    m.Tube("the shaft", kStone, {0, -3.9, 0}, kUp, 7.8, 1.05, 0.95, 20, false);
    // The shaft narrows upwards, so the rings differ: its radius is about 1.04 here and 0.96 at
    // the upper ring, and each ring stands about 0.03 outside it.
    m.Tube("a dark ring low on the shaft", kGunmetal, {0, -3.2, 0}, kUp, 0.3, 1.07, 1.07, 20, false);
    m.Tube("a dark ring high on the shaft", kGunmetal, {0, 3.0, 0}, kUp, 0.3, 0.99, 0.99, 20, false);
    m.Tube("the capital's round step", kStone, {0, 3.9, 0}, kUp, 0.4, 1.2, 1.4, 20);
    m.Box("the square capital block", kStone, {-1.45, 4.3, -1.45}, {1.45, 5, 1.45});
    return m;
}

Glm Barrel() {
    Glm m({"The barrel: part 0, a green steel drum 1.7 units in radius and 3.4",
           "high with dark hoops and a hazard band, standing on the floor (y = -5)."},
          false);
    m.Model("Part 0: the barrel");
    m.Tube("the drum", kGreen, {0, -5, 0}, kUp, 3.4, 1.7, 1.7, 20);
    m.Tube("the bottom hoop", kDark, {0, -5, 0}, kUp, 0.25, 1.8, 1.8, 20);
    m.Tube("the middle hoop, low", kDark, {0, -4.0, 0}, kUp, 0.18, 1.78, 1.78, 20, false);
    // It fills y = -3.5 to -3.0 between the two middle hoops and stays thinner than they are, 1.73
    // against 1.78.
    m.Tube("the yellow hazard band", kYellow, {0, -3.5, 0}, kUp, 0.5, 1.73, 1.73, 20, false);
    m.Tube("the middle hoop, high", kDark, {0, -2.7, 0}, kUp, 0.18, 1.78, 1.78, 20, false);
    // Left open because it ends at y = -1.6, level with the lid: a closed end would cover the
    // green lid or flicker with it.
    m.Tube("the top hoop", kDark, {0, -1.85, 0}, kUp, 0.25, 1.8, 1.8, 20, false);
    m.Tube("the filler cap on the lid", kSteel, {0.8, -1.6, 0}, kUp, 0.2, 0.3, 0.3, 10);
    return m;
}

// ---- Pick-ups: part 0, spun about the vertical axis, resting on the floor.

Glm AmmoBox() {
    Glm m({"The ammunition pick-up: part 0, an olive ammunition box with a yellow",
           "band and a row of brass cartridges on its lid, on the floor, 2 across."},
          false);
    m.Model("Part 0: the ammunition box");
    m.Box("the box", kOlive, {-0.9, -5, -0.6}, {0.9, -4.0, 0.6});
    m.Box("the lid's rim", kDark, {-0.95, -4.1, -0.65}, {0.95, -3.95, 0.65});
    m.Box("the yellow band round the box", kYellow, {-0.92, -4.6, -0.62}, {0.92, -4.4, 0.62});
    m.Box("the carrying handle", kDark, {-0.35, -3.95, -0.08}, {0.35, -3.8, 0.08});
    for (int i = 0; i < 4; ++i) {
        // Four places 0.4 apart, from -0.6 to 0.6, which keeps the row centred on the lid.
        const double x = -0.6 + 0.4 * i;
        m.Tube("cartridge " + std::to_string(i + 1) + ", brass", kYellow, {x, -3.95, 0.35}, kUp, 0.5, 0.1, 0.1, 8);
        // Starts at -3.45, where the cartridge's 0.5 ends, and narrows to a point at -3.25.
        m.Tube("cartridge " + std::to_string(i + 1) + "'s bullet", kSteel, {x, -3.45, 0.35}, kUp, 0.2, 0.1, 0.0, 8);
    }
    return m;
}

Glm HealthKit() {
    Glm m({"The health pick-up: part 0, a white first-aid box with a red cross on",
           "its lid and on every side, on the floor, 2 across."},
          false);
    m.Model("Part 0: the health kit");
    m.Box("the white box", kWhite, {-0.9, -5, -0.7}, {0.9, -3.9, 0.7});
    m.Box("the grey clasp line round the box", kSteel, {-0.92, -4.25, -0.72}, {0.92, -4.15, 0.72});
    m.Box("the red cross on the lid, along", kRed, {-0.55, -3.9, -0.15}, {0.55, -3.85, 0.15});
    m.Box("the red cross on the lid, across", kRed, {-0.15, -3.9, -0.5}, {0.15, -3.85, 0.5});
    // One box runs right through the kit and shows 0.03 beyond both faces, so it draws the front
    // and the back mark at once. The other side crosses use the same trick.
    m.Box("the red cross on the front and back, upright", kRed, {-0.12, -4.85, -0.73}, {0.12, -4.3, 0.73});
    m.Box("the red cross on the front and back, level", kRed, {-0.33, -4.7, -0.73}, {0.33, -4.45, 0.73});
    m.Box("the red cross on the ends, upright", kRed, {-0.93, -4.85, -0.12}, {0.93, -4.3, 0.12});
    m.Box("the red cross on the ends, level", kRed, {-0.93, -4.7, -0.3}, {0.93, -4.45, 0.3});
    m.Box("the handle", kSteel, {-0.3, -3.85, -0.06}, {0.3, -3.7, 0.06});
    return m;
}

Glm Armour() {
    Glm m({"The armour pick-up: part 0, a blue armour vest standing upright on the",
           "floor (y = -5 up to -3), 2 units across, with a bright chest plate."},
          false);
    m.Model("Part 0: the armour vest");
    // Body, chest and straps are stacked at y = -3.9 and -3.4, and the straps end at -3.0, the
    // vest's top.
    m.Box("the vest's lower body", kBlue, {-0.85, -5, -0.3}, {0.85, -3.9, 0.3});
    m.Box("the vest's chest", kBlue, {-1.0, -3.9, -0.3}, {1.0, -3.4, 0.3});
    m.Box("the left shoulder strap", kBlue, {-1.0, -3.4, -0.25}, {-0.5, -3.0, 0.25});
    m.Box("the right shoulder strap", kBlue, {0.5, -3.4, -0.25}, {1.0, -3.0, 0.25});
    m.Box("the collar's dark lining between the straps", kDark, {-0.5, -3.5, -0.2}, {0.5, -3.4, 0.2});
    m.Box("the steel chest plate in front", kSteel, {-0.6, -4.4, -0.38}, {0.6, -3.55, -0.3});
    m.Box("the steel back plate", kSteel, {-0.6, -4.4, 0.3}, {0.6, -3.55, 0.38});
    // It stands out 0.03 all round the lower body and stops at y = -4.6, below the steel plates
    // that begin at -4.4.
    m.Box("the dark belt", kDark, {-0.88, -4.8, -0.33}, {0.88, -4.6, 0.33});
    // Its centre is 0.02 in front of the plate, so a little more than half of the ball shows.
    m.Light("the blue light in the chest plate", kGlowBlue, {0, -3.95, -0.4}, 0.12);
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    // A different folder moves the files written, but the models keep naming the palette by the
    // fixed path in kPaletteName.
    const std::string dir = argc > 1 ? argv[1] : "Data/Models";
    // Every model is built in memory before the first write.
    std::vector<std::pair<const char*, Glm>> models = {
        {"grunt.glm", Grunt()},     {"rocketeer.glm", Rocketeer()},     {"sentry.glm", Sentry()},
        {"crate.glm", Crate()},     {"pillar.glm", Pillar()},           {"barrel.glm", Barrel()},
        {"ammo.glm", AmmoBox()},    {"health.glm", HealthKit()},        {"armour.glm", Armour()},
    };
    if (!WriteModels(dir, std::move(models))) return 1;
    // The file name has to match the end of kPaletteName, or the models would look for another
    // texture. It is written after the models, so a failure here leaves those already in the
    // folder.
    if (!WritePalette(dir + "/palette.tga")) {
        std::fprintf(stderr, "cannot write %s/palette.tga\n", dir.c_str());
        return 1;
    }
    return 0;
}
