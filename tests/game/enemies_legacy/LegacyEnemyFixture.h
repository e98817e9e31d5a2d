#pragma once
// The player test world (camera, registered types) plus a floor with a navigation mesh, older
// soldiers built inactive so their references are set before they wake, and templates that are
// counted by name after they are created.
#include <memory>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/legacy/LegacyGrunt.h"
#include "tests/game/player/PlayerFixture.h"

namespace legacyenemytest {

constexpr int kPlayerLayer = 8;
constexpr int kPlayerMask = 1 << kPlayerLayer;
constexpr int kGroundMask = 1;   // the default layer

class LegacyEnemyTest : public playertest::PlayerTest {
protected:
    // A 40 x 40 floor, top at y = 0, with its navigation mesh.
    void NavFloor() {
        auto& floor = Box("Floor", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
        floor.AddComponent<eng::NavMeshSurface>();
        ASSERT_TRUE(world.GetModule<eng::NavMeshWorld>().Build());
    }

    // A template whose instances are named and tagged name.
    static eng::Prefab Template(const std::string& name) {
        auto data = std::make_shared<eng::PrefabData>();
        data->name = name;
        data->file = "test";
        data->object = {{"name", name}, {"tag", name}};
        return data;
    }
    [[nodiscard]] int Count(const std::string& name) const {
        int n = 0;
        for (auto& o : world.FindAllWithTag(name))
            if (o && !o->IsBeingDestroyed()) ++n;
        return n;
    }

    // A soldier standing at `at` on an agent, with every gib and effect set; configure runs before it
    // wakes (the older soldiers fetch their targets when created).
    template <class T, class F> eng::Ref<T> Soldier(eng::vec3 at, F&& configure, bool withAgent = true) {
        auto& o = Make("Soldier");
        o.SetActive(false);
        o.transform().SetPosition(at);
        o.AddComponent<eng::SphereCollider>()->radius = 0.5f;   // what the older heroes' lists find
        if (withAgent) o.AddComponent<eng::NavMeshAgent>();
        auto s = o.AddComponent<T>();
        s->whatIsPlayer = kPlayerMask;
        s->whatIsGround = kGroundMask;
        s->sightRange = 10.f;
        s->attackRange = 2.f;
        s->timeBetweenAttacks = 1.f;
        s->brazoIzquierdo = s->piernaDerecha = s->torso = s->hueso1 = s->hueso2 = s->ojo = Template("Gib");
        s->explosionEffect = Template("Explosion");
        s->bloodEffect = Template("Blood");
        configure(*s);
        o.SetActive(true);
        return s;
    }
    template <class T> eng::Ref<T> Soldier(eng::vec3 at) {
        return Soldier<T>(at, [](T&) {});
    }
};

} // namespace legacyenemytest
