#pragma once
#include "game/player/legacy/LegacyHealthText.h"
#include "game/player/legacy/MovementMotocierra.h"

// Health and fuel texts, and the regeneration, of the chainsaw chapter.
class HealthMotocierra final : public LegacyHealthText<MovementMotocierra> {
public:
    eng::Ref<eng::Text> naftaCartel;

private:
    void OnUpdate() override;
};
