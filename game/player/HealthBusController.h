#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class Text;
class TypeRegistry;
} // namespace eng
class BusMovement;

// The bus level's health text, and a slow regeneration of 1 point every 2 s up to 100 (not MaxHp:
// a raised maximum from the try-out is never regenerated).
class HealthBusController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr float kRegenCap = 100.f;
    static constexpr float kRegenInterval = 2.f;   // s of scaled time per point

    eng::ObjectRef obj;                            // the bus
    eng::Ref<BusMovement> health;
    eng::Ref<eng::Text> vidaCartel;

private:
    void OnStart() override;
    void OnUpdate() override;
    eng::Routine Regenerate();
};
