// The wheelchair boss: its fixed cycle and its timings, the dash that a spinning player parries, the slam
// that lands under where it hung, the burst from the farthest firing place, the stun, the clock's hold
// one frame late, and the one death that completes the level.
#include "BossFixture.h"

#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "game/bosses/WheelChairBoss.h"
#include "game/missions/Level21Controller.h"

namespace bosstest {
namespace {

// Parsed on the first call and then shared, since the static keeps one controller for each later
// spawn. Attack1 and Attack2 interrupt whatever state is playing, and their clips fall back to
// Roll when they have run to the end (exitTime 1.0). Attack3 is a bool instead: Fire loops for as
// long as it is set, so a burst can last any number of shots.
inline std::shared_ptr<const eng::AnimatorController> RivalAnimator() {
    static const auto controller = [] {
        const eng::Json j = eng::Json::parse(R"({
          "parameters": [{"name": "Attack1", "type": "trigger"}, {"name": "Attack2", "type": "trigger"},
                         {"name": "Attack3", "type": "bool"}],
          "clips": [{"name": "Roll", "length": 1.0, "loop": true}, {"name": "Dash", "length": 0.4},
                    {"name": "Slam", "length": 1.0}, {"name": "Fire", "length": 0.5, "loop": true}],
          "states": [{"name": "Roll"}, {"name": "Dash", "clip": "Dash"}, {"name": "Slam", "clip": "Slam"},
                     {"name": "Fire", "clip": "Fire"}],
          "transitions": [{"from": "any", "to": "Dash", "conditions": [{"parameter": "Attack1"}]},
                          {"from": "any", "to": "Slam", "conditions": [{"parameter": "Attack2"}]},
                          {"from": "Roll", "to": "Fire", "conditions": [{"parameter": "Attack3", "mode": "if"}]},
                          {"from": "Fire", "to": "Roll", "conditions": [{"parameter": "Attack3", "mode": "ifNot"}]},
                          {"from": "Dash", "to": "Roll", "exitTime": 1.0}, {"from": "Slam", "to": "Roll", "exitTime": 1.0}]})");
        std::string error;
        auto c = eng::AnimatorController::FromJson(j, error);
        EXPECT_TRUE(c) << error;
        return std::shared_ptr<const eng::AnimatorController>(c);
    }();
    return controller;
}

// Gives each test a boss built in code, firing places, a shell to fire and a way to step until
// something happens. The tests change the boss's fields after Spawn returns and before the next
// Step, because its first frame may already choose an attack from them.
class Rival : public BossTest {
protected:
    // Built as the template builds it: fields set before the object wakes.
    eng::Ref<WheelChairBoss> Spawn(eng::vec3 at, eng::Ref<PlayerController> player, bool withMission = true) {
        auto& body = Make("Rival");
        body.SetActive(false);
        body.SetTag("Enemy");
        body.SetLayer(kEnemy);
        body.transform().SetPosition(at);
        // The capsule is centred a metre above the origin, so the boss's position is at its feet
        // and its height can be compared with the ground at 0.
        body.AddComponent<eng::CapsuleCollider>()->center = {0.f, 1.f, 0.f};
        body.AddComponent<eng::Rigidbody>()->isKinematic = true;
        // Spawn never hands the agent or the animator to the boss, yet the tests use both through
        // it as soon as Spawn returns: it has to find them while waking, the animator on a child
        // object.
        body.AddComponent<eng::NavMeshAgent>()->speed = 3.f;
        body.AddComponent<HitFlash>();
        body.AddComponent<eng::ImpulseSource>();
        Make("Model", &body.transform()).AddComponent<eng::Animator>()->controller = RivalAnimator();
        auto& check = Make("AttackPoint", &body.transform());
        check.transform().SetLocalPosition({0.f, 1.f, 1.5f});
        auto boss = body.AddComponent<WheelChairBoss>();
        // These fields are bit masks, whereas SetLayer above takes the layer's index, hence the
        // shift.
        boss->whatIsGround = 1 << kGround;
        boss->whatIsPlayer = 1 << kPlayer;
        boss->UpperPos = 2.5f;
        boss->CheckMaxDistance = 0.8f;
        boss->AttackCheckPoint = check.transform().Self<eng::Transform>();
        // Without a player both references stay empty. They name the same object, once by its
        // transform and once as the object itself.
        if (player) {
            boss->player = player->transform().Self<eng::Transform>();
            boss->obj = player->Object();
        }
        boss->DashRangePrefab = MakePrefab("DashMarker", eng::Json::parse(R"({"name": "DashMarker"})"));
        boss->JumpRangePrefab = MakePrefab("JumpMarker", eng::Json::parse(R"({"name": "JumpMarker"})"));
        boss->explosionPlasma = MakePrefab("Plasma", eng::Json::parse(R"({"name": "Plasma"})"));
        boss->bloodEffect = MakePrefab("Blood", eng::Json::parse(R"({"name": "Blood"})"));
        boss->ExplosionEffect = MakePrefab("Explosion", eng::Json::parse(R"({"name": "Explosion"})"));
        // All six parts share the name Gib, so a single count of that name tells how many sets of
        // parts a death threw: 6 for one, 12 for two.
        for (eng::Prefab* gib : {&boss->LeftHandPrefab, &boss->RightLegPrefab, &boss->BodyPrefab, &boss->Bone1Prefab,
                                 &boss->Bone2Prefab, &boss->EyePrefab})
            *gib = MakePrefab("Gib", eng::Json::parse(R"({"name": "Gib"})"));
        // Left out for the test of a boss with no level to complete. The reward's name ends up in
        // the preference key that the death tests look for, "Unlocked Trophy".
        if (withMission) {
            auto& mission = Make("Mission");
            boss->Level21Controller = mission.AddComponent<Level21Controller>();
            boss->Level21Controller->RewardName = "Trophy";
        }
        body.SetActive(true);
        return boss;
    }

