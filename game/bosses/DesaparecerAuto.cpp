/*
 * Hides the car by scale instead of deactivating it, so it reappears if lanzado turns false again;
 * without a SusLanzaAutos beside it, it stays shown.
 */
#include "game/bosses/DesaparecerAuto.h"

#include "engine/core/TypeRegistry.h"
#include "game/bosses/SusLanzaAutos.h"

void DesaparecerAuto::Register(eng::TypeRegistry& registry) {
    registry.Add<DesaparecerAuto>("DesaparecerAuto").Field("shownScale", &DesaparecerAuto::shownScale);
}

void DesaparecerAuto::OnCreate() { thrower = GetComponent<SusLanzaAutos>(); }

void DesaparecerAuto::OnUpdate() {
    const bool gone = thrower && thrower->lanzado;
    transform().SetLocalScale(gone ? eng::vec3(0.f) : shownScale);
}
