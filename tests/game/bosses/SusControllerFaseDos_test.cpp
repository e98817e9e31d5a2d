// Bob's second phase: five counted punches then three shots, round and round, with the ranges and
// pauses each sets; the weapon-ready sound; the bullet; the teleport request at exactly 18; the wander
// while the player rides on its head.
#include <algorithm>
#include <cmath>
#include <vector>

#include "BobFixture.h"

#include "game/bosses/BalaSusController.h"

namespace bosstest {
namespace {

// Every test here needs the boss's shot, smoke and ready sound, so the fixture supplies them on
// top of the common body.
class PhaseTwo : public BobTest {
protected:
    eng::Prefab Bullet() {
        return MakePrefab("Bullet", eng::Json::parse(R"({"name": "Bullet", "components": [
            {"type": "Rigidbody", "fields": {"useGravity": false}},
            {"type": "SphereCollider", "fields": {"radius": 0.3, "isTrigger": true}},
            {"type": "PausableProjectile"}, {"type": "BalaSusController"}]})"));
    }
    // The prefabs and the sound are set after the body is up but before the first Step, so they
    // are in place for the first attack.
    eng::Ref<SusControllerFaseDos> Spawn(eng::Ref<PlayerController> player) {
        auto bob = SpawnBob<SusControllerFaseDos>({0.f, 0.f, 0.f}, player);
        bob->bala = Bullet();
        bob->humo = MakePrefab("Smoke", eng::Json::parse(R"({"name": "Smoke"})"));
        bob->preparaArma = Sound(bob->gameObject(), "Ready");
        return bob;
    }
};

// A snapshot taken in the frame an attack begins: the world time, the animator state, and the
// range and pause then in force.
struct Attack {
    double at;
    std::string kind;
    float range, pause;
};

TEST_F(PhaseTwo, FivePunchesThenThreeShotsThenPunchesAgainWithTheirRangesAndPauses) {
    auto player = SpawnPlayer({0.f, 0.f, 2.f});
    auto bob = Spawn(player);
    std::vector<Attack> attacks;
    bool readyBeforeFourth = false, readyAtFourth = false;
    bool was = false;
    for (int i = 0; i < int(26.f / kFrame); ++i) {
        player->Spinning = true;   // parried punches count all the same, and he lives through them
        Step();
        // Records only the frame in which pateando rises, so an attack that holds it for seconds
        // is listed once.
        if (bob->pateando && !was)
            attacks.push_back({world.time().time, State(*bob), bob->attackRange, bob->timeBetweenAttacks});
        was = bob->pateando;
        const int count = int(bob->contadorAtaques);
        if (count < 4 && bob->preparaArma->IsPlaying()) readyBeforeFourth = true;
        if (count == 4 && bob->preparaArma->IsPlaying()) readyAtFourth = true;
    }
    ASSERT_GE(attacks.size(), 9u);
    const char* kinds[] = {"SusPega", "SusPega", "SusPega", "SusPega", "SusPega", "SusDispara", "SusDispara", "SusDispara", "SusPega"};
    for (size_t k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(attacks[k].kind, kinds[k]);
        const bool punch = attacks[k].kind == "SusPega";
        EXPECT_FLOAT_EQ(attacks[k].range, punch ? 3.f : 4999.f);
        EXPECT_FLOAT_EQ(attacks[k].pause, punch ? 3.7f : 1.f);
        // The gap before an attack is the pause of the one before it, so the sixth punch follows
        // the last shot by 1 s, not 3.7 s. The tolerance of two and a half frames allows for
        // timers that end between steps.
        if (k > 0) EXPECT_NEAR(attacks[k].at - attacks[k - 1].at, attacks[k - 1].pause, 2.5 * kFrame);
    }
    EXPECT_FALSE(readyBeforeFourth);
    EXPECT_TRUE(readyAtFourth) << "the weapon-ready sound from the fourth counted punch";
    EXPECT_FLOAT_EQ(bob->contadorTp, 10.f) << "five punches, three shots and the two punches since, each counted";
}

// Starting at five counted attacks with the long range skips the punches, so the first step
// shoots. Shots at about 0, 1 and 2 s take the counter through 6 and 7 to 8, where it returns to
// 0, and the range of a punch no longer reaches a player at 12 m.
TEST_F(PhaseTwo, TheShotFliesAtThePlayerBoundToHisClockAndHitsForFiveWithAPush) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 12.f});
    auto bob = Spawn(player);
    bob->contadorAtaques = 5.f;
    bob->attackRange = 4999.f;
    Step();
    ASSERT_EQ(State(*bob), "SusDispara");
    auto bullet = world.Find("Bullet");
    ASSERT_TRUE(bullet);
    EXPECT_TRUE(bullet->GetComponent<PausableProjectile>()->playerController);
    EXPECT_GT(bullet->GetComponent<eng::Rigidbody>()->Velocity().z, 1.f) << "pushed towards the player";
    EXPECT_FLOAT_EQ(bob->contadorAtaques, 6.f);
    StepSeconds(3.f);
    EXPECT_FALSE(bullet) << "spent on the player";
    EXPECT_FLOAT_EQ(player->MaxHp - player->Health, 3 * BalaSusController::kDamage) << "three shots, one per second";
    EXPECT_GT(glm::length(player->hitOffset), 0.f) << "pushed away from the bullet";
    EXPECT_FLOAT_EQ(bob->contadorAtaques, 0.f) << "back to punches after the third shot";
}

