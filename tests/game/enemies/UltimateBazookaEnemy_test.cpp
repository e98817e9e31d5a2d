// The ranged soldier and its rocket: aiming and the shot through the relay, the rocket's contacts, the
// late freeze, and deaths that do not count as kills.
#include "EnemyFixture.h"
#include "support/NamedCase.h"

namespace enemytest {
namespace {

// Supplies a rocket template and a ranged soldier with a muzzle. The tests adjust ranges, pauses
// and the template itself before the first step.
class Bazooka : public EnemyTest {
protected:
    // A trigger sphere on a body without gravity, as the rocket template.
    eng::Prefab Rocket() {
        // The order inside this JSON matters: tests below patch the template by index, with
        // components[2] as the BazookaBullet and the first component of children[0] as the sound.
        return MakePrefab("Rocket", eng::Json::parse(R"({
          "name": "Rocket", "tag": "Respawn",
          "components": [{"type": "Rigidbody", "fields": {"useGravity": false}},
                         {"type": "SphereCollider", "fields": {"radius": 0.2, "isTrigger": true}},
                         {"type": "BazookaBullet", "fields": {"Damage": 4, "explosion": {"ref": "Boom"}}}],
          "children": [{"name": "Boom", "components": [{"type": "AudioSource"}]}]})"));
    }
    eng::Ref<UltimateBazookaEnemy> Soldier(eng::Ref<PlayerController> player, eng::vec3 at = {0.f, 0.f, 0.f}) {
        auto s = SpawnSoldier<UltimateBazookaEnemy>(at, player);
        s->SightRange = 20.f;
        s->AttackRange = 10.f;
        s->projectile = Rocket();
        auto& muzzle = Make("Muzzle", &s->transform());
        // One unit up and one ahead of the soldier, so a rocket starts in front of the body
        // instead of inside it.
        muzzle.transform().SetLocalPosition({0.f, 1.f, 1.f});
        s->BulletSpawnPoint = muzzle.transform().Self<eng::Transform>();
        return s;
    }
    std::vector<eng::Ref<BazookaBullet>> Rockets() { return world.FindObjectsOfType<BazookaBullet>(); }
};

struct PostCase : testsupport::NamedCase {
    float sight, attack;
    eng::vec3 player;
    bool moves, aims;
};
class HoldsItsPost : public Bazooka, public testing::WithParamInterface<PostCase> {};

TEST_P(HoldsItsPost, ActsByRange) {
    const PostCase& c = GetParam();
    BuildNav();
    auto player = SpawnPlayer(c.player);
    auto s = Soldier(player);
    s->SightRange = c.sight;
    s->AttackRange = c.attack;
    // alreadyAttacked is cleared again after the pause, so it is sampled on each frame and
    // remembered instead of being read once at the end.
    bool aimed = false;
    for (int i = 0; i < 60; ++i) {
        Step();
        aimed = aimed || s->alreadyAttacked;
    }
    // The soldier starts at the origin, so its flat distance from there is how far it walked. Half
    // a unit of slack keeps small shifts from counting as a move.
    EXPECT_EQ(glm::length(Flat(s->transform().Position())) > 0.5f, c.moves);
    EXPECT_EQ(aimed, c.aims);
}

// InRangeAims puts the player about 5.8 units away (3 and 5 on the two axes), inside both ranges.
// The last case has the player at 5, within the attack range of 8 but beyond the sight of 2, and
// expects nothing to happen.
INSTANTIATE_TEST_SUITE_P(Ranges, HoldsItsPost, testing::Values(
    PostCase{"OutOfSight", 5.f, 3.f, {0.f, 0.f, 12.f}, false, false},
    PostCase{"InSightWalksAtHim", 15.f, 3.f, {0.f, 0.f, 12.f}, true, false},
    PostCase{"InRangeAims", 15.f, 8.f, {3.f, 0.f, 5.f}, false, true},
    PostCase{"RangeWithoutSightIsIgnored", 2.f, 8.f, {0.f, 0.f, 5.f}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bazooka, ShootsThroughTheRelayAndTheRocketHitsThePlayerOnce) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 6.f});
    auto s = Soldier(player);
    s->TimeBetweenAttacks = 2.f;
    // Registered under the same name that the rocket's explosionEffect field refers to below. Its
    // "Finish" tag lets the test count the explosions.
    eng::Assets::Add<eng::PrefabData>("EnemyTests/RocketBoom", MakePrefab("EnemyTests/RocketBoom", {{"name", "Boom"}, {"tag", "Finish"}}));
    eng::Json rocket = s->projectile->object;
    rocket["components"][2]["fields"]["explosionEffect"] = {{"template", "EnemyTests/RocketBoom"}};
    s->projectile = MakePrefab("Rocket", rocket);
    Step(2);
    // The flag goes up when the soldier begins to aim, while the rocket appears later at the
    // animation event, so at this point there is an attack but no rocket.
    ASSERT_TRUE(s->alreadyAttacked);
    EXPECT_TRUE(Rockets().empty());
    StepSeconds(0.3f);   // the shot event at 0.25 s
    auto rockets = Rockets();
    ASSERT_EQ(rockets.size(), 1u);
    auto body = rockets[0]->GetComponent<eng::Rigidbody>();
    EXPECT_GT(body->Velocity().z, 20.f);   // along the soldier's forward, which faces the player
    StepSeconds(1.f);
    // One contact costs the template's Damage of 4, so 100 becomes 96. A rocket that hit twice
    // would leave 92.
    EXPECT_FLOAT_EQ(player->Health, 96.f);
    EXPECT_TRUE(Rockets().empty());
    EXPECT_EQ(world.FindAllWithTag("Finish").size(), 1u) << "one explosion at the impact";
    EXPECT_TRUE(world.Find("Boom")) << "the explosion sound outlives the rocket";
    EXPECT_TRUE(s->alreadyAttacked) << "the pause runs from the shot";
    // About 2.8 s have passed after this. The first shot came at 0.25 s, the 2 s pause ends near
    // 2.25 s and another 0.25 s of aiming puts the second shot near 2.5 s, which leaves time for
    // the flight.
    StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(player->Health, 92.f) << "the next shot after the pause";
}

struct ContactCase : testsupport::NamedCase {
    const char* tag;
    bool gone;
};
class RocketContact : public Bazooka, public testing::WithParamInterface<ContactCase> {};

// The wall's near face is at z = 2.75, so a rocket of radius 0.2 flying at 10 units per second
// touches it after about 0.26 s, well inside the first 0.6 s.
TEST_P(RocketContact, ExplodesOnGeometryAndHatPassesThroughOthers) {
    const ContactCase& c = GetParam();
    auto& wall = Make("Target");
    wall.SetTag(c.tag);
    wall.transform().SetPosition({0.f, 1.f, 3.f});
    wall.AddComponent<eng::BoxCollider>()->size = {4.f, 4.f, 0.5f};
    eng::ObjectRef rocket = world.Instantiate(Rocket(), {0.f, 1.f, 0.f}, eng::quat(1, 0, 0, 0));
    rocket->GetComponent<eng::Rigidbody>()->SetVelocity({0.f, 0.f, 10.f});
    StepSeconds(0.6f);
    EXPECT_EQ(!rocket, c.gone);
    if (!c.gone) {
        // With the contact near 0.26 s the removal is due near 5.26 s. The checks fall at 4.6 s
        // and 5.6 s, one on each side of it.
        StepSeconds(4.f);
        EXPECT_TRUE(rocket);
        StepSeconds(1.f);
        EXPECT_FALSE(rocket) << "gone 5 s after the contact";
    }
    // The rocket is gone in each case by now, so a Boom still found here would be the detached
    // sound object.
    StepSeconds(5.5f);
    EXPECT_FALSE(world.Find("Boom")) << "the detached sound ends too";
}

INSTANTIATE_TEST_SUITE_P(Tags, RocketContact, testing::Values(
    ContactCase{"Geometry", "Untagged", true},
    ContactCase{"Hat", "SOMBRERO", true},
    ContactCase{"Other", "Enemy", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bazooka, APassingRocketsSoundPlaysAfterTheRocketIsGoneAndThenEnds) {
    for (float z : {3.f, 8.f}) {
        auto& crate = Make("Crate");
        crate.SetTag("Enemy");
        crate.transform().SetPosition({0.f, 1.f, z});
        crate.AddComponent<eng::BoxCollider>()->size = {2.f, 2.f, 0.5f};
    }
    eng::Json json = Rocket()->object;
    // With playOnAwake off, the clip has to be started by the rocket's own code and not by being
    // instantiated.
    json["children"][0]["components"][0]["fields"] = {{"clip", "EnemyTest/Boom"}, {"playOnAwake", false}};   // 0.3 s
    eng::ObjectRef rocket = world.Instantiate(MakePrefab("Rocket", json), {0.f, 1.f, 0.f}, eng::quat(1, 0, 0, 0));
    rocket->GetComponent<eng::Rigidbody>()->SetVelocity({0.f, 0.f, 5.f});
    // The first contact removes the rocket near 5.5 s, but the second moves the sound to about 6.5
    // s. The clip then ends near 6.8 s, before the last check at 7.3 s.
    StepSeconds(5.8f);   // crates met at about 0.5 s and 1.5 s: the first contact's 5 s hold
    EXPECT_FALSE(rocket);
    // An assertion that ends the test, because the next line dereferences the result of the same
    // search.
    ASSERT_TRUE(world.Find("Boom"));
    EXPECT_TRUE(world.Find("Boom")->GetComponent<eng::AudioSource>()->IsPlaying()) << "due 5 s after the last contact";
    StepSeconds(1.5f);
    EXPECT_FALSE(world.Find("Boom")) << "gone once it has played";
}

TEST_F(Bazooka, ARocketThatPassedSomethingStillGoesAtOnceOnThePlayer) {
    auto player = SpawnPlayer({0.f, 0.f, 6.f});
    auto& crate = Make("Crate");
    crate.SetTag("Enemy");
    crate.transform().SetPosition({0.f, 1.f, 3.f});
    crate.AddComponent<eng::BoxCollider>()->size = {2.f, 2.f, 0.5f};
    eng::ObjectRef rocket = world.Instantiate(Rocket(), {0.f, 1.f, 0.f}, eng::quat(1, 0, 0, 0));
    rocket->GetComponent<eng::Rigidbody>()->SetVelocity({0.f, 0.f, 8.f});
    // Stops on the frame in which the health changes, and the rocket must be gone by then without
    // another step. It brushed the crate at about 0.3 s, so the delayed removal would come only
    // after 5 s.
    for (int i = 0; i < 120 && player->Health == 100.f; ++i) Step();
    EXPECT_FLOAT_EQ(player->Health, 96.f);
    EXPECT_FALSE(rocket) << "the explosion's removal is not held back by the pass-through's";
}

TEST_F(Bazooka, FreezesOneFrameLateAndHoldsItsTilt) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 30.f});
    auto s = Soldier(player);
    s->SightRange = 1.f;
    Step();
    // Set before the freeze, because this is the tilt it has to hold. Afterwards x and z return to
    // 10 and 0, while the turn around y stays at the new 60.
    s->transform().SetEulerAngles({10.f, 30.f, 0.f});
    player->OnClockSkillStart.Raise();
    EXPECT_FALSE(s->IsTimeStop);
    Step();
    EXPECT_TRUE(s->IsTimeStop);
    auto animator = world.Find("Soldier/Model")->GetComponent<eng::Animator>();
    // The ranged soldier freezes by setting the animator's speed to 0 and leaves it enabled,
    // whereas the melee soldier's animator is disabled. Code that tests for a freeze cannot rely
    // on one sign for both.
    EXPECT_TRUE(animator->Enabled());
    EXPECT_FLOAT_EQ(animator->speed, 0.f);
    s->transform().SetEulerAngles({40.f, 60.f, 20.f});   // something tilts it while frozen
    Step();
    const eng::vec3 e = s->transform().EulerAngles();
    EXPECT_NEAR(e.x, 10.f, 0.1f);
    EXPECT_NEAR(e.y, 60.f, 0.1f);
    EXPECT_NEAR(e.z, 0.f, 0.1f);

