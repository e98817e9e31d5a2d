// The props test level played from its content files by the autopilot, through the input module only:
// it steps on the mine, takes every pickup, opens the locked door with the key, fights the guards and
// the pen, drives onto the red button and walks into the opened gate; a second run drives into the fan.
#include <string>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/CoinController.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/props/BombActivation.h"
#include "game/missions/props/EnemyBomb.h"
#include "game/missions/props/Fan.h"
#include "game/missions/props/RedButton.h"
#include "game/missions/props/WaveController.h"
#include "game/player/PlayerController.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"

namespace propsleveltest {
namespace {

using testsupport::Goal;

const std::string kStart = "Rig/Briefing/Panel/Card/Start";

TEST(PropsTest, EveryPieceAnswersThePlayerDrivingThroughTheLevel) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch("PropsTest"));
    eng::World& world = session.world();
    auto player = world.FindObjectOfType<PlayerController>();
    ASSERT_TRUE(player);
    const int coinsBefore = CoinController::Instance->GetCoin();
    auto guard = world.Find("DoorRoom/Guard1")->GetComponent<UltimateBazookaEnemy>();
    auto button = world.FindObjectOfType<RedButton>();
    auto wave = world.FindObjectOfType<WaveController>();
    auto bomber = world.FindObjectOfType<BombActivation>();
    ASSERT_TRUE(guard && button && wave && bomber);
    auto gate = world.Find("Wave/Gate")->GetComponent<eng::BoxCollider>();
    // Held now: Find sees only active objects, and these two are shown and hidden by the props.
    const eng::ObjectRef glow = world.Find("DoorRoom/Door/Glow"), nextBomb = world.Find("Wave/Bomb");
    ASSERT_TRUE(glow && nextBomb);

    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::Reach("Props/Mine", 0.5f)});
    ASSERT_TRUE(pilot.RunGoals(60.f));
    ASSERT_TRUE(pilot.RunUntil([&] { return player->Health <= 50.f; }, 2.f, "the mine"));
    EXPECT_EQ(player->Health, 50.f) << "the mine takes 50, once";
    EXPECT_TRUE(world.Find("Props/Mine")) << "the mine stays";

    pilot.SetGoals({Goal::Collect("Pickup")});
    ASSERT_TRUE(pilot.RunGoals(90.f));
    EXPECT_TRUE(player->HavingKey);
    EXPECT_TRUE(player->HavingMayone);
    EXPECT_FLOAT_EQ(player->MoneyAmount, 25.5f);
    EXPECT_FLOAT_EQ(player->ChainSawTime, 2.f);
    EXPECT_EQ(player->Health, 100.f) << "the medkit healed 50";
    EXPECT_EQ(CoinController::Instance->GetCoin(), coinsBefore + 25);
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), coinsBefore + 25) << "the wallet saves its coins";

    EXPECT_EQ(guard->SightRange, 1.5f) << "asleep behind the locked door";
    pilot.SetGoals({Goal::Reach("DoorRoom/Inside", 1.f)});
    ASSERT_TRUE(pilot.RunGoals(60.f));
    EXPECT_FALSE(world.Find("DoorRoom/Door/Lock")) << "the key opened the door";
    EXPECT_FALSE(glow->ActiveSelf());
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->SightRange, 100.f) << "the guards woke";

    EXPECT_FALSE(wave->WaveCleared);
    EXPECT_FALSE(gate->Enabled());
    pilot.SetGoals({Goal::KillAll()});
    ASSERT_TRUE(pilot.RunGoals(120.f));
    ASSERT_TRUE(pilot.RunUntil([&] { return wave->WaveCleared; }, 1.f, "the pen's gate"));
    EXPECT_TRUE(gate->Enabled());
    EXPECT_TRUE(world.Find("Wave/Gate")->GetComponent<eng::ParticleSystem>()->IsPlaying());
    EXPECT_TRUE(nextBomb->ActiveSelf());

    pilot.SetGoals({Goal::Reach("Demolition/RedButton", 0.3f)});
    ASSERT_TRUE(pilot.RunUntil([&] { return button->HadActivated; }, 60.f, "the red button"));
    EXPECT_TRUE(world.Find("Demolition/Building"));
    pilot.SetGoals({Goal::Reach("Wave/Gate", 1.f)});
    ASSERT_TRUE(pilot.RunGoals(60.f));
    EXPECT_FALSE(world.Find("Demolition/Building"));
    EXPECT_FALSE(world.Find("Demolition/Sniper"));
    pilot.SetGoals({Goal::StandStill("the walls", [&] { return !world.Find("Demolition/WallEast"); })});
    ASSERT_TRUE(pilot.RunGoals(5.f)) << "both walls fall, the one no bomb breaks too";
    EXPECT_FALSE(world.Find("Demolition/WallWest"));

    // All along, far from the player, the bomb field went off batch after batch.
    EXPECT_TRUE(bomber->isRunning);
    EXPECT_GT(player->Health, 0.f);
}

TEST(PropsTest, DrivingIntoTheFanLosesTheLevel) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch("PropsTest", 2));
    eng::World& world = session.world();
    auto loseWatch = world.FindObjectOfType<EndGameUI>();
    ASSERT_TRUE(loseWatch);
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::Reach("FanAlcove/Fan", 0.5f)});
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active("Rig/Panels/Lose"); }, 90.f, "the lose panel"));
    EXPECT_TRUE(loseWatch->IsGameEnded);
    EXPECT_FALSE(world.FindWithTag("Player")) << "the fan killed him";
}

} // namespace
} // namespace propsleveltest
