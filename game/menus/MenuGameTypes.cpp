/*
 * Fills the global type registry with menu classes, tying each name string to a class and, for the
 * classes spelled out here, to its fields and methods. It works in two ways: the daily reward,
 * achievement, settings and profile classes are listed in place, while the others add themselves
 * through their own static Register on the same registry. The name strings are separate from the
 * C++ identifiers, so renaming a member leaves its string as it was until both are edited.
 */
#include "game/menus/MenuGameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/menus/AchievementElement.h"
#include "game/menus/AchievementPanel.h"
#include "game/menus/CheckEquipment.h"
#include "game/menus/DailyRewardElement.h"
#include "game/menus/DailyRewardPanel.h"
#include "game/menus/DisabledButtonLook.h"
#include "game/menus/EquipmentToggleElement.h"
#include "game/menus/EquipmentUI.h"
#include "game/menus/LevelSelectUI.h"
#include "game/menus/LevelToggleButton.h"
#include "game/menus/LoadingIndicator.h"
#include "game/menus/MenuLoadEquipment.h"
#include "game/menus/MenuSettingUI.h"
#include "game/menus/MenuTrain.h"
#include "game/menus/MenuUIController.h"
#include "game/menus/ProfilePopup.h"
#include "game/menus/RotateModel.h"
#include "game/menus/ScrollRectDragCatcher.h"
#include "game/menus/ScrollRectDragListener.h"
#include "game/menus/SettingToggle.h"

