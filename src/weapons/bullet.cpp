#include "weapons/bullet.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/settings.h"
#include "audio/sound.h"
#include "effects/effect.h"
#include "effects/effect_list.h"
#include "effects/sprite.h"
#include "res/gl_model.h"
#include "res/model_manager.h"
#include "weapons/bullet_list.h"
#include "actors/actor_collision.h"
#include "world/level.h"

namespace {

// A sprite handed to the effect list, which may refuse it under its cap.
void PlaceSprite(mathVector at, float r, float g, float b) {
    auto* s = new specSprite();
    s->Init(at, r, g, b);
    gEffectList.Add(s);
}

// One quadric for every plain bullet: a GLU quadric is client-side state,
// so it outlives GL contexts and is made once, not per bullet per frame.
GLUquadric* BulletQuadric() {
    static std::unique_ptr<GLUquadric, void (*)(GLUquadric*)> q(gluNewQuadric(), gluDeleteQuadric);
    return q.get();
}

float Speed() { return gSettings.gameSpeed; }

// A saw strike reaches this far from the owner's point, whatever the size
// of what it strikes.
constexpr float kSawReach = 5.0f;

}  // namespace

float ArmourFactor(float armour) { return 1.0f - armour * 0.5f / 100.0f; }

weBullet::weBullet() { body.radius = 3.0f; }

bool weBullet::IsOwnOrNone(const mathBody* target) const {
    return !target || (owner && target == &owner->body);
}

void weBullet::Init(mathVector origin, mathVector direction, float speed) {
    velocity = direction * speed;
    body.position = origin + direction * 1.5f;
    body.nextPosition = body.position;
    body.radius = 0.1f;
}

void weBullet::Update() {
    if (Collide(body, gLevel.CellAt(body.position), false)) {
        // The tail stays; the head rests on the wall, where the puff goes.
        hit = true;
        gSound.Play(SoundId::WallHit, body.nextPosition);
    } else {
        body.position = body.nextPosition;
        body.nextPosition = body.position + velocity * Speed();
        if (!gLevel.CellAt(body.position)) hit = true;
    }
    if (hit) Die();
}

float weBullet::Hit(const mathBody* target, float armour) {
    if (IsOwnOrNone(target)) return 0;
    if (!SegmentNearBody(*target, body)) return 0;
    // Not removed here: the same step tests it against the other actors,
    // and the next Update ends it.
    hit = true;
    return damage * ArmourFactor(armour);
}

namespace {

// The square of half a side around `at`.
ReachBox Around(mathVector at, float half) {
    return {at.x - half, at.z - half, at.x + half, at.z + half};
}

}  // namespace

Reach weBullet::ReachOf(ReachBox& box) const {
    const mathVector& a = body.position;
    const mathVector& b = body.nextPosition;
    box = {std::min(a.x, b.x), std::min(a.z, b.z), std::max(a.x, b.x), std::max(a.z, b.z)};
    return Reach::Box;
}

void weBullet::Draw() {
    glPushMatrix();
    glDisable(GL_TEXTURE_2D);
    glColor3f(0.5f, 0.5f, 0.5f);
    glTranslatef(body.position.x, body.position.y, body.position.z);
    gluSphere(BulletQuadric(), 0.1, 8, 8);
    glColor3f(1, 1, 1);
    glEnable(GL_TEXTURE_2D);
    glPopMatrix();
}

void weBullet::Die() {
    PlaceSprite(body.nextPosition, 0.5f, 0.5f, 0.5f);
    dead = true;
}

// --- the ray ---

void weBullRay::Init(mathVector origin, mathVector direction, float) {
    body.position = origin + direction * 1.5f;
    velocity = direction;
    body.radius = 0.1f;
    dead = false;
    // The beam traces to the first wall; its ends are read before the list
    // takes it, which may destroy it at once under the effect cap.
    auto* ray = new specRay();
    ray->Init(body.position, direction);
    body.position = ray->start;
    body.nextPosition = ray->end;
    gEffectList.Add(ray);
    PlaceSprite(body.nextPosition - direction * 0.2f, 1.0f, 0.8f, 0.0f);
}

void weBullRay::Update() { dead = true; }

float weBullRay::Hit(const mathBody* target, float armour) {
    if (IsOwnOrNone(target)) return 0;
    if (!SegmentNearBody(*target, body)) return 0;
    // No `hit`: the beam goes on through every target on it.
    PlaceSprite(target->nextPosition, 1.0f, 2.0f, 0.0f);
    return damage * ArmourFactor(armour);
}

// --- the rocket ---

void weBullRocket::Init(mathVector origin, mathVector direction, float speed) {
    body.position = origin + direction * 3.0f;
    velocity = direction * speed;
    // Measured from the launch point, so the first step starts a little
    // behind the tail.
    body.nextPosition = origin + velocity;
    heading = HeadingTo(body.position, body.nextPosition);
    smokeTimer = 0;
    body.radius = 0.3f;
    glEnable(GL_LIGHT0);
    model = gModelManager.Get("Data/Missle.glm");
}

