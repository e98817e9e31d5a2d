/*
 * Tests the tween module on a timeline of fixed 0.125 s steps, where positions can be worked out
 * by hand. A test builds tweens or sequences, steps to a chosen moment and compares the animated
 * value and the number of completion callbacks. The parameterised groups cover time scale, killing
 * with and without completion, and loop types; single tests cover sequences and destroyed targets.
 * The fixture's value and completions are shared by the simple float tweens, so a test that uses
 * them runs one such tween at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldFixture.h"
#include "support/NamedCase.h"

using namespace eng;

namespace {

// Exact binary fractions keep the timeline checks free of rounding.
constexpr float kDt = 0.125f;

class TweenTest : public testsupport::WorldTest {
protected:
    Tweens& tweens = world.GetModule<Tweens>();
    float value = 0.f;
    int completions = 0;

    // Animates value from where it stands to end. Linear easing makes the value at a moment plain
    // arithmetic: from 2 to 10 over 1 s it is 6 after half a second.
    Tween FloatTween(float end, float duration) {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this] { ++completions; });
    }
    // Turns seconds into whole steps, rounding to the nearest: 0.875 s is 7 steps. A time that is
    // no multiple of 0.125 is shifted, as 0.3 s would run 2 steps, or 0.25 s, so tests keep to
    // multiples.
    void Seconds(float s) { Step(int(s / kDt + 0.5f), kDt); }
};

// ---------------- time scale ----------------

struct ClockCase : testsupport::NamedCase {
    bool unscaled;
    bool completesWhilePaused;
};
class TweenClock : public TweenTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClock, UnscaledRunsAtTimeScaleZeroScaledHolds) {
    const auto& c = GetParam();
    world.time().timeScale = 0.f;
    // Delay and duration add up to 0.75 s, and SetUnscaled has to govern both: an unscaled tween
    // is done within the next second, a scaled one has not even begun its delay.
    FloatTween(1.f, 0.5f).SetUnscaled(c.unscaled).SetDelay(0.25f);
    Seconds(1.f);
    EXPECT_FLOAT_EQ(value, c.completesWhilePaused ? 1.f : 0.f);
    EXPECT_EQ(completions, c.completesWhilePaused ? 1 : 0);

    // Game time resumes: the held one plays its delay and duration from where it stood.
    world.time().timeScale = 1.f;
    // For the held tween this covers the 0.25 s delay and half of the duration, so it must not
    // have completed. The 0.25 s after that finishes it exactly.
    Seconds(0.5f);
    EXPECT_EQ(completions, c.completesWhilePaused ? 1 : 0);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(value, 1.f);
    EXPECT_EQ(completions, 1);
}
INSTANTIATE_TEST_SUITE_P(Clocks, TweenClock,
                         testing::Values(ClockCase{"Unscaled", true, true}, ClockCase{"Scaled", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------- kill with complete ----------------

struct CompleteCase : testsupport::NamedCase {
    float runFor;          // s before the kill
    int loops;
    LoopType loopType;
    bool viaTarget;        // Tweens::Kill(target) instead of the handle
    float expected;
};
class TweenComplete : public TweenTest, public testing::WithParamInterface<CompleteCase> {};

TEST_P(TweenComplete, LandsOnTheEndAndCallsBackOnce) {
    const auto& c = GetParam();
    GameObject& holder = Make("Holder");
    value = 2.f;
    Tween t = FloatTween(10.f, 1.f).SetLoops(c.loops, c.loopType).SetDelay(0.25f).SetTarget(holder);
    Seconds(c.runFor);
    // Killing by target returns how many tweens it ended, here the single one tied to the holder.
    if (c.viaTarget) EXPECT_EQ(tweens.Kill(holder, true), 1);
    else t.Kill(true);
    EXPECT_FLOAT_EQ(value, c.expected);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());

    t.Kill(true);   // already gone: nothing more
    // A value no tween here would produce, so any write after the kill would show.
    value = -1.f;
    Seconds(2.f);
    EXPECT_FLOAT_EQ(value, -1.f);
    EXPECT_EQ(completions, 1);
}
// Completing means landing where the loops would end. Two yoyo loops go from 2 to 10 and back, so
// the result is 2. The endless tween has no last loop; at 3.5 s it is 3.25 s past its delay, in
// its fourth loop, and finishes that one at 10. StillInDelay is killed before it started and must
// still reach 10.
INSTANTIATE_TEST_SUITE_P(Kills, TweenComplete,
                         testing::Values(CompleteCase{"Midway", 0.75f, 1, LoopType::Restart, false, 10.f},
                                         CompleteCase{"ByTarget", 0.75f, 1, LoopType::Restart, true, 10.f},
                                         CompleteCase{"StillInDelay", 0.125f, 1, LoopType::Restart, false, 10.f},
                                         CompleteCase{"YoyoEndsAtStart", 1.5f, 2, LoopType::Yoyo, false, 2.f},
                                         CompleteCase{"ForeverEndsItsLoop", 3.5f, -1, LoopType::Restart, true, 10.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------- loops ----------------

struct LoopCase : testsupport::NamedCase {
    LoopType type;
    int loops;
    float at[4];          // value after 0.5, 1, 1.5 and 2.5 s
    int completionsAtEnd; // after 2.5 s
};
class TweenLoops : public TweenTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, FollowTheLoopType) {
    const auto& c = GetParam();
    FloatTween(1.f, 1.f).SetLoops(c.loops, c.type);
    const float times[4] = {0.5f, 1.f, 1.5f, 2.5f};
    float now = 0.f;
    for (int i = 0; i < 4; ++i) {
        // The times are counted from the start, so just the difference to the previous one is
        // stepped.
        Seconds(times[i] - now);
        now = times[i];
        EXPECT_FLOAT_EQ(value, c.at[i]) << "at " << now << " s";
    }
    EXPECT_EQ(completions, c.completionsAtEnd);
}
// At exactly 1 s the value is the end of the first loop, 1, and not the start of the second. At
// 2.5 s the two-loop tweens have been finished for 0.5 s and hold their last value, 0 for yoyo and
// 1 for restart, while the endless yoyo is halfway up its third loop.
INSTANTIATE_TEST_SUITE_P(Loops, TweenLoops,
                         testing::Values(LoopCase{"YoyoReturnsToStart", LoopType::Yoyo, 2, {0.5f, 1.f, 0.5f, 0.f}, 1},
                                         LoopCase{"RestartJumpsBack", LoopType::Restart, 2, {0.5f, 1.f, 0.5f, 1.f}, 1},
                                         LoopCase{"YoyoForever", LoopType::Yoyo, -1, {0.5f, 1.f, 0.5f, 0.5f}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------- sequences ----------------

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalAndCallback) {
    float a = 0.f, b = 0.f, c = 0.f, d = 0.f;
    int callbacks = 0, sequenceDone = 0;
    // The tweens keep a reference to the float passed in, so it must outlive the sequence.
    auto track = [this](float& v, float duration) {
        return tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.f, duration).SetEase(Ease::Linear);
    };
    // This lays out a from 0 to 1 s, b from 0 to 0.5, c from 0.25 to 0.75, a gap until 1.5, the
    // callback at 1.5 and d from 1.5 to 2.5. Join starts with the last appended tween, Insert
    // takes a time of its own, and neither moves the end here.
    Tween seq = tweens.NewSequence()
                    .Append(track(a, 1.f))
                    .Join(track(b, 0.5f))
                    .Insert(0.25f, track(c, 0.5f))
                    .AppendInterval(0.5f)
                    .AppendCallback([&] { ++callbacks; })
                    .Append(track(d, 1.f))
                    .OnComplete([&] { ++sequenceDone; });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

    Seconds(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.f);    // joined: ran beside a from 0
    EXPECT_FLOAT_EQ(c, 0.5f);   // inserted at 0.25
    EXPECT_FLOAT_EQ(d, 0.f);

    Seconds(0.875f);            // 1.375: inside the interval
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(c, 1.f);
    EXPECT_EQ(callbacks, 0);
    d = 5.f;                    // d's tween has not started: it must start from here

    Seconds(0.125f);            // 1.5: the callback and d begin
    EXPECT_EQ(callbacks, 1);
    Seconds(0.5f);              // 2.0
    // Halfway from 5 to 1. Had d taken its start value when the sequence was built, it would be
    // 0.5.
    EXPECT_FLOAT_EQ(d, 3.f);
    EXPECT_EQ(sequenceDone, 0);

    Seconds(0.5f);              // 2.5
    EXPECT_FLOAT_EQ(d, 1.f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(sequenceDone, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, RestartingSequenceReplaysItsChildrenAndCallbacks) {
    float a = 0.f;
    int callbacks = 0;
    tweens.NewSequence()
        .Append(tweens.To([&a] { return a; }, [&a](float x) { a = x; }, 1.f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(3)
        .OnComplete([this] { ++completions; });
    Seconds(0.75f);   // second loop, a quarter in
    // The second loop starts from 0 again, not from the 1 that the first loop left in a; otherwise
    // a would read 1 here.
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(callbacks, 1);
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(a, 1.f);
    // The callback sits at the very end of a loop, at 0.5, 1 and 1.5 s, and must fire for the last
    // one too, although the sequence ends at that same moment.
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(completions, 1);
}

// ---------------- kill without completing ----------------

struct KillCase : testsupport::NamedCase {
    int target;            // 0 the object, 1 its rectangle, 2 its canvas group
    // How many of the three tweens the kill should end; the flags after it tell which ones go on.
    int killed;
    bool moveRuns, scaleRuns, fadeRuns;   // still running afterwards
};
class TweenKillTarget : public TweenTest, public testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillTarget, StopsWhereItWas) {
    const auto& c = GetParam();
    GameObject& panel = Make("Panel");
    auto rect = panel.AddComponent<RectTransform>();
    auto group = panel.AddComponent<CanvasGroup>();
    tweens.AnchorPos(*rect, {100.f, 0.f}, 1.f).SetEase(Ease::Linear).OnComplete([this] { ++completions; });
    tweens.Scale(panel.transform(), 0.f, 1.f).SetEase(Ease::Linear).OnComplete([this] { ++completions; });
    tweens.Fade(*group, 0.f, 1.f).SetEase(Ease::Linear).OnComplete([this] { ++completions; });
    Seconds(0.5f);

    // The same kill is reached through the object, its rectangle or its canvas group, and the
    // target decides how far it spreads.
    TweenTarget target = c.target == 0 ? TweenTarget(panel) : c.target == 1 ? TweenTarget(rect) : TweenTarget(group);
    EXPECT_EQ(tweens.Kill(target), c.killed);
    EXPECT_EQ(tweens.IsTweening(target), false);
    Seconds(1.f);
    // The kill comes halfway, so a stopped tween rests at its midpoint: 50 on the way to 100, and
    // 0.5 on the way from 1 to 0. The others had time to reach their end.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, c.moveRuns ? 100.f : 50.f);
    EXPECT_FLOAT_EQ(panel.transform().LocalScale().x, c.scaleRuns ? 0.f : 0.5f);
    EXPECT_FLOAT_EQ(group->alpha, c.fadeRuns ? 0.f : 0.5f);
    // Killed without completing, a tween does not call back, so the count equals the number left
    // running.
    EXPECT_EQ(completions, int(c.moveRuns) + int(c.scaleRuns) + int(c.fadeRuns));
}
INSTANTIATE_TEST_SUITE_P(Targets, TweenKillTarget,
                         testing::Values(KillCase{"WholeObject", 0, 3, false, false, false},
                                         // the rectangle and the transform are where the object sits: one target
                                         KillCase{"Rectangle", 1, 2, false, false, true},
                                         KillCase{"CanvasGroup", 2, 1, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------- destroyed targets ----------------

TEST_F(TweenTest, DestroyedTargetsDieQuietly) {
    GameObject& mover = Make("Mover");
    GameObject& waiting = Make("Waiting");
    GameObject& inSequence = Make("InSequence");
    // Three states are covered when the objects go: this tween is running, the next is still in
    // its delay, and the third is a child of a sequence.
    Tween move = tweens.Move(mover.transform(), {10.f, 0.f, 0.f}, 1.f).OnComplete([this] { ++completions; });
    tweens.Scale(waiting.transform(), 2.f, 1.f).SetDelay(0.5f).OnComplete([this] { ++completions; });
    float other = 0.f;
    int sequenceDone = 0;
    tweens.NewSequence()
        .Append(tweens.Move(inSequence.transform(), {5.f, 0.f, 0.f}, 1.f))
        .Join(tweens.To([&] { return other; }, [&](float v) { other = v; }, 1.f, 1.f))
        .OnComplete([&] { ++sequenceDone; });
    Seconds(0.25f);

    world.Destroy(mover.Self());
    world.Destroy(waiting.Self());
    world.Destroy(inSequence.Self());
    // The delayed tween would have ended at 1.5 s and the clock now reaches 1.75 s, so a callback
    // that survived its object would have fired by now.
    Seconds(1.5f);

    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(move.IsActive());
    move.SetEase(Ease::InBack).SetDelay(1.f).Kill(true);   // a dead handle shrugs
    // The sequence plays on for its other child.
    EXPECT_FLOAT_EQ(other, 1.f);
    EXPECT_EQ(sequenceDone, 1);
    // Tweens of destroyed objects must be removed and not merely skipped, or they would still be
    // counted here.
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

} // namespace
