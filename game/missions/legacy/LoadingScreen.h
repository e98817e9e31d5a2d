#pragma once
#include "game/missions/legacy/LegacyTimedLoad.h"

namespace eng {
class TypeRegistry;
}

// The older loading card: the main menu follows it.
class LoadingScreen final : public LegacyTimedLoad {
public:
    static void Register(eng::TypeRegistry& registry);

private:
    [[nodiscard]] float Delay() const override { return 2.f; }
    [[nodiscard]] int BuildIndex() const override { return 1; }
};
