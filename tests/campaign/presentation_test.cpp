// How the campaign presents itself: the goal line a level opens with, the
// marked exit, the fight's feedback and the result page after a won level.
// All of it is drawn only: what the game does stays as it was (the
// timedemo test compares a whole run with the feedback drawn and not).
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "actors/actor_list.h"
#include "actors/enemy.h"
#include "actors/player.h"
#include "app/entry.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "base/frame_clock.h"
#include "base/game_random.h"
#include "base/platform/key_codes.h"
#include "base/settings.h"
#include "base/text.h"
#include "effects/flash.h"
#include "play/goal_text.h"
#include "support/fixtures.h"
#include "support/screen_text.h"
#include "ui/campaign.h"
#include "ui/gui.h"
#include "weapons/bullet.h"
#include "weapons/bullet_list.h"
#include "weapons/weapon.h"
#include "world/level.h"

namespace {

using Image = std::vector<std::array<uint8_t, 4>>;

// The campaign in menu order, with the goal each level states.
struct CampaignLevel {
    const char* file;
    const char* goal;  // UTF-8
};
const CampaignLevel kCampaign[] = {
    {"Data/Levels/training.lev", "Cel: zanieś piłę do wyjścia"},
    {"Data/Levels/arsenal.lev", "Cel: dojdź do wyjścia"},
    {"Data/Levels/warehouse.lev", "Cel: dojdź do wyjścia"},
    {"Data/Levels/outpost.lev", "Cel: pokonaj wszystkich wrogów lub dojdź do wyjścia"},
    {"Data/Levels/lab.lev", "Cel: dojdź do wyjścia"},
    {"Data/Levels/colosseum.lev", "Cel: pokonaj wszystkich wrogów"},
};

// Steps nobody plays: the player stands still.
class IdleSource : public CommandSource {
public:
    PlayerCommand Next() override { return PlayerCommand{}; }
};

class PresentationTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_EQ(chdir(SourcePath("").c_str()), 0);
        gFrameClock = FrameClock{};  // fps 0: every frame runs 60 steps
        SetProgressPath("");         // no progress of a player's, none written
        InitEngine();
        gGUI.menu.Hide();
        gGUI.console.consoleShown = false;
    }
    void TearDown() override {
        commandSource = nullptr;
        ASSERT_EQ(chdir(dir.c_str()), 0);
        GLTest::TearDown();
    }
    void Start(const std::string& level) {
        gRandom.Seed(2026);
        gPlayer.notices.messages.clear();
        StartLevel(level);
        ASSERT_TRUE(gLevel.IsLoaded()) << level;
        gGUI.menu.Hide();
        gGUI.console.consoleShown = false;
    }
    // The world as the frame draws it, read back (rows from the bottom).
    static Image World() {
        RenderScene();
        Image image(kSize * kSize);
        glFinish();
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
        return image;
    }
    // The world drawn with the feedback off, then on.
    static std::pair<Image, Image> WorldOffAndOn() {
        gSettings.feedback = false;
        Image off = World();
        gSettings.feedback = true;
        Image on = World();
        return {off, on};
    }
    static void StandAt(mathVector p, float heading) {
        gPlayer.body.position = gPlayer.body.nextPosition = p;
        gPlayer.angle = heading;
    }
};

// The lines, for a failure's message.
std::string Lines(const std::vector<PrintedText>& texts) {
    std::string all;
    for (const PrintedText& t : texts) all += "[" + t.text + "] ";
    return all;
}

// Pixels in which channel `c` of `b` is at least `by` above that of `a`.
int Raised(const Image& a, const Image& b, int c, int by) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += b[i][c] - a[i][c] >= by;
    return n;
}
// Pixels in which any channel of `b` is below that of `a`.
int Darkened(const Image& a, const Image& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += b[i][0] < a[i][0] || b[i][1] < a[i][1] || b[i][2] < a[i][2];
    return n;
}

TEST(GoalText, EveryConditionIsSaidAndJoinedByItsMode) {
    struct Case {
        uint32_t flags;
        int32_t all;
        int32_t slot;
        const char* actor;
        const char* text;  // UTF-8
    } cases[] = {
        {kGoalInBlock, 0, 0, "", "Cel: dojdź do wyjścia"},
        {kGoalNoneNear, 1, 0, "", "Cel: pokonaj wszystkich wrogów"},
        // The weapon on the exit, both needed: one errand.
        {kGoalInBlock | kGoalWeapon, 1, 0, "", "Cel: zanieś piłę do wyjścia"},
        {kGoalInBlock | kGoalWeapon, 1, 9, "", "Cel: zanieś bombę atomową do wyjścia"},
        // Either one: two ways to win.
        {kGoalInBlock | kGoalWeapon, 0, 5, "", "Cel: dojdź do wyjścia lub zdobądź wyrzutnię rakiet"},
        {kGoalWeapon, 0, 2, "", "Cel: zdobądź broń"},  // a slot no weapon has
        {kGoalNoneNear | kGoalActorDead, 1, 0, "Strażnik", "Cel: pokonaj wszystkich wrogów i pokonaj Strażnik"},
        {kGoalPlayerDead, 0, 0, "", "Cel: zgiń"},
        {0, 1, 0, "", ""},
    };
    for (const Case& c : cases) {
        GLevelGoal goal;
        goal.flags = c.flags;
        goal.weaponSlot = c.slot;
        goal.actorName = cp1250(c.actor);
        EXPECT_EQ(GoalText(goal, c.all), cp1250(c.text)) << c.text;
    }
}

