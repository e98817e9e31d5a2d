#pragma once
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/legacy/LegacyDisplay.h"

namespace eng {
class AudioSource;
class Collider;
class Rigidbody;
struct Collision;
} // namespace eng

// What the three chapter controllers of the older game share: vehicle steering of a rigid body, the
// impulse jump and the melee, fart and explosion buttons with their countdowns. Health and the
// collected items are plain fields that the older enemies, pickups and HUD read and write.
class LegacyMovement : public eng::Component {
public:
    // The scene fields and buttons every chapter controller registers.
    template <class T> static eng::TypeBuilder<T> Shared(eng::TypeBuilder<T> b) {
        b.Field("movementSpeed", &T::movementSpeed)
            .Field("rotationSpeed", &T::rotationSpeed)
            .Field("frontCheckDistance", &T::frontCheckDistance)
            .Field("jump", &T::jump)
            .Field("jumpForce", &T::jumpForce)
            .Field("isGrounded", &T::isGrounded)
            .Field("horizontal", &T::horizontal)
            .Field("vertical", &T::vertical)
            .Field("JumpCD", &T::JumpCD)
            .Field("Skill1CD", &T::Skill1CD)
            .Field("Skill2CD", &T::Skill2CD)
            .Field("Skill3CD", &T::Skill3CD)
            .Field("jumpTimer", &T::jumpTimer)
            .Field("skill1Timer", &T::skill1Timer)
            .Field("skill2Timer", &T::skill2Timer)
            .Field("skill3Timer", &T::skill3Timer)
            .Field("UIADamage", &T::UIADamage)
            .Field("ExplosionDamage", &T::ExplosionDamage)
            .Field("FartStunRange", &T::FartStunRange)
            .Field("pedoAct", &T::pedoAct)
            .Field("girando", &T::girando)
            .Field("health", &T::health)
            .Field("plata", &T::plata)
            .Field("llave", &T::llave)
            .Field("cienPesos", &T::cienPesos)
            .Field("explosionEffect", &T::explosionEffect)
            .Field("fartEffect", &T::fartEffect)
            .Field("someSound", &T::someSound)
            .Field("pedo", &T::pedo)
            .Field("golpe", &T::golpe)
            .Method("Skill1", &T::Skill1)
            .Method("Skill2", &T::Skill2)
            .Method("Skill3", &T::Skill3)
            .Method("Jump", &T::Jump);
        return b;
    }

    // steering
    float movementSpeed = 5.f;        // m/s along the facing at full axis
    float rotationSpeed = 200.f;      // deg/s of yaw at full axis
    float frontCheckDistance = 3.5f;  // m beyond each step that must be clear
    eng::vec3 jump{0.f, 2.f, 0.f};
    float jumpForce = 2.f;            // times jump, as an impulse
    bool isGrounded = false;
    float horizontal = 0.f, vertical = 0.f;   // the joystick of the last physics step

    // cooldowns (s) and their countdowns: an action is ready while its countdown is below 0
    float JumpCD = 0.f, Skill1CD = 0.f, Skill2CD = 0.f, Skill3CD = 0.f;
    float jumpTimer = 0.f, skill1Timer = 0.f, skill2Timer = 0.f, skill3Timer = 0.f;

    // skills
    int UIADamage = 10;
    int ExplosionDamage = 100;
    float FartStunRange = 10.f;       // m
    bool pedoAct = false;             // the fart is ready
    bool girando = false;             // up for 0.5 s after each melee press

    // state the older pickups, enemies and HUD share
    float health = 100.f;             // never clamped
    float plata = 0.f;
    bool llave = false;
    bool cienPesos = false;

    // templates and sounds
    eng::Prefab explosionEffect, fartEffect;
    eng::Ref<eng::AudioSource> someSound, pedo, golpe;

    // buttons
    void Skill1();
    void Skill2();
    void Skill3();
    void Jump();

    [[nodiscard]] float GetSkill1Timer() const { return skill1Timer; }
    [[nodiscard]] float GetSkill2Timer() const { return skill2Timer; }
    [[nodiscard]] float GetSkill3Timer() const { return skill3Timer; }
    [[nodiscard]] float GetJumpTimer() const { return jumpTimer; }

protected:
    // what the chapters change
    virtual void PlayMeleeAnimation() = 0;
    [[nodiscard]] virtual size_t MeleeRowCount() const = 0;
    [[nodiscard]] virtual size_t FartRowCount() const = 0;
    [[nodiscard]] virtual size_t ExplosionRowCount() const = 0;
    [[nodiscard]] virtual float StartJumpTimer() const { return 0.f; }

    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnCollisionStay(const eng::Collision&) override { isGrounded = true; }

    static void PlaySound(const eng::Ref<eng::AudioSource>& source);
    [[nodiscard]] bool HasBody(const char* action) const;

    eng::Ref<eng::Rigidbody> body;

private:
    void MoveWith(float x, float y, float dt);
    eng::Ref<eng::Collider> ownCollider;
};