    // An empty object that serves as a point in the world. The caller gets a handle to it, so a
    // test can destroy the place while the boss still lists it.
    eng::Ref<eng::Transform> Place(const std::string& name, eng::vec3 at) {
        auto& o = Make(name);
        o.transform().SetPosition(at);
        return o.transform().Self<eng::Transform>();
    }

    static eng::Prefab Shell() {
        return MakePrefab("Shell", eng::Json::parse(R"({"name": "Shell", "components": [
            {"type": "ArcProjectile", "fields": {"travelTime": 5.0}}]})"));
    }

    // Runs frame by frame until the predicate holds; false when it never did.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        // The predicate is asked before each frame and once more after the last, so a condition
        // that already holds costs no frame. Because it runs ahead of every step, a test may also
        // use it to set something up for the coming frame, as the slam test does.
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Simulated time, which moves only with the steps, so the timings below do not depend on how
    // fast the machine runs.
    double Now() const { return world.time().time; }
};

// ------------------------------------------------------------------------------------ the cycle

TEST_F(Rival, DashesThenSlamsThenFiresFromTheFarthestPlaceThenDashesAgainOnItsTimers) {
    // The boss has to drive to a firing place here, so the nav mesh is built before it is spawned.
    // Tests that only call its methods directly do without.
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 6.f});
    auto boss = Spawn({0.f, 0.f, -8.f}, player);
    // The phases are spaced to be told apart: 0.5 s of wind-up and 0.35 s of run end the dash at
    // 0.85 s, and the slam is due at 1.0 s.
    boss->TimeBeforeDash = 0.5f;
    boss->TimeBetweenAttacks = 1.f;
    boss->TimeOnAir = 0.3f;
    boss->DashSkillCD = 12.f;   // the second dash waits for it
    boss->ShootBurstNumber = 2;
    boss->ShootInterval = 0.5f;
    boss->ShootingPlaces = {Place("Near", {2.f, 0.f, 8.f}), Place("Far", {-15.f, 0.f, -15.f})};
    boss->projectile = Shell();
    boss->agent->acceleration = 60.f;   // m/s^2: up to its firing speed quickly, as the level's is
    // The dash and the slam each cost him health, and the cycle runs for over 12 s. With this much
    // he outlives it, so his death cannot cut the cycle short.
    player->Health = 1e6f;

    Step();
    ASSERT_TRUE(boss->isDashing) << "the dash comes first";
    const double dashStart = Now();
    // Taken at the start of the wind-up and used twice: to show that the boss holds still, and
    // then to measure the length of the run.
    const eng::vec3 from = boss->transform().Position();
    EXPECT_TRUE(world.Find("DashMarker")) << "its marker warns first";
    // Just short of the 0.5 s wind-up, so any movement seen by now came too early.
    StepSeconds(0.45f);
    EXPECT_LT(glm::distance(boss->transform().Position(), from), 0.05f) << "it holds still through the wind-up";

    ASSERT_TRUE(StepUntil([&] { return !boss->isDashing; }, 2.f));
    EXPECT_NEAR(Now() - dashStart, 0.5 + 0.35, 0.05) << "wind-up and run";
    // 35 m/s for 0.35 s makes 12.25 m. The player stands 14 m away, so the length measured comes
    // from speed and time and not from reaching him.
    EXPECT_NEAR(glm::distance(boss->transform().Position(), from), 35.f * 0.35f, 0.3f);
    EXPECT_FALSE(world.Find("DashMarker"));
    EXPECT_EQ(boss->CurrentSkill, WheelChairBoss::Jump);

    ASSERT_TRUE(StepUntil([&] { return boss->isJumping; }, 2.f));
    EXPECT_NEAR(Now() - dashStart, 1.0, 0.05) << "the pause counts from the dash's start";
    // From here the reference moves: the pause after the dash ran from its start, while the pause
    // after the slam runs from the moment it ends, so the landing time is kept.
    ASSERT_TRUE(StepUntil([&] { return !boss->isJumping; }, 3.f));
    const double landed = Now();
    EXPECT_EQ(boss->CurrentSkill, WheelChairBoss::Shoot);

    ASSERT_TRUE(StepUntil([&] { return boss->isShooting; }, 3.f));
    EXPECT_NEAR(Now() - landed, 1.0, 0.05) << "the pause counts from the landing";
    // From the player at (0, 0, 6) Near is about 2.8 m away and Far about 25.8 m.
    EXPECT_EQ(boss->shootPos.Get(), world.Find("Far")->transform().Self<eng::Transform>().Get());
    // isShooting is already set during the drive, and isMovingToShootPos clears on arrival. The
    // burst is therefore timed from the arrival, or the drive would be counted as firing time.
    ASSERT_TRUE(StepUntil([&] { return !boss->isMovingToShootPos; }, 4.f));
    EXPECT_LT(glm::distance(Flat(boss->transform().Position()), eng::vec3(-15.f, 0.f, -15.f)), 3.5f) << "it fires from there";
    const double firing = Now();
    ASSERT_TRUE(StepUntil([&] { return !boss->isShooting; }, 3.f));
    EXPECT_NEAR(Now() - firing, 2 * 0.5, 0.05) << "two shots half a second apart";
    EXPECT_EQ(boss->CurrentSkill, WheelChairBoss::Dash);

    // 1.5 s outlasts the 1 s pause between attacks, so only the dash's own 12 s cooldown can still
    // hold the boss back.
    StepSeconds(1.5f);
    EXPECT_FALSE(boss->isDashing) << "the dash's own cooldown is not over: it waits, skipping nothing";
    EXPECT_FALSE(boss->isJumping);
    EXPECT_FALSE(boss->isShooting);
    ASSERT_TRUE(StepUntil([&] { return boss->isDashing; }, 6.f));
    EXPECT_NEAR(Now() - dashStart, 12.0, 0.1) << "the dash's cooldown counts from its start";
}

