/*
 * Shows the picture when the player enters the trigger and hides it when the player leaves. Both
 * handlers apply the same player test, so other objects passing through do not affect it.
 */
#include "game/missions/legacy/Controles.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/missions/legacy/LegacySceneFlow.h"
#include "game/player/legacy/LegacyDisplay.h"

void Controles::Register(eng::TypeRegistry& registry) {
    registry.Add<Controles>("Controles").Field("customImage", &Controles::customImage);
}

void Controles::OnTriggerEnter(eng::Collider& other) {
    if (LegacySceneFlow::IsPlayer(other)) LegacyDisplay::Show(customImage, true);
}

void Controles::OnTriggerExit(eng::Collider& other) {
    if (LegacySceneFlow::IsPlayer(other)) LegacyDisplay::Show(customImage, false);
}
