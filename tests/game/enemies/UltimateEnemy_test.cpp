// The melee soldier: what it does for each range, the kick through the animation event, the deferred
// deaths, the fart stun and the time stop.
#include "EnemyFixture.h"
#include "engine/fx/ParticleSystem.h"
#include "support/NamedCase.h"

namespace enemytest {
namespace {

// ------------------------------------------------------------------------------------ sense and decide

struct RangeCase : testsupport::NamedCase {
    float sight, attack;
    eng::vec3 player;      // feet
    bool onPillar;         // the player stands on a block the soldier cannot climb
    // Forced onto the player on each frame. It decides whether a player out of reach makes the
    // soldier stand still or give chase.
    bool grounded;
    bool moves, attacks;
};

class SenseAndDecide : public EnemyTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(SenseAndDecide, ActsByRange) {
    const RangeCase& c = GetParam();
    if (c.onPillar) {
        auto& pillar = Make("Pillar", &world.Find("Floor")->transform());
        // A block 3 high centred at 1.5 has its top at y = 3, which is where the pillar cases put
        // the player's feet. It must exist before BuildNav so that the navigation data takes it
        // into account.
        pillar.transform().SetPosition({0.f, 1.5f, 9.f});
        pillar.AddComponent<eng::BoxCollider>()->size = {5.f, 3.f, 5.f};
    }
    BuildNav();
    auto player = SpawnPlayer(c.player);
    auto enemy = SpawnSoldier<UltimateEnemy>({0.f, 0.f, 0.f}, player);
    enemy->SightRange = c.sight;
    enemy->AttackRange = c.attack;
    // The player gets one normal frame before it is disabled, so its own start-up is done by the
    // time the flag is forced.
    Step();
    player->SetEnabled(false);   // holds the grounded flag the case gives
    player->isGrounded = c.grounded;
    bool attacked = false;
    for (int i = 0; i < 60; ++i) {
        Step();
        // Written again after each step, so that a change made during the frame does not carry
        // over into the soldier's next decision.
        player->isGrounded = c.grounded;
        attacked = attacked || enemy->alreadyAttacked;
    }
    const float moved = glm::length(Flat(enemy->transform().Position()));
    EXPECT_EQ(moved > 0.5f, c.moves) << "moved " << moved;
    EXPECT_EQ(attacked, c.attacks);
}

// The last two cases differ in the grounded flag alone. PlayerOnTheHeadIsIgnored has a flat
// distance of 0 and a height of 2.2, which is within the attack range of 3, so the range by itself
// would have allowed a kick.
INSTANTIATE_TEST_SUITE_P(Ranges, SenseAndDecide, testing::Values(
    RangeCase{"OutOfSightWithoutPatrolStays", 5.f, 2.f, {0.f, 0.f, 10.f}, false, true, false, false},
    RangeCase{"InSightChases", 12.f, 2.f, {0.f, 0.f, 8.f}, false, true, true, false},
    RangeCase{"InAttackRangeKicks", 12.f, 2.f, {0.f, 0.f, 1.5f}, false, true, false, true},
    RangeCase{"AttackRangeWithoutSightIsIgnored", 1.f, 3.f, {0.f, 0.f, 2.f}, false, true, false, false},
    RangeCase{"PlayerOnTheHeadIsIgnored", 12.f, 3.f, {0.f, 2.2f, 0.f}, false, true, false, false},
    RangeCase{"UnreachablePlayerMakesItStand", 12.f, 2.f, {0.f, 3.f, 9.f}, true, true, false, false},
    RangeCase{"AirbornePlayerIsChasedAnyway", 12.f, 2.f, {0.f, 3.f, 9.f}, true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

class Soldier : public EnemyTest {};

TEST_F(Soldier, PatrolsWithinItsRadiusAndStopsTargetingAfterTheWin) {
    BuildNav();
    // Fifteen units away is outside the sight range of 5 set below, so the soldier has no target
    // and patrols.
    auto player = SpawnPlayer({0.f, 0.f, 15.f});
    auto enemy = SpawnSoldier<UltimateEnemy>({0.f, 0.f, 0.f}, player);
    enemy->SightRange = 5.f;
    enemy->WalkPointCheckRange = 4.f;
    float farthest = 0.f;
    for (int i = 0; i < 240; ++i) {
        Step();
        farthest = std::max(farthest, glm::length(Flat(enemy->transform().Position())));
    }
    EXPECT_GT(farthest, 1.f);
    // Walk points lie up to 4 units out on each axis, so a corner is about 5.7 units away. The
    // limit of 6.5 leaves room for some overshoot.
    EXPECT_LT(farthest, 4.f * 1.5f + 0.5f);   // inside the square of walk points

    // After the win a player right in front of it is no longer kicked.
    enemy->StopTargetingPlayer();
    // The player is placed relative to wherever the patrol has ended, one unit off, so distance
    // cannot be the reason why no kick follows.
    player->transform().SetPosition(enemy->transform().Position() + eng::vec3(0.f, 0.f, 1.f));
    Step(30);
    EXPECT_FALSE(enemy->alreadyAttacked);
}

// ------------------------------------------------------------------------------------ the kick

TEST_F(Soldier, KicksThroughTheAnimationEventAlternatingItsAttacks) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 1.5f});
    auto enemy = SpawnSoldier<UltimateEnemy>({0.f, 0.f, 0.f}, player);
    enemy->Damage = 10.f;
    enemy->TimeBetweenAttacks1 = 1.f;
    enemy->TimeBetweenAttacks2 = 1.f;
    auto model = world.Find("Soldier/Model")->GetComponent<eng::Animator>();

    Step(2);
    EXPECT_EQ(model->CurrentStateName(), "Attack1");
    EXPECT_FLOAT_EQ(player->Health, 100.f);   // the hit lands at the event, not at the trigger
    // The trigger and the hit are separate steps: the soldier starts the animation, and the event
    // inside it deals the damage. By 0.4 s the event has passed and 10 of the 100 health are gone.
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(player->Health, 90.f);
    EXPECT_TRUE(enemy->IsKicking);
    // This brings the time to 1.2 s, past the 1 s pause, so the second attack is already playing.
    // Its hit must have landed by about 1.5 s, which takes the health from 90 to 80.
    StepSeconds(0.8f);                         // the pause is over: the second kick
    EXPECT_EQ(model->CurrentStateName(), "Attack2");
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(player->Health, 80.f);
}

struct KickCase : testsupport::NamedCase {
    eng::vec3 player;
    bool hits;
};
class KickSphere : public EnemyTest, public testing::WithParamInterface<KickCase> {};

// DealDamage is called directly, without the animation, so the case depends on the kick's own area
// test and not on the attack range.
TEST_P(KickSphere, HitsAndSoundsOnlyWithAPlayerInside) {
    const KickCase& c = GetParam();
    auto player = SpawnPlayer(c.player);
    auto enemy = SpawnSoldier<UltimateEnemy>({0.f, 0.f, 0.f}, player);
    auto& sfx = Make("Attack2SFX", &enemy->transform());
    enemy->Attack2SFX = sfx.AddComponent<eng::AudioSource>();
    // The source needs a clip, since IsPlaying is what shows below whether the kick made its
    // sound.
    enemy->Attack2SFX->clip = eng::AudioClip::FindOrGenerate("kick");
    enemy->SightRange = 0.1f;   // no attack of its own first
    Step();
    enemy->DealDamage();   // attackNumber 0: the second kick's sound
    EXPECT_EQ(player->Health < 100.f, c.hits);
    EXPECT_EQ(enemy->Attack2SFX->IsPlaying(), c.hits);
    if (c.hits) {
        // The soldier is at the origin and the player at z = 2, so a push away from the soldier
        // has a positive z.
        EXPECT_GT(player->hitOffset.z, 0.f);   // pushed away from the soldier
    }
}

INSTANTIATE_TEST_SUITE_P(Kick, KickSphere, testing::Values(
    KickCase{"Inside", {0.f, 0.f, 2.f}, true},
    KickCase{"Outside", {0.f, 0.f, 6.f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------------------------ damage and death

TEST_F(Soldier, ThePlayersMeleeAttackReachesIt) {
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    auto enemy = SpawnSoldier<UltimateEnemy>({0.f, 0.f, 2.f}, player);
    enemy->SightRange = 0.1f;
    Step();
    player->NormalAttackDealingDamage();
    // The expected loss is read from the player, so the test keeps holding when that damage value
    // is changed.
    EXPECT_FLOAT_EQ(enemy->Health, 100.f - player->UIADamage);
    EXPECT_TRUE(enemy->GetComponent<HitFlash>()->Flashing());
    // A death is carried out a frame after the hit, so one more step is needed to show that this
    // hit was not lethal.
    Step();
    EXPECT_TRUE(enemy);
}

TEST_F(Soldier, SeveralLethalHitsInOneFrameGiveOneDeath) {
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    auto enemy = SpawnSoldier<UltimateEnemy>({0.f, 0.f, 2.f}, player);
    enemy->SightRange = 0.1f;
    // Low enough that either explosion of 100 kills by itself, so the later hits strike a body
    // already due to die.
    enemy->Health = 50.f;
    int deaths = 0, remoteDeaths = 0;
    auto a = UltimateEnemy::OnEnemyDeath.Subscribe([&] { ++deaths; });
    auto b = UltimateEnemy::OnEnemyDeathByBombRemoteControl.Subscribe([&] { ++remoteDeaths; });
    Step();

    player->DaniarExplosion(100);
    player->DaniarExplosion(100);
    player->NormalAttackDealingDamage();
    // The hits only mark the body. Code that runs later in the same frame can therefore still use
    // the reference, which becomes empty after the next step.
    ASSERT_TRUE(enemy);
    EXPECT_FALSE(enemy->IsDead());   // never inside the hit
    EXPECT_EQ(deaths, 0);
    // The remote event is raised inside the hit itself, while OnEnemyDeath waits for the next
    // frame. Subscribers to the two are therefore called at different times.
    EXPECT_EQ(remoteDeaths, 1);      // once per body, however many lethal remote hits

    Step();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Progress("kills"), 1);
    EXPECT_FALSE(enemy);
}

// One way to die and the remains it should leave. The kill function is a plain pointer, so the
// lambdas in the table must not capture anything.
struct DeathCase : testsupport::NamedCase {
    void (*kill)(UltimateEnemy&);
    bool dieAnimation;
    int explosions, gibs, blood, halves;
    // True when the body is still there two frames after the kill. It has to be gone a second
    // later in each case.
    bool bodyLingers;
};

class DeathKinds : public EnemyTest, public testing::WithParamInterface<DeathCase> {};

TEST_P(DeathKinds, LeaveTheirRemains) {
    const DeathCase& c = GetParam();
    auto player = SpawnPlayer({0.f, 0.f, 10.f});
    auto enemy = SpawnSoldier<UltimateEnemy>({0.f, 0.f, 0.f}, player);
    enemy->SightRange = 0.1f;
    enemy->PlayDieAnimationOnDeath = c.dieAnimation;
    // These prefabs carry nothing but a name and a tag. The tags serve as labels for counting, a
    // different one for each kind of remains, so the counts below cannot mix.
    auto tagged = [](const char* tag) { return MakePrefab(tag, {{"name", tag}, {"tag", tag}}); };
    enemy->ExplosionEffect = tagged("Respawn");
    enemy->BloodEffect = tagged("Finish");
    // The six parts share one tag, so a death that throws them all gives a count of 6.
    for (eng::Prefab* gib : {&enemy->LeftHandPrefab, &enemy->RightLegPrefab, &enemy->BodyPrefab, &enemy->Bone1Prefab,
                             &enemy->Bone2Prefab, &enemy->EyePrefab})
        *gib = tagged("EditorOnly");
    auto& upper = Make("Upper", &enemy->transform());
    // Each half comes from a component on its own child object, and both use the same tag, so a
    // body cut in two counts as 2.
    upper.AddComponent<InstanciadorPartes>()->torsoArriba = tagged("Shootable");
    auto& lower = Make("Lower", &enemy->transform());
    lower.AddComponent<InstanciaPartesAbajo>()->piernas = tagged("Shootable");
    enemy->CanDropItem = true;
    enemy->DropItem = tagged("Train");
    Step();

    c.kill(*enemy);
    // Two steps, because the death is carried out on the frame after the hit and the remains are
    // counted once that is over.
    Step(2);
    EXPECT_EQ(world.FindAllWithTag("Respawn").size(), size_t(c.explosions));
    EXPECT_EQ(world.FindAllWithTag("EditorOnly").size(), size_t(c.gibs));
    EXPECT_EQ(world.FindAllWithTag("Finish").size(), size_t(c.blood));
    EXPECT_EQ(world.FindAllWithTag("Shootable").size(), size_t(c.halves));
    // Each kind of death drops the item once, so this number is not part of the case table.
    EXPECT_EQ(world.FindAllWithTag("Train").size(), 1u);
    EXPECT_EQ(bool(enemy), c.bodyLingers);
    StepSeconds(1.f);
    EXPECT_FALSE(enemy);
    EXPECT_EQ(Progress("kills"), 1);
}

// The first two cases give the same remains, since the die animation flag has no effect on an
// explosion. For a plain hit the flag replaces the six parts with a body that stays for a while.
// The chain gives blood and two halves without parts.
INSTANTIATE_TEST_SUITE_P(Deaths, DeathKinds, testing::Values(
    DeathCase{"Explosion", [](UltimateEnemy& e) { e.TakeDamage(100); }, false, 1, 6, 0, 0, false},
    DeathCase{"ExplosionIgnoresDieAnimation", [](UltimateEnemy& e) { e.TakeDamage(100); }, true, 1, 6, 0, 0, false},
    DeathCase{"Hit", [](UltimateEnemy& e) { e.TakeDamageByHit(100.f); }, false, 0, 6, 1, 0, false},
    DeathCase{"HitWithDieAnimation", [](UltimateEnemy& e) { e.TakeDamageByHit(100.f); }, true, 0, 0, 1, 0, true},
    DeathCase{"CutInTwo", [](UltimateEnemy& e) { e.DestroyByChain(); }, false, 0, 0, 1, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------------------------ stun and time stop

TEST_F(Soldier, FartStunsStackAndEachCounts) {
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    auto enemy = SpawnSoldier<UltimateEnemy>({0.f, 0.f, 2.f}, player);
    enemy->SightRange = 0.1f;
    Step();
    // The stuns come at 0, 0.25 and 0.5 s and add up, so the end is at 3 s. The checks fall at
    // about 2.9 and 3.1 s. If each stun restarted the clock instead, the soldier would be free at
    // 1.5 s.
    for (int i = 0; i < 3; ++i) {
        player->StunearConPedo();   // 1 s each
        if (i < 2) StepSeconds(0.25f);
    }
    EXPECT_EQ(Progress("stuns"), 3);
    EXPECT_TRUE(enemy->IsStunning);
    // A stun holds the soldier by setting its agent's speed to 0, and the end has to restore the
    // former value of 3, as checked below.
    EXPECT_FLOAT_EQ(enemy->GetComponent<eng::NavMeshAgent>()->speed, 0.f);
    StepSeconds(2.4f);
    EXPECT_TRUE(enemy->IsStunning);
    StepSeconds(0.2f);
    EXPECT_FALSE(enemy->IsStunning);
    EXPECT_FLOAT_EQ(enemy->GetComponent<eng::NavMeshAgent>()->speed, 3.f);
}

TEST_F(Soldier, FreezesAtOnceAndTheStopsEndClearsStunAndAttack) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 1.5f});
    auto enemy = SpawnSoldier<UltimateEnemy>({0.f, 0.f, 0.f}, player);
    auto& stunFx = Make("StunFX", &enemy->transform());
    auto particles = stunFx.AddComponent<eng::ParticleSystem>();
    // Off, so that particles playing later can be put down to the stun.
    particles->playOnAwake = false;
    enemy->StunParticleSystem = particles;
    Step();
    ASSERT_TRUE(enemy->alreadyAttacked);
    // Much longer than the 1 s stop below, so when the stun is gone afterwards, the stop's end
    // must have cleared it and not the passing of time.
    enemy->StunByPedo(5.f);
    auto animator = world.Find("Soldier/Model")->GetComponent<eng::Animator>();
    ASSERT_TRUE(animator->GetBool("Stun") && particles->IsPlaying());

    player->OnClockSkillStart.Raise();
    EXPECT_TRUE(enemy->IsTimeStop);   // in the same call
    EXPECT_FALSE(animator->Enabled());
    // A soldier created during the stop is not frozen by it.
    auto late = SpawnSoldier<UltimateEnemy>({5.f, 0.f, 0.f}, player, "Late");
    // Keeps the late soldier from attacking, so it cannot affect the health comparison that
    // follows.
    late->SightRange = 0.1f;
    const float healthBefore = player->Health;
    // The kick begun in the first frame would have landed within this second if the freeze had not
    // held it back.
    StepSeconds(1.f);
    EXPECT_FALSE(late->IsTimeStop);
    EXPECT_FLOAT_EQ(player->Health, healthBefore) << "no kick lands while frozen";

    // No step follows, so the checks below see what the event does within the call. The ranged
    // soldier differs here: its stun survives the end of a stop.
    player->OnClockSkillEnd.Raise();
    EXPECT_FALSE(enemy->IsTimeStop);
    EXPECT_FALSE(enemy->IsStunning);
    EXPECT_FALSE(enemy->alreadyAttacked);
    EXPECT_TRUE(animator->Enabled());
    EXPECT_FALSE(animator->GetBool("Stun")) << "the stun look goes with the stun";
    // Asks about new particles being emitted, so any that are still fading out do not matter.
    EXPECT_FALSE(particles->IsEmitting());
}

} // namespace
} // namespace enemytest
