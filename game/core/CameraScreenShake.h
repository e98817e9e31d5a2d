#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class TypeRegistry;
class ImpulseListener;
}

// On every gameplay camera: follows the shake switch by enabling or disabling the camera's impulse listener.
class CameraScreenShake final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::ImpulseListener> impulseListener;

    void EnableScreenShake(bool enable);

private:
    void OnCreate() override;
    void OnDestroy() override;
    eng::Subscription settingChanged;
};
