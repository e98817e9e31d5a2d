// The level-2 boss: its decision cycle by range and cooldown, the strike and the leap through the
// model's animation events, its damage intake and single death, the fart in the air, the time stop.
#include "BossFixture.h"

namespace bosstest {
namespace {

// ------------------------------------------------------------------------------------ decision cycle

struct CycleCase {
    // gtest makes this name part of the test's name, so it must be unique in its list and hold
    // only letters, digits and underscores.
    const char* name;
    float distance;         // m from the boss, straight ahead
    float sight;            // m
    float wait;             // s before looking
    bool strikes, leaps;
    // gtest prints a failing case through this operator; without it the report would show the
    // struct's raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const CycleCase& c) { return out << c.name; }
};
class DecisionCycle : public BossTest, public testing::WithParamInterface<CycleCase> {};

TEST_P(DecisionCycle, StrikesInsideSixLeapsInsideFiftyOnceTheCooldownsAllow) {
    const CycleCase& c = GetParam();
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, c.distance});
    auto boss = SpawnBeatrice({0.f, 0.f, 0.f}, player);
    boss->SightRange = c.sight;
    bool struck = false, leapt = false;
    const int frames = int(c.wait / kFrame);
    for (int i = 0; i < frames; ++i) {
        Step();
        // Latched with or, because an attack may begin and end inside the run; reading the flags
        // once after the loop would miss a strike already over.
        struck = struck || boss->IsAttacking;
        leapt = leapt || boss->isJumping;
    }
    EXPECT_EQ(struck, c.strikes);
    EXPECT_EQ(leapt, c.leaps);
}

// At 20 m the runs of 1.9 s and 2.2 s bracket the 2 s before the first leap. The last two rows
// separate the limits: 20 m is within leap range but beyond a sight of 10 m, while 55 m is within
// a sight of 80 m but beyond the leap's 50 m.
INSTANTIATE_TEST_SUITE_P(Ranges, DecisionCycle, testing::Values(
    CycleCase{"CloseIsStruckAtOnce", 4.f, 60.f, 0.5f, true, false},
    CycleCase{"MidRangeWaitsForTheFirstLeap", 20.f, 60.f, 1.9f, false, false},
    CycleCase{"MidRangeIsLeaptOnAfterTwoSeconds", 20.f, 60.f, 2.2f, false, true},
    CycleCase{"OutOfSightIsLeftAlone", 20.f, 10.f, 3.f, false, false},
    CycleCase{"BeyondFiftyIsNotLeaptOn", 55.f, 80.f, 3.f, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The waits add up from the strike: its hit has landed by 0.3 s, the boss is free by 1.0 s,
// nothing new has landed at 1.8 s, and by 2.3 s the second hit is in. Changing one wait shifts
// every check after it.
TEST_F(BossTest, AStrikeHitsForTenThroughItsEventIgnoresTheParryAndWaitsForItsCooldown) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 2.f});
    auto boss = SpawnBeatrice({0.f, 0.f, 0.f}, player);
    Step(2);
    player->Spinning = true;   // the melee parry window does not shield from this boss
    ASSERT_TRUE(boss->IsAttacking);
    EXPECT_FLOAT_EQ(player->Health, 100.f) << "the hit waits for the animation's event";
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(player->Health, 90.f);
    EXPECT_GT(player->hitOffset.z, 0.f) << "pushed away from the boss";
    StepSeconds(0.7f);
    EXPECT_FALSE(boss->IsAttacking) << "0.9 s after the strike it is free again";
    StepSeconds(0.8f);
    EXPECT_FLOAT_EQ(player->Health, 90.f) << "no second strike before the 2 s cooldown";
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(player->Health, 80.f);
}

