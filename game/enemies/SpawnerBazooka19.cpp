/*
 * Runs a row of thirteen pre-placed rocket soldiers through WakeUpChain. Two constant tables pair
 * names with members, and the same tables serve registration, the fetch on the first frame and the
 * step in each later update, so the class holds no logic of its own.
 */
#include "game/enemies/SpawnerBazooka19.h"

#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/enemies/WakeUpChain.h"

namespace {
using S = SpawnerBazooka19;
// The row starts with the unnumbered obj, so index 3 is obj3 and the last index, 12, is obj12.
constexpr WakeUpChain::ObjectRow<S, 13> kObjects{{{"obj", &S::obj},     {"obj1", &S::obj1},   {"obj2", &S::obj2},
                                                  {"obj3", &S::obj3},   {"obj4", &S::obj4},   {"obj5", &S::obj5},
                                                  {"obj6", &S::obj6},   {"obj7", &S::obj7},   {"obj8", &S::obj8},
                                                  {"obj9", &S::obj9},   {"obj10", &S::obj10}, {"obj11", &S::obj11},
                                                  {"obj12", &S::obj12}}};
// Same order as kObjects; a longer row needs an entry in both tables and both counts raised.
constexpr WakeUpChain::Row<S, UltimateBazookaEnemy, 13> kSoldiers{
    {{"enemy", &S::enemy},     {"enemy1", &S::enemy1},   {"enemy2", &S::enemy2}, {"enemy3", &S::enemy3},
     {"enemy4", &S::enemy4},   {"enemy5", &S::enemy5},   {"enemy6", &S::enemy6}, {"enemy7", &S::enemy7},
     {"enemy8", &S::enemy8},   {"enemy9", &S::enemy9},   {"enemy10", &S::enemy10}, {"enemy11", &S::enemy11},
     {"enemy12", &S::enemy12}}};
} // namespace

void SpawnerBazooka19::Register(eng::TypeRegistry& registry) {
    auto type = registry.Add<S>("SpawnerBazooka19");
    WakeUpChain::Register(type, kObjects, kSoldiers);
}

void SpawnerBazooka19::OnStart() { WakeUpChain::Fetch(*this, kObjects, kSoldiers); }

void SpawnerBazooka19::OnUpdate() { WakeUpChain::Step(*this, kSoldiers); }
