#pragma once
#include "engine/core/Component.h"

namespace eng {
class Text;
}
class BusMovement;

// "Reloading" notice: its text is on exactly while the bus's shot cools down.
class ReloadController final : public eng::Component {
public:
    eng::ObjectRef obj;              // the bus
    eng::Ref<BusMovement> hector;
    eng::Ref<eng::Text> Reload;

private:
    void OnStart() override;
    void OnUpdate() override;
};
