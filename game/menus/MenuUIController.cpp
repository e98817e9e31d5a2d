/*
 * Runs the main menu: it fills in the player's name and portrait, slides the buttons in and
 * connects each button to the panel it opens. Clicks go through one binding helper to small
 * actions, which scale or fade panels by way of the shared tween controller. OnStart sets the
 * scene up in order, and OnDestroy takes down the listeners and the character subscription. Two
 * paths depend on state: the equipment highlight is undone when the equipment panel opens, and the
 * arena button looks at a stored key first.
 */
#include "game/menus/MenuUIController.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/CoinController.h"
#include "game/core/GameController.h"
#include "game/core/ScaleLoop.h"
#include "game/core/TweenController.h"
#include "game/menus/AchievementPanel.h"
#include "game/menus/DailyRewardPanel.h"
#include "game/menus/ProfilePopup.h"

namespace {

// Without a tween controller the panel is left as it is, not switched on directly. ScaleOut and
// FadeIn behave the same way.
void ScaleIn(eng::ObjectRef panel) {
    if (TweenController* t = TweenController::Instance.Get()) t->ScaleToggle(panel, true, 0.3f, 0.f);
}
void ScaleOut(eng::ObjectRef panel) {
    if (TweenController* t = TweenController::Instance.Get()) t->ScaleToggle(panel, false, 0.3f, 0.f);
}
void FadeIn(eng::ObjectRef panel) {
    if (TweenController* t = TweenController::Instance.Get()) t->FadeToggle(panel, true, 0.2f);
}
void Show(const eng::ObjectRef& object, bool shown) {
    if (eng::GameObject* o = object.Get()) o->SetActive(shown);
}

// Turns a component reference into one for the rect on the same object. An unset component or an
// object without a rect gives an empty reference.
template <class T> eng::Ref<eng::RectTransform> RectOf(const eng::Ref<T>& component) {
    T* c = component.Get();
    eng::RectTransform* rect = c ? eng::RectTransform::Of(c->gameObject()) : nullptr;
    return rect ? rect->template Self<eng::RectTransform>() : eng::Ref<eng::RectTransform>();
}

} // namespace

void MenuUIController::Register(eng::TypeRegistry& registry) {
    using M = MenuUIController;
    registry.Add<MenuUIController>("MenuUIController")
        .Field("PlayButton", &M::PlayButton)
        .Field("CloseModeSelectPanelButton", &M::CloseModeSelectPanelButton)
        .Field("ModeSelectPanel", &M::ModeSelectPanel)
        .Field("StoryModeButton", &M::StoryModeButton)
        .Field("LevelSelectPanel", &M::LevelSelectPanel)
        .Field("MultiplayerModeButton", &M::MultiplayerModeButton)
        .Field("FindMatchPanel", &M::FindMatchPanel)
        .Field("ProfilePanel", &M::ProfilePanel)
        .Field("ProfileButton", &M::ProfileButton)
        .Field("EquipmentButton", &M::EquipmentButton)
        .Field("EquipmentPanel", &M::EquipmentPanel)
        .Field("ShopButton", &M::ShopButton)
        .Field("SettingButton", &M::SettingButton)
        .Field("SettingPanel", &M::SettingPanel)
        .Field("DailyRewardButton", &M::DailyRewardButton)
        .Field("DailyRewardPanel", &M::DailyRewardPanel)
        .Field("AchievementButton", &M::AchievementButton)
        .Field("AchievementPanel", &M::AchievementPanel)
        .Field("AchievementPanelComponent", &M::AchievementPanelComponent)
        .Field("DailyRewardPanelComponent", &M::DailyRewardPanelComponent)
        .Field("WheelChairImage", &M::WheelChairImage)
        .Field("QuibbletopImage", &M::QuibbletopImage)
        .Field("VontrelaquistImage", &M::VontrelaquistImage)
        .Field("CurrentNameText", &M::CurrentNameText)
        .Field("PlayerAvatar", &M::PlayerAvatar)
        .Field("PlayerAvatar2", &M::PlayerAvatar2)
        .Field("EquipEquipmentTutorial", &M::EquipEquipmentTutorial)
        .Field("EquipmentButtonImage", &M::EquipmentButtonImage)
        .Field("EquipmentHighlight", &M::EquipmentHighlight)
        .Field("NormalSprite", &M::NormalSprite)
        .Field("EquipmentText", &M::EquipmentText)
        .Method("UpdatePlayerAvatar", &M::UpdatePlayerAvatar)
        .Method("OpenFindMatchPanel", &M::OpenFindMatchPanel)
        .Method("CloseFindMatchPanel", &M::CloseFindMatchPanel);
}

