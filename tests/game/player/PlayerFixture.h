#pragma once
// A world with a manual clock, a camera looking along +Z, static boxes and one player whose feet sit
// at the object's position (capsule 2 m tall, 0.5 m radius).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/PauseMenu.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInvincible.h"
#include "support/GameFixture.h"

namespace playertest {

class PlayerTest : public testsupport::GameTest {
protected:
    PlayerTest() {
        auto& camera = Make("Main Camera");
        camera.SetTag("MainCamera");
        camera.transform().SetPosition({0.f, 2.f, -6.f});
        camera.AddComponent<eng::Camera>();
        freelook = camera.AddComponent<eng::FreeLookCamera>();
    }

    eng::GameObject& Box(const std::string& name, eng::vec3 center, eng::vec3 size) {
        auto& o = Make(name);
        o.transform().SetPosition(center);
        o.AddComponent<eng::BoxCollider>()->size = size;
        return o;
    }
    // A floor whose top is y = 0 over x, z in [-20, 20].
    void Floor() { Box("Floor", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f}); }

    template <class T = PlayerController> eng::Ref<T> SpawnPlayer(eng::vec3 feet) {
        auto& o = Make("Player");
        o.SetTag("Player");
        o.transform().SetPosition(feet);
        o.AddComponent<eng::CharacterController>()->center = {0.f, 1.f, 0.f};
        auto player = o.AddComponent<T>();
        player->Freelook = freelook;
        o.AddComponent<PlayerInvincible>();
        return player;
    }

    void Press(const char* key) { input().QueueKey(key, true); }
    void Release(const char* key) { input().QueueKey(key, false); }
    void Hold(const char* axis, float value) { input().SetAxisOverride(axis, value); }
    eng::Input& input() { return world.GetModule<eng::Input>(); }

    eng::Ref<eng::FreeLookCamera> freelook;
};

} // namespace playertest
