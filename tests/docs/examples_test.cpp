// The modding guide's examples (docs/examples/) are real files: each is read
// here by the game's own reader, from the place the guide tells a modder to
// put it, and must be accepted without one error line in the log. The guide
// shows each of them verbatim, so the guide cannot drift from what loads.
#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/actor_list.h"
#include "actors/enemy.h"
#include "actors/player.h"
#include "actors/stat_obj.h"
#include "base/log_file.h"
#include "base/my_ini_file.h"
#include "base/text.h"
#include "res/gl_model.h"
#include "res/model_manager.h"
#include "res/texture.h"
#include "support/feedback.h"
#include "support/fixtures.h"
#include "ui/console_commands.h"
#include "ui/gui.h"
#include "weapons/bonus.h"
#include "weapons/bonus_list.h"
#include "weapons/weapon.h"
#include "weapons/weapon_list.h"
#include "world/level.h"

namespace fs = std::filesystem;

namespace {

// Where the level puts things: the centre of a cell.
::testing::AssertionResult InCell(const mathVector& p, uint32_t cell) {
    const mathVector c = gLevel.CellPosition(cell);
    if (std::abs(p.x - c.x) < 1e-4f && std::abs(p.y - c.y) < 1e-4f && std::abs(p.z - c.z) < 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ", " << p.z << ") is not the centre of cell "
                                         << cell;
}

// The log lines written at the error level ("[!]" and "[!!!]").
std::vector<std::string> ErrorLines() {
    std::vector<std::string> errors;
    for (const LogLine& l : ReadLog())
        if (l.text.starts_with("[!")) errors.push_back(utf8FromCp1250(l.text));
    return errors;
}

// A game folder in the scratch directory, as a modder has it after copying
// the examples into the game: the shipped Data/ (linked file by file) with
// docs/examples/Data/ copied over it.
class ExamplesTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        const fs::path shipped = SourcePath("Data");
        for (const auto& e : fs::recursive_directory_iterator(shipped)) {
            const fs::path here = fs::path("Data") / fs::relative(e.path(), shipped);
            if (e.is_directory())
                fs::create_directories(here);
            else
                fs::create_symlink(e.path(), here);
        }
        const fs::path examples = SourcePath("docs/examples/Data");
        for (const auto& e : fs::recursive_directory_iterator(examples)) {
            const fs::path here = fs::path("Data") / fs::relative(e.path(), examples);
            if (e.is_directory()) {
                fs::create_directories(here);
                continue;
            }
            // Copying the examples must never replace a file of the game.
            ASSERT_FALSE(fs::exists(fs::symlink_status(here))) << here << " would replace a shipped file";
            fs::copy_file(e.path(), here);
        }
    }
};

TEST_F(ExamplesTest, ConfigGivesTheFiveSettingsWithoutAStrayLine) {
    fs::copy_file(SourcePath("docs/examples/config.ini"), "config.ini");
    {
        MyIniFile ini;
        ASSERT_TRUE(ini.Load("config.ini"));
        // Read as the game's start reads them, in the same order.
        EXPECT_EQ(ini.GetInt("GRAPHIC", "WIDTH", 640), 800);
        EXPECT_EQ(ini.GetInt("GRAPHIC", "HEIGHT", 480), 600);
        EXPECT_FALSE(ini.GetBool("GRAPHIC", "FULLSCREEN", true));
        EXPECT_EQ(ini.GetInt("SPECIAL", "MAXCOUNT", 0), 200);
        EXPECT_TRUE(ini.GetBool("SPECIAL", "SMOKE", false));
    }
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
    const std::vector<std::string> log = LogTexts();
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(log.back().ends_with(CP("odczytano 5 wartości, przy 0 błędach."))) << utf8FromCp1250(log.back());
}

