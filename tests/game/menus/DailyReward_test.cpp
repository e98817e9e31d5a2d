/*
 * Checks the seven-day reward: which slot is due, what a claim pays, and what is stored. A test
 * sets the clock and, where needed, a saved day and claim time, spawns the panel and runs a frame,
 * then taps slots and compares the buttons with DailyRewardData and the wallet. The stored day
 * counts claims and picks the slot modulo seven; the stored claim time decides when the next one
 * opens, 24 hours later. The clock is moved by hand, so the panel shows a change only after a
 * frame or a call to Refresh.
 */
#include <chrono>

#include "game/menus/DailyRewardData.h"
#include "game/menus/DailyRewardElement.h"
#include "game/menus/DailyRewardPanel.h"
#include "tests/game/menus/MenusFixture.h"
#include "support/NamedCase.h"

namespace menustest {
namespace {

using namespace std::chrono_literals;

constexpr int kSlots = 7;
constexpr int kLastCoins = 888, kSecondToLastCoins = 777;

DailyRewardDataConfig Coins(int amount) { return {DailyRewardType::Coin, amount, "", "coin", "coinDone"}; }
DailyRewardDataConfig Character(const char* id) { return {DailyRewardType::Character, 0, id, "face", "faceDone"}; }

class DailyReward : public MenuTest {
protected:
    DailyReward() {
        SetClock(At(2024, 5, 1, 10));
        Wallet();
        Tweens();
        // Goals of 5 keep both achievements unfinished, so one unlock shows as a progress of 1.
        Store({{"Skins", "", AchievementType::UnlockAllSkin, {{5, 10}}},
               {"Chairs", "", AchievementType::UnlockAllWheelchair, {{5, 10}}}});
    }

    // Slots 2 and 5 offer characters in the first cycle; then the last two entries stand in.
    DailyRewardPanel& MakePanel() {
        return Spawn<DailyRewardPanel>("DailyPanel", [&](DailyRewardPanel& p) {
            p.gameObject().AddComponent<eng::RectTransform>();
            p.NoticeIcon = Ui("DailyBadge").Self();
            p.CloseButton = UiButton("DailyClose");
            for (int i = 0; i < kSlots; ++i) {
                eng::GameObject& slot = Ui("Slot" + std::to_string(i));
                auto e = slot.AddComponent<DailyRewardElement>();
                e->ClaimButton = UiButton("Button", &slot);
                e->RewardIcon = Ui("Icon", &slot).AddComponent<eng::Image>();
                e->RewardTxt = UiText("Text", &slot);
                e->ClaimedCheckMark = Ui("Check", &slot).Self();
                e->SelectingImage = Ui("Select", &slot).Self();
                p.dailyRewardElements.push_back(e);
            }
            // Nine entries for seven slots: 0 to 6 belong to the slots, and the last two replace
            // the characters once a cycle is complete.
            p.rewardConfigs = {Coins(100),  Coins(200), Character("Badboy"), Coins(400), Coins(500),
                               Character("Motorized wheelchair"), Coins(700), Coins(kSecondToLastCoins), Coins(kLastCoins)};
        });
    }

