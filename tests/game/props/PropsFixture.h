#pragma once
// A world on a fresh data folder with a floor, a main camera and a player whose feet sit at the
// object's position; level props are trigger boxes the player is put into, the way his body arrives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/PauseMenu.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInvincible.h"
#include "support/GameFixture.h"

namespace propstest {

constexpr int kGround = 6, kPlayer = 7, kEnemy = 11;

inline eng::Prefab MakePrefab(const std::string& name, eng::Json object = {}) {
    auto p = std::make_shared<eng::PrefabData>();
    p->name = name;
    if (object.is_null()) object = eng::Json{{"name", name}};
    p->object = std::move(object);
    return p;
}

class PropsTest : public testsupport::GameTest {
protected:
    PropsTest() {
        eng::Layers::SetName(kGround, "Ground");
        eng::Layers::SetName(kPlayer, "Player");
        eng::Layers::SetName(kEnemy, "Enemy");
        eng::Random::Seed(11);

        auto& floor = Make("Floor");
        floor.SetLayer(kGround);
        floor.transform().SetPosition({0.f, -0.5f, 0.f});   // top at y = 0 over x, z in [-20, 20]
        floor.AddComponent<eng::BoxCollider>()->size = {40.f, 1.f, 40.f};

        auto& camera = Make("Main Camera");
        camera.SetTag("MainCamera");
        camera.transform().SetPosition({0.f, 2.f, -10.f});
        camera.AddComponent<eng::Camera>();
        freelook = camera.AddComponent<eng::FreeLookCamera>();
    }

    // Far from every prop; with `drives`, the free-look camera lets him move under input.
    eng::Ref<PlayerController> SpawnPlayer(eng::vec3 feet = {0.f, 0.f, -15.f}, const std::string& name = "Player",
                                           bool drives = false) {
        auto& o = Make(name);
        o.SetTag("Player");
        o.SetLayer(kPlayer);
        o.transform().SetPosition(feet);
        o.AddComponent<eng::CharacterController>()->center = {0.f, 1.f, 0.f};
        auto p = o.AddComponent<PlayerController>();
        p->Health = 100.f;
        p->isGrounded = true;
        if (drives) p->Freelook = freelook;
        o.AddComponent<PlayerInvincible>();
        return p;
    }
    void Put(eng::Component& who, eng::vec3 feet) { who.transform().SetPosition(feet); }

    // A 2 m trigger box standing on the floor at `at`, carrying T.
    template <class T> eng::Ref<T> Prop(eng::vec3 at, const std::string& name = "Prop", bool trigger = true) {
        auto& o = Make(name);
        o.transform().SetPosition(at);
        auto box = o.AddComponent<eng::BoxCollider>();
        box->size = {2.f, 2.f, 2.f};
        box->center = {0.f, 1.f, 0.f};
        box->isTrigger = trigger;
        return o.AddComponent<T>();
    }
    // A sound on a child of `owner`, with a clip `length` seconds long.
    eng::Ref<eng::AudioSource> Sound(eng::GameObject& owner, const std::string& name, float length = 0.25f) {
        auto& o = Make(name, &owner.transform());
        o.SetActive(false);
        auto source = o.AddComponent<eng::AudioSource>();
        auto clip = std::make_shared<eng::AudioClip>();
        clip->name = name;
        clip->length = length;
        source->clip = clip;
        source->playOnAwake = false;
        o.SetActive(true);
        return source;
    }

    eng::Ref<eng::FreeLookCamera> freelook;
};

} // namespace propstest
