#include "game/enemies/legacy/npc.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/player/DamageDispatch.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kKickDamage = 10.f;
} // namespace

void npc::OnCreate() {
    LegacyGrunt::OnCreate();
    if (auto* p = player.Get()) playerController = p->GetComponent<PlayerController>();
}

void npc::Strike() {
    pateando = true;
    PlayState("patearAnimacion");
    if (auto* pc = playerController.Get()) {
        pc->TakeDamage(kKickDamage, DamageDispatch::DirectionFrom(transform().Position(), pc->transform().Position()));
    } else {
        eng::Log::Warning("npc on ", gameObject().Path(), ": the player has no PlayerController, kick without damage");
    }
    Play(PunchAS);
}

void npc::DropOnDeath() {
    if (CanDropitem && DropItem) Spawn(DropItem);
}
