// The hat boss: hat and pistol in turn at their animation events, the hat's 5 damage or its return as
// the allied hat in the player's spin, the stacking stun, the late time stop, and one death that wins
// level 11.
#include "WalkerBossFixture.h"

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "game/bosses/HatBossHealth.h"
#include "game/bosses/HealtBarHat.h"

namespace bosstest {
namespace {

class HatBossTest : public WalkerBossTest {
protected:
    // First frame each shot was seen, in game time; by handle, as a new shot may take a spent one's memory.
    void Watch(std::map<std::string, std::vector<double>>& seen, std::set<uint64_t>& known) {
        // known keeps the shots already seen, so only the first sighting stores a time. The name
        // is tested first, which keeps other objects out of the set.
        world.ForEachObject([&](const eng::GameObject& o) {
            const eng::HandleId id = o.Self().Id();
            // The index goes in the upper 32 bits and the generation in the lower: index 5,
            // generation 2 gives 21474836482. The cast comes before the shift because shifting a
            // 32-bit value by 32 is undefined.
            if ((o.Name() == "BossHat" || o.Name() == "Bullet") && known.insert((uint64_t(id.index) << 32) | id.generation).second)
                seen[o.Name()].push_back(world.time().time);
        });
    }
    Level11Controller* Mission() { return world.FindObjectOfType<Level11Controller>().Get(); }
};

TEST_F(HatBossTest, ThrowsTheHatThenFiresThePistolEachAtItsEventWithAPauseBetween) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 8.f});
    player->IsInvincible = true;   // the shots land; only their timing is watched here
    auto boss = SpawnHatBoss({0.f, 0.f, 0.f}, player);
    std::map<std::string, std::vector<double>> seen;
    std::set<uint64_t> known;
    const double start = world.time().time;
    // Counted from the start, the hats are due at about 0.2, 2.2 and 4.2 s and the shots at 1.1
    // and 3.1 s. The next shot would come at 5.1 s, so 4.5 s holds three hats and two shots.
    for (int i = 0; i < int(4.5f / kFrame); ++i) {
        Step();
        Watch(seen, known);
    }
    ASSERT_EQ(seen["BossHat"].size(), 3u);
    ASSERT_EQ(seen["Bullet"].size(), 2u);
    // the hat 0.2 s into its throw; after the 1 s pause the pistol, its shot 0.1 s into its clip; and so on
    const auto& hats = seen["BossHat"];
    const auto& shots = seen["Bullet"];
    EXPECT_NEAR(hats[0] - start, 0.2 + kFrame, 0.04);
    // The pause runs from the start of one attack to the start of the next. Hat to shot is 1 - 0.2
    // + 0.1 = 0.9 s; shot to hat is 1 - 0.1 + 0.2 = 1.1 s.
    EXPECT_NEAR(shots[0] - hats[0], 0.9, 0.05);
    EXPECT_NEAR(hats[1] - shots[0], 1.1, 0.05);
    EXPECT_NEAR(shots[1] - hats[1], 0.9, 0.05);
    EXPECT_NEAR(hats[2] - shots[1], 1.1, 0.05);
    EXPECT_NEAR(boss->transform().Position().x, 0.f, 1e-3f) << "it stands to throw and shoot";
}

TEST_F(HatBossTest, OutOfRangeItChasesAndWithNoHealthItStopsAttacking) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 16.f});
    auto boss = SpawnHatBoss({0.f, 0.f, 0.f}, player);
    StepSeconds(1.f);
    EXPECT_GT(boss->transform().Position().z, 1.f) << "in sight, out of range: it closes in";
    EXPECT_FALSE(boss->alreadyAttacked);
    StepSeconds(1.f);
    EXPECT_TRUE(boss->alreadyAttacked) << "and throws once in range";
    // It stands 6.3 m from the player, closer than the 8 m at which it throws in the other tests,
    // so only its health holds it back. The value is set directly, not by a hit, so no death
    // begins and the boss is still there to check.
    auto idle = SpawnHatBoss({6.f, 0.f, 14.f}, player, [](HatBoss& b) { b.health = -1.f; });
    StepSeconds(2.f);
    EXPECT_FALSE(idle->alreadyAttacked) << "health at or below 0: no attack";
}

struct ParryCase {
    const char* name;
    bool spinning;
    float playerHealth;      // after the hat
    bool bossDies;           // by the allied hat
    friend std::ostream& operator<<(std::ostream& out, const ParryCase& c) { return out << c.name; }
};
class HatParry : public HatBossTest, public testing::WithParamInterface<ParryCase> {};