// ------------------------------------------------------------------------------------ the dash's parry

struct ParryCase {
    const char* name;
    float attackBeforeRun;   // s before the run starts that the player attacks; below 0: he does not
    float health;            // after the dash
    // GoogleTest prints a parameter through this operator when a test fails; without it the
    // message would show the raw bytes of the struct.
    friend std::ostream& operator<<(std::ostream& out, const ParryCase& c) { return out << c.name; }
};
class DashParry : public Rival, public testing::WithParamInterface<ParryCase> {};

TEST_P(DashParry, ASpinningPlayerTakesNothingAndEitherWayTheDashReachesHimOnceThenTheSlamIsNext) {
    const ParryCase& c = GetParam();
    BuildNav();
    // 8 m apart, well within the 12.25 m of a full run, so the dash gets to him unless he is
    // somewhere else.
    auto player = SpawnPlayer({0.f, 0.f, 2.f});
    auto boss = Spawn({0.f, 0.f, -6.f}, player);
    // The wind-up is long enough for the earliest attack in the table, 0.7 s before the run, to
    // fall inside it.
    boss->TimeBeforeDash = 1.5f;
    // Cooldowns and pause of 30 s keep a second attack from starting before the checks, so any
    // health lost is this dash's.
    boss->DashSkillCD = 30.f;
    boss->JumpSkillCD = 30.f;
    boss->TimeBetweenAttacks = 30.f;
    Step(2);
    ASSERT_TRUE(boss->isDashing);
    const double runAt = Now() + 1.5 - kFrame;   // the wind-up began a frame ago
    if (c.attackBeforeRun >= 0.f) {
        // With 0.05 he attacks 1.45 s into the wind-up and is still spinning when the run arrives.
        // With 0.7 he attacks 0.8 s in, and the window has closed by then, so the dash costs him
        // the same 30 as if he had stood still.
        ASSERT_TRUE(StepUntil([&] { return Now() >= runAt - c.attackBeforeRun; }, 2.f));
        player->NormalAttack();
        ASSERT_TRUE(player->Spinning) << "the attack opened its parry window";
    }
    ASSERT_TRUE(StepUntil([&] { return !boss->isDashing; }, 3.f));
    EXPECT_FLOAT_EQ(player->Health, c.health);
    EXPECT_EQ(world.Find("Plasma").Get() != nullptr, c.health < 100.f) << "the blast only with a hit";
    EXPECT_EQ(boss->CurrentSkill, WheelChairBoss::Jump);
    EXPECT_FALSE(boss->DashDamagedPlayer) << "ready for the next dash";
}

