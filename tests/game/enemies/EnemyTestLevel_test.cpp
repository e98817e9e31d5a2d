// The enemy test level from its content files: the soldiers find and hurt the player on their own, and
// the player's remote bomb kills what stands near him.
#include "EnemyFixture.h"
#include "engine/content/Content.h"

namespace enemytest {
namespace {

TEST(EnemyTestLevel, SoldiersHuntThePlayerAndDieToHisBomb) {
    static const bool registered = [] {
        eng::App::RegisterEngineTypes();
        game::RegisterGameTypes();
        return true;
    }();
    (void)registered;
    eng::Content::Load(WHEELHERO_CONTENT_DIR);
    AchievementManager::Instance = {};   // a handle from an earlier test's world must not resolve here
    eng::World world;
    eng::App::PrepareWorld(world);
    ASSERT_TRUE(world.LoadScene("EnemyTest"));
    auto player = world.FindObjectOfType<PlayerController>();
    ASSERT_TRUE(player);
    ASSERT_EQ(world.FindObjectsOfType<UltimateEnemy>().size(), 2u);
    ASSERT_EQ(world.FindObjectsOfType<UltimateBazookaEnemy>().size(), 1u);
    int deaths = 0;
    auto heard = UltimateEnemy::OnEnemyDeath.Subscribe([&] { ++deaths; });

    for (int i = 0; i < 6 * 60; ++i) world.Step(1.f / 60.f);
    EXPECT_LT(player->Health, 100.f);
    int near = 0;
    for (auto& e : world.FindObjectsOfType<UltimateEnemy>())
        if (glm::distance(e->transform().Position(), player->transform().Position()) < 13.f) ++near;
    EXPECT_GT(near, 0) << "the melee soldiers closed in";

    player->DaniarExplosion(1000);
    world.Step(1.f / 60.f);
    EXPECT_EQ(deaths, near);
    EXPECT_TRUE(world.Find("GibEye"));
}

} // namespace
} // namespace enemytest