TEST_F(BossTest, AfterTheWinItKeepsFacingThePlayerButNeverAttacks) {
    BuildNav();
    auto player = SpawnPlayer({3.f, 0.f, 0.f});
    auto boss = SpawnBeatrice({0.f, 0.f, 0.f}, player);
    Step();
    // The strike begun in the first frame is still waiting for its event here. Over the next 120
    // frames it must not land, nor may a new one do so.
    boss->StopTargetingPlayer();
    boss->ResetAttack();
    Step(120);
    EXPECT_FLOAT_EQ(player->Health, 100.f) << "not even the strike begun before the win lands";
    // The player is on +x, so Forward().x is the cosine of the angle between the boss's facing and
    // him; 0.9 allows about 26 degrees.
    EXPECT_GT(boss->transform().Forward().x, 0.9f) << "it still turns to him";
}

// ------------------------------------------------------------------------------------ leap

TEST_F(BossTest, ALeapMarksTheLandingLandsThereAndHurtsThePlayerWithinFourOnce) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 15.f});
    auto boss = SpawnBeatrice({0.f, 0.f, 0.f}, player);
    StepSeconds(2.1f);
    ASSERT_TRUE(boss->isJumping);
    StepSeconds(0.15f);
    ASSERT_TRUE(boss->jumpRange) << "the marker is down from the leap's event";
    EXPECT_NEAR(boss->jumpRange->transform().Position().x, 0.f, 0.01f);
    EXPECT_NEAR(boss->jumpRange->transform().Position().z, 15.f, 0.01f);
    // A handle of its own to the marker object, independent of what the boss does with jumpRange;
    // it reads false once that object is gone.
    const eng::ObjectRef marker = boss->jumpRange;
    StepSeconds(0.6f);
    const float midway = boss->transform().Position().z;
    // The bounds, 3 to 13 of the 15 m, prove a glide: a boss still at its start or already at the
    // marker would fall outside them.
    EXPECT_GT(midway, 3.f);
    EXPECT_LT(midway, 13.f);
    StepSeconds(0.7f);
    EXPECT_FALSE(boss->isJumping);
    EXPECT_NEAR(boss->transform().Position().z, 15.f, 0.05f);
    EXPECT_FALSE(marker) << "the marker goes at the landing";
    EXPECT_FLOAT_EQ(player->Health, 65.f);
    EXPECT_TRUE(boss->JumpDamagedPlayer);
}

TEST_F(BossTest, ALeapLandingMoreThanFourAwayHurtsNobody) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 15.f});
    auto boss = SpawnBeatrice({0.f, 0.f, 0.f}, player);
    StepSeconds(2.25f);
    ASSERT_TRUE(boss->isJumping);
    player->SetEnabled(false);
    // This is 6 m to the side of the marker at (0, 0, 15), beyond the landing's reach of 4 m. He
    // moves at 2.25 s, when the marker is already down; moved before that, he could be aimed at in
    // his new place.
    player->transform().SetPosition({6.f, 0.f, 15.f});   // side-steps the marker
    StepSeconds(1.4f);
    EXPECT_FALSE(boss->isJumping);
    EXPECT_FLOAT_EQ(player->Health, 100.f);
}

TEST_F(BossTest, AClockStopMidLeapHoldsItInTheAirAndTheGlideGoesOnAfter) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 15.f});
    auto boss = SpawnBeatrice({0.f, 0.f, 0.f}, player);
    StepSeconds(2.7f);
    ASSERT_TRUE(boss->isJumping);
    player->OnClockSkillStart.Raise();
    EXPECT_TRUE(boss->IsTimeStop) << "at once, in the same frame";
    const eng::vec3 held = boss->transform().Position();
    StepSeconds(1.f);
    EXPECT_NEAR(glm::distance(boss->transform().Position(), held), 0.f, 1e-4f);
    EXPECT_TRUE(boss->isJumping);
    player->OnClockSkillEnd.Raise();
    // Counts the frames from release to landing. If the leap never ended, the limit of 120 would
    // stop the loop and the time check below would fail, instead of the test hanging.
    int frames = 0;
    while (boss->isJumping && frames++ < 120) Step();
    // About 0.5 s of the 1.2 s glide was flown before the stop, which leaves 0.7 s. A glide begun
    // anew would take 1.2 s, and one that counted the stopped second would end at once; both miss
    // the 0.1 s margin.
    EXPECT_NEAR(frames * kFrame, 1.2f - 0.5f, 0.1f) << "the rest of the glide, no more";
    EXPECT_NEAR(boss->transform().Position().z, 15.f, 0.05f);
}

