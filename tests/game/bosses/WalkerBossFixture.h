/*
 * Assembles a boss from code in the order a loaded scene would need: an inactive body, its
 * components, the references between them, and only then activation. The two named spawners hand
 * their values to one shared builder as a callback and run the test's own callback last, so a test
 * can override any of them. In play, an attack trigger starts a clip on the child model, and the
 * relay beside that animator holds the reference that leads the clip's events back to the boss.
 * All bosses share one constant animator controller.
 */
#pragma once
// The hat boss and the chainsaw boss built as their templates build them, each with a model whose clips
// fire its animation events early: the hat leaves 0.2 s into its throw, the bullet 0.1 s into its shot,
// every chainsaw cut lands 0.3 s into its swing. A level-11 controller records the boss's report.
#include "BossFixture.h"
#include "game/bosses/HatBoss.h"
#include "game/bosses/MotocierraBoss.h"
#include "game/bosses/SombreroAliadoController.h"
#include "game/bosses/SombreroController.h"
#include "game/missions/Level11Controller.h"

namespace bosstest {

// The controller is parsed on the first call and kept for the whole run, which works because
// callers only get it as const. A parse error fails the test that made that first call, with the
// parser's message.
inline std::shared_ptr<const eng::AnimatorController> WalkerAnimator() {
    static const auto controller = [] {
        // The two bosses use the same three triggers, so clips One and Two carry the hat boss's
        // own event as well as the cut at 0.3 s. Times are in seconds within clips of 0.6 s, and a
        // test that waits for a blow depends on them.
        const eng::Json j = eng::Json::parse(R"({
          "parameters": [{"name": "Attack1", "type": "trigger"}, {"name": "Attack2", "type": "trigger"},
                         {"name": "Attack3", "type": "trigger"}, {"name": "Stun", "type": "bool"}],
          "clips": [{"name": "Idle", "length": 1.0, "loop": true},
                    {"name": "One", "length": 0.6, "events": [{"time": 0.2, "function": "ThrowHat"},
                                                              {"time": 0.3, "function": "MotocierraBossDealingDamage"}]},
                    {"name": "Two", "length": 0.6, "events": [{"time": 0.1, "function": "BossHatShoot"},
                                                              {"time": 0.3, "function": "MotocierraBossDealingDamage"}]},
                    {"name": "Three", "length": 0.6, "events": [{"time": 0.3, "function": "MotocierraBossDealingDamage"}]}],
          "states": [{"name": "Idle"}, {"name": "Attack1", "clip": "One"}, {"name": "Attack2", "clip": "Two"},
                     {"name": "Attack3", "clip": "Three"}],
          "transitions": [{"from": "any", "to": "Attack1", "conditions": [{"parameter": "Attack1"}]},
                          {"from": "any", "to": "Attack2", "conditions": [{"parameter": "Attack2"}]},
                          {"from": "any", "to": "Attack3", "conditions": [{"parameter": "Attack3"}]},
                          {"from": "Attack1", "to": "Idle", "exitTime": 1.0}, {"from": "Attack2", "to": "Idle", "exitTime": 1.0},
                          {"from": "Attack3", "to": "Idle", "exitTime": 1.0}]})");
        std::string error;
        auto c = eng::AnimatorController::FromJson(j, error);
        EXPECT_TRUE(c) << error;
        return std::shared_ptr<const eng::AnimatorController>(c);
    }();
    return controller;
}

class WalkerBossTest : public BossTest {
protected:
    // Fields first, as a template gives them, then the body wakes.
    template <class T> eng::Ref<T> SpawnWalker(eng::vec3 at, eng::Ref<PlayerController> player, const std::string& name,
                                               const std::function<void(T&)>& set = {}) {
        auto& body = Make(name);
        // Kept inactive while it is built, so that no component wakes before the masks, the player
        // and the test's own values are in place.
        body.SetActive(false);
        // The tag follows the boss type, so code that looks for one of these tags finds only one
        // of the two bosses.
        body.SetTag(std::is_same_v<T, HatBoss> ? "enemy2" : "Enemy");
        body.SetLayer(kEnemy);
        body.transform().SetPosition(at);
        // The centre at 1 m lifts the capsule above the body's origin, which therefore lies at the
        // feet; spawn positions are given at ground level.
        auto capsule = body.AddComponent<eng::CapsuleCollider>();
        capsule->center = {0.f, 1.f, 0.f};
        capsule->radius = 0.7f;
        body.AddComponent<eng::Rigidbody>()->isKinematic = true;
        body.AddComponent<eng::NavMeshAgent>()->speed = 3.f;
        body.AddComponent<HitFlash>();
        auto& model = Make("Model", &body.transform());
        model.AddComponent<eng::Animator>()->controller = WalkerAnimator();
        // The relay has to sit on the same object as the animator, since that is where the clip
        // events are delivered.
        auto relay = model.AddComponent<EnemyDealingDamage>();
        // Just one of the relay's two references is filled, chosen by T when the template is
        // compiled.
        if constexpr (std::is_same_v<T, HatBoss>) relay->HatBoss = body.Self();
        else relay->MotocierraBoss = body.Self();
        // Added after the agent, the flash and the model, so all of them exist by the time the
        // boss wakes.
        auto boss = body.AddComponent<T>();
        boss->whatIsGround = 1 << kGround;
        boss->whatIsPlayer = 1 << kPlayer;
        // Without a player the field is left as it was, so a test can spawn a boss that has been
        // given no target.
        if (player) boss->player = player->transform().Self<eng::Transform>();
        for (eng::Prefab* gib : {&boss->brazoIzquierdo, &boss->piernaDerecha, &boss->torso, &boss->hueso1, &boss->hueso2, &boss->ojo})
            *gib = MakePrefab("Gib", eng::Json::parse(R"({"name": "Gib", "tag": "Respawn"})"));
        boss->explosionEffect = MakePrefab("Explosion", eng::Json::parse(R"({"name": "Explosion"})"));
        // Runs after the defaults above and before activation, so its values win and are already
        // there when the boss wakes.
        if (set) set(*boss);
        body.SetActive(true);
        return boss;
    }

