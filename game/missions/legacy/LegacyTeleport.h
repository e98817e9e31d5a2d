#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace eng {
class AudioSource;
}

// A teleport pad of the older chapters: whatever tagged "Player" enters is put at a fixed spot.
class LegacyTeleport : public eng::Component {
public:
    eng::Ref<eng::AudioSource> sonidotp;

protected:
    template <class T> static void RegisterPad(eng::TypeRegistry& registry, const char* name);
    [[nodiscard]] virtual eng::vec3 Destination() const = 0;   // world position

private:
    void OnTriggerEnter(eng::Collider& other) override;
};

template <class T> void LegacyTeleport::RegisterPad(eng::TypeRegistry& registry, const char* name) {
    registry.Add<T>(name).Field("sonidotp", &T::sonidotp);
}
