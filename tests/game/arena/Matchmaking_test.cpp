// The matchmaking panel on its own: the status line, the opponents one by one, the wait bounds, the
// opponents handed to the profile, the arena loaded and logged, and a search that is called off.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/arena/FindMatchPopUp.h"
#include "game/arena/PVPManager.h"
#include "game/core/GameController.h"
#include "support/LevelSession.h"

namespace {

// The loops below add up frames of this length, so their time limits are accurate to about one
// frame.
constexpr float kFrame = 1.f / 60.f;

struct Panel {
    eng::Ref<FindMatchPopUp> popup;
    eng::Ref<eng::Text> status;
    std::vector<eng::Ref<eng::Image>> avatars;
};

// A panel in the running scene, closed; the portraits to pick from are two.
Panel MakePanel(eng::World& world) {
    // The asset registry is static and outlives a single test, so each portrait is added only if
    // it is not there yet.
    for (const char* name : {"CharacterIcons/uncle", "CharacterIcons/granny"})
        if (!eng::Assets::Find<eng::Sprite>(name)) {
            auto sprite = std::make_shared<eng::Sprite>();
            sprite->name = name;
            eng::Assets::Add<eng::Sprite>(name, sprite);
        }
    Panel p;
    eng::GameObject& o = *world.CreateObject("FindMatch");
    // Kept inactive while the fields are filled in. The search starts when the caller activates
    // the panel, and by then the portraits and the status text must be set.
    o.SetActive(false);
    p.popup = o.AddComponent<FindMatchPopUp>();
    p.status = world.CreateObject("Status", &o.transform())->AddComponent<eng::Text>();
    // Portrait 0 shows the player's own character, and 1 to 3 are filled with opponents.
    for (int i = 0; i < 4; ++i) p.avatars.push_back(world.CreateObject("Avatar", &o.transform())->AddComponent<eng::Image>());
    p.popup->Avatars = p.avatars;
    p.popup->FindMatchStatusText = p.status;
    p.popup->DefaultAvataSprite = "Level/Circle";
    return p;
}

class Matchmaking : public testing::TestWithParam<uint64_t> {};

TEST_P(Matchmaking, FillsThreeOpponentsThenLoadsTheArena) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(24, GetParam()));
    auto& world = session.world();
    world.Step(kFrame);
    GameController* gc = GameController::Instance.Get();
    ASSERT_TRUE(gc);
    gc->CurrentCharacter = "granny";
    // Belongs to the scene that is about to be replaced. It goes empty when the new arena loads,
    // which is what ends the loop below.
    const eng::Ref<PVPManager> firstMatch = PVPManager::Instance;
    Panel panel = MakePanel(world);
    panel.popup->gameObject().SetActive(true);
    EXPECT_EQ(panel.avatars[1]->sprite, "Level/Circle") << "every portrait starts as the placeholder";
    EXPECT_EQ(panel.status->text, "Waiting for other Players.");
    EXPECT_EQ(panel.avatars[0]->sprite, "CharacterIcons/granny");

    std::vector<std::string> statuses{panel.status->text};
    int shown = 0;
    float t = 0.f;
    for (; t < 12.f && firstMatch; t += kFrame) {
        world.Step(kFrame);
        // The panel goes away with the old scene, so its text and portraits must not be read after
        // that step.
        if (!panel.popup) break;
        if (statuses.back() != panel.status->text) statuses.push_back(panel.status->text);
        int now = 0;
        // Counts the opponents whose portrait is no longer the placeholder. Comparing with the
        // previous frame shows that none disappears and no two arrive together.
        for (int i = 1; i < 4; ++i) now += panel.avatars[size_t(i)]->sprite != "Level/Circle";
        EXPECT_GE(now, shown) << "opponents only ever appear";
        EXPECT_LE(now - shown, 1) << "one at a time";
        shown = now;
    }
    // Leaving the loop by the break skips the last t += kFrame, so t can be one frame short of the
    // time stepped; the lower bound allows for that.
    EXPECT_GE(t, 1.9f - kFrame);
    EXPECT_LE(t, 10.f + 2 * kFrame);
    EXPECT_EQ(world.ActiveSceneBuildIndex(), 24);
    EXPECT_FALSE(firstMatch) << "the old arena is gone";
    EXPECT_TRUE(PVPManager::Instance) << "a new one runs";
    EXPECT_EQ(session.CountEvents("Play_pvp_mode"), 1);
    ASSERT_GE(statuses.size(), 2u);
    EXPECT_EQ(statuses.back(), "Match Found");
    // The first status has no predecessor and the last is "Match Found", so both are left out.
    // After 1 dot comes 1 % 3 + 1 = 2, and after 3 dots 3 % 3 + 1 = 1.
    for (size_t i = 1; i + 1 < statuses.size(); ++i) {
        const size_t dots = statuses[i].size() - std::string("Waiting for other Players").size();
        const size_t before = statuses[i - 1].size() - std::string("Waiting for other Players").size();
        EXPECT_EQ(dots, before % 3 + 1) << "1, 2, 3 dots and round again";
    }
    for (const std::string& name : gc->GetFakePlayerCharacters()) EXPECT_TRUE(name == "uncle" || name == "granny") << name;
}

INSTANTIATE_TEST_SUITE_P(Seeds, Matchmaking, testing::Values(1u, 2u, 3u));

TEST(MatchmakingCancel, HidingThePanelCallsTheSearchOff) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(24, 4));
    auto& world = session.world();
    world.Step(kFrame);
    const eng::Ref<PVPManager> match = PVPManager::Instance;
    Panel panel = MakePanel(world);
    panel.popup->gameObject().SetActive(true);
    // Thirty frames are 0.5 s, well below the shortest wait of about 1.9 s, so the search is still
    // running when the panel is hidden.
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_TRUE(panel.popup->IsSearching());
    panel.popup->gameObject().SetActive(false);
    EXPECT_FALSE(panel.popup->IsSearching());
    // Runs 11 s, beyond the longest wait of 10 s, so a search that survived the hiding would have
    // loaded the arena by now.
    for (int i = 0; i < int(11.f / kFrame); ++i) world.Step(kFrame);
    EXPECT_TRUE(match) << "no arena loaded";
    EXPECT_EQ(session.CountEvents("Play_pvp_mode"), 0);
}

} // namespace