TEST_F(BossTest, AFartInTheAirDoesNothingAndOnTheGroundStunsAndCounts) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 15.f});
    auto boss = SpawnBeatrice({0.f, 0.f, 0.f}, player);
    StepSeconds(2.25f);
    ASSERT_TRUE(boss->isJumping);
    boss->StunByPedo(2.f);
    EXPECT_FALSE(boss->IsStunning);
    EXPECT_EQ(Progress("stuns"), 0);
    StepSeconds(1.5f);
    ASSERT_FALSE(boss->isJumping);
    boss->StunByPedo(1.f);
    boss->StunByPedo(1.f);
    EXPECT_TRUE(boss->IsStunning);
    EXPECT_EQ(Progress("stuns"), 2) << "every stun call counts, also one that lengthens";
    // The sum is 1 + 1 - kFrame. No Step runs after the two calls, so the current frame is already
    // taken off. A second call that restarted the time would leave about 1 s.
    EXPECT_NEAR(boss->stunTimeLeft, 2.f - kFrame, 1e-4f) << "the second second adds to the first";
}

// ------------------------------------------------------------------------------------ time stop

TEST_F(BossTest, FreezesAtOnceAndTheEndOfTheStopClearsItsAttack) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 2.f});
    auto boss = SpawnBeatrice({0.f, 0.f, 0.f}, player);
    Step(2);
    ASSERT_TRUE(boss->IsAttacking);
    auto animator = world.Find("Beatrice/Model")->GetComponent<eng::Animator>();
    player->OnClockSkillStart.Raise();
    EXPECT_TRUE(boss->IsTimeStop);
    EXPECT_FALSE(animator->Enabled()) << "the pose freezes at once";
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(player->Health, 100.f) << "a frozen strike never lands";
    player->OnClockSkillEnd.Raise();
    EXPECT_FALSE(boss->IsTimeStop);
    // The stopped strike is dropped, not resumed, and this happens in the raise itself, with no
    // Step in between.
    EXPECT_FALSE(boss->IsAttacking);
    EXPECT_TRUE(animator->Enabled());
    EXPECT_FALSE(boss->Agent->isStopped) << "the end of the stop frees its feet";
}

// ------------------------------------------------------------------------------------ damage and death

struct IntakeCase {
    const char* name;
    // A plain function pointer, so the rows' lambdas may not capture anything. It lets one test
    // body drive intake methods that take different argument types.
    void (*hit)(BossScript&, int);
    bool blood;
    friend std::ostream& operator<<(std::ostream& out, const IntakeCase& c) { return out << c.name; }
};
class Intake : public BossTest, public testing::WithParamInterface<IntakeCase> {};

TEST_P(Intake, LowersHealthTellsTheBarFlashesAndDiesOnceWithOneReport) {
    const IntakeCase& c = GetParam();
    auto player = SpawnPlayer({0.f, 0.f, 30.f});
    auto boss = SpawnBeatrice({0.f, 0.f, 0.f}, player);
    boss->BloodEffect = MakePrefab("Blood", eng::Json::parse(R"({"name": "Blood"})"));
    int deaths = 0;
    // The event is static, so it is shared by all bosses and outlives this test. The subscription
    // is declared after the counter its lambda refers to and is therefore destroyed before it.
    auto death = BossScript::OnEnemyDeath.Subscribe([&] { ++deaths; });
    std::vector<std::pair<float, float>> changes;
    auto bar = boss->OnHealthChanged.Subscribe([&](float o, float n) { changes.emplace_back(o, n); });
    Step();
    c.hit(*boss, 30);
    EXPECT_EQ(changes, (std::vector<std::pair<float, float>>{{100.f, 70.f}}));
    EXPECT_TRUE(boss->hitFlash->Flashing());
    EXPECT_EQ(Count("Blood"), c.blood ? 1 : 0);
    c.hit(*boss, 80);   // lethal
    c.hit(*boss, 80);   // and again in the same frame
    EXPECT_FALSE(boss->IsDead()) << "the death waits for the next scheduler pass";
    Step();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(Level2Won()) << "the mission heard of the death";
    EXPECT_EQ(Progress("kills"), 1);
    EXPECT_EQ(changes.size(), 3u) << "every hit notifies the bar, also after the lethal one";
    Step();
    EXPECT_FALSE(boss) << "gone";
}