    // The callback captures by reference, which holds because the builder calls it before
    // returning and does not keep it. A test that sets health to 50 gets 50 and not 200, as its
    // own callback runs at the very end.
    eng::Ref<HatBoss> SpawnHatBoss(eng::vec3 at, eng::Ref<PlayerController> player, const std::function<void(HatBoss&)>& set = {}) {
        return SpawnWalker<HatBoss>(at, player, "HatBoss", [&](HatBoss& b) {
            b.health = 200.f;
            b.sightRange = 30.f;
            b.attackRange = 12.f;
            // With no range to wander in, the boss has no walk points to roam to and stays where
            // the test put it until a player is in sight.
            b.walkPointRange = 0.f;
            b.timeBetweenAttacks = 1.f;
            b.projectile = MakePrefab("BossHat", eng::Json::parse(R"({"name": "BossHat", "components": [
                {"type": "Rigidbody", "fields": {"useGravity": false, "mass": 3}},
                {"type": "SphereCollider", "fields": {"radius": 0.5, "isTrigger": true}},
                {"type": "PausableProjectile"}, {"type": "SombreroController"}]})"));
            b.bala = MakePrefab("Bullet", eng::Json::parse(R"({"name": "Bullet", "components": [
                {"type": "Rigidbody", "fields": {"useGravity": false, "mass": 4}},
                {"type": "SphereCollider", "fields": {"radius": 0.3, "isTrigger": true}},
                {"type": "PausableProjectile"}, {"type": "BalaController", "fields": {"Damage": 6}}]})"));
            auto& mission = Make("Mission");
            // The controller's object is activated before the boss is, so the mission is awake by
            // the time the boss can report to it.
            mission.SetActive(false);
            mission.AddComponent<Level11Controller>();
            mission.SetActive(true);
            b.Level11Controller = mission.GetComponent<Level11Controller>();
            if (set) set(b);
        });
    }

    // The reach of 3 m is short beside the sight of 30 m, so a player placed between the two is
    // chased before he is cut.
    eng::Ref<MotocierraBoss> SpawnMiguel(eng::vec3 at, eng::Ref<PlayerController> player,
                                         const std::function<void(MotocierraBoss&)>& set = {}) {
        return SpawnWalker<MotocierraBoss>(at, player, "Miguel", [&](MotocierraBoss& b) {
            b.health = 500.f;
            b.sightRange = 30.f;
            b.attackRange = 3.f;
            b.timeBetweenAttacks = 1.5f;
            b.UpperPos = 3.f;             // the head check above a 2 m body
            b.CheckMaxDistance = 0.9f;
            // This boss takes the player's controller as well as the transform the shared builder
            // sets; with an empty player both stay empty.
            b.PlayerController = player;
            b.motocierra = MakePrefab("Chainsaw", eng::Json::parse(R"({"name": "Chainsaw"})"));
            if (set) set(b);
        });
    }

    // The player's spin, as his melee attack gives it, and the allied hat his return throws.
    static void GiveReturnThrow(PlayerController& p) {
        // Only the prefab slot is filled here, so the test must still set the spin itself, and has
        // to call this before the return is thrown.
        p.Projectile = MakePrefab("AlliedHat", eng::Json::parse(R"({"name": "AlliedHat", "components": [
            {"type": "Rigidbody", "fields": {"useGravity": false, "mass": 1}},
            {"type": "SphereCollider", "fields": {"radius": 0.5, "isTrigger": true}},
            {"type": "SombreroAliadoController"}]})"));
    }
};

} // namespace bosstest
