#include "weapons/bonus.h"

#include <GL/gl.h>

#include "base/settings.h"
#include "res/gl_model.h"
#include "res/model_manager.h"
#include "world/level_data.h"

void weBonus::Draw() {
    // The level file may name a model that does not load: such a pick-up is
    // still there to be taken, only unseen.
    if (!model) return;
    glPushMatrix();
    glTranslatef(body.position.x, body.position.y, body.position.z);
    glRotatef(spinAngle, 0, 1, 0);
    model->DrawModel(0);
    glPopMatrix();
}

void weBonus::Update() { spinAngle += gSettings.gameSpeed; }

void weAmmo::Setup(int32_t weaponSlot_, int32_t rounds, std::string modelPath) {
    weaponSlot = weaponSlot_;
    amount = rounds;
    model = gModelManager.Get(modelPath);
    kind = kBonusAmmo;
}

void weHealth::Setup(float amount_, std::string modelPath) {
    amount = amount_;
    model = gModelManager.Get(modelPath);
    kind = kBonusHealth;
}

void weArmor::Setup(float amount_, std::string modelPath) {
    amount = amount_;
    model = gModelManager.Get(modelPath);
    kind = kBonusArmour;
}
