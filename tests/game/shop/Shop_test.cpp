/*
 * Presses the shop's buttons and checks that widgets, wallet, profile, stored preferences and
 * change announcements agree afterwards. Tests set up stored state first, then boot, build and
 * show the shop, and open a tab when they need a list, because a list refreshes only as it wakes.
 * Prefs() reads the shared preferences, while a separate Preferences object opened on the same
 * file shows what has really been saved. Adverts need stepped time to finish; purchases and
 * selections take effect within the press.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "game/player/LoadWheelChairNCharacter.h"
#include "game/player/WheelChair.h"
#include "tests/game/shop/ShopFixture.h"
#include "support/NamedCase.h"

namespace shoptest {
namespace {

// Reads the order of the transform's children, which is what the player sees, and not the panel's
// own item list. It works because List gives each child object the name of its item.
std::vector<std::string> DisplayOrder(const WheelChairSelectPanel& list) {
    std::vector<std::string> names;
    for (eng::Transform* child : list.transform().Children()) names.push_back(child->gameObject().Name());
    return names;
}

TEST_F(ShopTest, TabsShowOneBodyAndTheWalletReachesTheCoinTab) {
    Boot(100);
    BuildShop({{"Wheelchair"}, {"Racer", 300}}, {{"uncle"}, {"granny", 200}});
    int hides = 0;
    // Declared after the counter it captures, so it is destroyed first and cannot call into a dead
    // variable.
    auto hidden = CoinController::OnHideShopPanel.Subscribe([&] { ++hides; });
    ShowShop();
    // Always in the order coin packs, chairs, skins. Each expected value below has exactly one
    // true, so a body left open beside the new one fails too.
    auto shown = [&] {
        return std::vector<bool>{shop->TokenPacksPanel->ActiveSelf(), shop->WheelChairPanel->ActiveSelf(),
                                 shop->SkinPanel->ActiveSelf()};
    };
    // The first two entries are button faces and the third is an icon, so the icon sprites are
    // covered without listing every image.
    auto faces = [&] {
        return std::vector<std::string>{shop->tokenToggle->ToggleButtonImage->sprite,
                                        shop->wheelChairToggle->ToggleButtonImage->sprite,
                                        shop->skinToggle->ToggleIcon->sprite};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(faces(), (std::vector<std::string>{"On", "Off", "Off"}));
    // Opening on the coin tab wakes neither list, so nothing has been announced yet.
    EXPECT_EQ(changeCount, 0);

    ASSERT_TRUE(ClickTab(shop->wheelChairToggle));
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(faces(), (std::vector<std::string>{"Off", "On", "Off"}));
    EXPECT_EQ(changeCount, 1);   // the list refreshed as it woke
    ASSERT_TRUE(ClickTab(shop->wheelChairToggle));
    EXPECT_EQ(changeCount, 1);   // the tab already shown is ignored

    ASSERT_TRUE(ClickTab(shop->skinToggle));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(changeCount, 2);

    // The plus button while the popup is open: the wallet calls SelectTokenShop by name.
    ShowShop();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(shop->currentToggle, shop->tokenToggle);

    ASSERT_TRUE(shop->CloseButton->Press());
    // The hide event is raised within the press, with no frame stepped in between.
    EXPECT_EQ(hides, 1);
}

// The base supplies the case name, which comes first in the braces and becomes the suffix of the
// test's name.
struct BuyCase : testsupport::NamedCase {
    int coins, price;
    bool bought;
};
class Buying : public ShopTest, public testing::WithParamInterface<BuyCase> {};

TEST_P(Buying, PaysOnceAndOwnsWhatItPaidFor) {
    const BuyCase& c = GetParam();
    Boot(c.coins);
    BuildShop({{"Wheelchair"}}, {{"uncle"}, {"granny", c.price}});
    ShowShop();
    ASSERT_TRUE(ClickTab(shop->skinToggle));
    // Taken after the tab was opened, because the opening itself announces once and would
    // otherwise be counted as part of the purchase.
    const int changesBefore = changeCount;
    WheelChairShopItem& granny = Item(skinList, "granny");
    WheelChairShopItem& uncle = Item(skinList, "uncle");
    ASSERT_TRUE(Shown(granny.PriceText.Get()));
    // In the "Free" case the label is still shown and reads "0": a price of 0 does not make a skin
    // owned until it is clicked.
    EXPECT_EQ(granny.PriceText->text, std::to_string(c.price));

    // What storage holds when the purchase is counted: nothing of the purchase yet. Payment, ownership
    // and the count reach disk in one save after it, so no kill can keep one without the others.
    int diskCoins = -1, diskOwned = -1;
    // A separate object on the same file, so it sees saved values and not pending ones. The
    // default of -1 tells a missing balance from a real balance of 0.
    const int diskCoinsBefore = eng::Preferences(Prefs().File()).GetInt(CoinController::CoinKey, -1);
    // Runs in the middle of the purchase, at the moment the achievement is counted. When the
    // purchase is refused the two values stay at -1, which is why they are checked only in the
    // bought branch.
    auto counted = AchievementManager::OnAchievementUpdated.Subscribe([&] {
        eng::Preferences disk(Prefs().File());
        diskCoins = disk.GetInt(CoinController::CoinKey, -1);
        diskOwned = disk.GetInt("Unlocked_granny", 0);
    });
    ASSERT_TRUE(Click(granny));
    // With 500 coins and a price of 200 this is 300; with 199 coins the purchase is refused and
    // the balance stays 199.
    const int coinsAfter = c.bought ? c.coins - c.price : c.coins;
    EXPECT_EQ(Coins(), coinsAfter);
    EXPECT_EQ(granny.IsUnlocked, c.bought);
    EXPECT_EQ(GameController::Instance->GetCurrentCharacterName(), c.bought ? "granny" : "uncle");
    // Buying also selects the skin, yet the two together may announce only once, or listeners such
    // as the avatar would rebuild twice.
    EXPECT_EQ(changeCount - changesBefore, c.bought ? 1 : 0);
    EXPECT_EQ(Progress("Skins"), c.bought ? 1 : 0);
    if (c.bought) {
        EXPECT_EQ(diskCoins, diskCoinsBefore);
        EXPECT_EQ(diskOwned, 0);
        // Opened anew because the object used in the callback read the file before the purchase
        // was saved.
        eng::Preferences disk(Prefs().File());
        EXPECT_EQ(disk.GetInt(CoinController::CoinKey, -1), coinsAfter);
        EXPECT_EQ(disk.GetInt("Unlocked_granny", 0), 1);
        EXPECT_EQ(disk.GetString("CurrentCharacter"), "granny");
        EXPECT_FALSE(Shown(granny.PriceText.Get()));
        EXPECT_EQ(granny.StatusTxt->text, "SELECTED");
        EXPECT_EQ(granny.SelectButtonImage->sprite, "Selected");
        EXPECT_EQ(uncle.StatusTxt->text, "SELECT");
    } else {
        EXPECT_TRUE(Shown(granny.PriceText.Get()));
        EXPECT_FALSE(Shown(granny.StatusTxt.Get()));
    }

    // A second click on the bought skin only selects it again.
    ASSERT_TRUE(Click(granny));
    EXPECT_EQ(Coins(), coinsAfter);
    EXPECT_EQ(Progress("Skins"), c.bought ? 1 : 0);

    eng::Preferences::ReopenShared();   // a new launch sees the purchase and the balance
    EXPECT_EQ(Prefs().GetInt(CoinController::CoinKey, -1), coinsAfter);
    EXPECT_EQ(Prefs().GetInt("Unlocked_granny", 0), c.bought ? 1 : 0);
}

// The cases sit on the edges of the comparison: a balance equal to the price buys, one coin less
// does not, and 0 coins buy an item priced 0.
INSTANTIATE_TEST_SUITE_P(Coins, Buying,
                         testing::Values(BuyCase{"ExactlyEnough", 200, 200, true}, BuyCase{"MoreThanEnough", 500, 200, true},
                                         BuyCase{"OneShort", 199, 200, false}, BuyCase{"Free", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Loading and showing are scripted apart, so a case can fail at either stage; earned is true only
// when both succeed.
struct AdvertCase : testsupport::NamedCase {
    eng::AdLoadOutcome load;
    eng::AdShowOutcome show;
    bool earned;
};
class UnlockByAdverts : public ShopTest, public testing::WithParamInterface<AdvertCase> {};

TEST_P(UnlockByAdverts, CountsOnlyWatchedAdvertsAndUnlocksAtTheTarget) {
    const AdvertCase& c = GetParam();
    // Scripted before Boot because adverts are loaded during it. All reward units get the same
    // outcome, so the result does not depend on which unit serves the advert.
    for (const char* unit : servicestest::kRewardUnits) ScriptUnit(unit, c.load, c.show);
    Boot(1000);
    // The name has spaces outside and inside on purpose: the storage keys keep it as it is, as in
    // "Ads_ Gold Racer ", while the event name drops them. The price of 5 is well within the 1000
    // coins, so an unchanged balance shows that an advert item is not sold for coins.
    BuildShop({{"Wheelchair"}, {" Gold Racer ", 5, true, 3}}, {{"uncle"}});
    ShowShop();
    ASSERT_TRUE(ClickTab(shop->wheelChairToggle));
    WheelChairShopItem& racer = Item(chairList, " Gold Racer ");
    ASSERT_TRUE(Shown(racer.WatchADSText.Get()));
    EXPECT_FALSE(Shown(racer.PriceText.Get()));
    EXPECT_EQ(racer.WatchADSText->text, "Watch AD\n0/3");

    // When adverts are watched the count goes 1, 2, 3 and the third pass unlocks; otherwise it
    // stays 0 through all three presses although the event count still rises.
    for (int watched = 1; watched <= 3; ++watched) {
        const int changesBefore = changeCount;
        ASSERT_TRUE(Click(racer));
        EXPECT_EQ(EventCount("Watch_ad_to_unlock_GoldRacer"), watched);   // at the press, advert or not
        // Gives the advert time to run and report back before the count is read.
        StepSeconds(2.f);
        const int count = c.earned ? watched : 0;
        EXPECT_EQ(racer.watchedCount, count);
        EXPECT_EQ(Prefs().GetInt("Ads_ Gold Racer ", 0), count);
        EXPECT_EQ(eng::Preferences(Prefs().File()).GetInt("Ads_ Gold Racer ", 0), count) << "a watched advert is saved at once";
        EXPECT_EQ(Progress("Ads"), count);
        // The third watched advert both counts and unlocks, and still announces once.
        EXPECT_EQ(changeCount - changesBefore, c.earned ? 1 : 0);
        // The progress text is compared only while the item is locked, since unlocking hides it.
        if (watched < 3 || !c.earned) {
            EXPECT_FALSE(racer.IsUnlocked);
            EXPECT_EQ(racer.WatchADSText->text, "Watch AD\n" + std::to_string(count) + "/3");
        }
    }
    EXPECT_EQ(Coins(), 1000);   // adverts never cost coins
    EXPECT_EQ(racer.IsUnlocked, c.earned);
    EXPECT_EQ(Prefs().GetInt("Unlocked_ Gold Racer ", 0), c.earned ? 1 : 0);
    EXPECT_EQ(Progress("Chairs"), c.earned ? 1 : 0);
    // Reaching the target selects the chair as well as unlocking it, with no further click.
    EXPECT_EQ(GameController::Instance->GetCurrentWheelChairName(), c.earned ? " Gold Racer " : "Wheelchair");
    if (c.earned) {
        EXPECT_EQ(racer.StatusTxt->text, "SELECTED");
        EXPECT_FALSE(Shown(racer.WatchADSText.Get()));
        // Owned now: a further click selects, it shows no advert.
        ASSERT_TRUE(Click(racer));
        StepSeconds(2.f);
        EXPECT_EQ(EventCount("Watch_ad_to_unlock_GoldRacer"), 3);
        EXPECT_EQ(Progress("Ads"), 3);
    }
}

// In "NoAdvert" the load hangs, so its show outcome never comes into play and the press only
// raises the event.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, UnlockByAdverts,
    testing::Values(AdvertCase{"Watched", eng::AdLoadOutcome::Fill, eng::AdShowOutcome::Watched, true},
                    AdvertCase{"Skipped", eng::AdLoadOutcome::Fill, eng::AdShowOutcome::Skipped, false},
                    AdvertCase{"NoAdvert", eng::AdLoadOutcome::Hang, eng::AdShowOutcome::Watched, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Derives from the suite above to reuse its parameter type. Tests and cases belong to the suite
// they name, so the unlock test does not run again here and this suite needs its own
// instantiation.
class CoinAdvert : public UnlockByAdverts {};

TEST_P(CoinAdvert, PaysTheTokenRewardOnlyWhenWatched) {
    const AdvertCase& c = GetParam();
    for (const char* unit : servicestest::kRewardUnits) ScriptUnit(unit, c.load, c.show);
    Boot(100);
    BuildShop({{"Wheelchair"}}, {{"uncle"}});
    ShowShop();
    ASSERT_TRUE(shop->watchAdButton->Press());
    EXPECT_EQ(EventCount("Watch_ad_to_earn_token_reward"), 1);
    // The press alone pays nothing; the reward arrives only once the advert has finished.
    EXPECT_EQ(Coins(), 100);
    StepSeconds(2.f);
    EXPECT_EQ(Coins(), c.earned ? 100 + ShopPanelUI::kTokenAdReward : 100);
    EXPECT_EQ(Progress("Ads"), c.earned ? 1 : 0);
    // Reopening drops the values held in memory, so the next check passes only if the reward was
    // saved.
    eng::Preferences::ReopenShared();
    EXPECT_EQ(Prefs().GetInt(CoinController::CoinKey, -1), c.earned ? 100 + ShopPanelUI::kTokenAdReward : 100);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, CoinAdvert,
    testing::Values(AdvertCase{"Watched", eng::AdLoadOutcome::Fill, eng::AdShowOutcome::Watched, true},
                    AdvertCase{"Skipped", eng::AdLoadOutcome::Fill, eng::AdShowOutcome::Skipped, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, SelectingAnOwnedItemMakesItCurrentAndAnnouncesOnce) {
    Prefs().SetInt("Unlocked_Racer", 1);
    Prefs().SetInt("Unlocked_Rocket", 2);   // not 1: still for sale
    // With no coins at all, the Rocket at 100 cannot be bought, so the click on it at the end
    // tests a refusal.
    Boot(0);
    BuildShop({{"Wheelchair"}, {"Racer", 300}, {"Rocket", 100}}, {{"uncle"}});
    ShowShop();
    ASSERT_TRUE(ClickTab(shop->wheelChairToggle));
    WheelChairShopItem& chair = Item(chairList, "Wheelchair");
    WheelChairShopItem& racer = Item(chairList, "Racer");
    WheelChairShopItem& rocket = Item(chairList, "Rocket");
    EXPECT_EQ(chair.StatusTxt->text, "SELECTED");
    EXPECT_EQ(chair.SelectButtonImage->sprite, "Selected");
    EXPECT_EQ(racer.StatusTxt->text, "SELECT");
    EXPECT_FALSE(Shown(racer.PriceText.Get()));
    // Ownership needs a stored value of exactly 1. The 2 set above leaves the price showing and
    // the status hidden.
    EXPECT_FALSE(rocket.IsUnlocked);
    EXPECT_TRUE(Shown(rocket.PriceText.Get()));
    EXPECT_FALSE(Shown(rocket.StatusTxt.Get()));

    int changesBefore = changeCount;
    ASSERT_TRUE(Click(chair));   // the current one again: still selected, still announced
    EXPECT_EQ(changeCount - changesBefore, 1);
    EXPECT_EQ(chair.StatusTxt->text, "SELECTED");

    changesBefore = changeCount;
    ASSERT_TRUE(Click(racer));
    EXPECT_EQ(changeCount - changesBefore, 1);
    EXPECT_EQ(Prefs().GetString("CurrentWheelChair"), "Racer");
    EXPECT_EQ(GameController::Instance->GetCurrentCharacterName(), "uncle");   // the other list's choice stays
    EXPECT_EQ(racer.StatusTxt->text, "SELECTED");
    EXPECT_EQ(racer.SelectButtonImage->sprite, "Selected");
    EXPECT_EQ(chair.StatusTxt->text, "SELECT");
    EXPECT_EQ(chair.SelectButtonImage->sprite, "Unselected");

    // The press itself still succeeds; the refusal shows only in the unchanged keys, where the 2
    // is not overwritten and Racer stays current.
    ASSERT_TRUE(Click(rocket));   // no coins: nothing happens
    EXPECT_EQ(Prefs().GetInt("Unlocked_Rocket", 0), 2);
    EXPECT_EQ(Prefs().GetString("CurrentWheelChair"), "Racer");
}

TEST_F(ShopTest, OpeningAListSortsOwnedFirstThenCheapestAndOnlyThen) {
    Prefs().SetInt("Unlocked_Racer", 1);
    Prefs().SetInt("Unlocked_Pricey", 1);
    Boot(60);
    // Given out of order on purpose. The owned ones come first by price, Wheelchair 0, Racer 100,
    // Pricey 900, then the ones for sale, Cheap 50, Rocket 500; sorting by price alone would put
    // Cheap second.
    BuildShop({{"Rocket", 500}, {"Pricey", 900}, {"Cheap", 50}, {"Racer", 100}, {"Wheelchair"}}, {{"uncle"}});
    ShowShop();
    ASSERT_TRUE(ClickTab(shop->wheelChairToggle));
    const std::vector<std::string> sorted = {"Wheelchair", "Racer", "Pricey", "Cheap", "Rocket"};
    EXPECT_EQ(DisplayOrder(*chairList), sorted);

    ASSERT_TRUE(Click(Item(chairList, "Cheap")));
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(DisplayOrder(*chairList), sorted);   // a purchase does not move it while the list is open

    // Leaving and returning wakes the list again, which sorts it anew. Cheap is now owned at 50,
    // so it moves between Wheelchair at 0 and Racer at 100.
    ASSERT_TRUE(ClickTab(shop->tokenToggle));
    ASSERT_TRUE(ClickTab(shop->wheelChairToggle));
    EXPECT_EQ(DisplayOrder(*chairList), (std::vector<std::string>{"Wheelchair", "Cheap", "Racer", "Pricey", "Rocket"}));
    EXPECT_EQ(Item(chairList, "Cheap").StatusTxt->text, "SELECTED");
}

TEST_F(ShopTest, TheAvatarRebuildsOnEverySelectionAndStopsListeningWhenGone) {
    Prefs().SetInt("Unlocked_Racer", 1);
    Boot(500);
    BuildShop({{"Wheelchair"}, {"Racer", 300}}, {{"uncle"}, {"granny", 200}});
    // Created after Boot so that the profile it takes its chair and skin from exists; the step
    // after it lets the avatar build its first chair.
    eng::GameObject& avatarObject = Make("MenuAvatar");
    auto avatar = avatarObject.AddComponent<LoadWheelChairNCharacter>();
    Step();
    ASSERT_TRUE(avatar->currentWheelChair);
    EXPECT_EQ(avatar->currentWheelChairName, "Wheelchair");
    // A reference that turns false once its object is destroyed, which lets the test see the old
    // chair go without touching it.
    const eng::ObjectRef firstChair = avatar->currentWheelChair->Object();

    ShowShop();
    ASSERT_TRUE(ClickTab(shop->wheelChairToggle));
    ASSERT_TRUE(Click(Item(chairList, "Racer")));
    EXPECT_EQ(avatar->currentWheelChairName, "Racer");
    // The name changes within the press, but the old chair is only checked after a frame, when its
    // destruction has gone through.
    Step();
    EXPECT_FALSE(firstChair);   // the old chair is gone, the new one stands
    ASSERT_TRUE(avatar->currentWheelChair);

    ASSERT_TRUE(ClickTab(shop->skinToggle));
    ASSERT_TRUE(Click(Item(skinList, "granny")));
    EXPECT_EQ(avatar->currentCharacterName, "granny");
    // Only granny was paid for: 500 less 200. Racer was owned already, so its price of 300 was not
    // taken.
    EXPECT_EQ(Coins(), 300);

    world.Destroy(avatarObject.Self());
    // Lets the destruction finish before the next announcement. The event is static and outlives
    // the avatar, so a handler left behind would run on a dead object.
    Step();
    const int changesBefore = changeCount;
    ASSERT_TRUE(Click(Item(skinList, "uncle")));   // announced to nobody but us now
    EXPECT_EQ(changeCount - changesBefore, 1);
    EXPECT_EQ(GameController::Instance->GetCurrentCharacterName(), "uncle");
}

} // namespace
} // namespace shoptest
