// The road from the start scene into a story level, played through the interface as a player does: the
// splash while the services start, the menu at 4 s, then Play, Story, the level 1 entry and Play.
#include <fstream>
#include <string>

#include "engine/io/DataFolder.h"
#include "engine/ui/Image.h"
#include "game/core/GameController.h"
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

} // namespace
} // namespace menustest