void MenuUIController::OnCreate() {
    eng::Ref<MenuUIController> self = Self<MenuUIController>();
    // A character change refreshes both portraits at once. The subscription is kept in a field so
    // that OnDestroy can end it, and the callback tests its reference first.
    characterChanged = GameController::OnChangeCharacter.Subscribe([self] {
        if (MenuUIController* menu = self.Get()) menu->UpdatePlayerAvatar();
    });
}

void MenuUIController::OnStart() {
    UpdatePlayerAvatar();
    GameController* profile = GameController::Instance.Get();
    if (eng::Text* name = CurrentNameText.Get()) {
        // No profile and an empty name are treated alike: both show the placeholder.
        const std::string current = profile ? profile->CurrentName : std::string();
        name->text = current.empty() ? kNoNameText : current;   // a fresh player sees where a name goes
    }
    if (profile && profile->IsEquipmentTutorial) ShowEquipmentHighlight();
    if (CoinController* wallet = CoinController::Instance.Get()) wallet->ShowCoinText();
    SlideIn();
    // Back from a level's pause menu or end panel, whatever scale the level left behind.
    world().time().SetTimeScale(1.f, 0.02f);
    BindButtons();
    // A value of 1 asks for the matchmaking panel to be reopened; a missing key counts as 0 and
    // starts no routine.
    if (eng::Preferences::Shared().GetInt(kPlayAgainKey, 0) == 1) StartRoutine(ReopenMatchmakingAfterReplay());
    if (::AchievementPanel* achievements = AchievementPanelComponent.Get()) achievements->CheckNoticeIcon();
    if (::DailyRewardPanel* daily = DailyRewardPanelComponent.Get()) daily->CheckNoticeIcon();
}

void MenuUIController::OnDestroy() {
    // The same ten buttons that BindButtons connects; a button added there belongs in this list
    // too.
    for (const auto& b : {PlayButton, CloseModeSelectPanelButton, StoryModeButton, MultiplayerModeButton, ProfileButton,
                          EquipmentButton, ShopButton, SettingButton, DailyRewardButton, AchievementButton})
        if (eng::Button* button = b.Get()) button->onClick.RemoveAllListeners();
    characterChanged.Reset();
}

void MenuUIController::UpdatePlayerAvatar() {
    GameController* profile = GameController::Instance.Get();
    if (!profile) return;
    const std::string portrait = "CharacterIcons/" + profile->GetCurrentCharacterName();
    // Without a sprite of that name the portraits keep what they show, instead of pointing at a
    // missing picture.
    if (!eng::Sprite::Find(portrait)) return;
    for (const auto& image : {PlayerAvatar, PlayerAvatar2})
        if (eng::Image* i = image.Get()) i->sprite = portrait;
}

void MenuUIController::ShowEquipmentHighlight() {
    Show(EquipEquipmentTutorial, true);
    if (eng::Image* image = EquipmentButtonImage.Get()) {
        // Saved before the swap, as EndEquipmentHighlight restores it. A second call while
        // highlighted would save the highlight itself, so call this once per showing.
        NormalSprite = image->sprite;
        image->sprite = EquipmentHighlight;
        image->SetNativeSize();
        // An existing pulse is switched back on and a second one is not added, as two would both
        // drive the same scale.
        eng::Ref<ScaleLoop> pulse = image->GetComponent<ScaleLoop>();
        if (!pulse) pulse = image->gameObject().AddComponent<ScaleLoop>();
        else pulse->SetEnabled(true);
    }
    Show(EquipmentText, false);
    highlightShown = true;
}

void MenuUIController::EndEquipmentHighlight() {
    // Every opening of the equipment panel comes through here, but only the first after a
    // highlight has anything to undo.
    if (!highlightShown) return;
    highlightShown = false;
    Show(EquipEquipmentTutorial, false);
    if (eng::Image* image = EquipmentButtonImage.Get()) {
        image->sprite = NormalSprite;
        image->SetNativeSize();
        if (auto pulse = image->GetComponent<ScaleLoop>()) pulse->SetEnabled(false);
        // The pulse can be stopped at any point of its scaling, so the scale is put back to 1 by
        // hand.
        image->transform().SetLocalScale(eng::vec3(1.f));
    }
    Show(EquipmentText, true);
}

