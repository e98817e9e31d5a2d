#include "game/missions/legacy/CarroPanchoQuemado.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

bool CarroPanchoQuemado::explotado = false;
eng::Subscription CarroPanchoQuemado::sceneLoads;

void CarroPanchoQuemado::Register(eng::TypeRegistry& registry) {
    registry.Add<CarroPanchoQuemado>("CarroPanchoQuemado").Field("explosion", &CarroPanchoQuemado::explosion);
}

void CarroPanchoQuemado::ForgetAtSceneLoad(eng::World& world) {
    // One watch is enough: the latest world that holds a cart or a truck is the one that plays.
    sceneLoads = world.OnSceneLoaded.Subscribe([](eng::Scene&) { explotado = false; });
}

void CarroPanchoQuemado::OnCreate() { ForgetAtSceneLoad(world()); }

void CarroPanchoQuemado::OnStart() { StartRoutine(Fuse(this)); }

eng::Routine CarroPanchoQuemado::Fuse(CarroPanchoQuemado* self) {
    co_await eng::Seconds{kFuse};
    if (self->explosion) self->world().Instantiate(self->explosion, self->transform().Position(), self->transform().Rotation());
    self->world().Destroy(self->Object());
    explotado = true;
}