TEST_F(ExamplesTest, TextureIsAnUncompressedPowerOfTwoImageThatLoads) {
    const std::string bytes = ReadFile("Data/Textures/sign.tga");
    ASSERT_GE(bytes.size(), 18u);
    auto u16 = [&](size_t at) { return unsigned(uint8_t(bytes[at])) | unsigned(uint8_t(bytes[at + 1])) << 8; };
    const unsigned width = u16(12), height = u16(14), bits = uint8_t(bytes[16]);
    EXPECT_EQ(bytes[2], 2) << "uncompressed true colour";
    EXPECT_TRUE(bits == 24 || bits == 32);
    EXPECT_TRUE(std::has_single_bit(width) && std::has_single_bit(height)) << width << " x " << height;
    EXPECT_EQ(bytes.size(), 18 + size_t(width) * height * bits / 8) << "nothing before or after the pixels";

    ioTexture texture;
    EXPECT_TRUE(texture.Load("Data/Textures/sign.tga"));
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

// The signpost stands on the floor, below the ceiling, within its
// collision radius but for the sign's corners, and every command in it is
// one the reader knows (an unknown one would be an error line).
TEST_F(ExamplesTest, ModelLoadsAndStandsOnTheFloor) {
    GLModel* model = gModelManager.Get("Data/Models/signpost.glm");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
    const VertexBox box = Bounds(CaptureVertices([&] { model->DrawModel(0); }, kSize));
    EXPECT_NEAR(box.lo.y, -5, 0.05);
    EXPECT_LE(box.hi.y, 5);
    EXPECT_LE(box.radiusXZ, 1.1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "balanced glBegin/glEnd and push/pop";
}

TEST_F(ExamplesTest, DefinitionsLoadWithTheirModels) {
    gameEnemy guard;
    ASSERT_TRUE(guard.LoadDefinition("Data/Enemies/guard.def"));
    EXPECT_EQ(guard.EnemyName(), CP("Strażnik"));
    EXPECT_EQ(guard.behaviour, 42u);
    EXPECT_EQ(guard.maxHealth, 150.0f) << "a positive health line sets the enemy's full health";
    EXPECT_NE(guard.model, nullptr);

    gameStatObj post;
    ASSERT_TRUE(post.LoadDefinition("Data/Objects/signpost.def"));
    EXPECT_EQ(post.body.radius, 1.0f);
    EXPECT_NE(post.model, nullptr);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_F(ExamplesTest, LevelLoadsWithEveryItemInItsCell) {
    ASSERT_TRUE(gLevel.Load("Data/Levels/mylevel.lev"));
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
    EXPECT_EQ(gLevel.GetName(), CP("Mój poziom"));
    ASSERT_EQ(gLevel.cells.size(), size_t(gLevel.rows) * gLevel.cols);
    const uint32_t cellCount = gLevel.rows * gLevel.cols;
    EXPECT_LT(gLevel.playerStartPos, cellCount);
    EXPECT_LT(gLevel.winGoal.block, cellCount);
    EXPECT_TRUE(InCell(gPlayer.body.position, gLevel.playerStartPos));

    // A wall stops only bodies in the cell that lists it: neighbours agree.
    for (uint32_t r = 0; r < gLevel.rows; ++r)
        for (uint32_t c = 0; c < gLevel.cols; ++c) {
            const int32_t bits = gLevel.cells[r * gLevel.cols + c].wallBits;
            if (r + 1 < gLevel.rows) {
                EXPECT_EQ((bits & 1) != 0, (gLevel.cells[(r + 1) * gLevel.cols + c].wallBits & 2) != 0)
                    << "row " << r << " column " << c;
            }
            if (c + 1 < gLevel.cols) {
                EXPECT_EQ((bits & 8) != 0, (gLevel.cells[r * gLevel.cols + c + 1].wallBits & 4) != 0)
                    << "row " << r << " column " << c;
            }
        }

    ASSERT_EQ(gWeaponList.Size(), 1u);
    EXPECT_NE(dynamic_cast<weMiniGun*>(gWeaponList[0]), nullptr);
    EXPECT_TRUE(InCell(gWeaponList[0]->body.position, 4));

    std::vector<gameEnemy*> enemies;
    std::vector<gameStatObj*> objects;
    for (size_t i = 0; i < gActorList.Size(); ++i) {
        if (auto* e = dynamic_cast<gameEnemy*>(gActorList[i])) enemies.push_back(e);
        if (auto* s = dynamic_cast<gameStatObj*>(gActorList[i])) objects.push_back(s);
    }
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_TRUE(InCell(enemies[0]->body.position, 9));
    EXPECT_EQ(enemies[0]->angle, 180.0f);
    EXPECT_EQ(enemies[0]->GetHealth(), 150.0f);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_TRUE(InCell(objects[0]->body.position, 5));
    EXPECT_NE(objects[0]->model, nullptr);

    struct Expected {
        uint32_t cell;
        int32_t kind;
    };
    const Expected bonuses[] = {{2, kBonusAmmo}, {6, kBonusHealth}, {8, kBonusArmour}};
    ASSERT_EQ(gBonusList.Size(), std::size(bonuses));
    for (size_t i = 0; i < std::size(bonuses); ++i) {
        EXPECT_EQ(gBonusList[i]->kind, bonuses[i].kind) << i;
        EXPECT_TRUE(InCell(gBonusList[i]->body.position, bonuses[i].cell)) << i;
        EXPECT_NE(gBonusList[i]->model, nullptr) << i;
    }
}

// Every item's page exists, every action is a real command, and the level
// it starts is where the guide puts it.
TEST_F(ExamplesTest, MenuLoadsAndEveryItemLeadsSomewhere) {
    ASSERT_TRUE(gGUI.menu.Load(SourcePath("docs/examples/menu.mnu")));
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
    const auto& pages = gGUI.menu.pages;
    ASSERT_EQ(pages.size(), 2u);
    const CommandNameTable names = MakeCommandNames();
    int levels = 0;
    for (const MenuPage& page : pages)
        for (const MenuItem& item : page.items) {
            SCOPED_TRACE(utf8FromCp1250(item.title));
            EXPECT_TRUE(item.gotoPage == -1 || (item.gotoPage >= 0 && size_t(item.gotoPage) < pages.size()));
            EXPECT_TRUE(item.gotoPage != -1 || !item.action.empty()) << "an item that does nothing";
            if (item.action.empty()) continue;
            const CommandLine cmd = SplitCommandLine(item.action);
            EXPECT_NE(std::find(names.begin(), names.end(), cmd.word), names.end()) << cmd.word;
            if (cmd.word == "LoadLevel") {
                ++levels;
                EXPECT_TRUE(fs::is_regular_file(cmd.argument)) << cmd.argument;
            }
        }
    EXPECT_EQ(levels, 1);
}

// docs/modding.md holds each example as it is in its file (in UTF-8, as the
// guide is written), inside a fenced block.
TEST(ModdingGuide, ShowsEveryExampleVerbatim) {
    const std::string guide = ReadFile(SourcePath("docs/modding.md"));
    ASSERT_FALSE(guide.empty());
    for (const char* example : {"config.ini", "menu.mnu", "Data/Levels/mylevel.lev", "Data/Enemies/guard.def",
                                "Data/Objects/signpost.def", "Data/Models/signpost.glm"}) {
        const std::string text = utf8FromCp1250(ReadFile(SourcePath(std::string("docs/examples/") + example)));
        ASSERT_FALSE(text.empty()) << example;
        EXPECT_NE(guide.find("```\n" + text + "```\n"), std::string::npos) << example << " is not shown as it is";
    }
}

} // namespace