namespace game {

void RegisterMenuGameTypes() {
    // Held by reference, so that the chains and the Register calls below all add to the one shared
    // registry; entries made in a copy would be lost on return.
    auto& r = eng::TypeRegistry::Global();
    // Pairs each name with its number, Coin with 0 and Character with 1. RegisterMenuTypes holds
    // the same pairs, so a new reward kind needs an entry in both.
    r.AddEnum<DailyRewardType>({{"Coin", 0}, {"Character", 1}});

    // Like the other classes listed in place, this one also has a Register of its own that
    // RegisterMenuTypes calls, so a field added here does not appear there by itself.
    r.Add<DailyRewardElement>("DailyRewardElement")
        .Field("ClaimButton", &DailyRewardElement::ClaimButton)
        .Field("RewardIcon", &DailyRewardElement::RewardIcon)
        .Field("ClaimedCheckMark", &DailyRewardElement::ClaimedCheckMark)
        .Field("RewardTxt", &DailyRewardElement::RewardTxt)
        .Field("SelectingImage", &DailyRewardElement::SelectingImage)
        .Field("ClaimedColor", &DailyRewardElement::ClaimedColor)
        .Field("UnclaimedColor", &DailyRewardElement::UnclaimedColor)
        .Field("dayIndex", &DailyRewardElement::dayIndex);
    // MenuUIController::OnStart also calls CheckNoticeIcon directly in C++; the entry here makes
    // it reachable by name as well.
    r.Add<DailyRewardPanel>("DailyRewardPanel")
        .Field("dailyRewardElements", &DailyRewardPanel::dailyRewardElements)
        .Field("rewardConfigs", &DailyRewardPanel::rewardConfigs)
        .Field("CloseButton", &DailyRewardPanel::CloseButton)
        .Field("NoticeIcon", &DailyRewardPanel::NoticeIcon)
        .Field("hasRefreshedAfterCooldown", &DailyRewardPanel::hasRefreshedAfterCooldown)
        .Method("Refresh", &DailyRewardPanel::Refresh)
        .Method("OnClickClaim", &DailyRewardPanel::OnClickClaim)
        .Method("CheckNoticeIcon", &DailyRewardPanel::CheckNoticeIcon);

    r.Add<AchievementElement>("AchievementElement")
        .Field("claimButton", &AchievementElement::claimButton)
        .Field("missionText", &AchievementElement::missionText)
        .Field("progressText", &AchievementElement::progressText)
        .Field("rewardText", &AchievementElement::rewardText)
        .Field("doneText", &AchievementElement::doneText)
        .Field("progressBarImage", &AchievementElement::progressBarImage)
        .Field("canClaimProgressBarSprite", &AchievementElement::canClaimProgressBarSprite)
        .Field("cantClaimProgressBarSprite", &AchievementElement::cantClaimProgressBarSprite)
        .Field("canClaimButtonSprite", &AchievementElement::canClaimButtonSprite)
        .Field("cantClaimButtonSprite", &AchievementElement::cantClaimButtonSprite)
        .Field("config", &AchievementElement::config)
        .Method("Refresh", &AchievementElement::Refresh)
        .Method("OnClaim", &AchievementElement::OnClaim);
    // As with the daily panel, CheckNoticeIcon is run by the menu's OnStart, through a component
    // reference kept apart from the one to the panel object.
    r.Add<AchievementPanel>("AchievementPanel")
        .Field("CloseButton", &AchievementPanel::CloseButton)
        .Field("rowTemplate", &AchievementPanel::rowTemplate)
        .Field("content", &AchievementPanel::content)
        .Field("ScrollRect", &AchievementPanel::ScrollRect)
        .Field("NoticeIcon", &AchievementPanel::NoticeIcon)
        .Method("RefreshAll", &AchievementPanel::RefreshAll)
        .Method("CheckNoticeIcon", &AchievementPanel::CheckNoticeIcon);

    // The same six fields and six methods as in MenuSettingUI::Register; keep the two lists in
    // step. The string OnCornfirmAds follows the member's spelling, so changing it also means
    // changing whatever refers to it by name.
    r.Add<MenuSettingUI>("MenuSettingUI")
        .Field("CloseButton", &MenuSettingUI::CloseButton)
        .Field("MusicToggle", &MenuSettingUI::MusicToggle)
        .Field("SoundToggle", &MenuSettingUI::SoundToggle)
        .Field("VibrationToggle", &MenuSettingUI::VibrationToggle)
        .Field("CameraShakeToggle", &MenuSettingUI::CameraShakeToggle)
        .Field("GDPRButton", &MenuSettingUI::GDPRButton)
        .Method("OnMusicChanged", &MenuSettingUI::OnMusicChanged)
        .Method("OnSoundChanged", &MenuSettingUI::OnSoundChanged)
        .Method("OnVibrationChanged", &MenuSettingUI::OnVibrationChanged)
        .Method("OnCameraShakeChanged", &MenuSettingUI::OnCameraShakeChanged)
        .Method("LoadAndShowCmpFlow", &MenuSettingUI::LoadAndShowCmpFlow)
        .Method("OnCornfirmAds", &MenuSettingUI::OnCornfirmAds);

    // IsGoingToPVP is set by MenuUIController::OpenArena when the player has to pass the name
    // popup first. FindMatchPanel is a reference of its own, separate from the field of the same
    // name on the menu controller.
    r.Add<ProfilePopup>("ProfilePopup")
        .Field("inputField", &ProfilePopup::inputField)
        .Field("confirmButton", &ProfilePopup::confirmButton)
        .Field("watchAdToChangeNameButton", &ProfilePopup::watchAdToChangeNameButton)
        .Field("closeButton", &ProfilePopup::closeButton)
        .Field("currentNameText", &ProfilePopup::currentNameText)
        .Field("warningText", &ProfilePopup::warningText)
        .Field("FindMatchPanel", &ProfilePopup::FindMatchPanel)
        .Field("IsGoingToPVP", &ProfilePopup::IsGoingToPVP)
        .Method("OnNameChanged", &ProfilePopup::OnNameChanged)
        .Method("OnClickConfirm", &ProfilePopup::OnClickConfirm)
        .Method("OnClickWatchAd", &ProfilePopup::OnClickWatchAd)
        .Method("OnClickClose", &ProfilePopup::OnClickClose);

    // the main menu shell, level select and equipment panel register beside their classes
    MenuUIController::Register(r);
    MenuLoadEquipment::Register(r);
    RotateModel::Register(r);
    MenuTrain::Register(r);
    LevelToggleButton::Register(r);
    LevelSelectUI::Register(r);
    ScrollRectDragListener::Register(r);
    ScrollRectDragCatcher::Register(r);
    EquipmentToggleElement::Register(r);
    EquipmentUI::Register(r);
    CheckEquipment::Register(r);
    // Registers five scene values; the elapsed time stays out of the registry, being run-time
    // state.
    LoadingIndicator::Register(r);
    DisabledButtonLook::Register(r);
}

} // namespace game