    player->OnClockSkillEnd.Raise();
    // Only the start is deferred. The end takes effect inside the Raise call, with no step in
    // between.
    EXPECT_FALSE(s->IsTimeStop);
    EXPECT_FLOAT_EQ(animator->speed, 1.f);
}

TEST_F(Bazooka, AStunRunsOnThroughATimeStop) {
    auto player = SpawnPlayer({0.f, 0.f, 30.f});
    auto s = Soldier(player);
    Step();
    s->StunByPedo(1.f);
    player->OnClockSkillStart.Raise();
    StepSeconds(0.5f);
    player->OnClockSkillEnd.Raise();
    EXPECT_TRUE(s->IsStunning) << "the stop's end leaves the stun alone";
    // The stun lasts 1 s and 1.1 s have passed by now, 0.5 s of it during the stop. Had the stop
    // paused the stun, 0.4 s would still remain.
    StepSeconds(0.6f);
    EXPECT_FALSE(s->IsStunning);
}

TEST_F(Bazooka, AStopEndingBeforeTheLateFreezeLeavesItFree) {
    auto player = SpawnPlayer({0.f, 0.f, 30.f});
    auto s = Soldier(player);
    Step();
    player->OnClockSkillStart.Raise();
    // Both events arrive within one frame, while the freeze is still pending, so the end must also
    // cancel it. Three steps go past the frame on which it would have set in.
    player->OnClockSkillEnd.Raise();
    Step(3);
    EXPECT_FALSE(s->IsTimeStop);
}

