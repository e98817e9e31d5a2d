/*
 * Moves a target between hidePosition and showPosition and keeps isHiding up to date for whoever
 * asks whether it can be hit. Show and Hide each stop the running routine before starting their
 * own, so the last call wins. Both routines take their time from Advance, which adds nothing while
 * IsTimeStopped is set.
 */
#include "game/missions/Mouse.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace {
const eng::quat kUnrotated(1.f, 0.f, 0.f, 0.f);
constexpr float kHittableUntil = 0.2f;   // s into the sink
} // namespace

void Mouse::Register(eng::TypeRegistry& registry) {
    registry.Add<Mouse>("Mouse")
        .Field("BloodFX", &Mouse::BloodFX)
        .Field("SpawnBloodFXPoint", &Mouse::SpawnBloodFXPoint)
        .Field("CollideSFX", &Mouse::CollideSFX)
        .Field("hidePosition", &Mouse::hidePosition)
        .Field("showPosition", &Mouse::showPosition)
        .Field("isHiding", &Mouse::isHiding)
        .Field("IsTimeStopped", &Mouse::IsTimeStopped)
        .Method("Show", &Mouse::Show)
        .Method("Hide", &Mouse::Hide)
        .Method("SpawnBloodFX", &Mouse::SpawnBloodFX);
}

void Mouse::OnCreate() {
    // Only x and z come from the placed object. It is not moved here, so it stays at its placed
    // height until a routine first sets its position.
    const eng::vec3 at = transform().Position();
    hidePosition = {at.x, kHideHeight, at.z};
    showPosition = {at.x, kShowHeight, at.z};
}

void Mouse::Show() {
    StopRoutine(currentRoutine);
    currentRoutine = StartRoutine(Rise());
}

void Mouse::Hide() {
    StopRoutine(currentRoutine);
    currentRoutine = StartRoutine(Sink());
}

bool Mouse::Advance(float& t) const {
    // The routine still wakes each frame while held, but t stands still, so the move goes on from
    // the same point afterwards.
    if (IsTimeStopped) return false;
    t += world().time().deltaTime;
    return true;
}

eng::Routine Mouse::Rise() {
    isHiding = true;   // a target called up again mid-sink is not hittable on the way up
    float t = 0.f;
    while (t < kMoveSeconds) {
        co_await eng::NextFrame{};
        if (!Advance(t)) continue;
        // Counted from hidePosition, not from where the target is now. The ratio is capped at 1,
        // so an overshoot such as t = 0.41 still ends exactly at showPosition.
        transform().SetPosition(hidePosition + (showPosition - hidePosition) * std::min(t / kMoveSeconds, 1.f));
    }
    co_await eng::NextFrame{};
    isHiding = false;
}

eng::Routine Mouse::Sink() {
    transform().SetPosition(showPosition);
    float t = 0.f;
    while (t < kMoveSeconds) {
        co_await eng::NextFrame{};
        if (!Advance(t)) continue;
        // 0.2 s is half of the 0.4 s sink, which puts the target at about 3.1 m when it stops
        // being hittable.
        if (t >= kHittableUntil) isHiding = true;
        transform().SetPosition(showPosition + (hidePosition - showPosition) * std::min(t / kMoveSeconds, 1.f));
    }
    isHiding = true;
}

void Mouse::SpawnBloodFX() {
    if (CollideSFX) CollideSFX->Play();
    if (!BloodFX) return;
    const eng::vec3 at = SpawnBloodFXPoint ? SpawnBloodFXPoint->Position() : transform().Position();
    world().Instantiate(BloodFX, at, kUnrotated);
}