// The lambda makes each case's name the ending of its test name. GoogleTest accepts only letters,
// digits and underscores there, and two cases may not share a name.
INSTANTIATE_TEST_SUITE_P(Window, DashParry,
    testing::Values(ParryCase{"Standing", -1.f, 70.f},
                    ParryCase{"AttacksJustBefore", 0.05f, 100.f},
                    ParryCase{"SpinOverBeforeTheRun", 0.7f, 70.f}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------------------------ the slam

struct SlamCase {
    const char* name;
    // Held by the test on every frame until the landing, not started by an attack, so the result
    // cannot depend on how long a real spin lasts.
    bool spinning;
    bool leavesBeforeFall;
    // The player's health after the landing: 65 when the slam takes its 35 from his 100, or 100
    // when it misses.
    float health;
    friend std::ostream& operator<<(std::ostream& out, const SlamCase& c) { return out << c.name; }
};
class Slam : public Rival, public testing::WithParamInterface<SlamCase> {};

TEST_P(Slam, LandsUnderWhereItHungAndHitsThePlayerOnTheMarkerOnceSpinningOrNot) {
    const SlamCase& c = GetParam();
    BuildNav();
    auto player = SpawnPlayer({4.f, 0.f, 4.f});
    auto boss = Spawn({0.f, 0.f, -4.f}, player);
    // Set before the first frame, this makes the slam the opening attack, with no dash to sit
    // through.
    boss->CurrentSkill = WheelChairBoss::Jump;
    // The hang must outlast the single frame that passes between reaching the top and reading the
    // position, or the fall would already have begun.
    boss->TimeOnAir = 0.5f;
    boss->JumpSkillCD = 30.f;
    boss->TimeBetweenAttacks = 30.f;
    Step();
    ASSERT_TRUE(boss->isJumping);
    auto marker = world.Find("JumpMarker");
    ASSERT_TRUE(marker);
    EXPECT_LT(glm::distance(Flat(marker->transform().Position()), eng::vec3(4.f, 0.f, 4.f)), 1e-3f) << "marked under the player";
    // Six metres above the player's spot. Arrival counts from 0.2 m away, so the exact place where
    // it hangs is read a frame later and used for the landing check.
    const eng::vec3 top(4.f, 6.f, 4.f);
    ASSERT_TRUE(StepUntil([&] { return glm::distance(boss->transform().Position(), top) <= 0.2f; }, 2.f)) << "it rises over him";
    Step();
    const eng::vec3 hang = boss->transform().Position();
    // 12 m to the side, once the boss is already up. A boss that kept following him would land
    // there and fail the straight-down check as well as hurt him.
    if (c.leavesBeforeFall) player->transform().SetPosition({-8.f, 0.f, 4.f});
    // The predicate runs before each step, so it sets Spinning again for every frame of the fall.
    // A window that closed by itself before the landing would leave the spinning case testing
    // nothing new.
    ASSERT_TRUE(StepUntil([&] { player->Spinning = c.spinning; return !boss->isJumping; }, 3.f));
    EXPECT_LT(glm::distance(Flat(boss->transform().Position()), Flat(hang)), 1e-3f) << "straight down";
    EXPECT_NEAR(boss->transform().Position().y, 0.f, 0.25f);
    // The handle was taken while the marker stood, and it tests false once its object is
    // destroyed.
    EXPECT_FALSE(marker);
    EXPECT_FLOAT_EQ(player->Health, c.health);
    EXPECT_EQ(boss->CurrentSkill, WheelChairBoss::Shoot);
    // Half a second more on the ground: a second hit from the same landing would bring 65 down to
    // 30.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(player->Health, c.health) << "once per landing";
}

// The first two cases expect the same 65, because a spin that parries the dash does nothing
// against the slam.
INSTANTIATE_TEST_SUITE_P(Landing, Slam,
    testing::Values(SlamCase{"StaysOnTheMarker", false, false, 65.f},
                    SlamCase{"SpinsOnTheMarker", true, false, 65.f},
                    SlamCase{"LeavesBeforeTheFall", false, true, 100.f}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------------------------ the burst

TEST_F(Rival, TheFarthestPlaceIsTakenOnStraightDistanceAndATieKeepsTheEarlierOne) {
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    auto boss = Spawn({0.f, 0.f, 10.f}, player);
    auto a = Place("A", {10.f, 0.f, 0.f});
    auto b = Place("B", {0.f, 0.f, -12.f});
    auto c = Place("C", {-12.f, 0.f, 0.f});
    // The empty handle sits in the middle of the list, so it must be stepped over and must not end
    // the search: both places that win below come after it.
    boss->ShootingPlaces = {a, eng::Ref<eng::Transform>{}, b, c};
    EXPECT_EQ(boss->FarthestShootingPlace(), b) << "B and C tie at 12 m: the earlier";
    // Now A is 5 m from the player, B 13 m and C 17 m. Measured from the boss at (0, 0, 10), B
    // would be the farthest both times, so the change to C shows that the player's distance
    // decides.
    player->transform().SetPosition({5.f, 0.f, 0.f});
    EXPECT_EQ(boss->FarthestShootingPlace(), c);
    world.Destroy(c->Object());
    // The step lets the destruction take effect. The handle to C is then empty, and B at 13 m
    // beats A at 5 m.
    Step();
    EXPECT_EQ(boss->FarthestShootingPlace(), b) << "a place that is gone is passed over";
}

TEST_F(Rival, TheFourthShotGoesStraightAtThePlayerAndTheOthersLandWholeMetresOff) {
    BuildNav();
    auto player = SpawnPlayer({3.f, 0.f, 5.f});
    auto boss = Spawn({0.f, 0.f, -10.f}, player);
    // ShootingPlaces is left empty here, so the boss fires from where it stands and the burst
    // starts with no drive before it.
    boss->CurrentSkill = WheelChairBoss::Shoot;
    boss->ShootBurstNumber = 6;
    boss->ShootInterval = 0.25f;
    boss->projectile = Shell();
    boss->ShootSkillCD = 30.f;
    ASSERT_TRUE(StepUntil([&] { return boss->isShooting; }, 1.f));
    // The shells fly 5 s, so each one fired is still there: they are found in the order they were made.
    ASSERT_TRUE(StepUntil([&] { return !boss->isShooting; }, 4.f));
    std::vector<eng::vec3> targets;
    for (auto& shell : world.FindObjectsOfType<ArcProjectile>()) targets.push_back(shell->Target());
    ASSERT_EQ(targets.size(), 6u);
    // The shots count from 0, so the fourth is index 3. The player has not moved, so each target
    // is compared with the spot where he was put; the height is not checked.
    for (size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(i);
        const eng::vec3 off = targets[i] - eng::vec3(3.f, 0.f, 5.f);
        if (i == 3) {
            EXPECT_NEAR(off.x, 0.f, 1e-4f);
            EXPECT_NEAR(off.z, 0.f, 1e-4f);
            continue;
        }
        for (float d : {off.x, off.z}) {
            EXPECT_NEAR(d, std::round(d), 1e-4f) << "whole metres";
            // The offsets run over the ten whole numbers from -5 to 4, the values of an integer
            // range from -5 to 5 whose upper end is left out.
            EXPECT_GE(d, -5.f);
            EXPECT_LE(d, 4.f);
        }
    }
    auto shell = world.FindObjectsOfType<ArcProjectile>().front();
    EXPECT_TRUE(shell->playerController) << "bound to the player's clock";
}

TEST_F(Rival, WithNoFiringPlaceTheBurstGoesOffWhereItStandsAndTheCycleGoesOn) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 5.f});
    auto boss = Spawn({0.f, 0.f, -10.f}, player);
    boss->CurrentSkill = WheelChairBoss::Shoot;
    boss->ShootBurstNumber = 2;
    boss->projectile = Shell();
    const eng::vec3 from = boss->transform().Position();
    // With an empty list there is nowhere to arrive, so the burst cannot wait for an arrival; a
    // boss that did so would keep isShooting set and never reach the dash.
    ASSERT_TRUE(StepUntil([&] { return boss->isShooting; }, 1.f));
    ASSERT_TRUE(StepUntil([&] { return !boss->isShooting; }, 3.f)) << "the flag does not stick";
    EXPECT_EQ(world.FindObjectsOfType<ArcProjectile>().size(), 2u);
    EXPECT_LT(glm::distance(boss->transform().Position(), from), 0.5f);
    EXPECT_EQ(boss->CurrentSkill, WheelChairBoss::Dash);
    ASSERT_TRUE(StepUntil([&] { return boss->isDashing; }, 1.f)) << "and the dash follows";
}

// ------------------------------------------------------------------------------------ stun and clock

TEST_F(Rival, FartsStackTheStunEachCountsAndItEndsAtItsOwnFixedSpeed) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 5.f});
    auto boss = Spawn({0.f, 0.f, -5.f}, player);
    // 7 differs both from the 3 that Spawn gave and from the 19 expected at the end, which shows
    // that the stun sets its own speed and does not put back the earlier one.
    boss->agent->speed = 7.f;
    // Two calls before any frame add up to 2 s. Had the second replaced the first, the stun would
    // be over well before the check at 1.9 s.
    boss->StunByPedo(1.f);
    boss->StunByPedo(1.f);
    EXPECT_EQ(Progress("stuns"), 2);
    Step();
    EXPECT_TRUE(boss->stuneado);
    EXPECT_FLOAT_EQ(boss->agent->speed, 0.f);
    EXPECT_FALSE(boss->isDashing) << "no dash while stunned";
    StepSeconds(1.9f);
    EXPECT_TRUE(boss->stuneado) << "two seconds in all";
    StepSeconds(0.2f);
    EXPECT_FALSE(boss->stuneado);
    EXPECT_FLOAT_EQ(boss->agent->speed, 19.f);
    Step();
    EXPECT_TRUE(boss->isDashing);
}

