#pragma once
#include "game/bosses/SusBrawler.h"

namespace eng {
class TypeRegistry;
}
class HitFlash;
class Level21Controller;

// Bob's second phase: five counted punches, then three pistol shots from any distance, over and over.
// Every counted attack also counts towards a teleport: at exactly 18 it raises tepear, which the level's
// form switch answers. Its death tells the level's mission controller and removes the body.
class SusControllerFaseDos final : public SusBrawler {
public:
    static constexpr float kPunchPause = 3.7f;    // s after a punch
    static constexpr float kShotPause = 1.f;      // s after a shot
    static constexpr float kPunchRange = 3.f;     // m
    static constexpr float kShotRange = 4999.f;   // m: shots, and the punch after them, start at any distance
    static constexpr float kShotImpulse = 43.f;
    static constexpr int kPunchesPerCycle = 5;
    static constexpr int kCycle = 8;              // five punches and three shots
    static constexpr int kTeleportAfter = 18;     // counted attacks
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<::Level21Controller> Level21Controller;   // the level's mission controller
    eng::Prefab humo;
    eng::Prefab bala;
    eng::Ref<eng::Transform> BulletSpawnPoint;
    eng::Ref<eng::AudioSource> disparo, preparaArma;
    float UpperPos = 2.f;                         // m above the body
    float CheckMaxDistance = 3.f;                 // m
    float StopPatrolingDistance = 2.f;            // m

    // state
    float contadorAtaques = 0.f;                  // 0 to 4 punches, 5 to 7 shots
    float contadorTp = 0.f;
    bool tepear = false;                          // read and cleared by the form switch
    float walkPointRange = 0.f, WalkPointRayCastDistance = 0.f;   // m, set every frame
    eng::vec3 startWalkPoint{0.f}, walkPoint{0.f};
    bool walkPointSet = false;
    eng::Ref<HitFlash> hitFlash;

    void TakeDamageByHit(float damage);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void Punch();
    void Shoot();
    void Patrol();
    void Hurt() override;
    void PunchReachedPlayer() override;
    void DeathSequence() override;
};
