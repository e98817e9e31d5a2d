// The equipment panel of the real menu: choosing and ordering the loadout, upgrades bought with coins,
// the "new" badges, the three-step tutorial, and what reaches the preference file.
#include <ostream>
#include <string>
#include <vector>

#include <memory>

#include "engine/core/Assets.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "game/core/AchievementManager.h"
#include "game/core/GameController.h"
#include "game/menus/EquipmentToggleElement.h"
#include "game/menus/EquipmentUI.h"
#include "game/menus/MenuLoadEquipment.h"
#include "tests/game/menus/MenuSceneFixture.h"

namespace menustest {
namespace {

// kEquipment ends in a slash, so names are appended directly; Open cuts that slash off to reach
// the panel object itself.
const std::string kGrid = std::string(kEquipment) + "Grid/";
const std::string kDetails = std::string(kEquipment) + "Details/";
const std::string kSlots = std::string(kEquipment) + "Loadout/Slots/";

// Drives the panel through button paths in the loaded menu scene. The starting preferences, such
// as unlocks, levels, slots and tutorial flags, are written before Open, because the menu takes
// its state from them; afterwards the tests click and compare the screen with the stored keys.
class EquipmentPanel : public MenuScene {
protected:
    void Unlock(std::initializer_list<const char*> names) {
        for (const char* n : names) Prefs().SetInt(std::string("Unlocked ") + n, 1);
    }
    void Open(int coins = 100) {
        Prefs().SetInt(CoinController::CoinKey, coins);
        OpenMenuSettled();
        ASSERT_TRUE(Click(std::string(kMain) + "EquipmentButton"));
        panel = Get<EquipmentUI>(std::string(kEquipment).substr(0, std::string(kEquipment).size() - 1));
        ASSERT_TRUE(panel);
    }
    bool Pick(const std::string& piece) { return Click(kGrid + piece, 0.3f); }
    bool Equip() { return Click(kDetails + "EquipButton", 0.3f); }
    bool Remove() { return Click(kDetails + "UnEquipButton", 0.3f); }
    bool Upgrade() { return Click(kDetails + "UpgradeButton", 0.3f); }
    std::vector<std::string> StoredSlots() {
        std::vector<std::string> slots;
        // HasKey is asked first, so a slot whose key was deleted reads "(none)" and not like one
        // stored empty.
        for (int i = 0; i < 3; ++i) slots.push_back(Prefs().HasKey("EQUIP_SLOT_" + std::to_string(i))
                                                        ? Prefs().GetString("EQUIP_SLOT_" + std::to_string(i)) : "(none)");
        return slots;
    }
    std::vector<std::string> ShownModels() {
        std::vector<std::string> shown;
        for (const eng::ObjectRef& m : Get<MenuLoadEquipment>("MenuAvatar")->EquipmentModelList)
            if (m && m->ActiveSelf()) shown.push_back(m->Name());
        // Sorted because the model list has its own order, which says nothing about the loadout.
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    // Slots on screen count from 1, the stored keys from 0: Slot1 shows EQUIP_SLOT_0.
    std::string SlotIcon(int k) {
        const std::string icon = kSlots + "Slot" + std::to_string(k) + "/Icon";
        return Shown(icon) ? Get<eng::Image>(icon)->sprite : "(empty)";
    }
    // The file on disk, read as the next launch would.
    static std::unique_ptr<eng::Preferences> OnDisk() {
        auto disk = std::make_unique<eng::Preferences>(eng::Preferences::Shared().File());
        disk->Load();
        return disk;
    }
    int Progress(AchievementType type) {
        // Returns the progress of the first config of this type, so it suits types that occur
        // once.
        for (auto& c : AchievementManager::Instance->configs)
            if (c.type == type) return AchievementManager::Instance->GetData(c.id)->currentProgress;
        ADD_FAILURE() << "no achievement of that type";
        return -1;
    }

    EquipmentUI* panel = nullptr;
};

TEST_F(EquipmentPanel, ChooseReorderAndUpgradeThroughClicks) {
    Unlock({"Baseball bat", "Pistol", "Clock", "Bomb"});
    Open(1000);
    EXPECT_EQ(TextOf(kDetails + "Name"), "BASEBALL BAT") << "the first piece is under the cursor";

    // && stops at the first failed click, so a piece that could not be picked does not get another
    // one equipped in its place.
    ASSERT_TRUE(Pick("Baseball bat") && Equip());
    ASSERT_TRUE(Pick("Pistol") && Equip());
    ASSERT_TRUE(Pick("Clock") && Equip());
    EXPECT_EQ(StoredSlots(), (std::vector<std::string>{"Baseball bat", "Pistol", "Clock"}));
    EXPECT_EQ(ShownModels(), (std::vector<std::string>{"Baseball bat", "Clock", "Pistol"})) << "the avatar follows";
    EXPECT_EQ(SlotIcon(1), "EquipmentIcons/Baseball bat");
    EXPECT_EQ(SlotIcon(3), "EquipmentIcons/Clock");
    EXPECT_TRUE(Shown(kGrid + "Pistol/Order"));
    EXPECT_EQ(Get<eng::Image>(kGrid + "Pistol/Order")->sprite, "Menu/Order2");

    // A fourth piece has no room.
    ASSERT_TRUE(Pick("Bomb"));
    // With three pieces in, a fourth gets neither button: there is no slot to fill, and it is not
    // in the loadout to be taken out.
    EXPECT_FALSE(Shown(kDetails + "EquipButton"));
    EXPECT_FALSE(Shown(kDetails + "UnEquipButton"));

    // Taking out slot 1 moves the others up and rewrites every key.
    ASSERT_TRUE(Pick("Baseball bat") && Remove());
    // Pistol moves from key 1 to key 0 and Clock from 2 to 1; the last key has to be deleted, or
    // Clock would be stored twice.
    EXPECT_EQ(StoredSlots(), (std::vector<std::string>{"Pistol", "Clock", "(none)"}));
    EXPECT_EQ(SlotIcon(1), "EquipmentIcons/Pistol");
    EXPECT_EQ(SlotIcon(3), "(empty)");
    EXPECT_FALSE(Shown(kGrid + "Baseball bat/Equipped"));
    EXPECT_EQ(Get<eng::Image>(kGrid + "Clock/Order")->sprite, "Menu/Order2");
    // No new pick is needed: the bat stays under the cursor after it is taken out.
    ASSERT_TRUE(Equip());   // back in, now last
    EXPECT_EQ(StoredSlots(), (std::vector<std::string>{"Pistol", "Clock", "Baseball bat"}));

    // An upgrade costs the price of the next level.
    ASSERT_TRUE(Pick("Pistol"));
    // The price shown belongs to the step from level 0 to 1: 1000 - 100 leaves 900, and the next
    // step is offered at 150.
    EXPECT_EQ(TextOf(kDetails + "UpgradeButton/Price"), "100");
    ASSERT_TRUE(Upgrade());
    EXPECT_EQ(Coins(), 900);
    EXPECT_EQ(TextOf(kDetails + "Level"), "Level 1");
    EXPECT_EQ(TextOf(kDetails + "UpgradeButton/Price"), "150");
    EXPECT_EQ(TextOf(kDetails + "DmgBar/DmgText"), "12 DMG");

    // The next launch finds the loadout, the level and the balance together.
    auto disk = OnDisk();
    EXPECT_EQ(disk->GetInt(CoinController::CoinKey), 900);
    EXPECT_EQ(disk->GetInt("LEVEL_Pistol"), 1);
    EXPECT_EQ(disk->GetString("EQUIP_SLOT_0"), "Pistol");
    EXPECT_EQ(disk->GetString("EQUIP_SLOT_2"), "Baseball bat");
}

// ---------------------------------------------------------------- upgrade outcomes

struct UpgradeCase {
    const char* name;
    bool unlocked;
    int level, coins;
    // after one press of Upgrade
    int levelAfter, coinsAfter;
    const char* levelText;
    const char* priceText;
    // Tells whether the piece can be upgraded at all, not whether the coins suffice: OneCoinShort
    // expects it enabled.
    bool buttonEnabled;
    // Lets the test framework print a failing case by name instead of as raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const UpgradeCase& c) { return out << c.name; }
};

class Upgrades : public EquipmentPanel, public testing::WithParamInterface<UpgradeCase> {};

TEST_P(Upgrades, CostTheirPriceOrDoNothing) {
    const UpgradeCase& c = GetParam();
    if (c.unlocked) Unlock({"Pistol"});
    if (c.level > 0) Prefs().SetInt("LEVEL_Pistol", c.level);
    Open(c.coins);
    ASSERT_TRUE(Pick("Pistol"));
    // The result is not checked, since in some cases the button is disabled and the press must
    // simply change nothing.
    Upgrade();
    EXPECT_EQ(Prefs().GetInt("LEVEL_Pistol", 0), c.levelAfter);
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(TextOf(kDetails + "Level"), c.levelText);
    EXPECT_EQ(TextOf(kDetails + "UpgradeButton/Price"), c.priceText);
    EXPECT_EQ(Get<eng::Button>(kDetails + "UpgradeButton")->interactable, c.buttonEnabled);
}

// Prices seen here: 100 for the first level, 250 for the fourth and 1500 for the tenth, after
// which the price reads MAX. One coin short, 249 against 250, buys nothing. A locked piece shows
// its price but takes no press. A stored 99 is displayed as 10 and left in the preferences as it
// is.
INSTANTIATE_TEST_SUITE_P(Pistol, Upgrades, testing::Values(
    UpgradeCase{"First", true, 0, 100, 1, 0, "Level 1", "150", true},
    UpgradeCase{"OneCoinShort", true, 3, 249, 3, 249, "Level 3", "250", true},
    UpgradeCase{"LastLevelCosts1500", true, 9, 1500, 10, 0, "Level 10", "MAX", false},
    UpgradeCase{"AtTheTop", true, 10, 5000, 10, 5000, "Level 10", "MAX", false},
    UpgradeCase{"Locked", false, 0, 5000, 0, 5000, "Level 0", "100", false},
    // a damaged save reads as the top level and buys nothing
    UpgradeCase{"StoredLevelBeyondTheTop", true, 99, 5000, 99, 5000, "Level 10", "MAX", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EquipmentPanel, StatsFollowTheUpgradeRuleWithTheTopLevelCountingEleven) {
    Unlock({"Pistol", "Clock"});
    Prefs().SetInt("LEVEL_Pistol", 10);
    Prefs().SetInt("LEVEL_Clock", 4);
    Open();
    auto* pistol = Get<EquipmentToggleElement>(kGrid + "Pistol");
    auto* clock = Get<EquipmentToggleElement>(kGrid + "Clock");
    ASSERT_TRUE(pistol && clock);
    // Set after the menu is up and before the pick. 2.7 cut to 2 gives the 32 below, where the
    // full 2.7 x 11 would give 39.7.
    pistol->UpgradeValue = 2.7f;   // a damage piece counts whole points per level
    clock->DefaultTime = 3;
    clock->UpgradeValue = 0.5f;

    ASSERT_TRUE(Pick("Pistol"));
    EXPECT_EQ(TextOf(kDetails + "DmgBar/DmgText"), "32 DMG");   // 10 + 2 x 11
    EXPECT_TRUE(Shown(kDetails + "DmgBar"));
    EXPECT_FALSE(Shown(kDetails + "TimeBar"));
    EXPECT_EQ(Get<eng::Image>(kDetails + "UpgradeButton")->sprite, "Menu/UpgradeDmg");
    StepSeconds(0.3f);
    auto* dmg = Get<eng::Slider>(kDetails + "DmgBar");
    // The maximum is the value at the top level, so a level 10 piece fills the bar.
    EXPECT_FLOAT_EQ(dmg->maxValue, 32.f);
    EXPECT_FLOAT_EQ(dmg->Value(), 32.f);

    ASSERT_TRUE(Pick("Clock"));
    // A time piece keeps its fraction: cut to 0 per level, the Clock would stay at 3.0s.
    EXPECT_EQ(TextOf(kDetails + "TimeBar/TimeText"), "5.0s");   // 0.5 x 4 + 3
    EXPECT_TRUE(Shown(kDetails + "TimeBar"));
    EXPECT_FALSE(Shown(kDetails + "DmgBar"));
    EXPECT_EQ(Get<eng::Image>(kDetails + "UpgradeButton")->sprite, "Menu/UpgradeTime");
    StepSeconds(0.3f);
    auto* time = Get<eng::Slider>(kDetails + "TimeBar");
    // 0.5 x 11 + 3 = 8.5 s is the Clock's top, so 5 s at level 4 fills the bar only in part.
    EXPECT_FLOAT_EQ(time->maxValue, 0.5f * 11.f + 3.f);
    EXPECT_FLOAT_EQ(time->Value(), 5.f);
    EXPECT_FLOAT_EQ(dmg->Value(), 0.f) << "the other bar reads zero";
}

TEST_F(EquipmentPanel, ReachingTheTopLevelCountsOncePerPieceInBothAchievements) {
    Unlock({"Pistol", "Bomb"});
    // One press below the top, so the first upgrade of either piece reaches it.
    Prefs().SetInt("LEVEL_Pistol", 9);
    Prefs().SetInt("LEVEL_Bomb", 9);
    Open(10000);
    ASSERT_TRUE(Pick("Pistol") && Upgrade());
    EXPECT_EQ(Progress(AchievementType::UpgradeMaxLevelAWeapon), 1);
    EXPECT_EQ(Progress(AchievementType::UpgradeMaxLevelAllWeapons), 1);
    // This key marks the piece as counted, and it must be on disk, or a restart could count it
    // again.
    EXPECT_EQ(OnDisk()->GetInt("Max level equipment Pistol"), 1);
    ASSERT_TRUE(Pick("Bomb") && Upgrade());
    EXPECT_EQ(Progress(AchievementType::UpgradeMaxLevelAWeapon), 2);
    EXPECT_EQ(Progress(AchievementType::UpgradeMaxLevelAllWeapons), 2);
    // A piece that was at the top once never counts again.
    Prefs().SetInt("LEVEL_Pistol", 9);
    // The level was changed behind the panel's back, so Pistol is picked again to show it before
    // the press.
    ASSERT_TRUE(Pick("Bomb") && Pick("Pistol") && Upgrade());
    EXPECT_EQ(Prefs().GetInt("LEVEL_Pistol"), 10);
    // Back at level 10, but its mark is already stored, so the count stays at 2: Pistol and Bomb.
    EXPECT_EQ(Progress(AchievementType::UpgradeMaxLevelAWeapon), 2);
}

TEST_F(EquipmentPanel, ALockedPieceCanBeLookedAtButNotEquippedOrUpgraded) {
    Unlock({"Pistol"});
    Open(5000);
    ASSERT_TRUE(Pick("Chainsaw"));
    EXPECT_EQ(TextOf(kDetails + "Name"), "CHAINSAW");
    EXPECT_EQ(TextOf(kDetails + "HowToUnlock"), "Beat the butcher in level 16");
    EXPECT_TRUE(Shown(kGrid + "Chainsaw/Lock"));
    EXPECT_FALSE(Shown(kDetails + "EquipButton"));
    EXPECT_FALSE(Shown(kDetails + "UnEquipButton"));
    EXPECT_FALSE(Get<eng::Button>(kDetails + "UpgradeButton")->interactable);
    panel->EquipCurrent();   // not even when asked directly
    EXPECT_TRUE(panel->selectedList.empty());
    EXPECT_FALSE(Prefs().HasKey("Selected Chainsaw")) << "only an unlocked piece counts as seen";
}

// ---------------------------------------------------------------- stored slots that do not fit

TEST_F(EquipmentPanel, StoredSlotsNamingNothingOrRepeatingAPieceTakeNoSlot) {
    Unlock({"Pistol", "Bomb"});
    Prefs().SetString("EQUIP_SLOT_0", "Frying pan");
    Prefs().SetString("EQUIP_SLOT_1", "Pistol");
    Prefs().SetString("EQUIP_SLOT_2", "Pistol");
    Open();
    // The unknown name and the second Pistol are both dropped, which leaves one piece, moved up
    // from key 1 to the first slot.
    ASSERT_EQ(panel->selectedList.size(), 1u);
    EXPECT_EQ(SlotIcon(1), "EquipmentIcons/Pistol");
    EXPECT_EQ(SlotIcon(2), "(empty)");
    EXPECT_FALSE(Shown(kSlots + "Slot2/BG"));
    ASSERT_TRUE(Pick("Bomb") && Equip());
    // Equipping rewrites all three keys, which also clears the unknown name and the repeat out of
    // the preferences.
    EXPECT_EQ(StoredSlots(), (std::vector<std::string>{"Pistol", "Bomb", "(none)"}));
}

TEST_F(EquipmentPanel, APieceWithoutItsIconKeepsItsSlotAndShowsNoBlankPicture) {
    Unlock({"Pistol"});
    Open();
    // Cleared only once the menu is up, so the lookup fails at the moment the piece is equipped.
    eng::Assets::ClearKind<eng::Sprite>();   // as if the icon folder were empty
    ASSERT_FALSE(eng::Sprite::Find("EquipmentIcons/Pistol"));
    ASSERT_TRUE(Pick("Pistol") && Equip());
    EXPECT_TRUE(Shown(kSlots + "Slot1/BG"));
    EXPECT_FALSE(Shown(kSlots + "Slot1/Icon"));
    EXPECT_EQ(StoredSlots()[0], "Pistol");
}

// ---------------------------------------------------------------- new badges

TEST_F(EquipmentPanel, NewPiecesWearABadgeUntilTheyAreLookedAt) {
    Unlock({"Pistol", "Clock"});
    // Clock counts as already looked at, so only Pistol is new.
    Prefs().SetInt("Selected Clock", 1);
    Open();
    EXPECT_TRUE(Shown(kGrid + "Pistol/New"));
    EXPECT_FALSE(Shown(kGrid + "Clock/New"));
    EXPECT_FALSE(Shown(kGrid + "Bomb/New")) << "locked pieces are not new";
    EXPECT_TRUE(Shown(std::string(kMain) + "EquipmentButton/Badge"));
    ASSERT_TRUE(Pick("Pistol"));
    EXPECT_FALSE(Shown(kGrid + "Pistol/New"));
    EXPECT_EQ(Prefs().GetInt("Selected Pistol"), 1);
    // Pistol was the last new piece, so the main menu's badge goes with it.
    EXPECT_FALSE(Shown(std::string(kMain) + "EquipmentButton/Badge"));
}

// ---------------------------------------------------------------- tutorial

TEST_F(EquipmentPanel, TheTutorialWalksThroughSelectEquipAndUpgrade) {
    Unlock({"Baseball bat"});
    // Set before the menu opens, so the panel starts in the tutorial with its pointer on the bat.
    Prefs().SetInt("Is On Equipment Tutorial", 1);
    Open(100);
    const std::string bat = kGrid + "Baseball bat/BG";
    EXPECT_TRUE(Shown(kGrid + "TapBat"));
    EXPECT_EQ(Get<eng::Image>(bat)->sprite, "Menu/SlotTutorial");

    ASSERT_TRUE(Pick("Baseball bat"));
    // The step just done takes its pointer and highlight down as the next one comes up, so two are
    // not shown together.
    EXPECT_FALSE(Shown(kGrid + "TapBat"));
    EXPECT_TRUE(Shown(kDetails + "TapEquip"));
    EXPECT_EQ(Get<eng::Image>(bat)->sprite, "Menu/SlotNormal");
    EXPECT_EQ(Get<eng::Image>(kDetails + "SelectGlow")->sprite, "Menu/GlowTutorial");

    ASSERT_TRUE(Equip());
    EXPECT_FALSE(Shown(kDetails + "TapEquip"));
    EXPECT_TRUE(Shown(kDetails + "TapUpgrade"));
    EXPECT_EQ(Get<eng::Image>(kDetails + "SelectGlow")->sprite, "Menu/GlowNone");
    EXPECT_EQ(Get<eng::Image>(kDetails + "UpgradeGlow")->sprite, "Menu/GlowTutorial");

    ASSERT_TRUE(Upgrade());
    EXPECT_FALSE(Shown(kDetails + "TapUpgrade"));
    EXPECT_EQ(Get<eng::Image>(kDetails + "UpgradeGlow")->sprite, "Menu/GlowNone");
    EXPECT_EQ(Prefs().GetInt("Done Equipment Tutorial"), 1);
    // The end is recorded three ways: done is set, the running flag is cleared, and the
    // controller's copy in memory drops too.
    EXPECT_EQ(Prefs().GetInt("Is On Equipment Tutorial"), 0);
    ASSERT_TRUE(GameController::Instance);
    EXPECT_FALSE(GameController::Instance->IsEquipmentTutorial);

    // Reopened later, the panel shows no pointer.
    ASSERT_TRUE(Click(std::string(kEquipment) + "Header/Back", 0.5f));
    ASSERT_TRUE(Click(std::string(kMain) + "EquipmentButton"));
    EXPECT_FALSE(Shown(kGrid + "TapBat"));
}

TEST_F(EquipmentPanel, EquippingTheBatWithoutClickingItFirstLeavesNoStalePointer) {
    Unlock({"Baseball bat"});
    Prefs().SetInt("Is On Equipment Tutorial", 1);
    Open(100);
    // Skips the first step, so equipping has to clear the bat's pointer and highlight that a click
    // on it would have cleared.
    ASSERT_TRUE(Equip());   // the bat is under the cursor from the start
    EXPECT_FALSE(Shown(kGrid + "TapBat"));
    EXPECT_TRUE(Shown(kDetails + "TapUpgrade"));
    EXPECT_EQ(Get<eng::Image>(kGrid + "Baseball bat/BG")->sprite, "Menu/SlotNormal");
}

} // namespace
} // namespace menustest
