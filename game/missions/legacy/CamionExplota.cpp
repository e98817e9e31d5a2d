/*
 * Polls the cart's shared explotado flag every frame. Once it is set, the two wrecks appear at
 * this object's position, the whole trucks and the wall are destroyed, and the sound follows 0.1 s
 * later.
 */
#include "game/missions/legacy/CamionExplota.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/missions/legacy/CarroPanchoQuemado.h"
#include "game/missions/legacy/LegacySceneFlow.h"

void CamionExplota::Register(eng::TypeRegistry& registry) {
    using C = CamionExplota;
    registry.Add<C>("CamionExplota")
        .Field("camionSinDestruir", &C::camionSinDestruir)
        .Field("otroCamionSinDestruir", &C::otroCamionSinDestruir)
        .Field("paredInvisible", &C::paredInvisible)
        .Field("camionDestruido", &C::camionDestruido)
        .Field("camionDestruidoAlLado", &C::camionDestruidoAlLado)
        .Field("explosion", &C::explosion);
}

// Has the flag cleared at scene loads, even in a scene that holds trucks but no cart.
void CamionExplota::OnCreate() { CarroPanchoQuemado::ForgetAtSceneLoad(world()); }

void CamionExplota::OnUpdate() {
    if (!CarroPanchoQuemado::explotado) return;
    const eng::vec3 at = transform().Position();
    const eng::quat facing = transform().Rotation();
    for (const eng::Prefab* wreck : {&camionDestruido, &camionDestruidoAlLado})
        if (*wreck) world().Instantiate(*wreck, at, facing);
    world().Destroy(otroCamionSinDestruir);
    world().Destroy(camionSinDestruir);
    world().Destroy(paredInvisible);
    // Consumes the signal; left set, the next frame would spawn the wrecks again.
    CarroPanchoQuemado::explotado = false;
    Invoke(&CamionExplota::PlayExplosion, kSoundDelay);
}

void CamionExplota::PlayExplosion() { LegacySceneFlow::Play(explosion); }
