/*
 * Checks the older soldiers by their visible results: whom they chase and kick, how long a stun
 * holds them, what a death leaves behind and where they patrol. The tests build soldiers with the
 * fixture's Soldier, act on them by direct call, by registered name or through a hero's skill, or
 * just let time pass, then look at health, agent state and spawned objects. Damage calls only
 * schedule a death, so a step has to run before remains can be counted. Tests over several soldier
 * types take a make function from their case and handle the result by its base type.
 */
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/enemies/InstanciaPartesAbajo.h"
#include "game/enemies/InstanciadorPartes.h"
#include "game/enemies/legacy/BazookaEnemyMotocierra.h"
#include "game/enemies/legacy/Enemy.h"
#include "game/enemies/legacy/EnemyAttack.h"
#include "game/enemies/legacy/EnemyChainsaw.h"
#include "game/enemies/legacy/InstanciadorNafta.h"
#include "game/enemies/legacy/PoliMedikitSombrero.h"
#include "game/enemies/legacy/PoliScript.h"
#include "game/enemies/legacy/PoliScriptMedikit.h"
#include "game/enemies/legacy/PoliScriptMoto.h"
#include "game/enemies/legacy/PoliScriptSombrero.h"
#include "game/enemies/legacy/bazookaEnemy.h"
#include "game/enemies/legacy/npc.h"
#include "game/player/DamageTargets.h"
#include "game/player/legacy/Movement.h"
#include "game/player/legacy/MovementMotocierra.h"
#include "game/player/legacy/MovementSombrero.h"
#include "tests/game/enemies_legacy/LegacyEnemyFixture.h"
#include "support/NamedCase.h"

using namespace legacyenemytest;
using eng::vec3;

namespace {

// An older chapter hero of type H on the player layer.
template <class H> eng::Ref<H> OldHero(eng::World& world, vec3 at) {
    // The layer has to be the one in the soldiers' whatIsPlayer mask, 1 << 8, or they would not
    // take him for a player. Gravity is off so that the hero keeps his height in tests without a
    // floor. H is added last, when the collider and body are already there.
    auto& o = *world.CreateObject("Hero");
    o.SetTag("Player");
    o.SetLayer(kPlayerLayer);
    o.transform().SetPosition(at);
    o.AddComponent<eng::SphereCollider>()->radius = 0.5f;
    o.AddComponent<eng::Rigidbody>()->useGravity = false;
    return o.AddComponent<H>();
}

} // namespace

// ------------------------------------------------------------------------------- sensing and attack

