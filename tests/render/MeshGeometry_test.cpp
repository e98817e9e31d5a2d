#include <gtest/gtest.h>

#include <string>

#include "engine/render/MeshGeometry.h"
#include "support/NamedCase.h"

namespace {

using eng::vec3;

struct ShapeCase : testsupport::NamedCase {
    vec3 extent;       // full size of the bounding box, m
    bool closed;       // normals point away from the centre everywhere, and the renderer culls back faces
};

class Shapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, HaveTheDocumentedSizeAndOutwardUnitNormals) {
    const auto& c = GetParam();
    auto mesh = eng::MeshGeometry::Build(c.name);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->closed, c.closed);
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    for (unsigned i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
    vec3 lo(1e9f), hi(-1e9f);
    for (auto& v : mesh->vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
        if (c.closed) {
            EXPECT_GT(glm::dot(v.normal, v.position), 0.f) << c.name;
        }
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(hi[a] - lo[a], c.extent[a], 1e-4f) << c.name << " axis " << a;
        EXPECT_NEAR(hi[a] + lo[a], 0.f, 1e-4f) << c.name << " is centred";
    }
    // Every triangle has area (no collapsed slivers at the poles) and is wound counter-clockwise seen from
    // the side its normals face: culling the back faces must never remove a front one.
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        const auto& va = mesh->vertices[mesh->indices[i]];
        vec3 a = va.position, b = mesh->vertices[mesh->indices[i + 1]].position;
        vec3 d = mesh->vertices[mesh->indices[i + 2]].position;
        vec3 winding = glm::cross(b - a, d - a);
        EXPECT_GT(glm::length(winding), 1e-7f) << c.name << " triangle " << i / 3;
        EXPECT_GT(glm::dot(winding, va.normal), 0.f) << c.name << " triangle " << i / 3 << " is wound backwards";
    }
}

INSTANTIATE_TEST_SUITE_P(Primitives, Shapes, testing::Values(
    ShapeCase{"box", {1, 1, 1}, true},
    ShapeCase{"Cube", {1, 1, 1}, true},
    ShapeCase{"sphere", {1, 1, 1}, true},
    ShapeCase{"capsule", {1, 2, 1}, true},
    ShapeCase{"cylinder", {1, 2, 1}, true},
    ShapeCase{"plane", {10, 0, 10}, false},
    ShapeCase{"quad", {1, 1, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshGeometry, UnknownNameHasNoGeometry) {
    EXPECT_FALSE(eng::MeshGeometry::Build("teapot"));
    EXPECT_FALSE(eng::MeshGeometry::Build(""));
}

} // namespace
