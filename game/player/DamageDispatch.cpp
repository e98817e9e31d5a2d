/*
 * Applies target rows to what an attack reaches. HitAround queries a sphere and passes each
 * collider's object to ApplyToEach, while Apply serves a dealer that wants a single receiver. Both
 * paths end in Run, which settles the amount, makes the call and tells the one observer shared by
 * the whole program.
 */
#include "game/player/DamageDispatch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
DamageDispatch::Observer& TheObserver() {
    static DamageDispatch::Observer observer;
    return observer;
}
} // namespace

void DamageDispatch::Observe(Observer observer) { TheObserver() = std::move(observer); }

bool DamageDispatch::Run(eng::Component& receiver, const DamageTarget& row, const DamageArgs& args) {
    // A copy keeps a row's fixed amount to that row: with 5 handed in and 1 fixed, this call gets
    // 1 and the next row starts from 5 again.
    DamageArgs handed = args;
    if (row.fixedAmount) handed.amount = *row.fixedAmount;
    // An operation that did not run is neither observed nor counted.
    if (!row.call(receiver, handed)) return false;
    if (auto& observer = TheObserver()) observer(row, receiver, handed);
    return true;
}

eng::Component* DamageDispatch::Apply(eng::GameObject& target, const DamageTarget& row, const DamageArgs& args) {
    for (auto& c : target.Components())
        if (row.is(*c)) return Run(*c, row, args) ? c.get() : nullptr;
    return nullptr;
}

int DamageDispatch::ApplyToEach(eng::GameObject& target, const DamageTarget& row, const DamageArgs& args) {
    // Collected first: a receiver may add or remove components inside its call.
    std::vector<eng::Ref<eng::Component>> matches;
    for (auto& c : target.Components())
        if (row.is(*c)) matches.emplace_back(c.get());
    int ran = 0;
    // A receiver destroyed by an earlier call reads as null here and is skipped uncounted.
    for (auto& c : matches)
        if (auto* live = c.Get()) ran += Run(*live, row, args) ? 1 : 0;
    return ran;
}

void DamageDispatch::HitAround(eng::World& world, eng::vec3 center, float radius, std::span<const DamageTarget> rows,
                               const DamageArgs& args, const eng::Ref<eng::AudioSource>& afterEach) {
    // Works per collider, not per object: if two colliders of one object are returned, its
    // receivers are called twice.
    for (auto& collider : Overlap(world, center, radius)) {
        for (const DamageTarget& row : rows) {
            // Re-read each time: an earlier call may have removed the collider.
            auto* c = collider.Get();
            if (!c) break;
            const int ran = ApplyToEach(c->gameObject(), row, args);
            if (afterEach)
                for (int i = 0; i < ran; ++i) afterEach->Play();
        }
    }
}

eng::vec3 DamageDispatch::DirectionFrom(eng::vec3 dealer, eng::vec3 point) {
    const eng::vec3 d = point - dealer;
    const float length = glm::length(d);
    // Dividing by a length near zero would give a meaningless direction.
    return length > 1e-5f ? d / length : eng::vec3(0.f);
}

std::vector<eng::Ref<eng::Collider>> DamageDispatch::Overlap(eng::World& world, eng::vec3 center, float radius, uint32_t layerMask) {
    return world.GetModule<eng::PhysicsWorld>().OverlapSphere(center, radius, layerMask);
}