struct RangeCase : testsupport::NamedCase {
    float distance;     // m from the soldier to the player's feet, along +Z
    bool chases;        // destination is the player
    bool kicks;         // the player lost 10
};
class NpcRange : public LegacyEnemyTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(NpcRange, PatrolsChasesOrKicksTheNewerPlayerByDistance) {
    const auto& c = GetParam();
    NavFloor();
    auto player = SpawnPlayer({0.f, 0.f, c.distance});
    player->gameObject().SetLayer(kPlayerLayer);
    auto grunt = Soldier<npc>({0.f, 0.f, 0.f}, [&](npc& n) {
        n.player = &player->transform();
        n.health = 50.f;
    });
    ASSERT_TRUE(grunt->playerController);
    Step();
    const vec3 destination = grunt->GetComponent<eng::NavMeshAgent>()->Destination();
    // When kicking, the destination is the grunt's own place, 1.5 m from the player, so this
    // comparison is false there too.
    EXPECT_EQ(glm::distance(destination, player->transform().Position()) < 0.3f, c.chases);
    EXPECT_FLOAT_EQ(player->Health, c.kicks ? 90.f : 100.f);
    EXPECT_EQ(grunt->alreadyAttacked, c.kicks);
    if (!c.kicks) return;
    EXPECT_LT(glm::distance(destination, grunt->transform().Position()), 0.3f);   // it stops to kick
    // The kick pushes the player away from the grunt.
    Step(5);
    EXPECT_GT(player->transform().Position().z, c.distance);
}
// The fixture gives a sight range of 10 and an attack range of 2, so 15 m is outside both, 5 m is
// in sight only and 1.5 m is inside both.
INSTANTIATE_TEST_SUITE_P(Distances, NpcRange, testing::Values(
    RangeCase{"OutOfSight", 15.f, false, false},
    RangeCase{"InSight", 5.f, true, false},
    RangeCase{"InAttackRange", 1.5f, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Hero { Base, Hat, Chainsaw };
// make hides the concrete soldier type behind LegacyKickGrunt. hurts is false where soldier and
// hero come from different chapters: the kick still happens but takes no health and is logged.
struct KickCase : testsupport::NamedCase {
    std::function<eng::Ref<LegacyKickGrunt>(LegacyEnemyTest&, eng::ObjectRef hero)> make;
    Hero hero;
    bool hurts;
};

class LegacyKick : public LegacyEnemyTest, public testing::WithParamInterface<KickCase> {
public:
    // Soldier is protected, so this static function can reach it only through a LegacyKick; the
    // cast holds because the test passes itself as t. The name hides the fixture's own Make inside
    // this class, while Soldier goes on using that one.
    template <class T> static eng::Ref<LegacyKickGrunt> Make(LegacyEnemyTest& t, eng::ObjectRef hero) {
        return static_cast<LegacyKick&>(t).Soldier<T>({0.f, 0.5f, 0.f}, [&](T& s) {
            s.obj = hero;
            s.player = &hero->transform();
            s.health = 30.f;
        });
    }
};

TEST_P(LegacyKick, TakesTenFromItsOwnChapterHeroOncePerPause) {
    const auto& c = GetParam();
    NavFloor();
    eng::Ref<LegacyMovement> hero;
    if (c.hero == Hero::Base) hero = OldHero<Movement>(world, {0.f, 0.5f, 1.5f});
    else if (c.hero == Hero::Hat) hero = OldHero<MovementSombrero>(world, {0.f, 0.5f, 1.5f});
    else hero = OldHero<MovementMotocierra>(world, {0.f, 0.5f, 1.5f});
    eng::LogCapture log;
    auto grunt = c.make(*this, hero->Object());
    Step();
    EXPECT_FLOAT_EQ(hero->health, c.hurts ? 90.f : 100.f);
    EXPECT_EQ(log.Contains("kick without damage"), !c.hurts);
    // The first kick came in the step above and timeBetweenAttacks is 1 s, so health goes 100, 90,
    // still 90 at 0.5 s, and 80 at 1.1 s.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(hero->health, c.hurts ? 90.f : 100.f);
    StepSeconds(0.6f);   // the pause of 1 s is over: the next kick lands
    EXPECT_FLOAT_EQ(hero->health, c.hurts ? 80.f : 100.f);
    EXPECT_TRUE(grunt);   // kicking is not dying
}
INSTANTIATE_TEST_SUITE_P(Kickers, LegacyKick, testing::Values(
    KickCase{"PoliScript", &LegacyKick::Make<PoliScript>, Hero::Base, true},
    KickCase{"PoliScriptMedikit", &LegacyKick::Make<PoliScriptMedikit>, Hero::Base, true},
    KickCase{"EnemyAttack", &LegacyKick::Make<EnemyAttack>, Hero::Base, true},
    KickCase{"PoliScriptSombrero", &LegacyKick::Make<PoliScriptSombrero>, Hero::Hat, true},
    KickCase{"PoliMedikitSombrero", &LegacyKick::Make<PoliMedikitSombrero>, Hero::Hat, true},
    KickCase{"PoliScriptMoto", &LegacyKick::Make<PoliScriptMoto>, Hero::Chainsaw, true},
    KickCase{"EnemyChainsaw", &LegacyKick::Make<EnemyChainsaw>, Hero::Chainsaw, true},
    KickCase{"BaseGruntInHatChapter", &LegacyKick::Make<PoliScript>, Hero::Hat, false},
    KickCase{"HatGruntInBaseChapter", &LegacyKick::Make<PoliScriptSombrero>, Hero::Base, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LegacyEnemyTest, AttackRangeOutOfSightKeepsTheLastDestination) {
    NavFloor();
    auto hero = OldHero<Movement>(world, {0.f, 0.5f, 5.f});
    auto grunt = Soldier<PoliScript>({0.f, 0.5f, 0.f}, [&](PoliScript& s) {
        s.obj = hero->Object();
        s.player = &hero->transform();
        s.health = 30.f;
    });
    // At 5 m the hero is inside the sight range of 10, so the soldier heads for him; this is the
    // destination that has to be kept.
    Step();
    const vec3 chased = grunt->GetComponent<eng::NavMeshAgent>()->Destination();
    // A sight range smaller than the attack range: in attack range but out of sight.
    grunt->sightRange = 0.1f;
    grunt->attackRange = 8.f;
    // About 4.2 m away now, inside 8 but far outside 0.1. This combination leaves the agent's
    // destination alone, so the hero is neither followed to his new place nor kicked.
    hero->transform().SetPosition({3.f, 0.5f, 3.f});
    Step();
    EXPECT_FLOAT_EQ(hero->health, 100.f);
    EXPECT_LT(glm::distance(grunt->GetComponent<eng::NavMeshAgent>()->Destination(), chased), 0.3f);
}

TEST_F(LegacyEnemyTest, EnemyCannotReachItsAttackDuringItsFirstFourSeconds) {
    NavFloor();
    auto hero = OldHero<Movement>(world, {0.f, 0.5f, 1.f});
    auto grunt = Soldier<Enemy>({0.f, 0.5f, 0.f}, [&](Enemy& s) { s.player = &hero->transform(); });
    // The hero is 1 m away, well inside the attack range of 2, so time alone holds the attack
    // back: nothing at 3.9 s, both flags set at 4.1 s.
    StepSeconds(3.9f);
    EXPECT_FALSE(grunt->playerInAttackRange);
    EXPECT_FALSE(grunt->alreadyAttacked);
    StepSeconds(0.2f);
    EXPECT_TRUE(grunt->playerInAttackRange);
    EXPECT_TRUE(grunt->alreadyAttacked);   // it tried to load "Level1"
}

TEST_F(LegacyEnemyTest, BazookaShotLeavesAlongTheFacingAndAnArcUp) {
    NavFloor();
    auto hero = OldHero<Movement>(world, {0.f, 0.5f, 1.5f});
    auto shell = std::make_shared<eng::PrefabData>();
    shell->name = "Shell";
    // Without gravity the body still has its launch velocity when it is read after the step. The
    // tag serves Count, the name serves the search for the body.
    shell->object = {{"name", "Shell"}, {"tag", "Shell"}, {"components", {{{"type", "Rigidbody"}, {"fields", {{"useGravity", false}}}}}}};
    auto grunt = Soldier<bazookaEnemy>({0.f, 0.5f, 0.f}, [&](bazookaEnemy& s) {
        s.player = &hero->transform();
        s.projectile = shell;
    });
    Step();
    ASSERT_EQ(Count("Shell"), 1);
    eng::Ref<eng::Rigidbody> body;
    // The hero has a Rigidbody as well, so the shell's is picked by name.
    for (auto& b : world.FindObjectsOfType<eng::Rigidbody>())
        if (b->gameObject().Name() == "Shell") body = b;
    ASSERT_TRUE(body);
    // 32 along the facing and 2 along the soldier's up axis. Both axes are read from the soldier,
    // so the check holds whichever way it has turned.
    const vec3 expected = grunt->transform().Forward() * 32.f + grunt->transform().Up() * 2.f;
    EXPECT_LT(glm::distance(body->Velocity(), expected), 0.01f);
    EXPECT_FLOAT_EQ(hero->health, 100.f);   // the shell, not the soldier, decides whom it hurts
    Step();
    EXPECT_EQ(Count("Shell"), 1);           // one shot per pause
}

// ------------------------------------------------------------------------------------------- stuns

struct StunCase : testsupport::NamedCase {
    std::function<eng::Ref<LegacyGrunt>(LegacyEnemyTest&)> make;
    // Called through TypeRegistry, because the stun is changeTime on some types and StunByPedo on
    // others. The npc is passed its stun length of 1 s; the others get an empty argument and stay
    // stunned for 3 s.
    const char* method;
    eng::MethodArg arg;
    float length;       // s of one stun
    float endSpeed;     // agent speed afterwards
};
class LegacyStun : public LegacyEnemyTest, public testing::WithParamInterface<StunCase> {
public:
    template <class T> static eng::Ref<LegacyGrunt> Make(LegacyEnemyTest& t) {
        return static_cast<LegacyStun&>(t).Soldier<T>({0.f, 0.f, 0.f}, [](T& s) { s.health = 30.f; });
    }
};

// Follows two overlapping stuns. For a length of 3 s: the first starts at 0, the second at 1.5 s,
// the soldier is still stunned at 2.9 s and free at 3.1 s, only 1.6 s into the second. By 4.6 s
// the second has run out too and must leave the flag and the speed as they are.
TEST_P(LegacyStun, ASecondStunDoesNotLengthenTheFirst) {
    const auto& c = GetParam();
    auto grunt = c.make(*this);
    auto agent = grunt->GetComponent<eng::NavMeshAgent>();
    // A failed ASSERT_TRUE leaves only this lambda, not the test, so the checks after it still
    // run.
    auto stun = [&] { ASSERT_TRUE(eng::TypeRegistry::Global().Invoke(*grunt, c.method, c.arg)); };
    stun();
    EXPECT_TRUE(grunt->stuneado);
    EXPECT_FLOAT_EQ(agent->speed, 0.f);
    StepSeconds(c.length / 2.f);
    stun();
    StepSeconds(c.length / 2.f - 0.1f);
    EXPECT_TRUE(grunt->stuneado);
    StepSeconds(0.2f);
    EXPECT_FALSE(grunt->stuneado);
    EXPECT_FLOAT_EQ(agent->speed, c.endSpeed);
    StepSeconds(c.length / 2.f);   // the second routine ends too and changes nothing
    EXPECT_FALSE(grunt->stuneado);
    EXPECT_FLOAT_EQ(agent->speed, c.endSpeed);
}
INSTANTIATE_TEST_SUITE_P(Soldiers, LegacyStun, testing::Values(
    StunCase{"npc", &LegacyStun::Make<npc>, "StunByPedo", 1.f, 1.f, 9.f},
    StunCase{"PoliScript", &LegacyStun::Make<PoliScript>, "StunByPedo", {}, 3.f, 8.f},
    StunCase{"EnemyAttackChangeTime", &LegacyStun::Make<EnemyAttack>, "changeTime", {}, 3.f, 8.f},
    StunCase{"EnemyChainsawChangeTime", &LegacyStun::Make<EnemyChainsaw>, "changeTime", {}, 3.f, 7.f},
    StunCase{"Enemy", &LegacyStun::Make<Enemy>, "StunByPedo", {}, 3.f, 7.f},
    StunCase{"BazookaEnemyMotocierra", &LegacyStun::Make<BazookaEnemyMotocierra>, "StunByPedo", {}, 3.f, 7.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LegacyEnemyTest, StunnedSoldierNeitherChasesNorKicks) {
    NavFloor();
    auto hero = OldHero<Movement>(world, {0.f, 0.5f, 1.5f});
    auto grunt = Soldier<PoliScript>({0.f, 0.5f, 0.f}, [&](PoliScript& s) {
        s.obj = hero->Object();
        s.player = &hero->transform();
        s.health = 30.f;
    });
    // Stunned before the first step with the hero already in attack range, so the kick seen at 3.1
    // s was held back by the stun alone.
    grunt->StunByPedo();
    StepSeconds(2.9f);
    EXPECT_FLOAT_EQ(hero->health, 100.f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(hero->health, 90.f);
}

// ------------------------------------------------------------------------------------------ deaths

TEST_F(LegacyEnemyTest, TwoLethalHitsInOneFrameGiveTwoDeathsAndTwoDrops) {
    auto grunt = Soldier<npc>({0.f, 0.f, 0.f}, [](npc& n) {
        n.health = 10.f;
        n.CanDropitem = true;
        n.DropItem = Template("Drop");
    });
    grunt->TakeDamage(10);
    // The health of 10 is already used up by the first hit, yet this call schedules a death of its
    // own, since the object still exists within the frame.
    grunt->TakeDamage(10);
    EXPECT_EQ(Count("Explosion"), 0);   // the death is scheduled, not run inside the call
    Step();
    EXPECT_FALSE(grunt);
    EXPECT_EQ(Count("Drop"), 2);
    EXPECT_EQ(Count("Explosion"), 2);
    // Each death spawns one object for each of the fixture's six gib fields, so two deaths give
    // 12.
    EXPECT_EQ(Count("Gib"), 12);
}

TEST_F(LegacyEnemyTest, HitOnABodyWaitingForItsHitDeathDropsAgain) {
    auto grunt = Soldier<npc>({0.f, 0.f, 0.f}, [](npc& n) {
        n.health = 10.f;
        n.CanDropitem = true;
        n.DropItem = Template("Drop");
    });
    grunt->TakeDamageByHit(10.f);
    Step();
    EXPECT_EQ(Count("Drop"), 1);
    ASSERT_TRUE(grunt);
    // The body is still there with no health left, so even a hit of 1 is lethal again: one more
    // drop and one more Blood.
    grunt->TakeDamageByHit(1.f);
    Step();
    EXPECT_EQ(Count("Drop"), 2);
    EXPECT_EQ(Count("Blood"), 2);
    StepSeconds(1.f);
    EXPECT_FALSE(grunt);
    EXPECT_EQ(Count("Gib"), 0);
}

// One row states what a soldier type leaves after a lethal hit. drop is only tested for being
// empty, since the dropped template is called Drop for each type.
struct HitDeathCase : testsupport::NamedCase {
    std::function<eng::Ref<LegacyGrunt>(LegacyEnemyTest&)> make;
    float bodyLifetime;     // s after the lethal hit; 0: gone at the end of that frame
    const char* drop;       // "" for none
    int gibs;
    int explosions;
};
class LegacyHitDeath : public LegacyEnemyTest, public testing::WithParamInterface<HitDeathCase> {
public:
    // Health 10 equals the damage dealt in the test, so one hit kills. The drop field differs by
    // type, and if constexpr keeps a field from being compiled for a T that does not have it.
    template <class T> static eng::Ref<LegacyGrunt> Make(LegacyEnemyTest& t) {
        return static_cast<LegacyHitDeath&>(t).Soldier<T>({0.f, 0.f, 0.f}, [](T& s) {
            s.health = 10.f;
            if constexpr (std::is_same_v<T, npc>) {
                s.CanDropitem = true;
                s.DropItem = Template("Drop");
            }
            if constexpr (std::is_same_v<T, PoliScriptMedikit> || std::is_same_v<T, PoliMedikitSombrero>)
                s.Medikit = Template("Drop");
            if constexpr (std::is_same_v<T, EnemyAttack>) s.plata = Template("Drop");
            if constexpr (std::is_same_v<T, EnemyChainsaw>) {
                // The drop of this type is set on a spawner in a child object, not on the soldier.
                // configure runs before the soldier wakes, so the child is in place by then.
                auto& can = *s.world().CreateObject("Can", &s.transform());
                can.template AddComponent<InstanciadorNafta>()->dropeable = Template("Drop");
            }
        });
    }
};

TEST_P(LegacyHitDeath, EachVariantLeavesItsOwnRemainsOnTime) {
    const auto& c = GetParam();
    auto grunt = c.make(*this);
    ASSERT_TRUE(eng::TypeRegistry::Global().Invoke(*grunt, "TakeDamageByHit", 10));
    Step();   // the scheduled hit death runs
    // An empty string starts with its terminating zero, so *c.drop is false and no drop is
    // expected.
    EXPECT_EQ(Count("Drop"), *c.drop ? 1 : 0);
    EXPECT_EQ(Count("Gib"), c.gibs);
    EXPECT_EQ(Count("Explosion"), c.explosions);
    EXPECT_EQ(Count("Blood"), 1);
    if (c.bodyLifetime == 0.f) {
        EXPECT_FALSE(grunt);
        return;
    }
    // A body kept for 10 s is checked at 9.9 s and 10.1 s, counted from the step that ran the
    // death.
    StepSeconds(c.bodyLifetime - 0.1f);
    EXPECT_TRUE(grunt);
    StepSeconds(0.2f);
    EXPECT_FALSE(grunt);
}
INSTANTIATE_TEST_SUITE_P(Soldiers, LegacyHitDeath, testing::Values(
    HitDeathCase{"npc", &LegacyHitDeath::Make<npc>, 1.f, "Drop", 0, 0},
    HitDeathCase{"PoliScript", &LegacyHitDeath::Make<PoliScript>, 1.f, "", 0, 0},
    HitDeathCase{"PoliMedikitSombrero", &LegacyHitDeath::Make<PoliMedikitSombrero>, 1.f, "Drop", 0, 0},
    HitDeathCase{"EnemyAttack", &LegacyHitDeath::Make<EnemyAttack>, 1.f, "Drop", 0, 0},
    HitDeathCase{"Enemy", &LegacyHitDeath::Make<Enemy>, 10.f, "", 0, 0},
    HitDeathCase{"EnemyChainsaw", &LegacyHitDeath::Make<EnemyChainsaw>, 0.f, "Drop", 6, 0},
    HitDeathCase{"bazookaEnemy", &LegacyHitDeath::Make<bazookaEnemy>, 0.f, "", 6, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LegacyEnemyTest, ExplosionDeathOfAMedkitGruntLeavesGibsThenTheMedkit) {
    auto grunt = Soldier<PoliScriptMedikit>({0.f, 0.f, 0.f}, [](PoliScriptMedikit& s) {
        s.health = 10.f;
        s.Medikit = Template("Drop");
    });
    // TakeDamage leads to another death than TakeDamageByHit: explosion, six gibs and the medkit
    // come in one step, and no body stays for 1 s as it does for this type in the table above.
    grunt->TakeDamage(100);
    Step();
    EXPECT_FALSE(grunt);
    EXPECT_EQ(Count("Explosion"), 1);
    EXPECT_EQ(Count("Gib"), 6);
    EXPECT_EQ(Count("Drop"), 1);
}

TEST_F(LegacyEnemyTest, ChainsawGruntCutInTwoDropsFuelBleedsAndLeavesBothHalves) {
    auto grunt = Soldier<EnemyChainsaw>({0.f, 0.f, 0.f}, [](EnemyChainsaw& s) {
        // The fuel and the halves are set on three child spawners. Both halves use one template
        // name, so the count of 2 stands for upper and lower together.
        auto& w = s.world();
        w.CreateObject("Can", &s.transform())->AddComponent<InstanciadorNafta>()->dropeable = Template("Drop");
        w.CreateObject("Upper", &s.transform())->AddComponent<InstanciadorPartes>()->torsoArriba = Template("Half");
        w.CreateObject("Lower", &s.transform())->AddComponent<InstanciaPartesAbajo>()->piernas = Template("Half");
    });
    grunt->DestroyByChain();
    Step();
    EXPECT_FALSE(grunt);
    EXPECT_EQ(Count("Drop"), 1);
    EXPECT_EQ(Count("Blood"), 1);
    EXPECT_EQ(Count("Half"), 2);
    EXPECT_EQ(Count("Gib"), 0);
}

TEST_F(LegacyEnemyTest, CutInTwoWithoutHalfSpawnersStillRemovesTheBodyAndSaysSo) {
    eng::LogCapture log;
    auto grunt = Soldier<BazookaEnemyMotocierra>({0.f, 0.f, 0.f});
    // No child spawners were added, so each missing one is named in the log, and the death still
    // goes on to the blood and the removal.
    grunt->DestroyByChain();
    Step();
    EXPECT_FALSE(grunt);
    EXPECT_EQ(Count("Blood"), 1);
    EXPECT_TRUE(log.Contains("no InstanciadorPartes"));
    EXPECT_TRUE(log.Contains("no InstanciaPartesAbajo"));
}

// ------------------------------------------------------------------------------ callers by name

TEST_F(LegacyEnemyTest, OlderHeroButtonsReachTheSoldiersByTheirRegisteredNames) {
    NavFloor();
    auto hero = OldHero<Movement>(world, {0.f, 0.5f, 20.f});
    auto police = Soldier<PoliScript>({3.f, 0.5f, 20.f}, [&](PoliScript& s) {
        s.obj = hero->Object();
        s.health = 100.f;
    });
    auto grunt = Soldier<EnemyAttack>({-3.f, 0.5f, 20.f}, [&](EnemyAttack& s) {
        s.obj = hero->Object();
        s.health = 100.f;
    });
    Step(2);   // the hero's countdowns drop below 0
    hero->Skill2();   // fart: changeTime on EnemyAttack, StunByPedo on PoliScript
    EXPECT_TRUE(police->stuneado);
    EXPECT_TRUE(grunt->stuneado);
    hero->Skill3();   // explosion of 100
    // Can be read right after the skill because the death is only scheduled; the reference turns
    // false after the step.
    EXPECT_FLOAT_EQ(police->health, 0.f);
    Step();
    EXPECT_FALSE(police);
    EXPECT_FALSE(grunt);
    EXPECT_EQ(Count("Gib"), 12);
}

TEST_F(LegacyEnemyTest, ChainsawButtonCutsThePoliceGruntInTwo) {
    auto hero = OldHero<MovementMotocierra>(world, {0.f, 0.5f, 0.f});
    hero->nafta = 1.f;
    auto grunt = Soldier<PoliScriptMoto>({2.f, 0.5f, 0.f}, [&](PoliScriptMoto& s) {
        s.obj = hero->Object();
        s.health = 100.f;
        // PoliScriptMoto takes its two halves in fields of its own, unlike EnemyChainsaw above,
        // where they are set on child spawners.
        s.arribaCuerpo = Template("Upper");
        s.abajoCuerpo = Template("Lower");
    });
    Step();
    hero->Skill4();
    Step();
    EXPECT_FALSE(grunt);
    EXPECT_EQ(Count("Upper"), 1);
    EXPECT_EQ(Count("Lower"), 1);
}

TEST_F(LegacyEnemyTest, NewerPlayerAttackEntriesReachTheOlderSoldiers) {
    auto grunt = Soldier<npc>({0.f, 0.f, 0.f}, [](npc& n) { n.health = 50.f; });
    auto hat = Soldier<PoliScriptSombrero>({5.f, 0.f, 0.f}, [](PoliScriptSombrero& s) { s.health = 50.f; });
    // The rows of the newer player's lists that name them.
    auto row = [](std::span<const DamageTarget> list, std::string_view receiver) -> const DamageTarget& {
        // Returns the first row for the receiver. Without one it records the failure and hands
        // back the first row, because a reference has to name something; the list must therefore
        // not be empty.
        for (const DamageTarget& r : list)
            if (r.receiver == receiver) return r;
        ADD_FAILURE() << "no row for " << receiver;
        return list.front();
    };
    // Shared by all three calls: 50 - 12.5 = 37.5 for npc, and 50 - 12 = 38 for the type that
    // takes whole damage.
    const DamageArgs args{.amount = 12.5f};
    EXPECT_TRUE(DamageDispatch::Apply(grunt->gameObject(), row(damage_targets::Projectile, "npc"), args));
    EXPECT_FLOAT_EQ(grunt->health, 37.5f);   // the float kind keeps the fraction
    EXPECT_TRUE(DamageDispatch::Apply(grunt->gameObject(), row(damage_targets::FartStun, "npc"), args));
    EXPECT_TRUE(grunt->stuneado);
    EXPECT_TRUE(DamageDispatch::Apply(hat->gameObject(), row(damage_targets::Projectile, "PoliScriptSombrero"), args));
    EXPECT_FLOAT_EQ(hat->health, 38.f);      // the int kind drops it
    EXPECT_EQ(Count("Blood"), 2);
}

// ------------------------------------------------------------------------------------------ patrol

struct PatrolCase : testsupport::NamedCase {
    int groundMask;
    bool findsPoint;
};
class NpcPatrol : public LegacyEnemyTest, public testing::WithParamInterface<PatrolCase> {};

TEST_P(NpcPatrol, WalkPointAroundTheBodyNeedsGroundBelowIt) {
    const auto& c = GetParam();
    NavFloor();
    auto grunt = Soldier<npc>({2.f, 0.5f, 3.f}, [&](npc& n) {
        n.health = 50.f;
        n.walkPointRange = 4.f;
        // Replaces the mask the fixture set before configure. Mask 1 covers the default layer,
        // where the floor is; 1 << 5 covers a layer nothing is put on here, so no ground is found
        // below a drawn point and walkPointSet stays false.
        n.whatIsGround = c.groundMask;
    });
    const vec3 start = grunt->transform().Position();
    Step();
    EXPECT_EQ(grunt->walkPointSet, c.findsPoint);
    if (!c.findsPoint) return;
    // From a start of (2, 0.5, 3) the range of 4 allows x from -2 to 6 and z from -1 to 7.
    EXPECT_LE(std::abs(grunt->walkPoint.x - start.x), 4.f);
    EXPECT_LE(std::abs(grunt->walkPoint.z - start.z), 4.f);
    EXPECT_FLOAT_EQ(grunt->walkPoint.y, start.y);   // drawn at the body's height
    const vec3 destination = grunt->GetComponent<eng::NavMeshAgent>()->Destination();
    // Height is left out: the walk point lies at 0.5 and the floor at 0, and that gap alone would
    // exceed 0.3.
    EXPECT_LT(glm::distance(vec3(destination.x, 0.f, destination.z), vec3(grunt->walkPoint.x, 0.f, grunt->walkPoint.z)), 0.3f);
}
INSTANTIATE_TEST_SUITE_P(Ground, NpcPatrol, testing::Values(
    PatrolCase{"OnGroundLayer", kGroundMask, true},
    PatrolCase{"GroundOnAnotherLayer", 1 << 5, false}),
    [](const auto& info) { return std::string(info.param.name); });
