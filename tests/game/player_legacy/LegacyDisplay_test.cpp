/*
 * Steps a world by hand to check two display behaviours. A viewer's place and facing decide
 * whether a panel's alpha rises, and a curve drives a material's cutoff through a repeating cycle.
 * Component fields are filled in before the first step, and the results are read from the group or
 * material rather than from the component alone.
 */
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/player/legacy/ProximityActivate.h"
#include "game/player/legacy/SpawnEffect.h"
#include "tests/game/player_legacy/LegacyFixture.h"
#include "support/NamedCase.h"

using namespace legacytest;
using eng::vec3;

// The sign stands at the origin, so activatorAt is also the offset from it. With distance 5, z =
// -3 is in reach and z = -6 is not.
struct NearCase : testsupport::NamedCase {
    vec3 activatorAt;
    bool looksAway;
    bool near;
};
class LegacyProximity : public LegacyTest, public testing::WithParamInterface<NearCase> {};

TEST_P(LegacyProximity, FadesInOnlyWhenCloseAndLooking) {
    const auto& c = GetParam();
    auto& sign = Make("Sign");
    auto& viewer = Make("Viewer");
    viewer.transform().SetPosition(c.activatorAt);
    viewer.transform().SetRotation(eng::math::FromEuler({0.f, c.looksAway ? 180.f : 0.f, 0.f}));   // +Z faces the sign
    auto& panel = Make("Panel");
    auto group = panel.AddComponent<eng::CanvasGroup>();
    group->alpha = 0.f;
    auto p = sign.AddComponent<ProximityActivate>();
    p->distanceActivator = eng::Ref<eng::Transform>(&sign.transform());
    p->lookAtActivator = eng::Ref<eng::Transform>(&sign.transform());
    p->activator = eng::Ref<eng::Transform>(&viewer.transform());
    p->distance = 5.f;
    p->target = group;
    StepSeconds(0.5f);
    EXPECT_EQ(p->activeState, c.near);
    // The alpha gains about 1 per second, so 25 frames of 0.02 s bring it from 0 to about 0.5.
    if (c.near) EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    else EXPECT_FLOAT_EQ(group->alpha, 0.f);
}
INSTANTIATE_TEST_SUITE_P(Signs, LegacyProximity, testing::Values(
    NearCase{"CloseAndLooking", {0.f, 0.f, -3.f}, false, true},
    NearCase{"CloseLookingAway", {0.f, 0.f, -3.f}, true, false},
    NearCase{"TooFar", {0.f, 0.f, -6.f}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LegacyTest, ProximityWithoutActivatorNeverActivates) {
    auto& sign = Make("Sign");
    auto p = sign.AddComponent<ProximityActivate>();
    p->distance = 100.f;
    eng::LogCapture log;
    Step(3);
    EXPECT_FALSE(p->activeState);
    EXPECT_TRUE(log.Contains("never activates"));
}

TEST_F(LegacyTest, SpawnEffectCutoffFollowsItsCurveAndLoops) {
    auto& o = Make("Ghost");
    auto renderer = o.AddComponent<eng::MeshRenderer>();
    renderer->materials.push_back(std::make_shared<eng::Material>());
    auto fx = o.AddComponent<SpawnEffect>();
    fx->fadeIn = {{0.f, 0.f}, {1.f, 1.f}};
    // The curve is a straight line from 0 to 1, so the cutoff equals the progress: 0.5 after 1 s
    // means a rise of 2 s.
    StepSeconds(1.f);
    EXPECT_NEAR(renderer->GetMaterial()->GetFloat("_cutoff"), 0.5f, 0.03f);
    StepSeconds(1.5f);   // in the pause
    EXPECT_FLOAT_EQ(renderer->GetMaterial()->GetFloat("_cutoff"), 1.f);
    // At 3.1 s the new rise is 0.1 s old, which gives about 0.05.
    StepSeconds(0.6f);   // 3 s: the loop restarted
    EXPECT_LT(renderer->GetMaterial()->GetFloat("_cutoff"), 0.1f);
}
