/*
 * Keeps a camera's impulse listener in step with the screen shake setting. On creation it
 * subscribes to later changes and then applies the current value, since the event reports only
 * changes; destruction ends the subscription.
 */
#include "game/core/CameraScreenShake.h"

#include "engine/camera/ImpulseListener.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/ScreenShakeManager.h"

void CameraScreenShake::OnCreate() {
    impulseListener = GetComponent<eng::ImpulseListener>();
    // The callback holds a Ref and tests it, so a change raised after this component is gone does
    // nothing.
    eng::Ref<CameraScreenShake> self = Self<CameraScreenShake>();
    settingChanged = ScreenShakeManager::OnScreenShakeSettingChangeValue.Subscribe([self](bool enable) {
        if (self) self->EnableScreenShake(enable);
    });
    // The shake manager lives in the first scene, so it exists before any camera.
    if (ScreenShakeManager* m = ScreenShakeManager::Instance.Get()) EnableScreenShake(m->IsShakeEnabled);
}

void CameraScreenShake::OnDestroy() { settingChanged.Reset(); }

void CameraScreenShake::EnableScreenShake(bool enable) {
    // Without a listener on the camera the setting has no effect here.
    if (eng::ImpulseListener* l = impulseListener.Get()) l->SetEnabled(enable);
}

void CameraScreenShake::Register(eng::TypeRegistry& registry) {
    registry.Add<CameraScreenShake>("CameraScreenShake")
        .Field("impulseListener", &CameraScreenShake::impulseListener)
        .Method("EnableScreenShake", &CameraScreenShake::EnableScreenShake);
}
