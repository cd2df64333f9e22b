#include "play/goal_text.h"

#include <algorithm>
#include <vector>

#include "actors/player.h"
#include "base/settings.h"
#include "base/text.h"
#include "base/translation.h"
#include "world/level.h"

namespace {

// A weapon's name as the object of "zdobądź" or "zanieś", by its slot.
std::string WeaponObject(int32_t slot) {
    switch (slot) {
    case 0: return TR("piłę");
    case 1: return TR("pistolet");
    case 3: return TR("mini phazer");
    case 4: return TR("minigun");
    case 5: return TR("wyrzutnię rakiet");
    case 7: return TR("phazer");
    case 9: return TR("bombę atomową");
    default: return TR("broń");
    }
}

}  // namespace

std::string GoalText(const GLevelGoal& goal, int32_t all) {
    std::vector<std::string> parts;
    const uint32_t f = goal.flags;
    // A weapon that must be held on the exit reads as one errand.
    const bool carry = all && (f & kGoalInBlock) && (f & kGoalWeapon);
    if (f & kGoalNoneNear) parts.push_back(TR("pokonaj wszystkich wrogów"));
    if (carry) parts.push_back(TRF("zanieś %s do wyjścia", WeaponObject(goal.weaponSlot)));
    else {
        if (f & kGoalInBlock) parts.push_back(TR("dojdź do wyjścia"));
        if (f & kGoalWeapon) parts.push_back(TRF("zdobądź %s", WeaponObject(goal.weaponSlot)));
    }
    if (f & kGoalActorDead) parts.push_back(TRF("pokonaj %s", goal.actorName));
    if (f & kGoalPlayerDead) parts.push_back(TR("zgiń"));
    if (parts.empty()) return {};
    std::string text = parts[0];
    for (size_t i = 1; i < parts.size(); ++i) text = all ? TRF("%s i %s", text, parts[i]) : TRF("%s lub %s", text, parts[i]);
    return TRF("Cel: %s", text);
}

void AnnounceGoal() {
    if (!gSettings.feedback || !gLevel.IsLoaded()) return;
    const std::string text = GoalText(gLevel.winGoal, gLevel.winAll);
    if (text.empty()) return;
    // Centred in the upper third, clear of the pick-up lines at the bottom;
    // a long goal is drawn smaller so that it fits the screen's width
    // (centring counts 16 units a character).
    const float scale = std::min(1.2f, 780.0f / (16.0f * static_cast<float>(text.size())));
    gPlayer.notices.AddMessage(text, 6000, -1, 150, scale, scale, 1.0f, 0.9f, 0.4f);
}
