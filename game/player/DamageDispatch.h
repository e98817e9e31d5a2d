#pragma once
// The one way every attack of the player reaches its targets. There is no common base class of the
// receivers: an attack runs a sphere query and then a fixed list of (receiver type, operation) entries
// on each collider found, calling every entry whose receiver sits on the collider's object.
//
// Single-argument and no-argument operations go through the type registry: the receiver registers its
// type under the name the list uses and its methods under the operation names, with the argument kind
// it declares (int or float):
//     TakeDamage(int), TakeDamageByHit(float or int), TakeDamageByChainsaw(int), TakeDamageByHat(int),
//     TakeDamageByBombRemoteControl(int), StunByPedo(float), DestroyTree(), DestruirAuto(), DestruirCarro(),
//     DestruirTorre(), ExplodeWall(), SpawnBloodFX()
// Operations with more than one argument cannot pass through a registry method; their receivers
// register member functions here when they register their type:
//     DamageDispatch::RegisterTarget<FakePlayer>("FakePlayer", {
//         .takeDamageFromDealer = &FakePlayer::TakeDamage,   // void (float damage, glm::vec3 hitDir, bool fromPlayer)
//         .applyStun = &FakePlayer::ApplyStun});             // void (float seconds, StunType type)
//     DamageDispatch::RegisterTarget<PlayerController>("PlayerController", {
//         .takeDamageWithDir = &PlayerController::TakeDamage});   // void (float damage, glm::vec3 hitDir)
// The melee effect at a boss's `ImpactPos` reads that registered transform field by name.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/player/StunType.h"

namespace eng {
class Collider;
class Component;
class GameObject;
class World;
} // namespace eng

// How an entry passes the dealer's values to its operation.
enum class DamageCall {
    Amount,          // op(amount), converted to the receiver's int or float
    NoArgument,      // op()
    WithDirection,   // takeDamageWithDir(amount, direction)
    FromDealer,      // takeDamageFromDealer(amount, direction, fromPlayer)
    FartStun,        // applyStun(amount seconds, StunType::Fart)
};

// What the dealer does after a match (the dealer creates the effect).
enum class DamageThen { Nothing, Effect, EffectAtImpactPos, Blood };

struct DamageEntry {
    std::string_view receiver;
    std::string_view operation;    // registry method name; unused for the hook calls
    DamageCall call = DamageCall::Amount;
    DamageThen then = DamageThen::Nothing;
};

struct DamageArgs {
    float amount = 0.f;
    eng::vec3 direction{0.f};      // normalised, from the dealer to the collider
    bool fromPlayer = false;
};

template <class T> struct DamageTargetMethods {
    void (T::*takeDamageWithDir)(float, eng::vec3) = nullptr;
    void (T::*takeDamageFromDealer)(float, eng::vec3, bool) = nullptr;
    void (T::*applyStun)(float, StunType) = nullptr;
};

class DamageDispatch {
public:
    struct Hooks {
        std::function<void(eng::Component&, float, eng::vec3)> takeDamageWithDir;
        std::function<void(eng::Component&, float, eng::vec3, bool)> takeDamageFromDealer;
        std::function<void(eng::Component&, float, StunType)> applyStun;
    };

    template <class T> static void RegisterTarget(std::string typeName, DamageTargetMethods<T> m) {
        Hooks h;
        if (m.takeDamageWithDir)
            h.takeDamageWithDir = [f = m.takeDamageWithDir](eng::Component& c, float d, eng::vec3 dir) { (static_cast<T&>(c).*f)(d, dir); };
        if (m.takeDamageFromDealer)
            h.takeDamageFromDealer = [f = m.takeDamageFromDealer](eng::Component& c, float d, eng::vec3 dir, bool p) {
                (static_cast<T&>(c).*f)(d, dir, p);
            };
        if (m.applyStun)
            h.applyStun = [f = m.applyStun](eng::Component& c, float s, StunType t) { (static_cast<T&>(c).*f)(s, t); };
        AddHooks(std::move(typeName), std::move(h));
    }
    static void AddHooks(std::string typeName, Hooks hooks);

    // Calls the entry when its receiver is on the object; returns that receiver, or nullptr.
    static eng::Component* Apply(eng::GameObject& target, const DamageEntry& entry, const DamageArgs& args);

    // The normalised vector from the dealer to the point, or zero within 1e-5.
    [[nodiscard]] static eng::vec3 DirectionFrom(eng::vec3 dealer, eng::vec3 point);

    // The colliders of the sphere, in the order the query returns them.
    [[nodiscard]] static std::vector<eng::Ref<eng::Collider>> Overlap(eng::World& world, eng::vec3 center, float radius,
                                                                       uint32_t layerMask = 0xffffffffu);

private:
    static std::map<std::string, Hooks, std::less<>>& Registry();
};
