/*
 * Checks navigation on small worlds, from mesh building through path queries to agents that walk.
 * The NavTest fixture lays out one level and builds its mesh in SetUp, so a test body starts with
 * a finished mesh; it then queries NavMeshWorld directly or gives a NavMeshAgent a destination and
 * steps the world until there is something to measure. Two further groups do without the fixture:
 * one loads a scene from JSON, the other passes raw triangles and extreme settings to Build.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Log.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/NavTypes.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "support/WorldFixture.h"
#include "support/NamedCase.h"

using namespace eng;

namespace {

// Adds up the legs from the start through each corner: from (0,0,0) by (3,0,0) to (3,0,4) gives 3
// + 4 = 7. A first corner equal to the start adds nothing, and an empty list gives 0.
float PathLength(vec3 from, const std::vector<vec3>& corners) {
    float d = 0.f;
    for (vec3 c : corners) {
        d += glm::length(c - from);
        from = c;
    }
    return d;
}

// A 20 x 20 floor (top at y = 0) split by a wall along x = 0 that leaves a gap for z > 6; an island
// at x = 30 that nothing reaches; a platform at x = 12..20 reached only by an off-mesh link.
class NavTest : public testsupport::WorldTest {
protected:
    Ref<OffMeshLink> link;
    void SetUp() override {
        RegisterPhysicsTypes();
        RegisterNavTypes();
        auto& level = Make("Level");
        level.AddComponent<NavMeshSurface>();
        // Positions are box centres and sizes are full lengths. The wall is 16 long around z = -2,
        // so it covers z = -10 to 6 and leaves the last 4 m of the floor open. The floor ends at x
        // = 10 and the platform begins at 12; the link spans that gap from 9 to 13, one way.
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, level);
        Box("Wall", {0, 1, -2}, {1, 2, 16}, level);
        Box("Island", {30, -0.5f, 0}, {6, 1, 6}, level);
        Box("Platform", {16, -0.5f, 0}, {8, 1, 8}, level);
        auto& jump = Make("Jump", &level.transform());
        link = jump.AddComponent<OffMeshLink>();
        link->startPoint = {9.f, 0, 0};
        link->endPoint = {13.f, 0, 0};
        link->biDirectional = false;
        // Building comes last, when the colliders and the link are in place. A failed ASSERT here
        // makes GoogleTest skip the test body.
        ASSERT_TRUE(Nav().Build());
    }
    NavMeshWorld& Nav() { return world.GetModule<NavMeshWorld>(); }
    void Box(const char* name, vec3 position, vec3 size, GameObject& parent) {
        auto& o = Make(name, &parent.transform());
        o.transform().SetPosition(position);
        o.AddComponent<BoxCollider>()->size = size;
    }
    Ref<NavMeshAgent> Agent(vec3 at) {
        auto& o = Make("Agent");
        o.transform().SetPosition(at);
        return o.AddComponent<NavMeshAgent>();
    }
    // Steps until the agent settles or the time runs out.
    void WalkUntilStopped(NavMeshAgent& a, float seconds) {
        // An agent is also at rest before it sets off, so the first half second does not count as
        // stopped. Running out of time is not reported; the caller has to check where the agent
        // ended up.
        for (float t = 0; t < seconds; t += kFrame) {
            Step(1);
            if (t > 0.5f && !a.PathPending() && glm::length(a.Velocity()) < 1e-3f) return;
        }
    }
};

TEST_F(NavTest, PathAroundTheWallIsComplete) {
    vec3 from{-5, 0, -5}, to{5, 0, -5};
    NavPath path = Nav().CalculatePath(from, to);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(glm::length(path.corners.back() - to), 0.f, 0.2f);
    // It goes through the gap beyond z = 6, so it is far longer than the straight 10 m.
    float furthest = -1e9f;
    for (vec3 c : path.corners) furthest = std::max(furthest, c.z);
    EXPECT_GT(furthest, 6.f);
    // Even a line touching the wall's end at (0, 6) needs 2 * sqrt(5² + 11²), about 24.2 m. The
    // wall's thickness and the clearance agents keep from it bring the route above 25.
    EXPECT_GT(PathLength(from, path.corners), 25.f);
}

TEST_F(NavTest, UnconnectedIslandIsNotComplete) {
    NavPath path = Nav().CalculatePath({-5, 0, -5}, {30, 0, 0});
    EXPECT_NE(path.status, NavPathStatus::Complete);
    // The platform ends at x = 20 and the island starts at 27, so a partial path may stop on the
    // floor or the platform but not on the island.
    if (path.status == NavPathStatus::Partial) {
        ASSERT_FALSE(path.corners.empty());
        EXPECT_LT(path.corners.back().x, 21.f);   // ends on this side of the water
    }
    // Off every mesh: nothing to start from.
    EXPECT_EQ(Nav().CalculatePath({-5, 0, -5}, {60, 0, 60}).status, NavPathStatus::Invalid);
}

struct SampleCase : testsupport::NamedCase {
    vec3 point;
    float radius;
    bool found;
    vec3 expected;
};
// NavTest already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in that base a second time.
class Sample : public NavTest, public testing::WithParamInterface<SampleCase> {};

TEST_P(Sample, FindsTheNearestPointWithinTheRadius) {
    const SampleCase& c = GetParam();
    auto hit = Nav().SamplePosition(c.point, c.radius);
    ASSERT_EQ(hit.has_value(), c.found);
    if (c.found) {
        EXPECT_NEAR(hit->x, c.expected.x, 0.25f);
        EXPECT_NEAR(hit->y, c.expected.y, 0.25f);
        EXPECT_NEAR(hit->z, c.expected.z, 0.25f);
    }
}

// Three metres above the floor is within a radius of 4 but not of 2. From x = 11 the expected
// point is 9.5 and not the floor's edge at 10, because the mesh ends short of the edge; that is
// 1.5 m away, inside the radius of 2.
INSTANTIATE_TEST_SUITE_P(
    Radii, Sample,
    testing::Values(SampleCase{"OnTheFloor", {-5, 0, -5}, 1.f, true, {-5, 0, -5}},
                    SampleCase{"AboveTheFloor", {-5, 3, -5}, 4.f, true, {-5, 0, -5}},
                    SampleCase{"AboveBeyondRadius", {-5, 3, -5}, 2.f, false, {}},
                    SampleCase{"OffTheEdgeWithin", {11, 0, 0}, 2.f, true, {9.5f, 0, 0}},
                    SampleCase{"OffTheEdgeBeyond", {11, 0, 25}, 2.f, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct StopCase : testsupport::NamedCase {
    float stoppingDistance;
};
class Arrive : public NavTest, public testing::WithParamInterface<StopCase> {};

TEST_P(Arrive, ReachesTheDestinationAndStopsWithinTheStoppingDistance) {
    const float stop = GetParam().stoppingDistance;
    auto agent = Agent({-5, 0, -5});
    agent->speed = 6.f;
    agent->stoppingDistance = stop;
    ASSERT_TRUE(agent->IsOnNavMesh());
    vec3 goal{5, 0, -5};
    ASSERT_TRUE(agent->SetDestination(goal));
    Step(1);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Complete);
    // The distance is measured along the route round the wall, hence more than 20 although the
    // goal is 10 m away in a straight line.
    EXPECT_GT(agent->RemainingDistance(), 20.f);
    WalkUntilStopped(*agent, 15.f);
    vec3 p = agent->transform().Position();
    float left = glm::length(vec2(p.x - goal.x, p.z - goal.z));
    // With a stopping distance of 2 the agent must end between 1.4 and 2.15 m from the goal. With
    // 0 the lower bound is negative, so just the upper one, 0.15 m, has effect.
    EXPECT_LE(left, stop + 0.15f);
    EXPECT_GE(left, stop - 0.6f);   // braking may run a little past the stopping point, not up to the goal
    EXPECT_LT(glm::length(agent->Velocity()), 1e-3f);
    EXPECT_LE(agent->RemainingDistance(), stop + 0.15f);
    // Then it stays.
    Step(30);
    EXPECT_NEAR(glm::length(agent->transform().Position() - p), 0.f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Stops, Arrive, testing::Values(StopCase{"AtTheGoal", 0.f}, StopCase{"Short", 2.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, TimeScaleZeroHoldsAgents) {
    auto agent = Agent({-5, 0, -5});
    agent->SetDestination({-5, 0, 5});
    // These steps give the agent time to set off, so the hold is tested on an agent under way. The
    // comparison below is exact and allows no drift.
    Step(5);
    vec3 before = agent->transform().Position();
    world.time().timeScale = 0.f;
    Step(30);
    EXPECT_EQ(agent->transform().Position(), before);
}

TEST_F(NavTest, UpdatePositionOffLeavesTheTransformInPlace) {
    auto agent = Agent({-5, 0, -5});
    agent->updatePosition = false;
    agent->updateRotation = false;
    const vec3 start = agent->transform().Position();
    agent->SetDestination({-5, 0, 5});
    StepSeconds(1.f);
    EXPECT_EQ(agent->transform().Position(), start);
    EXPECT_GT(agent->NextPosition().z, -3.f);   // the simulation went on
    // A body that follows the simulation and hands it back, as a bot does, walks the path.
    for (int i = 0; i < 240; ++i) {
        // The order matters: step, move the body to the simulated position, then report it back,
        // so that both agree before the next step.
        Step(1);
        agent->transform().SetPosition(agent->NextPosition());
        agent->SetNextPosition(agent->transform().Position());
    }
    EXPECT_NEAR(agent->transform().Position().z, 5.f, 0.3f);
}

TEST_F(NavTest, OffMeshLinkIsReportedAndCompleted) {
    auto agent = Agent({5, 0, 0});
    agent->autoTraverseOffMeshLink = false;
    agent->speed = 5.f;
    ASSERT_TRUE(agent->SetDestination({16, 0, 0}));
    Step(1);
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Complete);   // the link joins the platform
    bool reached = false;
    // The limit of 300 frames ends the loop if the agent never gets to the link; the ASSERT after
    // it then fails.
    for (int i = 0; i < 300 && !reached; ++i) {
        Step(1);
        reached = agent->IsOnOffMeshLink();
    }
    ASSERT_TRUE(reached);
    OffMeshLinkData data = agent->CurrentOffMeshLinkData();
    EXPECT_TRUE(data.valid);
    EXPECT_NEAR(glm::length(data.startPos - link->StartPosition()), 0.f, 0.3f);
    EXPECT_NEAR(glm::length(data.endPos - link->EndPosition()), 0.f, 0.3f);
    // It waits at the start until the crossing is done by hand.
    vec3 waiting = agent->transform().Position();
    Step(30);
    EXPECT_TRUE(agent->IsOnOffMeshLink());
    EXPECT_NEAR(glm::length(agent->transform().Position() - waiting), 0.f, 1e-3f);
    EXPECT_LT(waiting.x, 10.f);

    agent->CompleteOffMeshLink();
    EXPECT_FALSE(agent->IsOnOffMeshLink());
    EXPECT_FALSE(agent->CurrentOffMeshLinkData().valid);
    WalkUntilStopped(*agent, 5.f);
    EXPECT_NEAR(agent->transform().Position().x, 16.f, 0.2f);
}

// A crossing done by hand ends on the far side for good: the crowd's own crossing of the link must not
// replay when the agent rejoins and put it back at the link's start.
TEST_F(NavTest, LinkCrossedByHandIsNotCrossedAgain) {
    auto agent = Agent({5, 0, 0});
    agent->autoTraverseOffMeshLink = false;
    agent->speed = 5.f;
    ASSERT_TRUE(agent->SetDestination({16, 0, 0}));
    bool reached = false;
    for (int i = 0; i < 300 && !reached; ++i) {
        Step(1);
        reached = agent->IsOnOffMeshLink();
    }
    ASSERT_TRUE(reached);
    // The end point is taken first, because completing the link makes the link data invalid. Warp
    // in turn drops the path, so the destination is set again after it.
    const vec3 end = agent->CurrentOffMeshLinkData().endPos;
    agent->CompleteOffMeshLink();
    ASSERT_TRUE(agent->Warp(end));
    agent->SetDestination({16, 0, 0});
    for (int i = 0; i < 60; ++i) {
        Step(1);
        ASSERT_FALSE(agent->IsOnOffMeshLink()) << "frame " << i;
        // The link starts 4 m behind its end, so a replayed crossing would break this 0.3 m
        // margin.
        ASSERT_GT(agent->transform().Position().x, end.x - 0.3f) << "frame " << i;
    }
}

TEST_F(NavTest, WarpPlacesTheAgentAndDropsItsPath) {
    auto agent = Agent({-5, 0, -5});
    agent->SetDestination({5, 0, -5});
    Step(3);
    EXPECT_TRUE(agent->Warp({16, 0, 2}));
    EXPECT_NEAR(agent->transform().Position().x, 16.f, 0.1f);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_FALSE(agent->Warp({60, 0, 60}));   // off the mesh: refused, nothing moves
    EXPECT_NEAR(agent->transform().Position().x, 16.f, 0.1f);
}

} // namespace

namespace {

// A scene file's worth of objects: the mesh is built on load and agents start on it.
TEST(NavSceneLoad, BuildsOnLoadFromSceneFields) {
    RegisterPhysicsTypes();
    RegisterNavTypes();
    World world;
    const Json level = Json::parse(R"({
        "name": "Level",
        "components": [{"type": "NavMeshSurface", "fields": {"agentRadius": 0.4, "cellSize": 0.25}}],
        "children": [
            {"name": "Floor", "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "fields": {"size": [12, 1, 12]}}]},
            {"name": "Ramp", "position": [0, 0, 6],
             "components": [{"type": "MeshCollider", "fields": {"mesh": "ramp", "size": [4, 1.5, 4]}}]}
        ]})");
    const Json agent = Json::parse(R"({
        "name": "Walker", "position": [-3, 0, -3],
        "components": [{"type": "NavMeshAgent", "fields": {"speed": 5, "stoppingDistance": 0.5, "updateRotation": false}}]})");
    world.SetBuildList({{"Test", [&](World& w, Scene& scene) {
                             ObjectBuilder b(w, &scene, "test.json");
                             // Both objects are built before Resolve runs once for the scene. A
                             // failed build or a recorded error makes the loader return false.
                             bool ok = b.BuildObject(level, nullptr) && b.BuildObject(agent, nullptr);
                             b.Resolve();
                             return ok && b.Errors().empty();
                         }}});
    // Nothing in this test calls Build, so the mesh must come from loading the scene.
    ASSERT_TRUE(world.LoadScene(0));
    world.Step(1.f / 60.f);
    auto walker = world.Find("Walker")->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(walker);
    EXPECT_TRUE(walker->IsOnNavMesh());
    EXPECT_FLOAT_EQ(walker->stoppingDistance, 0.5f);
    // The ramp's slope (about 20 degrees) is walkable: its top is on the mesh.
    auto top = world.GetModule<NavMeshWorld>().SamplePosition({0, 1.5f, 7.f}, 0.5f);
    ASSERT_TRUE(top.has_value());
    EXPECT_GT(top->y, 1.f);
    // The route leads from the floor onto the ramp, so the two colliders must have become one
    // connected mesh.
    EXPECT_EQ(world.GetModule<NavMeshWorld>().CalculatePath({-3, 0, -3}, *top).status, NavPathStatus::Complete);
    EXPECT_TRUE(walker->SetDestination({3, 0, 3}));
}

} // namespace

namespace {

struct ExtremeBuildCase {
    const char* name;
    eng::NavMeshBuildSettings settings;
    float extent;   // half size of the floor, m
    bool builds;
    friend std::ostream& operator<<(std::ostream& out, const ExtremeBuildCase& c) { return out << c.name; }
};

class ExtremeBuild : public testing::TestWithParam<ExtremeBuildCase> {};

// Sizes from content are converted to voxels without an undefined cast (the sanitizer build checks
// float-to-int overflow): the build refuses or clamps, the old mesh stays.
TEST_P(ExtremeBuild, RefusesOrClampsWithoutUndefinedCasts) {
    const auto& c = GetParam();
    eng::World world;
    auto& nav = world.GetModule<eng::NavMeshWorld>();
    const float e = c.extent;
    const std::vector<eng::vec3> floor = {{-e, 0, -e}, {e, 0, -e}, {e, 0, e}, {-e, 0, e}};
    // Both triangles are wound so that their normals point up, towards +y, as a walkable floor
    // needs.
    const std::vector<int> tris = {0, 2, 1, 0, 3, 2};
    eng::LogCapture log;
    EXPECT_EQ(nav.Build(c.settings, floor, tris), c.builds);
    // The world is new and has no mesh, so HasNavMesh must match the result of Build: a refusal
    // leaves nothing half built.
    EXPECT_EQ(nav.HasNavMesh(), c.builds);
    if (!c.builds) EXPECT_TRUE(log.HasErrors() || log.Contains("NavMesh")) << "a refused build says why";
}

// The order is radius, height, climb, cell size; being four floats, they can be swapped without a
// compile error. Other settings keep their defaults.
eng::NavMeshBuildSettings With(float radius, float height, float climb, float cell) {
    eng::NavMeshBuildSettings s;
    s.agentRadius = radius;
    s.agentHeight = height;
    s.agentClimb = climb;
    s.cellSize = cell;
    return s;
}

// An agent 1e30 m high at 0.2 m per cell would need 5e30 voxels, and a 20 m floor with cells of
// 1e-30 m needs 2e31 per side, both far beyond the int limit of about 2.1e9. The negative climb is
// the one case that still builds.
INSTANTIATE_TEST_SUITE_P(Cases, ExtremeBuild, testing::Values(
    ExtremeBuildCase{"HugeAgent", With(1e30f, 1e30f, 1e30f, 0.2f), 10.f, false},
    ExtremeBuildCase{"TinyCells", With(0.5f, 2.f, 0.4f, 1e-30f), 10.f, false},
    ExtremeBuildCase{"NegativeClimb", With(0.5f, 2.f, -1e30f, 0.2f), 10.f, true},
    ExtremeBuildCase{"FarAwayFloor", With(0.5f, 2.f, 0.4f, 0.2f), 1e30f, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
