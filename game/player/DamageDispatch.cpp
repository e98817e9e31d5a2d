#include "game/player/DamageDispatch.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/ByName.h"

std::map<std::string, DamageDispatch::Hooks, std::less<>>& DamageDispatch::Registry() {
    static std::map<std::string, Hooks, std::less<>> hooks;
    return hooks;
}

void DamageDispatch::AddHooks(std::string typeName, Hooks hooks) { Registry()[std::move(typeName)] = std::move(hooks); }

eng::Component* DamageDispatch::Apply(eng::GameObject& target, const DamageEntry& entry, const DamageArgs& args) {
    eng::Component* receiver = ByName::Find(target, entry.receiver);
    if (!receiver) return nullptr;
    const Hooks* hooks = nullptr;
    if (auto it = Registry().find(entry.receiver); it != Registry().end()) hooks = &it->second;
    auto missing = [&](const char* what) {
        eng::Log::Error("DamageDispatch: ", entry.receiver, " registered no ", what);
    };
    switch (entry.call) {
    case DamageCall::Amount: ByName::CallWithAmount(*receiver, entry.operation, args.amount); break;
    case DamageCall::NoArgument: ByName::Call(*receiver, entry.operation); break;
    case DamageCall::WithDirection:
        if (hooks && hooks->takeDamageWithDir) hooks->takeDamageWithDir(*receiver, args.amount, args.direction);
        else missing("takeDamageWithDir");
        break;
    case DamageCall::FromDealer:
        if (hooks && hooks->takeDamageFromDealer) hooks->takeDamageFromDealer(*receiver, args.amount, args.direction, args.fromPlayer);
        else missing("takeDamageFromDealer");
        break;
    case DamageCall::FartStun:
        if (hooks && hooks->applyStun) hooks->applyStun(*receiver, args.amount, StunType::Fart);
        else missing("applyStun");
        break;
    }
    return receiver;
}

eng::vec3 DamageDispatch::DirectionFrom(eng::vec3 dealer, eng::vec3 point) {
    const eng::vec3 d = point - dealer;
    const float length = glm::length(d);
    return length > 1e-5f ? d / length : eng::vec3(0.f);
}

std::vector<eng::Ref<eng::Collider>> DamageDispatch::Overlap(eng::World& world, eng::vec3 center, float radius, uint32_t layerMask) {
    return world.GetModule<eng::PhysicsWorld>().OverlapSphere(center, radius, layerMask);
}
