/*
 * Offers three jump sounds as methods registered by name, so that animation events can start them;
 * a sound left unset in the scene is skipped.
 */
#include "game/bosses/FatBossSFX.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

void FatBossSFX::Register(eng::TypeRegistry& registry) {
    using F = FatBossSFX;
    // Animation events reach the methods through these strings, so a renamed string must be
    // renamed in the events too.
    registry.Add<F>("FatBossSFX")
        .Field("JumpStartSFX", &F::JumpStartSFX)
        .Field("JumpSoundSFX", &F::JumpSoundSFX)
        .Field("JumpEndSFX", &F::JumpEndSFX)
        .Method("PlayJumpStartSFX", &F::PlayJumpStartSFX)
        .Method("PlayJumpSoundSFX", &F::PlayJumpSoundSFX)
        .Method("PlayJumpEndSFX", &F::PlayJumpEndSFX);
}

void FatBossSFX::PlayJumpStartSFX() {
    if (JumpStartSFX) JumpStartSFX->Play();
}
void FatBossSFX::PlayJumpSoundSFX() {
    if (JumpSoundSFX) JumpSoundSFX->Play();
}
void FatBossSFX::PlayJumpEndSFX() {
    if (JumpEndSFX) JumpEndSFX->Play();
}