TEST_F(PresentationTest, EveryCampaignLevelOpensWithItsGoalOnlyWithHintsOn) {
    // The table is the campaign: a level added to the menu needs its row.
    std::vector<std::string> files;
    for (const CampaignLevel& l : kCampaign) files.push_back(l.file);
    ASSERT_EQ(CampaignLevels(), files);
    for (const CampaignLevel& l : kCampaign) {
        SCOPED_TRACE(l.file);
        gSettings.feedback = false;
        Start(l.file);
        EXPECT_TRUE(gPlayer.notices.messages.empty()) << "the classic start says nothing";
        gSettings.feedback = true;
        Start(l.file);
        ASSERT_EQ(gPlayer.notices.messages.size(), 1u);
        EXPECT_EQ(gPlayer.notices.messages[0].text, cp1250(l.goal));
        // The GUI takes it like a pick-up's line and prints it.
        gGUI.messages.clear();
        gGUI.ReadPlay(gPlayer.notices);
        EXPECT_TRUE(Printed(CaptureTexts([] { gGUI.DrawOverlay(); }), cp1250(l.goal)));
    }
}

TEST_F(PresentationTest, TheExitGlowsSeenFromTheCellBeforeIt) {
    int marked = 0;
    for (const CampaignLevel& l : kCampaign) {
        SCOPED_TRACE(l.file);
        Start(l.file);
        if (!(gLevel.winGoal.flags & kGoalInBlock)) {
            EXPECT_EQ(gLevel.winMarkList, 0u) << "no exit, no marking";
            continue;
        }
        ++marked;
        // Nobody in the way: only the marking is looked at.
        gActorList.RemoveNonPlayers();
        const uint32_t exit = gLevel.winGoal.block, row = exit / gLevel.cols, col = exit % gLevel.cols;
        const int32_t bits = gLevel.cells[exit].wallBits;
        // An open side of the exit cell, the neighbour there and the heading
        // that looks from it into the exit.
        struct Side {
            int32_t wall;
            bool exists;
            uint32_t cell;
            float heading;
        } sides[] = {
            {kWallPlusZ, row > 0, exit - gLevel.cols, 0},
            {kWallMinusZ, row + 1 < gLevel.rows, exit + gLevel.cols, 180},
            {kWallMinusX, col > 0, exit - 1, 90},
            {kWallPlusX, col + 1 < gLevel.cols, exit + 1, 270},
        };
        const Side* open = nullptr;
        for (const Side& s : sides)
            if (s.exists && !(bits & s.wall) && !open) open = &s;
        ASSERT_NE(open, nullptr);
        StandAt(gLevel.CellPosition(open->cell), open->heading);
        const Image with = World();
        const unsigned list = gLevel.winMarkList;
        gLevel.winMarkList = 0;
        const Image without = World();
        gLevel.winMarkList = list;
        EXPECT_GT(Raised(without, with, 1, 25), kSize * kSize / 10) << "a glow fills much of the view";
        EXPECT_EQ(Darkened(without, with), 0) << "the marking only adds light";
    }
    EXPECT_EQ(marked, 5);
}

TEST_F(PresentationTest, ThePlayersShotFlashesAtTheMuzzleWithFeedbackOn) {
    Start("Data/Levels/arsenal.lev");
    gActorList.RemoveNonPlayers();
    weWeapon* pistol = gPlayer.WeaponAt(1);
    ASSERT_NE(pistol, nullptr);
    pistol->Init();
    pistol->owned = true;
    gPlayer.SelectSlot(1);
    PlayerCommand fire;
    fire.fireHeld = fire.firePressed = true;
    int steps = 0;
    while (pistol->muzzleFlash == 0 && steps++ < 100) {
        UpdateStep(fire);
        fire.firePressed = false;
    }
    ASSERT_EQ(pistol->muzzleFlash, kMuzzleFlashSteps) << "a shot starts the flash";
    const auto [off, on] = WorldOffAndOn();
    EXPECT_GT(Raised(off, on, 0, 40), 4) << "the flash lights the view";
    EXPECT_EQ(Darkened(off, on), 0);
    for (int i = 0; i < kMuzzleFlashSteps; ++i) UpdateStep(PlayerCommand{});
    EXPECT_EQ(pistol->muzzleFlash, 0) << "a few steps, then it is gone";
    const auto [offLater, onLater] = WorldOffAndOn();
    EXPECT_EQ(offLater, onLater);
}

