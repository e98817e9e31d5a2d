/*
 * Looks up the car on start and sets its health to zero when the missile touches a collider with
 * the tag it waits for.
 */
#include "game/enemies/legacy/MisilAuto2.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/enemies/legacy/AutoAtaque2.h"

void MisilAuto2::OnStart() {
    if (auto* car = obj2.Get()) autoAtaque2 = car->GetComponent<AutoAtaque2>();
}

void MisilAuto2::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("enemy5")) return;
    // Whatever health is left goes at once, and the missile itself is not destroyed here.
    if (auto* car = autoAtaque2.Get()) car->health = 0.f;
    else eng::Log::Warning("MisilAuto2 on ", gameObject().Path(), ": no AutoAtaque2 on obj2, nothing happens");
}

void MisilAuto2::Register(eng::TypeRegistry& registry) {
    registry.Add<MisilAuto2>("MisilAuto2")
        .Field("obj2", &MisilAuto2::obj2);
}