TEST_F(Rival, TheClockHoldsItOneFrameLateADashInProgressNeitherAdvancesNorHitsAndTheStunRunsOn) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 2.f});
    auto boss = Spawn({0.f, 0.f, -8.f}, player);
    // With no wind-up the run starts at once, and after three frames it is under way and able to
    // hurt but has not yet covered the 10 m to the player.
    boss->TimeBeforeDash = 0.f;
    boss->DashDuration = 0.35f;
    Step(3);
    ASSERT_TRUE(boss->isDashing);
    ASSERT_TRUE(boss->isDashDamaging);
    // A 3 s stun outlasts the 1 s stop, so its countdown can be read on both sides of it. About 2
    // s remain when the clock ends and the dash still finishes, so a stun bars new attacks but
    // does not break off one in progress.
    boss->StunByPedo(3.f);
    player->OnClockSkillStart.Raise();
    EXPECT_FALSE(boss->isTimeStop) << "not in the frame the clock starts";
    Step();
    ASSERT_TRUE(boss->isTimeStop);
    EXPECT_FLOAT_EQ(boss->animator->speed, 0.f);
    const eng::vec3 held = boss->transform().Position();
    const float stunLeft = boss->StunTimeLeft();
    StepSeconds(1.f);
    // Compared exactly, with no tolerance: a held boss must not move at all.
    EXPECT_EQ(boss->transform().Position(), held);
    EXPECT_FLOAT_EQ(player->Health, 100.f);
    EXPECT_NEAR(boss->StunTimeLeft(), stunLeft - 1.f, 0.05f) << "the stun counts down through the stop";
    player->OnClockSkillEnd.Raise();
    // No step comes before this check: the hold begins a frame late, but it ends within the call
    // that raises the event.
    EXPECT_FALSE(boss->isTimeStop);
    EXPECT_FLOAT_EQ(boss->animator->speed, 1.f);
    ASSERT_TRUE(StepUntil([&] { return !boss->isDashing; }, 1.f));
    EXPECT_GT(glm::distance(boss->transform().Position(), held), 1.f) << "the dash goes on after the stop";
    EXPECT_FLOAT_EQ(player->Health, 70.f);
}

