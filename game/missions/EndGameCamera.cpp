/*
 * Plays the win scene as three routines started together: one swings the camera, one lights the
 * fireworks after a delay, and one freezes and poses the player and later disables this component.
 * Without a player the camera stays put, but the fireworks still go up. The camera turn uses the
 * two angle helpers to find its end heading and the shorter way there.
 */
#include "game/missions/EndGameCamera.h"

#include <cmath>

#include "engine/camera/FreeLookCamera.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/missions/EndPvpAnim.h"
#include "game/missions/MobileCameraDrag.h"
#include "game/player/PlayerController.h"

namespace {
// fmod keeps the sign of its input, so -90 stays -90 and needs the added 360 to become 270.
float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.f);
    return w < 0.f ? w + 360.f : w;
}
} // namespace

void EndGameCamera::Register(eng::TypeRegistry& registry) {
    using E = EndGameCamera;
    registry.Add<E>("EndGameCamera")
        .Field("FreeLookCamera", &E::FreeLookCamera)
        .Field("MobileCameraDrag", &E::MobileCameraDrag)
        .Field("FireWorkFX", &E::FireWorkFX)
        .Field("PlayerController", &E::PlayerController)
        .Field("FireWorkDelay", &E::FireWorkDelay)
        .Method("StartEndGameCamera", &E::StartEndGameCamera);
}

// Half a turn from the player's yaw: 90 gives 270, which is returned as -90, while 0 gives 180 and
// stays 180.
float EndGameCamera::FacingHeading(float playerYaw) {
    const float wrapped = Wrap360(playerYaw + 180.f);
    return wrapped > 180.f ? wrapped - 360.f : wrapped;
}

// From 170 to -170 the plain difference is -340, which wraps to 20. Without the wrapping the
// camera would swing almost a full circle.
float EndGameCamera::ShorterArc(float from, float to) {
    const float d = Wrap360(to - from);
    return d > 180.f ? d - 360.f : d;
}

void EndGameCamera::StartEndGameCamera() {
    ::PlayerController* player = PlayerController.Get();
    if (player) StartRoutine(SmoothFocusWinner(player->transform().Self<eng::Transform>()));
    StartRoutine(FireWorkFXRoutine());
    StartRoutine(DelayEndGame(player ? player->Object() : eng::ObjectRef()));
    if (player) player->IsInvincible = true;
}

eng::Routine EndGameCamera::SmoothFocusWinner(eng::Ref<eng::Transform> target) {
    eng::FreeLookCamera* camera = FreeLookCamera.Get();
    if (!camera || !target) co_return;
    camera->follow = target;
    camera->lookAt = target;
    if (::MobileCameraDrag* drag = MobileCameraDrag.Get()) {
        drag->sensitivityX = 0.f;   // in memory only: the stored sensitivities stay
        drag->sensitivityY = 0.f;
    }
    const float startX = camera->xAxis.value, startY = camera->yAxis.value, startR = camera->orbits[1].radius;
    const float endX = FacingHeading(target->EulerAngles().y);
    const float turn = ShorterArc(startX, endX);
    for (float elapsed = 0.f; elapsed < kFocusSeconds;) {
        // The camera is looked up again after each frame's wait, since it may have gone in the
        // meantime.
        camera = FreeLookCamera.Get();
        if (!camera) co_return;
        const float u = std::clamp(elapsed / kFocusSeconds, 0.f, 1.f);
        // An ease curve that starts and ends at zero speed: a quarter of the time covers about
        // 0.16 of the way, half the time covers 0.5.
        const float s = 3.f * u * u - 2.f * u * u * u;
        camera->xAxis.value = startX + s * turn;
        camera->yAxis.value = startY + s * (kEndY - startY);
        camera->orbits[1].radius = startR + s * (kEndRadius - startR);
        elapsed += world().time().deltaTime;
        co_await eng::NextFrame{};
    }
    // The last pass of the loop runs with elapsed still below kFocusSeconds, so it stops just
    // short; the exact end values are set here. Start plus turn may also leave the signed range:
    // 170 plus 20 is 190, the same heading as -170.
    if ((camera = FreeLookCamera.Get())) {
        camera->xAxis.value = endX;
        camera->yAxis.value = kEndY;
        camera->orbits[1].radius = kEndRadius;
    }
}

eng::Routine EndGameCamera::FireWorkFXRoutine() {
    co_await eng::Seconds{FireWorkDelay};
    if (eng::GameObject* fx = FireWorkFX.Get()) fx->SetActive(true);
}

eng::Routine EndGameCamera::DelayEndGame(eng::ObjectRef player) {
    if (eng::GameObject* o = player.Get()) {
        if (auto controller = o->GetComponent<::PlayerController>()) {
            controller->FreezeAll();
            // The pose sits on the avatar, which the assembly builds under the player.
            if (auto pose = o->GetComponentInChildren<EndPvpAnim>(true)) pose->PlayEndPvpAnim();
        }
    }
    // This wait is longer than the camera's 1.5 s turn, so the component is not disabled halfway
    // through it.
    co_await eng::Seconds{kSwitchOffSeconds};
    SetEnabled(false);
}
