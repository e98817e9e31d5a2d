// Every level that hands the player a piece of equipment shows that piece's button on the screen, first
// of the skill buttons, as the player's own loadout has it first: without it a touch player could not
// use what the level is about.
#include <string>

#include "engine/core/World.h"
#include "game/player/PlayerController.h"
#include "support/LevelSession.h"
#include "support/NamedCase.h"

namespace forcedpiecebutton {
namespace {

struct ForcedCase : testsupport::NamedCase {
    const char* scene;
    const char* piece;
};
class ForcedPieceButton : public testing::TestWithParam<ForcedCase> {};

TEST_P(ForcedPieceButton, ShowsFirstAmongTheSkillButtons) {
    const ForcedCase& c = GetParam();
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(std::string(c.scene)));
    auto& world = session.world();
    for (int i = 0; i < 3; ++i) world.Step(1.f / 60.f);
    auto player = world.FindWithTag("Player")->GetComponent<PlayerController>();
    ASSERT_TRUE(player);
    ASSERT_FALSE(player->unlockedEquipmentList.empty());
    EXPECT_EQ(player->unlockedEquipmentList.front(), c.piece) << "the player's loadout has it first";
    const std::string button = std::string("Rig/HUD/SkillButtons/") + c.piece;
    ASSERT_TRUE(session.Active(button));
    EXPECT_EQ(world.Find(button)->transform().SiblingIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, ForcedPieceButton,
    testing::Values(ForcedCase{{"Level3Bat"}, "Level3", "Baseball bat"},
                    ForcedCase{{"Level5Pistol"}, "Level5", "Pistol"},
                    ForcedCase{{"Level8Remote"}, "Level8", "Bomb remote control"},
                    ForcedCase{{"Level12Hat"}, "Level12", "Bladed Hat"},
                    ForcedCase{{"Level14Bomb"}, "Level14", "Bomb"},
                    ForcedCase{{"Level17Chainsaw"}, "Level17", "Chainsaw"},
                    ForcedCase{{"BossCarPistol"}, "BossCarTest", "Pistol"},
                    ForcedCase{{"FinalBossPhase1Pistol"}, "FinalBossPhase1", "Pistol"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace forcedpiecebutton
