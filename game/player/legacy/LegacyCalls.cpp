/*
 * Delivers calls to components picked by registered type name instead of by C++ type. HitAround
 * gathers the colliders in a sphere and hands each one, row by row, to CallByName, whose result
 * decides whether the sound plays. Number and Show are separate HUD helpers that take no part in
 * the calls.
 */
#include "game/player/legacy/LegacyCalls.h"

#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Graphic.h"

bool LegacyCalls::CallByName(eng::GameObject* object, std::string_view type, std::string_view method,
                             const eng::MethodArg& arg) {
    if (!object) return false;
    bool called = false;
    // Collect first: a receiver may add or remove components inside its call.
    std::vector<eng::Ref<eng::Component>> matches;
    for (auto& c : object->Components())
        if (c->TypeName() == type) matches.emplace_back(c.get());
    // Invoke stands left of the ||, so a second match is still called after the first succeeded;
    // swapped, the loop would stop calling at the first success.
    for (auto& c : matches)
        if (auto* live = c.Get()) called = eng::TypeRegistry::Global().Invoke(*live, method, arg) || called;
    return called;
}

void LegacyCalls::HitAround(eng::World& world, eng::vec3 center, float radius, std::span<const LegacyTargetRow> rows,
                            const eng::MethodArg& value, const eng::Ref<eng::AudioSource>& afterEach) {
    auto found = world.GetModule<eng::PhysicsWorld>().OverlapSphere(center, radius);
    for (auto& collider : found) {
        for (const auto& row : rows) {
            // Re-read each time: an earlier call may have destroyed the target.
            auto* c = collider.Get();
            if (!c) break;
            eng::MethodArg arg;
            if (row.arg == LegacyRowArg::Value) arg = value;
            else if (row.arg == LegacyRowArg::OneSecond) arg = 1.f;
            // A row that reached nothing stays silent. An object with two colliders in range is
            // called, and heard, twice.
            if (!CallByName(&c->gameObject(), row.receiver, row.method, arg)) continue;
            if (afterEach) afterEach->Play();
        }
    }
}

std::string LegacyCalls::Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", double(value));
    return buffer;
}

void LegacyCalls::Show(const eng::Ref<eng::Graphic>& graphic, bool shown) {
    auto* g = graphic.Get();
    if (!g) return;
    g->SetEnabled(shown);
    if (shown && !g->gameObject().ActiveSelf()) g->gameObject().SetActive(true);
}
