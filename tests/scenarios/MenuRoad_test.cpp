// The road from the start scene into a story level, played through the interface as a player does: the
// splash while the services start, the menu at 4 s, then Play, Story, the level 1 entry and Play.
#include <fstream>
#include <string>

#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Image.h"
#include "game/core/GameController.h"
#include "game/core/PauseMenu.h"
#include "game/player/PlayerController.h"
#include "tests/game/menus/MenuSceneFixture.h"

namespace menustest {
namespace {

class MenuRoad : public MenuScene {
protected:
    // Level 1 is played from its own scene when the game has it; a stand-in takes its place otherwise.
    void WithLevel1() {
        auto list = eng::Content::BuildList();
        ASSERT_GT(list.size(), 2u);
        if (!list[2].build)
            list[2].build = [](eng::World& w, eng::Scene& s) {
                return eng::Content::BuildSceneJson(w, s, {{"objects", {{{"name", "Level 1 stand-in"}}}}}, "level1.json");
            };
        world.SetBuildList(std::move(list), eng::Content::ExtraScenes());
    }
    static std::string AnalyticsFile() {
        std::ifstream in(eng::DataFolder::File("analytics.jsonl"));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(MenuRoad, TheSplashLeadsToTheMenuAndTheMenuIntoLevel1) {
    WithLevel1();
    Prefs().SetInt("Unlocked Level 1", 1);   // the tutorial has been won
    ASSERT_TRUE(world.LoadScene(0));
    Step();
    ASSERT_TRUE(Shown("Splash/Canvas/LoadingBar"));
    auto* fill = Get<eng::Image>("Splash/Canvas/LoadingBar/Fill");
    ASSERT_TRUE(fill);
    StepSeconds(1.f);
    const float early = fill->FillAmount();
    EXPECT_GT(early, 0.f);
    EXPECT_LT(early, 1.f);
    EXPECT_EQ(TextOf("Splash/Canvas/Loading").rfind("Loading.", 0), 0u);
    StepSeconds(2.8f);
    EXPECT_GT(fill->FillAmount(), early);
    EXPECT_EQ(world.ActiveScene().Name(), "Start") << "the splash waits its 4 s";
    StepSeconds(0.3f);
    ASSERT_EQ(world.ActiveScene().Name(), "Menu");
    EXPECT_FALSE(world.Find("Splash")) << "the splash went with its scene";

    StepSeconds(1.5f);
    ASSERT_TRUE(Click(std::string(kMain) + "PlayButton"));
    ASSERT_TRUE(Click("Canvas/ModeSelectPanel/Card/StoryModeButton"));
    ASSERT_TRUE(Click(std::string(kLevels) + "Strip/Scroll/Viewport/Content/Level1"));
    EXPECT_EQ(TextOf(std::string(kLevels) + "Details/Info/Mission"), "Defeat all enemies that you can see");
    ASSERT_TRUE(Click(std::string(kLevels) + "Details/Info/PlayButton", 0.f));
    Step();

    EXPECT_EQ(world.ActiveSceneBuildIndex(), 2);
    ASSERT_TRUE(GameController::Instance);
    EXPECT_EQ(GameController::Instance->CurrentLevelIndex, 1);
    EXPECT_NE(AnalyticsFile().find("\"event\":\"Play_level_1\""), std::string::npos) << AnalyticsFile();
}

// What the equipment panel stores is what level 1's player carries, and the level's pause menu leads home.
TEST_F(MenuRoad, TheLoadoutChosenInTheMenuIsCarriedInLevel1AndHomeComesBackWithTimeRunning) {
    ASSERT_TRUE(world.HasScene(2)) << "level 1 is in the game";
    for (const char* piece : {"Chainsaw", "Pistol", "Clock"}) Prefs().SetInt(std::string("Unlocked ") + piece, 1);
    Prefs().SetInt("Unlocked Level 1", 1);   // the tutorial has been won
    Prefs().SetInt(CoinController::CoinKey, 500);
    OpenMenuSettled();
    const std::string grid = std::string(kEquipment) + "Grid/", details = std::string(kEquipment) + "Details/";
    ASSERT_TRUE(Click(std::string(kMain) + "EquipmentButton"));
    for (const char* piece : {"Chainsaw", "Pistol", "Clock"}) {
        ASSERT_TRUE(Click(grid + piece, 0.3f)) << piece;
        ASSERT_TRUE(Click(details + "EquipButton", 0.3f)) << piece;
    }
    ASSERT_TRUE(Click(grid + "Chainsaw", 0.3f));
    ASSERT_TRUE(Click(details + "UpgradeButton", 0.3f));
    ASSERT_TRUE(Click(details + "UpgradeButton", 0.3f));
    EXPECT_EQ(Coins(), 250);
    ASSERT_TRUE(Click(std::string(kEquipment) + "Header/Back", 0.5f));

    // On disk, as the level will read them.
    eng::Preferences disk(eng::Preferences::Shared().File());
    disk.Load();
    EXPECT_EQ(disk.GetString("EQUIP_SLOT_0"), "Chainsaw");
    EXPECT_EQ(disk.GetString("EQUIP_SLOT_1"), "Pistol");
    EXPECT_EQ(disk.GetString("EQUIP_SLOT_2"), "Clock");
    EXPECT_EQ(disk.GetInt("LEVEL_Chainsaw"), 2);

    ASSERT_TRUE(Click(std::string(kMain) + "PlayButton"));
    ASSERT_TRUE(Click("Canvas/ModeSelectPanel/Card/StoryModeButton"));
    ASSERT_TRUE(Click(std::string(kLevels) + "Strip/Scroll/Viewport/Content/Level1"));
    ASSERT_TRUE(Click(std::string(kLevels) + "Details/Info/PlayButton", 0.f));
    Step();
    ASSERT_EQ(world.ActiveSceneBuildIndex(), 2);
    Step(2);
    auto player = world.FindObjectOfType<PlayerController>();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->unlockedEquipmentList, (std::vector<std::string>{"Chainsaw", "Pistol", "Clock"}));
    EXPECT_EQ(player->chainsawBonusProjectileNumber, 2) << "the chainsaw's upgrade level adds its discs";

    // Start the mission, pause it, and go home from the pause menu.
    ASSERT_TRUE(Click("Rig/Briefing/Panel/Card/Start", 0.5f));
    auto& input = world.GetModule<eng::Input>();
    input.QueueKey("Escape", true);
    Step();
    input.QueueKey("Escape", false);
    StepSeconds(0.5f);
    ASSERT_TRUE(PauseMenu::gameIsPaused);
    ASSERT_EQ(world.time().timeScale, 0.f);
    ASSERT_TRUE(Click("Rig/Pause/Panel/Card/Home", 0.f));
    Step();
    EXPECT_EQ(world.ActiveSceneBuildIndex(), 1);
    EXPECT_EQ(world.time().timeScale, 1.f);
    const double before = world.time().time;
    StepSeconds(1.f);
    EXPECT_NEAR(world.time().time - before, 1.0, 0.05) << "game time runs in the menu";
    EXPECT_TRUE(Shown(std::string(kMain) + "PlayButton"));
}

} // namespace
} // namespace menustest