void MenuUIController::SlideIn() {
    TweenController* t = TweenController::Instance.Get();
    if (!t) return;
    // The final argument climbs from 0 for the settings and achievement buttons to 0.9 for the
    // last image, which staggers the entrance.
    t->MoveInFromLeft(RectOf(SettingButton), 600.f, kSlideSeconds, 0.f);
    t->MoveInFromLeft(RectOf(AchievementButton), 600.f, kSlideSeconds, 0.f);
    t->MoveInFromLeft(RectOf(ShopButton), 600.f, kSlideSeconds, 0.1f);
    t->MoveInFromLeft(RectOf(EquipmentButton), 600.f, kSlideSeconds, 0.2f);
    t->MoveInFromRight(RectOf(PlayButton), 500.f, kSlideSeconds, 0.3f);
    t->MoveInFromRight(RectOf(DailyRewardButton), 600.f, kSlideSeconds, 0.5f);
    t->MoveInFromRight(RectOf(WheelChairImage), 3000.f, kSlideSeconds, 0.5f);
    t->MoveInFromRight(RectOf(QuibbletopImage), 1920.f, kSlideSeconds, 0.7f);
    t->MoveInFromRight(RectOf(VontrelaquistImage), 1920.f, kSlideSeconds, 0.9f);
}

void MenuUIController::BindButtons() {
    eng::Ref<MenuUIController> self = Self<MenuUIController>();
    // The action is copied into the listener because the argument ends with this call. It receives
    // the menu found at click time, so the actions capture nothing.
    auto bind = [&](const eng::Ref<eng::Button>& button, std::function<void(MenuUIController&)> action) {
        if (eng::Button* b = button.Get()) b->onClick.AddListener([self, action] {
            if (MenuUIController* menu = self.Get()) action(*menu);
        });
    };
    bind(PlayButton, [](MenuUIController& m) { ScaleIn(m.ModeSelectPanel); });
    bind(CloseModeSelectPanelButton, [](MenuUIController& m) { ScaleOut(m.ModeSelectPanel); });
    bind(StoryModeButton, [](MenuUIController& m) { FadeIn(m.LevelSelectPanel); });
    bind(MultiplayerModeButton, [](MenuUIController& m) { m.OpenArena(); });
    bind(EquipmentButton, [](MenuUIController& m) { m.OpenEquipment(); });
    // The shop panel is reached through the coin wallet, not through a field here; with no wallet
    // the click only logs a warning.
    bind(ShopButton, [](MenuUIController&) {
        if (CoinController* wallet = CoinController::Instance.Get()) wallet->ShowShopPanel();
        else eng::Log::Warning("Menu: no coin wallet to open the shop");
    });
    bind(SettingButton, [](MenuUIController& m) { ScaleIn(m.SettingPanel); });
    bind(DailyRewardButton, [](MenuUIController& m) { ScaleIn(m.DailyRewardPanel); });
    bind(AchievementButton, [](MenuUIController& m) { FadeIn(m.AchievementPanel); });
    bind(ProfileButton, [](MenuUIController& m) { ScaleIn(m.ProfilePanel); });
}

void MenuUIController::OpenArena() {
    // Only the presence of the key counts, not its value. A player without it is sent to the name
    // popup, marked as heading for a match, in place of the matchmaking panel.
    if (eng::Preferences::Shared().HasKey("ChangedName")) {
        OpenFindMatchPanel();
        return;
    }
    ScaleIn(ProfilePanel);
    eng::GameObject* panel = ProfilePanel.Get();
    if (auto popup = panel ? panel->GetComponent<ProfilePopup>() : eng::Ref<ProfilePopup>()) popup->IsGoingToPVP = true;
}

void MenuUIController::OpenEquipment() {
    FadeIn(EquipmentPanel);
    // Opening the panel is what completes the tutorial hint; with none showing, this call returns
    // at once.
    EndEquipmentHighlight();
}

void MenuUIController::OpenFindMatchPanel() { ScaleIn(FindMatchPanel); }

void MenuUIController::CloseFindMatchPanel() { ScaleOut(FindMatchPanel); }

eng::Routine MenuUIController::ReopenMatchmakingAfterReplay() {
    co_await eng::Seconds{kReplayDelay};
    // Cleared so that the next visit to the menu does not reopen the panel by itself.
    eng::Preferences::Shared().SetInt(kPlayAgainKey, 0);
    OpenFindMatchPanel();
}
