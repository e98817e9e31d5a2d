#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class FreeLookCamera;
class Transform;
class TypeRegistry;
} // namespace eng
class MobileCameraDrag;
class PlayerController;

// The win's presentation: the third-person camera swings round to face the player by the shorter way,
// fireworks go up, and the player stops, strikes a pose and can no longer be hurt.
class EndGameCamera final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr float kFocusSeconds = 1.5f;      // s of game time
    static constexpr float kEndY = 0.65f;             // vertical axis value it settles on
    static constexpr float kEndRadius = 9.54f;        // m, middle orbit
    static constexpr float kSwitchOffSeconds = 2.5f;

    // scene data
    eng::Ref<eng::FreeLookCamera> FreeLookCamera;
    eng::Ref<::MobileCameraDrag> MobileCameraDrag;
    eng::ObjectRef FireWorkFX;
    eng::Ref<::PlayerController> PlayerController;
    float FireWorkDelay = 1.f;                        // s

    void StartEndGameCamera();

    // The heading the camera ends on: behind the player's face, a signed angle in (-180, 180].
    [[nodiscard]] static float FacingHeading(float playerYaw);
    // The turn from one heading to another the short way round, in (-180, 180].
    [[nodiscard]] static float ShorterArc(float from, float to);

private:
    eng::Routine SmoothFocusWinner(eng::Ref<eng::Transform> target);
    eng::Routine FireWorkFXRoutine();
    eng::Routine DelayEndGame(eng::ObjectRef player);
};
