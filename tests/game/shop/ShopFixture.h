/*
 * Gives shop tests a booted menu and a popup whose parts are reachable as plain fields. A test
 * calls Boot, then BuildShop, then ShowShop: Boot creates the singletons, BuildShop hands the
 * popup to the wallet's instance, and ShowShop opens it through that wallet. The builders fill
 * objects in while they, or a parent, are inactive, so components wake with their references
 * already set. Announcements from both lists meet in one counter that runs for the whole test.
 */
#pragma once
// The menu as the shop finds it: the start scene's services (scripted adverts), then the persistent game
// state and a shop popup built in code, with small wheelchair and skin templates for the avatar.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementManager.h"
#include "game/core/CoinController.h"
#include "game/core/GameController.h"
#include "game/core/TweenController.h"
#include "game/menus/ShopPanelUI.h"
#include "game/menus/ShopToggle.h"
#include "game/menus/WheelChairSelectPanel.h"
#include "game/menus/WheelChairShopItem.h"
#include "tests/game/avatar/AvatarFixture.h"
#include "tests/game/services/ServicesFixture.h"

namespace shoptest {

// Filled by position, so field order matters to the tests: {"Racer", 300} is sold for coins, {"
// Gold Racer ", 5, true, 3} takes three adverts, and a bare name has price 0.
struct ItemSetup {
    std::string name;
    int price = 0;
    bool ads = false;
    int adsNeeded = 0;
};

class ShopTest : public servicestest::ServicesGame {
protected:
    void SetUp() override {
        ServicesGame::SetUp();
        // Prefab data is shared beyond this fixture, so earlier entries go first and the names
        // below resolve to the small templates.
        eng::Assets::ClearKind<eng::PrefabData>();
        for (const char* chair : {"WheelChairs/Wheelchair", "WheelChairs/Racer", "WheelChairs/Rocket"})
            avatartest::AddTemplate(chair, avatartest::WheelChairJson());
        for (const char* skin : {"Characters/uncle", "Characters/granny", "Characters/Badboy"})
            avatartest::AddTemplate(skin, avatartest::CharacterJson());
        // The skin list is the same class and raises the same static event, so this counts changes
        // of skins as well as chairs.
        changes = WheelChairSelectPanel::OnChangeWheelChair.Subscribe([this] { ++changeCount; });
        LaterRun();
    }
    void TearDown() override {
        // The event is static and the callback holds this fixture, so the subscription has to end
        // before the fixture does.
        changes = {};
        eng::Assets::ClearKind<eng::PrefabData>();
        ServicesGame::TearDown();
    }

    // Services up and adverts loaded, then the menu (where the start scene's loader leads) with the
    // persistent game state. The coin balance starts at `coins`.
    void Boot(int coins) {
        // Written before the wallet is spawned, which takes its opening balance from this key.
        // Tests store their "Unlocked_" keys before Boot for the same reason: the state must be
        // there when the game first reads it.
        Prefs().SetInt(CoinController::CoinKey, coins);
        LoadStart();
        StepSeconds(4.5f);
        // A failure here leaves Boot before any singleton is spawned, so the Instance pointers
        // used further down depend on this check passing.
        ASSERT_EQ(world.ActiveScene().Name(), "Menu");
        Spawn<TweenController>("Tweens");
        Spawn<AchievementManager>("Achievements", [](AchievementManager& m) {
            // Set through the setup callback, so the configs are in place before the manager
            // becomes active. The first string of each entry is the id that Progress looks up.
            m.configs = {{"Ads", "", AchievementType::WatchAdTimes, {{3, 10}}},
                         {"Skins", "", AchievementType::UnlockAllSkin, {{2, 10}}},
                         {"Chairs", "", AchievementType::UnlockAllWheelchair, {{2, 10}}},
                         {"TopOne", "", AchievementType::UpgradeMaxLevelAWeapon, {{1, 300}}},
                         {"TopAll", "", AchievementType::UpgradeMaxLevelAllWeapons, {{9, 2000}}}};
        });
        Spawn<GameController>("Profile");
        Spawn<CoinController>("Wallet");
    }

    // The popup, hidden until the wallet shows it; both lists hold the given items.
    void BuildShop(const std::vector<ItemSetup>& chairs, const std::vector<ItemSetup>& skins) {
        eng::GameObject& root = Ui("ShopPanel");
        // Inactive before anything is attached and left that way: the tabs and lists below are
        // wired under a hidden parent, and the shop component first runs when the wallet shows it.
        root.SetActive(false);
        shop = root.AddComponent<ShopPanelUI>();
        shop->tokenToggle = Tab("TokenTab", root);
        shop->wheelChairToggle = Tab("WheelChairTab", root);
        shop->skinToggle = Tab("SkinTab", root);
        shop->CloseButton = UiButton("Close", &root);
        eng::GameObject& tokens = Ui("TokenPacks", &root);
        // This body keeps its own active flag on, while List switches its bodies off, which
        // matches the coin tab being the one shown on opening.
        shop->TokenPacksPanel = tokens.Self();
        shop->watchAdButton = UiButton("WatchAd", &tokens);
        chairList = List("WheelChairs", root, false, chairs);
        skinList = List("Skins", root, true, skins);
        shop->WheelChairPanel = chairList->Object();
        shop->SkinPanel = skinList->Object();
        // Both references point at the same root object. They are set on the wallet's instance, so
        // Boot must have run before this.
        CoinController::Instance->ShopPanel = root.Self();
        CoinController::Instance->ShopPanelUI = root.Self();
    }
    // Shows the popup through the wallet (its first frame binds the tabs).
    void ShowShop() {
        // Calling this with the popup already open does not reopen it but returns it to the coin
        // tab, which the tab test relies on.
        CoinController::Instance->ShowShopPanel();
        Step();
    }
    // Handlers run inside Press, so tests can check the result of a click without stepping a
    // frame.
    static bool ClickTab(const eng::Ref<ShopToggle>& tab) { return tab->GetComponent<eng::Button>()->Press(); }

