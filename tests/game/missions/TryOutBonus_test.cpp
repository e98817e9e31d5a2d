// The four rolls of the try-out offer in a story level: the label shown, the type recorded and the
// effect on the player and on the bus. The effect follows the roll, so roll 0 is "HP + 50" of type HP50.
#include <ostream>
#include <string>

#include "game/missions/TryOutOffer.h"
#include "game/player/BusMovement.h"
#include "game/player/PlayerFixture.h"

namespace missiontest {
namespace {

struct RollCase {
    const char* name;
    int roll;
    const char* label;
    RandomBonusStatType type;
    int maxHp;              // both, 100 when unchanged
    float playerDamage;     // the player's melee bonus
    int busDamage;
    friend std::ostream& operator<<(std::ostream& out, const RollCase& c) { return out << c.name; }
};

class TryOutRoll : public playertest::PlayerTest, public testing::WithParamInterface<RollCase> {};

TEST_P(TryOutRoll, ShowsItsLabelAndChangesThePlayerAndTheBus) {
    const RollCase& c = GetParam();
    Floor();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    auto bus = Make("Bus").AddComponent<BusMovement>();
    Step();
    const TryOutOffer::Bonus bonus = TryOutOffer::BonusOf(c.roll);
    EXPECT_EQ(std::string(bonus.label), c.label);
    EXPECT_EQ(bonus.type, c.type);

    TryOutOffer::ApplyStoryBonus(c.roll, player.Get(), bus.Get());
    EXPECT_EQ(player->MaxHp, c.maxHp);
    EXPECT_FLOAT_EQ(player->Health, float(c.maxHp)) << "a new maximum fills the bar";
    EXPECT_FLOAT_EQ(player->DameBonus, c.playerDamage);
    EXPECT_EQ(bus->MaxHp, c.maxHp);
    EXPECT_EQ(bus->DamageBonus, c.busDamage);
}

INSTANTIATE_TEST_SUITE_P(Rolls, TryOutRoll,
                         testing::Values(RollCase{"HpPlus50", 0, "HP + 50", RandomBonusStatType::HP50, 150, 0.f, 0},
                                         RollCase{"HpPlus100", 1, "HP + 100", RandomBonusStatType::HP100, 200, 0.f, 0},
                                         RollCase{"DamagePlus50", 2, "DMG + 50%", RandomBonusStatType::DMG50, 100, 1.5f, 3},
                                         RollCase{"DamagePlus100", 3, "DMG + 100%", RandomBonusStatType::DMG100, 100, 3.f, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace missiontest