INSTANTIATE_TEST_SUITE_P(Operations, Intake, testing::Values(
    IntakeCase{"Explosion", [](BossScript& b, int d) { b.TakeDamage(d); }, false},
    IntakeCase{"BombRemote", [](BossScript& b, int d) { b.TakeDamageByBombRemoteControl(d); }, false},
    IntakeCase{"Hit", [](BossScript& b, int d) { b.TakeDamageByHit(float(d)); }, true},
    IntakeCase{"Chainsaw", [](BossScript& b, int d) { b.TakeDamageByChainsaw(d); }, true},
    IntakeCase{"Hat", [](BossScript& b, int d) { b.TakeDamageByHat(d); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// HatBoss_test.cpp has a DeathCase with other members; the unnamed namespaces keep the two types
// apart.
struct DeathCase {
    const char* name;
    void (*kill)(BossScript&);
    int gibs;
    friend std::ostream& operator<<(std::ostream& out, const DeathCase& c) { return out << c.name; }
};
class Deaths : public BossTest, public testing::WithParamInterface<DeathCase> {};

// In mid-leap the landing that would remove the marker and deal the damage never comes, so the
// death has to take the marker away itself.
TEST_P(Deaths, LeaveTheirRemainsAndTakeTheMarkerOfALeapInTheAir) {
    const DeathCase& c = GetParam();
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 15.f});
    auto boss = SpawnBeatrice({0.f, 0.f, 0.f}, player);
    StepSeconds(2.3f);
    ASSERT_TRUE(boss->jumpRange);
    const eng::ObjectRef marker = boss->jumpRange;
    c.kill(*boss);
    Step(2);
    EXPECT_EQ(Count("Gib"), c.gibs);
    EXPECT_FALSE(marker);
    EXPECT_FALSE(boss);
    EXPECT_TRUE(Level2Won());
    EXPECT_FLOAT_EQ(player->Health, 100.f) << "a boss that died in the air hurts nobody";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Deaths, testing::Values(
    DeathCase{"Explosion", [](BossScript& b) { b.TakeDamage(200); }, 6},
    DeathCase{"Hit", [](BossScript& b) { b.TakeDamageByHit(200.f); }, 6},
    DeathCase{"CutInTwo", [](BossScript& b) { b.DestroyByChain(); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Win and removal come apart here: the mission is won within two frames while the body stays about
// a second more. A boss object that still exists therefore does not mean an unfinished level.
TEST_F(BossTest, AHitDeathWithItsAnimationKeepsTheBodyForASecondWithoutGibs) {
    auto player = SpawnPlayer({0.f, 0.f, 30.f});
    auto boss = SpawnBeatrice({0.f, 0.f, 0.f}, player);
    boss->PlayDieAnimationOnDeath = true;
    Step();
    boss->TakeDamageByHit(150.f);
    Step(2);
    EXPECT_TRUE(boss) << "still there";
    EXPECT_EQ(Count("Gib"), 0);
    EXPECT_TRUE(Level2Won());
    StepSeconds(1.1f);
    EXPECT_FALSE(boss);
}

} // namespace
} // namespace bosstest
