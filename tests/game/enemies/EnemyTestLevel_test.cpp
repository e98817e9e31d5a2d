// The enemy test level from its content files, played through the input module: the soldiers find and
// hurt the player on their own, his combo (Q) lands through the avatar's animation events and kills
// them, and the arena's border keeps a player that nobody drives on the ground.
#include "EnemyFixture.h"
#include "engine/content/Content.h"
#include "engine/input/Input.h"

namespace enemytest {
namespace {

class EnemyTestLevel : public ::testing::Test {
protected:
    EnemyTestLevel() {
        testsupport::RegisterGameTypesOnce();
        eng::Content::Load(WHEELHERO_CONTENT_DIR);
        AchievementManager::Instance = {};   // a handle from an earlier test's world must not resolve here
        eng::App::PrepareWorld(world);
    }
    void Load() {
        ASSERT_TRUE(world.LoadScene("EnemyTest"));
        player = world.FindObjectOfType<PlayerController>();
        ASSERT_TRUE(player);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.f / 60.f);
    }
    eng::Input& input() { return world.GetModule<eng::Input>(); }

    eng::World world;
    eng::Ref<PlayerController> player;
};

TEST_F(EnemyTestLevel, SoldiersHuntThePlayerAndHisComboKillsThem) {
    Load();
    ASSERT_EQ(world.FindObjectsOfType<UltimateEnemy>().size(), 2u);
    ASSERT_EQ(world.FindObjectsOfType<UltimateBazookaEnemy>().size(), 1u);
    int deaths = 0;
    auto heard = UltimateEnemy::OnEnemyDeath.Subscribe([&] { ++deaths; });
    int attacks = 0;
    auto swung = player->OnAttack.Subscribe([&] { ++attacks; });
    bool sawTheSwingHold = false;

    Step(2 * 60);   // the nearer soldier comes within reach
    // Q twice a second, as a player taps it: each swing's hit event lands through the model's relay.
    for (int i = 0; i < 4 * 60 && deaths == 0; ++i) {
        if (i % 30 == 0) input().QueueKey("Q", true);
        if (i % 30 == 1) input().QueueKey("Q", false);
        Step();
        sawTheSwingHold = sawTheSwingHold || player->IsAttacking;
    }
    EXPECT_EQ(deaths, 1) << "the combo killed the soldier that came first";
    EXPECT_GE(attacks, 5);
    EXPECT_TRUE(sawTheSwingHold) << "the attack animation holds the next swing";
    EXPECT_LT(player->Health, 100.f) << "it kicked him first";
    EXPECT_TRUE(world.Find("GibEye")) << "the hit death bursts into gibs";
    EXPECT_EQ(world.FindObjectsOfType<UltimateEnemy>().size(), 1u);
}

TEST_F(EnemyTestLevel, KnockBackCannotPushAnIdlePlayerOffTheArena) {
    Load();
    float lowest = 0.f;
    for (int i = 0; i < 60 * 60; ++i) {
        Step();
        lowest = std::min(lowest, player->transform().Position().y);
    }
    EXPECT_GT(lowest, -0.5f) << "the border keeps him on the ground";
    const eng::vec3 at = player->transform().Position();
    EXPECT_LT(std::abs(at.x), 15.f);
    EXPECT_GT(at.z, -10.f);
    EXPECT_LT(at.z, 30.f);
}

TEST_F(EnemyTestLevel, NothingTheFightMakesPilesUp) {
    Load();
    // Driven into the rocket soldier's sight, the player stands a long fight: rockets, their explosions
    // and sounds come and go.
    input().SetAxisOverride("Vertical", 1.f);
    Step(90);
    input().ClearAxisOverride("Vertical");
    int rockets = 0;
    auto count = [&] { return world.Dump()["objects"].size(); };
    Step(5 * 60);
    const std::size_t early = count();
    for (int i = 0; i < 40 * 60; ++i) {
        Step();
        if (world.Find("RocketExplosion")) ++rockets;
    }
    EXPECT_GT(rockets, 0) << "the fight did make explosions";
    EXPECT_LE(count(), early + 6) << "effects and sound copies end";
}

} // namespace
} // namespace enemytest
