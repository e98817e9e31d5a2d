/*
 * Runs a row of thirteen pre-placed melee soldiers through WakeUpChain. Two constant tables name
 * the scene objects and the soldier references, registration uses both, and the update works from
 * the soldier table alone, which is why the fetch at the start has to come first.
 */
#include "game/enemies/SpawnerSurvival19.h"

#include "game/enemies/UltimateEnemy.h"
#include "game/enemies/WakeUpChain.h"

namespace {
using S = SpawnerSurvival19;
// Numbering starts at 1 here, so index 0 is obj1 and index 12 is obj13; the order of entries is
// the waking order.
constexpr WakeUpChain::ObjectRow<S, 13> kObjects{{{"obj1", &S::obj1},   {"obj2", &S::obj2},   {"obj3", &S::obj3},
                                                  {"obj4", &S::obj4},   {"obj5", &S::obj5},   {"obj6", &S::obj6},
                                                  {"obj7", &S::obj7},   {"obj8", &S::obj8},   {"obj9", &S::obj9},
                                                  {"obj10", &S::obj10}, {"obj11", &S::obj11}, {"obj12", &S::obj12},
                                                  {"obj13", &S::obj13}}};
// Each soldier stands at the index of its own object: enemy4 and obj4 are both at index 3.
constexpr WakeUpChain::Row<S, UltimateEnemy, 13> kSoldiers{
    {{"enemy1", &S::enemy1},   {"enemy2", &S::enemy2},   {"enemy3", &S::enemy3},   {"enemy4", &S::enemy4},
     {"enemy5", &S::enemy5},   {"enemy6", &S::enemy6},   {"enemy7", &S::enemy7},   {"enemy8", &S::enemy8},
     {"enemy9", &S::enemy9},   {"enemy10", &S::enemy10}, {"enemy11", &S::enemy11}, {"enemy12", &S::enemy12},
     {"enemy13", &S::enemy13}}};
} // namespace

void SpawnerSurvival19::Register(eng::TypeRegistry& registry) {
    auto type = registry.Add<S>("SpawnerSurvival19");
    WakeUpChain::Register(type, kObjects, kSoldiers);
}

void SpawnerSurvival19::OnStart() { WakeUpChain::Fetch(*this, kObjects, kSoldiers); }

void SpawnerSurvival19::OnUpdate() { WakeUpChain::Step(*this, kSoldiers); }
