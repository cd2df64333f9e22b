// Pick-ups: models lying in the level that give the player rounds for one
// weapon, health or armour when it walks into them. The level loader makes
// them (Setup, then the position), the pick-up list owns them, and the
// player's TakeBonus decides whether one is taken. Taking is final.
#pragma once

#include <cstdint>
#include <string>

#include "actors/thing.h"

class GLModel;

class weBonus : public Dummy {
public:
    weBonus() = default;
    virtual ~weBonus() = default;
    weBonus(const weBonus&) = delete;
    weBonus& operator=(const weBonus&) = delete;

    // --- virtual operations, in slot order ---
    // The model's part 0 at the position, turned by spinAngle about +y;
    // nothing without a model.
    virtual void Draw();
    // One step of the turn: a degree per step at game speed 1, never wrapped.
    virtual void Update();

    mathBody body;           // position: the centre of its cell, y 0
    float spinAngle = 0;     // degrees
    int32_t kind = 0;        // kBonusAmmo, kBonusHealth, kBonusArmour; 0 when bare
    GLModel* model = nullptr;  // shared from the model cache, never freed here
    bool taken = false;      // the list destroys it in the same step
};

class weAmmo : public weBonus {
public:
    // Rounds for the player's weapon of slot `weaponSlot`. The slot is not
    // checked: one that holds no weapon (2, 6, 8, or outside 0..9) makes a
    // pick-up that is never taken.
    void Setup(int32_t weaponSlot, int32_t rounds, std::string modelPath);

    int32_t weaponSlot = 0;
    int32_t amount = 0;      // rounds
};

class weHealth : public weBonus {
public:
    void Setup(float amount, std::string modelPath);

    float amount = 0;
};

class weArmor : public weBonus {
public:
    void Setup(float amount, std::string modelPath);

    float amount = 0;
};
