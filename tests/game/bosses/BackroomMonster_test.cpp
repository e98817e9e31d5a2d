// The labyrinth's stalker: its late reach, the catch that loses the level, the win and the time stop.
#include "BossFixture.h"

namespace bosstest {
namespace {

// Fixture for the labyrinth monster. Spawn also makes the level controller and keeps it in lose,
// where the tests read through hasEndGame whether a catch was reported.
class Stalker : public BossTest {
protected:
    eng::Ref<BackroomMonster> Spawn(eng::Ref<PlayerController> player, eng::vec3 at) {
        auto& body = Make("Stalker");
        // Kept inactive until the ranges, the player and the level controller are set, so that the
        // monster does not start with empty fields.
        body.SetActive(false);
        body.SetLayer(kEnemy);
        body.transform().SetPosition(at);
        body.AddComponent<eng::CapsuleCollider>()->center = {0.f, 1.f, 0.f};
        body.AddComponent<eng::NavMeshAgent>()->speed = 3.f;
        auto& model = Make("Model", &body.transform());
        model.AddComponent<eng::Animator>()->controller = BossAnimator();
        auto stalker = body.AddComponent<BackroomMonster>();
        stalker->whatIsGround = 1 << kGround;
        stalker->whatIsPlayer = 1 << kPlayer;
        stalker->sightRange = 12.f;
        stalker->attackRange = 2.f;
        stalker->walkPointRange = 0.f;
        // The player is used without a check, so a caller must pass a live one, unlike the car's
        // Spawn, which accepts none.
        stalker->player = player->transform().Self<eng::Transform>();
        auto& level = Make("Labyrinth");
        lose = level.AddComponent<BackroomController>();
        stalker->BackroomController = lose;
        body.SetActive(true);
        return stalker;
    }
    eng::Ref<BackroomController> lose;
};

TEST_F(Stalker, CatchesAStandingPlayerOnlyAfterFourSecondsAndReportsTheLoss) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 1.f});   // within its reach from the first frame
    auto stalker = Spawn(player, {0.f, 0.f, 0.f});
    // The two waits bracket the delay: nothing at 3.9 s, caught by 4.1 s, though the player stood
    // 1 unit away, inside the reach of 2, all the time.
    StepSeconds(3.9f);
    EXPECT_FLOAT_EQ(player->Health, 100.f) << "it knows its reach 4 s late";
    EXPECT_FALSE(lose->hasEndGame);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(player->Health, 0.f);
    EXPECT_TRUE(lose->hasEndGame);
    EXPECT_EQ(stalker->animator->CurrentStateName(), "CaminarNPC");
}

TEST_F(Stalker, HuntsAPlayerInSightAndWandersOtherwise) {
    BuildNav();
    // Nine units is inside the sight range of 12 and outside the reach of 2, so the monster has to
    // walk. At speed 3 it covers at most 3 units in the second that follows.
    auto player = SpawnPlayer({0.f, 0.f, 9.f});
    auto stalker = Spawn(player, {0.f, 0.f, 0.f});
    StepSeconds(1.f);
    EXPECT_GT(stalker->transform().Position().z, 1.f) << "closing in";
    EXPECT_EQ(stalker->animator->CurrentStateName(), "CaminarNPC");
    player->SetEnabled(false);
    // Having walked for about a second it is still some 37 units short of this spot, far beyond
    // its sight, so the next frames must drop the hunt.
    player->transform().SetPosition({0.f, 0.f, 40.f});
    Step(2);
    EXPECT_EQ(stalker->animator->CurrentStateName(), "New State");
}

TEST_F(Stalker, AfterTheWinItStaysIdleEvenWithThePlayerInItsArms) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 1.f});
    auto stalker = Spawn(player, {0.f, 0.f, 0.f});
    Step();
    // The event belongs to the class, so it can be raised without a win panel in the world.
    WinPanelUI::OnPlayerWinning.Raise();
    // Six seconds outlast the 4 s delay of the reach check; without the win the catch would have
    // come within this wait.
    StepSeconds(6.f);
    EXPECT_TRUE(stalker->isGameEnded);
    EXPECT_FLOAT_EQ(player->Health, 100.f);
    EXPECT_FALSE(lose->hasEndGame);
    // A stop begun and ended after the win checks that the release, which normally sets the
    // monster moving again, leaves the agent stopped.
    player->OnClockSkillStart.Raise();
    Step(2);
    player->OnClockSkillEnd.Raise();
    EXPECT_TRUE(stalker->agent->isStopped) << "the end of a stop does not wake it after the win";
}

