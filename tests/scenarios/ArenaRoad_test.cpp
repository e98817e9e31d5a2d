// The road into the arena and back, through the interface as a player goes: the arena button, the name
// asked once, matchmaking with its status line and opponents, the arena, surrender, the board's replay,
// and matchmaking reopening by itself in the menu.
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/arena/FindMatchPopUp.h"
#include "game/arena/PVPManager.h"
#include "game/core/GameController.h"
#include "game/menus/MenuUIController.h"
#include "tests/game/menus/MenuSceneFixture.h"

namespace menustest {
namespace {

constexpr const char* kPanel = "Canvas/FindMatchPanel";

class ArenaRoad : public MenuScene {
protected:
    // Steps until the arena is the running scene; the statuses seen on the way, in order.
    std::vector<std::string> WaitForTheArena(float seconds) {
        std::vector<std::string> seen;
        for (int i = 0; i < int(seconds / kFrame) && world.ActiveSceneBuildIndex() != 24; ++i) {
            if (world.Find(std::string(kPanel) + "/Card/Status")) {
                const std::string status = TextOf(std::string(kPanel) + "/Card/Status");
                if (seen.empty() || seen.back() != status) seen.push_back(status);
            }
            Step();
        }
        return seen;
    }
};

TEST_F(ArenaRoad, NameOnceThenMatchmakingIntoTheArenaAndReplayReopensIt) {
    ASSERT_TRUE(world.LoadScene(0));   // the start scene brings the services the arena's events go through
    StepSeconds(4.5f);
    ASSERT_EQ(world.ActiveScene().Name(), "Menu");
    StepSeconds(1.5f);
    ASSERT_TRUE(Click("Canvas/Main/PlayButton"));
    ASSERT_TRUE(Click("Canvas/ModeSelectPanel/Card/MultiplayerModeButton"));
    ASSERT_TRUE(Shown("Canvas/ProfilePanel")) << "the name is asked first";
    ASSERT_TRUE(Click("Canvas/ProfilePanel/Card/NameField", 0.1f));
    Ui().TypeText("Ace");
    Step();
    ASSERT_TRUE(Click("Canvas/ProfilePanel/Card/Confirm", 0.2f));
    EXPECT_EQ(Prefs().GetInt("ChangedName", 0), 1);
    ASSERT_TRUE(Shown(kPanel));
    auto* popup = Get<FindMatchPopUp>(kPanel);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsSearching());

    const auto seen = WaitForTheArena(11.f);
    ASSERT_EQ(world.ActiveSceneBuildIndex(), 24) << "matchmaking loads the arena";
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front().rfind("Waiting for other Players", 0), 0u) << seen.front();
    EXPECT_EQ(seen.back(), "Match Found");
    EXPECT_EQ(EventCount("Play_pvp_mode"), 1);
    ASSERT_TRUE(GameController::Instance);
    for (const std::string& name : GameController::Instance->GetFakePlayerCharacters())
        EXPECT_FALSE(name.empty()) << "three opponents stored";
    Step();
    ASSERT_TRUE(PVPManager::Instance);
    EXPECT_EQ(PVPManager::Instance->GetPlayerList().size(), 4u);
    StepSeconds(0.5f);

    ASSERT_TRUE(Click("HUD/Surrender", 0.5f));
    ASSERT_TRUE(Shown("Board"));
    world.GetModule<eng::Input>().QueueNamedClick("Board/Replay");
    Step();
    Step();
    ASSERT_EQ(world.ActiveScene().Name(), "Menu");
    StepSeconds(1.f);
    EXPECT_TRUE(Shown(kPanel)) << "the menu reopens matchmaking by itself";
    popup = Get<FindMatchPopUp>(kPanel);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsSearching());
    EXPECT_FALSE(Shown("Canvas/ProfilePanel")) << "the name is not asked again";

    // Closing calls the search off: no arena comes.
    ASSERT_TRUE(Click(std::string(kPanel) + "/Card/Close", 0.5f));
    EXPECT_FALSE(Shown(kPanel));
    StepSeconds(11.f);
    EXPECT_EQ(world.ActiveScene().Name(), "Menu");
}

} // namespace
} // namespace menustest