TEST_F(PresentationTest, AnEnemysShotFlashesAndAHitEnemyTints) {
    Start("Data/Levels/warehouse.lev");
    gameEnemy* enemy = nullptr;
    for (size_t i = 0; i < gActorList.Size(); ++i)
        if (!enemy && gActorList[i]->kind == kKindEnemy) enemy = dynamic_cast<gameEnemy*>(gActorList[i]);
    ASSERT_NE(enemy, nullptr);
    // The enemy a cell ahead of the player's start, the player looking at it.
    StandAt(gLevel.CellPosition(1), 0);
    enemy->body.position = enemy->body.nextPosition = gLevel.CellPosition(7);
    enemy->angle = 180;

    const size_t shots = gBulletList.Size();
    enemy->fireTimer = enemy->fireInterval;
    enemy->FireAt(gPlayer.body.position);
    ASSERT_EQ(gBulletList.Size(), shots + 1);
    EXPECT_EQ(enemy->muzzleFlash, kMuzzleFlashSteps);
    auto [off, on] = WorldOffAndOn();
    EXPECT_GT(Raised(off, on, 0, 40), 5) << "the enemy's muzzle flashes";
    EXPECT_EQ(Darkened(off, on), 0);

    enemy->muzzleFlash = 0;
    enemy->hurtTint = kHurtTintSteps;
    std::tie(off, on) = WorldOffAndOn();
    EXPECT_GT(Raised(off, on, 0, 20), 20) << "the hit enemy turns red";
    EXPECT_EQ(Raised(off, on, 1, 1) + Raised(off, on, 2, 1), 0) << "only red is added";
    enemy->FadeFeedback();
    EXPECT_EQ(enemy->hurtTint, kHurtTintSteps - 1);
}

TEST_F(PresentationTest, OnlyThePlayersHitsMarkTheCrosshair) {
    Start("Data/Levels/warehouse.lev");
    gameThing* enemy = nullptr;
    for (size_t i = 0; i < gActorList.Size(); ++i)
        if (!enemy && gActorList[i]->kind == kKindEnemy) enemy = gActorList[i];
    ASSERT_NE(enemy, nullptr);
    StandAt(enemy->body.position + mathVector(0, 0, 20), 0);
    struct Case {
        bool playerShot;
        bool marked;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerShot);
        gBulletList.Clear();
        gPlayer.notices.hitMarked = false;
        enemy->hurtTint = 0;
        const float health = enemy->health;
        // A shot crossing the enemy in this step.
        auto* shot = new weBullet();
        shot->Init(enemy->body.nextPosition, mathVector(0, 0, -1), 1.0f);
        shot->body.position = enemy->body.nextPosition + mathVector(0, 0, 1);
        shot->body.nextPosition = enemy->body.nextPosition - mathVector(0, 0, 1);
        shot->damage = 1;
        shot->playerShot = c.playerShot;
        gBulletList.Add(shot);
        gActorList.UpdateAll();
        EXPECT_LT(enemy->health, health) << "the shot struck";
        EXPECT_EQ(enemy->hurtTint, kHurtTintSteps);
        EXPECT_EQ(gPlayer.notices.hitMarked, c.marked);
    }

    // The GUI shows the mark for a few frames, as red strokes round the
    // crosshair's centre, only with feedback on.
    auto centreRed = [] {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gGUI.DrawOverlay();
        glFinish();
        int red = 0;
        for (int y = kSize / 2 - 8; y < kSize / 2 + 8; ++y)
            for (int x = kSize / 2 - 8; x < kSize / 2 + 8; ++x) {
                std::array<uint8_t, 4> px{};
                glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
                red += px[0] > 150 && px[1] < 120;
            }
        return red;
    };
    gPlayer.notices.hitMarked = true;
    gGUI.ReadPlay(gPlayer.notices);
    EXPECT_FALSE(gPlayer.notices.hitMarked) << "taken once";
    gSettings.feedback = false;
    EXPECT_EQ(centreRed(), 0);
    gSettings.feedback = true;
    EXPECT_GT(centreRed(), 0);
    for (int i = 0; i < 10; ++i) gGUI.ReadPlay(gPlayer.notices);
    EXPECT_EQ(centreRed(), 0) << "gone after a few frames";
}

