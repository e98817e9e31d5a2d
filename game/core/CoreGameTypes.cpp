/*
 * Describes the core components to the global type registry by pairing strings with member
 * pointers, all in one function. RegisterCoreGameTypes first names the achievement enum, then
 * installs the loader for achievement content, and then adds the component types one by one with
 * the fields and methods that can be reached by name. Nothing here creates a component. The
 * classes that also have a static Register of their own carry a second list, so a member added to
 * one list has to be added to the other for both routes to expose it.
 */
#include "game/core/CoreGameTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/core/Assets.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementConfig.h"
#include "game/core/AchievementManager.h"
#include "game/core/AudioManager.h"
#include "game/core/Bootstrap.h"
#include "game/core/CoinController.h"
#include "game/core/CoinTextTween.h"
#include "game/core/ForVideoCanvas.h"
#include "game/core/GameController.h"
#include "game/core/PauseMenu.h"
#include "game/core/ScreenShakeManager.h"
#include "game/core/TweenController.h"
#include "game/core/AdjustTimeScale.h"
#include "game/core/CameraScreenShake.h"
#include "game/core/FullScreen.h"
#include "game/core/GraphicsController.h"
#include "game/core/ResolutionController.h"
#include "game/core/ScaleDownRange.h"
#include "game/core/ScaleLoop.h"
#include "game/core/SceneController.h"
#include "game/core/SceneSpeed.h"
#include "game/core/ShowAndHideButton.h"
#include "game/core/SimpleCameraOrbit.h"
#include "game/core/Slow.h"
#include "game/core/VolumMaster.h"
#include "engine/camera/ImpulseListener.h"
#include "game/menus/SettingToggle.h"

