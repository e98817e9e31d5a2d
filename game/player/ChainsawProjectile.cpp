/*
 * Turns its object about its own Y axis by rotateSpeed times the frame time, 14.4 degrees for 720
 * over 0.02 s, with time stop events overwriting that speed.
 */
#include "game/player/ChainsawProjectile.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/player/PvpTimeStopController.h"

void ChainsawProjectile::OnCreate() {
    stopStart = PvpTimeStopController::OnTimeStopStart.Subscribe([this](eng::ObjectRef) { rotateSpeed = 0.f; });
    stopEnd = PvpTimeStopController::OnTimeStopEnd.Subscribe([this] { rotateSpeed = -720.f; });
}

void ChainsawProjectile::OnDestroy() {
    // Both handlers capture this, so they must not outlive the component.
    stopStart.Reset();
    stopEnd.Reset();
}

void ChainsawProjectile::OnUpdate() {
    const float angle = rotateSpeed * world().time().deltaTime;
    transform().SetRotation(transform().Rotation() * eng::math::FromEuler({0.f, angle, 0.f}));
}

void ChainsawProjectile::Register(eng::TypeRegistry& registry) {
    registry.Add<ChainsawProjectile>("ChainsawProjectile").Field("rotateSpeed", &ChainsawProjectile::rotateSpeed);
}
