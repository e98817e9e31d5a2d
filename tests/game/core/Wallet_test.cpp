/*
 * Tests the coin balance, the counter that pops up when coins arrive, and the text that counts
 * towards a new number. Balance changes are checked both in memory and in the preference file. The
 * popup counts down in game time while the number counts in unscaled time, so the tests set the
 * time scale to 0 to tell the two apart. Step lengths are chosen to fall just before or after a
 * deadline.
 */
#include "engine/core/Log.h"

#include <limits>
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CoinTextTween.h"
#include "tests/game/core/CoreFixture.h"

namespace coretest {
namespace {

class Wallet : public CoreTest {
protected:
    Wallet() {
        // The popup is scaled in and out, so the tween controller exists before any wallet is
        // made. The section starts hidden, so seeing it active later means that a popup opened it.
        Spawn<TweenController>("Tweens");
        eng::GameObject& section = *world().CreateObject("CoinSection");
        section.AddComponent<eng::RectTransform>();
        section.SetActive(false);
        coinSection = &section;
    }
    CoinController& MakeWallet() {
        return Spawn<CoinController>("Wallet", [&](CoinController& c) { c.CoinSection = coinSection; });
    }
    // Opens the file anew, so a change held only in memory does not count as written.
    bool OnDisk(const char* key) {
        eng::Preferences disk(folder / "prefs.json");
        return disk.HasKey(key);
    }
    eng::ObjectRef coinSection;
};

TEST_F(Wallet, RefusesNegativeAmountsAndFlushesEveryChange) {
    auto& wallet = MakeWallet();
    EXPECT_EQ(wallet.GetCoin(), 100) << "first run";
    eng::LogCapture log;
    wallet.AddCoin(-5);
    EXPECT_FALSE(wallet.SpendCoin(-1));
    EXPECT_EQ(wallet.GetCoin(), 100);
    EXPECT_EQ(log.Count("refused"), 2);
    EXPECT_FALSE(OnDisk("PLAYER_COIN")) << "a refused change writes nothing";
    EXPECT_FALSE(wallet.isShowingCoinRoutine) << "nor pops the counter up";

    // Spending 0 is a valid change and is written, unlike the refused ones. Of 100 coins, 101
    // cannot be spent but exactly 100 can.
    EXPECT_TRUE(wallet.SpendCoin(0));
    EXPECT_TRUE(OnDisk("PLAYER_COIN"));
    EXPECT_FALSE(wallet.SpendCoin(101));
    EXPECT_TRUE(wallet.SpendCoin(100));
    wallet.SetCoin(-3);
    EXPECT_EQ(wallet.GetCoin(), 0);
    wallet.AddCoin(40);
    Restart();
    // The result is 40 and not 100: the first-run amount is not given again once a balance is
    // stored.
    EXPECT_EQ(MakeWallet().GetCoin(), 40);
}

// A balance near the limit stays at the limit (2147483600 + 100 once aborted under the sanitizer), and a
// stored balance below 0 reads as 0.
TEST_F(Wallet, SumsSaturateAndANegativeStoredBalanceReadsAsZero) {
    Prefs().SetInt(CoinController::CoinKey, 2147483600);
    auto& wallet = MakeWallet();
    wallet.AddCoin(100);
    EXPECT_EQ(wallet.GetCoin(), 2147483647);
    EXPECT_EQ(eng::Preferences(folder / "prefs.json").GetInt(CoinController::CoinKey), 2147483647);
    // 2147483647 - 47 = 2147483600, so spending works normally from the limit.
    EXPECT_TRUE(wallet.SpendCoin(47));
    EXPECT_EQ(wallet.GetCoin(), 2147483600);

    Prefs().SetInt(CoinController::CoinKey, -250);
    Prefs().Save();
    Restart();
    eng::LogCapture log;
    EXPECT_EQ(MakeWallet().GetCoin(), 0);
    EXPECT_TRUE(log.Contains("below 0"));
}

TEST_F(Wallet, PopupStaysHalfASecondAfterTheLastArrival) {
    auto& wallet = MakeWallet();
    wallet.AddCoin(10);
    Step();
    EXPECT_TRUE(coinSection->ActiveSelf());
    StepSeconds(0.3f);
    wallet.AddCoin(10);
    // By now about 0.75 s have passed since the first arrival but only 0.45 s since the second, so
    // the popup would be over without the restart. The next 0.1 s brings it to 0.55 s, past the
    // half second.
    StepSeconds(0.45f);
    EXPECT_TRUE(wallet.isShowingCoinRoutine) << "the second arrival restarted the countdown";
    StepSeconds(0.1f);
    EXPECT_FALSE(wallet.isShowingCoinRoutine);
    // The flag drops when the countdown ends, but the section stays active until its scale-out is
    // finished.
    StepSeconds(0.35f);
    EXPECT_FALSE(coinSection->ActiveSelf()) << "scaled out";
}

TEST_F(Wallet, PopupWaitsForGameTimeAndPinnedCounterNeverPops) {
    auto& wallet = MakeWallet();
    world().time().timeScale = 0.f;
    wallet.AddCoin(10);
    // Two seconds of frames at scale 0 do not move the countdown, yet the section itself does
    // appear.
    StepSeconds(2.f);
    EXPECT_TRUE(wallet.isShowingCoinRoutine);
    EXPECT_TRUE(coinSection->ActiveSelf());
    world().time().timeScale = 1.f;

    wallet.ShowCoinText();   // a level end pins it
    EXPECT_FALSE(wallet.isShowingCoinRoutine);
    wallet.AddCoin(10);
    // Far longer than the countdown, so a popup started by this arrival would have hidden the
    // pinned section by now.
    StepSeconds(1.5f);
    EXPECT_TRUE(coinSection->ActiveSelf());
    EXPECT_FALSE(wallet.isShowingCoinRoutine);
}

class CoinCounter : public CoreTest {
protected:
    CoinCounter() {
        eng::GameObject& o = *world().CreateObject("Counter");
        text = o.AddComponent<eng::Text>();
        counter = &Spawn<CoinTextTween>("Ticker", [&](CoinTextTween& c) { c.coinText = text; });
    }
    eng::Ref<eng::Text> text;
    CoinTextTween* counter = nullptr;
};

TEST_F(CoinCounter, CountsOnUnscaledTimeAndTicksOnlyAboveFifty) {
    world().time().timeScale = 0.f;
    counter->UpdateCoin(1200);
    // A count lasts 0.5 s, so 0.6 s is enough to finish it.
    StepSeconds(0.6f);
    EXPECT_EQ(text->text, "1,200");
    EXPECT_EQ(counter->ticksPlayed, 0) << "the first count is silent";

    counter->UpdateCoin(1250);
    StepSeconds(0.6f);
    EXPECT_EQ(counter->ticksPlayed, 0) << "a rise of exactly 50";

    // A rise of 51 is the smallest that ticks. The bound below is int(0.5 / 0.03) + 1 = 16 + 1 =
    // 17.
    counter->UpdateCoin(1301);
    StepSeconds(0.6f);
    EXPECT_GT(counter->ticksPlayed, 0);
    EXPECT_LE(counter->ticksPlayed, int(0.5f / 0.03f) + 1) << "at most one tick per 0.03 s";
    EXPECT_EQ(text->text, "1,301");
}

// Counting between the ends of the int range: the distance does not fit an int (the sanitizer build
// checks that nothing overflows on the way).
TEST_F(CoinCounter, CountsAcrossTheWholeIntRange) {
    counter->UpdateCoin(std::numeric_limits<int>::min());
    StepSeconds(0.6f);
    EXPECT_EQ(text->text, "-2,147,483,648");
    // The distance is 4294967295; wrapped to 32 bits it would be -1 and the count would run the
    // wrong way.
    counter->UpdateCoin(std::numeric_limits<int>::max());
    StepSeconds(0.25f);
    EXPECT_GT(counter->currentValue, std::numeric_limits<int>::min()) << "it counts up";
    StepSeconds(0.4f);
    EXPECT_EQ(text->text, "2,147,483,647");
}

TEST_F(CoinCounter, SecondCountStartsFromTheNumberShown) {
    counter->UpdateCoin(1000);
    StepSeconds(0.25f);
    const int shown = counter->currentValue;
    // Strictly between the ends, so the first count is known to be interrupted and not finished.
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 1000);
    counter->UpdateCoin(0);
    Step();
    // Starting from the old target would leave it near 1000 after one frame, above the number
    // shown.
    EXPECT_LE(counter->currentValue, shown);
    StepSeconds(0.6f);
    EXPECT_EQ(text->text, "0");
}

} // namespace
} // namespace coretest