TEST_F(Bazooka, DeathCountsAnAchievementButNoKillAndDetachesItsSound) {
    auto player = SpawnPlayer({0.f, 0.f, 30.f});
    auto s = Soldier(player);
    auto& die = Make("DieAS", &s->transform());
    // Inactive at first, so that finding it active after the death shows that the death switched
    // it on.
    die.SetActive(false);
    s->DieAS = die.AddComponent<eng::AudioSource>();
    int kills = 0, remote = 0;
    auto a = UltimateEnemy::OnEnemyDeath.Subscribe([&] { ++kills; });
    auto b = UltimateBazookaEnemy::OnEnemyDeathByBombRemoteControl.Subscribe([&] { ++remote; });
    auto c = UltimateEnemy::OnEnemyDeathByBombRemoteControl.Subscribe([&] { ++kills; });
    Step();
    // The three hits land in one frame, before the death is carried out, and must still raise the
    // remote event just once.
    s->TakeDamageByBombRemoteControl(60);
    s->TakeDamageByBombRemoteControl(60);
    s->TakeDamageByHit(10.f);
    Step();
    EXPECT_FALSE(s);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(remote, 1);
    // The achievement progress and the OnEnemyDeath event are separate counts: this death raises
    // the first and leaves the second at zero.
    EXPECT_EQ(Progress("kills"), 1);
    ASSERT_TRUE(world.Find("DieAS"));
    EXPECT_TRUE(world.Find("DieAS")->ActiveInHierarchy());
    // Without being detached, the sound would be destroyed together with its parent, the soldier.
    EXPECT_EQ(world.Find("DieAS")->transform().Parent(), nullptr);
}

TEST_F(Bazooka, FartStunStopsItAiming) {
    auto player = SpawnPlayer({0.f, 0.f, 5.f});
    auto s = Soldier(player);
    Step();
    ASSERT_TRUE(s->alreadyAttacked);
    // Clears the flag of the attack already begun, so that the checks below can see a new one.
    s->ResetAttack();
    s->StunByPedo(1.f);
    s->StunByPedo(1.f);
    EXPECT_EQ(Progress("stuns"), 2);
    // Two stuns of 1 s add up to 2 s, so the soldier is still idle at 1.5 s and aims again by 2.2
    // s. If the second stun merely restarted the first, it would have aimed before the 1.5 s
    // check.
    StepSeconds(1.5f);
    EXPECT_FALSE(s->alreadyAttacked);
    StepSeconds(0.7f);
    EXPECT_TRUE(s->alreadyAttacked);
}

} // namespace
} // namespace enemytest
