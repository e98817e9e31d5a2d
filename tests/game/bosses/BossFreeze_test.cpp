// The clock's hold on a boss, frame by frame: it takes hold one frame after the stop begins, a second
// start waits its frame again, the end releases at once, a stop over before its frame freezes nothing,
// a boss that says no when the frame is up stays free; and while frozen only the turn about y moves.
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "game/bosses/BossFreeze.h"
#include "support/NamedCase.h"
#include "support/WorldFixture.h"

namespace {

// A boss reduced to its clock: the stop's start and end come in its frame, as the player's clock raises
// them from his; its own frame turns and tilts the body, as an animation would.
class ClockBoss final : public eng::Component {
public:
    bool isTimeStop = false;
    int frame = 0;
    std::vector<int> begins, ends;
    bool refuse = false;
    std::string seenInFrame, seenLate;   // '#' frozen, '.' free, one per frame
    eng::Ref<eng::Animator> animator;

    void OnUpdate() override {
        seenInFrame += isTimeStop ? '#' : '.';
        for (int f : begins)
            if (f == frame) freeze.Begin({}, animator, [this] { return refuse; });
        for (int f : ends)
            if (f == frame) freeze.End({}, animator);
        transform().SetEulerAngles({10.f + float(frame), 5.f * float(frame), -3.f - float(frame)});
    }
    void OnLateUpdate() override {
        freeze.KeepTilt();
        seenLate += isTimeStop ? '#' : '.';
        ++frame;
    }

    BossFreeze freeze{*this, isTimeStop};
};

struct FreezeCase : testsupport::NamedCase {
    std::vector<int> begins, ends;   // frames of the clock's start and end
    bool refuse;
    const char* inFrame;             // what the boss's own frame sees
    const char* late;                // what the late frame sees
};

class BossFreezeTest : public testsupport::WorldTest {
protected:
    eng::Ref<ClockBoss> Spawn() {
        auto& body = Make("Boss");
        auto boss = body.AddComponent<ClockBoss>();
        boss->animator = Make("Model", &body.transform()).AddComponent<eng::Animator>();
        return boss;
    }
};
class BossFreezeTiming : public BossFreezeTest, public testing::WithParamInterface<FreezeCase> {};

TEST_P(BossFreezeTiming, HoldsFromTheFrameAfterTheStartUntilTheEnd) {
    const auto& c = GetParam();
    auto boss = Spawn();
    boss->begins = c.begins;
    boss->ends = c.ends;
    boss->refuse = c.refuse;
    const std::string late = c.late;
    for (size_t f = 0; f < late.size(); ++f) {
        Step();
        EXPECT_FLOAT_EQ(boss->animator->speed, boss->isTimeStop ? 0.f : 1.f) << "frame " << f;
    }
    EXPECT_EQ(boss->seenInFrame, c.inFrame);
    EXPECT_EQ(boss->seenLate, late);
    EXPECT_FALSE(boss->freeze.Waiting()) << "nothing left waiting";
}

INSTANTIATE_TEST_SUITE_P(
    Clock, BossFreezeTiming,
    testing::Values(FreezeCase{{"OneFrameLate"}, {1}, {}, false, "...#####", "..######"},
                    FreezeCase{{"EndReleasesInItsFrame"}, {1}, {4}, false, "...##...", "..##...."},
                    FreezeCase{{"EndInTheStartFrame"}, {1}, {1}, false, "........", "........"},
                    FreezeCase{{"EndBeforeTheHoldCame"}, {1}, {2}, false, "........", "........"},
                    FreezeCase{{"SecondStartWaitsAgain"}, {1, 2}, {}, false, "....####", "...#####"},
                    FreezeCase{{"StartAgainWhileFrozen"}, {1, 4}, {}, false, "...#####", "..######"},
                    FreezeCase{{"RefusedWhenTheFrameIsUp"}, {1}, {}, true, "........", "........"},
                    FreezeCase{{"StartAfterAnEnd"}, {1, 5}, {3}, false, "...#...#", "..#...##"}),
    [](const auto& info) { return std::string(info.param.name); });

// Degrees apart, whichever way round the angles are written.
float Apart(float a, float b) { return std::abs(std::remainder(a - b, 360.f)); }

TEST_F(BossFreezeTest, KeepsTheTiltOfItsHoldAndLetsTheTurnGo) {
    auto boss = Spawn();
    boss->begins = {2};
    Step(4);   // held in frame 3's pass, after that frame tilted the body to 10 + 3 and -3 - 3
    ASSERT_TRUE(boss->isTimeStop);
    for (int f = 4; f < 9; ++f) {
        Step();
        const eng::vec3 euler = boss->transform().EulerAngles();
        EXPECT_LT(Apart(euler.x, 13.f), 1e-3f) << "frame " << f;
        EXPECT_LT(Apart(euler.z, -6.f), 1e-3f) << "frame " << f;
        EXPECT_LT(Apart(euler.y, 5.f * float(f)), 1e-3f) << "frame " << f;
    }
    boss->ends = {9};
    Step();
    EXPECT_LT(Apart(boss->transform().EulerAngles().x, 19.f), 1e-3f) << "released, the animation tilts it again";
}

} // namespace
