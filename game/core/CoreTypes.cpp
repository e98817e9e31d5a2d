/*
 * Sets up the core types on a registry passed in by the caller. RegisterCoreTypes names the
 * achievement enum, installs the loader for achievement content, and then calls the static
 * Register of each core component class, which holds that class's own list of fields and methods.
 * A new member is therefore bound in its class, and this code changes only when a whole type is
 * added or removed.
 */
#include "game/core/CoreTypes.h"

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

namespace game {

namespace {
// The names and numbers must match the AchievementType enum, since nothing derives one from the
// other: DefeatEnemies has to be 20 in both places. The list runs from 0 to 24 with no gaps.
void RegisterAchievementType(eng::TypeRegistry& registry) {
    std::vector<std::pair<std::string, int>> names = {
        {"UnlockAllWeapon", 0}, {"UnlockBaseballBat", 1}, {"UnlockPistol", 2}, {"UnlockJetpack", 3},
        {"UnlockBombRemoteControl", 4}, {"UnlockClock", 5}, {"UnlockBladedHat", 6}, {"UnlockBomb", 7},
        {"UnlockChainsaw", 8}, {"UnlockMinigun", 9}, {"DefeatAllBoss", 10}, {"DefeatBaseballGirl", 11},
        {"DefeatMafiaHat", 12}, {"DefeatChainsawButcher", 13}, {"DefeatMadnessWheelchair", 14},
        {"UnlockAllWheelchair", 15}, {"UnlockAllSkin", 16}, {"UpgradeMaxLevelAWeapon", 17},
        {"UpgradeMaxLevelAllWeapons", 18}, {"DefeatABossWithoutUsingWeapon", 19}, {"DefeatEnemies", 20},
        {"UsingFartStunEnemies", 21}, {"DeathTime", 22}, {"CompletedAllLevel", 23}, {"WatchAdTimes", 24}};
    registry.AddEnum<AchievementType>(std::move(names));
}
} // namespace

// The registry argument receives the enum and the components, but the content kind goes to
// eng::Content through a static call and so does not depend on which registry is passed.
void RegisterCoreTypes(eng::TypeRegistry& registry) {
    RegisterAchievementType(registry);

    // Every achievement of the game, one bundle: {"id": {"description", "type", "stages"}}.
    eng::Content::AddKind("config/achievements", [](const std::string& name, const eng::Json& value, std::string& error) {
        AchievementConfig config;
        // A refused entry ends here with false and whatever FromJson put in error; Assets is not
        // touched.
        if (!AchievementConfig::FromJson(name, value, config, error)) return false;
        // Filed under the entry's own name as a shared, read-only object.
        eng::Assets::Add<AchievementConfig>(name, std::make_shared<const AchievementConfig>(std::move(config)));
        return true;
    });

    // Each call only adds a description of the type; no component is created at this point.
    GameController::Register(registry);
    Bootstrap::Register(registry);
    ForVideoCanvas::Register(registry);

    AchievementManager::Register(registry);

    CoinController::Register(registry);
    CoinTextTween::Register(registry);

    TweenController::Register(registry);

    PauseMenu::Register(registry);
    AudioManager::Register(registry);
    ScreenShakeManager::Register(registry);

    ShowAndHideButton::Register(registry);
    ScaleLoop::Register(registry);
    ScaleDownRange::Register(registry);
    CameraScreenShake::Register(registry);
    VolumMaster::Register(registry);
    FullScreen::Register(registry);
    GraphicsController::Register(registry);
    ResolutionController::Register(registry);
    SceneSpeed::Register(registry);
    Slow::Register(registry);
    SceneController::Register(registry);
    SimpleCameraOrbit::Register(registry);
    AdjustTimeScale::Register(registry);
}

} // namespace game
