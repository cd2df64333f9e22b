// Shared by the projectile tests: a grid in memory, targets as bare bodies,
// and what the projectiles left in the effect list.
#pragma once

#include <vector>

#include "actors/thing.h"
#include "effects/effect.h"
#include "effects/effect_list.h"
#include "effects/sprite.h"
#include "base/math_vector.h"
#include "support/fixtures.h"
#include "weapons/bullet.h"
#include "weapons/bullet_list.h"
#include "world/grid_fixture.h"

struct SpriteSeen {
    mathVector at;
    float red, green, blue;
};

// The sprites in the effect list, in list order.
inline std::vector<SpriteSeen> Sprites() {
    std::vector<SpriteSeen> seen;
    for (size_t i = 0; i < gEffectList.Count(); ++i)
        if (auto* s = dynamic_cast<specSprite*>(gEffectList.At(i)))
            seen.push_back({s->position, s->red, s->green, s->blue});
    return seen;
}

// How many effects of kind T the list holds.
template <class T>
size_t EffectCount() {
    size_t n = 0;
    for (size_t i = 0; i < gEffectList.Count(); ++i) n += dynamic_cast<T*>(gEffectList.At(i)) != nullptr;
    return n;
}
inline size_t RayCount() { return EffectCount<specRay>(); }
inline size_t ExplodeCount() { return EffectCount<specExplode>(); }

inline mathBody Target(mathVector at, float radius = 3.0f) { return Body(at, at, radius); }

inline void ExpectNearVec(const mathVector& v, const mathVector& want, float tol = 1e-4f) {
    EXPECT_NEAR(v.x, want.x, tol);
    EXPECT_NEAR(v.y, want.y, tol);
    EXPECT_NEAR(v.z, want.z, tol);
}

// A projectile made the way every creator makes it: Init, then damage and
// owner, then handed to the list.
template <class T>
T* Launch(mathVector origin, mathVector direction, float param, float damage, gameThing* owner = nullptr) {
    auto* b = new T();
    b->Init(origin, direction, param);
    b->damage = damage;
    b->owner = owner;
    gBulletList.Add(b);
    return b;
}
