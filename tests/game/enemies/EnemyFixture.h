/*
 * Tests derive from EnemyTest, whose constructor names the layers, seeds the random numbers, and
 * sets up the achievement store and the floor before a test body runs. The body then adds walls, a
 * player and soldiers through the helpers. The player has to exist before the soldiers that hunt
 * him, since SpawnSoldier copies his transform handle into each one. A soldier is two objects: the
 * body with the physics and behaviour, and a model child whose animation events go through the
 * relay back to the body.
 */
#pragma once
// A world with a navigation floor (top y = 0 over x, z in [-20, 20]), an achievement store on a fresh
// data folder, one player (layer Player, capsule on the feet) and soldiers built like the templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameTypes.h"
#include "game/core/AchievementManager.h"
#include "game/core/PauseMenu.h"
#include "game/enemies/BazookaBullet.h"
#include "game/enemies/EnemyDealingDamage.h"
#include "game/enemies/HitFlash.h"
#include "game/enemies/InstanciaPartesAbajo.h"
#include "game/enemies/InstanciadorPartes.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInvincible.h"
#include "support/GameFixture.h"

namespace enemytest {

// Layer indices, not masks. The soldiers' masks are built from them as 1 << 6 = 64 and 1 << 7 =
// 128, and the spawner templates write those two numbers out in JSON, so a change here has to be
// made there too.
constexpr int kGround = 6, kPlayer = 7, kEnemy = 11;

// Attack clips 0.5 s long whose hit or shot event fires at 0.25 s.
inline std::shared_ptr<const eng::AnimatorController> SoldierAnimator() {
    // The controller is parsed on the first call and shared, as const, by the soldiers of every
    // later test in the process. If parsing fails, only the test that made the first call reports
    // the error; later ones just receive the same null pointer.
    static const auto controller = [] {
        // Both kick states play the Kick clip, so one event at 0.25 s serves Attack1 and Attack2.
        // The event function names have to match the method names of EnemyDealingDamage, which
        // sits beside the Animator. No transition leads to Muerte, so it is entered only when code
        // plays it by name.
        const eng::Json j = eng::Json::parse(R"({
          "parameters": [{"name": "Speed", "type": "float"}, {"name": "Attack1", "type": "trigger"},
                         {"name": "Attack2", "type": "trigger"}, {"name": "Attack", "type": "trigger"},
                         {"name": "Stun", "type": "bool"}],
          "clips": [{"name": "Idle", "length": 1.0, "loop": true},
                    {"name": "Kick", "length": 0.5, "events": [{"time": 0.25, "function": "DealingDamage"}]},
                    {"name": "Fire", "length": 0.5, "events": [{"time": 0.25, "function": "UltimateBazokaShoot"}]},
                    {"name": "Muerte", "length": 1.0}],
          "states": [{"name": "Idle"}, {"name": "Attack1", "clip": "Kick"}, {"name": "Attack2", "clip": "Kick"},
                     {"name": "Attack", "clip": "Fire"}, {"name": "Muerte"}],
          "transitions": [{"from": "any", "to": "Attack1", "conditions": [{"parameter": "Attack1"}]},
                          {"from": "any", "to": "Attack2", "conditions": [{"parameter": "Attack2"}]},
                          {"from": "any", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
                          {"from": "Attack1", "to": "Idle", "exitTime": 1.0},
                          {"from": "Attack2", "to": "Idle", "exitTime": 1.0},
                          {"from": "Attack", "to": "Idle", "exitTime": 1.0}]})");
        std::string error;
        auto c = eng::AnimatorController::FromJson(j, error);
        EXPECT_TRUE(c) << error;
        return std::shared_ptr<const eng::AnimatorController>(c);
    }();
    return controller;
}

// Builds a template in memory without registering it as an asset, so it can only be used by
// handing the returned handle to a field. The name argument does not reach the object's own "name"
// entry; callers put that in the JSON themselves.
inline eng::Prefab MakePrefab(const std::string& name, eng::Json object) {
    auto p = std::make_shared<eng::PrefabData>();
    p->name = name;
    p->object = std::move(object);
    return p;
}

class EnemyTest : public testsupport::GameTest {
protected:
    EnemyTest() {
        eng::Layers::SetName(kGround, "Ground");
        eng::Layers::SetName(kPlayer, "Player");
        eng::Layers::SetName(kEnemy, "Enemy");
        // A fixed seed repeats the same draws on each run, which tests of random spawn points and
        // templates count on.
        eng::Random::Seed(7);

        auto& store = Make("Achievements");
        // The store is inactive while its configs are filled in, so that the manager finds them
        // there when it is activated below.
        store.SetActive(false);
        store.AddComponent<AchievementManager>()->configs = {Config("kills", AchievementType::DefeatEnemies),
                                                             Config("stuns", AchievementType::UsingFartStunEnemies)};
        store.SetActive(true);

        auto& floor = Make("Floor");
        floor.SetLayer(kGround);
        // The box is 1 high and centred at -0.5, so its top is -0.5 + 0.5 = 0; its width of 40
        // gives the range from -20 to 20.
        floor.transform().SetPosition({0.f, -0.5f, 0.f});
        floor.AddComponent<eng::BoxCollider>()->size = {40.f, 1.f, 40.f};
        floor.AddComponent<eng::NavMeshSurface>();
    }

