#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class TypeRegistry;
class World;
} // namespace eng

// Spins a wheel about its own sideways axis while its avatar drives; a boss's wheel always spins.
// Freezes in a time stop cast by anyone but its own rider.
class rueda1Controlador final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    float rotateSpeed = 360.f;    // degrees/s
    bool IsRacingLevel = false;   // computed at the first frame
    bool IsInMainmenu = false;    // computed at the first frame
    bool IsBoss = false;
    bool isTimeStop = false;

    static constexpr int kRacingLevelA = 5, kRacingLevelB = 19, kMainMenu = 1;   // build indices

    // W or S held, or the "JoyLeft" stick off centre: what the wheel visuals call driving.
    [[nodiscard]] static bool DriveInput(eng::World& world);
    [[nodiscard]] static bool IsRacingScene(const eng::World& world);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    [[nodiscard]] bool RiddenByBot() const;

    eng::Subscription timeStopStart, timeStopEnd;
};
