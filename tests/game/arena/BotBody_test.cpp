// The bot's body: jump and jetpack arcs, the link crossing, stuns, time stops and the end freeze.
#include "engine/nav/OffMeshLink.h"
#include "ArenaFixture.h"

using namespace arenatest;

namespace {

// The tests drive a bot through its public calls and events and read its position, timers and
// movement mode after stepping. Most use a bot with no opponent, so that only the behaviour under
// test moves it.
class BotBody : public ArenaTest {
protected:
    // A lone bot on the floor, walked once so its agent sits on the mesh.
    eng::Ref<FakePlayer> LoneBot(eng::vec3 at = {0.f, 0.f, 0.f}) {
        BuildNav();
        auto bot = SpawnBot(at, 0);
        Step(2);
        return bot;
    }
    float Height(const FakePlayer& bot) const { return bot.transform().Position().y; }
};

TEST_F(BotBody, JumpPeaksAtAQuarterSecondAndLandsAtHalf) {
    auto bot = LoneBot();
    // Heights are compared with this value rather than with 0, because the mesh surface need not
    // lie exactly at the floor's height.
    const float ground = Height(*bot);   // the mesh's surface
    bot->Jump();
    float peak = 0.f, peakAt = 0.f;
    // The loop runs on past the landing, so the same pass finds the peak and leaves the bot back
    // on the ground for the checks after it. Only a strictly greater height is stored, so peakAt
    // is the first frame at the top.
    for (int i = 1; i <= 40; ++i) {
        Step();
        if (Height(*bot) - ground > peak) {
            peak = Height(*bot) - ground;
            peakAt = float(i) * kFrame;
        }
    }
    EXPECT_NEAR(peak, 1.5f, 0.02f);
    EXPECT_NEAR(peakAt, 0.25f, kFrame + 1e-4f);
    EXPECT_FALSE(bot->isJumping);
    EXPECT_EQ(bot->currentMoveMode, FakePlayer::MovementMode::NavMesh);
    EXPECT_NEAR(Height(*bot), ground, 0.05f);
}

// The top is checked at 0.6 s and the landing at 0.6 + 0.62 = 1.22 s. The full position is
// compared, so sideways drift during the hop would fail as well.
TEST_F(BotBody, JetpackPeaksAtFourAndLandsWhereItStarted) {
    auto bot = LoneBot({3.f, 0.f, 2.f});
    const eng::vec3 start = bot->transform().Position();
    bot->Jetpack();
    StepSeconds(0.6f);
    EXPECT_NEAR(Height(*bot) - start.y, 4.f, 0.05f);
    StepSeconds(0.62f);
    EXPECT_FALSE(bot->isJetpacking);
    EXPECT_LT(glm::length(bot->transform().Position() - start), 0.05f);
}

struct StunCase {
    const char* name;
    float first, gap, second;   // s
    bool directedSecond;        // the second is a directed hit (0.5 s, always wins)
    float remainingAfter;       // s left right after the second arrives
    friend std::ostream& operator<<(std::ostream& out, const StunCase& c) { return out << c.name; }
};
class BotStuns : public BotBody, public testing::WithParamInterface<StunCase> {};

// The timer is read right after the second stun with no step in between, so it shows the value
// just set or kept. The 0.02 s tolerance covers the gap being run in whole frames.
TEST_P(BotStuns, LongerOrEqualWinsDirectedHitReplaces) {
    const StunCase& c = GetParam();
    auto bot = LoneBot();
    bot->ApplyStun(c.first, StunType::Fart);
    StepSeconds(c.gap);
    if (c.directedSecond) bot->TakeDamage(1.f, {1.f, 0.f, 0.f}, false);
    else bot->ApplyStun(c.second, StunType::Fart);
    EXPECT_TRUE(bot->IsStunned);
    EXPECT_NEAR(bot->stunTimer, c.remainingAfter, 0.02f);
}

// ShorterIgnored: 1 s less the 0.2 s gap leaves 0.8 s, and a new stun of 0.5 s does not cut it
// short. DirectedHitReplacesLonger: 0.9 s are left, yet the hit sets 0.5 s; its second field is
// not used.
INSTANTIATE_TEST_SUITE_P(Cases, BotStuns, testing::Values(
    StunCase{"EqualRestarts", 1.f, 0.2f, 1.f, false, 1.f},
    StunCase{"ShorterIgnored", 1.f, 0.2f, 0.5f, false, 0.8f},
    StunCase{"LongerWins", 0.5f, 0.1f, 2.f, false, 2.f},
    StunCase{"DirectedHitReplacesLonger", 1.f, 0.1f, 0.f, true, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// The stun lasts 1.5 s. Braking takes the first 0.4 s and the hold is measured over the next 1 s,
// ending at 1.4 s while the stun still runs. The last second holds the remaining 0.1 s and about
// 0.9 s of walking.
TEST_F(BotBody, StunnedBotHoldsStillThenResumes) {
    auto bot = LoneBot({-8.f, 0.f, 0.f});
    auto& goal = Make("Goal");
    goal.transform().SetPosition({8.f, 0.f, 0.f});
    bot->target = goal.transform().Self<eng::Transform>();
    bot->currentState = FakePlayer::State::FollowTarget;
    bot->attackRange = 1.f;
    StepSeconds(0.5f);
    bot->ApplyStun(1.5f, StunType::Fart);
    StepSeconds(0.4f);   // the agent brakes to a halt
    const eng::vec3 held = bot->transform().Position();
    StepSeconds(1.f);
    EXPECT_LT(glm::length(bot->transform().Position() - held), 0.1f) << "a stunned bot does not move";
    StepSeconds(1.f);
    EXPECT_GT(glm::length(bot->transform().Position() - held), 1.f) << "and walks on once the stun is over";
}

TEST_F(BotBody, StunCancelsAJumpButNotAHop) {
    auto bot = LoneBot();
    const float ground = Height(*bot);
    bot->Jump();
    StepSeconds(0.2f);
    ASSERT_GT(Height(*bot), 1.f);
    // The checks follow without a step: the stun itself must end the jump and put the bot down,
    // not the next update.
    bot->ApplyStun(0.5f, StunType::Normal);
    EXPECT_FALSE(bot->isJumping);
    EXPECT_NEAR(Height(*bot), ground, 0.01f) << "back at the jump's start at once";

    // The first stun is cleared by hand so that the hop starts from an unstunned bot and the two
    // halves do not affect each other.
    bot->IsStunned = false;
    bot->stunTimer = 0.f;
    Step();
    bot->Jetpack();
    StepSeconds(0.3f);
    bot->ApplyStun(0.5f, StunType::Fart);
    EXPECT_TRUE(bot->isJetpacking) << "a hop is finished";
    // This is 0.7 s into the hop, shortly after its top, so a height above 2 m shows that the arc
    // went on under the stun.
    StepSeconds(0.4f);
    EXPECT_GT(Height(*bot) - ground, 2.f);
}

// Another combatant's clock freezes the bot mid-jump; when time runs again the jump goes on from the
// same height and elapsed time. Its own clock (were it ever to hold one) is ignored.
TEST_F(BotBody, TimeStopHoldsTheJumpWhereItIs) {
    auto bot = LoneBot();
    auto& caster = Make("Caster");
    bot->TimeStopStart(bot->Object());
    EXPECT_FALSE(bot->IsTimeStopped) << "its own stop does not freeze it";

    bot->Jump();
    StepSeconds(0.1f);
    const float height = Height(*bot), elapsed = bot->jumpTime;
    // The event carries the caster, and the bot compares it with its own object to decide whether
    // to freeze. An object that is not a combatant is enough to play that part.
    PvpTimeStopController::OnTimeStopStart.Raise(caster.Self());
    StepSeconds(1.f);
    EXPECT_NEAR(Height(*bot), height, 1e-4f);
    EXPECT_NEAR(bot->jumpTime, elapsed, 1e-6f);
    PvpTimeStopController::OnTimeStopEnd.Raise();
    EXPECT_FALSE(bot->IsTimeStopped);
    EXPECT_NEAR(bot->jumpTime, elapsed, 1e-6f);
    // The jump takes 0.5 s and was held at 0.1 s, so 0.4 s remain and 0.5 s is enough to land. A
    // jump restarted by the release would still have been at its beginning when jumpTime was read
    // above.
    StepSeconds(0.5f);
    EXPECT_FALSE(bot->isJumping) << "the rest of the jump ran after the stop";
}

TEST_F(BotBody, FrozenBotDoesNotWalk) {
    auto bot = LoneBot({-8.f, 0.f, 0.f});
    auto& goal = Make("Goal");
    goal.transform().SetPosition({8.f, 0.f, 0.f});
    bot->target = goal.transform().Self<eng::Transform>();
    bot->currentState = FakePlayer::State::FollowTarget;
    auto& caster = Make("Caster");
    StepSeconds(0.3f);
    PvpTimeStopController::OnTimeStopStart.Raise(caster.Self());
    const eng::vec3 held = bot->transform().Position();
    StepSeconds(1.f);
    // The limit is far tighter than for a stun: a time stop must hold the bot on the spot at once,
    // with no braking distance.
    EXPECT_LT(glm::length(bot->transform().Position() - held), 1e-3f);
    PvpTimeStopController::OnTimeStopEnd.Raise();
}

// The end freeze: a bot in the air lands first, then stands, takes no damage, and strikes the pose
// 1.3 s after it froze.
TEST_F(BotBody, EndFreezeLandsFirstThenPoses) {
    // FreezeAll only marks a bot in the air as waiting, and isFrozen follows on landing. The pose
    // is timed from the landing: 0.5 + 1.2 = 1.7 s after the call it has not begun, and 0.3 s
    // later it has.
    auto bot = LoneBot();
    const float ground = Height(*bot);
    bot->Jump();
    StepSeconds(0.1f);
    bot->FreezeAll();
    EXPECT_TRUE(bot->IsWaitingForEndGameUI);
    EXPECT_FALSE(bot->isFrozen) << "waits to be on the ground";
    StepSeconds(0.5f);
    ASSERT_TRUE(bot->isFrozen);
    EXPECT_NEAR(Height(*bot), ground, 0.05f);
    EXPECT_EQ(bot->currentState, FakePlayer::State::Idle);
    // The skill timer is set to kNever on freezing, so no skill comes due while the end screen is
    // up.
    EXPECT_EQ(bot->pistolSkillTimer, FakePlayer::kNever);
    bot->TakeDamage(50.f, {1.f, 0.f, 0.f}, true);
    EXPECT_EQ(bot->Health, 100.f) << "hits after the freeze change nothing";
    const eng::vec3 held = bot->transform().Position();
    StepSeconds(1.2f);
    EXPECT_FALSE(bot->animator->IsInState("Attack3"));
    StepSeconds(0.3f);
    EXPECT_TRUE(bot->animator->IsInState("Attack3"));
    EXPECT_LT(glm::length(bot->transform().Position() - held), 1e-3f);
}

// A ledge 1.5 m up, reached only by a one-way jump link: the bot crosses on an arc and lands on top,
// on the far side of the link, then walks on.
TEST_F(BotBody, LinkArcEndsOnTheFarSide) {
    // The box spans x from 5 to 11 with its top at 1.5 m. The link starts 0.7 m in front of its
    // face and ends 1 m in from the edge, so the arc has to clear that edge.
    Box({8.f, 0.75f, 0.f}, {6.f, 1.5f, 8.f});
    auto& link = Make("Link");
    auto l = link.AddComponent<eng::OffMeshLink>();
    l->startPoint = {4.3f, 0.f, 0.f};
    l->endPoint = {6.f, 1.5f, 0.f};
    l->biDirectional = false;
    auto bot = LoneBot({-6.f, 0.f, 0.f});
    auto& goal = Make("Goal");
    goal.transform().SetPosition({8.f, 1.5f, 0.f});
    bot->target = goal.transform().Self<eng::Transform>();
    bot->currentState = FakePlayer::State::FollowTarget;
    bot->attackRange = 0.5f;
    bool crossed = false;
    float highest = 0.f;
    // Stops once the bot has been on the link and is back on the mesh. The 600 steps are a limit
    // that keeps the test from hanging if the bot never reaches the link.
    for (int i = 0; i < 600 && !(crossed && bot->currentMoveMode == FakePlayer::MovementMode::NavMesh); ++i) {
        Step();
        if (bot->currentMoveMode == FakePlayer::MovementMode::OffMeshLink) {
            crossed = true;
            highest = std::max(highest, Height(*bot));
        }
    }
    ASSERT_TRUE(crossed) << "the bot took the link";
    EXPECT_GT(highest, 1.5f) << "on an arc above the ledge's edge";
    int crossings = 0;
    for (int i = 0; i < 60; ++i) {
        // A crossing is counted where the mode changes to OffMeshLink within a step, so a long
        // crossing counts once, not once a frame.
        const bool before = bot->currentMoveMode == FakePlayer::MovementMode::OffMeshLink;
        Step();
        crossings += !before && bot->currentMoveMode == FakePlayer::MovementMode::OffMeshLink;
    }
    EXPECT_EQ(crossings, 0) << "once over, the link is not crossed again";
    EXPECT_NEAR(Height(*bot), 1.5f, 0.2f) << "it stands on the ledge";
    EXPECT_GT(bot->transform().Position().x, 5.4f) << "beyond the link's far end";
}

} // namespace
