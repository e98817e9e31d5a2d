#include "game/player/PlayerController.h"
#include "game/player/EquipmentSlots.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Log.h"
#include "engine/core/SafeNumber.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/AchievementManager.h"
#include "game/core/PauseMenu.h"
#include "game/missions/props/RedButton.h"
#include "game/player/Bomb.h"
#include "game/player/BombArc.h"
#include "game/player/Bonk.h"
#include "game/player/Character.h"
#include "game/player/ControllerSpinMotoAnimacion.h"
#include "game/player/DamageTargets.h"
#include "game/player/EquipmentLaunch.h"
#include "game/player/EquipmentModels.h"
#include "game/player/EquipmentUpgrade.h"
#include "game/player/HealthRules.h"
#include "game/player/PlayerInvincible.h"
#include "game/player/PlayerShoot.h"
#include "game/player/PvpTimeStopController.h"
#include "game/player/SombreroHectorLanza.h"
#include "game/player/WheelChair.h"

using eng::vec2;
using eng::vec3;

namespace {
constexpr float kEarthGravity = 9.81f;      // m/s^2
constexpr float kGroundedPush = -2.f;       // m/s that keeps the body on the ground
constexpr float kSlipDecay = 15.f;          // 1/s
// The knock-back values were tuned at 60 frames per second, where the pending offset was travelled
// whole every frame; the offset is read as a speed of offset / kTunedFrame so any frame rate pushes
// the same distance.
constexpr float kTunedFrame = 1.f / 60.f;   // s

vec3 Flat(vec3 v) {
    v.y = 0.f;
    float length = glm::length(v);
    return length > 1e-5f ? v / length : vec3(0.f);
}

bool Finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

// ---------------------------------------------------------------------------------------------- life

void PlayerController::OnCreate() {
    timeStopStart = PvpTimeStopController::OnTimeStopStart.Subscribe([this](eng::ObjectRef caster) { TimeStopStart(caster); });
    timeStopEnd = PvpTimeStopController::OnTimeStopEnd.Subscribe([this] { TimeStopEnd(); });
}

void PlayerController::OnDisable() {
    // Deactivated or destroyed, the controller loses its routines: a stop of its own clock must still
    // end, or everything it froze stays frozen. A controller only disabled keeps them running.
    if (!gameObject().ActiveInHierarchy() || gameObject().IsBeingDestroyed()) EndRunningTimeStops();
}

void PlayerController::OnDestroy() {
    timeStopStart.Reset();
    timeStopEnd.Reset();
}

void PlayerController::OnStart() {
    playerInvincible = GetComponent<PlayerInvincible>();
    if (!_animator) _animator = GetComponentInChildren<eng::Animator>(true);
    if (auto cam = eng::Camera::Main()) camTransform = eng::Ref<eng::Transform>(&cam->transform());
    else if (Freelook) camTransform = eng::Ref<eng::Transform>(&Freelook->transform());
    if (!controller) controller = GetComponent<eng::CharacterController>();
    if (!controller) eng::Log::Warning("PlayerController on ", gameObject().Path(), " has no character controller");

    HavingKey = false;
    Having100Dollars = false;
    MoneyAmount = 0.f;
    UIATimer = UIACD;
    fartTimer = FartCD;
    bombRemoteControllerTimer = BombRemoteControllerCD;
    bombRemoteControllerTimer2 = BombRemoteControllerCD2;
    bombRemoteControllerTimer3 = BombRemoteControllerCD3;
    Spinning = false;
    PauseMenu::gameIsPaused = false;
    JetpackMaxFuel += jetpackTimeBonus;
    jetpackCurrentFuel = JetpackMaxFuel;
    isJetpackOnCoolDown = false;
    if (!anims && obj) anims = obj->GetComponent<ControllerSpinMotoAnimacion>();
    if (JetpackAS) {
        JetpackAS->volume = 0.f;
        JetpackAS->Play();
    }
}

// --------------------------------------------------------------------------------------------- frame

void PlayerController::OnUpdate() {
    const float dt = world().time().deltaTime;
    // Before the stun and time-stop tests: a key let go in those frames still lets go of its piece.
    ReleaseLetGoSlotKeys();
    isGrounded = controller && controller->IsGrounded();
    if (isGrounded) coyoteTimer = CoyoteTime;
    else coyoteTimer -= dt;

    // The stun runs before the time-stop test: a stunned player falls and recovers during a stop.
    if (isStunned) {
        stunTimer -= dt;
        if (stunTimer <= 0.f) {
            isStunned = false;
            SetStunFX(false);
        }
        GravityOnly(dt);
        return;
    }
    if (IsTimeStopped) return;

    ReadKeys();
    ReadSlotKeys();
    Move(ReadMoveInput(), dt);
    TickTimers(dt);
}

void PlayerController::ReadKeys() {
    auto& input = world().GetModule<eng::Input>();
    if (input.GetKeyDown("LeftShift")) FartSkill();
    if (input.GetKeyDown("Q")) NormalAttack();
    if (input.GetKeyDown("Space")) Jump();
}

void PlayerController::ReadSlotKeys() {
    static constexpr const char* kKeys[3] = {"1", "2", "3"};
    auto& input = world().GetModule<eng::Input>();
    for (size_t i = 0; i < 3; ++i) {
        if (i >= unlockedEquipmentList.size() || unlockedEquipmentList[i].empty()) continue;
        const std::string& name = unlockedEquipmentList[i];   // copied only on a press, by the calls below
        const bool down = input.GetKeyDown(kKeys[i]);
        if (samelockedEquipment && i == 1) {
            if (down) BombRemoteControlSkill2();
        } else if (samelockedEquipment && i == 2) {
            if (down) BombRemoteControlSkill3();
        } else if (name == "Jetpack" || name == "Minigun") {
            if (down && slotKeyHolds[i].empty()) {
                slotKeyHolds[i] = name;
                UsingEquipment(name);
            }
        } else if (down) {
            UsingEquipment(name);
        }
    }
}

void PlayerController::ReleaseLetGoSlotKeys() {
    static constexpr const char* kKeys[3] = {"1", "2", "3"};
    auto& input = world().GetModule<eng::Input>();
    for (size_t i = 0; i < slotKeyHolds.size(); ++i) {
        if (slotKeyHolds[i].empty() || input.GetKey(kKeys[i])) continue;
        const std::string name = std::move(slotKeyHolds[i]);
        slotKeyHolds[i].clear();
        StopUsingEquipment(name);
    }
}

vec2 PlayerController::ReadMoveInput() const {
    auto& input = world().GetModule<eng::Input>();
    vec2 joy{input.JoystickHorizontal("JoyLeft"), input.JoystickVertical("JoyLeft")};
    if (joy.x != 0.f || joy.y != 0.f) return joy;
    return {input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Vertical")};
}

void PlayerController::Move(vec2 input, float dt) {
    if (!Freelook) return;
    vec3 forward{0.f, 0.f, 1.f}, right{1.f, 0.f, 0.f};
    if (camTransform) {
        forward = Flat(camTransform->Forward());
        right = Flat(camTransform->Right());
    }
    const vec3 wish = Flat(forward * input.y + right * input.x);
    const bool hasInput = glm::dot(wish, wish) > 0.01f;
    const bool jetpackLifts = isHoldingJetpack && jetpackCurrentFuel > 0.f;

    if (isGrounded) {
        if (verticalVelocity < 0.f && !isHoldingJetpack) verticalVelocity = kGroundedPush;
        slipVelocity = LedgeSlide(hasInput, dt);
    } else {
        verticalVelocity += (jetpackLifts ? JetpackGravityReduce : GravityMultiplier) * -kEarthGravity * dt;
    }

    vec3 velocity = wish * movementSpeed + vec3(slipVelocity.x, 0.f, slipVelocity.z);
    velocity.y = verticalVelocity;

    if (glm::dot(fartImpulseVelocity, fartImpulseVelocity) > 0.01f) {
        velocity += fartImpulseVelocity;
        fartImpulseVelocity *= 1.f - std::clamp(fartImpulseDamp * dt, 0.f, 1.f);
    }
    velocity += ApplyKnockBack(dt);

    if (controller && Finite(velocity)) controller->Move(velocity * dt);
    Face(wish, dt);
}

vec3 PlayerController::LedgeSlide(bool hasInput, float dt) {
    const vec3 decayed = slipVelocity * (1.f - std::clamp(kSlipDecay * dt, 0.f, 1.f));
    auto& physics = world().GetModule<eng::PhysicsWorld>();
    const eng::Collider* self = controller.Get();
    const vec3 position = transform().Position();
    const vec3 down{0.f, -1.f, 0.f};
    if (hasInput) return decayed;
    if (physics.Raycast(position + vec3(0.f, 0.05f, 0.f), down, GroundCheckDistance, eng::Layers::kAll,
                        eng::QueryTriggers::Ignore, self))
        return decayed;

    // Resting on a rim with nothing under the origin: push away from whatever the side probes touch.
    const vec3 origin = position + vec3(0.f, edgeRayHeight, 0.f);
    const vec3 f = transform().Forward(), r = transform().Right();
    vec3 push{0.f};
    for (vec3 direction : {f, -f, r, -r})
        if (physics.Raycast(origin, direction, edgeRayDistance, eng::Layers::kAll, eng::QueryTriggers::Ignore, self))
            push -= direction;
    if (glm::dot(push, push) < 1e-12f) return decayed;
    return glm::normalize(push) * slippy + down * gravity;
}

vec3 PlayerController::ApplyKnockBack(float dt) {
    if (glm::dot(hitOffset, hitOffset) <= 1e-4f) return vec3(0.f);
    if (dt <= 0.f) return vec3(0.f);   // a frozen frame holds the push for later
    // An exponentially fading speed, integrated exactly over the frame: the same total at any rate.
    const float rate = std::max(hitReturnSpeed, 0.f);
    const float remain = std::exp(-rate * dt);
    const float travelledFraction = rate > 1e-6f ? (1.f - remain) / rate : dt;
    const vec3 travel = hitOffset / kTunedFrame * travelledFraction;
    hitOffset *= remain;
    return travel / dt;
}

void PlayerController::Face(vec3 direction, float dt) {
    if (glm::dot(direction, direction) <= 0.001f || !Finite(direction) || dt <= 0.f) return;
    if (!std::isfinite(rotateVel)) rotateVel = 0.f;
    const float target = std::atan2(direction.x, direction.z) * eng::math::kRad2Deg;
    const float current = transform().EulerAngles().y;
    // Critically damped spring solved exactly over the frame, so the turn does not depend on the rate.
    const float omega = 2.f / std::max(smoothRotateTime, 1e-4f);
    const float offset = -eng::math::DeltaAngle(current, target);   // current minus target, shorter way
    const float decay = std::exp(-omega * dt);
    const float temp = (rotateVel + omega * offset) * dt;
    rotateVel = (rotateVel - omega * temp) * decay;
    const float yaw = current - offset + (offset + temp) * decay;
    if (std::isfinite(yaw)) transform().SetRotation(eng::math::FromEuler({0.f, yaw, 0.f}));
}

void PlayerController::GravityOnly(float dt) {
    if (!isGrounded) verticalVelocity += GravityMultiplier * -kEarthGravity * dt;
    else if (verticalVelocity < 0.f) verticalVelocity = kGroundedPush;
    if (controller) controller->Move(vec3(0.f, verticalVelocity * dt, 0.f));
}

void PlayerController::TickTimers(float dt) {
    // A timer counts only while 0 or more, so a ready one rests just below 0.
    for (float* timer : {&jumpTimer, &UIATimer, &fartTimer, &bombRemoteControllerTimer, &bombRemoteControllerTimer2,
                         &bombRemoteControllerTimer3, &bonkSkillTimer, &pistolSkillTimer, &clockSkillTimer,
                         &chainsawSkillTimer, &bombSkillTimer, &minigunTimer, &minigunIntervalTimer})
        if (*timer >= 0.f) *timer -= dt;

    if (isJetpackOnCoolDown && jetpackSkillTimer >= 0.f) {
        jetpackSkillTimer -= dt;
        if (jetpackSkillTimer < 0.f) {
            isJetpackOnCoolDown = false;
            jetpackCurrentFuel = JetpackMaxFuel;
        }
    }
    if (comboAttackTimer > 0.f) {
        comboAttackTimer -= dt;
        if (comboAttackTimer < 0.f) NoOfAttack = 1;
    }
    TickEquipment(dt);
}

// -------------------------------------------------------------------------------------------- health

void PlayerController::TakeDamage(float damage) {
    if (IsInvincible || IsWaitingForEndGameUI) return;
    // Below 0 the amount heals, up to the maximum; only a value that is no number is refused.
    if (!std::isfinite(damage)) {
        eng::Log::Warning("PlayerController: refused damage of ", damage);
        return;
    }
    Damage(damage);
}

void PlayerController::TakeDamage(float damage, vec3 hitDir) {
    if (IsInvincible || IsWaitingForEndGameUI) return;
    if (!std::isfinite(damage) || !Finite(hitDir)) {
        eng::Log::Warning("PlayerController: refused damage of ", damage);
        return;
    }
    Damage(damage);
    if (hitDir == vec3(0.f)) return;
    hitOffset = Flat(hitDir) * hitPushDistance;
}

void PlayerController::Damage(float damage) {
    PlaySound(HitSFX);
    HealthRules::Change(Health, MaxHp, -damage, OnHealthChanged);
    if (playerInvincible) playerInvincible->HitFlashEffect();
}

void PlayerController::Heal(float amount) {
    if (std::isfinite(amount)) HealthRules::Change(Health, MaxHp, amount, OnHealthChanged);
}

void PlayerController::UpdateMaxHp(int maxHP) { HealthRules::SetMaximum(Health, MaxHp, maxHP, OnHealthChanged, "PlayerController"); }

void PlayerController::KillPlayer() { HealthRules::Kill(Health, OnHealthChanged); }

void PlayerController::ApplyStun(float duration) {
    if (!std::isfinite(duration)) return;
    stunTimer = duration;
    isStunned = true;
    verticalVelocity = 0.f;
    IsAttacking = false;
    fartImpulseVelocity = vec3(0.f);
    SetStunFX(true);
}

void PlayerController::SetStunFX(bool shown) {
    if (StunFX) StunFX->SetActive(shown);
}

void PlayerController::FreezeAll() { StartRoutine(FreezeRoutine()); }

eng::Routine PlayerController::FreezeRoutine() {
    IsWaitingForEndGameUI = true;
    SetStunFX(false);
    while (!isGrounded) co_await eng::NextFrame{};
    SetEnabled(false);
}

void PlayerController::PlayDieSFX() {
    if (!DieSFX) return;
    DieSFX->transform().SetParent(nullptr);   // the sound outlives the avatar
    PlaySound(DieSFX);
}

void PlayerController::TurnWheelChairTrails(bool on) {
    if (WheelChair) WheelChair->TurnAllTrails(on);
}

void PlayerController::Sangrar() {
    if (Blood) world().Instantiate(Blood, transform().Position(), transform().Rotation());
}

void PlayerController::DevolverSombrero() {
    if (!Projectile) return;
    eng::ObjectRef hat = world().Instantiate(Projectile, transform().Position(), eng::quat(1, 0, 0, 0));
    if (!hat) return;
    if (auto body = hat->GetComponent<eng::Rigidbody>())
        body->AddForce(transform().Forward() * 32.f + vec3(0.f, 1.f, 0.f), eng::ForceMode::Impulse);
}

void PlayerController::OnControllerHit(const eng::ControllerHit& hit) {
    if (hit.gameObject && hit.gameObject->CompareTag("Button"))
        if (auto button = hit.gameObject->GetComponent<RedButton>()) button->Press();
}

// --------------------------------------------------------------------------------------- time stops

void PlayerController::TimeStopStart(eng::ObjectRef caster) {
    if (caster == Object()) return;
    IsTimeStopped = true;
    timeStopCaster = caster;
    isHoldingMinigun = false;
    isHoldingJetpack = false;
    minigunHolds = jetpackHolds = 0;
    for (auto& hold : slotKeyHolds) hold.clear();
    StopMinigunSound();
    IsAttacking = false;
    verticalVelocity = 0.f;
    fartImpulseVelocity = vec3(0.f);
    slipVelocity = vec3(0.f);
    hitOffset = vec3(0.f);
    SetAnimatorSpeed(0.f);
}

void PlayerController::TimeStopEnd() {
    // Not matched against the caster: the first end of any stop releases the player.
    if (!IsTimeStopped) return;
    IsTimeStopped = false;
    timeStopCaster.Reset();
    SetAnimatorSpeed(1.f);
}

void PlayerController::SetAnimatorSpeed(float speed) {
    if (_animator) _animator->speed = speed;
}

// -------------------------------------------------------------------------------------------- skills

bool PlayerController::SkillGateOpen(float timer) const {
    return !IsTimeStopped && !PauseMenu::gameIsPaused && timer < 0.f && !isBonking && !isStunned;
}

void PlayerController::Jump() {
    // The jump alone ignores the stun and the bat, so an on-screen button still jumps while stunned.
    if (IsTimeStopped || jumpTimer >= 0.f || coyoteTimer <= 0.f || PauseMenu::gameIsPaused) return;
    coyoteTimer = 0.f;
    isGrounded = false;
    verticalVelocity = jumpForce;
    jumpTimer = JumpCD;
    if (OnJump.HasListeners()) OnJump.Raise();
    PlaySound(JumpAS);
    if (JumpFX) {
        vec3 at = JumpFXSpawnPos ? JumpFXSpawnPos->Position() : transform().Position();
        world().Instantiate(JumpFX, at, eng::math::FromEuler({90.f, 0.f, 0.f}));
    }
}

void PlayerController::ClockSkill() {
    if (!SkillGateOpen(clockSkillTimer)) return;
    StartRoutine(TimeStopRoutine());
    clockSkillTimer = ClockSkillCD;
    PlaySound(ClockAS);
}

eng::Routine PlayerController::TimeStopRoutine() {
    ++runningTimeStops;
    if (OnClockSkillStart.HasListeners()) OnClockSkillStart.Raise();
    if (PvpTimeStopController::OnTimeStopStart.HasListeners()) PvpTimeStopController::OnTimeStopStart.Raise(Object());
    co_await eng::Seconds{ClockSkillLast};
    if (runningTimeStops == 0) co_return;   // already ended for a caster that went
    --runningTimeStops;
    if (OnClockSkillEnd.HasListeners()) OnClockSkillEnd.Raise();
    if (PvpTimeStopController::OnTimeStopEnd.HasListeners()) PvpTimeStopController::OnTimeStopEnd.Raise();
}

void PlayerController::EndRunningTimeStops() {
    for (; runningTimeStops > 0; --runningTimeStops) {
        if (OnClockSkillEnd.HasListeners()) OnClockSkillEnd.Raise();
        if (PvpTimeStopController::OnTimeStopEnd.HasListeners()) PvpTimeStopController::OnTimeStopEnd.Raise();
    }
}

// ------------------------------------------------------------------------------------ area attacks

namespace {
constexpr float kChainsawSweepRadius = 9.5f;   // m
constexpr float kRemoteBlastRadius = 14.f;     // m
constexpr float kProjectileImpulse = 32.f;
const eng::quat kUnrotated(1.f, 0.f, 0.f, 0.f);
} // namespace

void PlayerController::AreaPass(vec3 center, float radius, std::span<const DamageTarget> rows, float damage, bool withEffects) {
    const vec3 self = transform().Position();
    DamageArgs args;
    args.amount = damage;
    args.fromPlayer = true;
    for (auto& collider : DamageDispatch::Overlap(world(), center, radius)) {
        if (!collider) continue;
        eng::GameObject& target = collider->gameObject();
        const vec3 at = collider->transform().Position();
        args.direction = DamageDispatch::DirectionFrom(self, at);
        for (const DamageTarget& row : rows) {
            eng::Component* hit = DamageDispatch::Apply(target, row, args);
            if (!hit) continue;
            if (row.params == DamageParams::FartStun && AchievementManager::Instance)
                AchievementManager::Instance->AddProgress(AchievementType::UsingFartStunEnemies, 1);
            if (!withEffects || !ImpactFX || row.then == DamageThen::Nothing) continue;
            vec3 fxAt = at;
            if (row.then == DamageThen::EffectAtImpactPos && row.impactPos)
                if (eng::ObjectRef impact = row.impactPos(*hit)) fxAt = impact->transform().Position();
            world().Instantiate(ImpactFX, fxAt, kUnrotated);
        }
    }
}

void PlayerController::DaniarConGolpe(float damage) {
    AreaPass(AttackPoint ? AttackPoint->Position() : transform().Position(), AttackRange, damage_targets::MeleeHit, damage, true);
}

void PlayerController::StunearConPedo() {
    AreaPass(transform().Position(), FartStunRange, damage_targets::FartStun, float(FartStunTime), false);
}

void PlayerController::DaniarExplosion(int damage) {
    AreaPass(transform().Position(), kRemoteBlastRadius, damage_targets::BombRemote, float(damage), false);
}

void PlayerController::MatarMotocierra() {
    AreaPass(transform().Position(), kChainsawSweepRadius, damage_targets::ChainsawSweep, float(ChainsawDamage), true);
}

// ------------------------------------------------------------------------------------ melee and fart

void PlayerController::NormalAttack() {
    if (!SkillGateOpen(UIATimer) || IsAttacking) return;
    UIATimer = UIACD;
    StartRoutine([](PlayerController* self) -> eng::Routine {
        self->Spinning = true;
        co_await eng::Seconds{0.5f};
        self->Spinning = false;
    }(this));
    if (NoOfAttack == 1) {
        PlaySound(Attack1AS);
        if (anims) anims->AnimationAttack1();
        NoOfAttack = 2;
    } else if (NoOfAttack == 2) {
        PlaySound(Attack2AS);
        if (anims) anims->AnimationAttack2();
        NoOfAttack = 3;
    } else {
        PlaySound(Attack3AS);
        if (anims) anims->AnimationAttack3();
        NoOfAttack = 1;
    }
    comboAttackTimer = ComboAttackTime;
    if (OnAttack.HasListeners()) OnAttack.Raise();
}

void PlayerController::NormalAttackDealingDamage() {
    float damage = UIADamage + DameBonus;
    // The counter already wrapped to 1 when the third hit of the combo lands.
    if (IsPVP) damage = NoOfAttack == 1 ? 2.f + 2.f * DameBonus : 1.f + DameBonus;
    DaniarConGolpe(damage);
}

void PlayerController::FartSkill() {
    if (!SkillGateOpen(fartTimer)) return;
    if (fartEffect) world().Instantiate(fartEffect, transform().Position(), transform().Rotation());
    StunearConPedo();
    PlaySound(FartAS);
    fartImpulseVelocity = transform().Forward() * fartImpulseForce;
    fartTimer = FartCD;
    if (OnFart.HasListeners()) OnFart.Raise();
}

// ------------------------------------------------------------------------------- bomb remote control

void PlayerController::RemoteBlast(int damage) {
    if (explosionEffect) world().Instantiate(explosionEffect, transform().Position(), transform().Rotation());
    PlaySound(BombRemoteClickAS);
    PlaySound(BombRemoteAS);
    if (ImpulseSourceBombRemoteControl) ImpulseSourceBombRemoteControl->GenerateImpulse();
    DaniarExplosion(damage);
}

void PlayerController::BombRemoteControlSkill() {
    if (!SkillGateOpen(bombRemoteControllerTimer)) return;
    RemoteBlast(IsPVP ? PVPExplosionDamage : ExplosionDamage);
    bombRemoteControllerTimer = BombRemoteControllerCD;
}

// The second and third remotes exist only in a story level; they always use the story damage.
void PlayerController::BombRemoteControlSkill2() {
    if (!SkillGateOpen(bombRemoteControllerTimer2)) return;
    RemoteBlast(ExplosionDamage);
    bombRemoteControllerTimer2 = BombRemoteControllerCD2;
}

void PlayerController::BombRemoteControlSkill3() {
    if (!SkillGateOpen(bombRemoteControllerTimer3)) return;
    RemoteBlast(ExplosionDamage);
    bombRemoteControllerTimer3 = BombRemoteControllerCD3;
}

// ---------------------------------------------------------------------------------------- chainsaw

void PlayerController::ChainSawSkill() {
    if (!SkillGateOpen(chainsawSkillTimer)) return;
    PlaySound(ChainsawAS);
    MatarMotocierra();
    StartRoutine(ChainSawProjectileShootRoutine());
    if (anims) anims->AnimacionMoto();
    chainsawSkillTimer = ChainsawSkillCD;
}

eng::Routine PlayerController::ChainSawProjectileShootRoutine() {
    co_await eng::Seconds{ChainSawProjectileShootingInterval};
    for (int i = 0; i < ChainSawProjectileNumber; ++i) {
        if (!ChainsawProjectileSpawnPoints.empty())
            FireProjectile(ChainsawProjectilePrefab, ChainsawProjectileSpawnPoints.front(), kProjectileImpulse);
        co_await eng::Seconds{ChainSawProjectileShootingInterval};
    }
}

// -------------------------------------------------------------------------------------- projectiles

void PlayerController::FireProjectile(const eng::Prefab& prefab, const eng::Ref<eng::Transform>& spawn, float impulse) {
    if (!spawn) return;
    game::LaunchProjectile(world(), prefab, spawn->Position(), transform().Forward(), impulse, gameObject().Layer(), IsPVP);
}

void PlayerController::PistolSkill() {
    if (!SkillGateOpen(pistolSkillTimer)) return;
    if (ImpulseSourcePistol)
        ImpulseSourcePistol->GenerateImpulse(transform().Up() * RecoilPistolUpwardForce - transform().Forward() * RecoilPistolBackwardForce);
    if (pistolNumber == 0) {
        FireProjectile(PistolBullet, PistolBulletSpawnPoint, kProjectileImpulse);
        if (PistolFX) PistolFX->Play();
        pistolNumber = 1;
    } else {
        FireProjectile(PistolBullet, PistolBulletSpawnPointRight, kProjectileImpulse);
        if (PistolFX1) PistolFX1->Play();
        pistolNumber = 0;
    }
    pistolSkillTimer = PistolSkillCD;
    PlaySound(PistolAS);
}

void PlayerController::MiniGunSkill() {
    if (IsTimeStopped || PauseMenu::gameIsPaused || minigunTimer >= 0.f || minigunIntervalTimer >= 0.f || isBonking || isStunned)
        return;
    if (MinigunAS && !MinigunAS->IsPlaying()) MinigunAS->Play();
    if (OnUsingEquipment.HasListeners()) OnUsingEquipment.Raise();
    if (ImpulseSourceMinigun)
        ImpulseSourceMinigun->GenerateImpulse(transform().Up() * RecoilMinigunUpwardForce - transform().Forward() * RecoilMinigunBackwardForce);
    if (MinigunFX) MinigunFX->Play();
    FireProjectile(MinigunBullet, MinigunBulletSpawnPoint, MinigunBulletMoveSpeed);
    minigunIntervalTimer = MinigunInterval;
    shootedBulletNumber = eng::safe::Add(shootedBulletNumber, 1);   // the count may come from content
    if (shootedBulletNumber >= kMinigunBelt) {
        shootedBulletNumber = 0;
        minigunTimer = MinigunCD;
        StopMinigunSound();
    }
}

void PlayerController::StopMinigunSound() {
    if (!MinigunAS || !MinigunAS->IsPlaying()) return;
    MinigunAS->Stop();
    PlaySound(MinigunLastAS);
}

void PlayerController::KungLaoHatSkill() {
    if (!KunglaoHatSpawnPoint) return;
    eng::ObjectRef hat = game::LaunchProjectile(world(), Hat, KunglaoHatSpawnPoint->Position(), transform().Forward(),
                                                KunglaoHatMoveSpeed, gameObject().Layer(), IsPVP);
    if (!hat) return;
    if (auto projectile = hat->GetComponent<SombreroHectorLanza>()) projectile->InitReturn(KunglaoHatSpawnPoint, KunglaoHatRange);
}

void PlayerController::ThrowHat() {
    if (BladedHat) BladedHat->ThrowHat();
}

// -------------------------------------------------------------------------------- bomb and the bat

void PlayerController::BombSkill() {
    if (!SkillGateOpen(bombSkillTimer)) return;
    if (OnUsingEquipment.HasListeners()) OnUsingEquipment.Raise();
    const vec3 spawn = BombSpawnPoint ? BombSpawnPoint->Position() : transform().Position();
    auto& input = world().GetModule<eng::Input>();
    const bool moving = input.GetAxisRaw("Horizontal") != 0.f || input.GetAxisRaw("Vertical") != 0.f ||
                        input.JoystickHorizontal("JoyLeft") != 0.f || input.JoystickVertical("JoyLeft") != 0.f;
    game::ThrowBomb(world(), BombPrefab, spawn, transform().Forward(), moving ? movingDropDistance : dropDistance, travelSpeed,
                    arcHeight, gameObject().Layer(), IsPVP);
    bombSkillTimer = BombSkillCD;
}

void PlayerController::BonkSkill() {
    // The bat tests neither the stun nor a running swing.
    if (IsTimeStopped || PauseMenu::gameIsPaused || bonkSkillTimer >= 0.f) return;
    if (BonkComponent) BonkComponent->BonkSkill(Self<PlayerController>());
    bonkSkillTimer = BonkSkillCD;
}

// ------------------------------------------------------------------------------------------ jetpack

void PlayerController::StartHoldJetpack() {
    // No gate: holding only arms the jetpack; the flight itself is gated every frame.
    isHoldingJetpack = true;
    if (jetpackCurrentFuel > 0.f) {
        if (OnUsingEquipment.HasListeners()) OnUsingEquipment.Raise();
        verticalVelocity = 0.f;
        if (JetpackFX) JetpackFX->Play();
    }
}

void PlayerController::EndHoldJetpack() {
    isHoldingJetpack = false;
    jetpackHolds = 0;
    if (JetpackFX) JetpackFX->Stop();
    jetpackTargetVolume = 0.f;
}

void PlayerController::JetpackSkill() {
    if (IsTimeStopped || PauseMenu::gameIsPaused || isBonking || isStunned) return;
    if (jetpackCurrentFuel <= 0.f) {
        if (JetpackFX) JetpackFX->Stop();
        jetpackTargetVolume = 0.f;
        return;
    }
    const float dt = world().time().deltaTime;
    jetpackTargetVolume = 1.f;
    if (JetpackFX && !JetpackFX->IsPlaying()) JetpackFX->Play();
    verticalVelocity = std::min(verticalVelocity + JetpackForce * dt, JetpackMaxUpSpeed);
    jetpackCurrentFuel = std::max(jetpackCurrentFuel - dt, 0.f);
    if (jetpackCurrentFuel <= 0.f) {
        verticalVelocity = -2.f;
        isJetpackOnCoolDown = true;
        jetpackSkillTimer = JetpackSkillCD;
    }
}

// Per counted frame, after the skill timers: the minigun belt, the held pieces and the jetpack loop.
void PlayerController::TickEquipment(float dt) {
    if (minigunChecktimer >= 0.f) {
        minigunChecktimer -= dt;
        if (minigunChecktimer < 0.f && shootedBulletNumber > 0) {
            shootedBulletNumber = 0;
            minigunTimer = MinigunCD;   // a partly used belt reloads in full
        }
    }
    if (isHoldingMinigun) {
        MiniGunSkill();
        minigunChecktimer = MinigunCheckCD;
    } else {
        StopMinigunSound();
        if (shootedBulletNumber > 0 && minigunTimer < 0.f && minigunChecktimer < 0.f) minigunChecktimer = MinigunCheckCD;
    }
    if (isHoldingJetpack) JetpackSkill();
    if (JetpackAS) JetpackAS->volume += (jetpackTargetVolume - JetpackAS->volume) * std::clamp(jetpackFadeSpeed * dt, 0.f, 1.f);
}

// ------------------------------------------------------------------------------ loadout and upgrades

void PlayerController::UpdateEquipment() {
    LoadEquipped();
    UpdateSkillButtons();
    if (!IsPVP) LoadUpgrade();
}

void PlayerController::UnlockNewEquipmentIngame(std::string equipmentName) {
    LockedEquipment = true;
    LockedEquipmentName = std::move(equipmentName);
    LoadEquipped();
    UpdateSkillButtons();
}

void PlayerController::LoadEquipped() {
    // The same forced piece fills all three slots of the player.
    unlockedEquipmentList = game::StoredLoadout({.tutorial = Tutorial,
                                                 .locked = LockedEquipment,
                                                 .lockedName = LockedEquipmentName,
                                                 .sameLocked = samelockedEquipment,
                                                 .sameLockedRepeats = 2});
}

void PlayerController::UpdateSkillButtons() {
    game::HideEquipmentModels(EquipmentModelList, transform());
    for (const std::string& name : unlockedEquipmentList) {
        if (!game::HasEquipmentMount(name)) continue;
        const eng::Ref<eng::Transform> mount = game::EquipmentMount(Character.Get(), WheelChair.Get(), name);
        // A wheelchair without a jetpack mount ends the pass here.
        if (name == "Jetpack" && WheelChair && !mount) break;
        // Without the avatar parts a model stays where the scene put it.
        if (eng::GameObject* model = game::FindEquipmentModel(EquipmentModelList, name)) game::ShowEquipmentModel(*model, mount);
    }
}

void PlayerController::LoadUpgrade() {
    if (IsPVP) return;
    if (!upgradeBase) upgradeBase = UpgradeBase{ExplosionDamage, ChainsawDamage, ChainSawProjectileNumber, ClockSkillLast};
    const int remote = EquipmentUpgrade::Multiplier("Bomb remote control").value_or(0);
    bombRemoteControlDamageBonus = BombRemoteControlUpgradeValue * remote;
    ExplosionDamage = upgradeBase->explosionDamage + bombRemoteControlDamageBonus;

    const int chainsaw = EquipmentUpgrade::Multiplier("Chainsaw").value_or(0);
    chainsawDamageBonus = ChainsawUpgradeValue * chainsaw;
    chainsawBonusProjectileNumber = chainsaw;
    ChainsawDamage = upgradeBase->chainsawDamage + chainsawDamageBonus;
    ChainSawProjectileNumber = upgradeBase->chainsawProjectiles + chainsawBonusProjectileNumber;

    clockTimeBonus = clockTimeUpgradeValue * float(EquipmentUpgrade::Multiplier("Clock").value_or(0));
    ClockSkillLast = upgradeBase->clockSkillLast + clockTimeBonus;

    jetpackTimeBonus = JetpackUpgradeValue * float(EquipmentUpgrade::Multiplier("Jetpack").value_or(0));
}


void PlayerController::UsingEquipment(std::string name) {
    if (name == "Pistol") PistolSkill();
    else if (name == "Bomb") BombSkill();
    else if (name == "Bladed Hat") ThrowHat();
    else if (name == "Bomb remote control") BombRemoteControlSkill();
    else if (name == "Baseball bat") BonkSkill();
    else if (name == "Jetpack") {
        ++jetpackHolds;
        if (!isHoldingJetpack) StartHoldJetpack();
    } else if (name == "Chainsaw") ChainSawSkill();
    else if (name == "Clock") ClockSkill();
    else if (name == "Minigun") {
        ++minigunHolds;
        isHoldingMinigun = true;
    }
}

// A piece still held by another input (the key and the button at once) runs on until that one lets go.
void PlayerController::StopUsingEquipment(std::string name) {
    if (name == "Jetpack") {
        if (jetpackHolds > 0) --jetpackHolds;
        if (jetpackHolds == 0) EndHoldJetpack();
    } else if (name == "Minigun") {
        if (minigunHolds > 0) --minigunHolds;
        if (minigunHolds == 0) isHoldingMinigun = false;
    }
}

std::string PlayerController::GetBulletLeft() const {
    if (minigunTimer >= 0.f) return "";
    return std::to_string(kMinigunBelt - std::clamp(shootedBulletNumber, 0, kMinigunBelt));
}

void PlayerController::PlaySound(const eng::Ref<eng::AudioSource>& source) {
    if (source) source->Play();
}

void PlayerController::Register(eng::TypeRegistry& registry) {
    using P = PlayerController;
    // Runs after the avatar assembly, whose first frame loads the loadout this one's first frame reads.
    registry.Add<P>("PlayerController")
        .Order(100)
        .Field("IsPVP", &P::IsPVP)
        .Field("Tutorial", &P::Tutorial)
        .Field("obj", &P::obj)
        .Field("MaxHp", &P::MaxHp)
        .Field("Health", &P::Health)
        .Field("movementSpeed", &P::movementSpeed)
        .Field("jumpForce", &P::jumpForce)
        .Field("JumpCD", &P::JumpCD)
        .Field("jumpTimer", &P::jumpTimer)
        .Field("GravityMultiplier", &P::GravityMultiplier)
        .Field("GroundCheckDistance", &P::GroundCheckDistance)
        .Field("smoothRotateTime", &P::smoothRotateTime)
        .Field("rotateVel", &P::rotateVel)
        .Field("CoyoteTime", &P::CoyoteTime)
        .Field("coyoteTimer", &P::coyoteTimer)
        .Field("verticalVelocity", &P::verticalVelocity)
        .Field("isGrounded", &P::isGrounded)
        .Field("gravity", &P::gravity)
        .Field("slippy", &P::slippy)
        .Field("edgeRayHeight", &P::edgeRayHeight)
        .Field("edgeRayDistance", &P::edgeRayDistance)
        .Field("slipVelocity", &P::slipVelocity)
        .Field("fartImpulseVelocity", &P::fartImpulseVelocity)
        .Field("fartImpulseForce", &P::fartImpulseForce)
        .Field("fartImpulseDamp", &P::fartImpulseDamp)
        .Field("hitPushDistance", &P::hitPushDistance)
        .Field("hitReturnSpeed", &P::hitReturnSpeed)
        .Field("hitOffset", &P::hitOffset)
        .Property("IsStunned", &P::IsStunned, &P::SetIsStunned)
        .Field("stunTimer", &P::stunTimer)
        .Field("StunFX", &P::StunFX)
        .Field("IsTimeStopped", &P::IsTimeStopped)
        .Field("timeStopCaster", &P::timeStopCaster)
        .Field("IsInvincible", &P::IsInvincible)
        .Field("IsWaitingForEndGameUI", &P::IsWaitingForEndGameUI)
        .Property("IsBonking", &P::IsBonking, &P::SetIsBonking)
        .Field("Spinning", &P::Spinning)
        .Field("IsAttacking", &P::IsAttacking)
        .Field("Freelook", &P::Freelook)
        .Field("camTransform", &P::camTransform)
        .Field("controller", &P::controller)
        .Field("_animator", &P::_animator)
        .Field("playerInvincible", &P::playerInvincible)
        .Field("Character", &P::Character)
        .Field("WheelChair", &P::WheelChair)
        .Field("HitSFX", &P::HitSFX)
        .Field("DieSFX", &P::DieSFX)
        .Field("JumpAS", &P::JumpAS)
        .Field("ClockAS", &P::ClockAS)
        .Field("JumpFX", &P::JumpFX)
        .Field("JumpFXSpawnPos", &P::JumpFXSpawnPos)
        .Field("Blood", &P::Blood)
        .Field("Projectile", &P::Projectile)
        .Field("HavingKey", &P::HavingKey)
        .Field("Having100Dollars", &P::Having100Dollars)
        .Field("HavingGalic", &P::HavingGalic)
        .Field("HavingMayone", &P::HavingMayone)
        .Field("MoneyAmount", &P::MoneyAmount)
        .Field("ChainSawTime", &P::ChainSawTime)
        .Field("UIACD", &P::UIACD)
        .Field("UIATimer", &P::UIATimer)
        .Field("FartCD", &P::FartCD)
        .Field("fartTimer", &P::fartTimer)
        .Field("BombRemoteControllerCD", &P::BombRemoteControllerCD)
        .Field("bombRemoteControllerTimer", &P::bombRemoteControllerTimer)
        .Field("BombRemoteControllerCD2", &P::BombRemoteControllerCD2)
        .Field("bombRemoteControllerTimer2", &P::bombRemoteControllerTimer2)
        .Field("BombRemoteControllerCD3", &P::BombRemoteControllerCD3)
        .Field("bombRemoteControllerTimer3", &P::bombRemoteControllerTimer3)
        .Field("BonkSkillCD", &P::BonkSkillCD)
        .Field("bonkSkillTimer", &P::bonkSkillTimer)
        .Field("PistolSkillCD", &P::PistolSkillCD)
        .Field("pistolSkillTimer", &P::pistolSkillTimer)
        .Field("ClockSkillCD", &P::ClockSkillCD)
        .Field("clockSkillTimer", &P::clockSkillTimer)
        .Field("ClockSkillLast", &P::ClockSkillLast)
        .Field("ChainsawSkillCD", &P::ChainsawSkillCD)
        .Field("chainsawSkillTimer", &P::chainsawSkillTimer)
        .Field("BombSkillCD", &P::BombSkillCD)
        .Field("bombSkillTimer", &P::bombSkillTimer)
        .Field("MinigunCD", &P::MinigunCD)
        .Field("minigunTimer", &P::minigunTimer)
        .Field("MinigunInterval", &P::MinigunInterval)
        .Field("minigunIntervalTimer", &P::minigunIntervalTimer)
        .Field("BulletAmount", &P::BulletAmount)
        .Field("shootedBulletNumber", &P::shootedBulletNumber)
        .Field("isHoldingMinigun", &P::isHoldingMinigun)
        .Field("NoOfAttack", &P::NoOfAttack)
        .Field("ComboAttackTime", &P::ComboAttackTime)
        .Field("comboAttackTimer", &P::comboAttackTimer)
        .Field("JetpackMaxFuel", &P::JetpackMaxFuel)
        .Field("jetpackCurrentFuel", &P::jetpackCurrentFuel)
        .Field("JetpackSkillCD", &P::JetpackSkillCD)
        .Field("jetpackSkillTimer", &P::jetpackSkillTimer)
        .Field("isJetpackOnCoolDown", &P::isJetpackOnCoolDown)
        .Field("isHoldingJetpack", &P::isHoldingJetpack)
        .Field("JetpackGravityReduce", &P::JetpackGravityReduce)
        .Field("jetpackTimeBonus", &P::jetpackTimeBonus)
        .Field("unlockedEquipmentList", &P::unlockedEquipmentList)
        .Field("samelockedEquipment", &P::samelockedEquipment)
        .Field("LockedEquipment", &P::LockedEquipment)
        .Field("LockedEquipmentName", &P::LockedEquipmentName)
        .Field("EquipmentModelList", &P::EquipmentModelList)
        .Field("UIADamage", &P::UIADamage)
        .Field("DameBonus", &P::DameBonus)
        .Field("AttackRange", &P::AttackRange)
        .Field("AttackPoint", &P::AttackPoint)
        .Field("ImpactFX", &P::ImpactFX)
        .Field("Attack1AS", &P::Attack1AS)
        .Field("Attack2AS", &P::Attack2AS)
        .Field("Attack3AS", &P::Attack3AS)
        .Field("anims", &P::anims)
        .Field("FartStunRange", &P::FartStunRange)
        .Field("FartStunTime", &P::FartStunTime)
        .Field("fartEffect", &P::fartEffect)
        .Field("FartAS", &P::FartAS)
        .Field("ExplosionDamage", &P::ExplosionDamage)
        .Field("PVPExplosionDamage", &P::PVPExplosionDamage)
        .Field("explosionEffect", &P::explosionEffect)
        .Field("BombRemoteClickAS", &P::BombRemoteClickAS)
        .Field("BombRemoteAS", &P::BombRemoteAS)
        .Field("ImpulseSourceBombRemoteControl", &P::ImpulseSourceBombRemoteControl)
        .Field("BombRemoteControlUpgradeValue", &P::BombRemoteControlUpgradeValue)
        .Field("bombRemoteControlDamageBonus", &P::bombRemoteControlDamageBonus)
        .Field("ChainsawDamage", &P::ChainsawDamage)
        .Field("ChainsawAS", &P::ChainsawAS)
        .Field("ChainsawUpgradeValue", &P::ChainsawUpgradeValue)
        .Field("chainsawDamageBonus", &P::chainsawDamageBonus)
        .Field("chainsawBonusProjectileNumber", &P::chainsawBonusProjectileNumber)
        .Field("ChainsawProjectilePrefab", &P::ChainsawProjectilePrefab)
        .Field("ChainsawProjectileSpawnPoints", &P::ChainsawProjectileSpawnPoints)
        .Field("ChainSawProjectileNumber", &P::ChainSawProjectileNumber)
        .Field("ChainSawProjectileShootingInterval", &P::ChainSawProjectileShootingInterval)
        .Field("JetpackForce", &P::JetpackForce)
        .Field("JetpackMaxUpSpeed", &P::JetpackMaxUpSpeed)
        .Field("JetpackFX", &P::JetpackFX)
        .Field("JetpackAS", &P::JetpackAS)
        .Field("jetpackFadeSpeed", &P::jetpackFadeSpeed)
        .Field("jetpackTargetVolume", &P::jetpackTargetVolume)
        .Field("JetpackUpgradeValue", &P::JetpackUpgradeValue)
        .Field("clockTimeUpgradeValue", &P::clockTimeUpgradeValue)
        .Field("clockTimeBonus", &P::clockTimeBonus)
        .Field("BonkComponent", &P::BonkComponent)
        .Field("PistolBullet", &P::PistolBullet)
        .Field("PistolBulletSpawnPoint", &P::PistolBulletSpawnPoint)
        .Field("PistolBulletSpawnPointRight", &P::PistolBulletSpawnPointRight)
        .Field("pistolNumber", &P::pistolNumber)
        .Field("RecoilPistolBackwardForce", &P::RecoilPistolBackwardForce)
        .Field("RecoilPistolUpwardForce", &P::RecoilPistolUpwardForce)
        .Field("PistolFX", &P::PistolFX)
        .Field("PistolFX1", &P::PistolFX1)
        .Field("PistolAS", &P::PistolAS)
        .Field("ImpulseSourcePistol", &P::ImpulseSourcePistol)
        .Field("MinigunBullet", &P::MinigunBullet)
        .Field("MinigunBulletMoveSpeed", &P::MinigunBulletMoveSpeed)
        .Field("MinigunBulletSpawnPoint", &P::MinigunBulletSpawnPoint)
        .Field("MinigunCheckCD", &P::MinigunCheckCD)
        .Field("minigunChecktimer", &P::minigunChecktimer)
        .Field("MinigunFX", &P::MinigunFX)
        .Field("RecoilMinigunBackwardForce", &P::RecoilMinigunBackwardForce)
        .Field("RecoilMinigunUpwardForce", &P::RecoilMinigunUpwardForce)
        .Field("MinigunAS", &P::MinigunAS)
        .Field("MinigunLastAS", &P::MinigunLastAS)
        .Field("ImpulseSourceMinigun", &P::ImpulseSourceMinigun)
        .Field("Hat", &P::Hat)
        .Field("KunglaoHatSpawnPoint", &P::KunglaoHatSpawnPoint)
        .Field("KunglaoHatMoveSpeed", &P::KunglaoHatMoveSpeed)
        .Field("KunglaoHatRange", &P::KunglaoHatRange)
        .Field("BladedHat", &P::BladedHat)
        .Field("BombPrefab", &P::BombPrefab)
        .Field("BombSpawnPoint", &P::BombSpawnPoint)
        .Field("dropDistance", &P::dropDistance)
        .Field("movingDropDistance", &P::movingDropDistance)
        .Field("travelSpeed", &P::travelSpeed)
        .Field("arcHeight", &P::arcHeight)
        .Method("NormalAttackDealingDamage", &P::NormalAttackDealingDamage)
        .Method("UpdateEquipment", &P::UpdateEquipment)
        .Method("LoadEquipped", &P::LoadEquipped)
        .Method("UpdateSkillButtons", &P::UpdateSkillButtons)
        .Method("LoadUpgrade", &P::LoadUpgrade)
        .Method("UnlockNewEquipmentIngame", &P::UnlockNewEquipmentIngame)
        .Method("StunearConPedo", &P::StunearConPedo)
        .Method("DaniarConGolpe", &P::DaniarConGolpe)
        .Method("DaniarExplosion", &P::DaniarExplosion)
        .Method("MatarMotocierra", &P::MatarMotocierra)
        .Method("ThrowHat", &P::ThrowHat)
        .Method("StartHoldMinigun", &P::StartHoldMinigun)
        .Method("EndHoldMinigun", &P::EndHoldMinigun)
        // entry points for buttons and animation events
        .Method("Jump", &P::Jump)
        .Method("NormalAttack", &P::NormalAttack)
        .Method("FartSkill", &P::FartSkill)
        .Method("ClockSkill", &P::ClockSkill)
        .Method("BonkSkill", &P::BonkSkill)
        .Method("PistolSkill", &P::PistolSkill)
        .Method("BombSkill", &P::BombSkill)
        .Method("ChainSawSkill", &P::ChainSawSkill)
        .Method("BombRemoteControlSkill", &P::BombRemoteControlSkill)
        .Method("BombRemoteControlSkill2", &P::BombRemoteControlSkill2)
        .Method("BombRemoteControlSkill3", &P::BombRemoteControlSkill3)
        .Method("StartHoldJetpack", &P::StartHoldJetpack)
        .Method("EndHoldJetpack", &P::EndHoldJetpack)
        .Method("UsingEquipment", &P::UsingEquipment)
        .Method("StopUsingEquipment", &P::StopUsingEquipment)
        .Method("TakeDamage", static_cast<void (P::*)(float)>(&P::TakeDamage))
        .Method("Heal", &P::Heal)
        .Method("UpdateMaxHp", &P::UpdateMaxHp)
        .Method("KillPlayer", &P::KillPlayer)
        .Method("ApplyStun", &P::ApplyStun)
        .Method("FreezeAll", &P::FreezeAll)
        .Method("PlayDieSFX", &P::PlayDieSFX)
        .Method("TurnWheelChairTrails", &P::TurnWheelChairTrails)
        .Method("Sangrar", &P::Sangrar)
        .Method("DevolverSombrero", &P::DevolverSombrero);
}
