/*
 * Builds primitive meshes as vertex and index lists, in metres. Flat faces come from AddQuad,
 * round shapes from a profile that AddLathe turns around the Y axis, and cylinder caps from
 * AddDisc. These helpers append to the mesh and offset their indices by the vertices already
 * there, so they can be combined in one mesh. Build picks a shape by name and is the only place
 * that sets the closed flag.
 */
#include "engine/render/MeshGeometry.h"

#include <cctype>
#include <string>

namespace eng {

namespace {

// Corners must run counter-clockwise seen from the side the normal points to; the normal is stored
// as given and not checked against them. The quad splits along a-c.
void AddQuad(MeshGeometry& m, vec3 a, vec3 b, vec3 c, vec3 d, vec3 normal) {
    auto base = unsigned(m.vertices.size());
    for (vec3 p : {a, b, c, d}) m.vertices.push_back({p, normal});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution around +Y: rings of (radius, height, normal in the xy half-plane) profile points.
struct ProfilePoint {
    float radius, y;
    vec2 normal;   // (outward, up)
};

constexpr float kPole = 1e-5f;   // m: a ring this small is a pole

// Each ring holds slices + 1 vertices, the last repeating the first position, so a band can index
// s + 1 without wrapping. Needs at least one slice, as the angle divides by it.
void AddLathe(MeshGeometry& m, const std::vector<ProfilePoint>& profile, int slices) {
    auto base = unsigned(m.vertices.size());
    for (const auto& p : profile)
        for (int s = 0; s <= slices; ++s) {
            float a = 2.f * math::kPi * float(s) / float(slices);
            vec3 dir{std::sin(a), 0.f, std::cos(a)};
            m.vertices.push_back({dir * p.radius + vec3(0, p.y, 0), glm::normalize(dir * p.normal.x + vec3(0, p.normal.y, 0))});
        }
    auto row = unsigned(slices + 1);
    // Profiles run from the top down, so this winding faces outward.
    for (unsigned r = 0; r + 1 < profile.size(); ++r)
        for (unsigned s = 0; s < unsigned(slices); ++s) {
            unsigned i0 = base + r * row + s, i1 = i0 + 1, j0 = i0 + row, j1 = j0 + 1;
            // At a pole a ring is one point: its quads are single triangles.
            if (profile[r + 1].radius > kPole) m.indices.insert(m.indices.end(), {i0, j0, j1});
            // With the upper ring at a pole, i0 and i1 coincide and this triangle would have no
            // area; the test above drops the other one at a lower pole.
            if (profile[r].radius > kPole) m.indices.insert(m.indices.end(), {i0, j1, i1});
        }
}

// The cap has its own rim vertices with a vertical normal, so the edge to the side wall shades
// hard instead of blending.
void AddDisc(MeshGeometry& m, float y, float radius, bool up, int slices) {
    auto center = unsigned(m.vertices.size());
    vec3 n{0.f, up ? 1.f : -1.f, 0.f};
    m.vertices.push_back({{0.f, y, 0.f}, n});
    for (int s = 0; s <= slices; ++s) {
        float a = 2.f * math::kPi * float(s) / float(slices);
        m.vertices.push_back({{std::sin(a) * radius, y, std::cos(a) * radius}, n});
    }
    for (unsigned s = 0; s < unsigned(slices); ++s) {
        unsigned a = center + 1 + s, b = a + 1;
        // Angles grow from +Z toward +X, which is counter-clockwise seen from above; a cap facing
        // down swaps the last two.
        if (up) m.indices.insert(m.indices.end(), {center, a, b});
        else m.indices.insert(m.indices.end(), {center, b, a});
    }
}

// Appends stacks + 1 rows and needs stacks of at least 1, since t divides by it.
void AddHemisphereRows(std::vector<ProfilePoint>& out, float radius, float centerY, int stacks, bool top) {
    for (int i = 0; i <= stacks; ++i) {
        // top: from the pole down to the equator; bottom: from the equator down to the pole
        float t = float(i) / float(stacks);
        float phi = top ? (math::kPi * 0.5f) * (1.f - t) : -(math::kPi * 0.5f) * t;
        // In floats the cosine of a quarter turn is tiny but not zero, so it is snapped to make
        // the pole an exact point.
        float ring = std::abs(std::cos(phi)) < kPole ? 0.f : std::cos(phi) * radius;
        out.push_back({ring, centerY + std::sin(phi) * radius, {std::cos(phi), std::sin(phi)}});
    }
}

} // namespace

MeshGeometry MeshGeometry::Box() {
    MeshGeometry m;
    const float h = 0.5f;
    AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    AddQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    AddQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return m;
}

MeshGeometry MeshGeometry::Sphere(int slices, int stacks) {
    MeshGeometry m;
    std::vector<ProfilePoint> profile;
    // Each half gets stacks / 2 bands, so an odd count rounds down and stacks must be at least 2.
    // The default 16 gives 8 + 9 = 17 rings.
    AddHemisphereRows(profile, 0.5f, 0.f, stacks / 2, true);
    profile.pop_back();   // the equator comes again with the lower half
    AddHemisphereRows(profile, 0.5f, 0.f, stacks / 2, false);
    AddLathe(m, profile, slices);
    return m;
}

MeshGeometry MeshGeometry::Capsule(int slices, int capStacks) {
    MeshGeometry m;
    std::vector<ProfilePoint> profile;
    // Both equators stay, at y 0.5 and -0.5: the band between them is the straight side. With the
    // 0.5 caps the height is 2.
    AddHemisphereRows(profile, 0.5f, 0.5f, capStacks, true);
    AddHemisphereRows(profile, 0.5f, -0.5f, capStacks, false);
    AddLathe(m, profile, slices);
    return m;
}

MeshGeometry MeshGeometry::Cylinder(int slices) {
    MeshGeometry m;
    // Two rings with purely outward normals make the wall; the upper one comes first, as
    // AddLathe's winding expects.
    AddLathe(m, {{0.5f, 1.f, {1.f, 0.f}}, {0.5f, -1.f, {1.f, 0.f}}}, slices);
    AddDisc(m, 1.f, 0.5f, true, slices);
    AddDisc(m, -1.f, 0.5f, false, slices);
    return m;
}

MeshGeometry MeshGeometry::Plane() {
    MeshGeometry m;
    AddQuad(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
    return m;
}

MeshGeometry MeshGeometry::Quad() {
    MeshGeometry m;
    AddQuad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    return m;
}

std::optional<MeshGeometry> MeshGeometry::Build(std::string_view name) {
    std::string n(name);
    // The cast matters: tolower is undefined for a negative char other than EOF.
    for (char& c : n) c = char(std::tolower(static_cast<unsigned char>(c)));
    auto closed = [](MeshGeometry m) {
        m.closed = true;
        return m;
    };
    if (n == "box" || n == "cube") return closed(Box());
    if (n == "sphere") return closed(Sphere());
    if (n == "capsule") return closed(Capsule());
    if (n == "cylinder") return closed(Cylinder());
    // Open sheets keep closed false, so they are not marked for back-face culling.
    if (n == "plane") return Plane();
    if (n == "quad") return Quad();
    return std::nullopt;
}

} // namespace eng
