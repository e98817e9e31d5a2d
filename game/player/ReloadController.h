#pragma once
#include "engine/core/Component.h"

namespace eng {
class Text;
class TypeRegistry;
} // namespace eng
class BusMovement;

// "Reloading" notice: its text is on exactly while the bus's shot cools down.
class ReloadController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::ObjectRef obj;              // the bus
    eng::Ref<BusMovement> hector;
    eng::Ref<eng::Text> Reload;

private:
    void OnStart() override;
    void OnUpdate() override;
};
