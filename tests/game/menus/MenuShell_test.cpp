// The main menu of the real menu scene: its entrance, the panel graph through clicks, the arena's way in
// and the replay request, the equipment tutorial's highlight, the name and portrait, the avatar preview
// and its turning.
#include <cmath>
#include <ostream>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameController.h"
#include "game/menus/MenuLoadEquipment.h"
#include "game/menus/MenuUIController.h"
#include "game/menus/ProfilePopup.h"
#include "game/menus/RotateModel.h"
#include "game/player/LoadWheelChairNCharacter.h"
#include "game/player/WheelChair.h"
#include "tests/game/menus/MenuSceneFixture.h"

namespace menustest {
namespace {

// The heading in degrees, taken from the forward vector laid on the ground plane: 0 along +z, 90
// along +x, within -180 to 180. Any tilt up or down drops out, since f.y is not used.
float Yaw(const eng::Transform& t) {
    eng::vec3 f = t.Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}
// The shortest turn between two headings, from 0 to 180, so that values on either side of the ±180
// seam compare as neighbours. For 170 and -170: 340 + 540 = 880, the remainder by 360 is 160, less
// 180 is -20, so the result is 20. The 540 keeps the argument of fmod positive as long as a - b
// stays above -540.
float AngleDiff(float a, float b) {
    float d = std::fmod(a - b + 540.f, 360.f) - 180.f;
    return std::abs(d);
}

// ---------------------------------------------------------------- entrance

struct SlideCase {
    // Becomes the suffix of the test's name, where googletest accepts letters, digits and
    // underscores but no spaces.
    const char* name;
    const char* path;
    float dx;       // where it starts, from its resting place
    float delay;    // s before it moves
    friend std::ostream& operator<<(std::ostream& out, const SlideCase& c) { return out << c.name; }
};

class Entrance : public MenuScene, public testing::WithParamInterface<SlideCase> {};

// Follows one title element through four moments: the resting place as built, the wait at its
// starting offset, the first movement after the delay, and the return to rest. The offset is
// measured from the resting place read out of the scene, so moving a button in the layout does not
// break the test.
TEST_P(Entrance, SlidesInFromItsSideAfterItsDelay) {
    const SlideCase& c = GetParam();
    // LoadScene is called directly because OpenMenu also runs a frame, and by then the element has
    // already been put at its starting offset. The resting place must be read before that.
    ASSERT_TRUE(world.LoadScene("Menu"));   // built now; the menu's first frame comes with the first step
    auto* rect = Get<eng::RectTransform>(std::string(kMain) + c.path);
    ASSERT_TRUE(rect);
    const eng::vec2 rest = rect->anchoredPosition;
    Step();
    // An element without a delay may already be moving after the first frame, so there is no
    // waiting position to check.
    if (c.delay > 0.f) {
        EXPECT_EQ(rect->anchoredPosition, rest + eng::vec2(c.dx, 0.f)) << "waits off screen";
        // The two checks bracket the delay by about 0.05 s on each side. With a delay of 0.5 s the
        // element must still be waiting at about 0.45 s and must have moved by about 0.55 s.
        StepSeconds(c.delay - 0.05f);
        EXPECT_EQ(rect->anchoredPosition, rest + eng::vec2(c.dx, 0.f)) << "moved before its delay";
    }
    StepSeconds(0.1f);
    EXPECT_LT(std::abs(rect->anchoredPosition.x - rest.x), std::abs(c.dx)) << "still waiting after its delay";
    // Long enough for the slowest entry to finish, as the last slide ends 1.4 s in.
    StepSeconds(1.5f);
    EXPECT_NEAR(rect->anchoredPosition.x, rest.x, 0.01f);
    EXPECT_NEAR(rect->anchoredPosition.y, rest.y, 0.01f);
}

// A negative dx starts an element to the left of its place and a positive one to the right. The
// delays repeat what the menu does, so a change to the entrance's timing has to be made here as
// well.
INSTANTIATE_TEST_SUITE_P(Menu, Entrance, testing::Values(
    SlideCase{"Settings", "SettingButton", -600, 0.f},
    SlideCase{"Achievements", "AchievementButton", -600, 0.f},
    SlideCase{"Shop", "ShopButton", -600, 0.1f},
    SlideCase{"Equipment", "EquipmentButton", -600, 0.2f},
    SlideCase{"Play", "PlayButton", 500, 0.3f},
    SlideCase{"DailyReward", "DailyRewardButton", 600, 0.5f},
    SlideCase{"TitlePicture", "Title/WheelChairImage", 3000, 0.5f},
    SlideCase{"TitleFirstWord", "Title/QuibbletopImage", 1920, 0.7f},
    SlideCase{"TitleSecondWord", "Title/VontrelaquistImage", 1920, 0.9f}),
    [](const auto& info) { return std::string(info.param.name); });

// The level is imitated by a time scale of 0 and a step of 0.02 * 0.3 = 0.006 s. Both expectations
// on time therefore hold only if opening the menu restores the normal values.
TEST_F(MenuScene, OpensWithTimeRunningWhateverTheLevelLeft) {
    world.time().SetTimeScale(0.f, 0.02f * 0.3f);
    OpenMenu();
    EXPECT_EQ(world.time().timeScale, 1.f);
    EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, 0.02f);
    ASSERT_TRUE(CoinController::Instance);
    EXPECT_TRUE(CoinController::Instance->isShowingCoin) << "the coin counter stays up in the menu";
    EXPECT_EQ(TextOf(std::string(kMain) + "ProfileButton/Name"), MenuUIController::kNoNameText) << "a player without a name yet";
}

// ---------------------------------------------------------------- panel graph

struct PanelCase {
    const char* name;
    // Pressed in order, and the order matters: the story mode button lies in a panel that the play
    // button has to open first.
    std::vector<const char*> clicks;   // from the main menu
    const char* panel;
    // Chooses which end state is checked once the panel is open: an alpha of 1 on its canvas
    // group, or a local scale of 1.
    bool fades;                        // fade (canvas group) rather than scale
    const char* close;
    friend std::ostream& operator<<(std::ostream& out, const PanelCase& c) { return out << c.name; }
};

class PanelGraph : public MenuScene, public testing::WithParamInterface<PanelCase> {};

// Walks one panel from hidden to open to hidden again, using nothing but clicks that must land on
// their target. A button covered by something else fails the test even if its handler works.
TEST_P(PanelGraph, ItsButtonOpensItWithItsTweenAndItsOwnButtonClosesIt) {
    const PanelCase& c = GetParam();
    OpenMenuSettled();
    // A panel that was open from the start would make the check after the clicks pass without
    // them.
    ASSERT_FALSE(Shown(c.panel));
    // Click lets 0.4 s pass after the press, so the opening tween has ended before the next click
    // and before the final alpha or scale is compared.
    for (const char* path : c.clicks) ASSERT_TRUE(Click(path)) << path;
    ASSERT_TRUE(Shown(c.panel));
    eng::GameObject* panel = Object(c.panel);
    ASSERT_TRUE(panel);
    if (c.fades) {
        auto group = panel->GetComponent<eng::CanvasGroup>();
        ASSERT_TRUE(group) << "a fade leaves its canvas group";
        EXPECT_FLOAT_EQ(group->alpha, 1.f);
    } else {
        EXPECT_FLOAT_EQ(panel->transform().LocalScale().x, 1.f);
    }
    ASSERT_TRUE(Click(c.close, 0.5f)) << c.close;
    EXPECT_FALSE(Shown(c.panel));
}

// The shop's paths begin at the CoinController root and not at Canvas. They still resolve because
// Object looks through the persistent scene as well as the active one.
INSTANTIATE_TEST_SUITE_P(Menu, PanelGraph, testing::Values(
    PanelCase{"ModeChoice", {"Canvas/Main/PlayButton"}, "Canvas/ModeSelectPanel", false, "Canvas/ModeSelectPanel/Card/Close"},
    PanelCase{"LevelList", {"Canvas/Main/PlayButton", "Canvas/ModeSelectPanel/Card/StoryModeButton"}, "Canvas/LevelSelectPanel", true,
              "Canvas/LevelSelectPanel/Header/Back"},
    PanelCase{"Equipment", {"Canvas/Main/EquipmentButton"}, "Canvas/EquipmentPanel", true, "Canvas/EquipmentPanel/Header/Back"},
    PanelCase{"Shop", {"Canvas/Main/ShopButton"}, "CoinController/CoinCanvas/ShopPanel", true, "CoinController/CoinCanvas/ShopPanel/Close"},
    PanelCase{"Settings", {"Canvas/Main/SettingButton"}, "Canvas/SettingPanel", false, "Canvas/SettingPanel/Card/Close"},
    PanelCase{"DailyReward", {"Canvas/Main/DailyRewardButton"}, "Canvas/DailyRewardPanel", false, "Canvas/DailyRewardPanel/Card/Close"},
    PanelCase{"Achievements", {"Canvas/Main/AchievementButton"}, "Canvas/AchievementPanel", true, "Canvas/AchievementPanel/Card/Close"},
    PanelCase{"Profile", {"Canvas/Main/ProfileButton"}, "Canvas/ProfilePanel", false, "Canvas/ProfilePanel/Card/Close"}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes the arena button twice. Without a name it leads to the profile panel, and confirming a
// name there goes on to matchmaking. With the name set, the second press must skip the profile
// panel.
TEST_F(MenuScene, TheArenaAsksForANameFirstAndThenGoesOnToMatchmaking) {
    OpenMenuSettled();
    ASSERT_TRUE(Click("Canvas/Main/PlayButton"));
    ASSERT_TRUE(Click("Canvas/ModeSelectPanel/Card/MultiplayerModeButton"));
    ASSERT_TRUE(Shown("Canvas/ProfilePanel"));
    EXPECT_FALSE(Shown("Canvas/FindMatchPanel"));
    auto* popup = Get<ProfilePopup>("Canvas/ProfilePanel");
    ASSERT_TRUE(popup);
    // This flag is what sends the confirm button on to matchmaking. Opened from the profile
    // button, the same popup just closes.
    EXPECT_TRUE(popup->IsGoingToPVP);

    ASSERT_TRUE(Click("Canvas/ProfilePanel/Card/NameField", 0.1f));
    Ui().TypeText("Ace");
    Step();
    ASSERT_TRUE(Click("Canvas/ProfilePanel/Card/Confirm", 0.5f));
    EXPECT_EQ(TextOf("Canvas/Main/ProfileButton/Name"), "Ace");
    EXPECT_FALSE(Shown("Canvas/ProfilePanel"));
    EXPECT_TRUE(Shown("Canvas/FindMatchPanel"));
    // Matchmaking has to be closed before the arena button is pressed again, or the second check
    // would see the panel still open from the first time.
    ASSERT_TRUE(Click("Canvas/FindMatchPanel/Card/Close", 0.5f));
    EXPECT_FALSE(Shown("Canvas/FindMatchPanel"));

    // With a name, the arena button goes straight to matchmaking.
    ASSERT_TRUE(Click("Canvas/ModeSelectPanel/Card/MultiplayerModeButton"));
    EXPECT_TRUE(Shown("Canvas/FindMatchPanel"));
    EXPECT_FALSE(Shown("Canvas/ProfilePanel"));
}

// The two waits put the checks at about 0.4 s and 0.6 s, on either side of the half second at
// which the panel opens.
TEST_F(MenuScene, AnArenaReplayReopensMatchmakingHalfASecondInAndOnlyOnce) {
    Prefs().SetInt(MenuUIController::kPlayAgainKey, 1);
    OpenMenu();
    StepSeconds(0.4f);
    EXPECT_FALSE(Shown("Canvas/FindMatchPanel"));
    // The request stays stored until the panel really opens, and is cleared with it.
    EXPECT_EQ(Prefs().GetInt(MenuUIController::kPlayAgainKey), 1);
    StepSeconds(0.2f);
    EXPECT_TRUE(Shown("Canvas/FindMatchPanel"));
    EXPECT_EQ(Prefs().GetInt(MenuUIController::kPlayAgainKey), 0);

    // The scene is loaded again with the key now at 0, so a panel that opened here would mean the
    // request had been served twice.
    OpenMenu();   // a later return to the menu
    StepSeconds(1.f);
    EXPECT_FALSE(Shown("Canvas/FindMatchPanel"));
}

// ---------------------------------------------------------------- equipment tutorial highlight

TEST_F(MenuScene, TheEquipmentTutorialHighlightsTheButtonUntilItIsPressed) {
    // Set before the scene is loaded, because the menu has to find it when it opens.
    Prefs().SetInt("Is On Equipment Tutorial", 1);
    OpenMenu();
    // The sprite, its size and the pulse belong to this child, while clicks are sent to the button
    // above it.
    const std::string face = std::string(kMain) + "EquipmentButton/Face";
    auto* image = Get<eng::Image>(face);
    ASSERT_TRUE(image);
    EXPECT_TRUE(Shown(std::string(kMain) + "EquipTutorialPointer"));
    EXPECT_EQ(image->sprite, "Menu/EquipmentTileHighlight");
    // The highlight sprite is larger than the plain tile, 186 x 138 against 170 x 124, so swapping
    // the sprite has to change the size too, here and on the way back.
    EXPECT_EQ(eng::RectTransform::Of(image->gameObject())->sizeDelta, eng::vec2(186.f, 138.f)) << "at its native size";
    EXPECT_FALSE(Shown(std::string(kMain) + "EquipmentButton/Label"));
    StepSeconds(1.6f);
    EXPECT_GT(image->transform().LocalScale().x, 1.01f) << "the button pulses";

    ASSERT_TRUE(Click(std::string(kMain) + "EquipmentButton"));
    EXPECT_FALSE(Shown(std::string(kMain) + "EquipTutorialPointer"));
    EXPECT_EQ(image->sprite, "Menu/EquipmentTile");
    EXPECT_EQ(eng::RectTransform::Of(image->gameObject())->sizeDelta, eng::vec2(170.f, 124.f));
    EXPECT_TRUE(Shown(std::string(kMain) + "EquipmentButton/Label"));
    // Another half second shows that the pulse has ended for good: if it were still running, the
    // scale would have drifted away from exactly 1 again.
    StepSeconds(0.5f);
    EXPECT_EQ(image->transform().LocalScale(), eng::vec3(1.f)) << "the pulse stopped";
}

TEST_F(MenuScene, WithoutTheTutorialTheButtonIsPlain) {
    OpenMenuSettled();
    EXPECT_FALSE(Shown(std::string(kMain) + "EquipTutorialPointer"));
    EXPECT_EQ(Get<eng::Image>(std::string(kMain) + "EquipmentButton/Face")->sprite, "Menu/EquipmentTile");
    EXPECT_TRUE(Shown(std::string(kMain) + "EquipmentButton/Label"));
}

// ---------------------------------------------------------------- name and portrait

TEST_F(MenuScene, ShowsTheNameAndThePortraitOfTheCurrentCharacter) {
    Prefs().SetString("CurrentName", "Ace");
    Prefs().SetString("CurrentCharacter", "granny");
    OpenMenu();
    EXPECT_EQ(TextOf(std::string(kMain) + "ProfileButton/Name"), "Ace");
    EXPECT_EQ(Get<eng::Image>(std::string(kMain) + "ProfileButton/Portrait")->sprite, "CharacterIcons/granny");
    EXPECT_EQ(Get<eng::Image>("Canvas/ProfilePanel/Card/Portrait")->sprite, "CharacterIcons/granny");

    // A skin chosen in the shop shows at once.
    ASSERT_TRUE(GameController::Instance);
    // No frame runs between this call and the check, so the portrait has to change within the call
    // itself.
    GameController::Instance->SetCurrentCharacterName("uncle");
    EXPECT_EQ(Get<eng::Image>(std::string(kMain) + "ProfileButton/Portrait")->sprite, "CharacterIcons/uncle");
    // A character without a portrait leaves the portraits as they were.
    GameController::Instance->SetCurrentCharacterName("Badboy");
    EXPECT_EQ(Get<eng::Image>(std::string(kMain) + "ProfileButton/Portrait")->sprite, "CharacterIcons/uncle");
}

// One press on the skin's button both buys and selects it. The test then follows the choice to the
// three places that show it: the shop's own label, the portrait on the profile button and the
// avatar's character name.
TEST_F(MenuScene, BuyingASkinInTheShopChangesThePortraitAndTheAvatar) {
    Prefs().SetInt(CoinController::CoinKey, 500);
    OpenMenuSettled();
    const std::string shop = "CoinController/CoinCanvas/ShopPanel/";
    ASSERT_TRUE(Click(std::string(kMain) + "ShopButton"));
    ASSERT_TRUE(Click(shop + "SkinTab"));
    ASSERT_TRUE(Click(shop + "Skins/granny/SelectButton"));
    // The skin costs 300, so 200 of the 500 coins are left.
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(TextOf(shop + "Skins/granny/SelectButton/Status"), "SELECTED");
    EXPECT_EQ(Get<eng::Image>(std::string(kMain) + "ProfileButton/Portrait")->sprite, "CharacterIcons/granny");
    auto* avatar = Get<LoadWheelChairNCharacter>("MenuAvatar");
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->currentCharacterName, "granny");
    // The plus button while the shop is open takes it back to the coin tab.
    ASSERT_TRUE(Click("CoinController/CoinCanvas/CoinSection/MoreCoinButton"));
    EXPECT_TRUE(Shown(shop + "TokenPacks"));
    EXPECT_FALSE(Shown(shop + "Skins"));
}

// ---------------------------------------------------------------- avatar preview

struct PreviewCase {
    const char* name;
    const char* chair;
    // The position in the list is the slot number: the first name is stored under EQUIP_SLOT_0,
    // the next under EQUIP_SLOT_1. An empty name stands for an empty slot.
    std::vector<const char*> slots;
    // The models expected to be active, in any order, since both lists are sorted before they are
    // compared.
    std::vector<const char*> shown;
    friend std::ostream& operator<<(std::ostream& out, const PreviewCase& c) { return out << c.name; }
};

class Preview : public MenuScene, public testing::WithParamInterface<PreviewCase> {};

// Stores a chair and its equipment, opens the menu, then compares the active models with the
// expected names and checks that bomb and pistol sit on the chair's mounts.
TEST_P(Preview, ShowsEachEquippedPieceOnceOnItsMount) {
    const PreviewCase& c = GetParam();
    Prefs().SetString("CurrentWheelChair", c.chair);
    Prefs().SetInt(std::string("Unlocked_") + c.chair, 1);
    // Slots beyond the list are not written at all, so the case with nothing equipped also covers
    // keys that do not exist.
    for (size_t i = 0; i < c.slots.size(); ++i) Prefs().SetString("EQUIP_SLOT_" + std::to_string(i), c.slots[i]);
    OpenMenuSettled();
    auto* preview = Get<MenuLoadEquipment>("MenuAvatar");
    auto* avatar = Get<LoadWheelChairNCharacter>("MenuAvatar");
    // All three are tested before use, because the chair is dereferenced below and a missing one
    // would end the whole run instead of failing this case.
    ASSERT_TRUE(preview && avatar && avatar->currentWheelChair);
    std::vector<std::string> shown;
    // Duplicates are kept on purpose: two active pistols would give two entries and fail against
    // the single one expected.
    for (const eng::ObjectRef& m : preview->EquipmentModelList)
        if (m && m->ActiveSelf()) shown.push_back(m->Name());
    std::vector<std::string> expected(c.shown.begin(), c.shown.end());
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    const ::WheelChair& chair = *avatar->currentWheelChair;
    for (const std::string& name : shown) {
        // Positions are compared for the bomb and the pistol alone. Other pieces get no mount here
        // and are checked by name only.
        const eng::Transform* mount = name == "Bomb" ? chair.GetBombPos().Get() : name == "Pistol" ? chair.GetPistolPos().Get() : nullptr;
        if (!mount) continue;
        EXPECT_LT(glm::length(Object("MenuAvatar/Models/" + name)->transform().Position() - mount->Position()), 1e-4f) << name;
    }
}

// In the first case two slots hold the same pistol and one model is shown. In the second, a name
// without a model must not stop the bomb in the slot after it from appearing.
INSTANTIATE_TEST_SUITE_P(Menu, Preview, testing::Values(
    PreviewCase{"SamePieceTwice", "Wheelchair", {"Pistol", "Pistol", ""}, {"Pistol"}},
    PreviewCase{"UnknownNameShowsNothing", "Wheelchair", {"Clock", "Frying pan", "Bomb"}, {"Clock", "Bomb"}},
    PreviewCase{"NothingEquipped", "Wheelchair", {}, {}},
    // The racer has no jetpack mount: only the jetpack stays off, the pieces after it are placed.
    PreviewCase{"ChairWithoutJetpackMount", "Racer", {"Jetpack", "Bomb", "Pistol"}, {"Bomb", "Pistol"}},
    PreviewCase{"ChairWithJetpackMount", "Wheelchair", {"Jetpack", "Bomb", "Pistol"}, {"Jetpack", "Bomb", "Pistol"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shows that the turn follows the drag at half a degree per unit, against its direction, and that
// successive drags add up.
TEST_F(MenuScene, DraggingAcrossTheAvatarTurnsIt) {
    OpenMenuSettled();
    eng::GameObject* root = Object("MenuAvatar");
    ASSERT_TRUE(root);
    EXPECT_LT(AngleDiff(Yaw(root->transform()), RotateModel::kRestingYaw), 0.01f);

    auto* area = Get<eng::RectTransform>(std::string(kMain) + "AvatarArea");
    ASSERT_TRUE(area);
    const auto corners = area->WorldCorners();
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre of the area,
    // whatever its size.
    const eng::vec2 at = (eng::vec2(corners[0]) + eng::vec2(corners[2])) * 0.5f;
    // Presses, moves in four equal steps and releases, with a frame after each event. A drag of
    // 100 passes through 25, 50, 75 and 100. The release repeats the last position, so it adds no
    // turn of its own.
    auto drag = [&](float dx) {
        Ui().PointerDown(0, at);
        Step();
        for (int i = 1; i <= 4; ++i) {
            Ui().PointerMove(0, at + eng::vec2(dx * float(i) / 4.f, 0.f));
            Step();
        }
        Ui().PointerUp(0, at + eng::vec2(dx, 0.f));
        Step();
    };
    // To the right by 100 turns the avatar to 50 degrees below rest. The two drags to the left add
    // 50 each, so -50 + 100 ends at 50 above rest.
    drag(100.f);
    EXPECT_LT(AngleDiff(Yaw(root->transform()), RotateModel::kRestingYaw - 50.f), 0.01f);
    drag(-100.f);
    drag(-100.f);
    EXPECT_LT(AngleDiff(Yaw(root->transform()), RotateModel::kRestingYaw + 50.f), 0.01f);

    // Closing the equipment panel puts the avatar back in its pose.
    ASSERT_TRUE(Click(std::string(kMain) + "EquipmentButton"));
    // The avatar is still 50 degrees off when the panel opens, so the final check can pass only if
    // something turned it back.
    ASSERT_TRUE(Click(std::string(kEquipment) + "Header/Back"));
    EXPECT_LT(AngleDiff(Yaw(root->transform()), RotateModel::kRestingYaw), 0.01f);
}

// The source must be silent after the first frame and playing 2.2 s later without any input, so
// its start comes from the scene itself.
TEST_F(MenuScene, TheBackdropTrainSoundsFromItsAnimation) {
    OpenMenu();
    auto* sound = Get<eng::AudioSource>("Train");
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->IsPlaying());
    StepSeconds(2.2f);
    EXPECT_TRUE(sound->IsPlaying());
}

} // namespace
} // namespace menustest
