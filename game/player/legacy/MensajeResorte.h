#pragma once
#include "engine/core/Component.h"

namespace eng {
class Text;
class TypeRegistry;
} // namespace eng
class Movement;

// A one-time hint of the base chapter: shown for 5 s once the spring jump is on, then gone.
class MensajeResorte final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::ObjectRef obj;   // the hero's object
    eng::Ref<eng::Text> msg;

private:
    static constexpr float kShowTime = 5.f;   // s
    void OnStart() override;
    void OnUpdate() override;
    static eng::Routine ShowMessage(MensajeResorte* self);
    eng::Ref<Movement> controller;
    bool shown = false;
};