// The wall carries no tag, so after 0.6 s the bullet must have passed it and still exist. At 4.3 s
// in all, its four seconds are over.
TEST_F(PhaseTwo, ABulletThatMissesFliesOnForFourSeconds) {
    auto& wall = Make("Wall");
    wall.transform().SetPosition({0.f, 1.f, 3.f});
    wall.AddComponent<eng::BoxCollider>()->size = {4.f, 4.f, 0.5f};
    eng::ObjectRef bullet = world.Instantiate(Bullet(), {0.f, 1.f, 0.f}, eng::quat(1, 0, 0, 0));
    bullet->GetComponent<eng::Rigidbody>()->SetVelocity({0.f, 0.f, 10.f});
    StepSeconds(0.6f);
    EXPECT_TRUE(bullet);
    StepSeconds(3.7f);
    EXPECT_FALSE(bullet);
}

// The three shots of one round are enough: the first makes contadorTp 17, the second 18, which
// raises the request and resets the count, and the third makes it 1. Each wait of 1.1 s holds
// exactly one shot, as they come 1 s apart.
TEST_F(PhaseTwo, TheEighteenthCountedAttackRaisesTheTeleportRequestOnce) {
    auto player = SpawnPlayer({0.f, 0.f, 12.f});
    auto bob = Spawn(player);
    bob->contadorAtaques = 5.f;
    bob->attackRange = 4999.f;
    bob->contadorTp = 16.f;
    Step();
    EXPECT_FLOAT_EQ(bob->contadorTp, 17.f);
    EXPECT_FALSE(bob->tepear);
    EXPECT_EQ(Count("Smoke"), 0);
    StepSeconds(1.1f);
    EXPECT_TRUE(bob->tepear);
    EXPECT_FLOAT_EQ(bob->contadorTp, 0.f) << "restarts at 0";
    EXPECT_GE(Count("Smoke"), 1);
    bob->tepear = false;   // as the form switch clears it
    StepSeconds(1.1f);
    EXPECT_FALSE(bob->tepear) << "the next request needs 18 more";
    EXPECT_FLOAT_EQ(bob->contadorTp, 1.f);
}

// Ridden, it wanders round where it started, but only to points with room to stand: a crate beside the
// start (not ground) turns away every point that would put the body against it.
TEST_F(PhaseTwo, ARiderMakesItWanderOnlyToPointsClearOfWhatIsNotGround) {
    Wall({12.5f, 1.5f, 0.f}, {15.f, 3.f, 40.f});   // x 5 to 20: half the wander's square
    BuildNav();
    auto player = SpawnPlayer({0.f, 2.2f, 0.f});
    auto bob = Spawn(player);
    std::vector<eng::vec3> accepted;
    for (int i = 0; i < 240; ++i) {
        // The boss moves as it wanders, so the rider is put back above its head before every step;
        // left behind, he would become a target again.
        player->transform().SetPosition(bob->transform().Position() + eng::vec3(0.f, 2.2f, 0.f));
        Step();
        ASSERT_FLOAT_EQ(bob->walkPointRange, 20.f) << "frame " << i << ": the rider is on its head";
        EXPECT_FALSE(bob->alreadyAttacked || bob->pateando) << "no attack on its rider";
        if (bob->walkPointSet) accepted.push_back(bob->walkPoint);
        // Clearing the flag gives up the point just found, so the 240 frames yield many samples
        // instead of one long walk.
        bob->walkPointSet = false;   // a fresh search every frame
    }
    // Guards the loop below, which would pass without checking anything if no point had been
    // accepted.
    ASSERT_GE(accepted.size(), 10u) << "there is room on the free half";
    for (const eng::vec3& p : accepted) {
        // The crate's face is at x 5, and half a metre is kept for the body, so a point at 4.6
        // fails although it lies outside the crate.
        EXPECT_LT(p.x, 5.f - 0.5f) << "a walk point at " << p.x << ", " << p.z << " is against the crate";
        EXPECT_LE(std::max(std::abs(p.x), std::abs(p.z)), 20.f) << "within the wander's square round the start";
    }
}

} // namespace
} // namespace bosstest
