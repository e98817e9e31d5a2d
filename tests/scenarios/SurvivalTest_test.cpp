// The survival test level played from its content files by the autopilot, through the input module
// only: the sign shows, both waves come one enemy after another, and once the last body is gone the
// exit loads the next scene 3 s later.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/enemies/SpawnerEnemy.h"
#include "game/enemies/SurvivalChanger.h"
#include "game/enemies/spawnerBazooka.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"

namespace survivaltest {
namespace {

using testsupport::Goal;

const std::string kStart = "Rig/Briefing/Panel/Card/Start";

TEST(SurvivalTest, BothWavesFallToInputAndTheExitLoadsTheNextScene) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch("SurvivalTest"));
    eng::World& world = session.world();
    const int survival = world.ActiveSceneBuildIndex();
    auto rockets = world.Find("Waves/Rockets")->GetComponent<spawnerBazooka>();
    auto kickers = world.Find("Waves/Kickers")->GetComponent<SpawnerEnemy>();
    auto sign = world.Find("SurviveSign/Text")->GetComponent<eng::Text>();
    ASSERT_TRUE(rockets && kickers && sign);

    double clearedAt = -1.0;
    auto bothCleared = [&] {
        if (clearedAt < 0.0 && rockets && kickers && rockets->HadBeenCleared && kickers->HadBeenCleared)
            clearedAt = world.time().time;
        return clearedAt >= 0.0;
    };
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::Survive("both waves are cleared", bothCleared)});
    ASSERT_TRUE(pilot.RunUntil([&] { return world.time().time > 1.0; }, 10.f, "the start"));
    EXPECT_TRUE(sign->Enabled()) << "the survive sign shows at the start";
    EXPECT_EQ(rockets->spawnedNumber, 1);
    EXPECT_EQ(kickers->spawnedNumber, 1);

    ASSERT_TRUE(pilot.RunGoals(240.f));
    EXPECT_EQ(rockets->spawnedNumber, 2);
    EXPECT_EQ(kickers->spawnedNumber, 3);
    EXPECT_FALSE(sign->Enabled()) << "gone after its 7 s";
    auto* player = pilot.Player();
    ASSERT_TRUE(player) << "the player survived";

    // Standing still from here: the next scene comes 3 s after the last body went.
    pilot.SetGoals({Goal::StandStill("the exit", [&] { return world.ActiveSceneBuildIndex() != survival; })});
    ASSERT_TRUE(pilot.RunGoals(5.f));
    EXPECT_NEAR(world.time().time - clearedAt, 3.0, 0.1);
    EXPECT_EQ(world.ActiveSceneBuildIndex(), survival + 1);
    EXPECT_EQ(world.SceneNameAt(world.ActiveSceneBuildIndex()), "PropsTest") << "the next of the extra scenes";
}

} // namespace
} // namespace survivaltest