    // Matches the exact name, spaces included, and skips empty entries. An unknown name records a
    // failure without stopping the test, then returns the first item because a reference must
    // refer to something; the list therefore needs at least one valid item at its front.
    WheelChairShopItem& Item(const eng::Ref<WheelChairSelectPanel>& list, const std::string& name) {
        for (auto& i : list->wheelChairShopItemList)
            if (i && i->WheelChairName == name) return *i;
        ADD_FAILURE() << "no item " << name;
        return *list->wheelChairShopItemList.front();
    }
    static bool Click(WheelChairShopItem& item) { return item.SelectButton->Press(); }
    // Looks at the object's own flag and not its parents', so a price label can count as shown
    // while its list is hidden. A null part counts as not shown.
    static bool Shown(const eng::Component* part) { return part && part->gameObject().ActiveSelf(); }
    int Coins() const { return CoinController::Instance->currentCoin; }
    // The id must be one of those configured in Boot, since the result of the lookup is
    // dereferenced directly.
    int Progress(const char* id) const { return AchievementManager::Instance->GetData(id)->currentProgress; }

    eng::Ref<ShopPanelUI> shop;
    eng::Ref<WheelChairSelectPanel> chairList, skinList;
    // Never reset within a test, and opening a list adds one too, so tests that care about a
    // single click compare it with a value taken just before.
    int changeCount = 0;

    // Adds the component to an inactive object, runs the setup, then activates it, so whatever the
    // component does on waking already sees the fields the setup filled.
    template <class T> T& Spawn(const std::string& name, const std::function<void(T&)>& setup = {}) {
        eng::GameObject& o = Make(name);
        o.SetActive(false);
        T& c = *o.AddComponent<T>();
        if (setup) setup(c);
        o.SetActive(true);
        return c;
    }
    eng::GameObject& Ui(const std::string& name, eng::GameObject* parent = nullptr) {
        eng::GameObject& o = Make(name, parent ? &parent->transform() : nullptr);
        o.AddComponent<eng::RectTransform>();
        return o;
    }
    eng::Ref<eng::Button> UiButton(const std::string& name, eng::GameObject* parent) {
        eng::GameObject& o = Ui(name, parent);
        // List later fetches this image from the button to use as the item's SelectButtonImage, so
        // it cannot be dropped as mere decoration.
        o.AddComponent<eng::Image>();
        return o.AddComponent<eng::Button>();
    }
    // All three images of a tab use the same "On" and "Off" names, which lets a test read the
    // tab's state from whichever image it picks.
    eng::Ref<ShopToggle> Tab(const std::string& name, eng::GameObject& parent) {
        eng::GameObject& o = Ui(name, &parent);
        auto face = o.AddComponent<eng::Image>();
        o.AddComponent<eng::Button>();
        auto tab = o.AddComponent<ShopToggle>();
        tab->ToggleButtonImage = face;
        tab->ToggleName = Ui(name + "Name", &o).AddComponent<eng::Image>();
        tab->ToggleIcon = Ui(name + "Icon", &o).AddComponent<eng::Image>();
        tab->ToggleButtonImageOnSprite = "On";
        tab->ToggleButtonImageOffSprite = "Off";
        tab->ToggleNameOnSprite = tab->ToggleIconOnSprite = "On";
        tab->ToggleNameOffSprite = tab->ToggleIconOffSprite = "Off";
        return tab;
    }
    eng::Ref<WheelChairSelectPanel> List(const std::string& name, eng::GameObject& parent, bool skins,
                                         const std::vector<ItemSetup>& items) {
        eng::GameObject& body = Ui(name, &parent);
        // Switched off before the panel is added, so the list wakes only when its tab is first
        // chosen, by which time the items are complete. That waking is what refreshes the list and
        // raises one change announcement.
        body.SetActive(false);
        auto list = body.AddComponent<WheelChairSelectPanel>();
        list->IsSkinPanel = skins;
        for (const ItemSetup& setup : items) {
            // The object carries the item's name, so the order of the children can be read back as
            // a list of item names.
            eng::GameObject& o = Ui(setup.name, &body);
            auto item = o.AddComponent<WheelChairShopItem>();
            item->WheelChairName = setup.name;
            item->IsCharacterSkin = skins;
            item->Price = setup.price;
            item->WatchAdsToUnlock = setup.ads;
            item->AdsNumberToUnlock = setup.adsNeeded;
            item->SelectButton = UiButton("Select", &o);
            item->SelectButtonImage = item->SelectButton->GetComponent<eng::Image>();
            item->SelectedSprite = "Selected";
            item->UnselectedSprite = "Unselected";
            item->StatusTxt = Ui("Status", &o).AddComponent<eng::Text>();
            item->WatchADSText = Ui("AdsText", &o).AddComponent<eng::Text>();
            item->WatchADSIcon = Ui("AdsIcon", &o).AddComponent<eng::Image>();
            item->PriceText = Ui("PriceText", &o).AddComponent<eng::Text>();
            item->PriceIcon = Ui("PriceIcon", &o).AddComponent<eng::Image>();
            // Children and list entries start in the order given; sorting is left to the panel
            // when it opens.
            list->wheelChairShopItemList.push_back(item);
        }
        return list;
    }

private:
    eng::Subscription changes;
};

} // namespace shoptest
