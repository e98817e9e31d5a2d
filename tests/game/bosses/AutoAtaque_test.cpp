// The enemy car: bursts that grow by one shell, nearest target first and no target twice, no response to
// the clock, its damage to the bar and its single death.
#include "BossFixture.h"

#include <set>

namespace bosstest {
namespace {

// Fixture for the car alone: Spawn places it among numbered targets, Shells reads back where its
// live shells are heading, and ClearShells empties the air so that the next burst is counted by
// itself.
class Car : public BossTest {
protected:
    eng::Ref<AutoAtaque> Spawn(eng::Ref<PlayerController> player, int targets) {
        auto car = SpawnBoss<AutoAtaque>({0.f, 0.f, 0.f}, "Car", 1.2f);
        car->whatIsGround = 1 << kGround;
        car->whatIsPlayer = 1 << kPlayer;
        // The players here stand at least 8 units away, so with a reach of 0.1 the shells come
        // from a test's own call to Shoot until that test widens both ranges.
        car->sightRange = car->attackRange = 0.1f;
        car->walkPointRange = 0.f;
        car->timeBetweenAttacks = 100.f;
        if (player) car->player = player->transform().Self<eng::Transform>();
        // Ten seconds of travel keep the shells in flight, and so countable, through the waits of
        // at most 1.5 s between firing and counting.
        car->projectile = MakePrefab("Shell", eng::Json::parse(R"({"name": "Shell", "components": [
            {"type": "ArcProjectile", "fields": {"travelTime": 10}}]})"));
        for (int i = 0; i < targets; ++i) {
            auto& t = Make("Target " + std::to_string(i));
            // Targets 0 to 3 stand at x = -6, -2, 2 and 6 on one line, so x alone tells which
            // target a shell was given.
            t.transform().SetPosition({float(i) * 4.f - 6.f, 0.f, 10.f});
            car->RandomTargets.push_back(t.transform().Self<eng::Transform>());
        }
        return car;
    }
    // The targets of the shells now in flight, in the order they were fired.
    std::vector<eng::vec3> Shells() const {
        std::vector<eng::vec3> out;
        world.ForEachObject([&](eng::GameObject& o) {
            // A destroyed shell can still be visited before its removal is done, so those already
            // marked are left out of the count.
            if (o.Name() == "Shell" && !o.IsBeingDestroyed()) out.push_back(o.GetComponent<ArcProjectile>()->Target());
        });
        return out;
    }
    void ClearShells() {
        // Destroy is followed by a frame so that the removal is finished before the caller fires
        // again.
        world.ForEachObject([&](eng::GameObject& o) { if (o.Name() == "Shell") world.Destroy(o.Self()); });
        Step();
    }
};

TEST_F(Car, BurstsGrowByOneUpToTheTargetsNearestFirstEachTargetOnce) {
    // From x = 2 the targets lie 4, 0, 4 and 8 away in the order 2, with 1 and 3 tied; this is why
    // the test pins the first shell of a burst and not the full order.
    auto player = SpawnPlayer({2.f, 0.f, 10.f});   // target 2 (x = 2) is nearest
    auto car = Spawn(player, 4);
    Step();
    std::vector<size_t> sizes;
    for (int burst = 0; burst < 6; ++burst) {
        car->Shoot();
        StepSeconds(1.5f);
        const auto shells = Shells();
        sizes.push_back(shells.size());
        // This has to stop the test, since front() on an empty vector is undefined.
        ASSERT_FALSE(shells.empty());
        EXPECT_FLOAT_EQ(shells.front().x, 2.f) << "burst " << burst << " opens on the target nearest the player";
        std::set<float> distinct;
        for (const auto& s : shells) distinct.insert(s.x);
        EXPECT_EQ(distinct.size(), shells.size()) << "no target twice in burst " << burst;
        ClearShells();
    }
    // The size follows the count of earlier bursts, held between 1 and the number of targets:
    // counts 0 to 5 give 1, 1, 2, 3, 4, 4. The counter itself goes on to 6.
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 1, 2, 3, 4, 4}));
    EXPECT_EQ(car->ShootBurstNumber, 6);
}

