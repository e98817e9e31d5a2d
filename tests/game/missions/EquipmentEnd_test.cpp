// The equipment variant of a level's end on the kit's panels: level 1's scene with a controller shaped
// like those of the equipment levels in place of its own end. The target wins the equipment, the unlock
// panel holds the game 2.5 s later, and its claim opens the win panel, paying nothing on a first win and
// 500 on a replay.
#include "MissionFixture.h"
#include "engine/ui/Button.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/UnlockEquipmentPanel.h"
#include "game/missions/WinPanelUI.h"

namespace missiontest {
namespace {

class EquipmentLevel final : public eng::Component {
public:
    static constexpr int kLevel = 1;
    std::string RewardName = "Pistol";
    eng::ObjectRef WinPanel, UnlockPanel;
    eng::Ref<::EndGameUI> EndGameUI;
    eng::Ref<::EndGameCamera> EndGameCamera;
    bool hasWon = false;
    int claims = 0;

    void Win() {
        if (hasWon || !MissionFlow::CanWin(EndGameUI.Get())) return;
        hasWon = true;
        if (EndGameUI) EndGameUI->IsGameEnded = true;
        MissionFlow::UnlockEquipment(RewardName, {AchievementType::UnlockAllWeapon, AchievementType::UnlockPistol});
        if (EndGameCamera) EndGameCamera->StartEndGameCamera();
        StartRoutine([](EquipmentLevel* self) -> eng::Routine {
            co_await eng::Seconds{2.5f};
            MissionFlow::ScalePanelIn(self->UnlockPanel);
        }(this));
    }
    void ShowWinPanel() {
        ++claims;
        const int coins = MissionFlow::IsDone(kLevel) ? MissionFlow::kReplayReward : 0;   // before this win writes it
        MissionFlow::ScalePanelIn(WinPanel);
        MissionFlow::RecordWin(kLevel, coins);
        MissionFlow::RequestInterstitial();
    }

private:
    void OnCreate() override { claimed = UnlockEquipmentPanel::OnClaimEquipment.Subscribe([this] { ShowWinPanel(); }); }
    void OnDestroy() override { claimed.Reset(); }
    eng::Subscription claimed;
};

class EquipmentEnd : public Level1Test {
protected:
    EquipmentLevel& Stage() {
        world().FindObjectOfType<Level1Controller>()->SetEnabled(false);
        auto level = world().CreateObject("EquipmentLevel")->AddComponent<EquipmentLevel>();
        level->WinPanel = world().FindObjectOfType<WinPanelUI>(true)->Object();
        level->UnlockPanel = world().FindObjectOfType<UnlockEquipmentPanel>(true)->Object();
        level->EndGameUI = world().FindObjectOfType<EndGameUI>();
        level->EndGameCamera = world().FindObjectOfType<EndGameCamera>();
        return *level;
    }
    static const std::string kUnlock;
};
const std::string EquipmentEnd::kUnlock = "Rig/Panels/Unlock";

TEST_F(EquipmentEnd, TheClaimOpensTheWinPanelOncePaysNothingTheFirstTimeAndFiveHundredOnAReplay) {
    EquipmentLevel& level = Stage();
    Start();
    const int coins = Coins();
    level.Win();
    StepSeconds(2.4f);
    EXPECT_FALSE(Active(kUnlock));
    StepSeconds(0.2f);
    ASSERT_TRUE(Active(kUnlock));
    EXPECT_EQ(world().time().timeScale, 0.f) << "the game stands still while the panel is open";
    EXPECT_EQ(Progress("UnlockAllWeapon"), 1);
    EXPECT_EQ(Progress("UnlockPistol"), 1);

    Click(kUnlock + "/Card/Claim");
    world().FindObjectOfType<UnlockEquipmentPanel>(true)->ClaimButton->Press();   // a second tap while it closes
    StepSeconds(0.5f);
    EXPECT_EQ(level.claims, 1);
    EXPECT_FALSE(Active(kUnlock));
    EXPECT_EQ(world().time().timeScale, 1.f);
    EXPECT_TRUE(Active(kWinPanel));
    EXPECT_EQ(Coins(), coins) << "the equipment is the first win's reward";
    EXPECT_EQ(session.IntOnDisk("Done Level 1"), 1) << "saved on their own, with no coins to carry them";
    EXPECT_EQ(session.IntOnDisk("Unlocked Pistol"), 1);

    ASSERT_TRUE(session.Launch(kLevel1));
    EquipmentLevel& replay = Stage();
    Start();
    const int before = Coins();
    replay.Win();
    StepSeconds(2.6f);
    Click(kUnlock + "/Card/Claim");
    StepSeconds(0.5f);
    EXPECT_EQ(Coins(), before + 500);
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    EXPECT_EQ(Progress("UnlockPistol"), 1) << "unlocked once";
}

} // namespace
} // namespace missiontest