TEST_F(Rival, APlayerOnItsHeadMakesItWanderAndNotAttack) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 2.1f, 0.f});
    auto boss = Spawn({0.f, 0.f, 0.f}, player);
    for (int i = 0; i < 60; ++i) {
        // The boss wanders, so the player is put back above it before every frame; left behind, he
        // would no longer be over it and it could attack.
        player->transform().SetPosition(boss->transform().Position() + eng::vec3(0.f, 2.1f, 0.f));
        Step();
        ASSERT_TRUE(boss->isPlayerOver);
        EXPECT_FALSE(boss->isDashing || boss->isJumping || boss->isShooting);
    }
    EXPECT_FLOAT_EQ(boss->walkPointRange, 20.f);
    EXPECT_TRUE(boss->walkPointSet) << "it picked a walk point round where it started";
    // The point is drawn up to 20 m along x and along z separately, so it may lie in the corner of
    // a square, 20 * sqrt(2) or about 28.3 m from the start.
    EXPECT_LE(glm::distance(Flat(boss->walkPoint), eng::vec3(0.f)), 20.f * std::sqrt(2.f) + 1e-3f);
}

// ------------------------------------------------------------------------------------ damage and death

TEST_F(Rival, EveryHitTellsTheBarItsOldAndNewHealthAndABlowBleedsAtTheImpactPoint) {
    auto player = SpawnPlayer({0.f, 0.f, 15.f});
    auto boss = Spawn({0.f, 0.f, -15.f}, player);
    // A child of the boss set off from its centre, so blood spawned at the boss's own position
    // would fail the check on the place.
    auto& impact = Make("Impact", &boss->transform());
    impact.transform().SetLocalPosition({0.f, 1.8f, 0.6f});
    boss->ImpactPos = impact.Self();
    std::vector<std::pair<float, float>> changes;
    auto sub = boss->OnHealthChanged.Subscribe([&](float o, float n) { changes.emplace_back(o, n); });
    // From 100 the three calls leave 70, 57.5 and 47.5. Each of the three ways to hurt it must
    // raise the event, with the health before the blow first and the health after it second.
    boss->TakeDamage(30);
    boss->TakeDamageByHit(12.5f);
    boss->TakeDamageByHat(10);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0], std::make_pair(100.f, 70.f));
    EXPECT_EQ(changes[1], std::make_pair(70.f, 57.5f));
    EXPECT_EQ(changes[2], std::make_pair(57.5f, 47.5f));
    EXPECT_EQ(Count("Blood"), 2) << "the blows bleed, the blast does not";
    EXPECT_LT(glm::distance(world.Find("Blood")->transform().Position(), impact.transform().Position()), 1e-4f);
    EXPECT_TRUE(boss->GetComponent<HitFlash>()->Flashing());
}

