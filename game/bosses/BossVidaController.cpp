/*
 * Finds the SusControllerFaseDos that the "Bob: " caption belongs to; an empty obj clears the boss
 * reference instead of keeping the old one.
 */
#include "game/bosses/BossVidaController.h"

#include "engine/core/GameObject.h"
#include "game/bosses/SusControllerFaseDos.h"

void BossVidaController::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<BossVidaController>("BossVidaController");
    AddCommon(b, "vidaCartel");
    b.Field("boss", &BossVidaController::boss);
}

void BossVidaController::FetchBoss() { boss = obj ? obj->GetComponent<SusControllerFaseDos>() : eng::Ref<SusControllerFaseDos>(); }
