/*
 * Moves the bomb along its arch by writing the transform each frame, not by physics forces. Launch
 * stores the path and resets progress, and OnUpdate advances it until t reaches 1. The time stop
 * events freeze both the progress and the rigid body, then hand the body its saved motion back.
 */
#include "game/player/BombArc.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PvpTimeStopController.h"

void BombArc::OnCreate() {
    if (!rb) rb = GetComponent<eng::Rigidbody>();
    stopStart = PvpTimeStopController::OnTimeStopStart.Subscribe([this](eng::ObjectRef) { TimeStopStart(); });
    stopEnd = PvpTimeStopController::OnTimeStopEnd.Subscribe([this] { TimeStopEnd(); });
}

void BombArc::OnDestroy() {
    stopStart.Reset();
    stopEnd.Reset();
}

void BombArc::Launch(eng::vec3 start, eng::vec3 target, float moveSpeed, float arc) {
    startPos = start;
    targetPos = target;
    speed = moveSpeed;
    arcHeight = arc;
    t = 0.f;
    flying = true;
}

void BombArc::OnUpdate() {
    if (!flying || isTimeStopped) return;
    // Speed is progress, not metres: at 3 per second any flight takes a third of a second, however
    // far the target is. The clamp makes the last frame land exactly on targetPos.
    t = std::min(t + world().time().deltaTime * speed, 1.f);
    eng::vec3 p = glm::mix(startPos, targetPos, t);
    // The arch adds nothing at either end and the full arcHeight at t = 0.5, where the sine is 1.
    p.y += arcHeight * std::sin(eng::math::kPi * t);
    transform().SetPosition(p);
    if (t >= 1.f) flying = false;
}

void BombArc::TimeStopStart() {
    if (isTimeStopped) return;   // keep the motion saved by the first of overlapping stops
    isTimeStopped = true;
    if (!rb) return;
    cachedVelocity = rb->Velocity();
    cachedAngularVelocity = rb->AngularVelocity();
    cachedUseGravity = rb->useGravity;
    rb->SetVelocity(eng::vec3(0.f));
    rb->SetAngularVelocity(eng::vec3(0.f));
    rb->useGravity = false;
    rb->isKinematic = true;
}

void BombArc::TimeStopEnd() {
    // Without this an end with no matching start would overwrite the body's motion with stale or
    // default cached values.
    if (!isTimeStopped) return;
    isTimeStopped = false;
    if (!rb) return;
    // Made dynamic again before the speeds go back, the reverse of the order in TimeStopStart.
    rb->isKinematic = false;
    rb->SetVelocity(cachedVelocity);
    rb->SetAngularVelocity(cachedAngularVelocity);
    rb->useGravity = cachedUseGravity;
}

void BombArc::Register(eng::TypeRegistry& registry) {
    registry.Add<BombArc>("BombArc")
        .Field("startPos", &BombArc::startPos)
        .Field("targetPos", &BombArc::targetPos)
        .Field("t", &BombArc::t)
        .Field("flying", &BombArc::flying)
        .Field("speed", &BombArc::speed)
        .Field("arcHeight", &BombArc::arcHeight)
        .Field("isTimeStopped", &BombArc::isTimeStopped)
        .Field("rb", &BombArc::rb);
}
