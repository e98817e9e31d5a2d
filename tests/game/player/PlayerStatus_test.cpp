/*
 * Runs a PlayerController through a stepped world and checks how its states gate one another:
 * health and invincibility, stun, time stop, end freeze, skill timers, slot keys and held
 * equipment. Each parameterised suite puts a spawned player into the state its case describes,
 * acts on it, and compares public fields or the events and calls it heard. Input goes in through
 * key presses, held axes or direct calls on the controller, and several tests turn on the
 * difference between these. Time stops travel over static events of PvpTimeStopController, so
 * SkillGate and TimerRule raise the end themselves before they return.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "PlayerFixture.h"
#include "game/player/PvpTimeStopController.h"
#include "support/NamedCase.h"

namespace playertest {
namespace {

using eng::vec3;

// ------------------------------------------------------------------------------------------ health

struct HealthCase : testsupport::NamedCase {
    float start;
    bool invincible, waitingForEnd;
    // The one operation under test, run once after the fields above are in place.
    std::function<void(PlayerController&)> act;
    float health;
    // Pairs are old value, then new value. An empty list means the operation must stay silent.
    std::vector<std::pair<float, float>> events;   // what OnHealthChanged said, in order
};
class HealthOperations : public PlayerTest, public testing::WithParamInterface<HealthCase> {};

// Runs the operation with no Step between it and the checks, so both the new health and the event
// must come out of the call itself. The fields are written after the first frame, which overrides
// anything that frame did to them.
TEST_P(HealthOperations, GateClampAndReport) {
    const auto& c = GetParam();
    Floor();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    Step();
    player->Health = c.start;
    player->IsInvincible = c.invincible;
    player->IsWaitingForEndGameUI = c.waitingForEnd;
    std::vector<std::pair<float, float>> heard;
    // Subscribed only after Health is written, so the list holds nothing but what the operation
    // reports.
    auto sub = player->OnHealthChanged.Subscribe([&](float o, float n) { heard.emplace_back(o, n); });
    c.act(*player);
    EXPECT_FLOAT_EQ(player->Health, c.health);
    EXPECT_EQ(heard, c.events);
}

// The reported value is the clamped one: 20 health minus 500 damage gives {20, 0}, not -480, and
// 50 with -80 damage stops at 100. Healing passes while the player is invincible, and KillPlayer
// works with both gates closed. Two rows pin unusual old values: a new maximum of 150 reports
// {150, 150} although health was 40, and a kill from 42.7 reports 42.
INSTANTIATE_TEST_SUITE_P(
    Player, HealthOperations,
    testing::Values(
        HealthCase{"DamageLowersHealth", 100, false, false, [](PlayerController& p) { p.TakeDamage(30); }, 70, {{100, 70}}},
        HealthCase{"DamageStopsAtZero", 20, false, false, [](PlayerController& p) { p.TakeDamage(500, {1, 0, 0}); }, 0, {{20, 0}}},
        HealthCase{"InvincibleDropsDamage", 100, true, false, [](PlayerController& p) { p.TakeDamage(30, {1, 0, 0}); }, 100, {}},
        HealthCase{"EndFreezeDropsDamage", 100, false, true, [](PlayerController& p) { p.TakeDamage(30); }, 100, {}},
        HealthCase{"NegativeDamageHeals", 50, false, false, [](PlayerController& p) { p.TakeDamage(-30); }, 80, {{50, 80}}},
        HealthCase{"NegativeDirectedDamageHealsUpToTheMaximum", 50, false, false, [](PlayerController& p) { p.TakeDamage(-80, {1, 0, 0}); }, 100, {{50, 100}}},
        HealthCase{"NonFiniteDamageIsRefused", 50, false, false,
                   [](PlayerController& p) {
                       // NaN compares false with everything, so a plain clamp would let it through
                       // into Health.
                       p.TakeDamage(std::nanf(""));
                       // Unchecked, this would count as an endless heal and clamp to 100 instead
                       // of leaving 50.
                       p.TakeDamage(-INFINITY, {1, 0, 0});
                       // The amount is finite here; the NaN in the direction alone must be enough
                       // to refuse the whole hit.
                       p.TakeDamage(10, {std::nanf(""), 0, 0});
                   },
                   50, {}},
        HealthCase{"HealStopsAtTheMaximum", 90, true, false, [](PlayerController& p) { p.Heal(50); }, 100, {{90, 100}}},
        HealthCase{"NewMaximumFillsHealth", 40, false, false, [](PlayerController& p) { p.UpdateMaxHp(150); }, 150, {{150, 150}}},
        HealthCase{"KillTruncatesTheOldHealth", 42.7f, true, true, [](PlayerController& p) { p.KillPlayer(); }, 0, {{42, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first hit takes 100 to 90 and starts the flash. The second hit in the same frame and the
// third at 0.05 s must cost nothing and raise nothing, so the hit after the flash ends at 80.
TEST_F(PlayerTest, ASecondHitDuringTheFlashIsDroppedAndTheFlashIsNotRestarted) {
    Floor();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    Step();
    int events = 0;
    auto sub = player->OnHealthChanged.Subscribe([&](float, float) { ++events; });
    player->TakeDamage(10);
    player->TakeDamage(10);
    StepSeconds(0.05f);
    player->TakeDamage(10);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(player->IsInvincible);
    // Had the dropped hit at 0.05 s restarted the flash, it would last until 0.15 s and the player
    // would still be invincible here, at about 0.11 s.
    StepSeconds(0.06f);   // 0.1 s after the first hit
    EXPECT_FALSE(player->IsInvincible);
    player->TakeDamage(10);
    EXPECT_EQ(events, 2);
    EXPECT_FLOAT_EQ(player->Health, 80.f);
}

// A zero vector and one pointing straight down both have no horizontal part to push along. Each
// hit must still cost its 1 point, 100 to 98 in all, and leave hitOffset at exactly zero.
TEST_F(PlayerTest, DamageWithoutAFlatDirectionHurtsWithoutKnockBack) {
    Floor();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    Step(10);
    for (vec3 direction : {vec3(0.f), vec3(0.f, -1.f, 0.f)}) {
        // The flash of the first hit would drop the second one, and the final health would be 99.
        player->IsInvincible = false;
        player->TakeDamage(1.f, direction);
        EXPECT_EQ(player->hitOffset, vec3(0.f));
    }
    EXPECT_FLOAT_EQ(player->Health, 98.f);
}

// ------------------------------------------------------------------------------------------ skills

struct GateCase : testsupport::NamedCase {
    bool paused, stunned, bonking, timeStopped;
    // Start value of pistolSkillTimer. Ready means strictly below 0, so -0.01 passes and 0 does
    // not.
    float timer;
    bool accepted;
};
class SkillGate : public PlayerTest, public testing::WithParamInterface<GateCase> {};

// Tells acceptance from the timer alone: an accepted skill sets it to the 2 s cooldown, a refused
// one leaves it as it was. No Step runs between the state changes and the call, so each gate must
// take effect at once.
TEST_P(SkillGate, RefusesWhileBlocked) {
    const auto& c = GetParam();
    Floor();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    auto& bot = Make("Bot");
    Step(2);
    player->PistolSkillCD = 2.f;
    player->pistolSkillTimer = c.timer;
    PauseMenu::gameIsPaused = c.paused;
    if (c.stunned) player->ApplyStun(1.f);
    player->SetIsBonking(c.bonking);
    // The caster has to be someone else, since a player's own stop does not freeze it.
    if (c.timeStopped) PvpTimeStopController::OnTimeStopStart.Raise(bot.Self());
    player->PistolSkill();
    EXPECT_FLOAT_EQ(player->pistolSkillTimer, c.accepted ? 2.f : c.timer);
    // Raised in every case, also when no stop began, so that none is left open when the test ends.
    PvpTimeStopController::OnTimeStopEnd.Raise();
}

// Each refused row differs from Ready in a single value, so a failing row points at its gate.
INSTANTIATE_TEST_SUITE_P(Player, SkillGate,
                         testing::Values(GateCase{"Ready", false, false, false, false, -0.01f, true},
                                         GateCase{"TimerAtZero", false, false, false, false, 0.f, false},
                                         GateCase{"Paused", true, false, false, false, -0.01f, false},
                                         GateCase{"Stunned", false, true, false, false, -0.01f, false},
                                         GateCase{"BatSwinging", false, false, true, false, -0.01f, false},
                                         GateCase{"TimeStopped", false, false, false, true, -0.01f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The stun mutes the keys and the axis but not a direct call to Jump, and it does not hold the
// player in the air.
TEST_F(PlayerTest, AStunnedPlayerIgnoresKeysButAnOnScreenJumpStillJumps) {
    Floor();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    int jumps = 0;
    auto sub = player->OnJump.Subscribe([&] { ++jumps; });
    Step(10);
    player->ApplyStun(1.f);
    Press("Space");
    // Stays held to the end of the test; the movement expected after the stun comes from this same
    // input.
    Hold("Vertical", 1.f);
    Step();
    Release("Space");
    EXPECT_EQ(jumps, 0);
    EXPECT_NEAR(player->transform().Position().z, 0.f, 1e-4f);
    // Goes round the key reading that the stun mutes. The event and the new vertical velocity must
    // be there before another frame runs.
    player->Jump();
    EXPECT_EQ(jumps, 1);
    EXPECT_FLOAT_EQ(player->verticalVelocity, player->jumpForce);
    // Outlasts the 1 s stun by about half a second, which leaves time to land and to drive
    // forward.
    StepSeconds(1.5f);
    EXPECT_FALSE(player->IsStunned());
    EXPECT_TRUE(player->isGrounded) << "a stunned player still falls";
    EXPECT_GT(player->transform().Position().z, 0.5f) << "moves again once the stun is over";
}

// The timer rule: a timer counts down only while 0 or more, only in frames that are neither stunned nor
// frozen, on the scaled clock.
struct TimerCase : testsupport::NamedCase {
    // Applied once, just before the measured half second. The bot is there to act as a foreign
    // caster.
    std::function<void(eng::World&, PlayerController&, eng::GameObject& bot)> during;
    float expected;   // pistolSkillTimer after 0.5 s, starting at 1
};
class TimerRule : public PlayerTest, public testing::WithParamInterface<TimerCase> {};

// A timer that counts goes from 1 to 0.5 in the half second; one that is blocked stays at 1.
TEST_P(TimerRule, CountsOnlyInFreeFrames) {
    Floor();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    auto& bot = Make("Bot");
    Step();
    player->pistolSkillTimer = 1.f;
    GetParam().during(world, *player, bot);
    StepSeconds(0.5f);
    EXPECT_NEAR(player->pistolSkillTimer, GetParam().expected, 1e-4f);
    PvpTimeStopController::OnTimeStopEnd.Raise();
}

// The 2 s stun outlasts the measured half second, so no free frame slips in. The pause row sets
// timeScale to 0, which shows that the timer follows scaled time and not the number of frames.
INSTANTIATE_TEST_SUITE_P(
    Player, TimerRule,
    testing::Values(
        TimerCase{"Free", [](eng::World&, PlayerController&, eng::GameObject&) {}, 0.5f},
        TimerCase{"Stunned", [](eng::World&, PlayerController& p, eng::GameObject&) { p.ApplyStun(2.f); }, 1.f},
        TimerCase{"TimeStopped",
                  [](eng::World&, PlayerController&, eng::GameObject& bot) { PvpTimeStopController::OnTimeStopStart.Raise(bot.Self()); },
                  1.f},
        TimerCase{"GamePaused", [](eng::World& w, PlayerController&, eng::GameObject&) { w.time().timeScale = 0.f; }, 1.f}),
    [](const auto& info) { return std::string(info.param.name); });

// The last subtraction starts from a value of 0 or more, so it can end at most one frame below 0,
// and counting stops there.
TEST_F(PlayerTest, AnExpiredTimerRestsJustBelowZero) {
    Floor();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    Step();
    EXPECT_FLOAT_EQ(player->pistolSkillTimer, -kFrame) << "a timer that starts at 0 is ready after one frame";
    EXPECT_FLOAT_EQ(player->UIATimer, player->UIACD - kFrame) << "the melee starts on its cooldown";
    player->pistolSkillTimer = 0.05f;
    // More frames than 0.05 s needs. If the timer kept counting below 0, it would end far under
    // -kFrame.
    Step(30);
    EXPECT_LT(player->pistolSkillTimer, 0.f);
    EXPECT_GT(player->pistolSkillTimer, -kFrame);
}

// ------------------------------------------------------------------------------------- time stops

TEST_F(PlayerTest, OwnClockRaisesItsEventsInOrderAndNeverFreezesThePlayer) {
    // The player is its own caster here: the stop must reach everyone through the global event,
    // yet leave IsTimeStopped false on the player.
    Floor();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    player->ClockSkillCD = 10.f;
    // The checks at 0.9 s and 1.1 s lie on either side of this duration.
    player->ClockSkillLast = 1.f;
    std::vector<std::string> order;
    // Declared after order, so the subscriptions are destroyed before the list their handlers
    // write to.
    eng::SubscriptionSet subs;
    subs += player->OnClockSkillStart.Subscribe([&] { order.push_back("clock start"); });
    subs += player->OnClockSkillEnd.Subscribe([&] { order.push_back("clock end"); });
    subs += PvpTimeStopController::OnTimeStopStart.Subscribe([&](eng::ObjectRef caster) {
        EXPECT_EQ(caster, player->Object());
        order.push_back("stop start");
    });
    subs += PvpTimeStopController::OnTimeStopEnd.Subscribe([&] { order.push_back("stop end"); });
    Step(10);
    player->ClockSkill();
    // Must raise nothing: a second start would show up as extra entries in the list compared
    // below.
    player->ClockSkill();   // on cooldown now
    EXPECT_FALSE(player->IsTimeStopped);
    EXPECT_FLOAT_EQ(player->clockSkillTimer, 10.f);
    StepSeconds(0.9f);
    EXPECT_EQ(order, (std::vector<std::string>{"clock start", "stop start"}));
    StepSeconds(0.2f);
    EXPECT_EQ(order, (std::vector<std::string>{"clock start", "stop start", "clock end", "stop end"}));
}

TEST_F(PlayerTest, AForeignCasterFreezesThePlayerAndTheFirstEndReleasesIt) {
    // Two bots stop time one after the other. The later one replaces the earlier as caster, and a
    // single end releases the player whoever it came from.
    Floor();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    auto animator = player->gameObject().AddComponent<eng::Animator>();
    auto& botA = Make("BotA");
    auto& botB = Make("BotB");
    Step(10);
    // The hit gives a push and the next line sets the jetpack flag, so the checks below show the
    // stop clearing both.
    player->TakeDamage(1.f, {1.f, 0.f, 0.f});
    player->isHoldingJetpack = true;
    PvpTimeStopController::OnTimeStopStart.Raise(botA.Self());
    PvpTimeStopController::OnTimeStopStart.Raise(botB.Self());
    EXPECT_TRUE(player->IsTimeStopped);
    EXPECT_EQ(player->timeStopCaster, botB.Self());
    EXPECT_EQ(player->hitOffset, vec3(0.f));
    EXPECT_FALSE(player->isHoldingJetpack);
    EXPECT_FLOAT_EQ(animator->speed, 0.f);

    const vec3 frozenAt = player->transform().Position();
    Hold("Vertical", 1.f);
    StepSeconds(0.5f);
    // Compared exactly: with the axis held, even a small drift would mean that some movement still
    // runs.
    EXPECT_EQ(player->transform().Position(), frozenAt);

    PvpTimeStopController::OnTimeStopEnd.Raise();   // botA's end: overlapping stops are not counted
    EXPECT_FALSE(player->IsTimeStopped);
    EXPECT_FALSE(player->timeStopCaster);
    EXPECT_FLOAT_EQ(animator->speed, 1.f);
    StepSeconds(0.5f);
    EXPECT_GT(player->transform().Position().z, frozenAt.z + 1.f);
}

// -------------------------------------------------------------------------------------- end freeze

TEST_F(PlayerTest, FreezeAllDisablesThePlayerOnItsFirstGroundedFrame) {
    // FreezeAll works in two stages. The waiting flag and the refusal of damage come at once,
    // while the component stays enabled until the player touches the ground, so that it does not
    // hang in the air. Spawning at 1.5 gives it a fall to finish.
    Floor();
    auto player = SpawnPlayer({0.f, 1.5f, 0.f});
    player->FreezeAll();
    EXPECT_TRUE(player->IsWaitingForEndGameUI);
    player->TakeDamage(50.f);
    EXPECT_FLOAT_EQ(player->Health, 100.f);
    Hold("Vertical", 1.f);
    bool landed = false;
    // The limit of 120 frames turns a player that never lands into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 120 && !landed; ++i) {
        Step();
        landed = player->isGrounded;
        // Checked every frame, so the component must go off in the very frame that first reports
        // the ground, neither earlier nor later.
        EXPECT_EQ(player->Enabled(), !landed) << "frame " << i;
    }
    ASSERT_TRUE(landed);
    EXPECT_GT(player->transform().Position().z, 0.5f) << "still drives until it lands";
    const vec3 at = player->transform().Position();
    // The axis is still held, so standing still here comes from the disabled component.
    StepSeconds(0.5f);
    EXPECT_EQ(player->transform().Position(), at);
}

// ---------------------------------------------------------------------------------------- slot keys

// Records what the slot keys dispatch until the skills land.
class RecordingPlayer final : public PlayerController {
public:
    // Holds calls in the order they arrive. The overrides do not call the base, so no skill runs
    // and no cooldown can hide a dispatch.
    std::vector<std::string> calls;
    void UsingEquipment(std::string name) override { calls.push_back("use " + name); }
    void StopUsingEquipment(std::string name) override { calls.push_back("stop " + name); }
    void BombRemoteControlSkill2() override { calls.push_back("remote 2"); }
    void BombRemoteControlSkill3() override { calls.push_back("remote 3"); }
};

struct SlotCase : testsupport::NamedCase {
    // Key 1 reads the first entry, key 2 the second and key 3 the third.
    std::vector<std::string> equipped;
    // When set, keys 2 and 3 go to the remote's own second and third skills instead of through
    // UsingEquipment.
    bool sameLocked;
    const char* key;
    std::vector<std::string> calls;   // after pressing and releasing the key
};
class SlotKeys : public PlayerTest, public testing::WithParamInterface<SlotCase> {};

// Press and release each get a frame of their own, so both edges are seen and a held piece can
// record its stop.
TEST_P(SlotKeys, DispatchTheEquippedEntry) {
    const auto& c = GetParam();
    Floor();
    auto player = SpawnPlayer<RecordingPlayer>({0.f, 0.f, 0.f});
    player->unlockedEquipmentList = c.equipped;
    player->samelockedEquipment = c.sameLocked;
    Step(2);
    Press(c.key);
    Step();
    Release(c.key);
    Step();
    EXPECT_EQ(player->calls, c.calls);
}

const std::vector<std::string> kThreeRemotes(3, "Bomb remote control");
// Only the Jetpack and Minigun rows expect a stop on release; the other pieces act once on the
// press. An empty name and a key beyond the list, such as key 3 with one entry, must call nothing.
INSTANTIATE_TEST_SUITE_P(
    Player, SlotKeys,
    testing::Values(SlotCase{"Key1FirstEntry", {"Pistol", "Clock", "Bomb"}, false, "1", {"use Pistol"}},
                    SlotCase{"Key3ThirdEntry", {"Pistol", "Clock", "Bomb"}, false, "3", {"use Bomb"}},
                    SlotCase{"JetpackIsHeld", {"Jetpack"}, false, "1", {"use Jetpack", "stop Jetpack"}},
                    SlotCase{"MinigunIsHeld", {"Pistol", "Minigun"}, false, "2", {"use Minigun", "stop Minigun"}},
                    SlotCase{"EmptyEntry", {"Pistol", ""}, false, "2", {}},
                    SlotCase{"NoEntry", {"Pistol"}, false, "3", {}},
                    SlotCase{"SameLockedKey1", kThreeRemotes, true, "1", {"use Bomb remote control"}},
                    SlotCase{"SameLockedKey2", kThreeRemotes, true, "2", {"remote 2"}},
                    SlotCase{"SameLockedKey3", kThreeRemotes, true, "3", {"remote 3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the real controller, so the names must lead to working skills. Both keys go down in the
// same frame and both must be served; key 1 then releases the minigun while the player's own stop
// is running.
TEST_F(PlayerTest, TheClockSlotStopsTimeThroughTheRealDispatch) {
    Floor();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    player->unlockedEquipmentList = {"Minigun", "Clock"};
    int starts = 0;
    auto sub = player->OnClockSkillStart.Subscribe([&] { ++starts; });
    Step(2);
    Press("1");
    Press("2");
    Step();
    EXPECT_TRUE(player->isHoldingMinigun);
    EXPECT_EQ(starts, 1);
    Release("1");
    Step();
    EXPECT_FALSE(player->isHoldingMinigun);
}

// A held piece stops once neither its key nor its button holds it, also when the key is let go in a
// frame the stun or a time stop cuts short.
struct HoldCase : testsupport::NamedCase {
    const char* piece;
    bool stunnedAtRelease;
    bool buttonToo;   // an on-screen button presses it as well and lets go last
};
class HeldPieces : public PlayerTest, public testing::WithParamInterface<HoldCase> {};

// The key and the on-screen button hold a piece independently, so it runs until both have let go.
// A release during a stun must count at once, because the key is already up when the stun ends and
// no later release would stop the piece.
TEST_P(HeldPieces, StopWhenTheLastInputLetsGo) {
    const auto& c = GetParam();
    Floor();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    player->unlockedEquipmentList = {c.piece};
    player->JetpackMaxFuel = 10.f;
    player->MinigunCD = 2.f;
    Step(2);
    const bool minigun = std::string(c.piece) == "Minigun";
    auto held = [&] { return minigun ? player->isHoldingMinigun : player->isHoldingJetpack; };
    Press("1");
    Step();
    // The button's direct call, made while the key still holds the same piece.
    if (c.buttonToo) player->UsingEquipment(c.piece);
    ASSERT_TRUE(held());
    if (c.stunnedAtRelease) player->ApplyStun(0.5f);
    Release("1");
    Step();
    EXPECT_EQ(held(), c.buttonToo) << "the key's release is heard in the stunned frame too";
    // Outlasts the 0.5 s stun, to catch a piece that starts again when the stun ends.
    StepSeconds(1.f);
    EXPECT_EQ(held(), c.buttonToo);
    if (c.buttonToo) {
        // With the key already up, this is the last hold, and the piece must stop without another
        // frame.
        player->StopUsingEquipment(c.piece);
        EXPECT_FALSE(held());
        return;
    }
    // Nothing runs on after the stun: no shot, no fuel.
    const int shots = player->shootedBulletNumber;
    // Both baselines are taken after the stun, so the half second that follows shows whether a
    // cleared flag really stopped the effects.
    const float fuel = player->jetpackCurrentFuel;
    StepSeconds(0.5f);
    EXPECT_EQ(player->shootedBulletNumber, shots);
    EXPECT_FLOAT_EQ(player->jetpackCurrentFuel, fuel);
}

INSTANTIATE_TEST_SUITE_P(Player, HeldPieces,
                         testing::Values(HoldCase{"MinigunKeyLetGoWhileStunned", "Minigun", true, false},
                                         HoldCase{"JetpackKeyLetGoWhileStunned", "Jetpack", true, false},
                                         HoldCase{"MinigunKeyLetGoWhileTheButtonHolds", "Minigun", false, true},
                                         HoldCase{"JetpackKeyLetGoWhileTheButtonHolds", "Jetpack", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The caster's own clock: gone in the middle of its stop, it still ends it, so nothing stays frozen.
struct CasterCase : testsupport::NamedCase {
    void (*leave)(eng::World&, PlayerController&);
    int endsAtOnce;   // ends heard right after the caster left
};
class CasterGone : public PlayerTest, public testing::WithParamInterface<CasterCase> {};

// Takes the caster out one second into its stop and counts both its own end event and the global
// one. ClockSkillLast keeps its default, which must lie between about 1 s and 4 s for the disabled
// caster to show no end at first and one later.
TEST_P(CasterGone, TheStopStillEnds) {
    const auto& c = GetParam();
    Floor();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    player->ClockSkillCD = 10.f;
    Step(2);
    int ends = 0, globalEnds = 0;
    auto a = player->OnClockSkillEnd.Subscribe([&] { ++ends; });
    auto b = PvpTimeStopController::OnTimeStopEnd.Subscribe([&] { ++globalEnds; });
    player->ClockSkill();
    StepSeconds(1.f);
    c.leave(world, *player);
    Step();
    // From here on only the local counters are read, since a destroyed player can no longer be
    // asked.
    EXPECT_EQ(ends, c.endsAtOnce);
    EXPECT_EQ(globalEnds, c.endsAtOnce);
    StepSeconds(3.f);
    EXPECT_EQ(globalEnds, 1) << "one end, never two";
}

// Destroying or deactivating the object must end the stop right away. Disabling only the component
// leaves the clock running, so its end comes in the later 3 s.
INSTANTIATE_TEST_SUITE_P(
    Player, CasterGone,
    testing::Values(CasterCase{"Destroyed", [](eng::World& w, PlayerController& p) { w.Destroy(p.Object()); }, 1},
                    CasterCase{"Deactivated", [](eng::World&, PlayerController& p) { p.gameObject().SetActive(false); }, 1},
                    CasterCase{"OnlyDisabledItsClockRunsOn", [](eng::World&, PlayerController& p) { p.SetEnabled(false); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace playertest