struct DeathCase {
    const char* name;
    // Everything done here falls between two frames, so the second blow finds a boss that is dying
    // but not yet removed.
    std::function<void(WheelChairBoss&)> blows;
    friend std::ostream& operator<<(std::ostream& out, const DeathCase& c) { return out << c.name; }
};
class OneDeath : public Rival, public testing::WithParamInterface<DeathCase> {};

TEST_P(OneDeath, LethalBlowsInOneFrameCompleteTheLevelOnceWithOneStepAndOneSetOfGibs) {
    auto player = SpawnPlayer({0.f, 0.f, 15.f});
    auto boss = Spawn({0.f, 0.f, -15.f}, player);
    // Copied out first, because the boss is gone by the time the mission is checked.
    auto mission = boss->Level21Controller;
    Step();
    GetParam().blows(*boss);
    Step();
    EXPECT_FALSE(boss);
    EXPECT_TRUE(mission->doneMission);
    EXPECT_EQ(Progress("kills"), 1);
    EXPECT_EQ(Count("Gib"), 6);
    EXPECT_EQ(Count("Explosion"), 1);
    EXPECT_TRUE(Prefs().HasKey("Unlocked Trophy")) << "the level's unlock, written by its completion";
    // More frames must add nothing: a death that ran again on a later frame would raise the kills
    // to 2.
    Step(3);
    EXPECT_EQ(Progress("kills"), 1);
}

