#include "actors/enemy.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>

#include "actors/definition_file.h"
#include "actors/player.h"
#include "base/log_file.h"
#include "base/settings.h"
#include "base/text.h"
#include "audio/sound.h"
#include "effects/effect.h"
#include "effects/effect_list.h"
#include "effects/flash.h"
#include "res/gl_model.h"
#include "base/difficulty.h"
#include "base/line_reader.h"
#include "res/model_manager.h"
#include "weapons/bullet.h"
#include "weapons/bullet_list.h"

namespace {

constexpr float kDyingBlastRadius = 5.0f;
constexpr float kDyingBlastGrowth = 0.1f;
constexpr float kTargetMarkRadius = 0.5f;

void LogError(const std::string& defPath, const std::string& text) {
    gLogFile.Error("ENEMY( " + defPath + text);
}

}  // namespace

bool gameEnemy::LoadDefinition(const std::string& path) {
    if (path.empty()) {
        LogError(defPath, CP(" ): Ciąg znaków jest pusty"));
        return false;
    }
    const FileHandle f = OpenForReading(path);
    if (!f) {
        LogError(defPath, CP(" ): Niewłaściwa ścieżka, lub plik nie istnieje"));
        return false;
    }
    if (defLoaded) {
        gLogFile.Message("ENEMY( " + defPath + CP(" ): Przeładowanie na: ") + path);
        model = nullptr;
    }
    defPath = path;
    EnemyDefinition d;
    {
        LineReader in(f.get(), kEnemyDefLines, 4096);
        d = ParseEnemyDefinition(in);
    }
    ApplyDefinition(d);
    defLoaded = true;
    return true;
}

void gameEnemy::ApplyDefinition(const EnemyDefinition& d) {
    name = d.name;
    rotatingPart = d.rotatingPart;
    body.radius = d.radius;
    weaponType = d.weaponType;
    muzzleDistance = d.muzzleDistance;
    muzzleHeight = d.muzzleHeight;
    muzzleAngle = d.muzzleAngle;
    health = d.health;
    // The level resets every enemy right after loading it, and the reset
    // fills health up to maxHealth, so a health line that set health alone
    // would never show: every enemy would start with 100. We let a positive,
    // finite health line set maxHealth too, so an enemy type's toughness is
    // its file's to say. A missing, zero, negative or non-finite line keeps
    // the new enemy's 100: a short file must not give an enemy that is dead
    // (or unkillable) before it ever moves.
    if (d.health > 0 && std::isfinite(d.health)) maxHealth = d.health;
    armour = d.armour;
    behaviour = d.behaviour;
    model = gModelManager.Get(d.modelPath);
    fireInterval = d.fireInterval;
    // Primed, so the first shot comes as soon as the enemy attacks (on easy,
    // whose interval is longer, after the extra part of it).
    fireTimer = d.fireInterval;
}

void gameEnemy::OnDying() {
    auto* blast = new specExplode();
    blast->Init(body.position, kDyingBlastRadius, kDyingBlastGrowth);
    gEffectList.Add(blast);
    gSound.Play(SoundId::EnemyDeath, body.position);
}

void gameEnemy::OnDead() { gPlayer.notices.score += 1; }

void gameEnemy::FireAt(mathVector point) {
    if (dying) return;
    fireTimer += gSettings.gameSpeed;
    if (fireTimer < fireInterval * CurrentDifficulty().fireInterval) return;
    fireTimer = 0;
    // The muzzle is placed by the player's heading rule (sin, -cos) while
    // the enemy faces (-sin, -cos); the shot still flies from that point to
    // the aimed one.
    const float a = (angle + muzzleAngle) * kDegToRad;
    const mathVector muzzle =
        body.position + mathVector(std::sin(a) * muzzleDistance, muzzleHeight, -std::cos(a) * muzzleDistance);
    mathVector dir = point - muzzle;
    const float length = dir.Length();
    // A point on the muzzle itself has no direction: shoot straight ahead
    // rather than send a projectile with no (or a NaN) velocity.
    if (length > 0 && std::isfinite(length))
        dir = dir / length;
    else
        dir = UnitDirection(-angle);

    weBullet* shot = nullptr;
    float launch = 0, damage = 0;
    switch (weaponType) {
    case kEnemyBullet: shot = new weBullet(); launch = 1.0f; damage = 1; break;
    case kEnemyRay:
    case kEnemyRay2: shot = new weBullRay(); launch = 0; damage = 50; break;
    case kEnemyRocket: shot = new weBullRocket(); launch = 0.2f; damage = 10; break;
    default: return;  // no weapon: the timer has still been reset
    }
    shot->Init(muzzle, dir, launch);
    shot->damage = damage * CurrentDifficulty().enemyDamage;
    // The flash shows just outside the body along the shot: at the muzzle
    // itself, inside the model, it would be hidden.
    muzzleFlash = kMuzzleFlashSteps;
    muzzleOffset = muzzle - body.position + dir * body.radius;
    shot->owner = this;
    gBulletList.Add(shot);
    gSound.Play(SoundId::EnemyShot, muzzle);
}

void gameEnemy::DrawParts() {
    if (!model) return;
    const uint32_t parts = model->GetModelCount();
    for (uint32_t i = 0; i < parts; ++i) {
        if (static_cast<int64_t>(i) == rotatingPart) {
            glPushMatrix();
            glRotatef(angle, 0, 1, 0);
            model->DrawModel(i);
            glPopMatrix();
        } else {
            model->DrawModel(i);
        }
    }
}

void gameEnemy::DrawFeedback() {
    if (dying) return;  // fading out, with blending of its own
    if (hurtTint > 0) {
        // The model again with only its red added onto itself: a red tint
        // whatever colours its lists set.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glColorMask(GL_TRUE, GL_FALSE, GL_FALSE, GL_FALSE);
        DrawParts();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    if (muzzleFlash > 0) DrawFlash(muzzleOffset, 1.2f, 1.0f, 0.8f, 0.4f);
}

void gameEnemy::Draw() {
    if (dead) return;
    glPushMatrix();
    if (dying) {
        // Fades out over the death delay.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, 1 - deathCounter / deathDelay);
    }
    glTranslatef(body.position.x, body.position.y, body.position.z);
    DrawParts();
    if (gSettings.feedback) DrawFeedback();
    if (gSettings.reflections) {
        // The floor's mirror image. Unlike the shared mirrored pass, the
        // front face stays as it is for the enemies' copy.
        glPushMatrix();
        glTranslatef(0, -10, 0);
        glScalef(1, -1, 1);
        glDisable(GL_CLIP_PLANE0);
        glEnable(GL_CLIP_PLANE1);
        DrawParts();
        glDisable(GL_CLIP_PLANE1);
        glEnable(GL_CLIP_PLANE0);
        glPopMatrix();
    }
    if (dying) {
        glDisable(GL_BLEND);
        glColor4f(1, 1, 1, 1);
    }
    glPopMatrix();

    if (gSettings.showAITarget) {
        GLUquadric* q = gluNewQuadric();
        if (q) {
            glPushMatrix();
            glTranslatef(targetPoint.x, targetPoint.y, targetPoint.z);
            gluSphere(q, kTargetMarkRadius, 32, 32);
            glPopMatrix();
            gluDeleteQuadric(q);
        }
    }
}
