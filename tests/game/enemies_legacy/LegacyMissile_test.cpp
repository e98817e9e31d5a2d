/*
 * Checks what the older enemy missiles do when they touch a collider, which the collider's tag
 * decides: take health from a hero, explode, or pass on and be removed later. Missile builds a
 * trigger away from the origin, Tagged puts a collider there, and Hit brings the two together. The
 * parameterised test runs this over three kinds of hero and missile; the others cover a car, a
 * spawned part and a missile that was given no target.
 */
#include "engine/core/TypeRegistry.h"
#include "game/enemies/legacy/AutoAtaque2.h"
#include "game/enemies/legacy/MisilAuto2.h"
#include "game/enemies/legacy/MisilesEnemigos.h"
#include "game/enemies/legacy/MisilesEnemigosMotocierra.h"
#include "game/enemies/legacy/MisilesEnemigosSombrero.h"
#include "game/enemies/legacy/ParteArribaNPC.h"
#include "game/player/legacy/Movement.h"
#include "game/player/legacy/MovementMotocierra.h"
#include "game/player/legacy/MovementSombrero.h"
#include "tests/game/enemies_legacy/LegacyEnemyFixture.h"
#include "support/NamedCase.h"

using namespace legacyenemytest;
using eng::vec3;

namespace {

class LegacyMissileTest : public LegacyEnemyTest {
protected:
    // A static collider tagged tag at the origin.
    eng::GameObject& Tagged(const std::string& name, const std::string& tag) {
        auto& o = Box(name, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
        o.SetTag(tag);
        return o;
    }
    // A trigger missile on a kinematic body, placed away from the target and moved onto it later.
    template <class T> eng::Ref<T> Missile(eng::ObjectRef target) {
        auto& o = Make("Missile");
        // Inactive until the fields below are set, so that the component does not wake with them
        // empty.
        o.SetActive(false);
        o.transform().SetPosition({0.f, 0.f, 10.f});
        o.AddComponent<eng::SphereCollider>()->isTrigger = true;
        o.AddComponent<eng::Rigidbody>()->isKinematic = true;
        auto m = o.AddComponent<T>();
        // A missile type may lack either field; the requires test then drops the assignment
        // instead of failing to compile.
        if constexpr (requires { m->obj2; }) m->obj2 = target;
        if constexpr (requires { m->explosionEffect; }) m->explosionEffect = Template("Explosion");
        o.SetActive(true);
        return m;
    }
    // Steps once with the missile still apart from the target, so that the move starts a new
    // contact, then steps twice for the contact to be reported and its results to take place.
    void Hit(eng::Component& missile) {
        Step();
        missile.transform().SetPosition({0.f, 0.f, 0.f});
        Step(2);
    }
};

enum class Chapter { Base, Hat, Chainsaw };
struct MissileCase : testsupport::NamedCase {
    Chapter chapter;
    const char* tag;
    bool damages, explodes;
};
class HeroMissile : public LegacyMissileTest, public testing::WithParamInterface<MissileCase> {};

TEST_P(HeroMissile, TagOfTheColliderDecidesDamageExplosionOrALateRemoval) {
    const auto& c = GetParam();
    auto& hero = Tagged("Hero", c.tag);
    eng::Ref<LegacyMovement> movement;
    eng::Ref<eng::Component> missile;
    if (c.chapter == Chapter::Base) {
        movement = hero.AddComponent<Movement>();
        missile = Missile<MisilesEnemigos>(hero.Self());
    } else if (c.chapter == Chapter::Hat) {
        movement = hero.AddComponent<MovementSombrero>();
        missile = Missile<MisilesEnemigosSombrero>(hero.Self());
    } else {
        movement = hero.AddComponent<MovementMotocierra>();
        missile = Missile<MisilesEnemigosMotocierra>(hero.Self());
    }
    Hit(*missile);
    EXPECT_FLOAT_EQ(movement->health, c.damages ? 50.f : 100.f);
    EXPECT_EQ(Count("Explosion"), c.explodes ? 1 : 0);
    if (c.explodes) {
        EXPECT_FALSE(missile);
        return;
    }
    // A missile that neither hurts nor explodes has to go by itself: it is still there after 4.8 s
    // and gone after 5.1 s.
    StepSeconds(4.8f);
    EXPECT_TRUE(missile);
    StepSeconds(0.3f);
    EXPECT_FALSE(missile);
}
// The tag SOMBRERO shows the difference by chapter: the base missile ignores it, the other two
// explode on it without damage.
INSTANTIATE_TEST_SUITE_P(Tags, HeroMissile, testing::Values(
    MissileCase{"BasePlayer", Chapter::Base, "Player", true, true},
    MissileCase{"BaseUntagged", Chapter::Base, "Untagged", false, true},
    MissileCase{"BaseHatFliesOn", Chapter::Base, "SOMBRERO", false, false},
    MissileCase{"HatPlayer", Chapter::Hat, "Player", true, true},
    MissileCase{"HatHatStopsIt", Chapter::Hat, "SOMBRERO", false, true},
    MissileCase{"ChainsawHatStopsIt", Chapter::Chainsaw, "SOMBRERO", false, true},
    MissileCase{"ChainsawOtherTag", Chapter::Chainsaw, "Wall", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LegacyMissileTest, SecondCarMissileEndsThePatrollingCarOnEnemy5Only) {
    auto& car = Make("Car");
    auto autoAtaque = car.AddComponent<AutoAtaque2>();
    auto& wall = Tagged("Wall", "Wall");
    auto missile = Missile<MisilAuto2>(car.Self());
    Hit(*missile);
    EXPECT_FLOAT_EQ(autoAtaque->health, 100.f);
    wall.SetTag("enemy5");
    // Taken off the wall for a step, so that the second Hit is a new contact, now with the tag
    // enemy5.
    missile->transform().SetPosition({0.f, 0.f, 10.f});
    Step();
    Hit(*missile);
    EXPECT_FALSE(autoAtaque);
}

TEST_F(LegacyMissileTest, SpawnedBodyPartClearsItselfAfterFiveSeconds) {
    auto& part = Make("Part");
    part.AddComponent<ParteArribaNPC>();
    StepSeconds(4.9f);
    EXPECT_TRUE(part.Self());
    StepSeconds(0.2f);
    // Looked up by name because part is a plain reference, which must not be used once the object
    // is destroyed.
    EXPECT_FALSE(world.Find("Part"));
}

// A soldier fires it from a template, which names no hero: it hurts the hero of its chapter it strikes.
TEST_F(LegacyMissileTest, MissileWithoutATargetHurtsTheHeroOfItsChapterThatItStrikes) {
    auto& hero = Tagged("Hero", "Player");
    auto movement = hero.AddComponent<Movement>();
    Hit(*Missile<MisilesEnemigos>({}));
    EXPECT_FLOAT_EQ(movement->health, 50.f);
    auto& other = Tagged("Other", "Player");
    other.transform().SetPosition({0.f, 0.f, -20.f});
    auto hatHero = other.AddComponent<MovementSombrero>();
    auto stray = Missile<MisilesEnemigos>({});
    Step();
    // Moved by hand because Hit would put it at the origin, where the first hero still stands.
    stray->transform().SetPosition({0.f, 0.f, -20.f});
    Step(2);
    EXPECT_FLOAT_EQ(hatHero->health, 100.f) << "the base chapter's missile has nothing to take from the hat hero";
    EXPECT_FALSE(stray) << "it still goes off on him";
}

} // namespace
