#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"

namespace eng {
class AudioSource;
class Transform;
class TypeRegistry;
} // namespace eng

// A whack-a-mole target of level 3: rises out of its hole and sinks back between two fixed world
// heights. The bat scores on it only from the frame after it is fully up until halfway down.
class Mouse final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr float kHideHeight = 0.288f;   // m, world
    static constexpr float kShowHeight = 5.91f;    // m, world
    static constexpr float kMoveSeconds = 0.4f;    // game time of a rise or a sink

    // scene data
    eng::Prefab BloodFX;
    eng::Ref<eng::Transform> SpawnBloodFXPoint;
    eng::Ref<eng::AudioSource> CollideSFX;

    // state
    eng::vec3 hidePosition{0.f}, showPosition{0.f};
    bool isHiding = true;
    bool IsTimeStopped = false;                    // the clock holds it where it is

    void Show();
    void Hide();
    [[nodiscard]] bool GetMiceHidingStatus() const { return isHiding; }
    // the bat's hit
    void SpawnBloodFX();

private:
    void OnCreate() override;
    eng::Routine Rise();
    eng::Routine Sink();
    // One frame of a move: false while the clock holds it.
    bool Advance(float& t) const;

    eng::RoutineId currentRoutine{};
};
