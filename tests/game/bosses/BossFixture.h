/*
 * Extends the enemy test world with builders for bosses and with questions about the world they
 * leave behind. The builders assemble a body, its animated model and a relay that carries clip
 * events from the model back to the body. SpawnBoss works on an active body and leaves the boss's
 * own fields to the caller, who must set them before the first frame that needs them.
 * SpawnBeatrice sets all fields on an inactive body and activates it last. Count and Level2Won
 * then let a test check the remains and the mission.
 */
#pragma once
// The soldiers' test world (a navigation floor, an achievement store, one player) with the bosses built
// like their templates, and the level missions the bosses report to.
#include <gtest/gtest.h>

#include "engine/camera/ImpulseSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/bosses/AutoAtaque.h"
#include "game/bosses/BackroomMonster.h"
#include "game/bosses/BalaSniper.h"
#include "game/bosses/BossScript.h"
#include "game/bosses/HealthBarController.h"
#include "game/bosses/SniperFinger.h"
#include "game/enemies/ArcProjectile.h"
#include "game/enemies/PausableProjectile.h"
#include "game/enemies/EnemyFixture.h"
#include "game/missions/BackroomController.h"
#include "game/missions/Level2Controller.h"
#include "game/missions/WinPanelUI.h"

namespace bosstest {

using enemytest::kEnemy;
using enemytest::kGround;
using enemytest::kPlayer;
using enemytest::MakePrefab;

// The strike's hit lands 0.25 s into its clip, the leap starts 0.1 s into its own; the car fires 0.2 s in.
inline std::shared_ptr<const eng::AnimatorController> BossAnimator() {
    // Made once and shared, as it is const; the state of a running animation belongs to each
    // animator. If the parse fails, the expectation names the error in the first test that asks.
    static const auto controller = [] {
        // Attack and Jump interrupt any state through their triggers and fall back to Idle when
        // the clip ends. Shoot and Stun exist as parameters but drive no transition, so setting
        // them changes no state; the looping states can be entered only by playing them directly.
        // Slam carries the events of two bosses, the car's at 0.2 s and Beatrice's at 0.25 s, so
        // one clip serves both.
        const eng::Json j = eng::Json::parse(R"({
          "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Jump", "type": "trigger"},
                         {"name": "Shoot", "type": "trigger"}, {"name": "Stun", "type": "bool"}],
          "clips": [{"name": "Idle", "length": 1.0, "loop": true},
                    {"name": "Slam", "length": 0.5, "events": [{"time": 0.25, "function": "PurplePigBossDealingDamage"},
                                                                {"time": 0.2, "function": "AutoAtaqueShoot"}]},
                    {"name": "Leap", "length": 0.5, "events": [{"time": 0.1, "function": "PurplePigJump"}]},
                    {"name": "Loop", "length": 1.0, "loop": true}],
          "states": [{"name": "Idle"}, {"name": "Attack", "clip": "Slam"}, {"name": "Jump", "clip": "Leap"},
                     {"name": "Shoot", "clip": "Loop"}, {"name": "SniperFingerHumo", "clip": "Loop"},
                     {"name": "CaminarNPC", "clip": "Loop"}, {"name": "New State", "clip": "Loop"}],
          "transitions": [{"from": "any", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
                          {"from": "any", "to": "Jump", "conditions": [{"parameter": "Jump"}]},
                          {"from": "Attack", "to": "Idle", "exitTime": 1.0},
                          {"from": "Jump", "to": "Idle", "exitTime": 1.0}]})");
        std::string error;
        auto c = eng::AnimatorController::FromJson(j, error);
        EXPECT_TRUE(c) << error;
        return std::shared_ptr<const eng::AnimatorController>(c);
    }();
    return controller;
}

