// Writes the GLM models of the weapons and of the two projectiles that have
// a model (the rocket and the placed bomb):
//   make_weapon_models [output folder]   (default Data)
// The game draws without lighting, so every face carries a colour already
// shaded for one fixed light from above, left and behind the eye; GLU
// spheres are kept for the parts that glow, where flat colour is right.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "glm_write.h"

namespace {

// One face colour, each component meant for 0 to 1. The builders below give the unlit colour of
// the material, and Lit turns it into the colour that is written.
struct Colour {
    double r, g, b;
};

// Faces carry a glColor of their own, already shaded; textures are off.
class Glm : public GlmWriter<Colour> {
public:
    explicit Glm(std::vector<std::string> about) : GlmWriter(std::move(about), {}) {}

    // Sets the whole part where the hand wants it: moved toward the middle
    // of the view by `inward`, lifted by `lift`, moved along z by `ahead` and
    // scaled by `scale`; undone at the part's end.
    void Place(double lift, double ahead, double scale = 1, double inward = 0) {
        // Goes after Model and at most once per part, because Closing writes a single glPopMatrix
        // however many pushes were made. The translation is written before the scale, so lift,
        // ahead and inward are not scaled themselves: the pistol's slide front at z -1.05 lands at
        // -1.05 * 1.35 + 0.35 = -1.0675.
        Note("where the part sits in the hand");
        Line("glPushMatrix()");
        Translate(-inward, lift, ahead);
        if (scale != 1) Line("glScale(" + N(scale) + ", " + N(scale) + ", " + N(scale) + ")");
        placed_ = true;
    }
    void Colour3(Colour c) { Line("glColor3(" + N(c.r) + ", " + N(c.g) + ", " + N(c.b) + ")"); }

    // A colour lit by the fixed light for a face with normal n.
    static Colour Shade(Colour c, V n) {
        // A LightOn of 0 still leaves 0.42 of the colour, so a face turned from the light stays
        // readable. A LightOn of 1 gives 1.04, hence the cap: the saw's teeth colour (0.95, 0.95,
        // 1.0) becomes (0.988, 0.988, 1.0).
        const double k = 0.42 + 0.62 * LightOn(n);
        return {std::min(1.0, c.r * k), std::min(1.0, c.g * k), std::min(1.0, c.b * k)};
    }

    // Something that shines: a bright GLU ball and a soft halo added round it.
    void Glow(const std::string& what, Colour core, V c, double r) {
        Note(what);
        Line("glPushMatrix()");
        Translate(c.x, c.y, c.z);
        // The core goes out unshaded, past Lit, so the ball looks equally bright from every side.
        Colour3(core);
        Line("gluSphere(" + N(r) + ", 14, 10)");
        // With GL_ONE as the destination factor the halo adds 0.35 of the core colour to what is
        // already drawn and never darkens it. It comes after the ball so that it brightens the
        // ball as well.
        Line("glEnable(GL_BLEND)");
        Line("glBlendFunc(GL_SRC_ALPHA, GL_ONE)");
        Line("glColor4(" + N(core.r) + ", " + N(core.g) + ", " + N(core.b) + ", 0.35)");
        Line("gluSphere(" + N(r * 1.6) + ", 14, 10)");
        // The usual alpha blending is put back before blending goes off, so later drawing that
        // only enables GL_BLEND does not inherit the additive mode.
        Line("glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)");
        Line("glDisable(GL_BLEND)");
        Line("glPopMatrix()");
    }

private:
    // Turns a face's normal into a colour, which is the only way light gets into these models.
    void Lit(const Colour& c, V n) override { Colour3(Shade(c, n)); }
    void BoxSide(const Colour& c, V n) override {
        Lit(c, n);
        Line("glNormal3(" + N(n.x) + ", " + N(n.y) + ", " + N(n.z) + ")");
    }
    void Opening() override {
        // Plain colours, seen from both sides (the GLU tubes are open).
        Line("glDisable(GL_TEXTURE_2D)");
        // The single triangles made with Flat, such as fins and saw teeth, also need this, or they
        // would vanish when seen from behind.
        Line("glDisable(GL_CULL_FACE)");
    }
    void Closing() override {
        // Only a part that called Place has a matrix to pop. The flag is cleared at once, so a
        // following part without Place does not get a stray glPopMatrix.
        if (placed_) Line("glPopMatrix()");
        placed_ = false;
        Note("leave the state as the rest of the frame expects it");
        // Culling and texturing are switched on without asking for their earlier state, so a model
        // expects both to be on when it is drawn.
        Line("glEnable(GL_CULL_FACE)");
        Line("glEnable(GL_TEXTURE_2D)");
        Line("glColor3(1, 1, 1)");
    }

