/*
 * Flies a shell from its current position to a ground point in a fixed time, then sets off its
 * effects and removes it. Launch fixes both ends and puts down the marker, OnUpdate advances the
 * flight, and OnHit ends it once. Init only links the shell to the player's clock skill, whose
 * events freeze and release the flight through isTimeStop. The shell must be in place before
 * Launch, which reads its position as the start.
 */
#include "game/enemies/ArcProjectile.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/DetachedSound.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kGroundProbeHeight = 100.f;   // m above the target the ground ray starts
constexpr float kGroundProbeLength = 200.f;   // m
} // namespace

void ArcProjectile::OnStart() { impulseSource = GetComponent<eng::ImpulseSource>(); }

void ArcProjectile::Init(eng::ObjectRef player) {
    eng::GameObject* object = player.Get();
    auto controller = object ? object->GetComponent<PlayerController>() : eng::Ref<PlayerController>{};
    if (!controller) {
        eng::Log::Warning("ArcProjectile: Init without a player controller; the shell ignores the clock");
        return;
    }
    playerController = controller;
    // The handlers capture this, so the subscriptions are held in members and given up in
    // OnDestroy.
    onStart = controller->OnClockSkillStart.Subscribe([this] { TimeStopStart(); });
    onEnd = controller->OnClockSkillEnd.Subscribe([this] { TimeStopEnd(); });
}

void ArcProjectile::Launch(eng::vec3 targetPos) {
    startPos = transform().Position();
    const uint32_t ground = eng::Layers::GetMask({"Ground"});
    if (ground) {
        // A target at y = 2 is probed from y = 102 down to y = -98; if the ray misses, the given
        // height stays.
        const eng::vec3 origin = targetPos + eng::vec3(0.f, kGroundProbeHeight, 0.f);
        if (auto h = world().GetModule<eng::PhysicsWorld>().Raycast(origin, {0.f, -1.f, 0.f}, kGroundProbeLength,
                                                                    ground, eng::QueryTriggers::Ignore))
            targetPos.y = h->point.y;
    }
    target = targetPos;
    if (dangerRange) world().Destroy(dangerRange);   // a second launch replaces the first marker
    dangerRange = DangerRangePrefab ? world().Instantiate(DangerRangePrefab, target, eng::quat(1, 0, 0, 0))
                                    : eng::ObjectRef{};
    elapsed = 0.f;
    flying = true;
}

void ArcProjectile::OnUpdate() {
    // Frozen frames add nothing to elapsed, so the shell resumes from the point where it stopped.
    if (!flying || hit || isTimeStop) return;
    elapsed += world().time().deltaTime;
    if (elapsed >= travelTime) {
        // Landing exactly on the target in the frame the time runs out keeps the shell off the ground line.
        transform().SetPosition(target);
        flying = false;
        OnHit();
        return;
    }
    const float t = travelTime > 0.f ? elapsed / travelTime : 1.f;
    eng::vec3 p = startPos + (target - startPos) * std::clamp(t, 0.f, 1.f);
    // The lift is zero at both ends and peaks at arcHeight: with 3 m and 1.2 s, 0.3 s of flight
    // gives t = 0.25 and 4 * 3 * 0.25 * 0.75 = 2.25 m, and 0.6 s gives the full 3 m.
    p.y += 4.f * arcHeight * t * (1.f - t);
    transform().SetPosition(p);
}

void ArcProjectile::OnHit() {
    if (hit) return;
    hit = true;
    flying = false;
    if (explosionEffect) world().Instantiate(explosionEffect, transform().Position(), transform().Rotation());
    if (impulseSource) impulseSource->GenerateImpulse();
    // The source is a child of the shell, so the sound is handed over before the shell is
    // destroyed.
    if (explosion) game::PlayDetached(*explosion);
    world().Destroy(Object());
    if (dangerRange) world().Destroy(dangerRange);
}

void ArcProjectile::OnDestroy() {
    // The marker is an object of its own and would outlast a shell removed before it lands.
    if (dangerRange) world().Destroy(dangerRange);
    onStart = {};
    onEnd = {};
}

void ArcProjectile::Register(eng::TypeRegistry& registry) {
    registry.Add<ArcProjectile>("ArcProjectile")
        .Field("travelTime", &ArcProjectile::travelTime)
        .Field("arcHeight", &ArcProjectile::arcHeight)
        .Field("DangerRangePrefab", &ArcProjectile::DangerRangePrefab)
        .Field("explosionEffect", &ArcProjectile::explosionEffect)
        .Field("explosion", &ArcProjectile::explosion)
        .Method("Init", &ArcProjectile::Init)
        .Method("OnHit", &ArcProjectile::OnHit)
        .Method("TimeStopStart", &ArcProjectile::TimeStopStart)
        .Method("TimeStopEnd", &ArcProjectile::TimeStopEnd);
}