// Base of the boss tests, adding to the enemy fixture's world the two builders and the two queries
// below.
class BossTest : public enemytest::EnemyTest {
protected:
    // A body on the enemy layer: capsule, kinematic body, agent, hit flash, and an animated model child
    // with the relay pointing back at the body.
    template <class T> eng::Ref<T> SpawnBoss(eng::vec3 at, const std::string& name, float radius = 1.f) {
        auto& body = Make(name);
        body.SetTag("Enemy");
        body.SetLayer(kEnemy);
        body.transform().SetPosition(at);
        auto capsule = body.AddComponent<eng::CapsuleCollider>();
        // The centre is raised by 1 because the body's origin is at its feet, on the floor.
        capsule->center = {0.f, 1.f, 0.f};
        capsule->radius = radius;
        body.AddComponent<eng::Rigidbody>()->isKinematic = true;
        body.AddComponent<eng::NavMeshAgent>()->speed = 3.f;
        body.AddComponent<HitFlash>();
        body.AddComponent<eng::ImpulseSource>();
        auto& model = Make("Model", &body.transform());
        model.AddComponent<eng::Animator>()->controller = BossAnimator();
        auto relay = model.AddComponent<EnemyDealingDamage>();
        // Both fields point at the same body whichever boss is built, so the relay needs no
        // knowledge of T.
        relay->BossScript = body.Self();
        relay->AutoAtaque = body.Self();
        // The boss is added last, when the agent, the flash, the impulse source and the model it
        // may look up are all there.
        return body.AddComponent<T>();
    }

    eng::Ref<BossScript> SpawnBeatrice(eng::vec3 at, eng::Ref<PlayerController> player) {
        auto& body = Make("Beatrice");
        body.SetActive(false);   // fields first, as a template gives them
        body.SetTag("Enemy");
        body.SetLayer(kEnemy);
        body.transform().SetPosition(at);
        body.AddComponent<eng::CapsuleCollider>()->center = {0.f, 1.f, 0.f};
        body.AddComponent<eng::Rigidbody>()->isKinematic = true;
        body.AddComponent<eng::NavMeshAgent>()->speed = 3.f;
        body.AddComponent<HitFlash>();
        body.AddComponent<eng::ImpulseSource>();
        auto& model = Make("Model", &body.transform());
        model.AddComponent<eng::Animator>()->controller = BossAnimator();
        // Only the field for this boss is set, as the type is fixed here.
        model.AddComponent<EnemyDealingDamage>()->BossScript = body.Self();
        auto boss = body.AddComponent<BossScript>();
        boss->WhatIsGround = 1 << kGround;
        boss->WhatIsPlayer = 1 << kPlayer;
        boss->UpperPos = 2.5f;
        boss->CheckMaxDistance = 0.8f;
        boss->AttackCD = 2.f;
        boss->JumpCD = 3.f;
        // Tests that need no opponent, such as those of the bars, pass an empty player.
        if (player) boss->Player = player->transform().Self<eng::Transform>();
        boss->JumpRangePrefab = MakePrefab("Marker", eng::Json::parse(R"({"name": "Marker"})"));
        for (eng::Prefab* gib : {&boss->LeftHandPrefab, &boss->RightLegPrefab, &boss->BodyPrefab, &boss->Bone1Prefab,
                                 &boss->Bone2Prefab, &boss->EyePrefab})
            *gib = MakePrefab("Gib", eng::Json::parse(R"({"name": "Gib", "tag": "Respawn"})"));
        auto& mission = Make("Mission");
        // The mission the boss reports its death to; Level2Won finds it again by type, so it need
        // not be returned.
        boss->Level2Controller = mission.AddComponent<Level2Controller>();
        // From here the boss's hooks run, with the mission and the prefabs already assigned.
        body.SetActive(true);
        return boss;
    }

    [[nodiscard]] int Count(const std::string& name) const {
        int n = 0;
        // The comparison adds 0 or 1. Objects already marked for destruction are not counted,
        // though they may still be visited until their removal.
        world.ForEachObject([&](const eng::GameObject& o) { n += o.Name() == name && !o.IsBeingDestroyed(); });
        return n;
    }
    [[nodiscard]] bool Level2Won() const {
        // A world without the mission answers false, so tests that spawn no Beatrice can ask too.
        auto mission = world.FindObjectOfType<Level2Controller>();
        return mission && mission->doneMission;
    }
};

} // namespace bosstest