    bool placed_ = false;
};

const V kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// Unlit material colours. Handed to Colour3 directly, as for the radiation signs, they are written
// just as they stand here.
const Colour kGunmetal{0.32, 0.34, 0.38}, kDark{0.12, 0.12, 0.14}, kSteel{0.7, 0.72, 0.76};
const Colour kWood{0.45, 0.26, 0.12}, kBlack{0.06, 0.06, 0.06}, kYellow{0.95, 0.78, 0.1};

Glm Saw() {
    Glm m({"The saw. Part 1 is the motor body, part 2 the round blade that the",
           "hand places 2 units ahead of the body and turns about its vertical",
           "axis; part 0 is the whole saw, shrunk and centred for lying on the floor."});
    m.Model("Part 0: the whole saw, body and blade, centred on the origin");
    m.Line("glPushMatrix()");
    // Written before the translations, so those shrink too and blade and body keep their
    // proportions.
    m.Line("glScale(0.85, 0.85, 0.85)");
    // Body and blade together reach from about z -2.92 (blade centre -2, tooth tips 0.92) to 0.45.
    // The middle is -1.235, so this shift leaves about 1.685 on each side before scaling.
    m.Translate(0, 0, 1.235);
    m.Call(1);
    // Adds to the shift above: the blade's centre ends at 1.235 - 2 = -0.765, the same 2 units
    // ahead of the body as in the hand.
    m.Translate(0, 0, -2);
    m.Call(2);
    m.Line("glPopMatrix()");
    m.Model("Part 1: the body - an orange motor housing with a handle, the blade arm forward");
    m.Place(0.3, 0);
    const Colour orange{0.95, 0.48, 0.08};
    m.Box("the motor housing", orange, {-0.32, -0.28, -0.45}, {0.32, 0.28, 0.45});
    m.Tube("the motor's cooling drum on the left", kDark, {-0.32, 0, 0.05}, {-1, 0, 0}, 0.15, 0.24, 0.24, 12);
    m.Box("the handle's front post", kDark, {-0.07, 0.28, -0.25}, {0.07, 0.55, -0.13});
    m.Box("the handle's rear post", kDark, {-0.07, 0.28, 0.25}, {0.07, 0.55, 0.37});
    m.Box("the handle grip", kDark, {-0.08, 0.55, -0.27}, {0.08, 0.65, 0.39});
    m.Box("the blade arm reaching to the blade's hub", kSteel, {-0.07, -0.1, -1.95}, {0.07, 0.02, -0.45});
    m.Model("Part 2: the blade - a steel disc lying flat with teeth round its rim, about its vertical axis");
    // The lift must equal the body's, or the hub leaves the arm. It runs along the axis the blade
    // turns about, so it causes no wobble.
    m.Place(0.3, 0);
    m.Tube("the disc, thin and flat", kSteel, {0, -0.03, 0}, kY, 0.04, 0.75, 0.75, 32);
    m.Note("the teeth: sixteen dark points round the rim");
    for (int i = 0; i < 16; ++i) {
        // Each tooth has 22.5 degrees: its base fills the first half and its tip sits at 0.15 of
        // the step, which makes the teeth lean. The base radius 0.74 lies just inside the disc's
        // 0.75, so no gap shows at the rim.
        const double t0 = 2 * M_PI * i / 16, t1 = 2 * M_PI * (i + 0.5) / 16;
        const double tm = 2 * M_PI * (i + 0.15) / 16;
        m.Flat({0.95, 0.95, 1.0}, {{0.74 * std::cos(t0), 0.025, 0.74 * std::sin(t0)},
                                   {0.74 * std::cos(t1), 0.025, 0.74 * std::sin(t1)},
                                   {0.92 * std::cos(tm), 0.025, 0.92 * std::sin(tm)}});
    }
    m.Tube("the red hub", {0.85, 0.1, 0.08}, {0, -0.08, 0}, kY, 0.16, 0.15, 0.15, 12);
    // Starts at y 0.015, a little above the disc's top at 0.01, so the two surfaces do not flicker
    // through each other.
    m.Tube("a dark ring between hub and rim", kDark, {0, 0.015, 0}, kY, 0.005, 0.45, 0.45, 32);
    return m;
}

Glm Pistol() {
    Glm m({"The pistol: part 0, muzzle toward -z, about 1.9 units long as drawn."});
    m.Model("Part 0: the pistol");
    // The scale works about the pistol's own origin before the lift: the grip's bottom at y -0.75
    // ends at -0.75 * 1.35 + 0.4 = -0.6125.
    m.Place(0.4, 0.35, 1.35);
    m.Box("the slide", kGunmetal, {-0.11, 0.0, -1.05}, {0.11, 0.28, 0.35});
    m.Box("the frame under the slide", kDark, {-0.1, -0.14, -0.85}, {0.1, 0.0, 0.3});
    m.Tube("the muzzle", kBlack, {0, 0.14, -1.05}, {0, 0, -1}, 0.08, 0.075, 0.075, 10);
    m.Box("the front sight", kDark, {-0.025, 0.28, -0.98}, {0.025, 0.36, -0.9});
    m.Box("the rear sight", kDark, {-0.08, 0.28, 0.24}, {0.08, 0.35, 0.32});
    m.Box("the wooden grip", kWood, {-0.12, -0.75, 0.0}, {0.12, -0.14, 0.32});
    m.Box("the trigger guard", kDark, {-0.04, -0.36, -0.32}, {0.04, -0.3, 0.0});
    m.Box("the trigger", kSteel, {-0.03, -0.3, -0.12}, {0.03, -0.14, -0.07});
    m.Box("the hammer", kDark, {-0.05, 0.2, 0.35}, {0.05, 0.34, 0.42});
    return m;
}

Glm MiniPhazer() {
    Glm m({"The mini phazer: part 0, a small violet energy pistol with a green",
           "glowing emitter at its muzzle (-z), about 2 units long as drawn."});
    m.Model("Part 0: the mini phazer");
    m.Place(0.35, 0, 1.3);
    const Colour violet{0.5, 0.25, 0.75};
    m.Box("the body", violet, {-0.16, -0.08, -0.6}, {0.16, 0.26, 0.55});
    m.Box("the grip", kDark, {-0.12, -0.65, 0.2}, {0.12, -0.08, 0.5});
    m.Tube("the emitter barrel", kSteel, {0, 0.09, -0.6}, {0, 0, -1}, 0.3, 0.11, 0.08, 12);
    m.Tube("a coil ring round the barrel", {0.2, 0.85, 0.35}, {0, 0.09, -0.7}, {0, 0, -1}, 0.05, 0.13, 0.13, 12);
    // The barrel ends at z -0.9, so a ball of radius 0.1 centred at -0.95 sits partly inside its
    // mouth and leaves no gap.
    m.Glow("the green emitter at the muzzle", {0.4, 1.0, 0.45}, {0, 0.09, -0.95}, 0.1);
    m.Box("the charge window on top", {0.3, 0.9, 0.4}, {-0.06, 0.26, -0.3}, {0.06, 0.3, 0.3});
    return m;
}

Glm Phazer() {
    Glm m({"The phazer: part 0, a heavy two-handed energy gun with coil rings",
           "and a big blue glowing emitter at its muzzle (-z), about 2.4 units long."});
    m.Model("Part 0: the phazer");
    // At scale 1 Place writes no glScale; the last argument moves the gun by -0.35 in x.
    m.Place(0.5, 0.49, 1, 0.35);
    const Colour teal{0.12, 0.45, 0.55};
    m.Box("the main body", teal, {-0.24, -0.2, -0.7}, {0.24, 0.3, 0.75});
    m.Box("the left cooling fin", kGunmetal, {-0.42, -0.05, -0.4}, {-0.24, 0.15, 0.55});
    m.Box("the right cooling fin", kGunmetal, {0.24, -0.05, -0.4}, {0.42, 0.15, 0.55});
    m.Box("the grip", kDark, {-0.13, -0.8, 0.3}, {0.13, -0.2, 0.65});
    m.Box("the fore grip", kDark, {-0.1, -0.55, -0.5}, {0.1, -0.2, -0.3});
    m.Tube("the emitter barrel", kSteel, {0, 0.05, -0.7}, {0, 0, -1}, 0.72, 0.17, 0.12, 14);
    // The rings start at z -0.8, -1.02 and -1.24 with radii 0.22, 0.20 and 0.18, shrinking along
    // with the barrel, which narrows from 0.17 to 0.12.
    for (int i = 0; i < 3; ++i)
        m.Tube("coil ring " + std::to_string(i + 1) + " round the barrel", {0.3, 0.8, 1.0},
               {0, 0.05, -0.8 - 0.22 * i}, {0, 0, -1}, 0.07, 0.22 - 0.02 * i, 0.22 - 0.02 * i, 14);
    m.Glow("the blue emitter at the muzzle", {0.45, 0.8, 1.0}, {0, 0.05, -1.47}, 0.16);
    m.Box("the energy cell on top", {0.3, 0.75, 1.0}, {-0.1, 0.3, 0.0}, {0.1, 0.42, 0.55});
    return m;
}

Glm MiniGun() {
    Glm m({"The minigun. Part 1 is the body, part 2 the cluster of six barrels",
           "modelled round the z axis, which the hand spins about it; part 0 is",
           "the whole gun, centred for lying on the floor."});
    m.Model("Part 0: the whole minigun, body and barrels, centred on the origin");
    m.Line("glPushMatrix()");
    // The barrel tips at z -1.5 and the housing's back at 0.9 move to -1.2 and 1.2; the motor drum
    // sticks out a further 0.15.
    m.Translate(0, 0, 0.3);
    m.Call(1);
    m.Call(2);
    m.Line("glPopMatrix()");
    m.Model("Part 1: the body - the drive housing behind the barrels, a carry handle and a grip");
    const Colour olive{0.35, 0.38, 0.2};
    m.Box("the drive housing", olive, {-0.3, -0.3, 0.0}, {0.3, 0.45, 0.9});
    m.Tube("the motor drum at the back", kDark, {0, 0, 0.9}, kZ, 0.15, 0.22, 0.18, 12);
    m.Box("the carry handle", kDark, {-0.06, 0.45, 0.15}, {0.06, 0.7, 0.75});
    m.Box("the grip", kDark, {-0.1, -0.75, 0.5}, {0.1, -0.3, 0.75});
    m.Box("the ammunition box on the right", {0.45, 0.42, 0.25}, {0.3, -0.35, 0.2}, {0.55, 0.05, 0.7});
    // This part has no Place on purpose of its spin: a sideways or upward shift in here would make
    // the cluster circle the z axis instead of turning on the spot.
    m.Model("Part 2: the barrel cluster - six barrels round the z axis held by two clamps");
    for (int i = 0; i < 6; ++i) {
        // Barrels stand 60 degrees apart at radius 0.17, so neighbours' centres are also 0.17
        // apart and barrels 0.12 thick leave a gap of 0.05. Their outer edge at 0.23 stays within
        // both clamps.
        const double t = 2 * M_PI * i / 6;
        m.Tube("barrel " + std::to_string(i + 1), kGunmetal, {0.17 * std::cos(t), 0.17 * std::sin(t), 0}, {0, 0, -1},
               1.5, 0.06, 0.06, 8);
    }
    m.Tube("the rear clamp", kDark, {0, 0, -0.2}, {0, 0, -1}, 0.1, 0.26, 0.26, 12);
    m.Tube("the front clamp", kDark, {0, 0, -1.3}, {0, 0, -1}, 0.08, 0.25, 0.25, 12);
    m.Tube("the centre spindle", kSteel, {0, 0, 0}, {0, 0, -1}, 1.45, 0.07, 0.07, 8);
    return m;
}

Glm RocketLauncher() {
    Glm m({"The rocket launcher: part 0, an olive tube with a flared back. The",
           "hand turns it about the vertical axis, so its muzzle points toward +z."});
    m.Model("Part 0: the rocket launcher");
    m.Place(0.4, 0);
    const Colour olive{0.3, 0.42, 0.18};
    m.Tube("the launch tube", olive, {0, 0.1, -0.95}, kZ, 2.3, 0.24, 0.24, 16, false);
    m.Note("the inside of the tube, dark, seen through the muzzle");
    // The orientation stays in force until changed, so it is set back to GLU_OUTSIDE before the
    // next tube.
    m.Line("gluQuadricOrientation(GLU_INSIDE)");
    m.Line("glPushMatrix()");
    // Same start and length as the launch tube, with radius 0.23 inside its 0.24, so the lining
    // stays hidden from outside. gluCylinder already runs along +z, so no rotation is needed.
    m.Translate(0, 0.1, -0.95);
    m.Colour3({0.05, 0.05, 0.05});
    m.Line("gluCylinder(0.23, 0.23, 2.3, 16, 1)");
    m.Line("glPopMatrix()");
    m.Line("gluQuadricOrientation(GLU_OUTSIDE)");
    // Ends at z 1.35, flush with the launch tube's mouth (-0.95 + 2.3).
    m.Tube("the muzzle ring", kDark, {0, 0.1, 1.23}, kZ, 0.12, 0.28, 0.28, 16, false);
    m.Tube("the flared back end", kDark, {0, 0.1, -0.85}, {0, 0, -1}, 0.25, 0.26, 0.34, 16, false);
    m.Box("the grip", kDark, {-0.09, -0.65, -0.25}, {0.09, -0.12, 0.0});
    m.Box("the fore grip", kDark, {-0.08, -0.5, 0.55}, {0.08, -0.12, 0.75});
    m.Box("the sight box on the left side", kGunmetal, {0.24, 0.12, 0.3}, {0.38, 0.34, 0.75});
    m.Box("the red warning band", {0.8, 0.12, 0.1}, {-0.25, 0.32, 1.05}, {0.25, 0.36, 1.2});
    return m;
}

Glm AtomBomb() {
    Glm m({"The NUKE as carried: part 0, a yellow bomb with black hazard bands,",
           "tail fins and a radiation sign on its back and on top; nose toward -z."});
    m.Model("Part 0: the atom bomb");
    m.Place(0.45, 0, 1, 0.3);
    m.Tube("the yellow hull", kYellow, {0, 0, -0.5}, kZ, 1.0, 0.42, 0.42, 20, false);
    // The ball is centred on the hull's open front end: its rear half is hidden in the hull and
    // its front half closes it, with the tip at z -0.9.
    m.Ball("the rounded nose", kYellow, {0, 0, -0.5}, 0.42, 0.42, 0.4, 20, 10);
    // The bands are 0.005 wider than the hull and have the same 20 sides, so they stay just
    // outside it all the way round.
    m.Tube("the black hazard band at the front", kBlack, {0, 0, -0.38}, kZ, 0.1, 0.425, 0.425, 20, false);
    m.Tube("the black hazard band at the back", kBlack, {0, 0, 0.3}, kZ, 0.1, 0.425, 0.425, 20, false);
    m.Tube("the tail cone", kYellow, {0, 0, 0.5}, kZ, 0.25, 0.42, 0.24, 20);
    for (int i = 0; i < 4; ++i) {
        // Fins stand at 45, 135, 225 and 315 degrees. Their front corner at radius 0.3 lies inside
        // the hull of 0.42, so the root is buried and no gap shows.
        const double t = M_PI / 4 + M_PI / 2 * i;
        const V out{std::cos(t), std::sin(t), 0};
        m.Note("tail fin " + std::to_string(i + 1));
        m.Flat(kBlack, {out * 0.3 + V{0, 0, 0.35}, out * 0.62 + V{0, 0, 0.78}, out * 0.24 + V{0, 0, 0.78}});
    }
    // The radiation sign: three black blades and a hub on a yellow field.
    auto trefoil = [&](const std::string& where) {
        // Drawn in the xy plane of the current matrix, facing +z, so the caller must first move
        // and turn that plane to where the sign belongs.
        m.Note("the radiation sign " + where + ": three black blades round a black hub");
        m.Colour3(kBlack);
        m.Line("gluDisk(0, 0.05, 12, 1)");
        for (int i = 0; i < 3; ++i)
            m.Line("gluPartialDisk(0.08, 0.2, 10, 1, " + N(120.0 * i) + ", 60)");
    };
    m.Line("glPushMatrix()");
    // The tail cone ends at z 0.75; the extra 0.001 keeps the sign in front of that yellow end.
    m.Translate(0, 0, 0.751);
    trefoil("on the back");
    m.Line("glPopMatrix()");
    m.Line("glPushMatrix()");
    // Clears the hull's top at 0.42 and the bands at 0.425. The field of radius 0.24 covers z
    // -0.19 to 0.29, which fits between the two bands.
    m.Translate(0, 0.43, 0.05);
    // Turns the disc's +z to +y, so the small z shift further down raises the sign above its
    // yellow field.
    m.Line("glRotate(-90, 1, 0, 0)");
    m.Note("a yellow field under the sign on top");
    m.Colour3({1.0, 0.85, 0.2});
    m.Line("gluDisk(0, 0.24, 16, 1)");
    m.Translate(0, 0, 0.002);
    trefoil("on top");
    m.Line("glPopMatrix()");
    return m;
}

Glm Rocket() {
    Glm m({"The rocket in flight: part 0, nose toward -z, 1 unit long, with four",
           "fins and a burning exhaust at the back."});
    m.Model("Part 0: the rocket");
    // Body from z -0.3 to 0.42, nose tip at -0.52 and nozzle end at 0.48 make up the full unit of
    // length. There is no Place, as the rocket is not held in the hand.
    m.Tube("the body", {0.85, 0.85, 0.82}, {0, 0, -0.3}, kZ, 0.72, 0.09, 0.09, 12, false);
    m.Tube("the red nose cone", {0.85, 0.12, 0.08}, {0, 0, -0.3}, {0, 0, -1}, 0.22, 0.09, 0, 12);
    m.Tube("the nozzle", kDark, {0, 0, 0.42}, kZ, 0.06, 0.08, 0.06, 12, false);
    for (int i = 0; i < 4; ++i) {
        const double t = M_PI / 2 * i;
        const V out{std::cos(t), std::sin(t), 0};
        m.Note("fin " + std::to_string(i + 1));
        // The root at radius 0.08 sits inside the body's 0.09, so the fins join it without a gap.
        m.Flat({0.85, 0.12, 0.08}, {out * 0.08 + V{0, 0, 0.15}, out * 0.22 + V{0, 0, 0.42}, out * 0.08 + V{0, 0, 0.42}});
    }
    m.Glow("the exhaust flame", {1.0, 0.6, 0.15}, {0, 0, 0.47}, 0.05);
    return m;
}

Glm Bomb() {
    Glm m({"The bomb the NUKE leaves: part 0, resting on the floor (y = -5 to -3),",
           "a yellow drum with hazard bands, a radiation sign on its lid and a red lamp."});
    m.Model("Part 0: the placed bomb");
    // The pieces stack upward from y -5: the plate ends at -4.8, the drum at -3.6 and the lid at
    // -3.48. Changing one height means moving all that stands above it.
    m.Tube("the black base plate on the floor", kBlack, {0, -5, 0}, kY, 0.2, 0.85, 0.8, 20);
    m.Tube("the yellow drum", kYellow, {0, -4.8, 0}, kY, 1.2, 0.7, 0.7, 20, false);
    m.Tube("the black hazard band", kBlack, {0, -4.35, 0}, kY, 0.22, 0.71, 0.71, 20, false);
    m.Tube("the lid", kGunmetal, {0, -3.6, 0}, kY, 0.12, 0.72, 0.6, 20);
    m.Note("the radiation sign on the lid: three black blades round a black hub");
    m.Line("glPushMatrix()");
    // Just above the lid's top at -3.48; after the rotation the 0.003 shift along z lifts the
    // black sign off its yellow field.
    m.Translate(0, -3.475, 0);
    m.Line("glRotate(-90, 1, 0, 0)");
    m.Colour3(kYellow);
    m.Line("gluDisk(0, 0.45, 20, 1)");
    m.Translate(0, 0, 0.003);
    m.Colour3(kBlack);
    m.Line("gluDisk(0, 0.08, 12, 1)");
    for (int i = 0; i < 3; ++i) m.Line("gluPartialDisk(0.12, 0.4, 10, 1, " + N(120.0 * i) + ", 60)");
    m.Line("glPopMatrix()");
    m.Tube("the lamp's stem", kDark, {0.45, -3.5, 0}, kY, 0.25, 0.05, 0.05, 8);
    // The stem ends at y -3.25 and the ball reaches down to -3.26, so the lamp rests on it.
    m.Glow("the red lamp", {1.0, 0.15, 0.1}, {0.45, -3.17, 0}, 0.09);
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "Data";
    // Every model is built in memory before any file is written. The braces make the vector copy
    // its entries, so Glm has to stay copyable.
    std::vector<std::pair<const char*, Glm>> models = {
        {"saw-model.glm", Saw()},           {"pistol-model.glm", Pistol()},     {"miniphazer-model.glm", MiniPhazer()},
        {"phazer-model.glm", Phazer()},     {"minigun-model.glm", MiniGun()},   {"rocketlun-model.glm", RocketLauncher()},
        {"atombomb-model.glm", AtomBomb()}, {"Missle.glm", Rocket()},           {"bomb-model.glm", Bomb()},
    };
    // The list is moved from here and must not be used afterwards. A false result becomes exit
    // status 1, which lets a build script notice the failure.
    return WriteModels(dir, std::move(models)) ? 0 : 1;
}
