#pragma once
#include "game/player/legacy/LegacyHealthText.h"
#include "game/player/legacy/MovementMotocierra.h"

namespace eng {
class TypeRegistry;
}

// Health and fuel texts, and the regeneration, of the chainsaw chapter.
class HealthMotocierra final : public LegacyHealthText<MovementMotocierra> {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::Text> naftaCartel;

private:
    void OnUpdate() override;
};