TEST_F(Stalker, FreezesOneFrameAfterTheClockStartsAndCannotBeHurt) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 9.f});
    auto stalker = Spawn(player, {0.f, 0.f, 0.f});
    Step();
    player->OnClockSkillStart.Raise();
    // Raising the event does not freeze it at once; the hold shows after the following frame. The
    // end below is different and is checked with no frame in between.
    EXPECT_FALSE(stalker->isTimeStop);
    Step();
    EXPECT_TRUE(stalker->isTimeStop);
    EXPECT_FLOAT_EQ(stalker->animator->speed, 0.f);
    const eng::vec3 held = stalker->transform().Position();
    StepSeconds(1.f);
    EXPECT_NEAR(glm::distance(stalker->transform().Position(), held), 0.f, 1e-3f);
    player->OnClockSkillEnd.Raise();
    EXPECT_FALSE(stalker->isTimeStop);
    EXPECT_FLOAT_EQ(stalker->animator->speed, 1.f);
    // The registry is asked by name instead of calling the methods: an attack that looks its
    // target's method up there finds none of these on this type.
    const eng::TypeInfo* type = eng::TypeRegistry::Global().Find("BackroomMonster");
    ASSERT_TRUE(type);
    for (const char* op : {"TakeDamage", "TakeDamageByHit", "TakeDamageByChainsaw", "TakeDamageByHat",
                           "TakeDamageByBombRemoteControl", "StunByPedo", "DestroyByChain"})
        EXPECT_FALSE(type->FindMethod(op)) << "no attack reaches it: " << op;
}

// Each frame's reach check is answered 4 s on, a stop or not: the checks asked before the clock land
// while it stands frozen, so the catch comes the moment the stop ends. One routine carries them all.
TEST_F(Stalker, ReachChecksUnderWayLandInAStopAndTheCatchComesAsItEnds) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 1.f});
    auto stalker = Spawn(player, {0.f, 0.f, 0.f});
    // Counts the scheduler's routines owned by this component, to show that pending checks do not
    // pile up as one routine for every frame.
    const auto routines = [&] { return world.scheduler().RoutineCount(stalker->Id()); };
    StepSeconds(1.f);
    EXPECT_LE(routines(), 1u) << "one routine, not one per frame";
    player->OnClockSkillStart.Raise();
    // This wait ends 4.5 s after the spawn, so the checks asked in the first half second have come
    // due, all of them during the stop that began at 1 s.
    StepSeconds(3.5f);
    ASSERT_TRUE(stalker->isTimeStop);
    EXPECT_TRUE(stalker->playerInAttackRange) << "the checks asked before the stop have landed";
    EXPECT_FLOAT_EQ(player->Health, 100.f) << "frozen, it catches nobody";
    EXPECT_LE(routines(), 1u);
    player->OnClockSkillEnd.Raise();
    // One frame is enough, because the reach is already known when the stop ends; a check asked
    // anew would need another 4 s.
    Step();
    EXPECT_FLOAT_EQ(player->Health, 0.f);
    EXPECT_TRUE(lose->hasEndGame);
}

// Switched off, it forgets the checks it owed: back on, it knows its reach 4 s later again.
TEST_F(Stalker, SwitchedOffAndOnItWaitsItsFourSecondsAgain) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 1.f});
    auto stalker = Spawn(player, {0.f, 0.f, 0.f});
    StepSeconds(3.f);
    stalker->gameObject().SetActive(false);
    // It comes back on at 3.5 s. Checks kept from before would land from 4 s on, well inside the
    // next wait, which ends at 7.4 s; fresh ones land at about 7.5 s, just before the last look at
    // 7.6 s.
    StepSeconds(0.5f);
    stalker->gameObject().SetActive(true);
    StepSeconds(3.9f);
    EXPECT_FLOAT_EQ(player->Health, 100.f) << "the checks from before it went off were dropped";
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(player->Health, 0.f);
    EXPECT_LE(world.scheduler().RoutineCount(stalker->Id()), 1u);
}

} // namespace
} // namespace bosstest
