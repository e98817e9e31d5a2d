/*
 * Runs the shared hero controller: OnUpdate lowers the countdowns, OnFixedUpdate steers, and the
 * button methods test a countdown, act and restart it. The buttons also refuse to act while
 * PauseMenu::gameIsPaused is set. Damage goes out through DamageDispatch with row tables whose
 * used length each chapter supplies.
 */
#include "game/player/legacy/LegacyMovement.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PauseMenu.h"
#include "game/player/DamageTargets.h"

namespace {
constexpr float kMeleeRadius = 7.f;       // m
constexpr float kExplosionRadius = 14.f;  // m
constexpr float kSpinWindow = 0.5f;       // s

DamageArgs Amount(int amount) {
    DamageArgs args;
    args.amount = float(amount);
    return args;
}

// Stops at the first value below 0, which is what the buttons test for. A timer at exactly 0 still
// blocks, so even a cooldown of 0 takes one more update before the action is ready.
void CountDown(float& timer, float dt) {
    if (timer >= 0.f) timer -= dt;
}
} // namespace

void LegacyMovement::OnStart() {
    body = GetComponent<eng::Rigidbody>();
    ownCollider = GetComponent<eng::Collider>();
    if (!body) eng::Log::Warning(TypeName(), " on ", gameObject().Path(), " has no rigid body: it will not move or jump");
    // The skills start on full cooldown: with Skill1CD at 3, the first melee has to wait 3 s.
    skill1Timer = Skill1CD;
    skill2Timer = Skill2CD;
    skill3Timer = Skill3CD;
    jumpTimer = StartJumpTimer();
    // From here on, values the scene gave these registered fields are overwritten, so editing them
    // there has no lasting effect.
    jump = {0.f, 2.f, 0.f};
    llave = false;
    cienPesos = false;
    health = 100.f;
    plata = 0.f;
    girando = false;
    // The flag is static and outlives the scene; left true from before a reload, it would block
    // every button here.
    PauseMenu::gameIsPaused = false;
}

void LegacyMovement::OnUpdate() {
    const float dt = world().time().deltaTime;
    CountDown(jumpTimer, dt);
    CountDown(skill1Timer, dt);
    CountDown(skill2Timer, dt);
    CountDown(skill3Timer, dt);
    pedoAct = skill2Timer <= 0.f;
}

void LegacyMovement::OnFixedUpdate() {
    const float dt = world().time().fixedDeltaTime;
    auto& input = world().GetModule<eng::Input>();
    // Keyboard and joystick are not exclusive: both held move the body twice.
    MoveWith(input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Vertical"), dt);
    horizontal = input.JoystickHorizontal("JoyLeft");
    vertical = input.JoystickVertical("JoyLeft");
    if (horizontal != 0.f || vertical != 0.f) MoveWith(horizontal, vertical, dt);
}

void LegacyMovement::MoveWith(float x, float y, float dt) {
    if (!body) return;
    auto& t = transform();
    // A negative y flips the step, so the ray below looks backwards when reversing. At speed 5,
    // full axis and a 0.02 s step this is 0.1 m, and the ray reaches 0.1 + 3.5 = 3.6 m.
    const eng::vec3 step = t.Forward() * movementSpeed * y * dt;
    const float length = glm::length(step);
    bool blocked = false;
    // Skips the ray for a zero step, where step / length would divide by zero.
    if (length >= 0.00001f)
        blocked = world().GetModule<eng::PhysicsWorld>()
                      .Raycast(t.Position(), step / length, length + frontCheckDistance, eng::Layers::kAll,
                               eng::QueryTriggers::Ignore, ownCollider.Get())
                      .has_value();
    if (!blocked) t.SetPosition(t.Position() + step);
    // Turning is applied even when the way is blocked, so the hero can steer away from a wall.
    t.SetRotation(t.Rotation() * eng::math::AngleAxis(rotationSpeed * x * dt, eng::math::kUp));
}

void LegacyMovement::Jump() {
    if (jumpTimer >= 0.f || !isGrounded || PauseMenu::gameIsPaused) return;
    // Tested last, so the warning appears only for a press that would otherwise have jumped.
    if (!HasBody("jump")) return;
    body->AddForce(jump * jumpForce, eng::ForceMode::Impulse);
    // OnCollisionStay raises this again on the next contact.
    isGrounded = false;
    jumpTimer = JumpCD;
}

void LegacyMovement::Skill1() {
    if (skill1Timer >= 0.f || PauseMenu::gameIsPaused) return;
    skill1Timer = Skill1CD;
    // first() takes a prefix of the table, so row order matters: a chapter can leave out only the
    // rows at the end, and its count must not exceed the table's size.
    DamageDispatch::HitAround(world(), transform().Position(), kMeleeRadius,
                              damage_targets::OlderMelee.first(MeleeRowCount()), Amount(UIADamage), golpe);
    // Presses do not extend the window: each one lowers the flag 0.5 s after itself.
    StartRoutine([](LegacyMovement* self) -> eng::Routine {
        self->girando = true;
        co_await eng::Seconds{kSpinWindow};
        self->girando = false;
    }(this));
    PlayMeleeAnimation();
}

void LegacyMovement::Skill2() {
    if (skill2Timer >= 0.f || PauseMenu::gameIsPaused) return;
    if (fartEffect) world().Instantiate(fartEffect, transform().Position(), transform().Rotation());
    DamageDispatch::HitAround(world(), transform().Position(), FartStunRange, damage_targets::OlderFart.first(FartRowCount()), {});
    PlaySound(pedo);
    skill2Timer = Skill2CD;
}

void LegacyMovement::Skill3() {
    if (skill3Timer >= 0.f || PauseMenu::gameIsPaused) return;
    if (explosionEffect) world().Instantiate(explosionEffect, transform().Position(), transform().Rotation());
    PlaySound(someSound);
    DamageDispatch::HitAround(world(), transform().Position(), kExplosionRadius,
                              damage_targets::OlderExplosion.first(ExplosionRowCount()), Amount(ExplosionDamage));
    skill3Timer = Skill3CD;
}

void LegacyMovement::PlaySound(const eng::Ref<eng::AudioSource>& source) {
    if (source) source->Play();
}

bool LegacyMovement::HasBody(const char* action) const {
    if (body) return true;
    eng::Log::Warning(TypeName(), " on ", gameObject().Path(), ": no rigid body, ", action, " skipped");
    return false;
}