    static AchievementConfig Config(std::string id, AchievementType type) {
        AchievementConfig c;
        c.id = std::move(id);
        c.type = type;
        c.stages = {{1000, 0}};
        return c;
    }
    // Gives -1 when there is no manager or it does not know the id, so a missing achievement
    // cannot be mistaken for a progress of 0. The ids set up here are "kills" and "stuns".
    int Progress(const char* id) const {
        auto data = AchievementManager::Instance ? AchievementManager::Instance->GetData(id) : std::nullopt;
        return data ? data->currentProgress : -1;
    }

    // The position is the middle of the box: a wall 2 high that stands on the floor needs a center
    // y of 1.
    eng::GameObject& Wall(eng::vec3 center, eng::vec3 size) {
        auto& o = Make("Wall");
        o.transform().SetPosition(center);
        o.AddComponent<eng::BoxCollider>()->size = size;
        return o;
    }
    // A failed ASSERT leaves only this helper, so the calling test runs on with its failure
    // recorded.
    void BuildNav() { ASSERT_TRUE(world.GetModule<eng::NavMeshWorld>().Build()); }

    // The capsule's center is raised by 1 so that the object's origin, and thus the given
    // position, lies at the feet. isGrounded is set by hand so that the player counts as standing
    // before any frame has run.
    eng::Ref<PlayerController> SpawnPlayer(eng::vec3 feet) {
        auto& o = Make("Player");
        o.SetTag("Player");
        o.SetLayer(kPlayer);
        o.transform().SetPosition(feet);
        auto cc = o.AddComponent<eng::CharacterController>();
        cc->center = {0.f, 1.f, 0.f};
        auto p = o.AddComponent<PlayerController>();
        p->isGrounded = true;
        o.AddComponent<PlayerInvincible>();
        return p;
    }

    // Body (capsule, kinematic body, agent, flash) with the animated model as a child carrying the relay.
    template <class T> eng::Ref<T> SpawnSoldier(eng::vec3 at, eng::Ref<PlayerController> player, const std::string& name = "Soldier") {
        auto& body = Make(name);
        body.SetTag("Enemy");
        body.SetLayer(kEnemy);
        body.transform().SetPosition(at);
        auto capsule = body.AddComponent<eng::CapsuleCollider>();
        capsule->center = {0.f, 1.f, 0.f};
        // Kinematic, so that gravity and contacts do not push the body while the agent moves it.
        body.AddComponent<eng::Rigidbody>()->isKinematic = true;
        body.AddComponent<eng::NavMeshAgent>()->speed = 3.f;
        body.AddComponent<HitFlash>();
        auto soldier = body.AddComponent<T>();
        // These fields take bit masks, hence the shifts: 1 << 6 = 64 for the ground and 1 << 7 =
        // 128 for the player.
        soldier->WhatIsGround = 1 << kGround;
        soldier->WhatIsPlayer = 1 << kPlayer;
        if constexpr (std::is_same_v<T, UltimateEnemy>) {
            // The head sphere sits just over the 2 m body, so a player beside it is not "on its head".
            soldier->UpperPos = 2.5f;
            soldier->CheckMaxDistance = 0.8f;
        }
        // An empty player handle leaves the target unset, which is enough for tests that only deal
        // damage to the soldier.
        if (player) soldier->Player = player->transform().Self<eng::Transform>();
        // Tests reach the relay by the path "Soldier/Model", so renaming either object breaks
        // them.
        auto& model = Make("Model", &body.transform());
        model.AddComponent<eng::Animator>()->controller = SoldierAnimator();
        auto relay = model.AddComponent<EnemyDealingDamage>();
        // Only the reference that fits the soldier's type is set. The relay's events for the other
        // type then find an empty handle and do nothing.
        if constexpr (std::is_same_v<T, UltimateEnemy>) relay->ultimateEnemy = soldier;
        else relay->ultimateBazookaEnemy = soldier;
        return soldier;
    }

    // Drops the height, so that distances can be compared along the floor.
    eng::vec3 Flat(eng::vec3 v) const { return {v.x, 0.f, v.z}; }
};

} // namespace enemytest
