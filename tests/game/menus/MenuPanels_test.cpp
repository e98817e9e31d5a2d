// The meta-game panels as a player uses them in the real menu: the daily reward claimed by a tap, an
// achievement stage claimed from its row, the setting switches, and a name given from the profile button.
#include <memory>
#include <string>

#include "engine/io/Preferences.h"
#include "game/core/AchievementManager.h"
#include "game/core/ScreenShakeManager.h"
#include "game/menus/SettingToggle.h"
#include "tests/game/menus/MenuSceneFixture.h"

namespace menustest {
namespace {

// These prefixes are std::string, unlike the fixture's const char* kMain, so a child name can be
// appended with a plain + and needs no conversion at the call.
const std::string kDays = "Canvas/DailyRewardPanel/Card/Days/";
const std::string kSettings = "Canvas/SettingPanel/Card/";
const std::string kRows = "Canvas/AchievementPanel/Card/Scroll/Viewport/Content/";

class MenuPanels : public MenuScene {
protected:
    // Opens a second Preferences on the shared one's file and loads it, so the values come from
    // the disk and not from memory. A check made through it fails when a claim or a switch took
    // effect but was not saved.
    static std::unique_ptr<eng::Preferences> OnDisk() {
        auto disk = std::make_unique<eng::Preferences>(eng::Preferences::Shared().File());
        disk->Load();
        return disk;
    }
};

// The balance tells which taps paid: it starts at 50, the day 1 slot adds 100 to make 150, and the
// other taps must leave it as it is.
TEST_F(MenuPanels, TheDailyRewardIsClaimedByATapOnTheSlotOfTheDayOnly) {
    Prefs().SetInt(CoinController::CoinKey, 50);
    OpenMenuSettled();
    EXPECT_TRUE(Shown(std::string(kMain) + "DailyRewardButton/Badge")) << "a fresh player has a reward waiting";
    ASSERT_TRUE(Click(std::string(kMain) + "DailyRewardButton"));
    EXPECT_TRUE(Shown(kDays + "Day1/Selecting"));
    EXPECT_FALSE(Shown(kDays + "Day2/Selecting"));

    // The result of this click is not asserted, because what counts is that the balance stays put,
    // whether or not the hit test reaches the slot.
    Click(kDays + "Day2", 0.2f);   // not today's
    EXPECT_EQ(Coins(), 50);
    ASSERT_TRUE(Click(kDays + "Day1", 0.2f));
    EXPECT_EQ(Coins(), 150);
    EXPECT_TRUE(Shown(kDays + "Day1/Check"));
    EXPECT_FALSE(Shown(kDays + "Day1/Selecting"));
    EXPECT_FALSE(Get<eng::Button>(kDays + "Day1")->interactable);
    EXPECT_FALSE(Get<eng::Button>(kDays + "Day2")->interactable) << "the next slot waits a day";
    EXPECT_FALSE(Shown(std::string(kMain) + "DailyRewardButton/Badge"));

    Click(kDays + "Day1", 0.2f);   // twice in a day pays once
    Click(kDays + "Day2", 0.2f);
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(OnDisk()->GetInt(CoinController::CoinKey), 150);

    ASSERT_TRUE(Click("Canvas/DailyRewardPanel/Card/Close", 0.5f));
    OpenMenuSettled();   // back from a level the same day
    EXPECT_FALSE(Shown(std::string(kMain) + "DailyRewardButton/Badge"));
}

TEST_F(MenuPanels, AReachedAchievementStageIsClaimedFromItsRowAtTheTopOfTheList) {
    // Starting from nothing makes the balance equal to the reward of the claimed stage, 100.
    Prefs().SetInt(CoinController::CoinKey, 0);
    OpenMenuSettled();
    ASSERT_TRUE(AchievementManager::Instance);
    AchievementManager::Instance->AddProgress(AchievementType::DefeatEnemies, 60);   // past the first stage of 50
    OpenMenuSettled();   // the next visit to the menu
    EXPECT_TRUE(Shown(std::string(kMain) + "AchievementButton/Badge"));
    ASSERT_TRUE(Click(std::string(kMain) + "AchievementButton"));
    // The claimable row comes first: the topmost row is the one a tap on the first claim button reaches.
    EXPECT_EQ(TextOf(kRows + "AchievementRow/Mission"), "Defeat 50 Enemies");
    EXPECT_EQ(TextOf(kRows + "AchievementRow/Bar/Progress"), "60/50");
    ASSERT_TRUE(Click(kRows + "AchievementRow/ClaimButton", 0.2f));
    EXPECT_EQ(Coins(), 100);
    // The stage counts from 0, so one claim makes it 1. The next target is 200, which a progress
    // of 60 does not reach, so the badge goes out and the row loses its place at the top.
    EXPECT_EQ(AchievementManager::Instance->GetData("DefeatEnemies")->currentStage, 1);
    EXPECT_FALSE(Shown(std::string(kMain) + "AchievementButton/Badge")) << "nothing else to claim";
    EXPECT_NE(TextOf(kRows + "AchievementRow/Bar/Progress"), "60/200") << "the claimed row left the top";

    Click(kRows + "AchievementRow/ClaimButton", 0.2f);   // the new top row has nothing to claim
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(OnDisk()->GetInt(CoinController::CoinKey), 100);
}

TEST_F(MenuPanels, TheSettingSwitchesAreFlippedByTapsAndKeptForTheNextVisit) {
    OpenMenuSettled();
    ASSERT_TRUE(Click(std::string(kMain) + "SettingButton"));
    // Each switch has to start on: the single tap below would otherwise turn it on, and the checks
    // for off would say nothing about the tap.
    for (const char* toggle : {"MusicToggle", "SoundToggle", "VibrationToggle", "CameraShakeToggle"}) {
        ASSERT_TRUE(Get<SettingToggle>(kSettings + toggle)->IsOn()) << toggle;
        ASSERT_TRUE(Click(kSettings + toggle, 0.3f)) << toggle;
        EXPECT_FALSE(Get<SettingToggle>(kSettings + toggle)->IsOn()) << toggle;
        EXPECT_EQ(Get<eng::Image>(kSettings + toggle + "/Knob")->sprite, "Menu/KnobOff") << toggle;
    }
    ASSERT_TRUE(ScreenShakeManager::Instance);
    EXPECT_FALSE(ScreenShakeManager::Instance->IsShakeEnabled);
    auto disk = OnDisk();
    // The fallbacks passed here are the values of a switch that is on. A key that was never
    // written would come back as 0.8 or 1 and fail, so a stored zero is needed to pass.
    EXPECT_EQ(disk->GetFloat("SET_MUSIC", 0.8f), 0.f);
    EXPECT_EQ(disk->GetFloat("SET_SOUND", 1.f), 0.f);
    EXPECT_EQ(disk->GetInt("SET_VIBRATION", 1), 0);
    EXPECT_EQ(disk->GetInt("SET_SHAKE", 1), 0);

    ASSERT_TRUE(Click(kSettings + "Close", 0.5f));
    OpenMenuSettled();
    ASSERT_TRUE(Click(std::string(kMain) + "SettingButton"));
    EXPECT_FALSE(Get<SettingToggle>(kSettings + "MusicToggle")->IsOn());
    ASSERT_TRUE(Click(kSettings + "MusicToggle", 0.3f));
    EXPECT_TRUE(Get<SettingToggle>(kSettings + "MusicToggle")->IsOn());
    // Here the fallback is 0, the value for off, so 0.8 can come only from the file.
    EXPECT_EQ(OnDisk()->GetFloat("SET_MUSIC", 0.f), 0.8f);
}

TEST_F(MenuPanels, TheProfileButtonNamesThePlayerAndTheNameStays) {
    OpenMenuSettled();
    ASSERT_TRUE(Click(std::string(kMain) + "ProfileButton"));
    ASSERT_TRUE(Click("Canvas/ProfilePanel/Card/NameField", 0.1f));
    // TypeText names no field, so the text depends on the click just before it having chosen the
    // name field.
    Ui().TypeText("Rolla");
    Step();
    ASSERT_TRUE(Click("Canvas/ProfilePanel/Card/Confirm", 0.5f));
    EXPECT_FALSE(Shown("Canvas/ProfilePanel"));
    EXPECT_FALSE(Shown("Canvas/FindMatchPanel")) << "only the arena's way in goes on to matchmaking";
    EXPECT_EQ(TextOf(std::string(kMain) + "ProfileButton/Name"), "Rolla");
    EXPECT_TRUE(Prefs().HasKey("ChangedName"));

    OpenMenuSettled();
    // The scene was loaded anew, so the name has to come from what was kept outside it, not from
    // text left in the old label.
    EXPECT_EQ(TextOf(std::string(kMain) + "ProfileButton/Name"), "Rolla");
}

} // namespace
} // namespace menustest