void weBullRocket::Update() {
    if (Collide(body, gLevel.CellAt(body.position), false)) {
        hit = true;
    } else {
        body.position = body.nextPosition;
        body.nextPosition = body.position + velocity * Speed();
        smokeTimer += Speed();
        if (smokeTimer > 3) {
            smokeTimer = 0;
            // A puff one unit behind the rocket; a rocket at rest has no
            // behind and leaves none.
            if (velocity.LengthSq() > 0) {
                mathVector back = velocity;
                PlaceSprite(body.position - back.Normalize(), 1.0f, 0.7f, 0.0f);
            }
        }
        if (!gLevel.CellAt(body.position)) hit = true;
    }
    if (hit)
        Die();
    else
        gSound.Loop(SoundId::RocketFlight, this, body.position);
}

void weBullRocket::Draw() {
    if (!model) return;
    glPushMatrix();
    glTranslatef(body.position.x, body.position.y, body.position.z);
    glRotatef(heading, 0, 1, 0);
    glRotatef(180, 0, 1, 0);
    model->DrawModel(0);
    glPopMatrix();
}

void weBullRocket::Die() {
    dead = true;
    auto* blast = new weBullExplode();
    blast->owner = nullptr;
    blast->playerShot = playerShot;
    blast->damage = damage / 10.0f;
    blast->maxRadius = kRocketBlastRadius;
    blast->Init(body.position, velocity, kRocketBlastGrowth);
    gBulletList.Add(blast);
    gSound.Play(SoundId::Explosion, body.position);
    glDisable(GL_LIGHT0);
}

// --- the explosion ---

void weBullExplode::Init(mathVector origin, mathVector, float g) {
    blastRadius = 0;
    steps = 0;
    growth = g;
    body.position = body.nextPosition = origin;
    glEnable(GL_LIGHT1);
    auto* sphere = new specExplode();
    sphere->Init(origin, maxRadius, growth);
    gEffectList.Add(sphere);
}

void weBullExplode::Update() {
    // Counted in steps whatever the speed factor: a rocket's blast lasts 30
    // steps (12 / 0.4), a bomb's 96 (48 / 0.5). The radius is the step count
    // times the growth rather than a running sum: thirty single-precision
    // additions of 0.4 stay just short of 12 and would give a 31st step.
    ++steps;
    blastRadius = growth * static_cast<float>(steps);
    if (blastRadius >= 0.8f * maxRadius) {
        dead = true;
        glDisable(GL_LIGHT1);
    }
}

float weBullExplode::Hit(const mathBody* target, float armour) {
    if (IsOwnOrNone(target)) return 0;
    const float d = Distance(body.position, target->nextPosition);
    if (!(blastRadius + target->radius > d)) return 0;
    float factor = ArmourFactor(armour);
    if (d < blastRadius / 2 + target->radius) factor *= 2;
    return Speed() * damage * factor;
}

Reach weBullExplode::ReachOf(ReachBox& box) const {
    // A radius below 0 still strikes bodies whose own radius makes up for it.
    box = Around(body.position, std::fabs(blastRadius));
    return Reach::Box;
}

// --- the saw ---

void weBullSaw::Init(mathVector origin, mathVector direction, float speed) {
    weBullet::Init(origin, direction, speed);
    body.position = origin;
    body.nextPosition = origin + direction;
    body.radius = 0.5f;
}

void weBullSaw::Update() { dead = true; }

Reach weBullSaw::ReachOf(ReachBox& box) const {
    box = Around(body.position, kSawReach);
    return Reach::Box;
}

float weBullSaw::Hit(const mathBody* target, float armour) {
    if (IsOwnOrNone(target)) return 0;
    if (!(DistanceSq(target->nextPosition, body.position) < kSawReach * kSawReach)) return 0;
    dead = true;
    return damage * ArmourFactor(armour);
}

// --- the bomb ---

void weBullBomb::Init(mathVector origin, mathVector, float f) {
    body.position = body.nextPosition = origin;
    fuse = f;
    fuseTimer = 0;
    model = gModelManager.Get("Data/bomb-model.glm");
}

void weBullBomb::Update() {
    fuseTimer += Speed();
    if (fuseTimer < fuse) return;
    dead = true;
    auto* blast = new weBullExplode();
    blast->owner = nullptr;
    blast->playerShot = playerShot;
    blast->damage = damage;
    blast->maxRadius = kBombBlastRadius;
    blast->Init(body.position, velocity, kBombBlastGrowth);
    gBulletList.Add(blast);
    gSound.Play(SoundId::Nuke, body.position);
}

void weBullBomb::Draw() {
    if (!model) return;
    glPushMatrix();
    glTranslatef(body.position.x, body.position.y, body.position.z);
    model->DrawModel(0);
    glPopMatrix();
}
