#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"

namespace eng {
class TypeRegistry;
class World;
} // namespace eng

// The burning hot-dog cart: it blows up 1.4 s after its first frame and tells the trucks by the
// game-wide flag. The flag belongs to the visit: every scene load clears it, so a cart that blew up in
// one scene never wrecks the trucks of the next.
class CarroPanchoQuemado final : public eng::Component {
public:
    static constexpr float kFuse = 1.4f;   // s of game time
    static bool explotado;
    static void Register(eng::TypeRegistry& registry);
    // Clears the flag at the next scene load of that world (the cart and the trucks call it when created).
    static void ForgetAtSceneLoad(eng::World& world);

    eng::Prefab explosion;

private:
    void OnCreate() override;
    void OnStart() override;
    static eng::Routine Fuse(CarroPanchoQuemado* self);
    static eng::Subscription sceneLoads;
};