namespace game {

namespace {
// Gives the AchievementType values their names, 25 entries numbered 0 to 24 without gaps. The
// numbers are typed by hand and not taken from the enum, so a value added or moved there must be
// changed here as well, or a name will stand for a different achievement than the C++ code means.
void RegisterAchievementType() {
    std::vector<std::pair<std::string, int>> names = {
        {"UnlockAllWeapon", 0}, {"UnlockBaseballBat", 1}, {"UnlockPistol", 2}, {"UnlockJetpack", 3},
        {"UnlockBombRemoteControl", 4}, {"UnlockClock", 5}, {"UnlockBladedHat", 6}, {"UnlockBomb", 7},
        {"UnlockChainsaw", 8}, {"UnlockMinigun", 9}, {"DefeatAllBoss", 10}, {"DefeatBaseballGirl", 11},
        {"DefeatMafiaHat", 12}, {"DefeatChainsawButcher", 13}, {"DefeatMadnessWheelchair", 14},
        {"UnlockAllWheelchair", 15}, {"UnlockAllSkin", 16}, {"UpgradeMaxLevelAWeapon", 17},
        {"UpgradeMaxLevelAllWeapons", 18}, {"DefeatABossWithoutUsingWeapon", 19}, {"DefeatEnemies", 20},
        {"UsingFartStunEnemies", 21}, {"DeathTime", 22}, {"CompletedAllLevel", 23}, {"WatchAdTimes", 24}};
    eng::TypeRegistry::Global().AddEnum<AchievementType>(std::move(names));
}
} // namespace

// Takes no registry argument and works on TypeRegistry::Global(), the same object the enum helper
// above fetches for itself. RegisterCoreTypes does similar work on a registry chosen by its
// caller.
void RegisterCoreGameTypes() {
    auto& r = eng::TypeRegistry::Global();
    RegisterAchievementType();

    // Every achievement of the game, one bundle: {"id": {"description", "type", "stages"}}.
    eng::Content::AddKind("config/achievements", [](const std::string& name, const eng::Json& value, std::string& error) {
        // The entry is parsed into a local config first. When FromJson refuses it, the function
        // returns false before anything reaches Assets, so a bad entry leaves no half-filled
        // config behind; the error string is handed to FromJson to carry the reason.
        AchievementConfig config;
        if (!AchievementConfig::FromJson(name, value, config, error)) return false;
        // The config is moved into a shared pointer to const and filed under the entry's name, so
        // its holders share one object and cannot change it through that pointer.
        eng::Assets::Add<AchievementConfig>(name, std::make_shared<const AchievementConfig>(std::move(config)));
        return true;
    });

    // The string and the member pointer are independent. Renaming the C++ member leaves the
    // registered name alone, while editing the string breaks whatever looks the member up by the
    // old one. The two UI events are not listed; TurnOffUI and TurnOnUI are the named way to raise
    // them.
    r.Add<GameController>("GameController")
        .Field("UnlockAll", &GameController::UnlockAll)
        .Field("DefaultCharacterName", &GameController::DefaultCharacterName)
        .Field("DefaultWheelChairName", &GameController::DefaultWheelChairName)
        .Field("AllWheelChairNames", &GameController::AllWheelChairNames)
        .Field("AllSkinNames", &GameController::AllSkinNames)
        .Field("CurrentCharacter", &GameController::CurrentCharacter)
        .Field("CurrentWheelChair", &GameController::CurrentWheelChair)
        .Field("CurrentName", &GameController::CurrentName)
        .Field("CurrentLevelIndex", &GameController::CurrentLevelIndex)
        .Field("IsEquipmentTutorial", &GameController::IsEquipmentTutorial)
        .Field("FakePlayerCharacters", &GameController::FakePlayerCharacters)
        .Method("TurnOffUI", &GameController::TurnOffUI)
        .Method("TurnOnUI", &GameController::TurnOnUI)
        .Method("SetCurrentLevelIndex", &GameController::SetCurrentLevelIndex)
        .Method("SetHighestUnlockedLevel", &GameController::SetHighestUnlockedLevel);
    // Registered by type name alone, with no fields or methods to reach by name; ForVideoCanvas,
    // SceneSpeed and Slow are added the same way.
    r.Add<Bootstrap>("Bootstrap");
    r.Add<ForVideoCanvas>("ForVideoCanvas");

    r.Add<AchievementManager>("AchievementManager")
        .Field("configs", &AchievementManager::configs)
        .Method("Claim", &AchievementManager::Claim);

    // Binds the popup's running state (isShowingCoin, timer, isShowingCoinRoutine) along with the
    // scene references. SpendCoin is not bound, so a caller that needs its bool result has to call
    // it from C++.
    r.Add<CoinController>("CoinController")
        .Field("currentCoin", &CoinController::currentCoin)
        .Field("CoinText", &CoinController::CoinText)
        .Field("CoinSection", &CoinController::CoinSection)
        .Field("ShopPanel", &CoinController::ShopPanel)
        .Field("MoreCoinButton", &CoinController::MoreCoinButton)
        .Field("ShopPanelUI", &CoinController::ShopPanelUI)
        .Field("isShowingCoin", &CoinController::isShowingCoin)
        .Field("hideDelay", &CoinController::hideDelay)
        .Field("timer", &CoinController::timer)
        .Field("isShowingCoinRoutine", &CoinController::isShowingCoinRoutine)
        .Method("AddCoin", &CoinController::AddCoin)
        .Method("SetCoin", &CoinController::SetCoin)
        .Method("ShowCoinText", &CoinController::ShowCoinText)
        .Method("HideCoinText", &CoinController::HideCoinText)
        .Method("ShowShopPanel", &CoinController::ShowShopPanel)
        .Method("HideShopPanel", &CoinController::HideShopPanel);
    // Repeats the list in CoinTextTween::Register entry for entry. currentValue is bound, and a
    // value set through it is where the next count starts; lastSfxTime, isFirstUpdate and
    // ticksPlayed are run-time state and stay unbound.
    r.Add<CoinTextTween>("CoinTextTween")
        .Field("coinText", &CoinTextTween::coinText)
        .Field("sfxSource", &CoinTextTween::sfxSource)
        .Field("coinTick1", &CoinTextTween::coinTick1)
        .Field("coinTick2", &CoinTextTween::coinTick2)
        .Field("sfxInterval", &CoinTextTween::sfxInterval)
        .Field("currentValue", &CoinTextTween::currentValue)
        .Method("UpdateCoin", &CoinTextTween::UpdateCoin);

    r.Add<TweenController>("TweenController").Field("scalingObject", &TweenController::scalingObject);

    // Each of the four toggles has its own handler among the methods, such as MusicToggle and
    // OnMusicChanged. Another toggle of this kind would need both a field and a method entry.
    r.Add<PauseMenu>("PauseMenu")
        .Field("pauseMenuUI", &PauseMenu::pauseMenuUI)
        .Field("SenXSlider", &PauseMenu::SenXSlider)
        .Field("SenYSlider", &PauseMenu::SenYSlider)
        .Field("sensitivityXText", &PauseMenu::sensitivityXText)
        .Field("sensitivityYText", &PauseMenu::sensitivityYText)
        .Field("HomeButton", &PauseMenu::HomeButton)
        .Field("ResumeButton", &PauseMenu::ResumeButton)
        .Field("CloseButton", &PauseMenu::CloseButton)
        .Field("MusicToggle", &PauseMenu::MusicToggle)
        .Field("SoundToggle", &PauseMenu::SoundToggle)
        .Field("VibrationToggle", &PauseMenu::VibrationToggle)
        .Field("CameraShakeToggle", &PauseMenu::CameraShakeToggle)
        .Method("Pause", &PauseMenu::Pause)
        .Method("Resume", &PauseMenu::Resume)
        .Method("OnMusicChanged", &PauseMenu::OnMusicChanged)
        .Method("OnSoundChanged", &PauseMenu::OnSoundChanged)
        .Method("OnVibrationChanged", &PauseMenu::OnVibrationChanged)
        .Method("OnCameraShakeChanged", &PauseMenu::OnCameraShakeChanged);
    r.Add<AudioManager>("AudioManager")
        .Field("audioMixer", &AudioManager::audioMixer)
        .Method("SetMusicVolume", &AudioManager::SetMusicVolume)
        .Method("SetSFXVolume", &AudioManager::SetSFXVolume);
    // The flag and its setter are both bound; writing IsShakeEnabled by name changes the field
    // without running SetShake.
    r.Add<ScreenShakeManager>("ScreenShakeManager")
        .Field("IsShakeEnabled", &ScreenShakeManager::IsShakeEnabled)
        .Method("SetShake", &ScreenShakeManager::SetShake);

    r.Add<ShowAndHideButton>("ShowAndHideButton")
        .Field("ShowAndHideBtn", &ShowAndHideButton::ShowAndHideBtn)
        .Field("isShowing", &ShowAndHideButton::isShowing);
    r.Add<ScaleLoop>("ScaleLoop").Field("scaleAmount", &ScaleLoop::scaleAmount).Field("duration", &ScaleLoop::duration);
    r.Add<ScaleDownRange>("ScaleDownRange")
        .Field("startScale", &ScaleDownRange::startScale)
        .Field("targetScale", &ScaleDownRange::targetScale)
        .Field("duration", &ScaleDownRange::duration);
    r.Add<CameraScreenShake>("CameraScreenShake")
        .Field("impulseListener", &CameraScreenShake::impulseListener)
        .Method("EnableScreenShake", &CameraScreenShake::EnableScreenShake);
    // The spelling is part of the registered name, so changing the string would break lookups that
    // use the present one.
    r.Add<VolumMaster>("VolumMaster")
        .Field("volumeSlider", &VolumMaster::volumeSlider)
        .Method("ChangeVolume", &VolumMaster::ChangeVolume)
        .Method("Save", &VolumMaster::Save);
    // isFullScreen is static, so its address is a plain bool pointer and not the pointer to member
    // that the Field calls here pass. Only the setter is bound.
    r.Add<FullScreen>("FullScreen").Method("SetFullScreen", &FullScreen::SetFullScreen);
    r.Add<GraphicsController>("GraphicsController").Method("SetQuality", &GraphicsController::SetQuality);
    r.Add<ResolutionController>("ResolutionController")
        .Field("filteredResolutions", &ResolutionController::filteredResolutions)
        .Method("SetResolution", &ResolutionController::SetResolution);
    r.Add<SceneSpeed>("SceneSpeed");
    r.Add<Slow>("Slow");
    r.Add<SceneController>("SceneController").Field("mainPlayer", &SceneController::mainPlayer);
    r.Add<SimpleCameraOrbit>("SimpleCameraOrbit")
        .Field("target", &SimpleCameraOrbit::target)
        .Field("distance", &SimpleCameraOrbit::distance)
        .Field("xSpeed", &SimpleCameraOrbit::xSpeed)
        .Field("ySpeed", &SimpleCameraOrbit::ySpeed)
        .Field("yMinLimit", &SimpleCameraOrbit::yMinLimit)
        .Field("yMaxLimit", &SimpleCameraOrbit::yMaxLimit)
        .Field("x", &SimpleCameraOrbit::x)
        .Field("y", &SimpleCameraOrbit::y);
    r.Add<AdjustTimeScale>("AdjustTimeScale").Field("timeScaleText", &AdjustTimeScale::timeScaleText);
    // The one type in this list that comes from game/menus; RegisterCoreTypes does not add it.
    r.Add<SettingToggle>("SettingToggle")
        .Field("isOn", &SettingToggle::isOn)
        .Field("Handler", &SettingToggle::Handler)
        .Field("HandlerImage", &SettingToggle::HandlerImage)
        .Field("OffSprite", &SettingToggle::OffSprite)
        .Field("OnSprite", &SettingToggle::OnSprite)
        .Field("offHorizontalPos", &SettingToggle::offHorizontalPos)
        .Field("onHorizontalPos", &SettingToggle::onHorizontalPos)
        .Method("Toggle", &SettingToggle::Toggle);
}

} // namespace game
