#pragma once
#include "game/enemies/legacy/LegacyBazookaGrunt.h"

namespace eng {
class TypeRegistry;
}

// The bazooka grunt of the chainsaw chapter; the chainsaw cuts it in two.
class BazookaEnemyMotocierra final : public LegacyBazookaGrunt {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::AudioSource> muerteMotocierra;   // played when cut in two

    void DestroyByChain();
};
