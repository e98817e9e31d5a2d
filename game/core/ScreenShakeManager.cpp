/*
 * Keeps a single instance across scene loads that holds the shake setting, loads it from the
 * preferences and passes changes on.
 */
#include "game/core/ScreenShakeManager.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"

eng::Ref<ScreenShakeManager> ScreenShakeManager::Instance;
eng::Event<bool> ScreenShakeManager::OnScreenShakeSettingChangeValue;

void ScreenShakeManager::OnCreate() {
    if (Instance) {
        world().Destroy(Object());   // a later copy does nothing else
        return;
    }
    Instance = Self<ScreenShakeManager>();
    world().DontDestroyOnLoad(Object());
    // A missing preference counts as on, and a stored value other than 1 as off.
    IsShakeEnabled = eng::Preferences::Shared().GetInt(SHAKE_KEY, 1) == 1;
}

// The field and the preference are updated before the event, so a listener that asks for the
// setting gets the new value.
void ScreenShakeManager::SetShake(bool enable) {
    IsShakeEnabled = enable;
    auto& prefs = eng::Preferences::Shared();
    prefs.SetInt(SHAKE_KEY, enable ? 1 : 0);
    prefs.Save();
    if (OnScreenShakeSettingChangeValue.HasListeners()) OnScreenShakeSettingChangeValue.Raise(enable);
}

void ScreenShakeManager::Register(eng::TypeRegistry& registry) {
    registry.Add<ScreenShakeManager>("ScreenShakeManager")
        .Field("IsShakeEnabled", &ScreenShakeManager::IsShakeEnabled)
        .Method("SetShake", &ScreenShakeManager::SetShake);
}
