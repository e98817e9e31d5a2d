/*
 * Supplies the tests of Bob's forms with one shared animation controller and a template that
 * assembles any form from the same parts. SpawnBob builds the body inactive, adds the parts the
 * form will look up, then the form itself, fills its fields and at last activates it. The fields
 * that depend on the form are chosen at compile time by its type. A punch travels from the clip's
 * event on the model to the relay beside the animator, and from there to the body that the relay
 * points at.
 */
#pragma once
// Bob's forms built as their templates build them: a body on the enemy layer with its fist, sounds and
// animated model (the punch lands 0.5 s into its clip, through the relay), facing the player.
#include "BossFixture.h"

#include "game/bosses/SuSController.h"
#include "game/bosses/SusControllerFaseDos.h"
#include "game/bosses/SusLanzaAutos.h"

namespace bosstest {

inline std::shared_ptr<const eng::AnimatorController> BobAnimator() {
    // Built on first use and then shared by every body in the test program. A parse error is
    // reported by the test that happens to ask first, and later callers would get the same empty
    // pointer.
    static const auto controller = [] {
        // Punch, shot and car throw return to New State when their clip has run out. SusCamina,
        // SusPedo and fadeout have no way out here, so a form stays in them until its code plays
        // another state.
        const eng::Json j = eng::Json::parse(R"({
          "clips": [{"name": "Loop", "length": 1.0, "loop": true},
                    {"name": "Punch", "length": 1.2, "events": [{"time": 0.5, "function": "SusFinalDealingDamage"}]},
                    {"name": "Once", "length": 0.6}],
          "states": [{"name": "New State", "clip": "Loop"}, {"name": "SusCamina", "clip": "Loop"},
                     {"name": "SusPega", "clip": "Punch"}, {"name": "SusPedo", "clip": "Loop"},
                     {"name": "SusDispara", "clip": "Once"}, {"name": "SusLanzaAutos", "clip": "Once"},
                     {"name": "fadeout", "clip": "Once"}],
          "transitions": [{"from": "SusPega", "to": "New State", "exitTime": 1.0},
                          {"from": "SusDispara", "to": "New State", "exitTime": 1.0},
                          {"from": "SusLanzaAutos", "to": "New State", "exitTime": 1.0}]})");
        std::string error;
        auto c = eng::AnimatorController::FromJson(j, error);
        EXPECT_TRUE(c) << error;
        return std::shared_ptr<const eng::AnimatorController>(c);
    }();
    return controller;
}

class BobTest : public BossTest {
protected:
    // Fields first, as a scene gives them, then the created hooks.
    template <class T> eng::Ref<T> SpawnBob(eng::vec3 at, eng::Ref<PlayerController> player, const std::string& name = "Bob") {
        auto& body = Make(name);
        body.SetActive(false);
        body.SetTag("Enemy");
        body.SetLayer(kEnemy);
        body.transform().SetPosition(at);
        body.AddComponent<eng::CapsuleCollider>()->center = {0.f, 1.f, 0.f};
        body.AddComponent<eng::Rigidbody>()->isKinematic = true;
        body.AddComponent<eng::NavMeshAgent>()->speed = 3.f;
        body.AddComponent<HitFlash>();
        auto& model = Make("Model", &body.transform());
        model.AddComponent<eng::Animator>()->controller = BobAnimator();
        // The relay sits on the animator's own object because the clip event is raised there, not
        // on the body that holds the form.
        auto relay = model.AddComponent<EnemyDealingDamage>();
        auto& fist = Make("Fist", &body.transform());
        fist.transform().SetLocalPosition({0.f, 1.f, 1.f});
        auto bob = body.AddComponent<T>();
        bob->whatIsPlayer = 1 << kPlayer;
        // A form can be spawned without a player; both of its references to him then stay empty.
        if (player) {
            bob->player = player->transform().template Self<eng::Transform>();
            bob->obj = player->Object();
        }
        // Decided at compile time: a form that does not derive from SusBrawler need not have any
        // of these fields, as the block is dropped for it.
        if constexpr (std::is_base_of_v<SusBrawler, T>) {
            bob->whatIsGround = 1 << kGround;
            bob->sightRange = 15.f;
            bob->attackRange = 2.5f;
            bob->timeBetweenAttacks = 3.5f;
            bob->AttackCheckPoint = fist.transform().Self<eng::Transform>();
            bob->parry = Sound(body, "Parry");
            bob->EnergiaSonido = Sound(body, "Energy");
            bob->bloodEffect = MakePrefab("Blood", eng::Json::parse(R"({"name": "Blood"})"));
            bob->explosionPlasma = MakePrefab("Plasma", eng::Json::parse(R"({"name": "Plasma"})"));
            // An exact match, not a base check. Any other brawler takes the second branch, so it
            // must have UpperPos and CheckMaxDistance, and its punch arrives through the other
            // relay field.
            if constexpr (std::is_same_v<T, SuSController>) {
                relay->suSController = body.Self();
            } else {
                relay->SusControllerFaseDos = body.Self();
                bob->UpperPos = 2.5f;   // the head sphere just over the 2 m body: a player beside it is not on it
                bob->CheckMaxDistance = 0.4f;
            }
        }
        // Activation comes last, so the hooks see the fields, the fist and the sounds already in
        // place.
        body.SetActive(true);
        return bob;
    }

    // Puts the source on a named child of the body, so a test can find it by name.
    eng::Ref<eng::AudioSource> Sound(eng::GameObject& body, const std::string& name) {
        auto& o = Make(name, &body.transform());
        auto source = o.AddComponent<eng::AudioSource>();
        source->clip = eng::AudioClip::FindOrGenerate(name);
        return source;
    }

    // The animator is on the model child, hence the search downwards. Without one the result is an
    // empty string, which fails a comparison instead of crashing the test.
    [[nodiscard]] std::string State(const eng::Component& bob) const {
        auto animator = bob.GetComponentInChildren<eng::Animator>();
        return animator ? animator->CurrentStateName() : "";
    }
};

} // namespace bosstest