    // The button and its highlight must agree; a slot with only one of them counts as not
    // claimable.
    static bool Claimable(const DailyRewardPanel& p, int i) {
        const DailyRewardElement& e = *p.dailyRewardElements[size_t(i)];
        return e.ClaimButton->interactable && e.SelectingImage->ActiveSelf();
    }
    static bool ShownClaimed(const DailyRewardPanel& p, int i) {
        return p.dailyRewardElements[size_t(i)]->ClaimedCheckMark->ActiveSelf();
    }
    // Which slot, if any, can be claimed now; -1 for none. Fails if more than one can.
    static int ClaimableSlot(const DailyRewardPanel& p) {
        int found = -1;
        for (int i = 0; i < kSlots; ++i)
            if (Claimable(p, i)) {
                // found is still -1 at the first hit, so a second one fails here, and the later
                // index is returned.
                EXPECT_EQ(found, -1) << "two claimable slots";
                found = i;
            }
        return found;
    }
    static int ClaimedCount(const DailyRewardPanel& p) {
        int n = 0;
        for (int i = 0; i < kSlots; ++i) n += ShownClaimed(p, i);
        return n;
    }
    static bool Badge(const DailyRewardPanel& p) { return p.NoticeIcon->ActiveSelf(); }
    // The player's tap on a slot's button.
    static void Tap(DailyRewardPanel& p, int i) { p.dailyRewardElements[size_t(i)]->ClaimButton->onClick.Invoke(); }
};

TEST_F(DailyReward, NeverClaimedOffersSlotZeroAndShowsTheBadge) {
    auto& panel = MakePanel();
    Step();
    EXPECT_EQ(ClaimableSlot(panel), 0);
    EXPECT_EQ(ClaimedCount(panel), 0);
    EXPECT_TRUE(Badge(panel));
    EXPECT_EQ(panel.dailyRewardElements[0]->RewardTxt->text, "+100");
    EXPECT_EQ(panel.dailyRewardElements[2]->RewardTxt->text, "Badboy");
    EXPECT_EQ(panel.dailyRewardElements[2]->RewardIcon->transform().LocalScale().x, 0.76f);
}

TEST_F(DailyReward, AClaimPaysOnceAndReachesStorageWithTheCoins) {
    auto& panel = MakePanel();
    Step();
    const int before = Wallet().GetCoin();
    Tap(panel, 1);   // not the slot due
    EXPECT_EQ(Wallet().GetCoin(), before);
    Tap(panel, 0);
    Tap(panel, 0);   // a second tap in the same moment
    // Calls the handler straight, so the refusal has to come from the claim logic and not from a
    // disabled button.
    panel.OnClickClaim(0);
    EXPECT_EQ(Wallet().GetCoin(), before + 100);
    EXPECT_EQ(DailyRewardData::CurrentDay(), 1);
    EXPECT_EQ(DailyRewardData::LastClaimTime(), "2024-05-01T10:00:00");
    // Slot 1 is next but not due, so no slot at all is open.
    EXPECT_EQ(ClaimableSlot(panel), -1);
    EXPECT_TRUE(ShownClaimed(panel, 0));
    EXPECT_FALSE(Badge(panel));

    // The coin flush is the only save: a crash right after it must not offer the slot again.
    Restart();
    EXPECT_EQ(Prefs().GetInt("PLAYER_COIN"), before + 100);
    EXPECT_EQ(DailyRewardData::CurrentDay(), 1);
    EXPECT_FALSE(DailyRewardData::CanClaim());
}

// Claimed at 10:00 on May 1st; the clock then reads:
struct RolloverCase : testsupport::NamedCase {
    eng::WallClock::TimePoint now;
    bool due;
};
class DailyRollover : public DailyReward, public testing::WithParamInterface<RolloverCase> {};

TEST_P(DailyRollover, TwentyFourHoursOnTheWallClockNotTheCalendarDay) {
    const auto& c = GetParam();
    auto& panel = MakePanel();
    Step();
    Tap(panel, 0);
    SetClock(c.now);
    // The clock jumped without a frame, so the panel is told to look again.
    panel.Refresh();
    EXPECT_EQ(DailyRewardData::CanClaim(), c.due);
    EXPECT_EQ(ClaimableSlot(panel), c.due ? 1 : -1);
    EXPECT_EQ(Badge(panel), c.due);
    EXPECT_TRUE(ShownClaimed(panel, 0));
    // The slot claimed last keeps its mark whether or not the next one is due, and missed days
    // neither add marks nor reset the cycle.
    EXPECT_EQ(ClaimedCount(panel), 1);
    const int before = Wallet().GetCoin();
    Tap(panel, 1);
    // 200 is slot 1's amount; tapping it while it is not due must leave the balance alone.
    EXPECT_EQ(Wallet().GetCoin(), before + (c.due ? 200 : 0));
}

// Counted from the claim at 10:00: 9:59:59 the next day is one second short and 10:00 sharp is
// due. A clock set before the claim gives a negative span, which stays locked.
INSTANTIATE_TEST_SUITE_P(
    Clock, DailyRollover,
    testing::Values(RolloverCase{"JustAfterMidnight", At(2024, 5, 2, 0, 1), false},
                    RolloverCase{"OneSecondShort", At(2024, 5, 2, 9, 59, 59), false},
                    RolloverCase{"ExactlyADayLater", At(2024, 5, 2, 10), true},
                    RolloverCase{"DaysMissedKeepTheCycle", At(2024, 5, 9, 8), true},
                    RolloverCase{"ClockSetBackStaysLocked", At(2024, 4, 29, 12), false},
                    RolloverCase{"ClockBackThenPastTheDay", At(2024, 5, 2, 10, 0, 1), true},
                    RolloverCase{"AcrossTheMonthEnd", At(2024, 5, 31, 23), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyReward, AnOpenPanelEnablesTheNextSlotByItselfOnce) {
    auto& panel = MakePanel();
    Step();
    Tap(panel, 0);
    Step(3);
    // Stays down while the cooldown runs, which leaves the panel free to refresh when it ends.
    EXPECT_FALSE(panel.hasRefreshedAfterCooldown);
    SetClock(At(2024, 5, 2, 9, 59, 59));
    Step();
    EXPECT_EQ(ClaimableSlot(panel), -1);
    SetClock(At(2024, 5, 2, 10));
    // Nothing calls Refresh here; the panel's own frame has to notice that the day is over.
    Step();
    EXPECT_EQ(ClaimableSlot(panel), 1);
    EXPECT_TRUE(Badge(panel));
    // Rearms after the next claim.
    Tap(panel, 1);
    Step();
    EXPECT_FALSE(panel.hasRefreshedAfterCooldown);
    EXPECT_EQ(ClaimableSlot(panel), -1);
}

TEST_F(DailyReward, AFullCycleShowsAllClaimedThenRestartsWithoutCharacters) {
    auto& panel = MakePanel();
    Step();
    const int before = Wallet().GetCoin();
    for (int i = 0; i < kSlots; ++i) {
        ASSERT_EQ(ClaimableSlot(panel), i) << "day " << i;
        Tap(panel, i);
        Step();   // a frame sees the cooldown running
        Advance(24h);
        // The seventh pass skips the frame, so the panel does not see the new cycle before the
        // clock goes back.
        if (i < kSlots - 1) Step();
    }
    // The seventh claim was just now: roll the clock back to it to see the completed row.
    Advance(-24h);
    panel.Refresh();
    EXPECT_EQ(ClaimedCount(panel), kSlots);
    EXPECT_EQ(ClaimableSlot(panel), -1);
    // 1900 in all: slots 2 and 5 hand out characters and add no coins.
    EXPECT_EQ(Wallet().GetCoin(), before + 100 + 200 + 400 + 500 + 700);
    EXPECT_EQ(Prefs().GetInt("Unlocked_Badboy"), 1);
    EXPECT_EQ(Prefs().GetInt("Unlocked_Motorized wheelchair"), 1);
    EXPECT_EQ(AchievementManager::Instance->GetData("Skins")->currentProgress, 1);
    EXPECT_EQ(AchievementManager::Instance->GetData("Chairs")->currentProgress, 1);

    Advance(24h);
    panel.Refresh();
    EXPECT_EQ(ClaimedCount(panel), 0);
    EXPECT_EQ(ClaimableSlot(panel), 0);
    EXPECT_EQ(panel.GetReward(2).coinAmount, kLastCoins);          // even slot: the last entry
    EXPECT_EQ(panel.GetReward(5).coinAmount, kSecondToLastCoins);  // odd slot: the one before
    EXPECT_EQ(panel.GetReward(3).coinAmount, 400);                 // coin slots keep their own
    EXPECT_EQ(panel.dailyRewardElements[2]->RewardTxt->text, "+888");
}

TEST_F(DailyReward, ACharacterAlreadyOwnedGivesNothing) {
    Prefs().SetInt("Unlocked_Badboy", 1);
    DailyRewardData::SetCurrentDay(2);
    // 48 hours before the fixture's clock, so slot 2 is due at once.
    DailyRewardData::SetLastClaimTime("2024-04-29T10:00:00");
    auto& panel = MakePanel();
    Step();
    ASSERT_EQ(ClaimableSlot(panel), 2);
    const int before = Wallet().GetCoin();
    Tap(panel, 2);
    // The claim still counts and moves the day on, even though the owned character pays neither
    // coins nor progress.
    EXPECT_EQ(DailyRewardData::CurrentDay(), 3);
    EXPECT_EQ(Wallet().GetCoin(), before);
    EXPECT_EQ(AchievementManager::Instance->GetData("Skins")->currentProgress, 0);
}

// A negative stored day once indexed the slots with a negative and locked the reward for good.
TEST_F(DailyReward, AStoredDayBelowZeroReadsAsZeroAndTheLastDaySaturates) {
    Prefs().SetInt(DailyRewardData::CURRENT_DAY, -3);
    auto& panel = MakePanel();
    Step();
    EXPECT_EQ(ClaimableSlot(panel), 0);
    const int coins = Wallet().GetCoin();
    Tap(panel, 0);
    EXPECT_EQ(Wallet().GetCoin(), coins + 100);
    // -3 is read as 0, so the claim stores 0 + 1 rather than -2.
    EXPECT_EQ(Prefs().GetInt(DailyRewardData::CURRENT_DAY), 1);

    // The largest int leaves remainder 1 when divided by 7, so slot 1 is due; one more claim must
    // not overflow the count.
    Prefs().SetInt(DailyRewardData::CURRENT_DAY, 2147483647);
    Advance(25h);
    panel.Refresh();
    const int slot = ClaimableSlot(panel);
    ASSERT_EQ(slot, 2147483647 % kSlots);
    Tap(panel, slot);
    EXPECT_EQ(Prefs().GetInt(DailyRewardData::CURRENT_DAY), 2147483647) << "the count stays at the limit";
}

// A character claimed as the day's reward, its claim and its achievement reach disk together.
TEST_F(DailyReward, ACharacterClaimIsSavedWithItsUnlock) {
    Prefs().SetInt(DailyRewardData::CURRENT_DAY, 2);
    // 25 hours before the fixture's clock, which makes slot 2, a character, due.
    Prefs().SetString(DailyRewardData::LAST_CLAIM_TIME, "2024-04-30T09:00:00");
    auto& panel = MakePanel();
    Step();
    ASSERT_EQ(ClaimableSlot(panel), 2);
    Tap(panel, 2);
    // A separate object on the same file, so values held only in the shared store's memory cannot
    // pass.
    eng::Preferences disk(Prefs().File());
    EXPECT_EQ(disk.GetInt(DailyRewardData::CURRENT_DAY), 3);
    EXPECT_EQ(disk.GetString(DailyRewardData::LAST_CLAIM_TIME), "2024-05-01T10:00:00");
    EXPECT_EQ(disk.GetInt("Unlocked_Badboy"), 1);
    // The key must be gone, as the progress is expected in achievement.json itself.
    EXPECT_FALSE(disk.HasKey(AchievementManager::kPendingKey));
    auto file = eng::JsonFile::Load(folder / "achievement.json");
    ASSERT_TRUE(file.Ok()) << file.error;
    EXPECT_EQ(file.value["achievements"][0]["id"], "Skins");
    EXPECT_EQ(file.value["achievements"][0]["currentProgress"], 1);
}

TEST_F(DailyReward, AnUnreadableClaimTimeLeavesTheRewardDue) {
    // Plain noise, another date format, February 30th and hour 25 are all refused, not adjusted.
    // The last one shows why: rolled over to 01:00 on May 2nd it would lie in the future and keep
    // the reward locked.
    for (const char* stored : {"garbage", "05/01/2024 10:00:00", "2024-02-30T10:00:00", "2024-05-01T25:00:00"}) {
        DailyRewardData::SetLastClaimTime(stored);
        DailyRewardData::SetCurrentDay(3);
        EXPECT_TRUE(DailyRewardData::CanClaim()) << stored;
        EXPECT_EQ(DailyRewardData::GetRemainingTime(), 0.0) << stored;
        EXPECT_EQ(DailyRewardData::GetEffectiveDay(), 3) << stored;
    }
}

TEST_F(DailyReward, RemainingTimeCountsDownFromADay) {
    DailyRewardData::SaveClaim();
    EXPECT_EQ(DailyRewardData::GetRemainingTime(), 86400.0);
    // SaveClaim has moved the stored day to 1; the effective day lags by one until the cooldown
    // ends.
    EXPECT_EQ(DailyRewardData::GetEffectiveDay(), 0);   // the slot claimed last
    Advance(23h);
    EXPECT_EQ(DailyRewardData::GetRemainingTime(), 3600.0);
    Advance(2h);
    // 25 hours have passed: the result stops at 0 instead of going to -3600.
    EXPECT_EQ(DailyRewardData::GetRemainingTime(), 0.0);
    EXPECT_EQ(DailyRewardData::GetEffectiveDay(), 1);
}

TEST_F(DailyReward, TheCloseButtonScalesThePanelOut) {
    auto& panel = MakePanel();
    Step();
    panel.CloseButton->onClick.Invoke();
    Step(30);
    EXPECT_FALSE(panel.gameObject().ActiveSelf());
}

} // namespace
} // namespace menustest
