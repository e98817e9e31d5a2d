/*
 * Gathers the registration of the boss types in one call: each line hands the same registry to one
 * type's static Register, which adds the type's name, fields and, for some, methods. The lines
 * pass nothing to each other. A new boss type needs its header above and a line here to be
 * registered along with the rest.
 */
#include "game/bosses/BossTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/bosses/AutoAtaque.h"
#include "game/bosses/AutoLanzable.h"
#include "game/bosses/BackroomMonster.h"
#include "game/bosses/BalaSniper.h"
#include "game/bosses/BalaSusController.h"
#include "game/bosses/BossHealth.h"
#include "game/bosses/BossScript.h"
#include "game/bosses/BossSniperHealth.h"
#include "game/bosses/BossVidaController.h"
#include "game/bosses/CarHealth.h"
#include "game/bosses/ControlTextoJefeFinal.h"
#include "game/bosses/DesaparecerAuto.h"
#include "game/bosses/FadeoutControllerSUs.h"
#include "game/bosses/FatBossSFX.h"
#include "game/bosses/HealtBarBob2.h"
#include "game/bosses/HatBoss.h"
#include "game/bosses/HatBossHealth.h"
#include "game/bosses/HealtBarHat.h"
#include "game/bosses/HealthBarAuto.h"
#include "game/bosses/HealthBarBob1.h"
#include "game/bosses/HealthBarController.h"
#include "game/bosses/HealthBarSniper.h"
#include "game/bosses/HealthBarrChainsaw.h"
#include "game/bosses/MotocierraBoss.h"
#include "game/bosses/SniperFinger.h"
#include "game/bosses/SombreroAliadoController.h"
#include "game/bosses/SombreroController.h"
#include "game/bosses/VidaMotocierra.h"
#include "game/bosses/WheelChairBoss.h"
#include "game/bosses/Level21.h"
#include "game/bosses/SUsfasedosFADE.h"
#include "game/bosses/SuSController.h"
#include "game/bosses/SusControllerFaseDos.h"
#include "game/bosses/SusLanzaAutos.h"

namespace game {

void RegisterBossTypes(eng::TypeRegistry& registry) {
    // Bosses of several levels come first, together with the components that work beside them,
    // such as the leap sounds and the first phase's fade-out.
    BossScript::Register(registry);
    FatBossSFX::Register(registry);
    SniperFinger::Register(registry);
    BalaSniper::Register(registry);
    AutoAtaque::Register(registry);
    BackroomMonster::Register(registry);
    WheelChairBoss::Register(registry);
    SuSController::Register(registry);
    FadeoutControllerSUs::Register(registry);
    SusControllerFaseDos::Register(registry);
    SUsfasedosFADE::Register(registry);
    BalaSusController::Register(registry);
    Level21::Register(registry);
    SusLanzaAutos::Register(registry);
    AutoLanzable::Register(registry);
    DesaparecerAuto::Register(registry);
    // HealthBarController listens for health events and can follow several kinds of boss, while
    // HealthBarBob1, HealtBarBob2, HealtBarHat and HealthBarAuto each read one kind of boss
    // directly.
    HealthBarController::Register(registry);
    HealthBarBob1::Register(registry);
    // The spelling "Healt" is also in the registered name, so correcting the class alone would
    // leave the two different.
    HealtBarBob2::Register(registry);
    HealtBarHat::Register(registry);
    HealthBarAuto::Register(registry);
    HealthBarrChainsaw::Register(registry);
    HealthBarSniper::Register(registry);
    BossHealth::Register(registry);
    // In spite of their names, BossSniperHealth, BossVidaController and CarHealth are captions:
    // they refer to a boss and hold no health of their own.
    BossSniperHealth::Register(registry);
    BossVidaController::Register(registry);
    ControlTextoJefeFinal::Register(registry);
    CarHealth::Register(registry);
    HatBoss::Register(registry);
    SombreroController::Register(registry);
    SombreroAliadoController::Register(registry);
    HatBossHealth::Register(registry);
    MotocierraBoss::Register(registry);
    VidaMotocierra::Register(registry);
}

} // namespace game
