// The elapsed-time clock and the level's money text.
#include <string>

#include "engine/ui/Text.h"
#include "game/missions/MoneyUI.h"
#include "game/missions/Timer.h"
#include "game/player/PlayerFixture.h"

namespace hudtest {
namespace {

class HudTexts : public playertest::PlayerTest {};

TEST_F(HudTexts, TimerShowsWholeMinutesAndSeconds) {
    auto timer = Make("Timer").AddComponent<Timer>();
    timer->TimeText = Make("Text").AddComponent<eng::Text>();
    struct Case {
        float before;   // s on the clock before one more frame
        const char* shown;
    };
    // One more frame keeps 59.98 s inside the first minute and carries 59.99 s past it, so the
    // shown seconds are cut down, not rounded. 3725 s is 62 x 60 + 5: minutes run on past 60, with
    // no hours.
    for (const Case& c : {Case{0.f, "00:00"}, Case{59.98f, "00:59"}, Case{59.99f, "01:00"}, Case{61.f, "01:01"},
                          Case{3725.f, "62:05"}}) {
        timer->timer = c.before;
        Step();
        EXPECT_EQ(timer->TimeText->text, c.shown) << "from " << c.before << " s";
    }
}

TEST_F(HudTexts, MoneyTextAndTheHundredDollarFlag) {
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    auto money = Make("Money").AddComponent<MoneyUI>();
    money->playerController = player;
    money->moneyText = Make("Text").AddComponent<eng::Text>();
    Step();   // the player's first frame empties its pockets
    struct Case {
        float amount;
        const char* shown;
        bool flagged;
    };
    // Trailing zeros are dropped, so 100 reads "$100" and 12.5 keeps one decimal. The flag needs a
    // full 100: 99.99 leaves it down.
    for (const Case& c : {Case{12.5f, "Money: $12.5", false}, Case{99.99f, "Money: $99.99", false},
                          Case{100.f, "Money: $100", true}}) {
        player->MoneyAmount = c.amount;
        // Lowered before the frame, so a raised flag can only come from this case's amount.
        player->Having100Dollars = false;
        Step();
        EXPECT_EQ(money->moneyText->text, c.shown);
        EXPECT_EQ(player->Having100Dollars, c.flagged) << c.amount;
    }
}

} // namespace
} // namespace hudtest
