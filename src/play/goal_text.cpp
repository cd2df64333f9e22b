#include "play/goal_text.h"

#include <algorithm>
#include <vector>

#include "actors/player.h"
#include "base/settings.h"
#include "base/text.h"
#include "world/level.h"

namespace {

// A weapon's name as the object of "zdobądź" or "zanieś", by its slot.
std::string WeaponObject(int32_t slot) {
    switch (slot) {
    case 0: return CP("piłę");
    case 1: return CP("pistolet");
    case 3: return CP("mini phazer");
    case 4: return CP("minigun");
    case 5: return CP("wyrzutnię rakiet");
    case 7: return CP("phazer");
    case 9: return CP("bombę atomową");
    default: return CP("broń");
    }
}

}  // namespace

std::string GoalText(const GLevelGoal& goal, int32_t all) {
    std::vector<std::string> parts;
    const uint32_t f = goal.flags;
    // A weapon that must be held on the exit reads as one errand.
    const bool carry = all && (f & kGoalInBlock) && (f & kGoalWeapon);
    if (f & kGoalNoneNear) parts.push_back(CP("pokonaj wszystkich wrogów"));
    if (carry) parts.push_back(CP("zanieś ") + WeaponObject(goal.weaponSlot) + CP(" do wyjścia"));
    else {
        if (f & kGoalInBlock) parts.push_back(CP("dojdź do wyjścia"));
        if (f & kGoalWeapon) parts.push_back(CP("zdobądź ") + WeaponObject(goal.weaponSlot));
    }
    if (f & kGoalActorDead) parts.push_back(CP("pokonaj ") + goal.actorName);
    if (f & kGoalPlayerDead) parts.push_back(CP("zgiń"));
    if (parts.empty()) return {};
    std::string text = CP("Cel: ") + parts[0];
    for (size_t i = 1; i < parts.size(); ++i) text += (all ? " i " : " lub ") + parts[i];
    return text;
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
