#pragma once
#include "game/enemies/legacy/LegacyKickGrunt.h"

namespace eng {
class TypeRegistry;
}

// The police grunt of the chainsaw chapter; the chainsaw cuts it in two.
class PoliScriptMoto final : public LegacyKickGrunt {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Prefab arribaCuerpo, abajoCuerpo;   // the two halves

    void DestroyByChain();

protected:
    [[nodiscard]] LegacyHero Hero() const override { return LegacyHero::MovementMotocierra; }
};
