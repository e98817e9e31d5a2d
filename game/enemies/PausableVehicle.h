#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class Animator;
class TypeRegistry;
} // namespace eng
class MatarChoque;
class PlayerController;

// Holds a vehicle on its path and makes it harmless while the player's clock skill runs.
class PausableVehicle final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<PlayerController> playerController;   // scene field "PlayerController"
    eng::Ref<MatarChoque> matarChoque;
    eng::Ref<eng::Animator> animator;

    void TimeStopStart();
    void TimeStopEnd();

private:
    void OnStart() override;
    void OnDestroy() override;

    eng::Subscription onStart, onEnd;
};
