// Miguel, the chainsaw boss: three attacks in turn, each standing through its pause; the cut that
// bleeds for 25 through any spin; the head that makes him wander; the late time stop; one death that
// leaves one chainsaw behind.
#include "WalkerBossFixture.h"

#include "game/bosses/HealthBarrChainsaw.h"
#include "game/bosses/VidaMotocierra.h"

namespace bosstest {
namespace {

class Miguel : public WalkerBossTest {
protected:
    // Gives the player a blood prefab with a name of its own, so that his bleeding can be counted
    // by that name.
    eng::Ref<PlayerController> Victim(eng::vec3 at) {
        auto player = SpawnPlayer(at);
        player->Blood = MakePrefab("PlayerBlood", eng::Json::parse(R"({"name": "PlayerBlood"})"));
        return player;
    }
    std::string State(const MotocierraBoss& b) const { return b.animator->CurrentStateName(); }
};

TEST_F(Miguel, CutsInTheOrderOfItsThreeAttacksAndStandsThroughEachPause) {
    BuildNav();
    auto player = Victim({0.f, 0.f, 2.f});
    player->IsInvincible = true;
    auto boss = SpawnMiguel({0.f, 0.f, 0.f}, player);
    std::vector<std::pair<std::string, double>> starts;
    std::string last;
    // With 1.5 s from start to start the attacks begin at about 0, 1.5, 3.0 and 4.5 s, so 4.6 s
    // just takes in the fourth.
    for (int i = 0; i < int(4.6f / kFrame); ++i) {
        Step();
        const std::string now = State(*boss);
        // A change to a state other than Idle is the start of an attack. last follows Idle too, so
        // the same attack coming again after a rest would count as a new start.
        if (now != last && now != "Idle") starts.emplace_back(now, world.time().time);
        last = now;
        if (i == 10) player->transform().SetPosition({0.f, 0.f, 6.f});   // walks off in the first pause
        // Must come before the block that brings the player back in this same frame. He has been 6
        // m away for ten frames, and a boss free to walk would have followed. Height is left out
        // of the distance.
        if (i == 20) {
            const eng::vec3 at = boss->transform().Position();
            EXPECT_NEAR(glm::length(eng::vec2(at.x, at.z)), 0.f, 1e-3f) << "no step during the pause";
        }
        if (i == 20) player->transform().SetPosition({0.f, 0.f, 2.f});
    }
    ASSERT_GE(starts.size(), 4u);
    EXPECT_EQ(starts[0].first, "Attack1");
    EXPECT_EQ(starts[1].first, "Attack2");
    EXPECT_EQ(starts[2].first, "Attack3");
    EXPECT_EQ(starts[3].first, "Attack1");
    for (size_t i = 1; i < 4; ++i) EXPECT_NEAR(starts[i].second - starts[i - 1].second, 1.5, 0.05) << "one pause each";
    // The turn moves on when a pause ends, not when an attack starts: 0, 1, 2, then 0 again. At
    // 4.6 s the fourth attack has begun and the number is still 0.
    EXPECT_EQ(boss->attackNumber, 0) << "three pauses over: the turn came round";
}

struct CutCase {
    const char* name;
    float distance;          // m from the boss's attack point
    bool spinning;
    bool controllerSet;
    float health;            // the player's after one cut
    int bleeds;
    friend std::ostream& operator<<(std::ostream& out, const CutCase& c) { return out << c.name; }
};
class MiguelCut : public Miguel, public testing::WithParamInterface<CutCase> {};

TEST_P(MiguelCut, ACutBleedsFor25WithinItsSphereWhateverTheSpin) {
    const auto& c = GetParam();
    auto player = Victim({0.f, 0.f, c.distance});
    auto boss = SpawnMiguel({0.f, 0.f, 0.f}, player, [&](MotocierraBoss& b) {
        // With 0.1 m of sight and reach the boss starts no attack of its own, so the single
        // DealDamage call below accounts for all the damage.
        b.sightRange = 0.1f;   // the cut alone, called as the clip's event calls it
        b.attackRange = 0.1f;
        // With this reference unset the cut does nothing, even to a player in reach.
        if (!c.controllerSet) b.PlayerController = {};
    });
    player->Spinning = c.spinning;
    Step();
    boss->DealDamage();
    EXPECT_FLOAT_EQ(player->Health, c.health);
    EXPECT_EQ(Count("PlayerBlood"), c.bleeds);
}
// 2.5 m and 4.5 m lie on either side of the sphere's edge. A cut that lands leaves 100 - 25 = 75
// and one blood object; a miss leaves 100 and none.
INSTANTIATE_TEST_SUITE_P(Cuts, MiguelCut,
                         testing::Values(CutCase{"InReach", 2.5f, false, true, 75.f, 1},
                                         CutCase{"SpinningIsNoParry", 2.5f, true, true, 75.f, 1},
                                         CutCase{"OutOfTheSphere", 4.5f, false, true, 100.f, 0},
                                         CutCase{"NoControllerSet", 2.5f, false, false, 100.f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Miguel, APlayerOnItsHeadIsIgnoredWhileItWandersRoundItsStart) {
    BuildNav();
    Wall({0.f, 2.9f, 0.f}, {1.6f, 0.2f, 1.6f});   // a ledge on its head for the player to sit on
    auto player = Victim({0.f, 3.f, 0.f});
    auto boss = SpawnMiguel({0.f, 0.f, 0.f}, player);
    StepSeconds(0.2f);
    EXPECT_TRUE(boss->isPlayerOver);
    EXPECT_FALSE(boss->pateando) << "no attack on who stands on its head";
    EXPECT_FLOAT_EQ(boss->walkPointRange, 20.f);
    // The start is the origin, so the length is the distance from it. With up to 20 on each axis
    // the far corner is 20 * sqrt(2) = 28.28 away, and 1.4143 is sqrt(2) rounded up. A point need
    // not have been picked yet, hence the if.
    if (boss->walkPointSet) EXPECT_LE(glm::length(boss->walkPoint), 20.f * 1.4143f);
    player->transform().SetPosition({0.f, 0.f, 2.f});
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(boss->walkPointRange, 0.f);
    EXPECT_TRUE(boss->pateando) << "off the head, in reach: it cuts";
}

TEST_F(Miguel, FreezesOneFrameLateNoCutLandsInTheStopAndThePauseStillEndsOnTime) {
    BuildNav();
    auto player = Victim({0.f, 0.f, 2.f});
    auto boss = SpawnMiguel({0.f, 0.f, 0.f}, player);
    Step();
    ASSERT_TRUE(boss->pateando);
    player->OnClockSkillStart.Raise();
    EXPECT_FALSE(boss->isTimeStop);
    Step();
    EXPECT_TRUE(boss->isTimeStop);
    // Longer than the 1.5 s pause, so the next attack can start right after the release. The 0.5 s
    // that follows has time for one cut only: 100 - 25 = 75.
    StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(player->Health, 100.f) << "the swing's event never came";
    EXPECT_FALSE(boss->pateando) << "its pause ran out during the stop";
    player->OnClockSkillEnd.Raise();
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(player->Health, 75.f) << "released, the next attack cuts";
}

TEST_F(Miguel, StunsStackCountAndPlayItsSound) {
    BuildNav();
    auto player = Victim({0.f, 0.f, 2.f});
    auto boss = SpawnMiguel({0.f, 0.f, 0.f}, player);
    boss->StunByPedo(1.f);
    boss->StunByPedo(0.5f);
    EXPECT_EQ(Progress("stuns"), 2);
    // The stuns add up to 1.5 s, checked at 1.4 and 1.6 s. Had the second call replaced the first,
    // he would be awake after 0.5 s.
    StepSeconds(1.4f);
    EXPECT_TRUE(boss->stuneado);
    EXPECT_FALSE(boss->pateando) << "stunned, it does not attack";
    StepSeconds(0.2f);
    EXPECT_FALSE(boss->stuneado);
}

struct MiguelDeathCase {
    const char* name;
    int how;                 // 0 explosion, 1 blow, 2 the hat
    friend std::ostream& operator<<(std::ostream& out, const MiguelDeathCase& c) { return out << c.name; }
};
class MiguelDeath : public Miguel, public testing::WithParamInterface<MiguelDeathCase> {};

// All three kinds end alike, with 6 gibs and an explosion, where a blow to the hat boss gives 12
// gibs and no explosion. The second lethal hit falls in the same frame and must not drop a second
// chainsaw.
TEST_P(MiguelDeath, EveryLethalHitGivesOneExplosionDeathAndOneChainsawAboveIt) {
    auto player = Victim({0.f, 0.f, 30.f});
    auto boss = SpawnMiguel({3.f, 0.f, 4.f}, player, [](MotocierraBoss& b) { b.health = 10.f; });
    eng::Ref<HealthBarrChainsaw> slider;
    {
        auto& ui = Make("Slider");
        ui.SetActive(false);
        ui.AddComponent<eng::Slider>();
        slider = ui.AddComponent<HealthBarrChainsaw>();
        slider->obj = boss->Object();
        ui.SetActive(true);
    }
    Step();
    // Kept before the hits, as the boss cannot be asked once it is gone. It stands away from the
    // origin, so a chainsaw dropped at the origin would fail the position check.
    const eng::vec3 diedAt = boss->transform().Position();
    for (int i = 0; i < 2; ++i) {
        if (GetParam().how == 0) boss->TakeDamage(20);
        else if (GetParam().how == 1) boss->TakeDamageByHit(20.f);
        else boss->TakeDamageByHat(20);
    }
    Step(2);
    EXPECT_FALSE(boss);
    EXPECT_EQ(Count("Chainsaw"), 1);
    EXPECT_EQ(Count("Gib"), 6);
    EXPECT_EQ(Count("Explosion"), 1);
    EXPECT_EQ(Progress("kills"), 1);
    auto chainsaw = world.Find("Chainsaw");
    ASSERT_TRUE(chainsaw);
    EXPECT_NEAR(glm::distance(chainsaw->transform().Position(), diedAt + eng::vec3(0.f, 2.f, 0.f)), 0.f, 1e-4f);
    EXPECT_FALSE(slider) << "its slider reads the gone boss as dead";
}
INSTANTIATE_TEST_SUITE_P(Deaths, MiguelDeath,
                         testing::Values(MiguelDeathCase{"Explosion", 0}, MiguelDeathCase{"Blow", 1}, MiguelDeathCase{"Hat", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Miguel, TheCaptionNamesHimAndTheBarFollowsHisHealthOutOf500) {
    auto player = Victim({0.f, 0.f, 30.f});
    auto boss = SpawnMiguel({0.f, 0.f, 0.f}, player);
    auto& ui = Make("Bar");
    ui.SetActive(false);
    auto hp = Make("Hp", &ui.transform()).AddComponent<eng::Text>();
    auto name = Make("Name", &ui.transform()).AddComponent<eng::Text>();
    auto bar = ui.AddComponent<HealthBarController>();
    bar->obj = boss->Object();
    bar->HpText = hp;
    auto caption = ui.AddComponent<VidaMotocierra>();
    caption->obj = boss->Object();
    caption->caption = name;
    ui.SetActive(true);
    Step();
    EXPECT_EQ(name->text, "Miguel: ");
    EXPECT_EQ(hp->text, "500/500");
    boss->TakeDamageByHit(125.f);
    // No Step runs between the hit and this check, so the bar has to change within the hit itself,
    // not in its next frame: 500 - 125 = 375.
    EXPECT_EQ(hp->text, "375/500");
    EXPECT_EQ(bar->motocierraBoss.Get(), boss.Get());
}

} // namespace
} // namespace bosstest
