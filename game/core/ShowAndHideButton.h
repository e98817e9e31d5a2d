#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
class Button;
}

// An on-screen toggle of the capture switch.
class ShowAndHideButton final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::Button> ShowAndHideBtn;   // scene data
    bool isShowing = true;

private:
    void OnCreate() override;
    void OnDestroy() override;
};
