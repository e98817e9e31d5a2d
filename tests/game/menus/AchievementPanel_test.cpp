/*
 * Drives the achievement panel against an achievement store and checks what its rows show. A test
 * that needs rows puts the store in place first, then spawns the panel, and runs a frame before it
 * reads them. Progress and claims go in through the store or a row's claim button, and come back
 * as row texts, priorities and the order of the children under the panel's content. The update
 * event is static and outlives a panel, so a destroyed panel has to leave no listener on it.
 */
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "game/menus/AchievementElement.h"
#include "game/menus/AchievementPanel.h"
#include "tests/game/menus/MenusFixture.h"

namespace menustest {
namespace {

class AchievementList : public MenuTest {
protected:
    AchievementList() {
        Wallet();
        Tweens();
        // The row template comes from the content folder, not from a copy made here, so the tests
        // cover that file too.
        auto file = eng::JsonFile::Load(std::string(WHEELHERO_CONTENT_DIR) + "/templates/Menu/AchievementRow.json");
        EXPECT_TRUE(file.Ok()) << file.error;
        row = std::make_shared<const eng::PrefabData>(eng::PrefabData{"Menu/AchievementRow", "AchievementRow.json", file.value});
    }

    AchievementPanel& MakePanel() {
        return Spawn<AchievementPanel>("AchievementPanel", [&](AchievementPanel& p) {
            p.gameObject().AddComponent<eng::RectTransform>();
            p.rowTemplate = row;
            p.content = Ui("Content").GetComponent<eng::RectTransform>();
            p.NoticeIcon = Ui("AchievementBadge").Self();
            p.CloseButton = UiButton("AchievementClose");
        });
    }
    static const AchievementElement& Row(const AchievementPanel& p, const std::string& id) {
        for (auto& e : p.elements)
            if (e->GetId() == id) return *e;
        // The failure alone does not stop the test, and a reference must be returned, so the first
        // row stands in; elements must not be empty.
        ADD_FAILURE() << "no row " << id;
        return *p.elements.front();
    }
    // Row ids as they stand on screen.
    static std::vector<std::string> ScreenOrder(const AchievementPanel& p) {
        std::vector<std::string> ids;
        // Reads the children of content, since their sibling order is what the player sees; the
        // elements vector could hold another order.
        for (eng::Transform* t : p.content->transform().Children())
            ids.push_back(t->gameObject().GetComponent<AchievementElement>()->GetId());
        return ids;
    }

