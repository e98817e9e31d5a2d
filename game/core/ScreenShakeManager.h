#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class TypeRegistry;
}

// The persistent camera-shake switch. Cameras read it when they are created and follow its event.
class ScreenShakeManager final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Ref<ScreenShakeManager> Instance;
    static eng::Event<bool> OnScreenShakeSettingChangeValue;
    static constexpr const char* SHAKE_KEY = "SET_SHAKE";

    bool IsShakeEnabled = true;

    void SetShake(bool enable);
    [[nodiscard]] bool GetScreenShakeSetting() const { return IsShakeEnabled; }

private:
    void OnCreate() override;
};