TEST_F(Car, WithoutTargetsItFiresNothingButStillSoundsAndGrows) {
    auto player = SpawnPlayer({2.f, 0.f, 10.f});
    auto car = Spawn(player, 0);
    auto& sound = Make("Burst", &car->transform());
    car->DISPARO = sound.AddComponent<eng::AudioSource>();
    // With playing on awake off, a playing source after Shoot can have been started by Shoot
    // alone.
    car->DISPARO->playOnAwake = false;
    car->DISPARO->clip = eng::AudioClip::FindOrGenerate("burst");
    Step();
    car->Shoot();
    EXPECT_TRUE(car->DISPARO->IsPlaying());
    StepSeconds(1.f);
    EXPECT_TRUE(Shells().empty());
    EXPECT_EQ(car->ShootBurstNumber, 1);
}

TEST_F(Car, AttacksThroughTheShotEventAndTheClockStopsNeitherItNorItsShells) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 8.f});
    auto car = Spawn(player, 2);
    // Widened before the first frame, so the player 8 units off is within both ranges as soon as
    // the car looks for him.
    car->sightRange = 30.f;
    car->attackRange = 20.f;
    Step(2);
    // The attack has begun but its shell has not left: the clip's event comes at 0.2 s. The clock
    // therefore starts between the two, and the 0.4 s wait spans the event.
    ASSERT_TRUE(car->alreadyAttacked);
    player->OnClockSkillStart.Raise();
    StepSeconds(0.4f);
    const auto shells = Shells();
    ASSERT_EQ(shells.size(), 1u) << "the shot event fired during the stop";
    eng::GameObject* shell = world.Find("Shell").Get();
    const eng::vec3 before = shell->transform().Position();
    StepSeconds(0.5f);
    EXPECT_GT(glm::distance(shell->transform().Position(), before), 0.1f) << "the shell flies on";
    player->OnClockSkillEnd.Raise();
}

TEST_F(Car, HitsLowerHealthTellTheBarFlashAndTheCarDiesOnce) {
    auto player = SpawnPlayer({0.f, 0.f, 30.f});
    auto car = Spawn(player, 0);
    auto& boom = Make("Explode", &car->transform());
    car->ExplodeSFX = boom.AddComponent<eng::AudioSource>();
    car->ExplodeSFX->playOnAwake = false;
    car->ExplodeSFX->clip = eng::AudioClip::FindOrGenerate("boom");
    std::vector<std::pair<float, float>> changes;
    auto bar = car->OnHealthChanged.Subscribe([&](float o, float n) { changes.emplace_back(o, n); });
    Step();
    car->TakeDamageByHit(40);
    EXPECT_TRUE(car->hitFlash->Flashing());
    car->TakeDamageByHit(70);
    car->TakeDamageByHit(5);   // lethal twice before its next frame
    // The pairs are old and new health, passed on unclamped: 100 - 40 = 60, 60 - 70 = -10, -10 - 5
    // = -15. A hit on a car already below zero is still reported.
    EXPECT_EQ(changes, (std::vector<std::pair<float, float>>{{100.f, 60.f}, {60.f, -10.f}, {-10.f, -15.f}}));
    EXPECT_TRUE(car) << "death is the next frame's check";
    Step(2);
    EXPECT_FALSE(car);
    // Two hits left the health below zero, yet the kill is counted once.
    EXPECT_EQ(Progress("kills"), 1);
    eng::GameObject* sound = world.Find("Explode").Get();
    ASSERT_TRUE(sound) << "the death sound outlives the car";
    // The source was made as a child of the car and would go with it, so it has to be detached
    // before the car is removed.
    EXPECT_EQ(sound->transform().Parent(), nullptr);
    EXPECT_TRUE(sound->GetComponent<eng::AudioSource>()->IsPlaying());
}

} // namespace
} // namespace bosstest