// In TwoBlows the first leaves 40 and the second kills; in the next two cases the first is already
// lethal and the second strikes a dead boss. The last case only writes the health, with no damage
// call, so the boss has to notice its death in its own frame.
INSTANTIATE_TEST_SUITE_P(Kinds, OneDeath,
    testing::Values(
        DeathCase{"TwoBlows", [](WheelChairBoss& b) { b.TakeDamageByHit(60.f); b.TakeDamageByHit(60.f); }},
        DeathCase{"BlowAndBlast", [](WheelChairBoss& b) { b.TakeDamageByHit(150.f); b.TakeDamage(150); }},
        DeathCase{"ChainsawAndBlow", [](WheelChairBoss& b) { b.DestroyByChain(); b.TakeDamageByHit(150.f); }},
        DeathCase{"SeenByItsOwnFrame", [](WheelChairBoss& b) { b.health = 0.f; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rival, WithoutALevelControllerItLogsOnceAndStillDies) {
    auto player = SpawnPlayer({0.f, 0.f, 15.f});
    auto boss = Spawn({0.f, 0.f, -15.f}, player, false);
    // Started after Spawn, so it holds only what is logged from the first blow onwards.
    eng::LogCapture log;
    boss->TakeDamageByHit(200.f);
    boss->TakeDamage(200);
    Step(2);
    EXPECT_FALSE(boss);
    EXPECT_EQ(Count("Gib"), 6);
    int lines = 0;
    // Each line that mentions the controller adds one to the sum, so a second lethal blow that
    // logged again would give 2.
    for (const auto& line : log.Lines()) lines += line.text.find("no Level21Controller") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(Rival, TheBarFollowsItByHandleOnTheThousandItAssumes) {
    auto player = SpawnPlayer({0.f, 0.f, 15.f});
    auto boss = Spawn({0.f, 0.f, -15.f}, player);
    auto& o = Make("Bar");
    // The bar stays inactive until its fields are set, because on waking it looks up the boss from
    // obj and writes its first text.
    o.SetActive(false);
    auto bar = o.AddComponent<HealthBarController>();
    bar->obj = boss->Object();
    bar->SlicedFilledImage = Make("Fill", &o.transform()).AddComponent<eng::Image>();
    bar->HpText = Make("Text", &o.transform()).AddComponent<eng::Text>();
    o.SetActive(true);
    EXPECT_EQ(bar->wheelChairBoss, boss);
    EXPECT_EQ(bar->HpText->text, "100/1000");
    boss->TakeDamage(40);
    EXPECT_EQ(bar->HpText->text, "60/1000");
    // The bar divides by 1000 although the boss starts with 100, so 60 health fills 60/1000 = 0.06
    // of it.
    EXPECT_FLOAT_EQ(bar->SlicedFilledImage->FillAmount(), 0.06f);
    // 100 off the remaining 60 would give -40, but the text stops at 0. It must also survive the
    // boss's removal, so the bar may not read from an object that is gone.
    boss->TakeDamage(100);
    Step(2);
    EXPECT_FALSE(boss);
    EXPECT_EQ(bar->HpText->text, "0/1000") << "the last state stays";
}

} // namespace
} // namespace bosstest