// Returned, the hat's 300 exceeds the boss's 200 health and kills it; not returned, it costs the
// player 5 and leaves the boss at 200.
TEST_P(HatParry, TheHatHurtsUnlessItMeetsTheSpinWhichSendsItBackFor300) {
    const auto& c = GetParam();
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 8.f});
    player->transform().SetRotation(eng::math::LookRotation({0.f, 0.f, -1.f}));   // facing the boss
    GiveReturnThrow(*player);
    // With the usual 1 s pause a pistol shot would be due at about 1.1 s, close to the end of this
    // run; 10 s leaves the hat as the one cause of lost health.
    auto boss = SpawnHatBoss({0.f, 0.f, 0.f}, player, [](HatBoss& b) { b.timeBetweenAttacks = 10.f; });
    eng::Ref<HealtBarHat> slider;
    {
        auto& ui = Make("Slider");
        // Inactive until obj and MaxVida are set, so that the component does not start up with
        // them unset.
        ui.SetActive(false);
        ui.AddComponent<eng::Slider>();
        slider = ui.AddComponent<HealtBarHat>();
        slider->obj = boss->Object();
        slider->MaxVida = 200.f;
        ui.SetActive(true);
    }
    Step();                          // the player's first frame clears his spin
    player->Spinning = c.spinning;   // as his melee attack holds it for half a second
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(player->Health, c.playerHealth);
    EXPECT_FALSE(world.Find("BossHat")) << "spent on the player either way";
    EXPECT_EQ(bool(boss), !c.bossDies);
    if (c.bossDies) {
        ASSERT_TRUE(Mission());
        EXPECT_TRUE(Mission()->hasWon) << "the death told level 11 typed";
        EXPECT_EQ(Progress("kills"), 1);
        EXPECT_EQ(Count("Gib"), 12) << "a blow's death: two sets of gibs, no explosion";
        EXPECT_EQ(Count("Explosion"), 0);
        EXPECT_FALSE(slider) << "the slider reads the gone boss as dead and removes itself";
    } else {
        EXPECT_FLOAT_EQ(boss->health, 200.f);
        EXPECT_FALSE(Mission()->hasWon);
    }
}
INSTANTIATE_TEST_SUITE_P(Parry, HatParry,
                         testing::Values(ParryCase{"NotSpinning", false, 95.f, false}, ParryCase{"Spinning", true, 100.f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HatBossTest, AnAlliedHatThatLeavesItAbove0OnlyLowersItsHealthAndTheBarHearsIt) {
    auto player = SpawnPlayer({0.f, 0.f, 30.f});
    // Raised from the usual 200 so that 300 leaves 150; at 200 the same call would kill.
    auto boss = SpawnHatBoss({0.f, 0.f, 0.f}, player, [](HatBoss& b) { b.health = 450.f; });
    std::vector<std::pair<float, float>> heard;
    auto sub = boss->OnHealthChanged.Subscribe([&](float o, float n) { heard.emplace_back(o, n); });
    boss->TakeAlliedHat(300.f);
    Step();
    EXPECT_FLOAT_EQ(boss->health, 150.f);
    EXPECT_TRUE(boss);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0].second, 150.f);
    EXPECT_FALSE(boss->hitFlash->Flashing()) << "its own hat does not flash it";
}

TEST_F(HatBossTest, StunsStackAndCountAndAStunnedBossNeitherThrowsNorShoots) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 8.f});
    auto boss = SpawnHatBoss({0.f, 0.f, 0.f}, player);
    boss->StunByPedo(1.f);
    boss->StunByPedo(1.f);
    EXPECT_EQ(Progress("stuns"), 2);
    // The two stuns end at about 2 s. The second check, at 2.4 s, also leaves time for the 0.2 s
    // from the start of a throw to its hat.
    StepSeconds(1.9f);
    EXPECT_TRUE(boss->stuneado) << "the second second adds to the first";
    EXPECT_FALSE(world.Find("BossHat"));
    StepSeconds(0.5f);
    EXPECT_FALSE(boss->stuneado);
    EXPECT_FLOAT_EQ(boss->agent->speed, boss->defaultSpeed);
    EXPECT_TRUE(world.Find("BossHat")) << "awake again, it throws: the hat is on its way";
}

