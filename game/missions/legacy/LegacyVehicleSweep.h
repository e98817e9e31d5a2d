#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace eng {
class AudioSource;
}

// A car or a train of the hat chapter that runs over whoever is in its way: every frame the police
// within reach are destroyed and a player within reach is killed.
class LegacyVehicleSweep : public eng::Component {
public:
    eng::Ref<eng::AudioSource> golpe;

protected:
    template <class T> static void RegisterSweep(eng::TypeRegistry& registry, const char* name);
    [[nodiscard]] virtual float Radius() const = 0;   // m

private:
    void OnUpdate() override;
};

template <class T> void LegacyVehicleSweep::RegisterSweep(eng::TypeRegistry& registry, const char* name) {
    registry.Add<T>(name).Field("golpe", &T::golpe);
}