    eng::Prefab row;
};

// Each stage is a goal and its reward, so Killer pays 50 at 10, 100 at 30 and 200 at 60. A9 and
// A10 are there to tell text order from number order.
const std::vector<AchievementConfig> kConfigs = {
    {"Killer", "", AchievementType::DefeatEnemies, {{10, 50}, {30, 100}, {60, 200}}},
    {"Pistol", "Unlock the pistol", AchievementType::UnlockPistol, {{1, 100}}},
    {"A9", "Nine", AchievementType::UnlockClock, {{1, 10}}},
    {"A10", "Ten", AchievementType::UnlockBomb, {{1, 10}}},
};

TEST_F(AchievementList, StageProgressAndClaimFollowTheStore) {
    auto& store = Store(kConfigs);
    // 15 is past the first goal of 10 and short of the second, 30, so exactly one claim is open.
    for (int i = 0; i < 15; ++i) store.AddProgress(AchievementType::DefeatEnemies, 1);
    auto& panel = MakePanel();
    Step();
    ASSERT_EQ(panel.elements.size(), kConfigs.size());
    const AchievementElement& killer = Row(panel, "Killer");
    EXPECT_EQ(killer.missionText->text, "Defeat 10 Enemies");
    EXPECT_EQ(killer.progressText->text, "15/10");
    EXPECT_EQ(killer.rewardText->text, "+50");
    EXPECT_TRUE(killer.canClaim);
    EXPECT_TRUE(killer.claimButton->interactable);
    EXPECT_EQ(killer.GetPriority(), 0);
    EXPECT_EQ(ScreenOrder(panel).front(), "Killer");
    EXPECT_TRUE(panel.NoticeIcon->ActiveSelf());

    const int coins = Wallet().GetCoin();
    killer.claimButton->onClick.Invoke();
    EXPECT_EQ(Wallet().GetCoin(), coins + 50);
    EXPECT_EQ(killer.missionText->text, "Defeat 30 Enemies");
    EXPECT_EQ(killer.progressText->text, "15/30");
    // A claim keeps the progress and only moves the goal: 15 of 30 fills half the bar.
    EXPECT_NEAR(killer.progressBarImage->FillAmount(), 0.5f, 1e-6f);
    EXPECT_FALSE(killer.claimButton->interactable);
    EXPECT_EQ(killer.GetPriority(), 1);
    EXPECT_FALSE(panel.NoticeIcon->ActiveSelf());
    // A second claim of a stage not reached pays nothing.
    killer.claimButton->onClick.Invoke();
    EXPECT_EQ(Wallet().GetCoin(), coins + 50);
}

TEST_F(AchievementList, ClaimableFirstThenInProgressThenFinishedTiesByOrdinalId) {
    auto& store = Store(kConfigs);
    store.AddProgress(AchievementType::UnlockClock, 1);    // A9 claimable
    store.AddProgress(AchievementType::UnlockBomb, 1);     // A10 claimable
    store.AddProgress(AchievementType::UnlockPistol, 1);
    store.Claim("Pistol");                                 // finished
    auto& panel = MakePanel();
    Step();
    // Priorities 0, 1 and 2 are claimable, in progress and finished. Among equals the ids compare
    // character by character, so A10 comes before A9 because '1' sorts before '9'.
    EXPECT_EQ(ScreenOrder(panel), (std::vector<std::string>{"A10", "A9", "Killer", "Pistol"}));

    const AchievementElement& pistol = Row(panel, "Pistol");
    EXPECT_EQ(pistol.missionText->text, "Unlock the pistol");
    EXPECT_FALSE(pistol.progressText->gameObject().ActiveSelf());
    EXPECT_FALSE(pistol.rewardText->gameObject().ActiveSelf());
    EXPECT_TRUE(pistol.doneText->ActiveSelf());
    EXPECT_FALSE(pistol.claimButton->interactable);
    EXPECT_EQ(pistol.progressBarImage->FillAmount(), 1.f);

    // A claim through the store re-sorts the whole panel.
    store.Claim("A10");
    EXPECT_EQ(ScreenOrder(panel), (std::vector<std::string>{"A9", "Killer", "A10", "Pistol"}));
    // So does new progress reported while the panel is open.
    for (int i = 0; i < 10; ++i) store.AddProgress(AchievementType::DefeatEnemies, 1);
    // Killer has reached 10 and is claimable like A9, but sorts after it by id, so the order reads
    // the same.
    EXPECT_EQ(ScreenOrder(panel), (std::vector<std::string>{"A9", "Killer", "A10", "Pistol"}));
    store.Claim("A9");
    EXPECT_EQ(ScreenOrder(panel), (std::vector<std::string>{"Killer", "A10", "A9", "Pistol"}));
}

TEST_F(AchievementList, AFinishedCountingAchievementNamesItsThirdStage) {
    auto& store = Store(kConfigs);
    for (int i = 0; i < 60; ++i) store.AddProgress(AchievementType::DefeatEnemies, 1);
    // One claim per stage; after the third the achievement has no goal left, and the text stays on
    // the last one.
    for (int i = 0; i < 3; ++i) store.Claim("Killer");
    auto& panel = MakePanel();
    Step();
    const AchievementElement& killer = Row(panel, "Killer");
    EXPECT_EQ(killer.missionText->text, "Defeat 60 Enemies");
    EXPECT_EQ(killer.progressText->text, "Completed");
    EXPECT_EQ(killer.GetPriority(), 2);
}

TEST_F(AchievementList, MissionTextsOfTheCountingKinds) {
    struct Case {
        AchievementType type;
        const char* text;
    };
    // The counting kinds build their text from the number passed in; DefeatMafiaHat takes the
    // config's own description and ignores the 5.
    const Case cases[] = {{AchievementType::DeathTime, "Death 5 times"},
                          {AchievementType::UsingFartStunEnemies, "Using fart stun 5 Enemies"},
                          {AchievementType::DefeatEnemies, "Defeat 5 Enemies"},
                          {AchievementType::WatchAdTimes, "Watch ad 5 times"},
                          {AchievementType::DefeatMafiaHat, "Beat the hat"}};
    for (const auto& c : cases)
        EXPECT_EQ(AchievementElement::MissionText({"x", "Beat the hat", c.type, {}}, 5), c.text);
}

TEST_F(AchievementList, ClosingFadesThePanelOutAndADestroyedPanelStopsListening) {
    auto& store = Store(kConfigs);
    auto& panel = MakePanel();
    Step();
    panel.CloseButton->onClick.Invoke();
    Step(30);
    EXPECT_FALSE(panel.gameObject().ActiveSelf());
    world().Destroy(panel.Object());
    Step();
    store.AddProgress(AchievementType::DefeatEnemies, 1);   // must not reach the destroyed rows
    EXPECT_FALSE(AchievementManager::OnAchievementUpdated.HasListeners());
}

TEST_F(AchievementList, WithoutAStoreThePanelBuildsNothing) {
    // Capturing starts before the panel exists, so the message of its first frame is caught.
    eng::LogCapture log;
    auto& panel = MakePanel();
    Step();
    EXPECT_TRUE(panel.elements.empty());
    EXPECT_TRUE(log.Contains("no achievement store"));
}

} // namespace
} // namespace menustest
