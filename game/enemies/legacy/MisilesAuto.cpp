#include "game/enemies/legacy/MisilesAuto.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace {
constexpr float kDamage = 20.f;
constexpr float kStrayLifetime = 5.f;   // s

// Subtracts from a registered number field; false when the component has no such field.
bool SubtractField(eng::Component& c, const char* field, float amount) {
    const auto* type = eng::TypeRegistry::Global().Find(c.TypeName());
    const auto* info = type ? type->FindField(field) : nullptr;
    if (!info) return false;
    const auto value = info->write(c, {});
    if (!value.is_number()) return false;
    eng::FieldReadContext ctx;
    return info->read(c, eng::Json(value.get<float>() - amount), ctx);
}
} // namespace

void MisilesAuto::OnStart() {
    autoAtaque.Reset();
    if (auto* car = obj.Get())
        for (auto& c : car->Components())
            if (c->TypeName() == "AutoAtaque") {
                autoAtaque = eng::Ref<eng::Component>(c.get());
                break;
            }
}

void MisilesAuto::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Shootable")) {
        world().Destroy(Object(), kStrayLifetime);
        return;
    }
    if (explosionEffect) world().Instantiate(explosionEffect, transform().Position(), transform().Rotation());
    if (auto* s = explosion.Get()) s->Play();
    world().Destroy(Object());
    // No health event: the older car reads its field every frame.
    auto* car = autoAtaque.Get();
    if (!car || !SubtractField(*car, "health", kDamage))
        eng::Log::Warning("MisilesAuto on ", gameObject().Path(), ": no AutoAtaque with a health field on obj, hit without damage");
}
