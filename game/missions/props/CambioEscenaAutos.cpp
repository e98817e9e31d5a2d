/*
 * Resolves the enemy car once at the start, then polls its health each frame and reports the win
 * to the mission. The watching flag, set only at the start, tells a car that was never there from
 * one that has gone.
 */
#include "game/missions/props/CambioEscenaAutos.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/bosses/AutoAtaque.h"
#include "game/missions/Level18Controller.h"

void CambioEscenaAutos::Register(eng::TypeRegistry& registry) {
    using C = CambioEscenaAutos;
    registry.Add<C>("CambioEscenaAutos")
        .Field("obj", &C::obj)
        .Field("auto", &C::car)
        .Field("bus", &C::bus)
        .Field("Level18Controller", &C::Level18Controller);
}

void CambioEscenaAutos::OnStart() {
    // obj takes precedence: a car from the scene data stays only when obj is empty.
    if (eng::GameObject* o = obj.Get()) car = o->GetComponent<AutoAtaque>();
    // Without a car from the start there is nothing to beat: a missing car must not read as a wrecked one.
    watching = static_cast<bool>(car);
    if (!watching) eng::Log::Error(gameObject().Path(), ": no enemy car to watch; the level cannot be won here");
    if (eng::AudioSource* sound = bus.Get()) sound->Play();
}

void CambioEscenaAutos::OnUpdate() {
    if (!watching) return;
    AutoAtaque* target = car.Get();
    // An empty reference here means the car has gone since the start, which falls through to the
    // win.
    if (target && target->health > 0.f) return;
    if (::Level18Controller* mission = Level18Controller.Get()) mission->Win();
}
