// The labyrinth's stalker: its late reach, the catch that loses the level, the win and the time stop.
#include "BossFixture.h"

namespace bosstest {
namespace {

class Stalker : public BossTest {
protected:
    eng::Ref<BackroomMonster> Spawn(eng::Ref<PlayerController> player, eng::vec3 at) {
        auto& body = Make("Stalker");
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
    auto player = SpawnPlayer({0.f, 0.f, 9.f});
    auto stalker = Spawn(player, {0.f, 0.f, 0.f});
    StepSeconds(1.f);
    EXPECT_GT(stalker->transform().Position().z, 1.f) << "closing in";
    EXPECT_EQ(stalker->animator->CurrentStateName(), "CaminarNPC");
    player->SetEnabled(false);
    player->transform().SetPosition({0.f, 0.f, 40.f});
    Step(2);
    EXPECT_EQ(stalker->animator->CurrentStateName(), "New State");
}

TEST_F(Stalker, AfterTheWinItStaysIdleEvenWithThePlayerInItsArms) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 1.f});
    auto stalker = Spawn(player, {0.f, 0.f, 0.f});
    Step();
    WinPanelUI::OnPlayerWinning.Raise();
    StepSeconds(6.f);
    EXPECT_TRUE(stalker->isGameEnded);
    EXPECT_FLOAT_EQ(player->Health, 100.f);
    EXPECT_FALSE(lose->hasEndGame);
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
    const eng::TypeInfo* type = eng::TypeRegistry::Global().Find("BackroomMonster");
    ASSERT_TRUE(type);
    for (const char* op : {"TakeDamage", "TakeDamageByHit", "TakeDamageByChainsaw", "TakeDamageByHat",
                           "TakeDamageByBombRemoteControl", "StunByPedo", "DestroyByChain"})
        EXPECT_FALSE(type->FindMethod(op)) << "no attack reaches it: " << op;
}

} // namespace
} // namespace bosstest
