/*
 * Checks overlap and ray queries against small fixed scenes, with the filters by layer mask,
 * trigger handling and excluded collider. OverlapScene surrounds the origin with colliders of
 * different kinds and turns results into names, while RayScene lines boxes up along +x so that
 * each expected distance can be worked out by hand. Most queries run before any physics step, so
 * they must see colliders as soon as they are created, moved or switched.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "support/NamedCase.h"

using namespace eng;
using physicstest::PhysicsTest;

namespace {

constexpr int kEnemyLayer = 8;
constexpr int kGroundLayer = 9;

// Around the origin: a plain box, a trigger on the enemy layer, and a body made of two boxes.
class OverlapScene : public PhysicsTest {
protected:
    std::vector<std::string> names;
    void SetUp() override {
        PhysicsTest::SetUp();
        Box("Crate", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
        Sphere("Zone", {-0.5f, 0, 0}, 0.4f, kEnemyLayer, true);
        auto& cart = Make("Cart");
        cart.transform().SetPosition({0, 0, 0.6f});
        // Without gravity the cart keeps its place through the steps that the overlap test runs
        // between its two queries.
        cart.AddComponent<Rigidbody>()->useGravity = false;
        cart.AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
        auto wheel = cart.AddComponent<BoxCollider>();
        wheel->size = {0.2f, 0.2f, 0.2f};
        // The offset puts the second box at z = 0.8 in the world, and being above zero it also
        // lets Names tell this collider from the cart's first one.
        wheel->center = {0, 0, 0.2f};
        // Its nearest face is at x = 4.5, well outside the 1.2 m query sphere, so it must not turn
        // up in a result.
        Box("FarAway", {5, 0, 0}, {1, 1, 1});
    }
    std::vector<std::string> Names(const std::vector<Ref<Collider>>& found) {
        std::vector<std::string> out;
        for (auto& c : found) {
            std::string n = c->gameObject().Name();
            // Both cart boxes share one object name, so the local centre decides which of them was
            // found.
            if (c->center.z > 0.f) n += "/wheel";
            out.push_back(n);
        }
        return out;
    }
};

struct OverlapCase : testsupport::NamedCase {
    uint32_t mask;
    QueryTriggers triggers;
    std::vector<std::string> expected;   // in creation order, one per collider
};
class OverlapSphereCases : public OverlapScene, public testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapSphereCases, OneEntryPerColliderInCreationOrder) {
    const OverlapCase& c = GetParam();
    auto found = Physics().OverlapSphere({0, 0, 0}, 1.2f, c.mask, c.triggers);
    EXPECT_EQ(Names(found), c.expected);
    // CheckSphere takes the same filters and must agree with the list: true exactly when at least
    // one collider is expected.
    EXPECT_EQ(Physics().CheckSphere({0, 0, 0}, 1.2f, c.mask, c.triggers), !c.expected.empty());
    // After the body has moved and settled the answer is the same.
    StepPhysics(3);
    EXPECT_EQ(Names(Physics().OverlapSphere({0, 0, 0}, 1.2f, c.mask, c.triggers)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, OverlapSphereCases,
    testing::Values(OverlapCase{"Everything", Layers::kAll, QueryTriggers::Collide, {"Crate", "Zone", "Cart", "Cart/wheel"}},
                    OverlapCase{"NoTriggers", Layers::kAll, QueryTriggers::Ignore, {"Crate", "Cart", "Cart/wheel"}},
                    OverlapCase{"EnemyLayer", 1u << kEnemyLayer, QueryTriggers::Collide, {"Zone"}},
                    OverlapCase{"EnemyLayerNoTriggers", 1u << kEnemyLayer, QueryTriggers::Ignore, {}},
                    OverlapCase{"DefaultLayer", 1u << 0, QueryTriggers::Collide, {"Crate", "Cart", "Cart/wheel"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlapScene, MovedAndDisabledCollidersAreSeenWhereTheyAre) {
    auto crate = world.Find("Crate");
    crate->transform().SetPosition({20, 0, 0});
    // No step has run since the move, so the query itself has to work with the current transform.
    EXPECT_EQ(Names(Physics().OverlapSphere({20, 0, 0}, 0.5f)), std::vector<std::string>{"Crate"});
    crate->SetActive(false);
    EXPECT_TRUE(Physics().OverlapSphere({20, 0, 0}, 0.5f).empty());
    crate->SetActive(true);
    EXPECT_EQ(Names(Physics().OverlapSphere({20, 0, 0}, 0.5f)), std::vector<std::string>{"Crate"});
}

// A corridor along +x: a trigger at x = -2, a default wall at x = 0, a ground-layer wall at x = 3.
class RayScene : public PhysicsTest {
protected:
    Ref<BoxCollider> shooter, zone, wall, far;
    void SetUp() override {
        PhysicsTest::SetUp();
        shooter = Box("Shooter", {-4, 0, 0}, {1, 1, 1}, kEnemyLayer);
        zone = Box("Zone", {-2, 0, 0}, {0.5f, 2, 2}, 0, true);
        wall = Box("Wall", {0, 0, 0}, {0.5f, 2, 2});
        far = Box("FarWall", {3, 0, 0}, {0.5f, 2, 2}, kGroundLayer);
    }
};

struct RayCase : testsupport::NamedCase {
    uint32_t mask;
    QueryTriggers triggers;
    bool ignoreSelf;
    // When this is nullptr the test returns after checking for no hit, and the distance is not
    // looked at.
    const char* expected;   // nullptr: no hit
    float distance;
};
class RayCases : public RayScene, public testing::WithParamInterface<RayCase> {};

TEST_P(RayCases, HitsTheNearestColliderThatPasses) {
    const RayCase& c = GetParam();
    // From just behind the shooter's own box, as a gun in its hand would.
    vec3 origin{-4.75f, 0, 0};
    // The last argument names one collider to pass over; nullptr excludes nothing, so the ray then
    // stops at the shooter's own box.
    auto hit = Physics().Raycast(origin, {1, 0, 0}, 10.f, c.mask, c.triggers, c.ignoreSelf ? shooter.Get() : nullptr);
    if (!c.expected) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().Name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 0.02f);
    EXPECT_NEAR(hit->point.x, origin.x + c.distance, 0.02f);
    // The boxes are struck on the side facing -x, so the normal points back towards the origin of
    // the ray.
    EXPECT_NEAR(hit->normal.x, -1.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, RayCases,
    testing::Values(RayCase{"OwnColliderFirst", Layers::kAll, QueryTriggers::Collide, false, "Shooter", 0.25f},
                    RayCase{"SelfExcludedHitsTrigger", Layers::kAll, QueryTriggers::Collide, true, "Zone", 2.5f},
                    RayCase{"SelfExcludedNoTriggers", Layers::kAll, QueryTriggers::Ignore, true, "Wall", 4.5f},
                    RayCase{"GroundMaskOnly", 1u << kGroundLayer, QueryTriggers::Collide, true, "FarWall", 7.5f},
                    RayCase{"EnemyMaskIsSelfOnly", 1u << kEnemyLayer, QueryTriggers::Collide, true, nullptr, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RayScene, RaycastAllListsEachColliderNearestFirst) {
    // Called without filters, the query must include the trigger zone and the shooter as well.
    auto hits = Physics().RaycastAll({-4.75f, 0, 0}, {1, 0, 0}, 10.f);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->gameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Shooter", "Zone", "Wall", "FarWall"}));
}

TEST_F(RayScene, MaxDistanceBoundsTheRay) {
    // The mask leaves only the far wall, whose face is 7.5 m away, so 7.4 falls just short and 7.6
    // just reaches it.
    EXPECT_FALSE(Physics().Raycast({-4.75f, 0, 0}, {1, 0, 0}, 7.4f, 1u << kGroundLayer).has_value());
    EXPECT_TRUE(Physics().Raycast({-4.75f, 0, 0}, {1, 0, 0}, 7.6f, 1u << kGroundLayer).has_value());
}

} // namespace
