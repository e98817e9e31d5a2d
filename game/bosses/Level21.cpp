/*
 * Polls the walker's tepear flag each frame and swaps the two boss forms through one routine.
 * OnUpdate hides the walker and brings in the thrower, then SwitchBack undoes both after a wait.
 * The switching flag stays true until that routine ends, so two swaps cannot overlap.
 */
#include "game/bosses/Level21.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/bosses/SusControllerFaseDos.h"
#include "game/bosses/SusLanzaAutos.h"

void Level21::Register(eng::TypeRegistry& registry) {
    registry.Add<Level21>("Level21")
        .Field("obj", &Level21::obj)
        .Field("obj2", &Level21::obj2)
        .Field("activePosition", &Level21::activePosition)
        .Field("parkedPosition", &Level21::parkedPosition);
}

void Level21::OnStart() {
    susCaminante = obj ? obj->GetComponent<SusControllerFaseDos>() : eng::Ref<SusControllerFaseDos>();
    susLanzador = obj2 ? obj2->GetComponent<SusLanzaAutos>() : eng::Ref<SusLanzaAutos>();
    if (susLanzador) susLanzador->SetEnabled(false);
}

void Level21::OnUpdate() {
    SusControllerFaseDos* walker = susCaminante.Get();
    SusLanzaAutos* thrower = susLanzador.Get();
    if (!walker || !thrower || !walker->tepear || switching) return;
    switching = true;
    thrower->SetEnabled(true);
    walker->transform().SetLocalScale(eng::vec3(0.f));
    PlaceThrower(activePosition);
    StartRoutine(SwitchBack());
    walker->SetEnabled(false);
}

// The agent holds the body to the mesh: moved by hand, it is told where it now stands.
void Level21::PlaceThrower(eng::vec3 at) {
    SusLanzaAutos* thrower = susLanzador.Get();
    if (!thrower) return;
    thrower->transform().SetPosition(at);
    if (thrower->agent && thrower->agent->Enabled()) thrower->agent->Warp(at);
}

eng::Routine Level21::SwitchBack() {
    co_await eng::Seconds{kAwayTime};
    // Cleared while switching is still true; left set, it would start another swap as soon as
    // switching falls. The handles are read again after each wait because either form may be gone
    // by then.
    if (auto walker = susCaminante.Get()) walker->tepear = false;
    if (auto thrower = susLanzador.Get()) thrower->SetEnabled(false);
    if (auto walker = susCaminante.Get()) walker->transform().SetLocalScale(eng::vec3(kShownScale));
    PlaceThrower(parkedPosition);
    co_await eng::Seconds{kShownStillTime};
    if (auto walker = susCaminante.Get()) walker->SetEnabled(true);
    // A new request can be taken 25 + 2.5 = 27.5 s after the last one.
    switching = false;
}