TEST_F(HatBossTest, FreezesOneFrameAfterTheClockAndItsPauseRunsOutMeanwhile) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 8.f});
    player->IsInvincible = true;
    auto boss = SpawnHatBoss({0.f, 0.f, 0.f}, player);
    Step();
    ASSERT_TRUE(boss->alreadyAttacked);
    player->OnClockSkillStart.Raise();
    EXPECT_FALSE(boss->isTimeStop) << "not in the frame of the start";
    // The stop is taken up in this frame. Where the boss of BossScript_test.cpp has its animator
    // disabled at once, this one has its animator's speed set to 0.
    Step();
    EXPECT_TRUE(boss->isTimeStop);
    EXPECT_FLOAT_EQ(boss->animator->speed, 0.f);
    // Long enough for both the 0.2 s to the throw's event and the 1 s pause. The event depends on
    // the frozen animator and the pause does not, so the hat stays out while the pause ends.
    StepSeconds(1.5f);
    EXPECT_FALSE(world.Find("BossHat")) << "the throw's event never came";
    EXPECT_FALSE(boss->alreadyAttacked) << "the pause ended on time during the stop";
    player->OnClockSkillEnd.Raise();
    EXPECT_FALSE(boss->isTimeStop);
    EXPECT_FLOAT_EQ(boss->animator->speed, 1.f);
    StepSeconds(0.4f);
    EXPECT_TRUE(world.Find("Bullet") || world.Find("BossHat")) << "released, it fights on";
}

struct DeathCase {
    const char* name;
    bool byHit;
    int gibs, explosions;
    friend std::ostream& operator<<(std::ostream& out, const DeathCase& c) { return out << c.name; }
};
class HatDeath : public HatBossTest, public testing::WithParamInterface<DeathCase> {};

TEST_P(HatDeath, TwoLethalHitsInOneFrameWinTheLevelOnceAndCountOnce) {
    const auto& c = GetParam();
    auto player = SpawnPlayer({0.f, 0.f, 30.f});
    auto boss = SpawnHatBoss({0.f, 0.f, 0.f}, player, [](HatBoss& b) { b.health = 10.f; });
    Step();
    // The first hit is already lethal, 20 on 10 health, and no Step runs in between, so the second
    // meets a boss whose death is pending. It must not add remains, a kill or a win.
    for (int i = 0; i < 2; ++i)
        if (c.byHit) boss->TakeDamageByHit(20.f);
        else boss->TakeDamage(20);
    EXPECT_TRUE(boss) << "the death is deferred";
    Step(2);
    EXPECT_FALSE(boss);
    EXPECT_EQ(Count("Gib"), c.gibs);
    EXPECT_EQ(Count("Explosion"), c.explosions);
    EXPECT_EQ(Progress("kills"), 1);
    EXPECT_TRUE(Mission()->hasWon);
}
INSTANTIATE_TEST_SUITE_P(Deaths, HatDeath,
                         testing::Values(DeathCase{"Explosion", false, 6, 1}, DeathCase{"Blow", true, 12, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HatBossTest, WithoutItsLevelControllerItLogsOnceAndStillDies) {
    auto player = SpawnPlayer({0.f, 0.f, 30.f});
    auto boss = SpawnHatBoss({0.f, 0.f, 0.f}, player, [](HatBoss& b) {
        b.health = 10.f;
        b.Level11Controller = {};
    });
    // Opened before the hits so that it catches what they log. One line from two lethal hits shows
    // that the death ran once, and the kill counts even with no mission to tell.
    eng::LogCapture log;
    boss->TakeDamage(20);
    boss->TakeDamage(20);
    Step(2);
    EXPECT_FALSE(boss);
    EXPECT_EQ(log.Count("no Level11Controller"), 1);
    EXPECT_EQ(Progress("kills"), 1);
}

TEST_F(HatBossTest, TheCaptionNamesItAndShowsTheOpeningMessageFor15Seconds) {
    auto player = SpawnPlayer({0.f, 0.f, 30.f});
    auto boss = SpawnHatBoss({0.f, 0.f, 0.f}, player);
    auto& ui = Make("Caption");
    auto text = Make("Text", &ui.transform()).AddComponent<eng::Text>();
    auto& message = Make("Message", &ui.transform());
    // Hidden here, so that finding it active later proves the caption showed it.
    message.SetActive(false);
    auto caption = ui.AddComponent<HatBossHealth>();
    caption->obj = boss->Object();
    caption->caption = text;
    caption->mensajeInicio = message.Self();
    Step();
    EXPECT_EQ(text->text, "Hat Aficionado: ");
    EXPECT_EQ(caption->boss.Get(), boss.Get());
    EXPECT_TRUE(message.ActiveSelf());
    // The waits of 14.8 s and 0.3 s put the two checks on either side of the 15 s.
    StepSeconds(14.8f);
    EXPECT_TRUE(message.ActiveSelf());
    StepSeconds(0.3f);
    EXPECT_FALSE(message.ActiveSelf());
}

} // namespace
} // namespace bosstest