// A campaign level won: the result page, then "Dalej" to the next level;
// after the last, "Dalej" leads to the main menu. Through the real frames.
TEST_F(PresentationTest, AWonCampaignLevelShowsItsResultAndDalejGoesOn) {
    IdleSource idle;
    commandSource = &idle;
    auto framesUntil = [](int limit, auto done) {
        for (int i = 0; i < limit && !done(); ++i) RunFrame();
        return done();
    };
    auto resultShown = [] {
        const MenuPage* p = gGUI.menu.ShownPage();
        return gGUI.menu.IsVisible() && !gGUI.menu.sliding && gGUI.menu.slide == 0 && p &&
               p->title == CP("Poziom ukończony");
    };
    auto clickItem = [&](const std::string& title) {
        const MenuPage* p = gGUI.menu.ShownPage();
        ASSERT_NE(p, nullptr);
        for (const MenuItem& item : p->items)
            if (item.title == title) {
                fake.cursorX = int((item.posX + 20) * kSize / 800);
                fake.cursorY = int((item.posY + 12) * kSize / 600);
                keyState[vk::kLeftButton] = 1;
                return;
            }
        FAIL() << "no item " << title;
    };

    gGUI.console.Print("Play", true);  // Kontynuuj: the first level
    ASSERT_EQ(gLevel.fileName, "Data/Levels/training.lev");
    // Won as the level asks: the saw in hand on the exit.
    gPlayer.WeaponAt(0)->owned = true;
    StandAt(gLevel.CellPosition(gLevel.winGoal.block), 0);
    ASSERT_TRUE(framesUntil(2000, resultShown));
    const std::vector<PrintedText> texts = CaptureTexts([] { gGUI.DrawOverlay(); });
    EXPECT_TRUE(Printed(texts, CP("Poziom: Szkolenie"))) << Lines(texts);
    EXPECT_TRUE(Printed(texts, "Czas: " + PlayTimeText(gGUI.result.timeMs)));
    EXPECT_TRUE(Printed(texts, CP("Pokonani wrogowie: 0 z 0")));
    EXPECT_TRUE(Printed(texts, CP("Zdrowie: 100")));
    EXPECT_EQ(gLevel.fileName, "Data/Levels/training.lev") << "the next level waits for Dalej";
    clickItem("Dalej");
    ASSERT_TRUE(framesUntil(50, [] { return gLevel.fileName == "Data/Levels/arsenal.lev"; }));
    EXPECT_TRUE(gGUI.gameRunning);
    EXPECT_TRUE(gGUI.campaignPlay);
    EXPECT_FALSE(gGUI.menu.IsVisible());

    // The last level: every enemy of the arena beaten.
    for (int i = 0; i < 5; ++i) gProgress.RecordWin(kCampaign[i].file, 1000, 1);
    gGUI.console.Print("Play", true);
    ASSERT_EQ(gLevel.fileName, "Data/Levels/colosseum.lev");
    int enemies = 0;
    for (size_t i = 0; i < gActorList.Size(); ++i)
        if (gActorList[i]->kind == kKindEnemy) {
            gActorList[i]->dead = true;
            ++enemies;
        }
    ASSERT_TRUE(framesUntil(2000, resultShown));
    EXPECT_TRUE(Printed(CaptureTexts([] { gGUI.DrawOverlay(); }),
                        CP("Pokonani wrogowie: ") + std::to_string(enemies) + " z " + std::to_string(enemies)));
    clickItem("Dalej");
    ASSERT_TRUE(framesUntil(400, [] { return !gGUI.menu.sliding && gGUI.menu.ShownPage() == &gGUI.menu.pages[0]; }));
    EXPECT_EQ(gLevel.fileName, "Data/Levels/colosseum.lev") << "no level after the last";
    EXPECT_FALSE(gGUI.gameRunning);
}

TEST_F(PresentationTest, ALevelStartedByItsOwnItemEndsInTheMenuWithoutAResult) {
    IdleSource idle;
    commandSource = &idle;
    gGUI.console.Print("LoadLevel Data/Levels/arsenal.lev", true);
    ASSERT_EQ(gLevel.fileName, "Data/Levels/arsenal.lev");
    StandAt(gLevel.CellPosition(gLevel.winGoal.block), 0);
    for (int i = 0; i < 2000 && !(gGUI.menu.IsVisible() && !gGUI.won); ++i) RunFrame();
    ASSERT_TRUE(gGUI.menu.IsVisible());
    for (int i = 0; i < 200; ++i) RunFrame();
    EXPECT_EQ(gGUI.menu.ShownPage(), &gGUI.menu.pages[0]);
    EXPECT_EQ(gLevel.fileName, "Data/Levels/arsenal.lev");
}

}  // namespace
