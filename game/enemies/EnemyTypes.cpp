/*
 * Makes the enemy types known to the registry the caller passes, by calling each class's own
 * static Register in turn. No field or method names appear here: each class decides what it
 * exposes, and this list only settles which classes are included. RegisterEnemyGameTypes covers a
 * smaller set of the same classes and puts them into the global registry.
 */
#include "game/enemies/EnemyTypes.h"

#include "game/enemies/ArcProjectile.h"
#include "game/enemies/BalaController.h"
#include "game/enemies/BazookaBullet.h"
#include "game/enemies/EnemyDealingDamage.h"
#include "game/enemies/ExplosionAuto.h"
#include "game/enemies/ExplosionTrain.h"
#include "game/enemies/HitFlash.h"
#include "game/enemies/InstanciaPartesAbajo.h"
#include "game/enemies/InstanciadorPartes.h"
#include "game/enemies/MatarChoque.h"
#include "game/enemies/PanchoCarroController.h"
#include "game/enemies/PausableProjectile.h"
#include "game/enemies/PausableVehicle.h"
#include "game/enemies/RocketSkript.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/enemies/SpawnerBazooka19.h"
#include "game/enemies/SpawnerEnemy.h"
#include "game/enemies/SpawnerSurvival19.h"
#include "game/enemies/Survival19Controller.h"
#include "game/enemies/SurvivalChanger.h"
#include "game/enemies/SurviveCartel.h"
#include "game/enemies/spawnerBazooka.h"
#include "game/enemies/legacy/AutoAtaque2.h"
#include "game/enemies/legacy/BazookaEnemyMotocierra.h"
#include "game/enemies/legacy/BazookaEnemySombrero.h"
#include "game/enemies/legacy/Enemy.h"
#include "game/enemies/legacy/EnemyAttack.h"
#include "game/enemies/legacy/EnemyChainsaw.h"
#include "game/enemies/legacy/InstanciadorNafta.h"
#include "game/enemies/legacy/MisilAuto2.h"
#include "game/enemies/legacy/MisilesAuto.h"
#include "game/enemies/legacy/MisilesEnemigoMotocierra.h"
#include "game/enemies/legacy/MisilesEnemigos.h"
#include "game/enemies/legacy/MisilesEnemigosMotocierra.h"
#include "game/enemies/legacy/MisilesEnemigosSombrero.h"
#include "game/enemies/legacy/ParteArribaNPC.h"
#include "game/enemies/legacy/PoliMedikitSombrero.h"
#include "game/enemies/legacy/PoliScript.h"
#include "game/enemies/legacy/PoliScriptMedikit.h"
#include "game/enemies/legacy/PoliScriptMoto.h"
#include "game/enemies/legacy/PoliScriptSombrero.h"
#include "game/enemies/legacy/bazookaEnemy.h"
#include "game/enemies/legacy/npc.h"
#include "game/enemies/misilEnemigoAuto.h"

namespace game {

// A new enemy class needs both its include above and a call in this function; if the call is left
// out the code still compiles, but the type is not added to this registry. The registry is only
// passed on by reference, so nothing here needs its full definition.
void RegisterEnemyTypes(eng::TypeRegistry& registry) {
    // the older grunts and their missiles
    npc::Register(registry);
    // The classes of this first group are the ones whose headers come from the legacy folder.
    PoliScript::Register(registry);
    PoliScriptMedikit::Register(registry);
    PoliScriptSombrero::Register(registry);
    PoliMedikitSombrero::Register(registry);
    PoliScriptMoto::Register(registry);
    EnemyAttack::Register(registry);
    EnemyChainsaw::Register(registry);
    Enemy::Register(registry);
    bazookaEnemy::Register(registry);
    BazookaEnemySombrero::Register(registry);
    BazookaEnemyMotocierra::Register(registry);
    AutoAtaque2::Register(registry);
    MisilesEnemigos::Register(registry);
    MisilesEnemigosSombrero::Register(registry);
    MisilesEnemigosMotocierra::Register(registry);
    // Not a repeat of the call above: this class has Enemigo in the singular, the other Enemigos,
    // and each has a header of its own.
    MisilesEnemigoMotocierra::Register(registry);
    MisilesAuto::Register(registry);
    MisilAuto2::Register(registry);
    ParteArribaNPC::Register(registry);
    InstanciadorNafta::Register(registry);

    // the foot soldiers
    HitFlash::Register(registry);
    InstanciadorPartes::Register(registry);
    InstanciaPartesAbajo::Register(registry);
    UltimateEnemy::Register(registry);
    UltimateBazookaEnemy::Register(registry);
    BazookaBullet::Register(registry);
    // RegisterEnemyGameTypes writes out the names of this type and of BazookaBullet itself, so a
    // change to either class's Register does not reach it.
    EnemyDealingDamage::Register(registry);

    // enemy projectiles and vehicle hazards
    PausableProjectile::Register(registry);
    ArcProjectile::Register(registry);
    BalaController::Register(registry);
    RocketSkript::Register(registry);
    // A different class from MisilAuto2 and MisilesAuto in the first group, despite the similar
    // name.
    misilEnemigoAuto::Register(registry);
    MatarChoque::Register(registry);
    PausableVehicle::Register(registry);
    ExplosionAuto::Register(registry);
    ExplosionTrain::Register(registry);
    PanchoCarroController::Register(registry);

    // spawners and survival waves
    spawnerBazooka::Register(registry);
    // RegisterEnemyGameTypes ends with the same seven calls as this group, so a spawner added here
    // must be added there too if the global registry is to get it by that route.
    SpawnerEnemy::Register(registry);
    SpawnerBazooka19::Register(registry);
    SpawnerSurvival19::Register(registry);
    SurviveCartel::Register(registry);
    SurvivalChanger::Register(registry);
    Survival19Controller::Register(registry);
}

} // namespace game
