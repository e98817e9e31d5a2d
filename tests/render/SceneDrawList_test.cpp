/*
 * Checks how SceneDrawList::Collect turns a world's mesh renderers and particles into draw
 * records. The tests build objects in the fixture's world, collect, and look a mesh draw up by its
 * material colour, so renderers within one test need different colours. Some collect twice into
 * the same list, which shows that a new collection replaces the old contents.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SceneDrawList.h"
#include "support/WorldFixture.h"

namespace {

class SceneDrawListTest : public testsupport::WorldTest {
protected:
    // Each call makes its own material, so a change to one renderer's material leaves the others
    // alone.
    eng::MeshRenderer& Renderer(const std::string& name, eng::PrimitiveMesh mesh, eng::Color color) {
        auto& o = Make(name);
        auto r = o.AddComponent<eng::MeshRenderer>();
        r->mesh = mesh;
        auto m = std::make_shared<eng::Material>();
        m->SetMainColor(color);
        r->SetMaterial(m);
        return *r;
    }
    // Returns a pointer into list.meshes, or null if no draw has exactly this colour. Look it up
    // again after another Collect, which refills that vector.
    const eng::MeshDraw* Find(const eng::SceneDrawList& list, eng::Color color) const {
        for (auto& d : list.meshes)
            if (d.color == color) return &d;
        return nullptr;
    }
};

TEST_F(SceneDrawListTest, HitFlashPropertiesOfTheShownMaterialReachTheDraw) {
    auto& r = Renderer("Enemy", eng::PrimitiveMesh::Capsule, eng::Color::Red());
    auto original = r.Materials();
    // The flash values go on a copy, so the original stays without a flash and can be put back
    // later. The copy keeps the red colour, by which Find still recognises the draw.
    auto flash = r.GetMaterial()->Copy();
    flash->SetFloat("_HitFlashAmount", 0.5f);
    flash->SetColor("_HitFlashColor", eng::Color{1.f, 1.f, 0.f, 1.f});
    r.SetMaterials({flash});
    r.transform().SetPosition({1.f, 2.f, 3.f});

    eng::SceneDrawList list;
    list.Collect(world);
    const eng::MeshDraw* d = Find(list, eng::Color::Red());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->mesh, "capsule");
    EXPECT_FLOAT_EQ(d->flashAmount, 0.5f);
    EXPECT_EQ(d->flashColor, (eng::Color{1.f, 1.f, 0.f, 1.f}));
    // Column 3 of the model matrix holds the translation.
    EXPECT_EQ(eng::vec3(d->model[3]), eng::vec3(1.f, 2.f, 3.f));

    // The flash ends when the original array comes back.
    r.SetMaterials(original);
    list.Collect(world);
    ASSERT_NE(Find(list, eng::Color::Red()), nullptr);
    EXPECT_FLOAT_EQ(Find(list, eng::Color::Red())->flashAmount, 0.f);
}

// Covers both ways to hide a renderer: switching off the component and deactivating its object.
TEST_F(SceneDrawListTest, OnlyEnabledRenderersOnActiveObjectsDraw) {
    Renderer("Shown", eng::PrimitiveMesh::Box, eng::Color::Green());
    Renderer("Disabled", eng::PrimitiveMesh::Box, eng::Color::Red()).SetEnabled(false);
    Renderer("Hidden", eng::PrimitiveMesh::Box, eng::Color::Black()).gameObject().SetActive(false);
    eng::SceneDrawList list;
    list.Collect(world);
    ASSERT_EQ(list.meshes.size(), 1u);
    EXPECT_EQ(list.meshes[0].color, eng::Color::Green());
}

TEST_F(SceneDrawListTest, PlanesAndTheGroundLayerDrawAsGround) {
    // Layer names are global, hence the Reset at the end. EXPECT lets a failed check run on to it,
    // where ASSERT would return early.
    eng::Layers::SetName(6, "Ground");
    Renderer("Plane", eng::PrimitiveMesh::Plane, eng::Color::Green());
    // A box, so only its layer can make it ground; the plane above has only its shape.
    Renderer("Floor", eng::PrimitiveMesh::Box, eng::Color::Black()).gameObject().SetLayer(6);
    Renderer("Crate", eng::PrimitiveMesh::Box, eng::Color::Red());
    eng::SceneDrawList list;
    list.Collect(world);
    EXPECT_TRUE(Find(list, eng::Color::Green())->ground);
    EXPECT_TRUE(Find(list, eng::Color::Black())->ground);
    EXPECT_FALSE(Find(list, eng::Color::Red())->ground);
    eng::Layers::Reset();
}

TEST_F(SceneDrawListTest, LiveParticlesBecomeBillboards) {
    auto& o = Make("Sparks");
    auto ps = o.AddComponent<eng::ParticleSystem>();
    // Leaves Emit as the only source, so exactly 5 particles are expected.
    ps->playOnAwake = false;
    ps->startSize = 0.25f;
    ps->startColor = eng::Color::Yellow();
    ps->Emit(5);
    eng::SceneDrawList list;
    list.Collect(world);
    ASSERT_EQ(list.particles.size(), size_t(ps->ParticleCount()));
    ASSERT_EQ(list.particles.size(), 5u);
    for (size_t i = 0; i < list.particles.size(); ++i) {
        EXPECT_EQ(list.particles[i].position, ps->Particles()[i].position);
        EXPECT_FLOAT_EQ(list.particles[i].size, ps->Particles()[i].size);
    }
    ps->Clear();
    list.Collect(world);
    EXPECT_TRUE(list.particles.empty());
}

} // namespace
