// The whole story in one run of the game, on a data folder that starts empty: the menu's level list into
// the tutorial, Next into levels 1 and 2, home into the equipment tutorial that the bat's win leads to, the
// list into level 3, then each level's Next into the following one up to level 21, every level won by the
// autopilot through the input module. Each win pays what the level list promised, once.
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "game/menus/LevelToggleButton.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"
#include "support/StoryLevels.h"

namespace wholestorytest {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;
namespace story = testsupport::story;

const std::string kMain = "Canvas/Main/";
const std::string kLevels = "Canvas/LevelSelectPanel/";
const std::string kEquipment = "Canvas/EquipmentPanel/";
constexpr int kStartingCoins = 100;
constexpr int kBatUpgrade = 100;   // the price of a piece's first level

// What a first win pays in coins; the equipment levels 2, 4, 9 and 13 pay the piece alone.
constexpr int kFirstWinCoins[] = {
    0,                                        // tutorial
    250, 0, 250, 0, 200, 250, 300, 300, 0,    // 1 to 9
    300, 400, 250, 0, 300, 300, 400, 250,     // 10 to 17
    350, 300, 300, 600,                       // 18 to 21
};

std::string NameOf(int level) { return level == story::kTutorial ? "Tutorial" : "Level " + std::to_string(level); }
int ListIndexOf(int level) { return level == story::kTutorial ? LevelToggleButton::kTutorialIndex : level; }

struct Promise {
    RewardType type;
    std::string coins, equipment;
};

// What each entry of the level list shows it gives, read before any level is played.
std::map<int, Promise> ReadTheList(eng::World& world) {
    std::map<int, Promise> promises;
    for (auto& entry : world.FindObjectsOfType<LevelToggleButton>(true))
        promises[entry->LevelIndex] = {entry->RewardType, entry->TokenNumber, entry->EquipmentName};
    return promises;
}

TEST(WholeStory, TheTutorialAndTwentyOneLevelsPlayedInOrderEachPayOnceWhatTheListPromised) {
    const auto wallStart = std::chrono::steady_clock::now();
    LevelSession session;
    ASSERT_TRUE(session.Launch(0));   // the game's first start
    eng::World& world = session.world();
    // Each level draws as it does when it is started on its own.
    auto reseed = world.OnSceneLoaded.Subscribe([](eng::Scene&) { eng::Random::Seed(1); });

    testsupport::Autopilot menu(world, {Goal::WaitUntil("the menu", [&] { return world.ActiveSceneBuildIndex() == 1; })});
    ASSERT_TRUE(menu.RunGoals(10.f));
    const auto promises = ReadTheList(world);
    ASSERT_EQ(promises.size(), 22u) << "the tutorial and 21 levels in the list";
    menu.SetGoals({Goal::Click(kMain + "PlayButton"), Goal::Click("Canvas/ModeSelectPanel/Card/StoryModeButton"),
                   Goal::Click(kLevels + "Strip/Scroll/Viewport/Content/Tutorial"), Goal::Click(kLevels + "Details/Info/PlayButton")});
    ASSERT_TRUE(menu.RunGoals(20.f));

    int paid = 0, spent = 0;
    for (int level = story::kTutorial; level <= story::kLastLevel; ++level) {
        SCOPED_TRACE(NameOf(level));
        testsupport::Autopilot wait(world, {Goal::WaitUntil("the scene", [&] { return world.ActiveSceneBuildIndex() == story::BuildIndexOf(level); })});
        ASSERT_TRUE(wait.RunGoals(5.f));
        wait.Step();
        // Every third start offers a skin to try; the offer is turned down.
        if (session.Active("TryOut/PopUp")) {
            wait.SetGoals({Goal::Click("TryOut/PopUp/Card/Close")});
            ASSERT_TRUE(wait.RunGoals(5.f));
            ASSERT_TRUE(wait.RunUntil([&] { return !session.Active("TryOut/PopUp"); }, 2.f, "the offer to close"));
        }

        const int before = session.IntOnDisk("PLAYER_COIN", kStartingCoins);
        ASSERT_TRUE(story::PlayToTheWinPanel(session, level, 1));
        testsupport::Autopilot panel(world, {Goal::StandStill()});
        panel.RunUntil([] { return false; }, 2.f, "the reward to count up");

        const int reward = kFirstWinCoins[level];
        EXPECT_EQ(session.Text(story::WinPanel(level) + "/Card/Reward/Amount"), std::to_string(reward));
        EXPECT_EQ(session.IntOnDisk("PLAYER_COIN", kStartingCoins), before + reward) << "paid once";
        EXPECT_EQ(session.IntOnDisk("Done " + NameOf(level)), 1);
        paid += reward;

        const Promise& promise = promises.at(ListIndexOf(level));
        if (promise.type == RewardType::Token) {
            EXPECT_EQ(promise.coins, std::to_string(reward)) << "the list showed what the level pays";
        } else if (level != story::kTutorial) {
            EXPECT_EQ(session.IntOnDisk("Unlocked " + promise.equipment), 1) << "the list's " << promise.equipment << " is won";
        }

        if (level == 2) {
            // The bat's win leads home into the equipment tutorial; the story goes on from the level list.
            panel.SetGoals({Goal::Click(story::WinPanel(2) + "/Home"),
                            Goal::WaitUntil("the menu", [&] { return world.ActiveSceneBuildIndex() == 1; }),
                            Goal::Click(kMain + "EquipmentButton"), Goal::Click(kEquipment + "Grid/Baseball bat"),
                            Goal::Click(kEquipment + "Details/EquipButton"), Goal::Click(kEquipment + "Details/UpgradeButton"),
                            Goal::WaitUntil("the tutorial's end", [] { return eng::Preferences::Shared().HasKey("Done Equipment Tutorial"); }),
                            Goal::Click(kEquipment + "Header/Back")});
            ASSERT_TRUE(panel.RunGoals(20.f));
            EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), before + reward - kBatUpgrade) << "the upgrade's price, once";
            EXPECT_EQ(session.IntOnDisk("LEVEL_Baseball bat"), 1);
            spent += kBatUpgrade;
            panel.SetGoals({Goal::Click(kMain + "PlayButton"), Goal::Click("Canvas/ModeSelectPanel/Card/StoryModeButton"),
                            Goal::Click(kLevels + "Strip/Scroll/Viewport/Content/Level3"), Goal::Click(kLevels + "Details/Info/PlayButton")});
            ASSERT_TRUE(panel.RunGoals(20.f));
            continue;
        }
        const std::string leave = story::WinPanel(level) + (level == story::kLastLevel ? "/Home" : "/Next");
        panel.SetGoals({Goal::Click(leave)});
        ASSERT_TRUE(panel.RunGoals(5.f));
    }

    testsupport::Autopilot home(world, {Goal::WaitUntil("the menu", [&] { return world.ActiveSceneBuildIndex() == 1; })});
    ASSERT_TRUE(home.RunGoals(5.f));
    home.Step();
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), kStartingCoins + paid - spent);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), story::kLastLevel);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 22"), -1) << "the story ends at 21";
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 22);
    EXPECT_EQ(session.CountEvents("Play_level_tutorial"), 1);
    for (int level = 1; level <= story::kLastLevel; ++level)
        EXPECT_EQ(session.CountEvents("Play_level_" + std::to_string(level)), 1) << "started once: level " << level;
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 21) << "every win but level 2's way into the equipment tutorial";
    // The level list marks every entry done.
    home.SetGoals({Goal::Click(kMain + "PlayButton"), Goal::Click("Canvas/ModeSelectPanel/Card/StoryModeButton")});
    ASSERT_TRUE(home.RunGoals(10.f));
    const auto entries = world.FindObjectsOfType<LevelToggleButton>();
    EXPECT_EQ(entries.size(), 22u);
    for (auto& entry : entries) EXPECT_TRUE(entry->isDone) << entry->levelName;

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    RecordProperty("game_seconds", std::to_string(int(world.time().time)));
    RecordProperty("wall_seconds", std::to_string(int(wall)));
    std::printf("the whole story: %.0f s of game time in %.1f s\n", world.time().time, wall);
}

} // namespace
} // namespace wholestorytest
