/*
 * One flag chooses the end: with tp false the player goes to kOut and tp turns true, so the next
 * entry leads to kBack.
 */
#include "game/missions/legacy/teleporterbossmotocierra2.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/missions/legacy/LegacySceneFlow.h"

void teleporterbossmotocierra2::Register(eng::TypeRegistry& registry) {
    registry.Add<teleporterbossmotocierra2>("teleporterbossmotocierra2")
        .Field("sonidotp", &teleporterbossmotocierra2::sonidotp)
        .Field("tp", &teleporterbossmotocierra2::tp);
}

void teleporterbossmotocierra2::OnTriggerEnter(eng::Collider& other) {
    if (!LegacySceneFlow::IsPlayer(other)) return;
    LegacySceneFlow::Play(sonidotp);
    LegacySceneFlow::MoveTo(other.gameObject(), tp ? kBack : kOut);
    // The flag belongs to this component, not to the player, so it flips per entry.
    tp = !tp;
}
